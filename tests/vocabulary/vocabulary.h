// What the tests, the benchmarks and the tools say alike, on the C++ side:
// the trace lines the programs print, the Fraction a knob position gives,
// the kit's colours and the table of programs.  The words themselves are in
// vocabulary.json, which CMake turns into vocabulary_data.h and which the
// browser tests and the tools read as it is (tests/web/lib/vocabulary.js).
//
// Header only, with nothing beyond the C++ library, so that the test and
// benchmark programs of the web build can use it too.
#pragma once

#include "vocabulary_data.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Whether printf form `form` converts exactly the values that `kinds`
// names, in order: d an int, f a double, s a string.
constexpr bool converts(const char *form, const char *kinds)
{
    for (; *form; ++form) {
        if (*form != '%')
            continue;
        ++form;
        if (*form == '\0' || *form != *kinds)
            return false;
        ++kinds;
    }
    return *kinds == '\0';
}

// Each form takes the values its helpers below give it; a change of
// vocabulary.json that breaks that stops the build here.
static_assert(converts(traceForm::reshape, "dd"), "reshape(width, height)");
static_assert(converts(traceForm::mouse, "dddd"), "mouse(button, state, x, y)");
static_assert(converts(traceForm::motion, "dd"), "motion(x, y)");
static_assert(converts(traceForm::keyboard, "ddd"), "keyboard(key, x, y)");
static_assert(converts(traceForm::special, "ddd"), "special(key, x, y)");
static_assert(converts(traceForm::fraction, "sf"), "NAME(fraction)");

// One trace line, without its newline.
template <typename... Values> std::string traceLine(const char *form, Values... values)
{
    char text[256];
    std::snprintf(text, sizeof text, form, values...);
    return text;
}

// For the stand-ins of the programs: prints one trace line and its newline.
template <typename... Values> void printTrace(const char *form, Values... values)
{
    std::printf(form, values...);
    std::putchar('\n');
}

inline std::string reshapeLine(int width, int height)
{
    return traceLine(traceForm::reshape, width, height);
}

// GLUT's button (0, 1, 2) and state (0 down, 1 up) at window point (x, y).
inline std::string mouseLine(int button, int state, int x, int y)
{
    return traceLine(traceForm::mouse, button, state, x, y);
}

inline std::string motionLine(int x, int y) { return traceLine(traceForm::motion, x, y); }

// A key that types a character, by its code (Tab 9, Escape 27).
inline std::string keyboardLine(int key, int x, int y)
{
    return traceLine(traceForm::keyboard, key, x, y);
}

// Any other key, by GLUT's number (Left 100, Up 101, Right 102, Down 103).
inline std::string specialLine(int key, int x, int y)
{
    return traceLine(traceForm::special, key, x, y);
}

// The report of a Fraction by the slider named `name`, as printf's %f
// prints it.
inline std::string sliderLine(const std::string &name, double fraction)
{
    return traceLine(traceForm::fraction, name.c_str(), fraction);
}

// The viewers' sliders are named slider1 .. slider4, top to bottom.
inline std::string sliderLine(int slider, double fraction)
{
    return sliderLine("slider" + std::to_string(slider), fraction);
}

// The Fraction that knob position `knob` gives on a track of `length`
// pixels: the positions divided in double precision, rounded to single, as
// the kit does it.
inline float kitFraction(int knob, int length)
{
    return float(double(knob - kitKnob::lowest) / double(length - kitKnob::spanLess));
}

// The call a trace line reports ("reshape", "slider1"), or "" for a line
// of no trace form.
inline std::string traceName(const std::string &line)
{
    const std::string form = traceForm::fraction;
    const size_t name = form.find("%s"), after = form.find("%f");
    const std::string before = form.substr(0, name),
                      opening = form.substr(name + 2, after - name - 2);
    if (line.compare(0, before.size(), before) != 0)
        return "";
    size_t end = line.find(opening, before.size());
    return end == std::string::npos ? "" : line.substr(before.size(), end - before.size());
}

// The Fraction that a report of slider `name` carries; false, leaving
// `fraction` alone, when `line` is no report of that slider.
inline bool readFraction(const std::string &line, const std::string &name, float *fraction)
{
    const std::string form = traceForm::fraction;
    const size_t value = form.find("%f");
    const std::string head = traceLine(form.substr(0, value).c_str(), name.c_str());
    const std::string tail = form.substr(value + 2);
    if (line.size() < head.size() + tail.size() || line.compare(0, head.size(), head) != 0 ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    std::string text = line.substr(head.size(), line.size() - head.size() - tail.size());
    char *end = nullptr;
    float read = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        return false;
    *fraction = read;
    return true;
}

// The row of program `name` in the table; ends the process, saying so, for
// a name the table does not have.
inline const ProgramEntry &programEntry(const std::string &name)
{
    for (const ProgramEntry &p : programTable)
        if (name == p.name)
            return p;
    std::fprintf(stderr, "no program \"%s\" in tests/vocabulary/vocabulary.json\n", name.c_str());
    std::abort();
}
