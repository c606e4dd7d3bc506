// How a window shows on the page: whether it is shown (and what its
// visibility callback hears of it), its pointer's look and full screen.
#include "glut_internal.h"

#include <GL/glut.h>
#include <emscripten.h>

static bool _glutPageHidden = false; // the browser shows none of the page (another tab)

// A window shows when it and every window it is in are shown and the page
// is in view.
static bool _glutShows(const GlutWindow *window)
{
    if (_glutPageHidden)
        return false;
    for (; window; window = _glutWindow(window->parent))
        if (window->hidden || !window->shown)
            return false;
    return true;
}

void _glutTellVisibility(int id)
{
    GlutWindow *window = _glutWindow(id);
    if (!window || !window->visibility)
        return;
    int state = _glutShows(window) ? GLUT_VISIBLE : GLUT_NOT_VISIBLE;
    if (state == window->visibleState)
        return;
    window->visibleState = state;
    void (*visibility)(int) = window->visibility;
    int current = _glutCurrent;
    _glutMakeCurrent(id);
    visibility(state);
    if (_glutWindow(current))
        _glutMakeCurrent(current);
}

// Window `id` and the windows inside it, which show or hide with it.
static void _glutTellTree(int id)
{
    _glutTellVisibility(id);
    for (size_t i = 0; i < _glutWindows.size(); i++)
        if (_glutWindows[i].parent == id)
            _glutTellTree(_glutWindows[i].id);
}

static void _glutShowOrHide(bool hide)
{
    GlutWindow *window = _glutWindow(_glutCurrent);
    if (!window || window->hidden == hide)
        return;
    window->hidden = hide;
    glutWebShowWindow(window->id, hide ? 0 : 1);
    // what shows again is drawn again, and so is the parent where a
    // subwindow no longer covers it
    GlutWindow *redrawn = hide ? _glutWindow(window->parent) : window;
    if (redrawn)
        redrawn->redisplay = true;
    _glutRequestFrame();
    _glutTellTree(window->id);
}

void glutShowWindow(void) { _glutShowOrHide(false); }

void glutHideWindow(void) { _glutShowOrHide(true); }

// GLUT's cursors as the browser's CSS names them; the browser has no
// left-pointing arrow, no spray can and no full-screen crosshair, so those
// take the nearest it has.
static const char *_glutCssCursor(int cursor)
{
    switch (cursor) {
    case GLUT_CURSOR_RIGHT_ARROW:
    case GLUT_CURSOR_LEFT_ARROW:
        return "default";
    case GLUT_CURSOR_INFO:
        return "pointer";
    case GLUT_CURSOR_DESTROY:
        return "not-allowed";
    case GLUT_CURSOR_HELP:
        return "help";
    case GLUT_CURSOR_CYCLE:
        return "move";
    case GLUT_CURSOR_SPRAY:
    case GLUT_CURSOR_CROSSHAIR:
    case GLUT_CURSOR_FULL_CROSSHAIR:
        return "crosshair";
    case GLUT_CURSOR_WAIT:
        return "wait";
    case GLUT_CURSOR_TEXT:
        return "text";
    case GLUT_CURSOR_UP_DOWN:
        return "ns-resize";
    case GLUT_CURSOR_LEFT_RIGHT:
        return "ew-resize";
    case GLUT_CURSOR_TOP_SIDE:
        return "n-resize";
    case GLUT_CURSOR_BOTTOM_SIDE:
        return "s-resize";
    case GLUT_CURSOR_LEFT_SIDE:
        return "w-resize";
    case GLUT_CURSOR_RIGHT_SIDE:
        return "e-resize";
    case GLUT_CURSOR_TOP_LEFT_CORNER:
        return "nw-resize";
    case GLUT_CURSOR_TOP_RIGHT_CORNER:
        return "ne-resize";
    case GLUT_CURSOR_BOTTOM_RIGHT_CORNER:
        return "se-resize";
    case GLUT_CURSOR_BOTTOM_LEFT_CORNER:
        return "sw-resize";
    case GLUT_CURSOR_NONE:
        return "none";
    default: // GLUT_CURSOR_INHERIT: the parent's
        return "";
    }
}

void glutSetCursor(int cursor)
{
    GlutWindow *window = _glutWindow(_glutCurrent);
    if (!window)
        return;
    window->cursor = cursor;
    glutWebSetCursor(window->id, _glutCssCursor(cursor));
}

// The page asks the browser for full screen, and fills the page with the
// window when the browser refuses; either way the window then takes the
// new size through a reshape (glutWebReshape), as on the desktop.
void glutFullScreen(void)
{
    GlutWindow *window = _glutWindow(_glutCurrent);
    if (window && !window->parent)
        glutWebFullScreen(window->id, 1);
}

extern "C" {
// The page went out of view (hidden 1) or came back.
EMSCRIPTEN_KEEPALIVE void glutWebPageHidden(int hidden)
{
    _glutPageHidden = hidden != 0;
    for (size_t i = 0; i < _glutWindows.size(); i++)
        _glutTellVisibility(int(i) + 1);
}
}
