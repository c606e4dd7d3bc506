/* lit: the solid shapes lit by one light, as a course's first lighting
   program has them: GL_LIGHT0 above and to the left, a shiny material,
   the colour tracking the material's ambient and diffuse parts, normals
   normalised after a scale, and the depth test; the torus is shaded
   flat, a colour for each face.  Each reshape prints its size. */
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
    const GLfloat position[] = {-3.0f, 4.0f, 5.0f, 1.0f};
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(0.0, 2.0, 9.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glLightfv(GL_LIGHT0, GL_POSITION, position);

    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialf(GL_FRONT, GL_SHININESS, 40.0f);

    glPushMatrix();
    glTranslatef(-2.2f, 1.1f, 0.0f);
    glColor3f(0.8f, 0.2f, 0.2f);
    glutSolidSphere(1.0, 24, 16);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.0f, 1.1f, 0.0f);
    glRotatef(30.0f, 1.0f, 1.0f, 0.0f);
    glColor3f(0.2f, 0.7f, 0.3f);
    glutSolidCube(1.4);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(2.2f, 1.1f, 0.0f);
    glRotatef(50.0f, 1.0f, 0.0f, 0.0f);
    glScalef(1.5f, 1.5f, 1.5f);
    glColor3f(0.8f, 0.7f, 0.2f);
    glShadeModel(GL_FLAT);
    glutSolidTorus(0.2, 0.5, 12, 24);
    glShadeModel(GL_SMOOTH);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(-1.2f, -1.4f, 0.0f);
    glRotatef(-70.0f, 1.0f, 0.0f, 0.0f);
    glColor3f(0.3f, 0.4f, 0.9f);
    glutSolidCone(0.8, 1.6, 16, 3);
    glPopMatrix();

    glutSwapBuffers();
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(480, 320);
    glutInitWindowPosition(60, 60);
    glutCreateWindow("Lit shapes");
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
