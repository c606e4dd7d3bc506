// What the browser's GLUT shares between its files: the window records, the
// current window, the frame that applies changes and draws, and the calls
// into the page's JavaScript (glut_web.js).  Programs include GL/glut.h only.
//
// Windows are numbered from 1 in creation order, as GLUT numbers them; a
// subwindow lives inside its parent's box at (x, y), in pixels from the
// parent's top-left corner.
#pragma once

#include "gl_state.h"

#include <vector>

struct GlutWindow {
    int id;     // GLUT identifier, 1 and up
    int parent; // parent's identifier, 0 for a top-level window
    int x, y;   // place inside the parent (top-level: the page places it)
    int width, height;

    // Changes asked for by glutPositionWindow and glutReshapeWindow; they
    // take effect in the next frame, as a window manager's do.
    int wantX, wantY, wantWidth, wantHeight;
    bool moveWanted, sizeWanted;

    bool shown;      // the window has had its first reshape
    bool redisplay;  // a display is due in the next frame
    int heldButtons; // bit per GLUT button pressed in this window
    int pointerX;    // last pointer position over the window, for keys
    int pointerY;

    GlState *gl; // its GL state, which stays where it is as windows are added

    bool hidden;       // glutHideWindow hid it (until glutShowWindow)
    int visibleState;  // what the visibility callback was last told, -1 nothing yet
    bool ignoreRepeat; // glutIgnoreKeyRepeat: a held key's repeats are not reported
    int cursor;        // the GLUT_CURSOR_* that glutSetCursor gave it
    int menus[3];      // the menu attached to each of GLUT's three buttons, 0 for none

    void (*display)(void);
    void (*reshape)(int width, int height);
    void (*mouse)(int button, int state, int x, int y);
    void (*motion)(int x, int y);
    void (*passive)(int x, int y);
    void (*keyboard)(unsigned char key, int x, int y);
    void (*keyboardUp)(unsigned char key, int x, int y);
    void (*special)(int key, int x, int y);
    void (*specialUp)(int key, int x, int y);
    void (*entry)(int state);
    void (*visibility)(int state);
};

// Every window ever created, indexed by identifier minus 1; destroyed
// windows are not supported, so the table only grows.
extern std::vector<GlutWindow> _glutWindows;
extern int _glutCurrent;   // the current window's identifier, 0 for none
extern int _glutModifiers; // GLUT_ACTIVE_* bits during an input callback, else -1

// The record of `id`, or null when there is no such window.
GlutWindow *_glutWindow(int id);

// The top-level window that window `id` is in (itself for a top-level one).
int _glutTopOf(int id);

// Makes `id` the current window: the GL calls go to its state and its back
// buffer.
void _glutMakeCurrent(int id);

// Asks for a frame, in which pending moves and sizes take effect, reshapes
// are called and due displays are drawn.  Several requests make one frame.
void _glutRequestFrame(void);

// True while a frame's reshapes and displays run; a swap then waits for the
// frame's end to be shown.
bool _glutFrameRunning(void);

// The idle callback, run once in every frame the browser draws while it is
// set (idle.cpp); such frames alone do not count as work pending.
void _glutRunIdle(void);
bool _glutIdleSet(void);
void _glutRequestIdleFrame(void);

// Tells the window's visibility callback whether it now shows, when that
// differs from what it was told last (windows.cpp).
void _glutTellVisibility(int id);

// Opens the menu attached to `button` of window `id`, if any, at window
// point (x, y); true when it did, and the press is then the menu's
// (menus.cpp).
bool _glutOpenMenu(int id, int button, int x, int y);

// The number of entries of the current menu, for glutGet.
int _glutMenuItems(void);

// Counts displays drawn, over all windows.
extern int _glutFrames;

// The page's side, in glut_web.js.
extern "C" {
void glutWebStart(const char *contract);
void glutWebCreateWindow(int id, int parent, int x, int y, int width, int height,
                         const char *title);
void glutWebPlaceWindow(int id, int x, int y, int width, int height);
void glutWebTakesKeys(int id);
void glutWebSwapped(int id);
void glutWebGlError(int code);
void glutWebNoContext(int id);
void glutWebShowWindow(int id, int shown);
void glutWebSetCursor(int id, const char *cursor);
void glutWebFullScreen(int id, int full);
void glutWebOpenMenu(int id, int button, int x, int y, const char *menu);
}
