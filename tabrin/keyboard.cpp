// tabrin from the keyboard: selecting a box, moving it within its room, and
// the outline that shows which box is selected.
#include "assistive.h"
#include "tabrin.h"

#include <GL/glut.h>
#include <cstdio>

const unsigned char tabKey = 9;
const unsigned char escapeKey = 27;
const int shiftedPixels = 10; // how far Left and Right move a box with Shift held

// The outline: a black ring along the box's edge and a white ring inside
// it, so that it stands out on every box colour.  Widths in pixels.
const float outlineDark = 2.0f;
const float outlineLight = 2.0f;

int selectedBox = 0; // the keyboard's selection: box 1 .. 6, 0 for none

// The colours' names, for a screen reader (entry 0 unused).
static const char *const colourName[] = {"", "red", "green", "blue", "magenta", "yellow", "cyan"};

int nextBox(int box, int direction)
{
    if (box < 1 || box > boxCount)
        return direction > 0 ? 1 : boxCount;
    return (box - 1 + direction + boxCount) % boxCount + 1;
}

// Outside an input callback GLUT answers -1, which is no modifier at all.
static bool shiftHeld()
{
    int modifiers = glutGetModifiers();
    return modifiers != -1 && (modifiers & GLUT_ACTIVE_SHIFT) != 0;
}

// Tells a screen reader which box is selected and where it stands: its
// offset along the box it stands on (box 1: along the window), in world
// units, as a drag's room counts it.
static void announceSelection()
{
    if (selectedBox < 1 || selectedBox > boxCount) {
        announce("No box selected");
        return;
    }
    char from[32] = "the left edge of the window";
    if (int parent = boxParent(selectedBox))
        std::snprintf(from, sizeof from, "the left end of box %d", parent);
    char text[96];
    std::snprintf(text, sizeof text, "Box %d, %s, %.2f units from %s", selectedBox,
                  colourName[selectedBox], double(boxHorz[selectedBox]), from);
    announce(text);
}

// Moves the selected box by `pixels` of the window's width, as a drag of the
// pointer by as many pixels would.
static void moveSelectedBox(int pixels)
{
    if (selectedBox == 0)
        return;
    boxHorz[selectedBox] += worldMovement(pixels, windowWidth);
    keepInRoom(selectedBox);
}

// One ring of the outline: the band from `inset` to `inset` + `width`
// pixels inside the rectangle (left, bottom) .. (right, top), in pixels.
static void drawRing(float left, float bottom, float right, float top, float inset, float width)
{
    float outer = inset, inner = inset + width;
    glRectf(left + outer, bottom + outer, right - outer, bottom + inner);
    glRectf(left + outer, top - inner, right - outer, top - outer);
    glRectf(left + outer, bottom + inner, left + inner, top - inner);
    glRectf(right - inner, bottom + inner, right - outer, top - inner);
}

void drawSelection()
{
    if (selectedBox < 1 || selectedBox > boxCount || windowWidth <= 0 || windowHeight <= 0)
        return;
    // where the box lies in the world: its own offset and its ancestors'
    // added up, one row up for each ancestor
    double left = 0.0;
    int row = 0;
    for (int box = selectedBox; box; box = boxParent(box)) {
        left += double(boxHorz[box]);
        row += box != selectedBox;
    }
    double across = double(windowWidth) / worldWidth, up = double(windowHeight) / worldHeight;
    float x0 = float(left * across), x1 = float((left + double(boxLength[selectedBox])) * across);
    float y0 = float(row * up), y1 = float((row + 1) * up);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, windowWidth, 0, windowHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0, 0, 0);
    drawRing(x0, y0, x1, y1, 0, outlineDark);
    glColor3f(1, 1, 1);
    drawRing(x0, y0, x1, y1, outlineDark, outlineLight);
}

// Tab past box 6 (Shift+Tab before box 1) goes round to the other end, or,
// where the window's surroundings take the keyboard on, leaves the window
// with nothing selected.
static void tabToNextBox(int direction)
{
    bool pastTheEnd = selectedBox == (direction > 0 ? boxCount : 1);
    if (pastTheEnd && tabLeavesWindow()) {
        // the keyboard has gone on to the page: nothing to say of a box
        selectedBox = 0;
        announce("");
        return;
    }
    selectedBox = nextBox(selectedBox, direction);
    announceSelection();
}

void keyboard(unsigned char key, int x, int y)
{
    if (key == tabKey) {
        tabToNextBox(shiftHeld() ? -1 : 1);
    } else if (key == escapeKey) {
        selectedBox = 0;
        announceSelection();
    }
    printf("We got a \"keyboard(%d, %d, %d)\" event\n", key, x, y);
    glutPostRedisplay();
}

void special(int key, int x, int y)
{
    int pixels = shiftHeld() ? shiftedPixels : 1;
    if (key == GLUT_KEY_LEFT)
        moveSelectedBox(-pixels);
    else if (key == GLUT_KEY_RIGHT)
        moveSelectedBox(pixels);
    else if (key == GLUT_KEY_UP)
        selectedBox = nextBox(selectedBox, 1);
    else if (key == GLUT_KEY_DOWN)
        selectedBox = nextBox(selectedBox, -1);
    if (selectedBox && (key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT || key == GLUT_KEY_UP ||
                        key == GLUT_KEY_DOWN))
        announceSelection();
    printf("We got a \"special(%d, %d, %d)\" event\n", key, x, y);
    glutPostRedisplay();
}
