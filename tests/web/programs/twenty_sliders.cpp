// twenty_sliders: a teacher's program on the slider kit with more sliders
// than a browser keeps WebGL contexts, for the web edition's tests.
//
// Sixteen horizontal sliders run down the left side, one under the other,
// and four vertical ones stand on the right.  Below them a bar for each
// slider rises with its Fraction.  Every reshape and every Fraction the kit
// reports prints a trace line: "We got a \"reshape(600, 440)\" event" and
// "We got a \"slider7(0.250580)\" event" (sliders 1 to 20).
#include "vocabulary.h"

#include <GL/glu.h>
#include <GL/glut.h>
#include <glui.h>

#include <cstdio>

static const int sliderCount = 20;
static const int horizontalCount = 16; // sliders 1 .. 16; 17 .. 20 stand upright
static const int barsTop = 340;        // window rows above it hold the sliders

static float values[sliderCount]; // each slider's last Fraction, 0 at first
static int windowHeight = 0;      // main window height at the last reshape

static void display(void)
{
    glClear(GL_COLOR_BUFFER_BIT);
    // one bar per slider across the bottom rows, as tall as its Fraction of them
    int rows = windowHeight - barsTop;
    for (int i = 0; i < sliderCount && rows > 0; ++i) {
        float left = 10.0f + 29.0f * float(i);
        glColor3f(0.2f, 0.3f + 0.03f * float(i), 0.8f);
        glRectf(left, 0.0f, left + 20.0f, float(rows) * values[i]);
    }
    glutSwapBuffers();
}

static void reshape(int width, int height)
{
    printTrace(traceForm::reshape, width, height);
    windowHeight = height;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    gluiReshape(width, height); // last: it leaves a slider's window current
}

// Slider N's Update callback: the kit gives only the Fraction, so each
// slider has its own.
template <int N> static void update(float fraction)
{
    values[N] = fraction;
    std::puts(sliderLine(N + 1, double(fraction)).c_str());
    glutPostRedisplay();
}

static void (*const updates[sliderCount])(float) = {
    update<0>,  update<1>,  update<2>,  update<3>,  update<4>,  update<5>,  update<6>,
    update<7>,  update<8>,  update<9>,  update<10>, update<11>, update<12>, update<13>,
    update<14>, update<15>, update<16>, update<17>, update<18>, update<19>};

int main(int argc, char **argv)
{
    // each trace line goes out as it is printed, also into a pipe
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    glutInit(&argc, argv);
    const ProgramEntry &entry = programEntry("twenty_sliders");
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(entry.width, entry.height);
    glutInitWindowPosition(entry.left, entry.top);
    int window = glutCreateWindow(entry.title);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);

    // rows 0 .. 319 on the left, 10 pixels in from the window's left edge and
    // 110 from its right edge
    for (int i = 0; i < horizontalCount; ++i)
        gluiHorizontalSlider(window, 10, 20 * i, -110, 20, values[i], updates[i]);
    // 20 columns wide, 320 rows high, side by side on the right
    for (int i = horizontalCount; i < sliderCount; ++i)
        gluiVerticalSlider(window, 500 + 25 * (i - horizontalCount), 0, 20, 320, values[i],
                           updates[i]);

    glutSetWindow(window);
    glClearColor(1, 1, 1, 1);
    glutMainLoop();
    return 0;
}
