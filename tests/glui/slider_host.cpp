// slider_host: a window with the sliders named on its command line, for the
// kit's end-to-end tests.
//
//   slider_host WIDTHxHEIGHT KIND,X,Y,W,H,PERCENT,NAME ...
//
// KIND is h or v; up to four sliders.  The window, titled "Slider host",
// opens at (40, 40), clears to white and passes every reshape to
// gluiReshape.  Every reshape and every Fraction prints a trace line:
// "We got a \"reshape(W, H)\" event" and "We got a \"NAME(F)\" event".
// The window has keyboard callbacks of its own, registered before the
// sliders are made, which trace "We got a \"keyboard(KEY, X, Y)\" event" and
// "We got a \"special(KEY, X, Y)\" event".  Built with clock_host.cpp, as
// glui_clocked_host, its timers run on a clock that the test moves on.
#include "vocabulary.h"

#include <GL/glut.h>
#include <glui.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

static const int maxSliders = 4;
static std::string names[maxSliders]; // the trace name of each slider

static void report(int slider, float fraction)
{
    printTrace(traceForm::fraction, names[slider].c_str(), double(fraction));
}

// The Update callback of each slider; it only gets the Fraction.
static void update0(float fraction) { report(0, fraction); }
static void update1(float fraction) { report(1, fraction); }
static void update2(float fraction) { report(2, fraction); }
static void update3(float fraction) { report(3, fraction); }
static void (*const updates[maxSliders])(float) = {update0, update1, update2, update3};

static void display(void)
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

static void keyboard(unsigned char key, int x, int y)
{
    printTrace(traceForm::keyboard, int(key), x, y);
}

static void special(int key, int x, int y) { printTrace(traceForm::special, key, x, y); }

static void reshape(int width, int height)
{
    printTrace(traceForm::reshape, width, height);
    glViewport(0, 0, width, height);
    gluiReshape(width, height);
}

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    signal(SIGPIPE, SIG_IGN);

    glutInit(&argc, argv);
    int width = 0, height = 0;
    if (argc < 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT KIND,X,Y,W,H,PERCENT,NAME ...\n", argv[0]);
        return 2;
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(40, 40);
    int window = glutCreateWindow("Slider host");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);

    for (int i = 2; i < argc && i - 2 < maxSliders; ++i) {
        char kind = 0, name[64] = "";
        int x, y, w, h;
        float percent;
        if (std::sscanf(argv[i], "%c,%d,%d,%d,%d,%f,%63s", &kind, &x, &y, &w, &h, &percent, name) !=
            7) {
            std::fprintf(stderr, "bad slider: %s\n", argv[i]);
            return 2;
        }
        names[i - 2] = name;
        if (kind == 'v')
            gluiVerticalSlider(window, x, y, w, h, percent, updates[i - 2]);
        else
            gluiHorizontalSlider(window, x, y, w, h, percent, updates[i - 2]);
    }
    glutSetWindow(window);
    glClearColor(1, 1, 1, 1);
    glutMainLoop();
    return 0;
}
