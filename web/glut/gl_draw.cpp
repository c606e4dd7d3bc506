// Drawing: glBegin and glEnd with the vertices and colours between them,
// and glDrawArrays and glDrawElements from client-side arrays.  A block's
// vertices are gathered with the colour in force at each, then drawn in one
// WebGL call; the primitives WebGL lacks become ones it has (a quad two
// triangles, a quad strip a triangle strip, a polygon a triangle fan), and
// under flat shading every line and triangle is drawn on its own.
#include "capture.h"
#include "edits.h"
#include "gl_errors.h"
#include "gl_state.h"
#include "webgl.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

// Everything drawn here goes through one vertex list and one exit. glVertex4f, or _glArrayElement
// for the array calls, appends finished vertices to _glBlock; glEnd, glDrawArrays and
// glDrawElements then pass the list to _glDrawPrimitive, which regroups it for flat or smooth
// shading and calls _webglDraw. A vertex gets its colour bytes as it is added, so a later
// glColor4f leaves it alone. The array calls clear the same list, which is why they are refused
// between glBegin and glEnd. A block opens only while _glState is set, and glVertex4f relies on
// that when it reads the state.
static bool _glInBlock = false;        // between glBegin and glEnd
// Settled once in glBegin and read in glEnd: a muted block still gathers and records its vertices,
// and only the draw is skipped.
static bool _glBlockMuted = false;     // the page's edits leave the block undrawn
static GLenum _glBlockMode = 0;        // the block's primitive
static std::vector<GlVertex> _glBlock; // its vertices so far
// Used for GL_QUADS under smooth shading; the other smooth primitives are drawn straight from the
// gathered vertices.
static std::vector<GlVertex> _glDrawn; // the vertices as WebGL draws them

// A colour part as the byte a desktop rasterizer makes of it: the nearest
// to value * 255 in single precision, halves to even (0.3f gives 76).
static GLubyte _glByte(GLfloat value)
{
    // The clamp comes before the conversion because a float outside a byte's range has no defined
    // result as a GLubyte; 1.5 becomes 255 and -0.2 becomes 0.
    GLfloat clamped = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    // Rounded, not cut off: 0.5f gives 127.5 and so 128, where a bare cast would give 127.
    return GLubyte(std::nearbyint(clamped * 255.0f));
}

static void _glColourBytes(const GLfloat *colour, GLubyte *out)
{
    for (int i = 0; i < 4; i++)
        out[i] = _glByte(colour[i]);
}

// The gate in front of the drawing code, which does not check again: _glDrawFlat treats a mode it
// does not list as a polygon, and _glDrawPrimitive passes one on to WebGL as it is.
static bool _glKnownMode(GLenum mode)
{
    switch (mode) {
    case GL_POINTS:
    case GL_LINES:
    case GL_LINE_LOOP:
    case GL_LINE_STRIP:
    case GL_TRIANGLES:
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
    case GL_QUADS:
    case GL_QUAD_STRIP:
    case GL_POLYGON:
        return true;
    default:
        return false;
    }
}

// Flat shading (glShadeModel(GL_FLAT)): each line or triangle in the
// colour of the vertex that GL takes it from, the last of its own (the
// first of a polygon), drawn as separate lines or triangles.
static std::vector<GlVertex> _glFlat;

// Appends one line or one or two triangles to _glFlat, every corner in the colour of
// vertices[provoking]. The provoking vertex need not be among the corners of each triangle.
static void _glFlatPrimitive(std::initializer_list<int> corners, const GlVertex *vertices,
                             int provoking)
{
    for (int corner : corners) {
        // A copy, since neighbouring primitives share a vertex but may need it in different
        // colours.
        GlVertex v = vertices[corner];
        std::memcpy(v.colour, vertices[provoking].colour, sizeof v.colour);
        _glFlat.push_back(v);
    }
}

static void _glDrawFlat(GLenum mode, const GlVertex *v, int count)
{
    _glFlat.clear();
    bool lines = mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
    switch (mode) {
    case GL_LINES:
        // Vertices that do not complete a primitive are dropped, here and in the cases below: 5
        // vertices make 2 lines.
        for (int i = 0; i + 1 < count; i += 2)
            _glFlatPrimitive({i, i + 1}, v, i + 1);
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (int i = 0; i + 1 < count; i++)
            _glFlatPrimitive({i, i + 1}, v, i + 1);
        if (mode == GL_LINE_LOOP && count > 1)
            _glFlatPrimitive({count - 1, 0}, v, 0);
        break;
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < count; i += 3)
            _glFlatPrimitive({i, i + 1, i + 2}, v, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        for (int i = 0; i + 2 < count; i++)
            _glFlatPrimitive({i, i + 1, i + 2}, v, i + 2);
        break;
    case GL_TRIANGLE_FAN:
        for (int i = 1; i + 1 < count; i++)
            _glFlatPrimitive({0, i, i + 1}, v, i + 1);
        break;
    case GL_QUADS:
        // Both triangles take the colour of the fourth corner, though the first does not contain
        // it; otherwise the quad would show two colours.
        for (int i = 0; i + 3 < count; i += 4)
            _glFlatPrimitive({i, i + 1, i + 2, i, i + 2, i + 3}, v, i + 3);
        break;
    case GL_QUAD_STRIP:
        // Each step of two vertices adds a quad whose outline is i, i+1, i+3, i+2. Six vertices
        // give two quads, starting at 0 and 2 and coloured by vertices 3 and 5. The second
        // triangle starts at i+1 so that both are wound the same way.
        for (int i = 0; i + 3 < count; i += 2)
            _glFlatPrimitive({i, i + 1, i + 2, i + 1, i + 3, i + 2}, v, i + 3);
        break;
    default: // GL_POLYGON
        // The same triangles as a fan; only the provoking vertex differs, so one colour covers the
        // whole polygon.
        for (int i = 1; i + 1 < count; i++)
            _glFlatPrimitive({0, i, i + 1}, v, 0);
        break;
    }
    if (!_glFlat.empty())
        _webglDraw(lines ? GL_LINES : GL_TRIANGLES, _glFlat.data(), int(_glFlat.size()));
}

// Draws `count` vertices of primitive `mode` as WebGL can.
static void _glDrawPrimitive(GLenum mode, const GlVertex *vertices, int count)
{
    // A point has just one vertex, so flat shading cannot change its colour and it takes the
    // ordinary path.
    if (mode != GL_POINTS && _glState->lighting.shadeModel == GL_FLAT) {
        _glDrawFlat(mode, vertices, count);
        return;
    }
    switch (mode) {
    case GL_QUADS: {
        // a, b, c, d as the triangles a, b, c and a, c, d
        _glDrawn.clear();
        // Every 4 vertices become 6, and an incomplete last quad is left out: 10 vertices give 2
        // quads, 12 vertices drawn.
        for (int q = 0; q + 3 < count; q += 4) {
            const GlVertex *v = vertices + q;
            const GlVertex triangles[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
            _glDrawn.insert(_glDrawn.end(), triangles, triangles + 6);
        }
        if (!_glDrawn.empty())
            _webglDraw(GL_TRIANGLES, _glDrawn.data(), int(_glDrawn.size()));
        break;
    }
    case GL_QUAD_STRIP:
        // The vertex order already suits a triangle strip. Clearing the lowest bit drops an
        // unpaired last vertex, so 7 vertices draw as 6, two quads.
        if (count >= 4)
            _webglDraw(GL_TRIANGLE_STRIP, vertices, count & ~1);
        break;
    case GL_POLYGON:
        if (count >= 3)
            _webglDraw(GL_TRIANGLE_FAN, vertices, count);
        break;
    default:
        if (count > 0)
            _webglDraw(mode, vertices, count);
        break;
    }
}

void glBegin(GLenum mode)
{
    // With no state the block never opens, so the vertices that follow are ignored and glEnd
    // returns without an error.
    if (!_glState)
        return;
    if (_glInBlock) {
        _glError(GL_INVALID_OPERATION);
        return;
    }
    if (!_glKnownMode(mode)) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    // Asked before _glutCaptureBlock records the block, because the edit is looked up at the place
    // of the call about to come. Asking also lets a matrix call held back for a swap take effect
    // before anything is drawn.
    _glBlockMuted = !_glutEditBlock();
    _glInBlock = true;
    _glBlockMode = mode;
    _glBlock.clear();
    _glutCaptureBlock(mode);
}

void glEnd(void)
{
    if (!_glInBlock) {
        if (_glState)
            _glError(GL_INVALID_OPERATION);
        return;
    }
    _glInBlock = false;
    // The record's block is closed even when muted, matching the _glutCaptureBlock call in
    // glBegin.
    _glutCaptureBlockEnd();
    if (!_glBlockMuted)
        _glDrawPrimitive(_glBlockMode, _glBlock.data(), int(_glBlock.size()));
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    if (!_glState)
        return;
    // Stored as given, without clamping; _glColourBytes clamps when a vertex takes the colour.
    GLfloat *colour = _glState->colour;
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
    _glutCaptureColour(r, g, b, a);
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) { glColor4f(r, g, b, 1.0f); }
void glColor3fv(const GLfloat *v) { glColor4f(v[0], v[1], v[2], 1.0f); }
void glColor4fv(const GLfloat *v) { glColor4f(v[0], v[1], v[2], v[3]); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b)
{
    glColor4f(GLfloat(r), GLfloat(g), GLfloat(b), 1.0f);
}
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a)
{
    glColor4f(GLfloat(r), GLfloat(g), GLfloat(b), GLfloat(a));
}
void glColor3dv(const GLdouble *v) { glColor3d(v[0], v[1], v[2]); }
void glColor3ub(GLubyte r, GLubyte g, GLubyte b)
{
    // _glByte multiplies by 255 again and rounds, so a byte given here comes out unchanged when
    // the vertex is not lit.
    glColor4f(GLfloat(r) / 255.0f, GLfloat(g) / 255.0f, GLfloat(b) / 255.0f, 1.0f);
}
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    glColor4f(GLfloat(r) / 255.0f, GLfloat(g) / 255.0f, GLfloat(b) / 255.0f, GLfloat(a) / 255.0f);
}
void glColor3ubv(const GLubyte *v) { glColor3ub(v[0], v[1], v[2]); }

void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    if (!_glInBlock)
        return; // GL leaves a vertex outside a block undefined; this one draws nothing
    GlVertex vertex = {x, y, z, w, {}};
    // Lighting is worked out now, from the state in force at this vertex, so changes made later in
    // the block affect only later vertices.
    if (_glState->lighting.enabled)
        _glLitColour(*_glState, &vertex.x, vertex.colour);
    else
        _glColourBytes(_glState->colour, vertex.colour);
    _glBlock.push_back(vertex);
    _glutCaptureVertex(x, y, z);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { glVertex4f(x, y, z, 1.0f); }
void glVertex2f(GLfloat x, GLfloat y) { glVertex4f(x, y, 0.0f, 1.0f); }
void glVertex2fv(const GLfloat *v) { glVertex4f(v[0], v[1], 0.0f, 1.0f); }
void glVertex3fv(const GLfloat *v) { glVertex4f(v[0], v[1], v[2], 1.0f); }
void glVertex2i(GLint x, GLint y) { glVertex4f(GLfloat(x), GLfloat(y), 0.0f, 1.0f); }
void glVertex2d(GLdouble x, GLdouble y) { glVertex4f(GLfloat(x), GLfloat(y), 0.0f, 1.0f); }
void glVertex2dv(const GLdouble *v) { glVertex2d(v[0], v[1]); }
void glVertex3i(GLint x, GLint y, GLint z) { glVertex4f(GLfloat(x), GLfloat(y), GLfloat(z), 1.0f); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    glVertex4f(GLfloat(x), GLfloat(y), GLfloat(z), 1.0f);
}
void glVertex3dv(const GLdouble *v) { glVertex3d(v[0], v[1], v[2]); }

// Client-side arrays.

static GlClientArray *_glArray(GLenum which)
{
    if (!_glState)
        return nullptr;
    if (which == GL_VERTEX_ARRAY)
        return &_glState->vertices;
    if (which == GL_COLOR_ARRAY)
        return &_glState->colours;
    return nullptr; // normals, texture coordinates: not drawn, so not kept
}

void glEnableClientState(GLenum which)
{
    // A null array, for a kind that is not kept or when there is no state, makes the call do
    // nothing and raise no error.
    if (GlClientArray *array = _glArray(which))
        array->enabled = true;
}

void glDisableClientState(GLenum which)
{
    if (GlClientArray *array = _glArray(which))
        array->enabled = false;
}

// Bytes per component. Zero marks a type that _glPointer must reject, which lets _glComponent
// treat whatever is left in its default case as a 4-byte integer.
static size_t _glTypeSize(GLenum type)
{
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
        return 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
        return 4;
    case GL_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

static void _glPointer(GlClientArray *array, GLint size, GLenum type, GLsizei stride,
                       const void *data, GLint least)
{
    if (!array)
        return;
    // All checks come before the first assignment, so a rejected call leaves the earlier pointer
    // in force. The upper limit of 4 also keeps _glArrayElement inside its four-component buffers.
    if (size < least || size > 4 || stride < 0) {
        _glError(GL_INVALID_VALUE);
        return;
    }
    if (_glTypeSize(type) == 0) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    array->size = size;
    array->type = type;
    array->stride = stride;
    // Only the address is kept and the elements are read at draw time, so the caller's array must
    // still exist then and may change in between.
    array->data = data;
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *data)
{
    _glPointer(_glArray(GL_VERTEX_ARRAY), size, type, stride, data, 2);
}

void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *data)
{
    _glPointer(_glArray(GL_COLOR_ARRAY), size, type, stride, data, 3);
}

// Component `c` of element `i` of an array, as a float; a colour given as
// integers is scaled to 0..1 as GL scales it.
static GLfloat _glComponent(const GlClientArray &array, int i, int c, bool colour)
{
    size_t size = _glTypeSize(array.type);
    // A stride of 0 means tightly packed elements. With 3 floats each the stride is 12 bytes, so
    // component 1 of element 2 lies at 2 * 12 + 1 * 4 = 28.
    size_t stride = array.stride ? size_t(array.stride) : size * size_t(array.size);
    const auto *at =
        static_cast<const std::uint8_t *>(array.data) + size_t(i) * stride + size_t(c) * size;
    switch (array.type) {
    case GL_FLOAT: {
        GLfloat v;
        // Copied bytewise because the caller's stride may leave the value unaligned for its type.
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    case GL_DOUBLE: {
        GLdouble v;
        std::memcpy(&v, at, sizeof v);
        return GLfloat(v);
    }
    case GL_UNSIGNED_BYTE:
        return colour ? GLfloat(*at) / 255.0f : GLfloat(*at);
    case GL_BYTE: {
        auto v = static_cast<std::int8_t>(*at);
        return colour ? GLfloat(v) / 127.0f : GLfloat(v);
    }
    case GL_SHORT:
    case GL_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, at, sizeof v);
        // The same 16 bits serve both types: 0xFFFF is -1 as GL_SHORT and 65535 as
        // GL_UNSIGNED_SHORT.
        if (array.type == GL_SHORT)
            return colour ? GLfloat(std::int16_t(v)) / 32767.0f : GLfloat(std::int16_t(v));
        return colour ? GLfloat(v) / 65535.0f : GLfloat(v);
    }
    default: {
        std::uint32_t v;
        std::memcpy(&v, at, sizeof v);
        if (array.type == GL_INT)
            return colour ? GLfloat(std::int32_t(v)) / 2147483647.0f : GLfloat(std::int32_t(v));
        return colour ? GLfloat(v) / 4294967295.0f : GLfloat(v);
    }
    }
}

// Element `i` of the enabled arrays onto the block being gathered.
static void _glArrayElement(int i)
{
    const GlClientArray &positions = _glState->vertices;
    // Components that the array does not give keep these defaults, so a size of 2 yields (x, y, 0,
    // 1).
    GlVertex vertex = {0.0f, 0.0f, 0.0f, 1.0f, {}};
    GLfloat *xyzw = &vertex.x;
    for (int c = 0; c < positions.size; c++)
        xyzw[c] = _glComponent(positions, i, c, false);
    const GlClientArray &colours = _glState->colours;
    // An array enabled without a pointer falls back to the current colour.
    if (colours.enabled && colours.data) {
        GLfloat colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (int c = 0; c < colours.size; c++)
            colour[c] = _glComponent(colours, i, c, true);
        _glColourBytes(colour, vertex.colour);
    } else {
        _glColourBytes(_glState->colour, vertex.colour);
    }
    _glBlock.push_back(vertex);
}

static bool _glArraysReady(GLenum mode, GLsizei count)
{
    if (!_glState)
        return false;
    if (!_glKnownMode(mode)) {
        _glError(GL_INVALID_ENUM);
        return false;
    }
    if (count < 0) {
        _glError(GL_INVALID_VALUE);
        return false;
    }
    if (_glInBlock) {
        _glError(GL_INVALID_OPERATION);
        return false;
    }
    // Having nothing to draw is no error: the caller just returns.
    return _glState->vertices.enabled && _glState->vertices.data && count > 0;
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (first < 0) {
        if (_glState)
            _glError(GL_INVALID_VALUE);
        return;
    }
    if (!_glArraysReady(mode, count))
        return;
    // Done only once the call is known to draw, and before it does, so that the draw sees the
    // matrix with the held call applied.
    _glutEditFlush();
    _glBlock.clear();
    for (GLsizei i = 0; i < count; i++)
        _glArrayElement(first + i);
    _glDrawPrimitive(mode, _glBlock.data(), int(_glBlock.size()));
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid *indices)
{
    if (!_glArraysReady(mode, count) || !indices)
        return;
    if (type != GL_UNSIGNED_BYTE && type != GL_UNSIGNED_SHORT && type != GL_UNSIGNED_INT) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    _glutEditFlush();
    _glBlock.clear();
    const auto *bytes = static_cast<const std::uint8_t *>(indices);
    for (GLsizei i = 0; i < count; i++) {
        // Each index fetches its element afresh, so one used twice adds two vertices. The indices
        // must stay within the caller's arrays, whose lengths are not known here.
        std::uint32_t index = 0;
        if (type == GL_UNSIGNED_BYTE) {
            index = bytes[i];
        } else if (type == GL_UNSIGNED_SHORT) {
            std::uint16_t v;
            std::memcpy(&v, bytes + size_t(i) * 2, sizeof v);
            index = v;
        } else {
            std::memcpy(&index, bytes + size_t(i) * 4, sizeof index);
        }
        _glArrayElement(int(index));
    }
    _glDrawPrimitive(mode, _glBlock.data(), int(_glBlock.size()));
}
