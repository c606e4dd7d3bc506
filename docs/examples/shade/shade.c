#include <GL/glut.h>
#include <glui.h>
#include <stdio.h>

static float grey = 0.5f; /* the square's shade: 0 black, 1 white */

static void display(void)
{
    glClearColor(0.2f, 0.3f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(grey, grey, grey);
    glRectf(0.25f, 0.1f, 0.75f, 0.7f); /* the window is 1 x 1 (reshape) */
    glutSwapBuffers();
}

static void reshape(int w, int h)
{
    printf("reshape(%d, %d)\n", w, h);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    gluiReshape(w, h); /* last: it lays the sliders out */
}

static void shade(float fraction)
{
    printf("grey(%.2f)\n", fraction);
    grey = fraction;
    glutPostRedisplay();
}

int main(int argc, char **argv)
{
    setvbuf(stdout, NULL, _IOLBF, 0); /* each line shows at once, piped too */
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(300, 200);
    int window = glutCreateWindow("Shade");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    /* a slider 10 px in from the sides and 20 high, at the window's top */
    gluiHorizontalSlider(window, 10, 10, -10, 20, grey, shade);
    glutMainLoop();
    return 0;
}
