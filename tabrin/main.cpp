// tabrin: six coloured boxes stacked as a tree.
//
// Each box stands on its parent and sits at an offset from the parent's left
// edge, so moving a box through the modelview matrix stack carries everything
// standing on it.  Press any mouse button on a box and drag sideways: the box
// slides along the box it stands on (box 1 along the bottom of the window) and
// stays within that box's width; the two boxes on box 1 stop at each other.
// The box under the pointer is found by the colour of the pixel there.
//
// From the keyboard: Tab (or Up) selects the next box and Shift+Tab (or
// Down) the previous one, round from box 6 to box 1 (in a browser, Tab past
// box 6 and Shift+Tab before box 1 go on to the rest of the page instead);
// Left and Right move the selected box by one pixel, ten with Shift, within
// the same room as a drag; Escape clears the selection.  The selected box
// is outlined.
// Every reshape, button event, drag motion and key prints a trace line.
#include "command_line.h"
#include "tabrin.h"
#include "trace_output.h"

#include <GL/glut.h>

// What --help says after the usage line.
static const ProgramHelp help = {
    "tabrin",
    "Drag stacked boxes that carry the boxes standing on them.\n"
    "\n"
    "Mouse: press any button on a box and drag it sideways.\n"
    "Keys:\n"
    "  Tab, Up                  select the next box\n"
    "  Shift+Tab, Down          select the previous box\n"
    "  Right, Left              move the selected box one pixel\n"
    "  Shift+Right, Shift+Left  move it ten pixels\n"
    "  Escape                   clear the selection\n"
    "Every event handled prints a trace line on standard output.\n",
};

int main(int argc, char **argv)
{
    // Trace lines go out as they happen; whatever standard output is, it
    // never stops or freezes the program.
    openTraceOutput();
    answerHelpAndVersion(argc, argv, help);

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(800, 400);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Tabrin");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glClearColor(1, 1, 1, 1);
    glutMainLoop();
    return 0;
}
