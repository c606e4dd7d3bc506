// What recording a display costs the program, and what the panel's edits
// cost it: gyrolet's scene, drawn 150 times in each display, timed with the
// page's clock, in displays that are recorded, displays that are not, and
// displays that are recorded with four edits in force (a swap, new
// arguments, a push and a drawing block muted, all in the first scene: the
// others' calls are looked up in the table and found in none), by turns.
// Each display prints "recorded 1", "recorded 0" or "edited 1" and the time
// of one scene in milliseconds.  bench/web/calltree.mjs reads the lines; a
// display that is recorded keeps all 150 scenes (5,400 calls, 90,900
// vertices), within the record's room.
#include "capture.h"
#include "edits.h"

#include <GL/glut.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <emscripten.h>

const int scenesPerDisplay = 150;
const int displays = 90; // displays drawn, by turns recorded, not, and edited

static int drawn = 0; // displays drawn so far

extern "C" {
// The browser's GLUT's entries for the page's edits (edits.cpp).
double *glutWebEditBuffer(int count);
void glutWebSetEdits(int id, const double *table, int count, int stepTo);
}

// The edits, as the page writes them: operation, kind, partner, four
// arguments, the place's length and the place.  The first scene is the
// calls at [4, ...] of a display (after the viewport, the clear, the mode
// and the identity, inside the push around it).
static const double sceneEdits[4][11] = {
    {editSwap, captureRotate, captureTranslate, 0, 0, 0, 0, 3, 4, 3, 2},
    {editArguments, captureScale, 0, 2, 2, 1, 0, 3, 4, 0, 0},
    {editMute, capturePushMatrix, 0, 0, 0, 0, 0, 3, 4, 3, 0},
    {editMute, captureDraw, 0, 0, 0, 0, 0, 3, 4, 3, 5},
};

// The next display's edits: the four, or none.
static void setEdits(bool on)
{
    int count = int(sizeof sceneEdits / sizeof(double));
    double *table = glutWebEditBuffer(count);
    std::memcpy(table, sceneEdits, sizeof sceneEdits);
    glutWebSetEdits(glutGetWindow(), table, on ? 4 : 0, -1);
}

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
    bool edited = drawn % 3 == 2;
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
    printf("%s %d %.4f\n", edited ? "edited" : "recorded", recorded, each);
    glutSwapBuffers();
    // by turns: recorded, not recorded, recorded with the edits
    if (++drawn < displays) {
        int next = drawn % 3;
        EM_ASM({ Module.glutCapture.enabled = $0; }, next != 1);
        setEdits(next == 2);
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
