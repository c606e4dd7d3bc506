/* shapes: GLUT's wire shapes in perspective: a cube, a sphere, a cone and
   a torus in a row at the eye's height, each turned, in colours of their
   own, and a smaller cube below them.  The sphere's poles and the cone's
   tip, where their lines meet, are on their outlines.  Each reshape
   prints its size. */
#include <GL/glut.h>
#include <GL/glu.h>
#include <stdio.h>

static void reshape(int w, int h)
{
    printf("We got a \"reshape(%d, %d)\" event\n", w, h);
    fflush(stdout);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, (double)w / h, 1.0, 30.0);
    glMatrixMode(GL_MODELVIEW);
}

static void display(void)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 10.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);

    glPushMatrix();
    glTranslatef(-3.6f, 0.0f, 0.0f);
    glRotatef(30.0f, 1.0f, 1.0f, 0.0f);
    glColor3f(1.0f, 0.3f, 0.3f);
    glutWireCube(1.5);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(-1.2f, 0.0f, 0.0f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glColor3f(0.3f, 1.0f, 0.3f);
    glutWireSphere(1.1, 10, 6);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(1.2f, -0.9f, 0.0f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glColor3f(0.4f, 0.6f, 1.0f);
    glutWireCone(0.9, 1.8, 12, 4);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(3.6f, 0.0f, 0.0f);
    glRotatef(50.0f, 1.0f, 0.0f, 0.0f);
    glColor3f(1.0f, 1.0f, 0.3f);
    glutWireTorus(0.3, 0.8, 8, 16);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.0f, -2.6f, 0.0f);
    glRotatef(20.0f, 0.0f, 1.0f, 0.0f);
    glColor3f(0.9f, 0.9f, 0.9f);
    glutWireCube(1.0);
    glPopMatrix();

    glutSwapBuffers();
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(480, 320);
    glutInitWindowPosition(60, 60);
    glutCreateWindow("Shapes");
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
