#include "subjects.h"

#include <cstdlib>

// The viewers' first knob starts at 23 in a slider at x 10: its face is
// drawn from 26 to 53 across, rows 6 to 14.  Dragged 200 pixels, its face
// covers x 216 .. 253, and x 221 lies clear of the grooves.
static const Rgb trackFace = rgbOf(0.475f, 0.3f, 0.3f);
static const Rgb knobFace = rgbOf(0.575f, 0.5f, 0.5f);
static const Rgb litKnobFace = rgbOf(0.725f, 0.65f, 0.65f);

const std::vector<Subject> &subjects()
{
    static const std::vector<Subject> all = {
        {"tabrin",
         TABRIN_PATH,
         "Tabrin",
         800,
         400,
         100,
         300,
         380,
         700,
         380,
         {255, 255, 255},
         {{255, 0, 0}}},
        {"gyrolet",
         GYROLET_PATH,
         "Gyrolet v2",
         500,
         580,
         33,
         233,
         10,
         221,
         10,
         trackFace,
         {knobFace, litKnobFace}},
        {"velmora",
         VELMORA_PATH,
         "Velmora",
         500,
         580,
         33,
         233,
         10,
         221,
         10,
         trackFace,
         {knobFace, litKnobFace}},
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
