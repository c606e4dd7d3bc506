// floor_boxes: the least work a box editor can do for tabrin's pictures.
//
// One 800 x 400 window with the six boxes of tabrin's tree, drawn as one
// batch of quads from offsets summed once per frame.  A press picks the box
// under the pointer by its rectangle (no pixel is read back), a drag moves it
// sideways within its parent's width, and every button event and drag motion
// prints tabrin's trace lines.  The benchmark command runs it beside tabrin;
// its figures are what the platform costs.
#include "vocabulary.h"

#include <GL/glut.h>
#include <csignal>
#include <cstdio>

const int boxCount = 6;
const float worldWidth = 20, worldHeight = 10;

// Box n stands on boxParent[n] (0: the bottom of the world) in row boxRow[n].
static const int boxParent[boxCount + 1] = {0, 0, 1, 1, 2, 3, 4};
static const int boxRow[boxCount + 1] = {0, 0, 1, 1, 2, 2, 3};
static const float boxLength[boxCount + 1] = {0, 15, 6, 4, 3, 2, 1};
static const float boxColor[boxCount + 1][3] = {
    {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 0}, {0, 1, 1},
};
float boxHorz[boxCount + 1] = {0, 0, 0, 6, 0, 0, 0}; // offset from the parent's left edge

int windowWidth = 800, windowHeight = 400;
int boxNumber = 0;  // box picked by the last press, 0 for none
int mouseDownX = 0; // pointer x at the press or the last motion

// Left edge of box n in world units: parents come before their children.
static void leftEdges(float left[boxCount + 1])
{
    left[0] = 0;
    for (int n = 1; n <= boxCount; ++n)
        left[n] = left[boxParent[n]] + boxHorz[n];
}

static void display()
{
    float left[boxCount + 1];
    leftEdges(left);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    for (int n = 1; n <= boxCount; ++n) {
        float x = left[n], y = float(boxRow[n]);
        glColor3fv(boxColor[n]);
        glVertex2f(x, y);
        glVertex2f(x + boxLength[n], y);
        glVertex2f(x + boxLength[n], y + 1);
        glVertex2f(x, y + 1);
    }
    glEnd();
    glutSwapBuffers();
}

static void reshape(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
    printTrace(traceForm::reshape, width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, worldWidth, 0, worldHeight);
    glMatrixMode(GL_MODELVIEW);
}

static int boxAt(int x, int y)
{
    if (windowWidth <= 0 || windowHeight <= 0)
        return 0;
    float wx = float(x) * worldWidth / float(windowWidth);
    float wy = float(windowHeight - y) * worldHeight / float(windowHeight);
    float left[boxCount + 1];
    leftEdges(left);
    for (int n = 1; n <= boxCount; ++n)
        if (wx >= left[n] && wx < left[n] + boxLength[n] && wy >= float(boxRow[n]) &&
            wy < float(boxRow[n] + 1))
            return n;
    return 0;
}

static void mouse(int button, int state, int x, int y)
{
    if (state == GLUT_DOWN) {
        mouseDownX = x;
        boxNumber = boxAt(x, y);
    }
    printTrace(traceForm::mouse, button, state, x, y);
}

static void motion(int x, int y)
{
    if (boxNumber != 0 && windowWidth > 0) {
        boxHorz[boxNumber] += float(x - mouseDownX) * worldWidth / float(windowWidth);
        float room = boxParent[boxNumber] ? boxLength[boxParent[boxNumber]] : worldWidth;
        if (boxHorz[boxNumber] < 0)
            boxHorz[boxNumber] = 0;
        if (boxHorz[boxNumber] + boxLength[boxNumber] > room)
            boxHorz[boxNumber] = room - boxLength[boxNumber];
    }
    mouseDownX = x;
    printTrace(traceForm::motion, x, y);
    glutPostRedisplay();
}

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    signal(SIGPIPE, SIG_IGN);

    glutInit(&argc, argv);
    const ProgramEntry &floor = programEntry("floor_boxes");
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(floor.width, floor.height);
    glutInitWindowPosition(floor.left, floor.top);
    glutCreateWindow(floor.title);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glClearColor(1, 1, 1, 1);
    glutMainLoop();
    return 0;
}
