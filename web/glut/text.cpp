// Bitmap text: the raster position (glRasterPos, glWindowPos), glBitmap,
// and GLUT's bitmap fonts drawn through it (glutBitmapCharacter,
// glutBitmapString) and measured (glutBitmapWidth, glutBitmapLength).
//
// A bitmap's set pixels are drawn as rectangles of whole pixels in window
// coordinates, in the raster colour and at the raster position's depth:
// each row's runs of set pixels become one rectangle each.
#include "fonts/bitmap_fonts.h"
#include "gl_errors.h"
#include "gl_state.h"
#include "webgl.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <cmath>
#include <vector>

// GLUT's font handles are the addresses of these; each points at its table.
void *glutBitmap8By13 = const_cast<BitmapFont *>(&glutBitmap8By13Font);
void *glutBitmap9By15 = const_cast<BitmapFont *>(&glutBitmap9By15Font);
void *glutBitmapTimesRoman10 = const_cast<BitmapFont *>(&glutBitmapTimesRoman10Font);
void *glutBitmapTimesRoman24 = const_cast<BitmapFont *>(&glutBitmapTimesRoman24Font);
void *glutBitmapHelvetica10 = const_cast<BitmapFont *>(&glutBitmapHelvetica10Font);
void *glutBitmapHelvetica12 = const_cast<BitmapFont *>(&glutBitmapHelvetica12Font);
void *glutBitmapHelvetica18 = const_cast<BitmapFont *>(&glutBitmapHelvetica18Font);

// The font a handle names, or null for one that is no bitmap font.
static const BitmapFont *_glutBitmapFont(const void *handle)
{
    void *const *fonts[] = {&glutBitmap8By13,        &glutBitmap9By15,
                            &glutBitmapTimesRoman10, &glutBitmapTimesRoman24,
                            &glutBitmapHelvetica10,  &glutBitmapHelvetica12,
                            &glutBitmapHelvetica18};
    for (void *const *font : fonts)
        if (handle == font)
            return static_cast<const BitmapFont *>(*font);
    return nullptr;
}

// The raster position.

// Object coordinates through the current matrices and the viewport; the
// position is invalid when the point lies outside the view volume.
static void _glSetRasterPosition(GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    if (!_glState)
        return;
    GlState &s = *_glState;
    const GLfloat *mv = _glTop(s, 0).m;
    const GLfloat *p = _glTop(s, 1).m;
    const GLfloat object[4] = {x, y, z, w};
    GLfloat eye[4], clip[4];
    for (int row = 0; row < 4; row++)
        eye[row] = mv[row] * object[0] + mv[4 + row] * object[1] + mv[8 + row] * object[2] +
                   mv[12 + row] * object[3];
    for (int row = 0; row < 4; row++)
        clip[row] =
            p[row] * eye[0] + p[4 + row] * eye[1] + p[8 + row] * eye[2] + p[12 + row] * eye[3];
    GLfloat cw = clip[3];
    s.rasterValid = cw > 0.0f && clip[0] >= -cw && clip[0] <= cw && clip[1] >= -cw &&
                    clip[1] <= cw && clip[2] >= -cw && clip[2] <= cw;
    if (!s.rasterValid)
        return;
    const GLint *v = s.viewport;
    GLfloat halfWidth = GLfloat(v[2]) * 0.5f, halfHeight = GLfloat(v[3]) * 0.5f;
    s.rasterPosition[0] = clip[0] / cw * halfWidth + (GLfloat(v[0]) + halfWidth);
    s.rasterPosition[1] = clip[1] / cw * halfHeight + (GLfloat(v[1]) + halfHeight);
    s.rasterPosition[2] = clip[2] / cw * 0.5f + 0.5f;
    for (int i = 0; i < 4; i++)
        s.rasterColour[i] = s.colour[i];
}

void glRasterPos4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) { _glSetRasterPosition(x, y, z, w); }
void glRasterPos2f(GLfloat x, GLfloat y) { _glSetRasterPosition(x, y, 0.0f, 1.0f); }
void glRasterPos2i(GLint x, GLint y) { _glSetRasterPosition(GLfloat(x), GLfloat(y), 0.0f, 1.0f); }
void glRasterPos2d(GLdouble x, GLdouble y)
{
    _glSetRasterPosition(GLfloat(x), GLfloat(y), 0.0f, 1.0f);
}
void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z) { _glSetRasterPosition(x, y, z, 1.0f); }
void glRasterPos3i(GLint x, GLint y, GLint z)
{
    _glSetRasterPosition(GLfloat(x), GLfloat(y), GLfloat(z), 1.0f);
}
void glRasterPos3d(GLdouble x, GLdouble y, GLdouble z)
{
    _glSetRasterPosition(GLfloat(x), GLfloat(y), GLfloat(z), 1.0f);
}
void glRasterPos2fv(const GLfloat *v) { glRasterPos2f(v[0], v[1]); }
void glRasterPos3fv(const GLfloat *v) { glRasterPos3f(v[0], v[1], v[2]); }

// The raster position in window coordinates, whatever the matrices.
void glWindowPos3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (!_glState)
        return;
    GlState &s = *_glState;
    s.rasterPosition[0] = x;
    s.rasterPosition[1] = y;
    s.rasterPosition[2] = z < 0.0f ? 0.0f : z > 1.0f ? 1.0f : z;
    s.rasterValid = true;
    for (int i = 0; i < 4; i++)
        s.rasterColour[i] = s.colour[i];
}
void glWindowPos2f(GLfloat x, GLfloat y) { glWindowPos3f(x, y, 0.0f); }
void glWindowPos2i(GLint x, GLint y) { glWindowPos3f(GLfloat(x), GLfloat(y), 0.0f); }

// Bitmaps.

static std::vector<GlVertex> _glBitmapVertices;

// A rectangle of window pixels [x0, x1) x [y, y + 1) into the vertices, in
// clip coordinates of the current viewport.
static void _glBitmapRun(const GlState &s, int x0, int x1, int y, const GLubyte *colour)
{
    const GLint *v = s.viewport;
    GLfloat left = GLfloat(x0 - v[0]) * 2.0f / GLfloat(v[2]) - 1.0f;
    GLfloat right = GLfloat(x1 - v[0]) * 2.0f / GLfloat(v[2]) - 1.0f;
    GLfloat bottom = GLfloat(y - v[1]) * 2.0f / GLfloat(v[3]) - 1.0f;
    GLfloat top = GLfloat(y + 1 - v[1]) * 2.0f / GLfloat(v[3]) - 1.0f;
    GLfloat depth = s.rasterPosition[2] * 2.0f - 1.0f;
    GlVertex a = {left, bottom, depth, 1.0f, {colour[0], colour[1], colour[2], colour[3]}};
    GlVertex b = a, c = a, d = a;
    b.x = right;
    c.x = right;
    c.y = top;
    d.y = top;
    const GlVertex triangles[6] = {a, b, c, a, c, d};
    _glBitmapVertices.insert(_glBitmapVertices.end(), triangles, triangles + 6);
}

// Draws the vertices gathered with both matrices the identity, as they are
// in clip coordinates already.
static void _glDrawBitmapVertices(void)
{
    if (_glBitmapVertices.empty())
        return;
    static const GlMatrix identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    static unsigned identityVersion = _glNewMatrixVersion();
    GlState &s = *_glState;
    GlMatrix modelview = s.stacks[0].back(), projection = s.stacks[1].back();
    const unsigned versions[2] = {s.version[0], s.version[1]};
    s.stacks[0].back() = identity;
    s.stacks[1].back() = identity;
    s.version[0] = identityVersion;
    s.version[1] = identityVersion;
    _webglDraw(GL_TRIANGLES, _glBitmapVertices.data(), int(_glBitmapVertices.size()));
    s.stacks[0].back() = modelview;
    s.stacks[1].back() = projection;
    s.version[0] = versions[0];
    s.version[1] = versions[1];
    _glBitmapVertices.clear();
}

// Gathers the bitmap's set pixels at the raster position, then moves it on.
// The first pixel's column and row are the raster position less the
// origin, rounded down (a hair above, so that a position that the
// matrices put a rounding error short of a whole pixel is that pixel).
static void _glGatherBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
                            GLfloat xmove, GLfloat ymove, const GLubyte *bits)
{
    GlState &s = *_glState;
    if (!s.rasterValid)
        return;
    if (bits && width > 0 && height > 0) {
        GLubyte colour[4];
        for (int i = 0; i < 4; i++) {
            GLfloat c = s.rasterColour[i] < 0.0f   ? 0.0f
                        : s.rasterColour[i] > 1.0f ? 1.0f
                                                   : s.rasterColour[i];
            colour[i] = GLubyte(std::nearbyint(c * 255.0f));
        }
        const GLfloat epsilon = 0.0001f;
        int left = int(std::floor(s.rasterPosition[0] - xorig + epsilon));
        int bottom = int(std::floor(s.rasterPosition[1] - yorig + epsilon));
        int rowBytes = (width + 7) / 8;
        for (int row = 0; row < height; row++) {
            const GLubyte *line = bits + row * rowBytes;
            int column = 0;
            while (column < width) {
                if (!(line[column / 8] & (0x80 >> (column % 8)))) {
                    column++;
                    continue;
                }
                int start = column;
                while (column < width && (line[column / 8] & (0x80 >> (column % 8))))
                    column++;
                _glBitmapRun(s, left + start, left + column, bottom + row, colour);
            }
        }
    }
    s.rasterPosition[0] += xmove;
    s.rasterPosition[1] += ymove;
}

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
              GLfloat ymove, const GLubyte *bitmap)
{
    if (!_glState)
        return;
    if (width < 0 || height < 0) {
        _glError(GL_INVALID_VALUE);
        return;
    }
    _glGatherBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
    _glDrawBitmapVertices();
}

// GLUT's bitmap fonts.

static void _glutGatherCharacter(const BitmapFont &font, int character)
{
    if (character < 0 || character > 255)
        return;
    const BitmapGlyph &g = font.glyphs[character];
    _glGatherBitmap(g.width, g.height, GLfloat(g.xorig), GLfloat(g.yorig), GLfloat(g.advance), 0.0f,
                    font.bits + g.bits);
}

void glutBitmapCharacter(void *font, int character)
{
    const BitmapFont *table = _glutBitmapFont(font);
    if (!table || !_glState)
        return;
    _glutGatherCharacter(*table, character);
    _glDrawBitmapVertices();
}

// A string drawn character after character; a newline goes back to where
// the string started, one line of the font lower.
void glutBitmapString(void *font, const unsigned char *string)
{
    const BitmapFont *table = _glutBitmapFont(font);
    if (!table || !_glState || !string)
        return;
    GLfloat start = _glState->rasterPosition[0];
    for (const unsigned char *c = string; *c; c++) {
        if (*c == '\n') {
            _glState->rasterPosition[0] = start;
            _glState->rasterPosition[1] -= GLfloat(table->height);
        } else {
            _glutGatherCharacter(*table, *c);
        }
    }
    _glDrawBitmapVertices();
}

int glutBitmapWidth(void *font, int character)
{
    const BitmapFont *table = _glutBitmapFont(font);
    if (!table || character < 0 || character > 255)
        return 0;
    return table->glyphs[character].advance;
}

// The widest line of the string, in pixels.
int glutBitmapLength(void *font, const unsigned char *string)
{
    const BitmapFont *table = _glutBitmapFont(font);
    if (!table || !string)
        return 0;
    int widest = 0, line = 0;
    for (const unsigned char *c = string; *c; c++) {
        if (*c == '\n') {
            line = 0;
            continue;
        }
        line += table->glyphs[*c].advance;
        if (line > widest)
            widest = line;
    }
    return widest;
}

int glutBitmapHeight(void *font)
{
    const BitmapFont *table = _glutBitmapFont(font);
    return table ? table->height : 0;
}
