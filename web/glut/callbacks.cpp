// Callback registration: each call sets one callback of the current window.
#include "glut_internal.h"

#include <GL/glut.h>

static GlutWindow *_glutCurrentWindow(void) { return _glutWindow(_glutCurrent); }

void glutDisplayFunc(void (*callback)(void))
{
    if (GlutWindow *window = _glutCurrentWindow())
        window->display = callback;
}

void glutReshapeFunc(void (*callback)(int width, int height))
{
    if (GlutWindow *window = _glutCurrentWindow())
        window->reshape = callback;
}

void glutMouseFunc(void (*callback)(int button, int state, int x, int y))
{
    if (GlutWindow *window = _glutCurrentWindow())
        window->mouse = callback;
}

void glutMotionFunc(void (*callback)(int x, int y))
{
    if (GlutWindow *window = _glutCurrentWindow())
        window->motion = callback;
}

void glutPassiveMotionFunc(void (*callback)(int x, int y))
{
    if (GlutWindow *window = _glutCurrentWindow())
        window->passive = callback;
}

// A window that takes keys is one the page lets the keyboard reach.
static void _glutTakesKeys(const GlutWindow *window)
{
    if (window->keyboard || window->special)
        glutWebTakesKeys(window->id);
}

void glutKeyboardFunc(void (*callback)(unsigned char key, int x, int y))
{
    if (GlutWindow *window = _glutCurrentWindow()) {
        window->keyboard = callback;
        _glutTakesKeys(window);
    }
}

void glutKeyboardUpFunc(void (*callback)(unsigned char key, int x, int y))
{
    if (GlutWindow *window = _glutCurrentWindow())
        window->keyboardUp = callback;
}

void glutSpecialFunc(void (*callback)(int key, int x, int y))
{
    if (GlutWindow *window = _glutCurrentWindow()) {
        window->special = callback;
        _glutTakesKeys(window);
    }
}

void glutSpecialUpFunc(void (*callback)(int key, int x, int y))
{
    if (GlutWindow *window = _glutCurrentWindow())
        window->specialUp = callback;
}

void glutEntryFunc(void (*callback)(int state))
{
    if (GlutWindow *window = _glutCurrentWindow())
        window->entry = callback;
}

// A window that shows already hears so at once from its new callback, as
// the desktop's GLUT tells a window's status when it is asked for it.
void glutVisibilityFunc(void (*callback)(int state))
{
    if (GlutWindow *window = _glutCurrentWindow()) {
        window->visibility = callback;
        window->visibleState = -1;
        if (window->shown)
            _glutTellVisibility(window->id);
    }
}
