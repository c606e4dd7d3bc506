// What recording a display costs the program: gyrolet's scene, drawn 150
// times in each display, timed with the page's clock, in displays that are
// recorded and displays that are not, one after the other (the page turns
// Module.glutCapture.enabled over after each).  Each display prints
// "recorded 1" or "recorded 0" and the time of one scene in milliseconds.
// bench/web/calltree.mjs reads the lines; a display that is recorded keeps
// all 150 scenes (5,400 calls, 90,900 vertices), within the record's room.
#include <GL/glut.h>
#include <cmath>
#include <cstdio>
#include <emscripten.h>

const int scenesPerDisplay = 150;
const int displays = 60; // displays drawn, alternately recorded or not

static int drawn = 0; // displays drawn so far

// The unit circle as the viewers draw it, 101 vertices.
static void circle()
{
    glBegin(GL_LINE_LOOP);
    for (int n = 0; n <= 100; n++) {
        double angle = double(n) / 100.0 * 2.0 * 3.14159265;
        glVertex2f(float(std::cos(angle)), float(std::sin(angle)));
    }
    glEnd();
}

static void member(float r, float g, float b, float scaleX, float scaleY)
{
    glColor3f(r, g, b);
    glScalef(scaleX, scaleY, 1);
    circle();
}

// gyrolet's scene at rest: the same calls in the same nesting.
static void scene()
{
    glPushMatrix();
    member(1, 0, 0, 3, 3);
    glPopMatrix();
    glTranslatef(3, 0, 0);
    glPushMatrix();
    glPushMatrix();
    member(0, 0, 1, 0.75f, 0.75f);
    glPopMatrix();
    glRotatef(0, 0, 0, 1);
    glTranslatef(0.75f, 0, 0);
    member(0, 1, 0, 0.2f, 0.3f);
    glPopMatrix();
    glPushMatrix();
    glPushMatrix();
    member(0, 0, 1, 1.5f, 1.5f);
    glPopMatrix();
    glTranslatef(1.5f, 0, 0);
    glPushMatrix();
    member(0, 1, 0, 0.3f, 0.3f);
    glPopMatrix();
    glRotatef(0, 0, 0, 1);
    glTranslatef(0.3f, 0, 0);
    member(1, 0, 1, 0.2f, 0.1f);
    glPopMatrix();
}

static void display()
{
    int recorded = EM_ASM_INT({ return Module.glutCapture && Module.glutCapture.enabled ? 1 : 0; });
    glViewport(0, 0, 500, 500);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    double start = emscripten_get_now();
    for (int i = 0; i < scenesPerDisplay; i++) {
        glPushMatrix();
        scene();
        glPopMatrix();
    }
    double each = (emscripten_get_now() - start) / double(scenesPerDisplay);
    printf("recorded %d %.4f\n", recorded, each);
    glutSwapBuffers();
    if (++drawn < displays) {
        EM_ASM({ Module.glutCapture.enabled = !Module.glutCapture.enabled; });
        glutPostRedisplay();
    }
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(500, 500);
    glutCreateWindow("Recording a scene");
    glutDisplayFunc(display);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-5.0, 5.0, -5.0, 5.0);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(1, 1, 1, 1);
    glutMainLoop();
    return 0;
}
