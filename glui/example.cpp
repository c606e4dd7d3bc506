// glui_example: the slider kit at work.
//
// A vertical slider runs down the left side, a horizontal one along the
// top, and two more sit against the window's far edges: a vertical one at
// the right edge and a horizontal one along the bottom.  Drag a knob, or
// press beside it to step it (hold the button to repeat).  The rectangle
// in the middle takes its width from the top slider, its height from the
// left one and its colour from the other two.  Resize the window: the
// sliders keep their margins and their knobs keep their places.
// Every reshape and every Fraction the kit reports prints a trace line.
#include <GL/glu.h>
#include <GL/glut.h>
#include <glui.h>

#include <csignal>
#include <cstdio>

static float topValue = 0.5f;      // width of the rectangle, as a share of the window's
static float verticalValue = 0.5f; // height of the rectangle, likewise
static float rightValue = 0.0f;    // red added to the rectangle's colour
static float bottomValue = 0.0f;   // blue added to the rectangle's colour

static void display(void)
{
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0.2f + 0.8f * rightValue, 0.4f, 0.2f + 0.8f * bottomValue);
    glRectf(0.5f - 0.4f * topValue, 0.5f - 0.4f * verticalValue, 0.5f + 0.4f * topValue,
            0.5f + 0.4f * verticalValue);
    glutSwapBuffers();
}

static void reshape(int width, int height)
{
    std::printf("We got a \"reshape(%d, %d)\" event\n", width, height);
    glViewport(0, 0, width, height);
    gluiReshape(width, height); // last: it leaves a slider's window current
}

// The Update callbacks run with the main window current, so each redisplay
// request redraws the rectangle.
static void top(float fraction)
{
    topValue = fraction;
    std::printf("We got a \"top(%f)\" event\n", double(fraction));
    glutPostRedisplay();
}

static void vertical(float fraction)
{
    verticalValue = fraction;
    std::printf("We got a \"vertical(%f)\" event\n", double(fraction));
    glutPostRedisplay();
}

static void right(float fraction)
{
    rightValue = fraction;
    std::printf("We got a \"right(%f)\" event\n", double(fraction));
    glutPostRedisplay();
}

static void bottom(float fraction)
{
    bottomValue = fraction;
    std::printf("We got a \"bottom(%f)\" event\n", double(fraction));
    glutPostRedisplay();
}

int main(int argc, char **argv)
{
    // Trace lines go out as they happen, also into a pipe, and a reader
    // that has gone away never stops the program.
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    signal(SIGPIPE, SIG_IGN);

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(400, 300);
    glutInitWindowPosition(50, 50);
    int window = glutCreateWindow("Slider example");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);

    // height -10: from y 10 down to 10 pixels above the bottom edge
    gluiVerticalSlider(window, 10, 10, 20, -10, verticalValue, vertical);
    // from x 40 to 40 pixels short of the right edge, clear of the right slider
    gluiHorizontalSlider(window, 40, 10, -40, 20, topValue, top);
    // x -11: its right edge 10 pixels in from the window's; height -40 keeps
    // it above the bottom slider
    gluiVerticalSlider(window, -11, 10, 20, -40, rightValue, right);
    // y -11: its bottom edge 10 pixels up from the window's
    gluiHorizontalSlider(window, 40, -11, -10, 20, bottomValue, bottom);

    // A slider with a positive size along its track leaves its own window
    // current, so make sure the settings below reach the main window.
    glutSetWindow(window);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0.9f, 0.9f, 0.9f, 0.0f);
    glutMainLoop();
    return 0;
}
