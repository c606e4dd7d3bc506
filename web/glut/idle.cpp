// The idle callback.  The desktop's GLUT calls it whenever no event waits;
// a page has no such moment, so it runs once in every frame the browser
// draws while it is set, before that frame's reshapes and displays: what
// it asks to be redrawn shows in the same frame.  An animation that takes
// its time from glutGet(GLUT_ELAPSED_TIME) then moves with the page's clock.
#include "glut_internal.h"

#include <GL/glut.h>

static void (*_glutIdle)(void) = nullptr;

bool _glutIdleSet(void) { return _glutIdle != nullptr; }

// The idle callback runs with the window current that was current when it
// was set, or the last one the program made current since.
void _glutRunIdle(void)
{
    void (*idle)(void) = _glutIdle;
    if (idle)
        idle();
}

void glutIdleFunc(void (*callback)(void))
{
    _glutIdle = callback;
    if (callback)
        _glutRequestIdleFrame();
}
