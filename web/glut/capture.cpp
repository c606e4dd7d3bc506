// The GL calls that the "This frame" panel shows, recorded during a display.
// The matrix calls and glClear are defined here and pass on to the legacy GL
// emulation's own functions (emscripten_gl*), which a definition here stands
// in front of; the calls that gl_extras.cpp and immediate.cpp define already
// (the viewport, the clear colour, the line width, glBegin/glEnd, the
// vertices and colours) report to the hooks in capture.h.  Outside a
// recorded display each call only passes through.
//
// A record is plain data in the program's memory: the call and its
// arguments, the colour and vertices of a drawing block, and the matrices in
// force after each call, read back from the emulation itself.  The page
// (capture_web.js) turns a window's last frame into JavaScript objects only
// when the panel draws it.
#include "capture.h"
#include "glut_internal.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cstddef>
#include <utility>
#include <vector>

extern "C" {
void emscripten_glClear(GLbitfield mask);
void emscripten_glMatrixMode(GLenum mode);
void emscripten_glLoadIdentity(void);
void emscripten_glPushMatrix(void);
void emscripten_glPopMatrix(void);
void emscripten_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void emscripten_glTranslated(GLdouble x, GLdouble y, GLdouble z);
void emscripten_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void emscripten_glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void emscripten_glScalef(GLfloat x, GLfloat y, GLfloat z);
void emscripten_glScaled(GLdouble x, GLdouble y, GLdouble z);
void emscripten_glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near,
                        GLdouble far);
void emscripten_gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top);
void emscripten_glLoadMatrixf(const GLfloat *matrix);
void emscripten_glMultMatrixf(const GLfloat *matrix);
void emscripten_glGetFloatv(GLenum name, GLfloat *values);

// The page's side, in capture_web.js.
int glutCaptureWebWanted(void);
void glutCaptureWebState(int *mode, float *colour, int *viewport);
void glutCaptureWebFrame(int id, const void *calls, int count, const float *vertices,
                         int vertexCount, const float *matrices, int matrixCount, int width,
                         int height, int truncated);
}

// What a recorded call was; capture_web.js knows them by these numbers.
enum CaptureKind {
    captureViewport = 1,
    captureClear,
    captureClearColor,
    captureLineWidth,
    captureMatrixMode,
    captureLoadIdentity,
    capturePushMatrix,
    capturePopMatrix,
    captureTranslate,
    captureTranslated,
    captureRotate,
    captureRotated,
    captureScale,
    captureScaled,
    captureOrtho,
    captureOrtho2D,
    captureLoadMatrix,
    captureMultMatrix,
    captureDraw,
};

// One call.  capture_web.js reads these fields at these byte offsets.
struct CapturedCall {
    double args[6];  // its arguments, in order (0: args + 0)
    float colour[4]; // a drawing block's colour at its first vertex (48)
    int kind;        // a CaptureKind (64)
    int primitive;   // a drawing block's GL_LINE_LOOP, GL_QUADS, ... (68)
    int first;       // its first vertex in the frame's vertex table (72)
    int count;       // the vertices it gave (76)
    int modelview;   // the matrices in force after the call, as places in
    int projection;  //   the frame's matrix table (80, 84)
    int mode;        // the matrix mode after it: 0 modelview, 1 projection, 2 texture (88)
    int viewport[4]; // the viewport after it: x, y, width, height (92)
    int kept;        // a drawing block's vertices kept in the table (108)
};
static_assert(sizeof(CapturedCall) == 112, "capture_web.js reads calls 112 bytes apart");
static_assert(offsetof(CapturedCall, kind) == 64 && offsetof(CapturedCall, kept) == 108,
              "capture_web.js reads the fields at these offsets");

struct CapturedFrame {
    std::vector<CapturedCall> calls;
    std::vector<float> vertices; // x, y, z of each vertex kept
    std::vector<float> matrices; // 16 numbers each, column by column as GL keeps them
    bool truncated;              // calls or vertices were left out for room
};

// A display of a program gone wild keeps its first calls and vertices only.
static const size_t captureMostCalls = 20000;
static const size_t captureMostVertices = 200000;

static std::vector<CapturedFrame> _captureLast; // each window's last frame, by identifier - 1
static CapturedFrame _captureFrame;             // the frame being recorded
static int _captureWindow = 0;                  // the window recorded, 0 when none
static int _captureMode = 0;                    // the matrix mode, as CapturedCall::mode
static float _captureColour[4];                 // the current colour
static int _captureViewport[4];                 // the viewport in force
static int _captureModelview = 0;               // the matrices in force, as places
static int _captureProjection = 0;              //   in the frame's matrix table
static int _captureOpen = -1; // the drawing block between glBegin and glEnd, -1 outside one

// Calls are recorded in the window being recorded only: a display that
// makes another window current draws there unrecorded.
static bool _captureOn(void) { return _captureWindow != 0 && _captureWindow == _glutCurrent; }

// The emulation's matrix `which` into the table; its place.
static int _captureMatrix(GLenum which)
{
    std::vector<float> &matrices = _captureFrame.matrices;
    size_t at = matrices.size();
    matrices.resize(at + 16);
    emscripten_glGetFloatv(which, &matrices[at]);
    return int(at / 16);
}

// After a call that changed the current matrix.
static void _captureMatrixChanged(void)
{
    if (_captureMode == 0)
        _captureModelview = _captureMatrix(GL_MODELVIEW_MATRIX);
    else if (_captureMode == 1)
        _captureProjection = _captureMatrix(GL_PROJECTION_MATRIX);
}

// Records a call as it leaves the state; null when there is no room.
static CapturedCall *_captureCall(int kind, double a0 = 0, double a1 = 0, double a2 = 0,
                                  double a3 = 0, double a4 = 0, double a5 = 0)
{
    if (_captureFrame.calls.size() >= captureMostCalls) {
        _captureFrame.truncated = true;
        return nullptr;
    }
    CapturedCall call = {};
    call.args[0] = a0;
    call.args[1] = a1;
    call.args[2] = a2;
    call.args[3] = a3;
    call.args[4] = a4;
    call.args[5] = a5;
    call.kind = kind;
    call.modelview = _captureModelview;
    call.projection = _captureProjection;
    call.mode = _captureMode;
    for (int i = 0; i < 4; i++)
        call.viewport[i] = _captureViewport[i];
    _captureFrame.calls.push_back(call);
    return &_captureFrame.calls.back();
}

// A call that changed the current matrix, recorded with the matrix it left.
static void _captureMatrixCall(int kind, double a0 = 0, double a1 = 0, double a2 = 0, double a3 = 0,
                               double a4 = 0, double a5 = 0)
{
    if (!_captureOn())
        return;
    _captureMatrixChanged();
    _captureCall(kind, a0, a1, a2, a3, a4, a5);
}

void _glutCaptureBegin(int id)
{
    _captureWindow = 0;
    _captureOpen = -1;
    if (!glutCaptureWebWanted())
        return;
    _captureWindow = id;
    _captureFrame.calls.clear();
    _captureFrame.vertices.clear();
    _captureFrame.matrices.clear();
    _captureFrame.truncated = false;
    glutCaptureWebState(&_captureMode, _captureColour, _captureViewport);
    _captureModelview = _captureMatrix(GL_MODELVIEW_MATRIX);
    _captureProjection = _captureMatrix(GL_PROJECTION_MATRIX);
}

void _glutCaptureEnd(int id)
{
    if (_captureWindow != id || !_glutWindow(id))
        return;
    _captureWindow = 0;
    _captureOpen = -1;
    if (_captureLast.size() < size_t(id))
        _captureLast.resize(size_t(id));
    // the frame shown until now is recorded over next time
    CapturedFrame &last = _captureLast[size_t(id - 1)];
    std::swap(last, _captureFrame);
    const GlutWindow *window = _glutWindow(id);
    glutCaptureWebFrame(id, last.calls.data(), int(last.calls.size()), last.vertices.data(),
                        int(last.vertices.size() / 3), last.matrices.data(),
                        int(last.matrices.size() / 16), window->width, window->height,
                        last.truncated ? 1 : 0);
}

void _glutCaptureViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (!_captureOn())
        return;
    // a negative size is an error that leaves the viewport as it was
    if (width >= 0 && height >= 0) {
        _captureViewport[0] = x;
        _captureViewport[1] = y;
        _captureViewport[2] = width;
        _captureViewport[3] = height;
    }
    _captureCall(captureViewport, x, y, width, height);
}

void glClear(GLbitfield mask)
{
    emscripten_glClear(mask);
    if (_captureOn())
        _captureCall(captureClear, mask);
}

void _glutCaptureClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    if (_captureOn())
        _captureCall(captureClearColor, red, green, blue, alpha);
}

void _glutCaptureLineWidth(GLfloat width)
{
    if (_captureOn())
        _captureCall(captureLineWidth, width);
}

void glMatrixMode(GLenum mode)
{
    emscripten_glMatrixMode(mode);
    if (!_captureOn())
        return;
    if (mode == GL_MODELVIEW)
        _captureMode = 0;
    else if (mode == GL_PROJECTION)
        _captureMode = 1;
    else if (mode == GL_TEXTURE)
        _captureMode = 2;
    _captureCall(captureMatrixMode, mode);
}

void glLoadIdentity(void)
{
    emscripten_glLoadIdentity();
    _captureMatrixCall(captureLoadIdentity);
}

void glPushMatrix(void)
{
    emscripten_glPushMatrix();
    if (_captureOn())
        _captureCall(capturePushMatrix);
}

void glPopMatrix(void)
{
    emscripten_glPopMatrix();
    _captureMatrixCall(capturePopMatrix);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    emscripten_glTranslatef(x, y, z);
    _captureMatrixCall(captureTranslate, x, y, z);
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    emscripten_glTranslated(x, y, z);
    _captureMatrixCall(captureTranslated, x, y, z);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    emscripten_glRotatef(angle, x, y, z);
    _captureMatrixCall(captureRotate, angle, x, y, z);
}

void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z)
{
    emscripten_glRotated(angle, x, y, z);
    _captureMatrixCall(captureRotated, angle, x, y, z);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    emscripten_glScalef(x, y, z);
    _captureMatrixCall(captureScale, x, y, z);
}

void glScaled(GLdouble x, GLdouble y, GLdouble z)
{
    emscripten_glScaled(x, y, z);
    _captureMatrixCall(captureScaled, x, y, z);
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near,
             GLdouble far)
{
    emscripten_glOrtho(left, right, bottom, top, near, far);
    _captureMatrixCall(captureOrtho, left, right, bottom, top, near, far);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    emscripten_gluOrtho2D(left, right, bottom, top);
    _captureMatrixCall(captureOrtho2D, left, right, bottom, top);
}

void glLoadMatrixf(const GLfloat *matrix)
{
    emscripten_glLoadMatrixf(matrix);
    _captureMatrixCall(captureLoadMatrix);
}

void glMultMatrixf(const GLfloat *matrix)
{
    emscripten_glMultMatrixf(matrix);
    _captureMatrixCall(captureMultMatrix);
}

void _glutCaptureBlock(GLenum mode)
{
    if (!_captureOn())
        return;
    CapturedCall *call = _captureCall(captureDraw, mode);
    if (!call)
        return;
    call->primitive = int(mode);
    call->first = int(_captureFrame.vertices.size() / 3);
    for (int i = 0; i < 4; i++)
        call->colour[i] = _captureColour[i];
    _captureOpen = int(_captureFrame.calls.size()) - 1;
}

void _glutCaptureBlockEnd(void) { _captureOpen = -1; }

// A vertex of the open drawing block; its colour is the block's when it
// comes first.
void _glutCaptureVertex(GLfloat x, GLfloat y, GLfloat z)
{
    if (_captureOpen < 0 || !_captureOn())
        return;
    CapturedCall &call = _captureFrame.calls[size_t(_captureOpen)];
    if (call.count == 0)
        for (int i = 0; i < 4; i++)
            call.colour[i] = _captureColour[i];
    call.count++;
    std::vector<float> &vertices = _captureFrame.vertices;
    if (vertices.size() / 3 >= captureMostVertices) {
        _captureFrame.truncated = true;
        return;
    }
    vertices.push_back(x);
    vertices.push_back(y);
    vertices.push_back(z);
    call.kept++;
}

// The colour as GL keeps it, each part clamped to 0..1.
static float _captureClamp(GLfloat value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

void _glutCaptureColour(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    if (!_captureOn())
        return;
    _captureColour[0] = _captureClamp(red);
    _captureColour[1] = _captureClamp(green);
    _captureColour[2] = _captureClamp(blue);
    _captureColour[3] = _captureClamp(alpha);
}
