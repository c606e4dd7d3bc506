// The event loop: frames, in which pending moves and sizes take effect, the
// reshapes run and the due displays are drawn, and timers in the order of
// their due times.
#include "capture.h"
#include "edits.h"
#include "glut_internal.h"
#include "webgl.h"

#include <GL/glut.h>
#include <algorithm>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

int _glutFrames = 0;

static bool _glutLooping = false;      // glutMainLoop has been entered
static bool _glutFramePending = false; // an animation frame has been asked for
static bool _glutFrameNeeded = false;  // for work, not only for the idle callback

static bool _glutInFrame = false; // a frame's callbacks are running
bool _glutFrameRunning(void) { return _glutInFrame; }

// Without a reshape callback a window's viewport follows its size.
static void _glutReshape(const GlutWindow &window)
{
    int id = window.id, width = window.width, height = window.height;
    void (*reshape)(int, int) = window.reshape;
    _glutMakeCurrent(id);
    if (reshape)
        reshape(width, height);
    else
        glViewport(0, 0, width, height);
}

// One window's part of a frame.  The record is looked up again after each
// callback, which may create windows and so move the table.
static void _glutProcess(int id)
{
    GlutWindow *window = _glutWindow(id);
    bool sized = !window->shown;
    bool moved = !window->shown;
    if (window->moveWanted) {
        window->moveWanted = false;
        moved = moved || window->x != window->wantX || window->y != window->wantY;
        window->x = window->wantX;
        window->y = window->wantY;
    }
    if (window->sizeWanted) {
        // no larger than the browser can draw, as a window manager keeps a
        // window within the screen
        int largest = _webglLargest(id);
        int width = std::min(window->wantWidth, largest);
        int height = std::min(window->wantHeight, largest);
        window->sizeWanted = false;
        sized = sized || window->width != width || window->height != height;
        window->width = width;
        window->height = height;
    }
    if (moved || sized) {
        glutWebPlaceWindow(id, window->x, window->y, window->width, window->height);
        _webglPlaceWindow(id);
    }
    if (sized) {
        window->shown = true;
        window->redisplay = true;
        _glutReshape(*window);
        _glutTellVisibility(id); // once it first shows
        window = _glutWindow(id);
    }
    if (window->hidden)
        window->redisplay = false; // drawn when it shows again
    if (window->redisplay && window->display) {
        window->redisplay = false;
        void (*display)(void) = window->display;
        _glutMakeCurrent(id);
        _glutCaptureBegin(id);
        _glutEditBegin(id, true);
        display();
        _glutEditEnd();
        _glutCaptureEnd(id);
        _glutFrames++;
    }
}

// A window, then its subwindows in creation order, each with its own, as
// the desktop's GLUT walks them.
static void _glutProcessTree(int id)
{
    _glutProcess(id);
    for (size_t i = 0; i < _glutWindows.size(); i++)
        if (_glutWindows[i].parent == id)
            _glutProcessTree(_glutWindows[i].id);
}

static bool _glutPending(const GlutWindow &window)
{
    return !window.shown || window.moveWanted || window.sizeWanted ||
           (window.redisplay && window.display && !window.hidden);
}

static EM_BOOL _glutFrame(double time, void *data)
{
    (void)time;
    (void)data;
    _glutFramePending = false;
    _glutFrameNeeded = false;
    // the idle callback first, so that what it asks for is drawn in this
    // frame
    if (_glutIdleSet())
        _glutRunIdle();
    _glutInFrame = true;
    int current = _glutCurrent;
    for (size_t i = 0; i < _glutWindows.size(); i++)
        if (_glutWindows[i].parent == 0)
            _glutProcessTree(_glutWindows[i].id);
    _glutInFrame = false;
    _webglPresent();
    // a frame leaves the window current that was current before it, so a
    // timer or an input callback finds what the program left
    if (current)
        _glutMakeCurrent(current);
    // what the callbacks asked for meanwhile waits for the next frame
    for (const GlutWindow &window : _glutWindows)
        if (_glutPending(window))
            _glutRequestFrame();
    if (_glutIdleSet())
        _glutRequestIdleFrame();
    return EM_FALSE;
}

void _glutRequestIdleFrame(void)
{
    if (!_glutLooping || _glutFramePending)
        return;
    _glutFramePending = true;
    emscripten_request_animation_frame(_glutFrame, nullptr);
}

void _glutRequestFrame(void)
{
    _glutFrameNeeded = true;
    _glutRequestIdleFrame();
}

// Timers, due time first; timers due at the same time keep the order in
// which they were set.
struct GlutTimer {
    double due; // milliseconds on emscripten_get_now's clock
    long order; // when it was set, counted
    void (*callback)(int value);
    int value;
};

static std::vector<GlutTimer> _glutTimers;
static long _glutTimersSet = 0;  // timers set so far
static long _glutTimeout = 0;    // the browser timeout armed for the earliest timer
static double _glutArmedDue = 0; // its due time

static void _glutRunTimers(void *data);

static void _glutArmTimers(void)
{
    if (_glutTimers.empty() || !_glutLooping)
        return;
    double due = _glutTimers.front().due;
    if (_glutTimeout) {
        if (_glutArmedDue <= due)
            return;
        emscripten_clear_timeout(_glutTimeout);
    }
    _glutArmedDue = due;
    _glutTimeout =
        emscripten_set_timeout(_glutRunTimers, std::max(0.0, due - emscripten_get_now()), nullptr);
}

// Runs every timer due by now, in order; a timer that one of them sets
// waits for the next round, even when it is due at once.
static void _glutRunTimers(void *data)
{
    (void)data;
    _glutTimeout = 0;
    double now = emscripten_get_now();
    long setBefore = _glutTimersSet;
    for (;;) {
        auto next = std::find_if(_glutTimers.begin(), _glutTimers.end(),
                                 [&](const GlutTimer &t) { return t.order < setBefore; });
        if (next == _glutTimers.end() || next->due > now)
            break;
        GlutTimer timer = *next;
        _glutTimers.erase(next);
        timer.callback(timer.value);
    }
    _glutArmTimers();
}

void glutTimerFunc(unsigned int time, void (*callback)(int value), int value)
{
    if (!callback)
        return;
    GlutTimer timer = {emscripten_get_now() + double(time), _glutTimersSet++, callback, value};
    auto later =
        std::upper_bound(_glutTimers.begin(), _glutTimers.end(), timer,
                         [](const GlutTimer &a, const GlutTimer &b) { return a.due < b.due; });
    _glutTimers.insert(later, timer);
    _glutArmTimers();
}

void glutMainLoop(void)
{
    _glutLooping = true;
    _glutRequestFrame();
    _glutArmTimers();
    // main returns to the browser, which runs the loop from here on; what
    // follows glutMainLoop in main never runs, as on the desktop
    emscripten_exit_with_live_runtime();
}

// Hooks for the page and its tests.
extern "C" {
EMSCRIPTEN_KEEPALIVE int glutWebFrames(void) { return _glutFrames; }

// A frame asked for the idle callback alone leaves the program settled:
// an idle callback runs for as long as it is set.
EMSCRIPTEN_KEEPALIVE int glutWebSettled(void)
{
    if (_glutFramePending && _glutFrameNeeded)
        return 0;
    for (const GlutWindow &window : _glutWindows)
        if (_glutPending(window))
            return 0;
    return 1;
}

// The page's resize grip asks for a top-level window's new size.
EMSCRIPTEN_KEEPALIVE void glutWebReshape(int id, int width, int height)
{
    int current = _glutCurrent;
    if (!_glutWindow(id))
        return;
    _glutCurrent = id;
    glutReshapeWindow(width, height);
    _glutCurrent = current;
}

// The GL errors left so far, handed to the page now.  Reading them waits
// for the GPU to finish all it was given, far too long for a frame, and an
// error stays until it is read: so they are read only when the page's tests
// ask, never on the way of a frame.
EMSCRIPTEN_KEEPALIVE void glutWebReadErrors(void) { _webglReadErrors(); }

// Window `id`'s picture as its canvas shows it, top row first, for the
// page's tests; null for no such window.
EMSCRIPTEN_KEEPALIVE const unsigned char *glutWebPixels(int id)
{
    static std::vector<unsigned char> pixels;
    const GlutWindow *window = _glutWindow(id);
    if (!window)
        return nullptr;
    pixels.resize(size_t(window->width) * size_t(window->height) * 4);
    return _webglFrontPixels(id, pixels.data()) ? pixels.data() : nullptr;
}
}
