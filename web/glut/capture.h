// The record of each window's last display: the GL calls it made, with their
// arguments, the matrices they left in force and the vertices they drew,
// for the page's "This frame" panel (capture.cpp).
//
// The loop brackets every display with _glutCaptureBegin and
// _glutCaptureEnd; calls made outside a display (in a reshape, a timer or
// an input callback) are not recorded.  The GL calls report to the other
// hooks after they have done their work; each hook does nothing outside a
// recorded display but tell the page's edits (edits.h) that a call came.
#pragma once

#include <GL/gl.h>

// What a recorded call was.  The page reads the names and the argument
// counts from the contract (contract.cpp), never these numbers.
enum CaptureKind {
    captureViewport = 1,
    captureClear,
    captureClearColor,
    captureLineWidth,
    captureMatrixMode,
    captureLoadIdentity,
    capturePushMatrix,
    capturePopMatrix,
    captureTranslate,
    captureTranslated,
    captureRotate,
    captureRotated,
    captureScale,
    captureScaled,
    captureOrtho,
    captureOrtho2D,
    captureLoadMatrix,
    captureMultMatrix,
    captureDraw,
    captureKinds // how many kinds there are, counting 0, which is none
};

// The name the panel shows for each kind, and how many of its arguments.
struct CaptureKindName {
    const char *name;
    int arguments;
};
extern const CaptureKindName captureKindNames[captureKinds];

// One call, as the page reads it out of the program's memory at the
// offsets that the contract gives.
struct CapturedCall {
    double args[6];  // its arguments, in order
    float colour[4]; // a drawing block's colour at its first vertex
    int kind;        // a CaptureKind
    int primitive;   // a drawing block's GL_LINE_LOOP, GL_QUADS, ...
    int first;       // its first vertex in the frame's vertex table
    int count;       // the vertices it gave
    int modelview;   // the matrices in force after the call, as places in
    int projection;  //   the frame's matrix table
    int mode;        // the matrix mode after it: 0 modelview, 1 projection, 2 texture
    int viewport[4]; // the viewport after it: x, y, width, height
    int kept;        // a drawing block's vertices kept in the table
};

// Starts recording the display of window `id`, when the page asks for it
// (Module.glutCapture.enabled); otherwise the calls go straight through.
void _glutCaptureBegin(int id);

// Keeps what was recorded as window `id`'s last display and tells the page.
void _glutCaptureEnd(int id);

// Call `index` of the display being recorded takes the matrices now in
// force: a call that an edit held back, once it has had its effect.
void _glutCaptureRetake(int index);

// A call that changed the current matrix, with its arguments.
void _glutCaptureMatrix(int kind, double a0 = 0, double a1 = 0, double a2 = 0, double a3 = 0,
                        double a4 = 0, double a5 = 0);
// A call that left the matrices as they were (glPushMatrix).
void _glutCaptureCall(int kind);
void _glutCaptureMatrixMode(GLenum mode);
void _glutCaptureViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void _glutCaptureClear(GLbitfield mask);
void _glutCaptureClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
void _glutCaptureLineWidth(GLfloat width);
void _glutCaptureBlock(GLenum mode);                                              // glBegin
void _glutCaptureBlockEnd(void);                                                  // glEnd
void _glutCaptureVertex(GLfloat x, GLfloat y, GLfloat z);                         // each vertex
void _glutCaptureColour(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha); // glColor*
