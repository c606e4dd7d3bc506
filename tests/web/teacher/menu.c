/* A pop-up menu on the right button, with a submenu, that picks the
 * colour of a square; the left button still reaches the program. */
#include <GL/glut.h>
#include <stdio.h>

static float colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
static int chosen = 0;

static void display(void)
{
    glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3fv(colours[chosen]);
    glRectf(-0.5f, -0.5f, 0.5f, 0.5f);
    glutSwapBuffers();
}

static void choose(int value)
{
    printf("menu %d value %d\n", glutGetMenu(), value);
    fflush(stdout);
    chosen = value;
    glutPostRedisplay();
}

/* Presses only: the release of the press that closes a menu reaches the
 * window on the desktop only when GLUT has taken the menu down by then. */
static void mouse(int button, int state, int x, int y)
{
    if (state != GLUT_DOWN)
        return;
    printf("mouse %d down at %d %d\n", button, x, y);
    fflush(stdout);
}

int main(int argc, char **argv)
{
    int more;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(240, 200);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Teacher menu");
    glutDisplayFunc(display);
    glutMouseFunc(mouse);
    more = glutCreateMenu(choose);
    glutAddMenuEntry("Blue", 2);
    glutAddMenuEntry("Yellow", 3);
    glutCreateMenu(choose);
    glutAddMenuEntry("Red", 0);
    glutAddMenuEntry("Green", 1);
    glutAddSubMenu("More", more);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMainLoop();
    return 0;
}
