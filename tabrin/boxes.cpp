// The box tree: its tables and its drawing through the modelview stack.
#include "tabrin.h"

#include <GL/glut.h>
#include <cstdio>

int windowHeight = 0;
int windowWidth = 0;

// Entry 0 belongs to no box: -1 is no length, colour or offset a box can have.
float boxLength[boxCount + 1] = {-1, 15, 6, 4, 3, 2, 1};
float boxColor[boxCount + 1][3] = {
    {-1, -1, -1}, {1, 0, 0}, // red
    {0, 1, 0},               // green
    {0, 0, 1},               // blue
    {1, 0, 1},               // magenta
    {1, 1, 0},               // yellow
    {0, 1, 1},               // cyan
};
float boxHorz[boxCount + 1] = {-1, 0, 0, 6, 0, 0, 0};

// One box as a filled rectangle, its lower-left corner at the frame's origin.
void drawBox(int boxNumber)
{
    glColor3fv(boxColor[boxNumber]);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(boxLength[boxNumber], 0);
    glVertex2f(boxLength[boxNumber], 1);
    glVertex2f(0, 1);
    glEnd();
}

// Each boxN draws box N and everything standing on it.  A child stands on its
// parent's top edge (the rise) at its own offset from the parent's left edge.

void box1()
{
    drawBox(1);
    glPushMatrix();
    glTranslatef(0, 1, 0);
    // Boxes 2 and 3 share the raised frame; each offset counts from box 1.
    glPushMatrix();
    glTranslatef(boxHorz[2], 0, 0);
    box2();
    glPopMatrix();
    glPushMatrix();
    glTranslatef(boxHorz[3], 0, 0);
    box3();
    glPopMatrix();
    glPopMatrix();
}

void box2()
{
    drawBox(2);
    glPushMatrix();
    glTranslatef(0, 1, 0);
    glTranslatef(boxHorz[4], 0, 0);
    box4();
    glPopMatrix();
}

void box3()
{
    drawBox(3);
    glPushMatrix();
    glTranslatef(0, 1, 0);
    glTranslatef(boxHorz[5], 0, 0);
    box5();
    glPopMatrix();
}

void box4()
{
    drawBox(4);
    glPushMatrix();
    glTranslatef(0, 1, 0);
    glTranslatef(boxHorz[6], 0, 0);
    box6();
    glPopMatrix();
}

void box5() { drawBox(5); }

void box6() { drawBox(6); }

void drawScene()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, worldWidth, 0, worldHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(boxHorz[1], 0, 0);
    box1();
}

// The outline goes over the picture here only: picking draws the scene
// alone, so a press on the outline still finds the box under it.
void display()
{
    drawScene();
    drawSelection();
    glutSwapBuffers();
}

void reshape(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
    printf("We got a \"reshape(%d, %d)\" event\n", width, height);
    glutPostRedisplay();
}
