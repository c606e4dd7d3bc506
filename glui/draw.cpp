// Slider drawing: a sunken track over the whole subwindow, a raised knob
// and three grooves across it.  Light falls from the top left; every colour
// has a warm tint (red above green and blue).
#include "glui_internal.h"

#include <GL/glut.h>
#include <cstdlib>

// Ring colours: the dark shade brightens and the light shade darkens by
// `shade` towards the inside of the bevel.
static void _gluiRingColour(int light, float shade)
{
    if (light)
        glColor3f(0.875f - shade, 0.8f - shade, 0.8f - shade);
    else
        glColor3f(0.275f + shade, 0.2f + shade, 0.2f + shade);
}

void _gluiEmboss(int raised, int lit, int x, int y, int width, int height)
{
    int x2 = x + width, y2 = y + height;
    float brighten = lit ? 0.15f : 0.0f;

    // bottom and right edges of the three rings: dark when raised, light when sunken
    for (int i = 0; i < _gluiBevel; i++) {
        _gluiRingColour(!raised, float(i) / 15.0f + brighten);
        glBegin(GL_LINE_STRIP);
        glVertex2f(float(x + i + 1), float(y + i));
        glVertex2f(float(x2 - i - 1), float(y + i));
        glVertex2f(float(x2 - i - 1), float(y2 - i));
        glEnd();
    }
    // left and top edges, drawn after all bottom and right edges; a line
    // leaves out its last pixel, so each top edge stops one short of its
    // ring's right edge, which keeps the top-right corner; `lit` leaves
    // them alone
    for (int i = 0; i < _gluiBevel; i++) {
        _gluiRingColour(raised, float(i) / 15.0f);
        glBegin(GL_LINE_STRIP);
        glVertex2f(float(x + i), float(y + i));
        glVertex2f(float(x + i), float(y2 - i - 1));
        glVertex2f(float(x2 - i - 1), float(y2 - i - 1));
        glEnd();
    }
    // the face
    if (raised)
        glColor3f(0.575f + brighten, 0.5f + brighten, 0.5f + brighten);
    else
        glColor3f(0.475f + brighten, 0.3f + brighten, 0.3f + brighten);
    glRectf(float(x + _gluiBevel), float(y + _gluiBevel), float(x2 - _gluiBevel),
            float(y2 - _gluiBevel));
}

// The thickness across the track.  A negative cross size was a size
// relative to the parent; the subwindow's own size is then the truth.
static int _gluiThickness(GLUIslider *slider)
{
    if (slider->type == 0)
        return slider->win_h >= 0 ? slider->win_h : glutGet(GLUT_WINDOW_HEIGHT);
    return slider->win_w >= 0 ? slider->win_w : glutGet(GLUT_WINDOW_WIDTH);
}

// Drawing in track coordinates: `along` runs with the track, `across`
// over it.  A vertical slider exchanges the two.
static void _gluiEmbossAlong(int vertical, int raised, int lit, int along, int across,
                             int alongSize, int acrossSize)
{
    if (vertical)
        _gluiEmboss(raised, lit, across, along, acrossSize, alongSize);
    else
        _gluiEmboss(raised, lit, along, across, alongSize, acrossSize);
}

static void _gluiVertexAlong(int vertical, int along, int across)
{
    if (vertical)
        glVertex2f(float(across), float(along));
    else
        glVertex2f(float(along), float(across));
}

// Grooves: each is a dark line beside a light one.  The first batch lies
// at these offsets from the knob, the second one pixel before each.
static const int _gluiGrooves[2][3] = {{-2, 1, 4}, {-3, 0, 3}};
static const float _gluiGrooveLight[3] = {0.975f, 0.9f, 0.9f};
static const float _gluiGrooveDark[3] = {0.175f, 0.1f, 0.1f};

static void _gluiDraw(GLUIslider *slider)
{
    int vertical = slider->type != 0;
    int length = slider->length, knob = slider->knob, thickness = _gluiThickness(slider);

    glClear(GL_COLOR_BUFFER_BIT);
    // the track fills the window; the knob sits inside its bevel
    _gluiEmbossAlong(vertical, 0, 0, 0, 0, length, thickness);
    _gluiEmbossAlong(vertical, 1, slider->lit, knob - _gluiKnobBefore, _gluiBevel, _gluiKnobLength,
                     thickness - 2 * _gluiBevel);
    // the grooves: light lines first on a horizontal slider, dark lines
    // first on a vertical one, so the dark line is left of or above its pair
    for (int batch = 0; batch < 2; batch++) {
        int light = vertical ? batch == 1 : batch == 0;
        glColor3fv(light ? _gluiGrooveLight : _gluiGrooveDark);
        glBegin(GL_LINES);
        for (int offset : _gluiGrooves[batch]) {
            _gluiVertexAlong(vertical, knob + offset, _gluiGrooveInset);
            _gluiVertexAlong(vertical, knob + offset, thickness - _gluiGrooveInset);
        }
        glEnd();
    }
}

// Windows of the sliders laid out since they last drew a frame.  The mark
// belongs to the kit, not to GLUIslider, whose fields programs see; a table
// of window identifiers keeps it beside the record without a field.  It
// holds each window at most once, so it never outgrows the slider list.
// The table is a plain array grown with realloc: the kit links into C
// programs, so it uses nothing of the C++ run-time library.
static int *_gluiLaidOut = nullptr;
static int _gluiLaidOutCount = 0; // windows in the table
static int _gluiLaidOutRoom = 0;  // windows the array has room for

// Index of `window` in the table, or -1.
static int _gluiFindLaidOut(int window)
{
    for (int i = 0; i < _gluiLaidOutCount; i++)
        if (_gluiLaidOut[i] == window)
            return i;
    return -1;
}

void _gluiMarkLaidOut(int window)
{
    if (_gluiFindLaidOut(window) >= 0)
        return;
    if (_gluiLaidOutCount == _gluiLaidOutRoom) {
        // Without memory the mark is lost, and with it only the extra
        // redisplay: the slider still draws, at worst once at its old size.
        int room = _gluiLaidOutRoom > 0 ? 2 * _gluiLaidOutRoom : 8;
        void *grown = std::realloc(_gluiLaidOut, sizeof(int) * size_t(room));
        if (!grown)
            return;
        _gluiLaidOut = static_cast<int *>(grown);
        _gluiLaidOutRoom = room;
    }
    _gluiLaidOut[_gluiLaidOutCount++] = window;
}

int _gluiTakeLaidOut(int window)
{
    int found = _gluiFindLaidOut(window);
    if (found < 0)
        return 0;
    // order does not matter: the last window takes the freed place
    _gluiLaidOut[found] = _gluiLaidOut[--_gluiLaidOutCount];
    return 1;
}

void _gluiForgetLaidOut(void) { _gluiLaidOutCount = 0; }

void _gluiDisplay(void)
{
    GLUIslider *slider = _gluiCurrentSlider();
    if (!slider)
        return;
    _gluiDraw(slider);
    glutSwapBuffers();

    // Mesa's software rasterizer takes a window's size when the window's
    // context is first used after a swap and keeps it until the next swap.
    // gluiReshape makes the subwindow current before freeglut has asked X
    // for the new size, so the first frame after a layout lands in a buffer
    // of the old size (or, for the first layout, of the creation size).  The
    // frame after this swap gets the real size, so that first frame asks
    // for one more.
    if (_gluiTakeLaidOut(slider->window))
        glutPostRedisplay();
}
