// The settings a window keeps as its own (the viewport, the clear colour,
// the line width, the capabilities and their functions), glClear, and the
// queries: each setting is kept in the current window's state and passed on
// to WebGL, and a query answers from the state, so that nothing waits for
// the GPU.  The lighting capabilities go to the lighting state
// (gl_lighting.cpp); the others that WebGL does not have (smoothing, fog,
// ...) are taken and do nothing.
#include "capture.h"
#include "edits.h"
#include "gl_errors.h"
#include "gl_state.h"
#include "webgl.h"

#include <GL/gl.h>
#include <cstring>

extern "C" {
// The functions below define the plain GL names themselves, so WebGL is reached through the
// emscripten_ names; calling glClear from inside glClear would only recurse.
void emscripten_glClear(GLbitfield mask);
GLenum emscripten_glGetError(void);
void emscripten_glGetIntegerv(GLenum name, GLint *values);
void emscripten_glGetFloatv(GLenum name, GLfloat *values);
}

// The oldest error that glGetError has not yet handed out. It is one value for the whole program,
// not one per window.
static GLenum _glUnread = GL_NO_ERROR;

void _glError(GLenum error)
{
    // Only the first error is kept, as GL does: GL_INVALID_VALUE followed by GL_INVALID_ENUM
    // leaves GL_INVALID_VALUE to be read, and the second is dropped.
    if (_glUnread == GL_NO_ERROR)
        _glUnread = error;
}

// Reading the error also clears it, which makes room for the next one to be recorded.
GLenum _glTakeError(void)
{
    GLenum error = _glUnread;
    _glUnread = GL_NO_ERROR;
    return error;
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // Before the first window there is no record to write to, so the call ends here: no error is
    // recorded and the capture hears nothing.
    if (!_glState)
        return;
    // A negative size leaves the stored viewport as it was and records an error; a size of zero is
    // accepted.
    if (width < 0 || height < 0) {
        _glError(GL_INVALID_VALUE);
    } else {
        GLint *viewport = _glState->viewport;
        viewport[0] = x;
        viewport[1] = y;
        viewport[2] = width;
        viewport[3] = height;
        // All four numbers are stored first, because this call works from the current window's
        // record and takes no values of its own.
        _webglApplySettings();
    }
    _glutCaptureViewport(x, y, width, height);
}

static GLfloat _glClamp(GLfloat value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    if (!_glState)
        return;
    GLfloat *colour = _glState->clearColour;
    colour[0] = _glClamp(r);
    colour[1] = _glClamp(g);
    colour[2] = _glClamp(b);
    colour[3] = _glClamp(a);
    _webglApplySettings();
    // The capture gets the components as the program gave them, while the state holds the clamped
    // ones: a red of 1.5 is captured as 1.5, but a GL_COLOR_CLEAR_VALUE query answers 1.0.
    _glutCaptureClearColor(r, g, b, a);
}

void glClearDepth(GLclampd depth)
{
    if (!_glState)
        return;
    _glState->clearDepth = _glClamp(GLfloat(depth));
    _webglApplySettings();
}

void glClearDepthf(GLclampf depth) { glClearDepth(depth); }

void glClear(GLbitfield mask)
{
    if (!_glState)
        return;
    // the accumulation buffer's bit, which WebGL does not know, clears nothing
    const GLbitfield known = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // A mask of GL_COLOR_BUFFER_BIT and GL_ACCUM_BUFFER_BIT, 0x4200, reaches WebGL as 0x4000. A
    // mask with no known bit skips both the flush and the clear.
    if (_webglReady() && (mask & known)) {
        // The flush comes before the clear, so that drawing asked for earlier cannot land on top
        // of the cleared picture.
        _webglFlush();
        emscripten_glClear(mask & known);
    }
    _glutCaptureClear(mask);
}

void glLineWidth(GLfloat width)
{
    if (!_glState)
        return;
    // Zero is refused here along with negative widths, unlike the sizes of glViewport and
    // glScissor.
    if (width <= 0.0f) {
        _glError(GL_INVALID_VALUE);
    } else {
        _glState->lineWidth = width;
        _webglApplySettings();
    }
    _glutCaptureLineWidth(width);
}

void glPointSize(GLfloat size)
{
    if (!_glState)
        return;
    if (size <= 0.0f) {
        _glError(GL_INVALID_VALUE);
        return;
    }
    // WebGL has no point size setting, since there a vertex shader sets the size, so the value is
    // only stored and no settings are applied.
    _glState->pointSize = size;
}

// The bit of a capability that WebGL has; 0 for one it lacks, -1 for no
// capability at all.
static int _glCapabilityBit(GLenum capability)
{
    switch (capability) {
    case GL_BLEND:
        return glCapBlend;
    case GL_DEPTH_TEST:
        return glCapDepthTest;
    case GL_SCISSOR_TEST:
        return glCapScissorTest;
    case GL_CULL_FACE:
        return glCapCullFace;
    case GL_POLYGON_OFFSET_FILL:
        return glCapPolygonOffsetFill;
    case GL_DITHER:
        return glCapDither;
    // These are listed so that they count as valid names. Without its case here, glEnable(GL_FOG)
    // would fall to the default and record GL_INVALID_ENUM.
    case GL_ALPHA_TEST:
    case GL_AUTO_NORMAL:
    case GL_COLOR_MATERIAL:
    case GL_FOG:
    case GL_LIGHTING:
    case GL_LIGHT0:
    case GL_LIGHT1:
    case GL_LIGHT2:
    case GL_LIGHT3:
    case GL_LIGHT4:
    case GL_LIGHT5:
    case GL_LIGHT6:
    case GL_LIGHT7:
    case GL_LINE_SMOOTH:
    case GL_LINE_STIPPLE:
    case GL_NORMALIZE:
    case GL_POINT_SMOOTH:
    case GL_POLYGON_SMOOTH:
    case GL_POLYGON_STIPPLE:
    case GL_RESCALE_NORMAL:
    case GL_TEXTURE_1D:
    case GL_TEXTURE_2D:
        return 0;
    default:
        return -1;
    }
}

static void _glSetCapability(GLenum capability, bool on)
{
    if (!_glState)
        return;
    // The sign chooses the path: negative is an error, zero goes to the lighting state, and a
    // positive value is the bit to change.
    int bit = _glCapabilityBit(capability);
    if (bit < 0) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    if (bit == 0) {
        _glLightingCapability(capability, on);
        return;
    }
    // Only the one bit changes. With blending and the depth test on, the capabilities are 3;
    // disabling the depth test clears bit 2 and leaves 1.
    if (on)
        _glState->capabilities |= unsigned(bit);
    else
        _glState->capabilities &= ~unsigned(bit);
    _webglApplySettings();
}

void glEnable(GLenum capability) { _glSetCapability(capability, true); }
void glDisable(GLenum capability) { _glSetCapability(capability, false); }

GLboolean glIsEnabled(GLenum capability)
{
    int bit = _glCapabilityBit(capability);
    if (bit == 0)
        return _glLightingEnabled(capability) ? GL_TRUE : GL_FALSE;
    // The test for a positive bit matters: -1 as unsigned has every bit set, so an unknown name
    // would otherwise seem enabled whenever some capability is on.
    return _glState && bit > 0 && (_glState->capabilities & unsigned(bit)) ? GL_TRUE : GL_FALSE;
}

void glBlendFunc(GLenum source, GLenum destination)
{
    if (!_glState)
        return;
    _glState->blendSource = source;
    _glState->blendDestination = destination;
    _webglApplySettings();
}

void glDepthFunc(GLenum function)
{
    if (!_glState)
        return;
    _glState->depthFunction = function;
    _webglApplySettings();
}

void glDepthMask(GLboolean flag)
{
    if (!_glState)
        return;
    _glState->depthMask = flag;
    _webglApplySettings();
}

void glCullFace(GLenum face)
{
    if (!_glState)
        return;
    _glState->cullFace = face;
    _webglApplySettings();
}

void glFrontFace(GLenum face)
{
    if (!_glState)
        return;
    _glState->frontFace = face;
    _webglApplySettings();
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (!_glState)
        return;
    // The check comes before the first store, so a refused call leaves the old box whole.
    if (width < 0 || height < 0) {
        _glError(GL_INVALID_VALUE);
        return;
    }
    GLint *scissor = _glState->scissor;
    scissor[0] = x;
    scissor[1] = y;
    scissor[2] = width;
    scissor[3] = height;
    _webglApplySettings();
}

void glPolygonOffset(GLfloat factor, GLfloat units)
{
    if (!_glState)
        return;
    _glState->polygonOffset[0] = factor;
    _glState->polygonOffset[1] = units;
    _webglApplySettings();
}

// Hints change nothing; a call is finished once WebGL has it.
void glHint(GLenum target, GLenum mode)
{
    (void)target;
    (void)mode;
}
void glFlush(void) { _webglFlush(); }
void glFinish(void) { _webglFlush(); }

GLenum glGetError(void)
{
    // An error recorded here goes out before WebGL is asked. If both sides hold one, the first
    // call returns this one and a later call WebGL's.
    GLenum own = _glTakeError();
    if (own != GL_NO_ERROR)
        return own;
    return _webglReady() ? emscripten_glGetError() : GL_NO_ERROR;
}

// The values of a query that the state answers, and how many; 0 for a
// query it does not answer.
static int _glStateValues(GLenum name, GLfloat *out)
{
    if (!_glState)
        return 0;
    // This is a reference, not a copy, so the matrix cases below see whatever the edit flush
    // changes in the record.
    const GlState &s = *_glState;
    switch (name) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX: {
        _glutEditFlush();
        int mode = name == GL_MODELVIEW_MATRIX ? 0 : name == GL_PROJECTION_MATRIX ? 1 : 2;
        // A matrix is the largest answer, so the caller's buffer needs room for 16 floats; they
        // are copied column by column.
        std::memcpy(out, _glTop(s, mode).m, sizeof(GlMatrix::m));
        return 16;
    }
    case GL_MODELVIEW_STACK_DEPTH:
    case GL_PROJECTION_STACK_DEPTH:
    case GL_TEXTURE_STACK_DEPTH: {
        int mode = name == GL_MODELVIEW_STACK_DEPTH ? 0 : name == GL_PROJECTION_STACK_DEPTH ? 1 : 2;
        // The current matrix is itself an element of its stack, so a stack holding nothing else
        // answers 1, not 0.
        out[0] = GLfloat(s.stacks[mode].size());
        return 1;
    }
    case GL_MATRIX_MODE:
        out[0] = GLfloat(s.mode == 0 ? GL_MODELVIEW : s.mode == 1 ? GL_PROJECTION : GL_TEXTURE);
        return 1;
    case GL_CURRENT_COLOR:
        std::memcpy(out, s.colour, sizeof s.colour);
        return 4;
    case GL_COLOR_CLEAR_VALUE:
        std::memcpy(out, s.clearColour, sizeof s.clearColour);
        return 4;
    case GL_VIEWPORT:
    case GL_SCISSOR_BOX:
        for (int i = 0; i < 4; i++)
            out[i] = GLfloat(name == GL_VIEWPORT ? s.viewport[i] : s.scissor[i]);
        return 4;
    case GL_LINE_WIDTH:
        out[0] = s.lineWidth;
        return 1;
    case GL_POINT_SIZE:
        out[0] = s.pointSize;
        return 1;
    default:
        return 0;
    }
}

void glGetFloatv(GLenum name, GLfloat *values)
{
    if (!values)
        return;
    // A count of zero means the state had no answer, and only then is WebGL asked. If it is not
    // ready either, the program's values stay untouched.
    if (_glStateValues(name, values) == 0 && _webglReady())
        emscripten_glGetFloatv(name, values);
}

void glGetDoublev(GLenum name, GLdouble *values)
{
    if (!values)
        return;
    GLfloat floats[16];
    int count = _glStateValues(name, floats);
    if (count == 0 && _webglReady()) {
        emscripten_glGetFloatv(name, floats);
        count = 1;
    }
    // When nobody answered, the count is still 0, so the unset floats are not copied out.
    for (int i = 0; i < count; i++)
        values[i] = floats[i];
}

void glGetIntegerv(GLenum name, GLint *values)
{
    if (!values)
        return;
    GLfloat floats[16];
    int count = _glStateValues(name, floats);
    // A query that the state cannot answer goes to WebGL's own integer call, without a detour
    // through floats.
    if (count == 0) {
        if (_webglReady())
            emscripten_glGetIntegerv(name, values);
        return;
    }
    for (int i = 0; i < count; i++)
        values[i] = GLint(floats[i]);
}
