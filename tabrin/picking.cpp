// Picking a box by the colour under the pointer, and dragging it sideways
// within its room.
#include "tabrin.h"

#include <GL/glut.h>
#include <cstdio>

int boxNumber = 0;
int mouseDownX = 0;

// The room a box may slide in, in its parent's frame.  It starts at 0, or at
// the right edge of the neighbour on its left; it ends at the parent's width
// (the world's for box 1), or at the left edge of the neighbour on its right.
// Neighbours stop each other: only the dragged box is ever moved.
struct Room {
    int leftNeighbour;  // 0: none
    int parent;         // 0: the world
    int rightNeighbour; // 0: none
};

static const Room boxRoom[boxCount + 1] = {
    {0, 0, 0}, // no box
    {0, 0, 0}, // box 1 on the bottom of the world
    {0, 1, 3}, // box 2 on box 1, left of box 3
    {2, 1, 0}, // box 3 on box 1, right of box 2
    {0, 2, 0}, // box 4 on box 2
    {0, 3, 0}, // box 5 on box 3
    {0, 4, 0}, // box 6 on box 4
};

// Edges are sums of single-precision table values, formed and compared in
// double precision; only a value stored back is rounded to single.
static double roomStart(const Room &room)
{
    int n = room.leftNeighbour;
    return n ? double(boxHorz[n]) + double(boxLength[n]) : 0.0;
}

static double roomEnd(const Room &room)
{
    if (room.rightNeighbour)
        return double(boxHorz[room.rightNeighbour]);
    return room.parent ? double(boxLength[room.parent]) : double(worldWidth);
}

// The start is enforced first and the end second, so at a room too small for
// the box the end wins.  Both tests are strict.
void keepInRoom(int box)
{
    if (box < 1 || box > boxCount)
        return;
    const Room &room = boxRoom[box];
    if (double(boxHorz[box]) < roomStart(room))
        boxHorz[box] = float(roomStart(room));
    if (double(boxHorz[box]) + double(boxLength[box]) > roomEnd(room))
        boxHorz[box] = float(roomEnd(room) - double(boxLength[box]));
}

int boxParent(int box) { return box >= 1 && box <= boxCount ? boxRoom[box].parent : 0; }

int boxOfColour(const float rgb[3])
{
    for (int i = 1; i <= boxCount; ++i)
        if (rgb[0] == boxColor[i][0] && rgb[1] == boxColor[i][1] && rgb[2] == boxColor[i][2])
            return i;
    return 0;
}

// A horizontal pointer movement in world units: the world's width spans the
// window, so a box moves exactly as many pixels as the pointer.  A window of
// no width has no pixels to move by.
float worldMovement(int pixels, int width)
{
    if (width <= 0)
        return 0.0f;
    return float(double(pixels) * worldWidth / double(width));
}

// The colour of the picture at a window pixel (origin top-left).  The scene is
// drawn into the back buffer first, so the read never depends on what a swap
// left there.  A point outside the window has no colour of any box.
static void readColour(int x, int y, float mouseColor[3])
{
    int row = windowHeight - y; // rows count from the bottom
    if (x < 0 || x >= windowWidth || row < 0 || row >= windowHeight)
        return;
    drawScene();
    glReadPixels(x, row, 1, 1, GL_RGB, GL_FLOAT, mouseColor);
}

void mouse(int button, int state, int x, int y)
{
    if (state == GLUT_DOWN) {
        mouseDownX = x;
        float mouseColor[3] = {-1, -1, -1};
        readColour(x, y, mouseColor);
        boxNumber = boxOfColour(mouseColor);
    }
    printf("We got a \"mouse(%d, %d, %d, %d)\" event\n", button, state, x, y);
}

void motion(int x, int y)
{
    float mouseMovedX = worldMovement(x - mouseDownX, windowWidth);
    mouseDownX = x;
    boxHorz[boxNumber] += mouseMovedX;
    keepInRoom(boxNumber);
    printf("We got a \"motion(%d, %d)\" event\n", x, y);
    glutPostRedisplay();
}
