// The frame around every scene (viewport rule, clear, swap) and the unit
// circle that every scene is drawn from.
#include "viewer.h"

#include <GL/glut.h>
#include <cmath>

int drawingAreaHeight(int height)
{
    // A negative viewport height is a GL error that would leave the previous
    // viewport in force, so a window too low for a drawing area gets none.
    int area = height - rowsAboveDrawingArea;
    return area > 0 ? area : 0;
}

void circle()
{
    glBegin(GL_LINE_LOOP);
    for (int n = 0; n <= 100; n++) {
        // Double precision throughout; 3.14159265 is slightly short of pi, so
        // vertex 100 lands within 1e-8 of vertex 0 and the loop closes on a
        // segment of practically no length.
        double angle = double(n) / 100.0 * 2.0 * 3.14159265;
        glVertex2f(float(std::cos(angle)), float(std::sin(angle)));
    }
    glEnd();
}

void display()
{
    int area = drawingAreaHeight(windowHeight);
    glViewport(0, 0, windowWidth, area);
    glClear(GL_COLOR_BUFFER_BIT); // the whole window, not just the viewport
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    drawScene();
    glutSwapBuffers();

    // Mesa's software rasterizer takes a window's size when the window's
    // context is first used after a swap (made current, or drawn into) and
    // keeps it until the next swap.  GLUT makes this window current for each
    // reshape and the slider kit before each report, so a resize that comes
    // after that and before this frame leaves the frame in a buffer of the
    // earlier size: black where the window grew, or the scene below a window
    // that shrank.  A frame drawn after a swap that followed the reshape gets
    // the real size, so the first frame after a reshape asks for one more.
    if (reshapedSinceFrame) {
        reshapedSinceFrame = 0;
        glutPostRedisplay();
    }
}
