// Slider pointer input: hovering lights the knob, a press on the knob
// starts a drag, a press beside it steps the knob towards the pointer and,
// held, repeats the step, and a notch of the wheel steps it the wheel's
// way.  Every press, drag motion, repeated step and notch is reported to
// the program through the slider's Update callback.
#include "glui_internal.h"

#include <GL/glut.h>

GLUIslider *_gluiHit = nullptr;
int _gluiX = 0;
int _gluiY = 0;
int _gluiMouseDown = 0;
int _gluiTicks = 0;

// The slider is redrawn, then its parent becomes current, so that a
// redisplay the callback asks for redraws the parent.
void _gluiReport(GLUIslider *slider)
{
    glutPostRedisplay();
    glutSetWindow(slider->parent);
    slider->update(slider->fraction);
}

void _gluiStep(GLUIslider *slider, int direction)
{
    // A step is fractional (19.2 pixels on a 480-pixel track), so it is
    // taken in double precision and only the sum is truncated: a step
    // towards 0 comes out a pixel longer than one towards 1.
    double step = double(slider->length) / double(_gluiStepDivisor);
    slider->knob = _gluiTruncate(double(slider->knob) + double(direction) * step);
    _gluiConstrainKnob(slider);
    _gluiTakeFraction(slider);
}

// A tick of a held press; one is always pending while the chain lives.
static void _gluiArmTick(GLUIslider *slider, int delay)
{
    _gluiTicks++;
    glutTimerFunc(unsigned(delay), _gluiTimer, slider->window);
}

// GLUT reports a notch of the wheel as a press and a release of a button
// past the three real ones: 3 up, 4 down, 5 left, 6 right.  Up and right
// step towards Fraction 1.  0 for any other button.
static int _gluiWheelDirection(int button)
{
    switch (button) {
    case 3:
    case 6:
        return 1;
    case 4:
    case 5:
        return -1;
    default:
        return 0;
    }
}

// A notch steps the knob as a key does, with the highlight following the
// pointer.  It is no press: it leaves a drag, a held press and its repeat
// as they are, and its release does nothing.
static void _gluiWheel(GLUIslider *slider, int direction, int state, int x, int y)
{
    if (state != GLUT_DOWN)
        return;
    _gluiStep(slider, direction);
    slider->lit = _gluiHitKnob(slider, x, y) == 0;
    _gluiReport(slider);
}

void _gluiMouse(int button, int state, int x, int y)
{
    GLUIslider *slider = _gluiCurrentSlider();
    if (!slider)
        return;
    _gluiConvertY(slider, &y);
    int wheel = _gluiWheelDirection(button);
    if (wheel != 0) {
        _gluiWheel(slider, wheel, state, x, y);
        return;
    }
    // every other button acts alike
    _gluiX = x;
    _gluiY = y;
    _gluiHit = nullptr;
    _gluiMouseDown = 0;
    if (state != GLUT_DOWN) {
        slider->lit = 0; // no redraw: the knob looks lit until it is next drawn
        return;
    }
    int side = _gluiHitKnob(slider, x, y);
    if (side == 0)
        _gluiHit = slider;
    else
        _gluiStep(slider, side);
    _gluiReport(slider);
    _gluiMouseDown = side;
    if (side != 0)
        _gluiArmTick(slider, _gluiFirstDelay);
}

void _gluiTimer(int value)
{
    // GLUT cannot cancel a timer, so a release and a new press beside a
    // knob leave the old chain's tick pending beside the new one.  GLUT
    // runs timers in the order of their due times, and a new chain's first
    // tick is due after every tick armed before it, so while another tick
    // is still pending this one belongs to a chain whose press is over.
    _gluiTicks--;
    if (_gluiTicks > 0)
        return;
    GLUIslider *slider = _gluiSliderOfWindow(value);
    if (!slider)
        return;
    float fraction = slider->fraction;
    if (_gluiMouseDown == 0 || !(fraction > 0.0f) || !(fraction < 1.0f) || !_gluiHasRoom(slider))
        return; // the chain ends: released, the knob at an end, or no room to move
    _gluiStep(slider, _gluiMouseDown == -1 ? -1 : 1);
    glutSetWindow(slider->window);
    _gluiReport(slider);
    _gluiArmTick(slider, _gluiRepeatPeriod);
}

void _gluiMotion(int x, int y)
{
    GLUIslider *slider = _gluiHit;
    if (!slider)
        return; // no drag under way
    _gluiConvertY(slider, &y);
    int *anchor = slider->type == 0 ? &_gluiX : &_gluiY;
    int along = slider->type == 0 ? x : y;
    int end = slider->length - _gluiAnchorEndGap;

    // clamp the anchor
    if (*anchor < _gluiAnchorLowest)
        *anchor = _gluiAnchorLowest;
    if (*anchor > end)
        *anchor = end;
    // the knob follows the pointer's movement inside the acceptance window
    if (_gluiAcceptBelow < along && along < end) {
        slider->knob += along - *anchor;
        *anchor = along;
    }
    _gluiConstrainKnob(slider);
    _gluiTakeFraction(slider);
    _gluiReport(slider);
}

void _gluiPassive(int x, int y)
{
    GLUIslider *slider = _gluiCurrentSlider();
    if (!slider)
        return;
    _gluiConvertY(slider, &y);
    slider->lit = _gluiHitKnob(slider, x, y) == 0;
    glutPostRedisplay();
}
