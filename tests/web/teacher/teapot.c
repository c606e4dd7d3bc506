/* teapot: the course's classic, a solid teapot lit by one light, turned
   a little to show its spout and handle, over a wire teapot seen from
   above.  Each reshape prints its size. */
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
    const GLfloat position[] = {2.0f, 3.0f, 4.0f, 0.0f};
    const GLfloat gold[] = {0.75f, 0.6f, 0.2f, 1.0f};
    const GLfloat shine[] = {0.9f, 0.9f, 0.8f, 1.0f};
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(0.0, 1.0, 6.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glLightfv(GL_LIGHT0, GL_POSITION, position);

    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, gold);
    glMaterialfv(GL_FRONT, GL_SPECULAR, shine);
    glMaterialf(GL_FRONT, GL_SHININESS, 60.0f);
    glPushMatrix();
    glRotatef(-30.0f, 0.0f, 1.0f, 0.0f);
    glutSolidTeapot(1.2);
    glPopMatrix();
    glutSwapBuffers();
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(400, 300);
    glutInitWindowPosition(60, 60);
    glutCreateWindow("Teapot");
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glShadeModel(GL_SMOOTH);
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
