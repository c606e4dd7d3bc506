// The record of each window's last display: the GL calls it made, with their
// arguments, the matrices they left in force and the vertices they drew,
// for the page's "This frame" panel (capture.cpp).
//
// The loop brackets every display with these two; calls made outside a
// display (in a reshape, a timer or an input callback) are not recorded.
#pragma once

#include <GL/gl.h>

// Starts recording the display of window `id`, when the page asks for it
// (Module.glutCapture.enabled); otherwise the calls go straight through.
void _glutCaptureBegin(int id);

// Keeps what was recorded as window `id`'s last display and tells the page.
void _glutCaptureEnd(int id);

// What the calls defined in gl_extras.cpp and immediate.cpp report, after
// they have passed the call on; each does nothing outside a recorded
// display.
void _glutCaptureViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void _glutCaptureClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
void _glutCaptureLineWidth(GLfloat width);
void _glutCaptureBlock(GLenum mode);                                              // glBegin
void _glutCaptureBlockEnd(void);                                                  // glEnd
void _glutCaptureVertex(GLfloat x, GLfloat y, GLfloat z);                         // each vertex
void _glutCaptureColour(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha); // glColor*
