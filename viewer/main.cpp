// Entry of a slider-driven viewer: the main window, its fixed view, the four
// sliders across its top, then the GLUT event loop.  The program's title and
// scene come from the program's own folder.
#include "command_line.h"
#include "trace_output.h"
#include "viewer.h"

#include <GL/glut.h>
#include <cstdio>
#include <glui.h>

// Each slider reaches from 10 pixels in from the left to 10 pixels short of
// the right edge (a negative width counts from the far edge); they lie edge
// to edge in rows of 20 pixels.
struct SliderRow {
    int y;                       // top edge in the main window
    void (*update)(float value); // the callback that keeps its Fraction
};

static const SliderRow sliderRows[] = {
    {0, slider1},
    {20, slider2},
    {40, slider3},
    {60, slider4},
};

// What --help says after the usage line; the first line is the program's.
static const char sliderHelp[] =
    "\n"
    "Mouse: drag a slider's knob, or press beside it to step it (hold to repeat);\n"
    "a notch of the wheel over a slider steps it too.\n"
    "Keys, on the slider under the pointer:\n"
    "  Right, Up                one step towards the right end\n"
    "  Left, Down               one step towards the left end\n"
    "  Page Up, Page Down       five steps right or left\n"
    "  End, Home                the right end (1) or the left end (0)\n"
    "Every reshape and slider report prints a trace line on standard output.\n";

int main(int argc, char **argv)
{
    // Trace lines go out as they happen; whatever standard output is, it
    // never stops or freezes the program.
    openTraceOutput();
    char about[1024];
    snprintf(about, sizeof about, "%s%s", viewerAbout, sliderHelp);
    answerHelpAndVersion(argc, argv, {viewerName, about});

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(500, 580);
    glutInitWindowPosition(100, 150);
    int window = glutCreateWindow(viewerTitle);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);

    // The view stays -5..5 on both axes for the life of the program.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-5.0, 5.0, -5.0, 5.0);
    glMatrixMode(GL_MODELVIEW);

    for (const SliderRow &row : sliderRows)
        gluiHorizontalSlider(window, 10, row.y, -10, 20, 0.0f, row.update);

    // A slider created with a negative width leaves its parent current, so
    // these settings belong to the main window, not to a slider.
    glClearColor(1, 1, 1, 0);
    glLineWidth(1);

    glutMainLoop();
    return 0;
}
