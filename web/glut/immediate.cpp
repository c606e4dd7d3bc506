// Colours between glBegin and glEnd.  The legacy GL emulation takes a
// colour given inside a block as part of the next vertex only, and its
// vertex layout breaks when later vertices come without one; in GL a colour
// holds for every vertex after it.  So once a block has a colour, each of
// its vertices is given the colour again, and after the block the last one
// is the current colour, as GL leaves it.
//
// A block whose first colour comes after some of its vertices is still left
// to the emulation as it is.
#include "capture.h"

#include <GL/gl.h>
#include <cmath>

extern "C" {
void emscripten_glBegin(GLenum mode);
void emscripten_glEnd(void);
void emscripten_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void emscripten_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
}

static bool _glInBlock = false;  // between glBegin and glEnd
static bool _glColoured = false; // a colour was given in this block
static GLfloat _glColour[4];     // that colour, as the emulation should store it

// The emulation stores a vertex's colour as value * 255 truncated to a
// byte; a desktop rasterizer takes the nearest byte to value * 255 in
// single precision, halves to even (0.3f gives 76).  The middle of that
// byte truncates to it.
static GLfloat _glByteMiddle(GLfloat value)
{
    GLfloat clamped = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    GLfloat nearest = std::nearbyint(clamped * 255.0f);
    return nearest >= 255.0f ? 1.0f : (nearest + 0.5f) / 255.0f;
}

void glBegin(GLenum mode)
{
    _glInBlock = true;
    _glColoured = false;
    emscripten_glBegin(mode);
    _glutCaptureBlock(mode);
}

void glEnd(void)
{
    emscripten_glEnd();
    _glutCaptureBlockEnd();
    _glInBlock = false;
    if (_glColoured)
        emscripten_glColor4f(_glColour[0], _glColour[1], _glColour[2], _glColour[3]);
    _glColoured = false;
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    _glutCaptureColour(r, g, b, a);
    if (!_glInBlock) {
        emscripten_glColor4f(r, g, b, a);
        return;
    }
    _glColour[0] = _glByteMiddle(r);
    _glColour[1] = _glByteMiddle(g);
    _glColour[2] = _glByteMiddle(b);
    _glColour[3] = _glByteMiddle(a);
    _glColoured = true;
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) { glColor4f(r, g, b, 1.0f); }
void glColor3fv(const GLfloat *v) { glColor4f(v[0], v[1], v[2], 1.0f); }
void glColor4fv(const GLfloat *v) { glColor4f(v[0], v[1], v[2], v[3]); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b)
{
    glColor4f(GLfloat(r), GLfloat(g), GLfloat(b), 1.0f);
}
void glColor3ub(GLubyte r, GLubyte g, GLubyte b)
{
    glColor4f(GLfloat(r) / 255.0f, GLfloat(g) / 255.0f, GLfloat(b) / 255.0f, 1.0f);
}
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    glColor4f(GLfloat(r) / 255.0f, GLfloat(g) / 255.0f, GLfloat(b) / 255.0f, GLfloat(a) / 255.0f);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (_glColoured)
        emscripten_glColor4f(_glColour[0], _glColour[1], _glColour[2], _glColour[3]);
    emscripten_glVertex3f(x, y, z);
    _glutCaptureVertex(x, y, z);
}

void glVertex2f(GLfloat x, GLfloat y) { glVertex3f(x, y, 0.0f); }
void glVertex2fv(const GLfloat *v) { glVertex3f(v[0], v[1], 0.0f); }
void glVertex3fv(const GLfloat *v) { glVertex3f(v[0], v[1], v[2]); }
void glVertex2i(GLint x, GLint y) { glVertex3f(GLfloat(x), GLfloat(y), 0.0f); }
void glVertex2d(GLdouble x, GLdouble y) { glVertex3f(GLfloat(x), GLfloat(y), 0.0f); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    glVertex3f(GLfloat(x), GLfloat(y), GLfloat(z));
}
