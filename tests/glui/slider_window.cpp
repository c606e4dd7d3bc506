/*
 * Opens GLUT parent windows for tests, runs the event loop until sizes settle, and reads geometry
 * and pixels back. openParent lists each window for closeAll to destroy. The reshape callback
 * stores its count and last size in globals that all parents share, and waitForLayout compares
 * that size.
 */
#include "slider_window.h"

#include "gl.h"

#include <gtest/gtest.h> // before Xlib, whose macros clash with it

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <cstdlib>
#include <vector>

int parentReshapes = 0;
int parentWidth = 0, parentHeight = 0;
static std::vector<int> parents;

bool operator==(Geometry a, Geometry b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::ostream &operator<<(std::ostream &out, Geometry g)
{
    return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

static void parentDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

static void parentReshape(int width, int height)
{
    ++parentReshapes;
    parentWidth = width;
    parentHeight = height;
    glViewport(0, 0, width, height);
    gluiReshape(width, height);
}

int openParent(int width, int height)
{
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(0, 0);
    int window = glutCreateWindow("glui test");
    glutDisplayFunc(parentDisplay);
    glutReshapeFunc(parentReshape);
    glClearColor(1, 1, 1, 1);
    parents.push_back(window);
    return window;
}

Geometry windowGeometry(int window)
{
    // GLX reports the drawable of the current window, so the one asked about is made current
    // first; 0 means there was none to put back.
    int current = glutGetWindow();
    glutSetWindow(window);
    Display *display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    XSync(display, False);
    Window root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border, depth;
    XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth);
    if (current)
        glutSetWindow(current);
    return {x, y, int(width), int(height)};
}

bool waitForGeometry(int window, Geometry expected, int timeoutMs)
{
    return pumpUntil([&] { return windowGeometry(window) == expected; }, timeoutMs);
}

bool waitForLayout(int parent, int width, int height)
{
    // The server can have the new size before the callback has run, hence a second wait once the
    // first succeeds.
    return waitForGeometry(parent, {0, 0, width, height}) &&
           pumpUntil([&] { return parentWidth == width && parentHeight == height; });
}

Image sliderImage(int window)
{
    int current = glutGetWindow();
    glutSetWindow(window);
    Image image = frontImage();
    if (current)
        glutSetWindow(current);
    return image;
}

Rgb glPixel(const Image &image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return {-1, -1, -1};
    // In an image 200 high, y 0 reads row 199 and y 199 reads row 0.
    return image.at(x, image.height - 1 - y);
}

void closeAll()
{
    for (int window : parents)
        glutDestroyWindow(window);
    parents.clear();
    // The head moves on before the record is freed, as its link can't be read afterwards.
    while (GLUIslider *slider = _gluiSliders) {
        _gluiSliders = slider->next;
        std::free(slider);
    }
    _gluiForgetLaidOut();
    _gluiHit = nullptr;
    _gluiX = _gluiY = _gluiMouseDown = _gluiTicks = 0;
    parentReshapes = parentWidth = parentHeight = 0;
    // freeglut puts off a window's real destruction until its event loop runs, so one turn
    // finishes it here.
    glutMainLoopEvent();
}

void putKnob(GLUIslider *slider, int knob)
{
    slider->knob = knob;
    _gluiTakeFraction(slider);
}
