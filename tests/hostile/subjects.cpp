#include "subjects.h"

#include <cstdlib>

// `s` with the title and size of its program's main window.
static Subject withWindow(Subject s)
{
    const ProgramEntry &program = programEntry(s.name);
    s.title = program.title;
    s.width = program.width;
    s.height = program.height;
    return s;
}

// A viewer's first knob starts at 23 in a slider at x 10: its face is drawn
// from 26 to 53 across, rows 6 to 14.  Dragged 200 pixels, its face covers
// x 216 .. 253, and x 221 lies clear of the grooves.
static Subject viewer(const char *name, const std::string &path)
{
    return withWindow({name,
                       path,
                       nullptr,
                       0,
                       0,
                       33,
                       233,
                       10,
                       221,
                       10,
                       rgbOf(kitColour::trackFace),
                       {rgbOf(kitColour::knobFace), rgbOf(kitColour::litKnobFace)}});
}

const std::vector<Subject> &subjects()
{
    static const std::vector<Subject> all = {
        withWindow({"tabrin",
                    TABRIN_PATH,
                    nullptr,
                    0,
                    0,
                    100,
                    300,
                    380,
                    700,
                    380,
                    {255, 255, 255},
                    {{255, 0, 0}}}),
        viewer("gyrolet", GYROLET_PATH),
        viewer("velmora", VELMORA_PATH),
    };
    return all;
}

const Subject &subject(const std::string &name)
{
    for (const Subject &s : subjects())
        if (name == s.name)
            return s;
    std::abort();
}

std::string subjectName(const Subject &s) { return s.name; }

bool nearAny(Rgb colour, const std::vector<Rgb> &colours)
{
    for (Rgb c : colours)
        if (near(colour, c))
            return true;
    return false;
}
