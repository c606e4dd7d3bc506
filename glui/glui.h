/*
 * glui.h - sliders for GLUT programs.
 *
 * Each slider is a GLUT subwindow of one of the program's windows, drawn as a
 * sunken, bevelled track with a raised, grooved knob.  The user drags the knob,
 * or presses beside it to step it a 25th of the track towards the pointer; a
 * held press repeats the step 500 ms after the press and then every 20 ms until
 * the knob reaches the end of the track or the button is released.  The kit
 * tells the program where the knob is as a Fraction: 0 at the start of the
 * track, 1 at its end.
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
 *   - once for every auto-repeat step.
 * It is never called at creation, on release, or by gluiReshape.  Before each
 * call the kit has posted a redisplay of the slider's own subwindow; during the
 * call the slider's parent window is current, so a glutPostRedisplay() in the
 * callback redraws the parent.
 *
 * Limits: sliders live until the process ends (there is no way to destroy
 * one); the program must pass every reshape of the parent window to
 * gluiReshape, and a slider is laid out only by it; a track shorter than 50
 * pixels has no room for the knob to move and reports 0 or 1; gluiReshape
 * takes one size, so sliders placed from the far edges belong on one window.
 */
#ifndef GLUI_H
#define GLUI_H

/* One slider.  The kit owns these records; programs only ever hold the
 * window identifier that a creation function returns. */
typedef struct _GLUIslider {
    int type;     /* 0 horizontal, any other value vertical */
    int parent;   /* window that holds the slider */
    int window;   /* the slider's own subwindow */
    int win_x;    /* requested left edge; negative: from the right edge */
    int win_y;    /* requested top edge; negative: from the bottom edge */
    int win_w;    /* requested width; negative: ends that far before the right edge */
    int win_h;    /* requested height; negative: ends that far before the bottom edge */
    int length;   /* track length in pixels, along the slider */
    int knob;     /* knob position in pixels from the start of the track */
    int lit;      /* 1 while the knob is drawn highlighted */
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
 * y and height work the same way against the parent's bottom edge.  height is
 * the track's thickness.
 *
 * `percent` is the knob's first Fraction; values outside 0..1 put the knob at
 * the nearer end.  `update` receives every Fraction the user sets.
 *
 * The slider takes its real place and size at the first gluiReshape.  On
 * return the parent is the current window when width was negative, otherwise
 * the new subwindow.
 */
int gluiHorizontalSlider(int parent, int x, int y, int width, int height,
                         float percent, void (*update)(float fraction));

/*
 * The same for a vertical slider, whose track runs from the bottom (Fraction
 * 0) to the top (1) and whose thickness is `width`.  On return the parent is
 * current when height was negative, otherwise the new subwindow.
 */
int gluiVerticalSlider(int parent, int x, int y, int width, int height,
                       float percent, void (*update)(float fraction));

/*
 * Lays every slider out again for a parent that is now width x height pixels:
 * moves and resizes each subwindow by the rules above, keeps each knob at its
 * Fraction (a knob can settle one pixel towards the start), and gives each
 * subwindow a projection of one unit per pixel with the origin at its
 * bottom-left corner.  Call it last in the parent's reshape callback: it
 * leaves the first-created slider's subwindow current (nothing changes when
 * there are no sliders), and it never touches the parent's viewport or
 * projection.  Every subwindow stays at least 1 x 1 pixel.
 */
void gluiReshape(int width, int height);

#endif
