// GL 1.x calls that WebGL lacks: the rectangles, and glReadPixels into
// formats and types that WebGL cannot read (GL_RGB, GL_FLOAT).  WebGL's own
// glReadPixels is still there as emscripten_glReadPixels; a read is of the
// current window's back buffer, where its GL calls draw.
#include "webgl.h"

#include <GL/gl.h>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" void emscripten_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height,
                                        GLenum format, GLenum type, void *pixels);

// A rectangle is a quad with its corners in this order, as desktop GL draws it.
void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2)
{
    glBegin(GL_QUADS);
    glVertex2f(x1, y1);
    glVertex2f(x2, y1);
    glVertex2f(x2, y2);
    glVertex2f(x1, y2);
    glEnd();
}

void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2)
{
    glRectf(GLfloat(x1), GLfloat(y1), GLfloat(x2), GLfloat(y2));
}

void glRecti(GLint x1, GLint y1, GLint x2, GLint y2)
{
    glRectf(GLfloat(x1), GLfloat(y1), GLfloat(x2), GLfloat(y2));
}

void glRectfv(const GLfloat *v1, const GLfloat *v2) { glRectf(v1[0], v1[1], v2[0], v2[1]); }

void glRectiv(const GLint *v1, const GLint *v2) { glRecti(v1[0], v1[1], v2[0], v2[1]); }

// Components per pixel of a format glReadPixels can convert to, 0 for others.
static int _glComponents(GLenum format)
{
    switch (format) {
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
        return 1;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
        return 3;
    case GL_RGBA:
        return 4;
    default:
        return 0;
    }
}

// The components of one RGBA pixel that `format` asks for, in its order.
static void _glPick(GLenum format, const std::uint8_t *rgba, std::uint8_t *out)
{
    switch (format) {
    case GL_RED:
    case GL_LUMINANCE:
        out[0] = rgba[0];
        break;
    case GL_GREEN:
        out[0] = rgba[1];
        break;
    case GL_BLUE:
        out[0] = rgba[2];
        break;
    case GL_ALPHA:
        out[0] = rgba[3];
        break;
    case GL_LUMINANCE_ALPHA:
        out[0] = rgba[0];
        out[1] = rgba[3];
        break;
    default:
        std::memcpy(out, rgba, size_t(_glComponents(format)));
        break;
    }
}

// WebGL reads only RGBA bytes; every other format and type is converted
// from those, rows padded to GL_PACK_ALIGNMENT as GL lays them out.  A byte
// becomes the float byte / 255, exactly 0 and 1 at the ends.
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  void *pixels)
{
    if (!_webglReady())
        return;
    _webglFlush();
    int components = _glComponents(format);
    bool floats = type == GL_FLOAT;
    if ((format == GL_RGBA && type == GL_UNSIGNED_BYTE) || components == 0 ||
        (type != GL_UNSIGNED_BYTE && !floats) || width <= 0 || height <= 0) {
        emscripten_glReadPixels(x, y, width, height, format, type, pixels);
        return;
    }
    std::vector<std::uint8_t> rgba(size_t(width) * size_t(height) * 4);
    emscripten_glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());

    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    size_t size = floats ? sizeof(float) : 1;
    size_t row = size_t(width) * size_t(components) * size;
    size_t stride = (row + size_t(alignment) - 1) / size_t(alignment) * size_t(alignment);
    auto *out = static_cast<std::uint8_t *>(pixels);
    for (GLsizei j = 0; j < height; j++) {
        for (GLsizei i = 0; i < width; i++) {
            std::uint8_t picked[4];
            _glPick(format, &rgba[(size_t(j) * size_t(width) + size_t(i)) * 4], picked);
            std::uint8_t *pixel = out + size_t(j) * stride + size_t(i) * size_t(components) * size;
            for (int c = 0; c < components; c++) {
                if (floats) {
                    float value = float(picked[c]) / 255.0f;
                    std::memcpy(pixel + size_t(c) * sizeof(float), &value, sizeof(float));
                } else {
                    pixel[c] = picked[c];
                }
            }
        }
    }
}
