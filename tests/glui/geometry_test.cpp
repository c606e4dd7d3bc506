// Knob geometry of the slider kit: positions, Fractions, clamps, the hit
// zone, stepping and the bottom-up y, on records that need no window.
#include "glui_internal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

static GLUIslider track(int type, int length, int knob)
{
    GLUIslider slider{};
    slider.type = type;
    slider.length = length;
    slider.knob = knob;
    slider.win_h = 20;
    return slider;
}

TEST(KnobGeometry, PositionOfFractionOnTracks)
{
    const struct Case {
        int length;
        float percent;
        int position;
    } cases[] = {
        {480, 0.0f, 23},
        {480, 0.25f, 130},
        {480, 0.5f, 238},
        {480, 0.75f, 346},
        {480, 1.0f, 454},
        // a widening to 780 keeps the Fraction of knob 130 and of the end
        {780, float(107.0 / 431.0), 204},
        {780, 1.0f, 754},
        // not clamped here
        {480, -0.5f, -192},
        {480, 2.0f, 885},
    };
    for (const Case &c : cases) {
        GLUIslider slider = track(0, c.length, 0);
        EXPECT_EQ(_gluiKnobPosition(&slider, c.percent), c.position)
            << "length " << c.length << ", percent " << c.percent;
    }
}

TEST(KnobGeometry, FractionOfPositionOn480PixelTrack)
{
    const struct Case {
        int knob;
        float fraction;
    } cases[] = {{23, 0.0f},
                 {454, 1.0f},
                 {130, 0.2482599f},
                 {100, float(77.0 / 431.0)},
                 {238, float(215.0 / 431.0)}};
    for (const Case &c : cases) {
        GLUIslider slider = track(0, 480, c.knob);
        EXPECT_FLOAT_EQ(_gluiKnobPercent(&slider), c.fraction) << "knob " << c.knob;
    }
    GLUIslider lowest = track(0, 480, 23), highest = track(0, 480, 454);
    EXPECT_EQ(_gluiKnobPercent(&lowest), 0.0f) << "exactly 0 at the lowest position";
    EXPECT_EQ(_gluiKnobPercent(&highest), 1.0f) << "exactly 1 at the highest position";
}

TEST(KnobGeometry, ConstrainKeepsKnobOn480PixelTrack)
{
    const struct Case {
        int knob, clamped;
    } cases[] = {{500, 454}, {455, 454}, {454, 454}, {238, 238},
                 {23, 23},   {22, 23},   {10, 23},   {INT_MIN, 23}};
    for (const Case &c : cases) {
        GLUIslider slider = track(0, 480, c.knob);
        _gluiConstrainKnob(&slider);
        EXPECT_EQ(slider.knob, c.clamped) << "knob " << c.knob;
    }
}

// Single-precision Fractions and truncated positions: a position that goes
// to a Fraction and back can settle one pixel lower, never anywhere else.
TEST(KnobGeometry, RoundTripComesBackSameOrOneLower)
{
    const struct Case {
        int knob, back;
    } cases[] = {{24, 23}, {130, 129}, {23, 23}, {454, 454}};
    for (const Case &c : cases) {
        GLUIslider slider = track(0, 480, c.knob);
        EXPECT_EQ(_gluiKnobPosition(&slider, _gluiKnobPercent(&slider)), c.back)
            << "knob " << c.knob;
    }
    GLUIslider slider = track(0, 480, 24);
    EXPECT_LT(double(_gluiKnobPercent(&slider)), 1.0 / 431.0) << "knob 24 is just below 1/431";

    int lower = 0;
    for (int knob = 23; knob <= 454; ++knob) {
        GLUIslider s = track(0, 480, knob);
        int back = _gluiKnobPosition(&s, _gluiKnobPercent(&s));
        EXPECT_TRUE(back == knob || back == knob - 1) << "knob " << knob << " came back " << back;
        lower += back == knob - 1;
    }
    EXPECT_EQ(lower, 223) << "positions of the 480-pixel track that come back one lower";
}

TEST(KnobGeometry, HitZoneIs39PositionsAlongTheTrack)
{
    // Horizontal sliders test x whatever y is; vertical ones y whatever x is.
    for (int type : {0, 1}) {
        for (int across : {-100, 0, 10, 1000}) {
            GLUIslider slider = track(type, 480, 23);
            for (int along = -5; along <= 60; ++along) {
                int expected = along <= 3 ? -1 : along >= 43 ? 1 : 0;
                int x = type == 0 ? along : across, y = type == 0 ? across : along;
                ASSERT_EQ(_gluiHitKnob(&slider, x, y), expected)
                    << "type " << type << ", knob 23, x " << x << ", y " << y;
            }
        }
    }
}

TEST(KnobGeometry, ConvertYWithPositiveHeight)
{
    const struct Case {
        int height, y, converted;
    } cases[] = {{20, 0, 20}, {20, 19, 1}, {20, 10, 10}, {300, 0, 300}, {300, 299, 1}};
    for (const Case &c : cases) {
        GLUIslider slider = track(1, 300, 23);
        slider.win_h = c.height;
        int y = c.y;
        _gluiConvertY(&slider, &y);
        EXPECT_EQ(y, c.converted) << "win_h " << c.height << ", y " << c.y;
    }
}

// A track of 49 pixels or fewer has no room: whatever is asked of it, the
// knob rests at its start (23), and the Fraction stays what it was, never
// NaN, however short the track.
TEST(KnobGeometry, TracksOf49PixelsAndShorterKeepTheFraction)
{
    for (float percent : {0.0f, 0.5f, 1.0f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
        GLUIslider slider = track(0, 49, 0);
        slider.knob = _gluiKnobPosition(&slider, percent);
        _gluiConstrainKnob(&slider);
        EXPECT_EQ(slider.knob, 23) << "49-pixel track, percent " << percent;
    }

    const struct Case {
        int length, knob;
    } cases[] = {{49, 0}, {49, 1000}, {40, 30}, {40, 14}, {40, 23}, {40, 20},
                 {40, 0}, {10, 0},    {10, 23}, {0, 23},  {-5, 60}, {1, INT_MIN}};
    for (float fraction : {0.0f, 0.3f, 1.0f}) {
        for (const Case &c : cases) {
            GLUIslider slider = track(0, c.length, c.knob);
            slider.fraction = fraction;
            EXPECT_EQ(_gluiHasRoom(&slider), 0) << "length " << c.length;
            _gluiConstrainKnob(&slider);
            EXPECT_EQ(slider.knob, 23) << "length " << c.length << ", knob " << c.knob;
            _gluiTakeFraction(&slider);
            EXPECT_EQ(slider.fraction, fraction) << "length " << c.length << ", knob " << c.knob;
            _gluiPlaceKnob(&slider);
            EXPECT_EQ(slider.knob, 23) << "length " << c.length << ", fraction " << fraction;
        }
    }
    GLUIslider roomy = track(0, 50, 24);
    EXPECT_EQ(_gluiHasRoom(&roomy), 1) << "a 50-pixel track has one pixel of room";
    _gluiTakeFraction(&roomy);
    EXPECT_EQ(roomy.fraction, 1.0f);
}

// Fractions far outside 0..1 and NaN land at an end of the track without an
// overflowing conversion (the sanitizer build checks float-cast-overflow).
TEST(KnobGeometry, FractionsFarOutsideLandAtTheEnds)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct Case {
        float percent;
        int position, clamped;
    } cases[] = {{1e30f, INT_MAX, 454}, {-1e30f, INT_MIN, 23}, {inf, INT_MAX, 454},
                 {-inf, INT_MIN, 23},   {1e7f, INT_MAX, 454},  {std::nanf(""), 23, 23}};
    for (const Case &c : cases) {
        GLUIslider slider = track(0, 480, 0);
        slider.knob = _gluiKnobPosition(&slider, c.percent);
        EXPECT_EQ(slider.knob, c.position) << "percent " << c.percent;
        _gluiConstrainKnob(&slider);
        EXPECT_EQ(slider.knob, c.clamped) << "percent " << c.percent;
    }
}

TEST(KnobGeometry, TruncationTowardZeroWithinTheIntRange)
{
    const struct Case {
        double value;
        int truncated;
    } cases[] = {{1.9, 1},        {-1.9, -1},
                 {0.0, 0},        {2147483647.9, INT_MAX},
                 {3e9, INT_MAX},  {-2147483648.9, INT_MIN},
                 {-3e9, INT_MIN}, {std::nan(""), 0}};
    for (const Case &c : cases)
        EXPECT_EQ(_gluiTruncate(c.value), c.truncated) << "value " << c.value;
}

// A step is length/25 pixels in double precision, the sum truncated, so on
// a 480-pixel track a step towards 0 is a pixel longer than one towards 1.
TEST(KnobGeometry, StepsOfOne25thOfTheTrack)
{
    const struct Case {
        int length, knob, direction, stepped;
    } cases[] = {{480, 100, 1, 119}, {480, 100, -1, 80}, {480, 23, 1, 42},
                 {480, 441, 1, 454}, {480, 30, -1, 23},  {500, 100, 1, 120},
                 {500, 100, -1, 80}, {49, 23, 1, 23},    {480, 454, 1, 454}};
    for (const Case &c : cases) {
        GLUIslider slider = track(0, c.length, c.knob);
        _gluiStep(&slider, c.direction);
        EXPECT_EQ(slider.knob, c.stepped)
            << "length " << c.length << ", knob " << c.knob << ", direction " << c.direction;
    }
}
