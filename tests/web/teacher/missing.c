/* A program that calls GLUT functions the browser's GLUT does not have:
 * its web build must fail, naming them.  Emscripten's own GLUT has
 * glutDestroyWindow, so a build that reached that GLUT would link. */
#include <GL/glut.h>

static void display(void) { glutSwapBuffers(); }

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutCreateWindow("Missing calls");
    glutDisplayFunc(display);
    glutSetColor(1, 0.5f, 0.5f, 0.5f);
    glutDestroyWindow(glutGetWindow());
    glutMainLoop();
    return 0;
}
