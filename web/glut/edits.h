// The page's experiments on a window's frame (edits.cpp): a matrix call's
// arguments changed, a call muted, two neighbouring matrix calls swapped,
// or the frame drawn only up to one call.  The program's own code is left
// as written: the GL calls ask here, as they come in a recorded display,
// whether and how they do their work, and the record (capture.h) still
// holds each call as the program made it.
//
// An edit names its call by its place in the tree (capture.h) and its
// kind; a call of another kind at that place, or no call there, leaves the
// edit unapplied.  Outside a recorded display, or in a window without
// edits, every hook lets its call through unchanged.
#pragma once

#include <GL/gl.h>

// What an edit does to its call.
enum EditOperation {
    editArguments = 1, // the call runs with other arguments
    editMute,          // the call does nothing (a push: and its pop)
    editSwap,          // the call runs after the call that follows it
};

// A matrix call of `kind` (a CaptureKind) about to run: whether it does
// its work, with `args` (its arguments, up to 4, may be null for a call
// with none that an edit can change) possibly changed in place.
bool _glutEditMatrix(int kind, GLfloat *args);
bool _glutEditPush(void);  // whether glPushMatrix pushes
bool _glutEditPop(void);   // whether glPopMatrix pops: not when its push was muted
bool _glutEditBlock(void); // glBegin: whether the block is drawn

// Anything else that draws or reads the matrices: a call held back for a swap
// takes effect first.
void _glutEditFlush(void);

// A callback of window `id` begins and ends: its display (`display`), or
// an input callback, whose drawing is edited alike (a program that picks
// by reading back pixels picks on the edited picture).  Places count from
// the callback's first call.
void _glutEditBegin(int id, bool display);
void _glutEditEnd(void);

// A call of `kind` that the record places in the tree has been made
// (capture.cpp reports each as it comes, edited or not).
void _glutEditPlaced(int kind);

// A translation, rotation or scale of `kind` on the current matrix, as its
// GL call does it (gl_matrix.cpp).
void _glMatrixApply(int kind, const GLfloat *args);
