// The GL calls that the "This frame" panel shows, recorded during a display.
// The GL 1.x calls (gl_matrix.cpp, gl_draw.cpp, gl_settings.cpp) report here
// after they have done their work; outside a recorded display each report
// returns at once.
//
// A record is plain data in the program's memory: the call and its
// arguments, the colour and vertices of a drawing block, and the matrices in
// force after each call, taken from the window's own GL state.  The page
// (capture_web.js) turns a window's last frame into JavaScript objects only
// when the panel draws it.
#include "capture.h"
#include "edits.h"
#include "gl_state.h"
#include "glut_internal.h"

#include <GL/gl.h>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

extern "C" {
// The page's side, in capture_web.js.
int glutCaptureWebWanted(void);
void glutCaptureWebFrame(int id, const void *calls, int count, const float *vertices,
                         int vertexCount, const float *matrices, int matrixCount, int width,
                         int height, int truncated);
}

const CaptureKindName captureKindNames[captureKinds] = {
    {nullptr, 0},       {"glViewport", 4},    {"glClear", 1},        {"glClearColor", 4},
    {"glLineWidth", 1}, {"glMatrixMode", 1},  {"glLoadIdentity", 0}, {"glPushMatrix", 0},
    {"glPopMatrix", 0}, {"glTranslatef", 3},  {"glTranslated", 3},   {"glRotatef", 4},
    {"glRotated", 4},   {"glScalef", 3},      {"glScaled", 3},       {"glOrtho", 6},
    {"gluOrtho2D", 4},  {"glLoadMatrixf", 0}, {"glMultMatrixf", 0},  {"glBegin", 1},
};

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

// The colour as GL keeps it, each part clamped to 0..1.
static float _captureClamp(GLfloat value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

// Calls are recorded in the window being recorded only: a display that
// makes another window current draws there unrecorded.
static bool _captureOn(void) { return _captureWindow != 0 && _captureWindow == _glutCurrent; }

// The window's matrix on top of stack `mode` into the table; its place.
static int _captureMatrix(int mode)
{
    std::vector<float> &matrices = _captureFrame.matrices;
    size_t at = matrices.size();
    matrices.resize(at + 16);
    std::memcpy(&matrices[at], _glTop(*_glState, mode).m, sizeof(GlMatrix::m));
    return int(at / 16);
}

// After a call that changed the current matrix.
static void _captureMatrixChanged(void)
{
    if (_captureMode == 0)
        _captureModelview = _captureMatrix(0);
    else if (_captureMode == 1)
        _captureProjection = _captureMatrix(1);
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

void _glutCaptureMatrix(int kind, double a0, double a1, double a2, double a3, double a4, double a5)
{
    _glutEditPlaced(kind);
    if (!_captureOn())
        return;
    _captureMatrixChanged();
    _captureCall(kind, a0, a1, a2, a3, a4, a5);
}

void _glutCaptureCall(int kind)
{
    _glutEditPlaced(kind);
    if (_captureOn())
        _captureCall(kind);
}

void _glutCaptureRetake(int index)
{
    if (!_captureOn() || index < 0 || size_t(index) >= _captureFrame.calls.size())
        return;
    _captureMatrixChanged();
    CapturedCall &call = _captureFrame.calls[size_t(index)];
    call.modelview = _captureModelview;
    call.projection = _captureProjection;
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
    const GlState &state = *_glState;
    _captureMode = state.mode;
    for (int i = 0; i < 4; i++) {
        _captureColour[i] = _captureClamp(state.colour[i]);
        _captureViewport[i] = state.viewport[i];
    }
    _captureModelview = _captureMatrix(0);
    _captureProjection = _captureMatrix(1);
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
    _glutEditPlaced(captureViewport);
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

void _glutCaptureClear(GLbitfield mask)
{
    _glutEditPlaced(captureClear);
    if (_captureOn())
        _captureCall(captureClear, mask);
}

void _glutCaptureClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    _glutEditPlaced(captureClearColor);
    if (_captureOn())
        _captureCall(captureClearColor, red, green, blue, alpha);
}

void _glutCaptureLineWidth(GLfloat width)
{
    _glutEditPlaced(captureLineWidth);
    if (_captureOn())
        _captureCall(captureLineWidth, width);
}

void _glutCaptureMatrixMode(GLenum mode)
{
    _glutEditPlaced(captureMatrixMode);
    if (!_captureOn())
        return;
    _captureMode = mode == GL_MODELVIEW ? 0 : mode == GL_PROJECTION ? 1 : 2;
    _captureCall(captureMatrixMode, mode);
}

void _glutCaptureBlock(GLenum mode)
{
    _glutEditPlaced(captureDraw);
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

void _glutCaptureColour(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    if (!_captureOn())
        return;
    _captureColour[0] = _captureClamp(red);
    _captureColour[1] = _captureClamp(green);
    _captureColour[2] = _captureClamp(blue);
    _captureColour[3] = _captureClamp(alpha);
}
