// The C++ side of the shared vocabulary, on its own: the trace lines come
// out as the programs print them (the lines the manual pages show), a line
// is read back into its call and its Fraction, and a name the table of
// programs lacks ends the process.
#include "vocabulary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Vocabulary, EachTraceLineIsTheOneTheProgramsPrint)
{
    // The knob cases can be worked by hand: 23 + 108 on a track of 480 gives 108 / 431 = 0.250580,
    // and 125 on 280 gives 102 / 231 = 0.441558. The form's %f keeps six decimals, so 1e-7 prints
    // as 0.000000.
    const struct Case {
        std::string line, printed;
    } cases[] = {
        {reshapeLine(800, 400), "We got a \"reshape(800, 400)\" event"},
        {mouseLine(0, 1, 100, 380), "We got a \"mouse(0, 1, 100, 380)\" event"},
        {motionLine(-300, 380), "We got a \"motion(-300, 380)\" event"},
        {keyboardLine(9, 700, 100), "We got a \"keyboard(9, 700, 100)\" event"},
        {specialLine(102, 700, 100), "We got a \"special(102, 700, 100)\" event"},
        {sliderLine(1, kitFraction(23 + 108, 480)), "We got a \"slider1(0.250580)\" event"},
        {sliderLine("vertical", kitFraction(125, 280)), "We got a \"vertical(0.441558)\" event"},
        {sliderLine(2, 0.2482599f), "We got a \"slider2(0.248260)\" event"},
        {sliderLine(4, 1e-7f), "We got a \"slider4(0.000000)\" event"},
        {sliderLine(3, 1.0), "We got a \"slider3(1.000000)\" event"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.line, c.printed);
}

TEST(Vocabulary, KitFractionIsTheKnobsPlaceOnItsSpanInSinglePrecision)
{
    // The knob runs from 23 to 454 on a track of 480, a span of 431.
    EXPECT_EQ(kitFraction(23, 480), 0.0f);
    EXPECT_EQ(kitFraction(454, 480), 1.0f);
    // Exact equality holds because both sides divide in double and round to single once.
    EXPECT_EQ(kitFraction(130, 480), float(107.0 / 431.0));
    // A longer track moves the far end by as much: 754 - 23 = 731 = 780 - 49.
    EXPECT_EQ(kitFraction(754, 780), 1.0f);
}

TEST(Vocabulary, TraceNameIsTheCallALineReports)
{
    // A line needs both the form's opening words and the text after the name; "nothing" has only
    // the first, so it yields "".
    const struct Case {
        std::string line, name;
    } cases[] = {
        {reshapeLine(1, 2), "reshape"},
        {motionLine(3, 4), "motion"},
        {sliderLine(1, 0.5), "slider1"},
        {sliderLine("top", 0.5), "top"},
        {"We got a \"nothing", ""},
        {"glui: _gluiCurrentSlider() failed!", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(traceName(c.line), c.name) << c.line;
}

TEST(Vocabulary, ReadFractionTakesOnlyAReportOfThatSlider)
{
    float fraction = -1;
    EXPECT_TRUE(readFraction(sliderLine(1, 0.25058f), "slider1", &fraction));
    // The text carries six decimals, so the value read equals the literal with those digits.
    EXPECT_EQ(fraction, 0.250580f);
    EXPECT_TRUE(readFraction("We got a \"slider1(nan)\" event", "slider1", &fraction));
    // Only a NaN differs from itself.
    EXPECT_NE(fraction, fraction) << "a NaN is read as one";

    // slider10 fails because the compared head includes the bracket after the name. The empty
    // brackets leave no text to convert, and 0.5x stops strtof at the x.
    const std::string others[] = {
        sliderLine(2, 0.5),       sliderLine("slider10", 0.5),
        motionLine(1, 2),         "We got a \"slider1()\" event",
        "We got a \"slider1(0.5", "We got a \"slider1(0.5x)\" event",
    };
    for (const std::string &line : others) {
        // Set afresh for each line, so that a write by a refused read shows.
        fraction = 7;
        EXPECT_FALSE(readFraction(line, "slider1", &fraction)) << line;
        EXPECT_EQ(fraction, 7.0f) << line;
    }
}

TEST(Vocabulary, ConvertsComparesTheFormsValuesInOrder)
{
    EXPECT_TRUE(converts("%d, %d", "dd"));
    EXPECT_TRUE(converts("no values", ""));
    EXPECT_FALSE(converts("%d, %d", "d"));
    EXPECT_FALSE(converts("%d", "dd"));
    EXPECT_FALSE(converts("%s(%f)", "fs"));
    // The check for the terminator after % keeps the loop from stepping past the string's end.
    EXPECT_FALSE(converts("ends in %", ""));
}

TEST(VocabularyDeathTest, AProgramTheTableLacksEndsTheProcess)
{
    EXPECT_EQ(std::string(programEntry("velmora").name), "velmora");
    // EXPECT_DEATH runs the call in a child process and matches its stderr, so the abort does not
    // end the test program.
    EXPECT_DEATH(programEntry("tabrin2"), "no program \"tabrin2\"");
}

} // namespace
