// What the browser's GLUT offers beyond GLUT's own calls, for the few
// pieces of the programs' surroundings that only the browser has (see
// common/assistive_web.cpp).  Programs include GL/glut.h only.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Called during a key-press callback: the browser goes on to do what the
// key does on a page (Tab moves the focus to the next element, Shift+Tab to
// the one before), although the window has a callback for it.  Returns 1,
// or 0 outside a key-press callback, where there is no key to let through.
int glutWebLetKeyThrough(void);

#ifdef __cplusplus
}
#endif
