// Slider records and knob geometry: the list, the lookup of the current
// slider, the pointer's y turned bottom-up, and the conversions between a
// knob's pixel position and its Fraction.
#include "glui_internal.h"

#include <GL/glut.h>
#include <climits>
#include <cstdio>

GLUIslider *_gluiSliders = nullptr;

GLUIslider *_gluiSliderOfWindow(int window)
{
    for (GLUIslider *slider = _gluiSliders; slider; slider = slider->next)
        if (slider->window == window)
            return slider;
    return nullptr;
}

GLUIslider *_gluiCurrentSlider(void)
{
    GLUIslider *slider = _gluiSliderOfWindow(glutGetWindow());
    if (!slider)
        std::printf("glui: _gluiCurrentSlider() failed!\n");
    return slider;
}

int _gluiResolveSize(int position, int size, int parentSize)
{
    return size >= 0 ? size : parentSize + size - position;
}

void _gluiConvertY(GLUIslider *slider, int *y)
{
    int height = slider->win_h;
    if (height < 0) {
        // The subwindow's height follows the parent's, as gluiReshape works it out.
        glutSetWindow(slider->parent);
        height = _gluiResolveSize(slider->win_y, slider->win_h, glutGet(GLUT_WINDOW_HEIGHT));
        glutSetWindow(slider->window);
    }
    *y = height - *y;
}

int _gluiTruncate(double value)
{
    if (value != value)
        return 0;
    if (value <= double(INT_MIN))
        return INT_MIN;
    if (value >= double(INT_MAX))
        return INT_MAX;
    return int(value); // truncation toward zero
}

int _gluiKnobPosition(GLUIslider *slider, float percent)
{
    if (percent != percent)
        percent = 0.0f;
    // The span times the single-precision fraction in double precision,
    // then truncated: this is what makes some positions come back one lower
    // from their Fraction.
    double span = double(slider->length - _gluiKnobSpanLess);
    return _gluiTruncate(span * double(percent) + double(_gluiKnobLowest));
}

float _gluiKnobPercent(GLUIslider *slider)
{
    int span = slider->length - _gluiKnobSpanLess;
    if (span == 0)
        return 0.0f; // a 49-pixel track: the knob never leaves its lowest position
    return float(double(slider->knob - _gluiKnobLowest) / double(span));
}

int _gluiHasRoom(GLUIslider *slider) { return slider->length - _gluiKnobSpanLess > 0; }

float _gluiClampFraction(float percent)
{
    if (!(percent > 0.0f))
        return 0.0f; // a NaN too
    return percent < 1.0f ? percent : 1.0f;
}

void _gluiPlaceKnob(GLUIslider *slider)
{
    slider->knob = _gluiKnobPosition(slider, slider->fraction);
    _gluiConstrainKnob(slider);
}

void _gluiTakeFraction(GLUIslider *slider)
{
    // A track with no room holds the knob at its start whatever the
    // Fraction, so the knob says nothing there and the Fraction stays.
    if (_gluiHasRoom(slider))
        slider->fraction = _gluiKnobPercent(slider);
}

float gluiFraction(int window)
{
    GLUIslider *slider = _gluiSliderOfWindow(window);
    return slider ? slider->fraction : -1.0f;
}

int _gluiIsVerticalWindow(int window)
{
    GLUIslider *slider = _gluiSliderOfWindow(window);
    return slider && slider->type != 0;
}

void _gluiConstrainKnob(GLUIslider *slider)
{
    // The lower bound is tested last, so that on a track too short for the
    // knob (its highest position below its lowest) the knob rests at its
    // start rather than beyond the track's end.
    int highest = slider->length - _gluiKnobEndGap;
    if (slider->knob > highest)
        slider->knob = highest;
    if (slider->knob < _gluiKnobLowest)
        slider->knob = _gluiKnobLowest;
}

int _gluiHitKnob(GLUIslider *slider, int x, int y)
{
    int along = slider->type == 0 ? x : y;
    if (slider->knob - _gluiHitHalfWidth < along && along < slider->knob + _gluiHitHalfWidth)
        return 0;
    return along < slider->knob ? -1 : 1;
}
