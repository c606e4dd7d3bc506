// Slider keyboard input: the slider under the pointer steps with the arrow
// keys, moves five steps with Page Up and Page Down and goes to the ends of
// its track with Home and End.  Each key is reported to the program through
// the slider's Update callback, as a press beside the knob is.
#include "glui_internal.h"

#include <GL/glut.h>

// What a key does: `steps` steps in `direction` (-1 towards Fraction 0, +1
// towards 1), or with no steps the end of the track that `direction` names.
struct _GLUIkey {
    int key;
    int direction;
    int steps;
};

static const _GLUIkey _gluiKeys[] = {
    {GLUT_KEY_LEFT, -1, 1},      // one step towards 0
    {GLUT_KEY_DOWN, -1, 1},      // the same
    {GLUT_KEY_RIGHT, 1, 1},      // one step towards 1
    {GLUT_KEY_UP, 1, 1},         // the same
    {GLUT_KEY_PAGE_DOWN, -1, 5}, // five steps towards 0
    {GLUT_KEY_PAGE_UP, 1, 5},    // five steps towards 1
    {GLUT_KEY_HOME, -1, 0},      // the start of the track, Fraction 0
    {GLUT_KEY_END, 1, 0},        // the end of the track, Fraction 1
};

static const _GLUIkey *_gluiKeyOf(int key)
{
    for (const _GLUIkey &binding : _gluiKeys)
        if (binding.key == key)
            return &binding;
    return nullptr;
}

void _gluiSpecial(int key, int x, int y)
{
    GLUIslider *slider = _gluiCurrentSlider();
    if (!slider)
        return;
    // While a button is held in a slider the mouse has the sliders: a key
    // then would step a knob that a drag or a repeat is moving.
    if (_gluiHit || _gluiMouseDown != 0)
        return;
    const _GLUIkey *binding = _gluiKeyOf(key);
    if (!binding)
        return;

    // move the knob; several steps are several presses' worth, each one
    // truncated as a press's step is
    if (binding->steps == 0)
        slider->knob = binding->direction < 0 ? _gluiKnobLowest : slider->length - _gluiKnobEndGap;
    for (int i = 0; i < binding->steps; i++)
        _gluiStep(slider, binding->direction);
    _gluiConstrainKnob(slider);
    _gluiTakeFraction(slider);
    // the highlight shows whether the knob is now under the pointer
    _gluiConvertY(slider, &y);
    slider->lit = _gluiHitKnob(slider, x, y) == 0;
    _gluiReport(slider);
}
