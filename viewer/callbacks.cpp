// The shell's state and the callbacks that change it: reshapes of the main
// window and the Fractions that the four sliders report.
#include "viewer.h"

#include <GL/glut.h>
#include <cstdio>
#include <glui.h>

int windowHeight = 0;
int windowWidth = 0;
float sliderValue1 = 0.0f;
float sliderValue2 = 0.0f;
float sliderValue3 = 0.0f;
float sliderValue4 = 0.0f;
int reshapedSinceFrame = 0;

void reshape(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
    reshapedSinceFrame = 1;
    printf("We got a \"reshape(%d, %d)\" event\n", width, height);
    // The viewport follows in display(); the redraw after a resize is GLUT's.
    gluiReshape(width, height);
}

// What every slider callback does with the Fraction of slider `number`.
static void sliderMoved(int number, float *store, float value)
{
    *store = value;
    printf("We got a \"slider%d(%f)\" event\n", number, double(value));
    glutPostRedisplay();
}

void slider1(float value) { sliderMoved(1, &sliderValue1, value); }
void slider2(float value) { sliderMoved(2, &sliderValue2, value); }
void slider3(float value) { sliderMoved(3, &sliderValue3, value); }
void slider4(float value) { sliderMoved(4, &sliderValue4, value); }
