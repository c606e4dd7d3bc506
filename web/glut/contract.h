// What the two halves of the browser's GLUT agree on, named here once: the
// kinds of pointer and key events the page hands in (input.cpp), and the
// layout of the frame record the page reads (capture.h).  The page gets
// them all at start as one description (_glutWebContract) and uses only
// the names; it refuses to start when a name it needs is missing.
#pragma once

// Pointer events from the page.
enum GlutWebPointer {
    glutWebPress,
    glutWebRelease,
    glutWebDrag,
    glutWebHover,
    glutWebEnter,
    glutWebLeave
};

// Keys from the page: a character for the keyboard callbacks or a GLUT_KEY_*
// code for the special ones, pressed or released.
enum GlutWebKey { glutWebKeyDown, glutWebKeyUp, glutWebSpecialDown, glutWebSpecialUp };

// The description, as JSON text.
const char *_glutWebContract(void);
