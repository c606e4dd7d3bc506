// The OpenGL 1.x state that each window keeps as its own, as a desktop GL
// context keeps it: the three matrix stacks, the current colour, the
// client-side arrays, and the settings that WebGL holds per context but a
// window must not share with its siblings (the viewport, the clear colour,
// the line width, the enabled capabilities and their functions).
//
// The GL 1.x calls (gl_matrix.cpp, gl_draw.cpp, gl_settings.cpp) work on the
// current window's record; webgl.cpp puts the record's settings into the
// WebGL context when the window becomes current.
#pragma once

#include "gl_lighting.h"

#include <GL/gl.h>
#include <vector>

// A 4 x 4 matrix, column by column as GL keeps it.
struct GlMatrix {
    GLfloat m[16];
};

// One client-side array: glVertexPointer, glColorPointer.
struct GlClientArray {
    bool enabled;
    GLint size;       // components per element
    GLenum type;      // GL_FLOAT, GL_UNSIGNED_BYTE, ...
    GLsizei stride;   // bytes from one element to the next, 0 when packed
    const void *data; // the program's memory
};

// The capabilities that glEnable and glDisable pass on to WebGL, as bits.
enum GlCapability {
    glCapBlend = 1 << 0,
    glCapDepthTest = 1 << 1,
    glCapScissorTest = 1 << 2,
    glCapCullFace = 1 << 3,
    glCapPolygonOffsetFill = 1 << 4,
    glCapDither = 1 << 5,
};

// Matrix stack depths, as desktop GL gives at least.
enum { glModelviewDepth = 32, glProjectionDepth = 4, glTextureDepth = 4 };

struct GlState {
    std::vector<GlMatrix> stacks[3]; // modelview, projection, texture; the last is current
    int mode;                        // the stack glMatrixMode chose: 0, 1 or 2
    unsigned version[3];             // counts changes of each current matrix
    GLfloat colour[4];               // the current colour, as given
    GlClientArray vertices, colours;

    GLint viewport[4];
    GLfloat clearColour[4];
    GLfloat clearDepth;
    GLfloat lineWidth;
    GLfloat pointSize;
    unsigned capabilities; // GlCapability bits enabled
    GLenum blendSource, blendDestination;
    GLenum depthFunction;
    GLboolean depthMask;
    GLenum cullFace, frontFace;
    GLint scissor[4];
    GLfloat polygonOffset[2]; // factor, units

    // The raster position (glRasterPos, glWindowPos) in window coordinates,
    // whether it is valid, and the colour it took; glBitmap moves it on.
    GLfloat rasterPosition[3];
    GLfloat rasterColour[4];
    bool rasterValid;

    GLfloat normal[3];   // the current normal (glNormal)
    GlLighting lighting; // gl_lighting.h
};

// The current window's state; null before the first window exists, when GL
// calls do nothing.
extern GlState *_glState;

// Fresh state for a window of this size: identity matrices, white, the
// viewport on the whole window, clearing to black, nothing enabled.
void _glStateReset(GlState &state, int width, int height);

// The matrix on top of stack `mode` (0 modelview, 1 projection, 2 texture).
const GlMatrix &_glTop(const GlState &state, int mode);

// A version number no matrix has had yet, for a matrix set outside the
// matrix calls.
unsigned _glNewMatrixVersion(void);
