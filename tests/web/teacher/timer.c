/* A timer that counts to five, each tick 100 ms after the last, and
 * colours the window by its count. */
#include <GL/glut.h>
#include <stdio.h>

static int ticks = 0;

static void display(void)
{
    glClearColor(0.2f * (float)ticks, 0.3f, 1.0f - 0.2f * (float)ticks, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

static void tick(int value)
{
    ticks = value;
    printf("timer %d at %d\n", value, glutGet(GLUT_ELAPSED_TIME));
    fflush(stdout);
    if (value < 5)
        glutTimerFunc(100, tick, value + 1);
    glutPostRedisplay();
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(160, 120);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Teacher timer");
    glutDisplayFunc(display);
    glutTimerFunc(100, tick, 1);
    glutMainLoop();
    return 0;
}
