// Slider creation and layout: the kit's programming interface.
#include "glui_internal.h"

#include <GL/glu.h>
#include <GL/glut.h>
#include <cstdio>
#include <cstdlib>

// The edge of a slider along one axis by the placement rule: a negative
// position counts from the parent's far edge, so -1 is flush with it.
static int _gluiResolveEdge(int position, int size, int parentSize)
{
    return position >= 0 ? position : parentSize + position - size + 1;
}

// X refuses a window of no pixels, and freeglut ends the program on the
// error, so a subwindow never gets less than one pixel each way.  X also
// carries a window's position and size as 16-bit numbers, so a layout
// keeps both within _gluiMaxCoordinate rather than let them wrap.
static int _gluiWindowSize(int size)
{
    return size < 1 ? 1 : size > _gluiMaxCoordinate ? _gluiMaxCoordinate : size;
}

static int _gluiWindowPosition(int position)
{
    if (position < -_gluiMaxCoordinate)
        return -_gluiMaxCoordinate;
    return position > _gluiMaxCoordinate ? _gluiMaxCoordinate : position;
}

// What a creation function refuses, said on standard error with the call
// and the argument: 1 when the arguments make a slider, else 0.
static int _gluiArgumentsFit(const char *call, int parent, const int place[4], int hasUpdate)
{
    static const char *const names[4] = {"x", "y", "width", "height"};
    if (parent < 1) {
        std::fprintf(stderr, "glui: %s(): parent %d is no window; no slider created\n", call,
                     parent);
        return 0;
    }
    for (int i = 0; i < 4; i++)
        if (place[i] < -_gluiMaxCoordinate || place[i] > _gluiMaxCoordinate) {
            std::fprintf(stderr, "glui: %s(): %s %d is outside %d..%d; no slider created\n", call,
                         names[i], place[i], -_gluiMaxCoordinate, _gluiMaxCoordinate);
            return 0;
        }
    if (!hasUpdate) {
        std::fprintf(stderr, "glui: %s(): update is null; no slider created\n", call);
        return 0;
    }
    return 1;
}

// What every slider subwindow gets, in its own context.
static void _gluiSetUpWindow(void)
{
    glutDisplayFunc(_gluiDisplay);
    glutMouseFunc(_gluiMouse);
    glutMotionFunc(_gluiMotion);
    glutPassiveMotionFunc(_gluiPassive);
    glutSpecialFunc(_gluiSpecial);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

static int _gluiCreate(int type, int parent, int x, int y, int width, int height, float percent,
                       void (*update)(float fraction))
{
    const int place[4] = {x, y, width, height};
    if (!_gluiArgumentsFit(type == 0 ? "gluiHorizontalSlider" : "gluiVerticalSlider", parent, place,
                           update != nullptr))
        return 0;
    GLUIslider *slider = static_cast<GLUIslider *>(std::calloc(1, sizeof(GLUIslider)));
    if (!slider)
        return 0;
    slider->next = _gluiSliders;
    _gluiSliders = slider;
    slider->type = type;
    slider->parent = parent;
    // Sizes that are not positive are worked out by the first gluiReshape;
    // until then the subwindow has one pixel that way.
    slider->window =
        glutCreateSubWindow(parent, x, y, _gluiWindowSize(width), _gluiWindowSize(height));
    slider->win_x = x;
    slider->win_y = y;
    slider->win_w = width;
    slider->win_h = height;
    slider->update = update;
    slider->lit = 0;
    _gluiSetUpWindow();

    // the track length; a relative one is measured on the parent, which
    // stays current
    int along = type == 0 ? width : height;
    slider->length = along;
    if (along < 0) {
        glutSetWindow(parent);
        slider->length = type == 0 ? _gluiResolveSize(x, width, glutGet(GLUT_WINDOW_WIDTH))
                                   : _gluiResolveSize(y, height, glutGet(GLUT_WINDOW_HEIGHT));
    }
    // the knob stands on whole pixels, so on a track with room the first
    // Fraction is the one the knob stands for, a little below `percent`
    // at most
    slider->fraction = _gluiClampFraction(percent);
    _gluiPlaceKnob(slider);
    _gluiTakeFraction(slider);
    return slider->window;
}

int gluiHorizontalSlider(int parent, int x, int y, int width, int height, float percent,
                         void (*update)(float fraction))
{
    return _gluiCreate(0, parent, x, y, width, height, percent, update);
}

int gluiVerticalSlider(int parent, int x, int y, int width, int height, float percent,
                       void (*update)(float fraction))
{
    return _gluiCreate(1, parent, x, y, width, height, percent, update);
}

// The place and size of a slider by the placement rule, in a parent of
// width x height.  Relative sizes are measured on the parent as GLUT knows
// it, and each row of the rule works from the stored values alone.
static void _gluiPlace(GLUIslider *slider, int width, int height, int *x, int *y, int *w, int *h)
{
    glutSetWindow(slider->parent);
    *x = _gluiResolveEdge(slider->win_x, slider->win_w, width);
    *y = _gluiResolveEdge(slider->win_y, slider->win_h, height);
    *w = slider->win_w >= 0
             ? slider->win_w
             : _gluiResolveSize(slider->win_x, slider->win_w, glutGet(GLUT_WINDOW_WIDTH));
    *h = slider->win_h >= 0
             ? slider->win_h
             : _gluiResolveSize(slider->win_y, slider->win_h, glutGet(GLUT_WINDOW_HEIGHT));
}

// One unit per pixel, origin at the bottom-left corner of the current window.
// The rings and grooves are lines at integer coordinates, which lie exactly
// between two pixel rows or columns; each rasterizer picks its own side, and
// one that picks the outer side leaves a ring off the window and a seam of
// clear colour in the bevel.  Shifting everything by 0.375 puts each line
// inside the pixel row or column that its coordinate names, on every
// rasterizer, while a rectangle at integer corners still covers exactly the
// same pixels (their centres sit at +0.5).
static void _gluiPixelProjection(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.375f, 0.375f, 0.0f);
}

void gluiReshape(int width, int height)
{
    // no parent is larger than X can make it; this also keeps the sums of
    // the placement rule within an int
    width = _gluiWindowPosition(width);
    height = _gluiWindowPosition(height);
    for (GLUIslider *slider = _gluiSliders; slider; slider = slider->next) {
        int x, y, w, h;
        _gluiPlace(slider, width, height, &x, &y, &w, &h);
        glutSetWindow(slider->window);
        glutPositionWindow(_gluiWindowPosition(x), _gluiWindowPosition(y));
        glutReshapeWindow(_gluiWindowSize(w), _gluiWindowSize(h));

        // the Fraction stays; the knob goes where it says on the new track
        slider->length = slider->type == 0 ? w : h;
        _gluiPlaceKnob(slider);

        _gluiPixelProjection(_gluiWindowSize(w), _gluiWindowSize(h));
        // freeglut redraws a subwindow whose size changes, but a knob can
        // also move a pixel on a track that keeps its length; that first
        // redraw is at the old size and asks for one more (draw.cpp)
        _gluiMarkLaidOut(slider->window);
        glutPostRedisplay();
    }
}
