// Everything that reaches WebGL.  Each top-level window's canvas has a WebGL
// context of its own; every window, top-level or sub, draws into a back
// buffer of its own (a framebuffer in its top-level window's context) and a
// swap copies that into the window's front picture.  The canvas shows the
// front pictures of the whole tree, composited on the GPU: nothing is ever
// read back for showing a frame.  Only glReadPixels reads, when the program
// asks.
#pragma once

#include <GL/gl.h>

// A vertex as it goes to the GPU: its position and its colour as bytes.
struct GlVertex {
    GLfloat x, y, z, w;
    GLubyte colour[4];
};

// Makes the GPU side of window `id` (after its record and its page element
// exist): a WebGL context for a top-level window's canvas, and the back
// buffer and front picture of its size.  False when the page has no WebGL.
bool _webglCreateWindow(int id);

// After a change of the window's place or size: its buffers at its new
// size, and its top-level window shown again.
void _webglPlaceWindow(int id);

// The widest and highest that window `id` can be, in pixels: what its
// canvas's context can draw (its largest texture, framebuffer and
// viewport), read once as the context was made.
int _webglLargest(int id);

// True when the current window has a WebGL context to draw with.
bool _webglReady(void);

// After a GL call changed one of the current window's settings: the
// setting into its context.
void _webglApplySettings(void);

// Binds window `id`'s back buffer in its context and puts its GL state
// (viewport, clear colour, capabilities, ...) into the context.
void _webglMakeCurrent(int id);

// Draws `count` vertices as `mode` (a WebGL primitive) with the current
// window's matrices, into its back buffer.
void _webglDraw(GLenum mode, const GlVertex *vertices, int count);

// Whatever drawing is held back to be drawn with more goes to WebGL now:
// before a clear, a read, and a change of the WebGL state.
void _webglFlush(void);

// The back buffer of window `id` becomes its front picture; the canvas of
// its top-level window shows it at the end of the frame, or at once outside
// one.
void _webglSwap(int id);

// Shows every top-level window whose pictures changed since it was last
// shown.
void _webglPresent(void);

// Reads the errors that every context has collected since the last read,
// and hands them to the page.
void _webglReadErrors(void);

// The front picture of window `id` into `rgba` (width * height * 4 bytes,
// top row first), for the page's tests.  False for no such window.
bool _webglFrontPixels(int id, GLubyte *rgba);
