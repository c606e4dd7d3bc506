// two_windows: a program with two top-level windows, each with a subwindow,
// for the web edition's tests of its windows: each window shows its own
// picture, a subwindow's swap shows that subwindow only, and glReadPixels
// reads the current window's own back buffer.
//
// "First" is red with a slider of the kit along its top; "Second" is blue
// with a plain subwindow in its middle, green, that turns yellow while a
// button is held in it.  Each display prints a trace line,
// "We got a \"display(3)\" event" for window 3; the key r in a top-level
// window draws its scene into its back buffer, reads the pixel at (5, 5)
// and prints "We got a \"read(1, 255, 0, 0)\" event".
#include <GL/glu.h>
#include <GL/glut.h>
#include <glui.h>

#include <cstdio>

static int first = 0, second = 0, inner = 0; // the windows' identifiers
static bool held = false;                    // a button is held in the inner window

static void scene(void)
{
    int window = glutGetWindow();
    if (window == first)
        glClearColor(1, 0, 0, 1);
    else if (window == second)
        glClearColor(0, 0, 1, 1);
    else
        glClearColor(held ? 1.0f : 0.0f, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

static void display(void)
{
    std::printf("We got a \"display(%d)\" event\n", glutGetWindow());
    scene();
    glutSwapBuffers();
}

static void keyboard(unsigned char key, int x, int y)
{
    (void)x;
    (void)y;
    if (key != 'r')
        return;
    scene();
    unsigned char rgb[3] = {};
    glReadPixels(5, 5, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    std::printf("We got a \"read(%d, %d, %d, %d)\" event\n", glutGetWindow(), rgb[0], rgb[1],
                rgb[2]);
}

static void mouse(int button, int state, int x, int y)
{
    (void)button;
    (void)x;
    (void)y;
    held = state == GLUT_DOWN;
    glutPostRedisplay();
}

static void slid(float fraction) { std::printf("We got a \"slider1(%f)\" event\n", fraction); }

static void reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    gluiReshape(width, height);
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(200, 150);
    first = glutCreateWindow("First");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    gluiHorizontalSlider(first, 10, 0, -10, 20, 0.0f, slid);

    glutSetWindow(first);
    second = glutCreateWindow("Second");
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    inner = glutCreateSubWindow(second, 50, 50, 100, 50);
    glutDisplayFunc(display);
    glutMouseFunc(mouse);
    glutMainLoop();
}
