/*
 * glui_internal.h - what the slider kit's own files share, and what its
 * tests reach.  Programs include glui.h only.
 *
 * Coordinates here are a slider's own pixels with the origin at the
 * subwindow's bottom-left corner (the projection gluiReshape sets up): x
 * grows to the right, y upwards.  A pointer y from GLUT (origin top-left)
 * goes through _gluiConvertY before it is compared with a knob.
 */
#ifndef GLUI_INTERNAL_H
#define GLUI_INTERNAL_H

#include "glui.h"

/* Sizes of the drawing, in pixels.  The track's bevel is three rings of
 * one pixel; the knob is a box 43 pixels long that begins 20 pixels before
 * its position, so the knob's ends rest on the bevel's inner edges at the
 * lowest and highest positions. */
const int _gluiBevel = 3;
const int _gluiKnobBefore = 20;
const int _gluiKnobLength = 43;
const int _gluiGrooveInset = 5; /* grooves run from 5 to thickness - 5 across the knob */

/* The largest position or size, either sign, that a creation function
 * takes: X carries a window's coordinates as 16-bit signed numbers. */
const int _gluiMaxCoordinate = 32767;

/* Knob positions: lowest 23, highest length - 26, span length - 49. */
const int _gluiKnobLowest = _gluiBevel + _gluiKnobBefore;
const int _gluiKnobEndGap = _gluiBevel + _gluiKnobLength - _gluiKnobBefore;
const int _gluiKnobSpanLess = _gluiKnobLowest + _gluiKnobEndGap;

/* A pointer less than this far from the knob, along the track, is on it. */
const int _gluiHitHalfWidth = 20;

/* Stepping: a step is length / 25 pixels; a held press repeats it 500 ms
 * after the press and then every 20 ms. */
const int _gluiStepDivisor = 25;
const int _gluiFirstDelay = 500;
const int _gluiRepeatPeriod = 20;

/* Dragging: the anchor is kept within 4 .. length - 6, and a motion moves
 * the knob only when 3 < p < length - 6. */
const int _gluiAnchorLowest = 4;
const int _gluiAnchorEndGap = 6;
const int _gluiAcceptBelow = 3;

/* The kit's records, most recently created first; null until the first
 * slider is made.  Records are never unlinked or freed. */
extern GLUIslider *_gluiSliders;

/* Kit-wide input state (see input.cpp). */
extern GLUIslider *_gluiHit; /* slider whose knob is being dragged, or null */
extern int _gluiX;           /* drag anchor of a horizontal slider, pixels from the left */
extern int _gluiY;           /* drag anchor of a vertical slider, bottom-up pixels */
extern int _gluiMouseDown;   /* -1 or +1 while a press beside a knob is held, else 0 */
extern int _gluiTicks;       /* repeat ticks armed with GLUT and not yet run */

/* The record whose window is GLUT's current window; null, after printing
 * "glui: _gluiCurrentSlider() failed!", when there is none. */
GLUIslider *_gluiCurrentSlider(void);

/* The record of `window`, or null; prints nothing. */
GLUIslider *_gluiSliderOfWindow(int window);

/* Turns *y, a GLUT window y of the slider's subwindow (0 on the top row),
 * into the slider's bottom-up y: the subwindow's height minus y, so the top
 * row gives the full height and the bottom row 1.  With a negative win_h
 * the height comes from the parent, which is made current for the query;
 * the slider's window is current again on return. */
void _gluiConvertY(GLUIslider *slider, int *y);

/* Size of a slider along one axis by the placement rule: `size` itself
 * when it is 0 or more, else parentSize + size - position.  The result can
 * be 0 or less when the parent is too small. */
int _gluiResolveSize(int position, int size, int parentSize);

/* Truncates toward zero into an int; values beyond the int range give its
 * nearest end and a NaN gives 0, so no conversion overflows. */
int _gluiTruncate(double value);

/* Knob position for a Fraction: (length - 49) x percent + 23 in double
 * precision, truncated.  Not clamped; a NaN fraction counts as 0. */
int _gluiKnobPosition(GLUIslider *slider, float percent);

/* Fraction of the knob position: (knob - 23) / (length - 49) rounded to
 * single precision; 0 on a 49-pixel track, whose span is 0. */
float _gluiKnobPercent(GLUIslider *slider);

/* 1 when the slider whose subwindow is `window` is vertical, 0 when it is
 * horizontal or there is none.  Nothing in the kit calls it: the web page
 * asks it which way a slider runs, for a screen reader, and the kit's web
 * build exports it for that (CMakeLists.txt). */
extern "C" int _gluiIsVerticalWindow(int window);

/* Clamps knob: above length - 26 it becomes length - 26, then below 23 it
 * becomes 23 (on a track shorter than 49 the lower bound wins, so the knob
 * rests at the start). */
void _gluiConstrainKnob(GLUIslider *slider);

/* The slider's Fraction and its knob.  The Fraction is the slider's value;
 * the knob stands where it puts it.  A track of more than 49 pixels has
 * room for the knob to move; a shorter one holds the knob at 23 and keeps
 * the Fraction as it was, so that a layout through a tiny parent and back
 * brings every knob back to where it stood.
 *   _gluiHasRoom: 1 when the knob can move on the track, else 0.
 *   _gluiClampFraction: `percent` within 0..1, a NaN as 0.
 *   _gluiPlaceKnob: puts the knob where the Fraction says, clamped
 *     (layout and creation).
 *   _gluiTakeFraction: after the user has moved the knob, reads the
 *     Fraction off it; on a track with no room it keeps the Fraction. */
int _gluiHasRoom(GLUIslider *slider);
float _gluiClampFraction(float percent);
void _gluiPlaceKnob(GLUIslider *slider);
void _gluiTakeFraction(GLUIslider *slider);

/* Where a bottom-up pointer position lies against the knob, along the
 * track: 0 within 19 pixels of it, -1 before it, 1 after it. */
int _gluiHitKnob(GLUIslider *slider, int x, int y);

/* Moves the knob one step, length / 25 pixels, in `direction` (-1 or +1),
 * truncated toward zero and clamped. */
void _gluiStep(GLUIslider *slider, int direction);

/* Reports the slider's Fraction, the slider's subwindow being current:
 * posts its redisplay, makes the parent current and calls the Update
 * callback, leaving the parent current. */
void _gluiReport(GLUIslider *slider);

/* Draws a bevelled rectangle from (x, y) to (x + width, y + height) into
 * the current window: three rings and a face, raised or sunken; `lit`
 * brightens the bottom and right rings and the face. */
void _gluiEmboss(int raised, int lit, int x, int y, int width, int height);

/* The sliders laid out since their last frame, by window identifier.
 * gluiReshape marks each slider it lays out; the first _gluiDisplay after
 * that takes the mark and posts one more redisplay of the slider, whose
 * frame is drawn at the window's real size.  Marking a window twice keeps
 * one mark.  _gluiTakeLaidOut returns 1 and clears the mark when `window`
 * had one, else 0.  _gluiForgetLaidOut clears every mark. */
void _gluiMarkLaidOut(int window);
int _gluiTakeLaidOut(int window);
void _gluiForgetLaidOut(void);

/* GLUT callbacks registered on every slider subwindow, and the repeat
 * tick, whose value is the slider's window identifier. */
void _gluiDisplay(void);
void _gluiMouse(int button, int state, int x, int y);
void _gluiMotion(int x, int y);
void _gluiPassive(int x, int y);
void _gluiTimer(int value);

/* The special-key callback of every slider subwindow (keyboard.cpp): the
 * arrows step the knob (Left and Down towards 0, Right and Up towards 1),
 * Page Down and Page Up move it five steps, Home and End to the track's
 * ends, each reported as a press's step is and the highlight set from the
 * pointer's position (x, y, as GLUT gives it).  Other keys, and every key
 * while a mouse button is held in a slider, do nothing. */
void _gluiSpecial(int key, int x, int y);

#endif
