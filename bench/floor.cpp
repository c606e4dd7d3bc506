// floor: the least work a viewer can do for the pictures a viewer shows.
//
// A window of the viewers' shape (500 x 580, four 480 x 20 slider subwindows
// along the top) that reacts to the same input with the same trace lines and
// redraws the same kind of picture, done as cheaply as freeglut and OpenGL
// allow: the outlines are computed once and drawn from a vertex array, a
// slider is one batch of lines and one of quads, and nothing is looked up.
// The benchmark command runs it beside gyrolet and velmora; what it costs is
// what the platform costs, so a viewer's figures are read against it.
//
//   floor gyrolet   six outlines, slider 1 carries all but the first
//   floor velmora   nine outlines, slider 1 turns all but the first two
//
// Dragging a knob, or holding a press beside it (a step at once, again after
// 500 ms, then every 20 ms up to the end of the track), prints
// "We got a \"sliderN(%f)\" event" and redraws that slider and the scene.
#include "vocabulary.h"

#include <GL/glut.h>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>

const int sliderCount = 4;
const int trackLength = 480, trackThickness = 20;
const int knobLowest = 23, knobHighest = trackLength - 26;
const int circleVertices = 101;
const double piApprox = 3.14159265;

// One outline of a scene as it stands with every fraction 0.
struct Outline {
    float cx, cy;  // centre in world units
    float sx, sy;  // semi-axes
    float r, g, b; // colour
    int carried;   // 1: slider 1 moves it
};

static const Outline gyroletOutlines[] = {
    {0, 0, 3, 3, 1, 0, 0, 0},           // large circle
    {3, 0, 0.75f, 0.75f, 0, 0, 1, 1},   // small ring
    {3.75f, 0, 0.2f, 0.3f, 0, 1, 0, 1}, // green ellipse
    {3, 0, 1.5f, 1.5f, 0, 0, 1, 1},     // large ring
    {4.5f, 0, 0.3f, 0.3f, 0, 1, 0, 1},  // small circle
    {4.8f, 0, 0.2f, 0.1f, 1, 0, 1, 1},  // magenta ellipse
};

static const Outline velmoraOutlines[] = {
    {0, 0, 0.5f, 0.5f, 1, 1, 0, 0},             // sun
    {0, 0, 3, 3, 0.7f, 0.7f, 0.7f, 0},          // planet's orbit
    {3, 0, 0.2f, 0.2f, 1, 0, 0, 1},             // planet
    {3, 0, 0.75f, 0.75f, 0.7f, 0.7f, 0.7f, 1},  // first moon's orbit
    {3, 0, 1.5f, 1.5f, 0.7f, 0.7f, 0.7f, 1},    // second moon's orbit
    {3.75f, 0, 0.2f, 0.3f, 0, 1, 0, 1},         // first moon
    {4.5f, 0, 0.1f, 0.1f, 0, 0, 1, 1},          // second moon
    {4.5f, 0, 0.3f, 0.3f, 0.7f, 0.7f, 0.7f, 1}, // satellite's orbit
    {4.8f, 0, 0.2f, 0.1f, 1, 0, 1, 1},          // satellite
};

const int maxOutlines = 9;

const Outline *outlines = gyroletOutlines; // the scene being drawn
int outlineCount = 6;
int turns = 0; // 1: slider 1 turns (velmora), 0: it carries (gyrolet)
float vertices[maxOutlines * circleVertices][2]; // every outline, computed once

int mainWindow = 0;
int sliderWindow[sliderCount]; // subwindow of each slider
const char *const sliderName[sliderCount] = {"slider1", "slider2", "slider3", "slider4"};
int knob[sliderCount]; // knob position of each slider, from the track's start
float fraction1 = 0;   // slider 1's fraction, the only one the scene follows
int dragged = -1;      // slider whose knob is being dragged, -1 for none
int anchor = 0;        // pointer x at the press or the last motion of a drag
int stepping = 0;      // direction of a held press beside a knob, 0 for none

static void computeOutlines()
{
    for (int i = 0; i < outlineCount; ++i)
        for (int n = 0; n < circleVertices; ++n) {
            double angle = double(n) / 100.0 * 2.0 * piApprox;
            float *v = vertices[i * circleVertices + n];
            v[0] = float(outlines[i].cx + outlines[i].sx * std::cos(angle));
            v[1] = float(outlines[i].cy + outlines[i].sy * std::sin(angle));
        }
}

static void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    for (int i = 0; i < outlineCount; ++i) {
        // The outlines that slider 1 moves come after those it leaves alone.
        if (outlines[i].carried && (i == 0 || !outlines[i - 1].carried)) {
            if (turns) {
                glRotatef(fraction1 * 360.0f, 0, 0, 1);
            } else {
                double a = double(fraction1) * 2.0 * piApprox;
                glTranslatef(float(3.0 * std::cos(a) - 3.0), float(3.0 * std::sin(a)), 0);
            }
        }
        glColor3f(outlines[i].r, outlines[i].g, outlines[i].b);
        glDrawArrays(GL_LINE_LOOP, i * circleVertices, circleVertices);
    }
    glutSwapBuffers();
}

static void reshape(int width, int height)
{
    printTrace(traceForm::reshape, width, height);
    glViewport(0, 0, width, height > 60 ? height - 60 : 0);
}

static void mainMotion(int x, int y) { printTrace(traceForm::motion, x, y); }

static void colour(const KitColour &c) { glColor3f(c.r, c.g, c.b); }

// The bevelled rectangle of a slider as line segments and a face, with the
// kit's colours of a sunken track or a raised knob.
static void emboss(int raised, int x, int y, int width, int height)
{
    int x2 = x + width, y2 = y + height;
    for (int i = 0; i < 3; ++i) {
        colour(raised ? kitColour::darkRing[i] : kitColour::lightRing[i]);
        glVertex2f(float(x + i + 1), float(y + i));
        glVertex2f(float(x2 - i - 1), float(y + i));
        glVertex2f(float(x2 - i - 1), float(y + i));
        glVertex2f(float(x2 - i - 1), float(y2 - i));
    }
    for (int i = 0; i < 3; ++i) {
        colour(raised ? kitColour::lightRing[i] : kitColour::darkRing[i]);
        glVertex2f(float(x + i), float(y + i));
        glVertex2f(float(x + i), float(y2 - i - 1));
        glVertex2f(float(x + i), float(y2 - i - 1));
        glVertex2f(float(x2 - i - 1), float(y2 - i - 1));
    }
}

static int sliderOfWindow(int window)
{
    for (int i = 0; i < sliderCount; ++i)
        if (sliderWindow[i] == window)
            return i;
    return 0;
}

static void sliderDisplay()
{
    int k = knob[sliderOfWindow(glutGetWindow())];
    int t = trackThickness;
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_LINES);
    emboss(0, 0, 0, trackLength, t);
    emboss(1, k - 20, 3, 43, t - 6);
    colour(kitColour::lightGroove);
    for (int d = -2; d <= 4; d += 3) {
        glVertex2f(float(k + d), 5.0f);
        glVertex2f(float(k + d), float(t - 5));
    }
    colour(kitColour::darkGroove);
    for (int d = -3; d <= 3; d += 3) {
        glVertex2f(float(k + d), 5.0f);
        glVertex2f(float(k + d), float(t - 5));
    }
    glEnd();
    glBegin(GL_QUADS);
    colour(kitColour::trackFace);
    glVertex2f(3, 3);
    glVertex2f(float(trackLength - 3), 3);
    glVertex2f(float(trackLength - 3), float(t - 3));
    glVertex2f(3, float(t - 3));
    colour(kitColour::knobFace);
    glVertex2f(float(k - 17), 6);
    glVertex2f(float(k + 20), 6);
    glVertex2f(float(k + 20), float(t - 6));
    glVertex2f(float(k - 17), float(t - 6));
    glEnd();
    glutSwapBuffers();
}

static float fractionOf(int slider)
{
    return float(knob[slider] - knobLowest) / float(knobHighest - knobLowest);
}

static void clampKnob(int slider)
{
    if (knob[slider] > knobHighest)
        knob[slider] = knobHighest;
    else if (knob[slider] < knobLowest)
        knob[slider] = knobLowest;
}

static void report(int slider)
{
    float f = fractionOf(slider);
    if (slider == 0)
        fraction1 = f;
    printTrace(traceForm::fraction, sliderName[slider], double(f));
    glutPostWindowRedisplay(sliderWindow[slider]);
    glutPostWindowRedisplay(mainWindow);
}

static void step(int slider, int direction)
{
    knob[slider] = int(knob[slider] + direction * trackLength / 25.0);
    clampKnob(slider);
}

static void tick(int slider)
{
    float f = fractionOf(slider);
    if (stepping == 0 || f <= 0.0f || f >= 1.0f)
        return;
    step(slider, stepping);
    report(slider);
    glutTimerFunc(20, tick, slider);
}

static void sliderMouse(int, int state, int x, int)
{
    int slider = sliderOfWindow(glutGetWindow());
    dragged = -1;
    stepping = 0;
    anchor = x;
    if (state != GLUT_DOWN)
        return;
    int side = x <= knob[slider] - 20 ? -1 : x >= knob[slider] + 20 ? 1 : 0;
    if (side == 0)
        dragged = slider;
    else
        step(slider, side);
    report(slider);
    stepping = side;
    if (side != 0)
        glutTimerFunc(500, tick, slider);
}

static void sliderMotion(int x, int)
{
    if (dragged < 0)
        return;
    knob[dragged] += x - anchor;
    anchor = x;
    clampKnob(dragged);
    report(dragged);
}

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    signal(SIGPIPE, SIG_IGN);

    glutInit(&argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "velmora") == 0) {
        outlines = velmoraOutlines;
        outlineCount = 9;
        turns = 1;
    }
    computeOutlines();

    const ProgramEntry &floor = programEntry("floor");
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(floor.width, floor.height);
    glutInitWindowPosition(floor.left, floor.top);
    mainWindow = glutCreateWindow(floor.title);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutMotionFunc(mainMotion);
    glMatrixMode(GL_PROJECTION);
    gluOrtho2D(-5, 5, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(1, 1, 1, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);

    for (int i = 0; i < sliderCount; ++i) {
        sliderWindow[i] = glutCreateSubWindow(mainWindow, 10, 20 * i, trackLength, trackThickness);
        knob[i] = knobLowest;
        glutDisplayFunc(sliderDisplay);
        glutMouseFunc(sliderMouse);
        glutMotionFunc(sliderMotion);
        glMatrixMode(GL_PROJECTION);
        gluOrtho2D(0, trackLength, 0, trackThickness);
        glMatrixMode(GL_MODELVIEW);
    }
    glutMainLoop();
    return 0;
}
