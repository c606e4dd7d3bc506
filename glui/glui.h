/*
 * glui.h - sliders for GLUT programs.
 *
 * Each slider is a GLUT subwindow of one of the program's windows, drawn as a
 * sunken, bevelled track with a raised, grooved knob.  The user drags the knob,
 * or presses beside it to step it a 25th of the track towards the pointer; a
 * held press repeats the step 500 ms after the press and then every 20 ms until
 * the knob reaches the end of the track or the button is released.  Each notch
 * of the mouse wheel over a slider steps it once: up and right towards 1, down
 * and left towards 0 (GLUT reports the notches as buttons 3 up, 4 down, 5 left
 * and 6 right; a notch is no press, so it ends no drag or held press).  The kit
 * tells the program where the knob is as a Fraction: 0 at the start of the
 * track, 1 at its end.  It calls the program's Update callback with each
 * Fraction the user sets, and gluiFraction gives it at any time.
 *
 * Keys: the slider under the pointer has the keyboard (the windowing system
 * gives key events to the subwindow under the pointer; in a browser the
 * focused slider has it instead, which Tab or a press gives).  Left and
 * Down step the knob towards 0, Right and Up towards 1, one step as a press
 * beside the knob makes; Page Down and Page Up move it five steps; Home and End
 * put it at the start and the end of the track.  A held key steps at the
 * keyboard's own repeat rate: the kit runs no timer for keys.  While a mouse
 * button is held in any slider (a drag, or a press beside a knob, repeating
 * or not) the kit ignores the keys until the release, so a key never moves
 * a knob that the mouse is moving.  After a key the knob's highlight shows
 * whether the knob is under the pointer.  The kit registers its keyboard
 * callback on its own subwindows only: a program's keyboard and special
 * callbacks on its windows stay as they are and get every key pressed with
 * the pointer anywhere but on a slider.
 *
 * Usage:
 *
 *     static void speed(float fraction) { speedValue = fraction; glutPostRedisplay(); }
 *     static void reshape(int w, int h) { ...; gluiReshape(w, h); }
 *
 *     int window = glutCreateWindow("Demo");
 *     glutReshapeFunc(reshape);
 *     gluiHorizontalSlider(window, 10, 0, -10, 20, 0.0f, speed);
 *     glutMainLoop();
 *
 * Coordinates: positions and sizes are pixels in the parent window, GLUT's
 * convention (origin top-left, y downwards).  A horizontal slider's track runs
 * from its left end (Fraction 0) to its right end (1); a vertical slider's
 * from its bottom end (0) to its top end (1).  A negative value is measured
 * from the parent's far edge; see gluiHorizontalSlider.
 *
 * The Update callback is called with the knob's Fraction
 *   - once for every press of any mouse button in the slider, on the knob or
 *     beside it, whether or not the knob moved;
 *   - once for every motion event of a drag that began on the knob;
 *   - once for every auto-repeat step;
 *   - once for every press of one of the keys above (and every repeat of a
 *     held one) in the slider, whether or not the knob moved, except while
 *     a mouse button is held in a slider;
 *   - once for every notch of the wheel over the slider, whether or not the
 *     knob moved, during a drag or a held press too.
 * It is never called at creation, on release (a wheel button's included),
 * for any other key, or by gluiReshape.  Before each call the kit has posted a redisplay of the
 * slider's own subwindow; during the call the slider's parent window is
 * current, and it stays current afterwards, so a glutPostRedisplay() in the
 * callback redraws the parent.
 *
 * Auto-repeat belongs to the press that started it: a release ends it, and a
 * new press (on the same slider or another) starts its own, so one slider
 * never steps at twice the rate and an old repeat never moves a slider in a
 * new press's direction.  The repeat also ends when the knob reaches an end.
 *
 * Limits: sliders live until the process ends (there is no way to destroy
 * one); the program must pass every reshape of the parent window to
 * gluiReshape, and a slider is laid out only by it; a track of 49 pixels or
 * fewer has no room for the knob, which then rests at the track's start
 * while the slider keeps its Fraction (input there reports it unchanged)
 * until a layout gives the track room again; positions and sizes are
 * limited to -32767..32767, what X can carry; gluiReshape takes one size,
 * so sliders placed from the far edges belong on one window.  A slider has
 * the keyboard only while the pointer is over it; keys pressed there never
 * reach the program's own callbacks.  Every subwindow is at least 1 x 1
 * pixel, however small its parent.  A slider draws and swaps once per redraw, except that its first
 * redraw after each gluiReshape asks for one more: Mesa's software
 * rasterizer sizes a frame from the window's size at the previous swap, so
 * that first frame may come out at the old size.
 *
 * Languages: the header serves C and C++ alike, and the library needs
 * nothing beyond the C library, freeglut, OpenGL and GLU, so a C program
 * links it with cc.
 */
#ifndef GLUI_H
#define GLUI_H

#ifdef __cplusplus
extern "C" {
#endif

/* One slider.  The kit owns these records; programs only ever hold the
 * window identifier that a creation function returns. */
typedef struct _GLUIslider {
    int type;       /* 0 horizontal, any other value vertical */
    int parent;     /* window that holds the slider */
    int window;     /* the slider's own subwindow */
    int win_x;      /* requested left edge; negative: from the right edge */
    int win_y;      /* requested top edge; negative: from the bottom edge */
    int win_w;      /* requested width; negative: ends that far before the right edge */
    int win_h;      /* requested height; negative: ends that far before the bottom edge */
    int length;     /* track length in pixels, along the slider */
    int knob;       /* knob position in pixels from the start of the track */
    int lit;        /* 1 while the knob is drawn highlighted */
    float fraction; /* the slider's Fraction, which every layout keeps */
    void (*update)(float fraction); /* the Update callback */
    struct _GLUIslider *next;       /* next record in the kit's list */
} GLUIslider;

/*
 * Creates a horizontal slider as a subwindow of `parent` and returns the
 * subwindow's identifier.
 *
 * x, y, width and height place it in the parent.  A negative width -m ends
 * the slider m pixels before the parent's right edge, so x 10 with width -10
 * leaves 10 pixels on both sides; a negative x -n with a width of 0 or more
 * puts the right edge at parent width - n + 1 (-1 is flush with the edge).
 * A negative x with a negative width counts both from the right edge, which
 * puts the slider outside the parent.  y and height work the same way
 * against the parent's bottom edge.  height is the track's thickness; when it
 * is negative the slider is drawn as thick as its subwindow turns out.
 *
 * `percent` is the knob's first Fraction; values outside 0..1 put the knob at
 * the nearer end, and a NaN puts it at the start.  `update` receives every
 * Fraction the user sets.
 *
 * The slider takes its real place and size at the first gluiReshape; until
 * then its subwindow is 1 pixel in any direction whose size is 0 or negative.
 * On return the parent is the current window when width was negative,
 * otherwise the new subwindow.
 *
 * Returns 0, creating nothing and leaving the current window alone, when
 * `parent` is 0 or negative, when x, y, width or height lies outside
 * -32767..32767 (X carries a window's place and size in 16 bits), when
 * `update` is null, or when there is no memory left for the slider.  Each
 * refusal but the last prints one line on standard error that names the
 * call and the argument, such as
 *     glui: gluiHorizontalSlider(): update is null; no slider created
 */
int gluiHorizontalSlider(int parent, int x, int y, int width, int height, float percent,
                         void (*update)(float fraction));

/*
 * The same for a vertical slider, whose track runs from the bottom (Fraction
 * 0) to the top (1) and whose thickness is `width`.  On return the parent is
 * current when height was negative, otherwise the new subwindow.
 */
int gluiVerticalSlider(int parent, int x, int y, int width, int height, float percent,
                       void (*update)(float fraction));

/*
 * Lays every slider out again for a parent that is now width x height pixels:
 * moves and resizes each subwindow by the rules above (negative positions
 * against width and height, negative sizes against each slider's parent as
 * GLUT reports it), keeps each slider's Fraction as it was, however small
 * the parent became on the way, and puts each knob where its Fraction says
 * (a knob stands on whole pixels, so it can settle one pixel towards the
 * start of a track that keeps its length), gives each subwindow a projection of one unit per
 * pixel with the origin at its bottom-left corner (its modelview moved 3/8
 * pixel up and right, so a line at integer coordinate c lights pixel row or
 * column c on any rasterizer), and posts its redisplay.
 * A parent too small for a slider leaves that subwindow 1 pixel wide or high,
 * while its track length keeps the rule's value (0 or less); no subwindow
 * goes beyond -32767..32767, in place or size.  Call it last in
 * the parent's reshape callback: it leaves the first-created slider's
 * subwindow current with GL_MODELVIEW selected (nothing changes when there
 * are no sliders), and it never touches the parent's viewport or projection.
 * Each slider's first redraw afterwards posts one more redisplay of it.
 */
void gluiReshape(int width, int height);

/*
 * The Fraction of the slider whose subwindow is `window` (an identifier
 * that gluiHorizontalSlider or gluiVerticalSlider returned): the value a
 * press on the knob would report.  That is the last value the Update
 * callback got, whatever gluiReshape has done since; before any report it
 * is the knob's first Fraction, which on a track with room can lie a
 * little below the `percent` the slider was made with, since a knob stands
 * on whole pixels.  It lies in 0..1.
 *
 * Returns -1 when `window` is no slider's subwindow: the program's own
 * windows, 0, or any other number.  It calls no callback, draws nothing
 * and leaves the current window alone.
 */
float gluiFraction(int window);

#ifdef __cplusplus
}
#endif

#endif
