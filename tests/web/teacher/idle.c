/* An animation driven by the idle callback: a bar that moves across the
 * window with the time GLUT reports, one pixel every 10 ms. */
#include <GL/glut.h>
#include <stdio.h>

static int last = 0; /* the time the bar was last placed at, ms */

static void display(void)
{
    int x = (last / 10) % 180;
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 0.8f, 0.2f);
    glRectf((float)x, 40.0f, (float)(x + 20), 160.0f);
    glutSwapBuffers();
}

static void reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
}

static void idle(void)
{
    int now = glutGet(GLUT_ELAPSED_TIME);
    if (now == last)
        return;
    last = now;
    printf("idle %d\n", now);
    fflush(stdout);
    glutPostRedisplay();
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(200, 200);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Teacher idle");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
