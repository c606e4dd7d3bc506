// velmora's orbits on a real window: where real OpenGL puts every body and
// ring for the fraction sets that show the accumulated rotations, the pixels
// the drawing leaves, and the contract of the drawing functions.
#include "scene_window.h"

#include "gl.h"
#include "velmora.h"
#include "viewer.h"

#include <GL/freeglut.h>
#include <algorithm>

namespace {

struct SceneCase {
    const char *name;
    float fractions[4];
    std::vector<ExpectedOutline> outlines; // in drawing order
    // Members whose first vertex a later outline covers on screen; their
    // pixels are probed on the far side, at the end of their own -x axis.
    std::vector<std::string> coveredStarts;
};

const float yellow[3] = {1, 1, 0}, grey[3] = {0.7f, 0.7f, 0.7f}, red[3] = {1, 0, 0},
            green[3] = {0, 1, 0}, blue[3] = {0, 0, 1}, magenta[3] = {1, 0, 1};

// The sun and the planet's ring, which no slider moves.
const ExpectedOutline sun0 = {"sun", {1, 1, 0}, {0, 0}, {0.5, 0.5}, {0.5, 0}};
const ExpectedOutline ring3 = {"ring 3", {0.7f, 0.7f, 0.7f}, {0, 0}, {3, 3}, {3, 0}};

const std::vector<ExpectedOutline> atRest = {
    sun0,
    ring3,
    {"planet", {1, 0, 0}, {3, 0}, {0.2, 0.2}, {3.2, 0}},
    {"ring 0.75", {0.7f, 0.7f, 0.7f}, {3, 0}, {0.75, 0.75}, {3.75, 0}},
    {"ring 1.5", {0.7f, 0.7f, 0.7f}, {3, 0}, {1.5, 1.5}, {4.5, 0}},
    {"first moon", {0, 1, 0}, {3.75, 0}, {0.2, 0.3}, {3.95, 0}},
    {"second moon", {0, 0, 1}, {4.5, 0}, {0.1, 0.1}, {4.6, 0}},
    {"ring 0.3", {0.7f, 0.7f, 0.7f}, {4.5, 0}, {0.3, 0.3}, {4.8, 0}},
    {"satellite", {1, 0, 1}, {4.8, 0}, {0.2, 0.1}, {5, 0}},
};

// A quarter turn of the planet turns its whole system about the sun.
const std::vector<ExpectedOutline> planetQuarter = {
    sun0,
    ring3,
    {"planet", {1, 0, 0}, {0, 3}, {0.2, 0.2}, {0, 3.2}},
    {"ring 0.75", {0.7f, 0.7f, 0.7f}, {0, 3}, {0.75, 0.75}, {0, 3.75}},
    {"ring 1.5", {0.7f, 0.7f, 0.7f}, {0, 3}, {1.5, 1.5}, {0, 4.5}},
    {"first moon", {0, 1, 0}, {0, 3.75}, {0.3, 0.2}, {0, 3.95}},
    {"second moon", {0, 0, 1}, {0, 4.5}, {0.1, 0.1}, {0, 4.6}},
    {"ring 0.3", {0.7f, 0.7f, 0.7f}, {0, 4.5}, {0.3, 0.3}, {0, 4.8}},
    {"satellite", {1, 0, 1}, {0, 4.8}, {0.1, 0.2}, {0, 5}},
};

std::vector<ExpectedOutline> replaced(std::vector<ExpectedOutline> outlines,
                                      const std::vector<ExpectedOutline> &changes)
{
    for (const ExpectedOutline &change : changes)
        for (ExpectedOutline &o : outlines)
            if (std::string(o.member) == change.member)
                o = change;
    return outlines;
}

const std::vector<SceneCase> sceneCases = {
    // At rest (and turned as a whole) the satellite's inner end lies on the
    // second moon's first vertex.
    {"all fractions 0", {0, 0, 0, 0}, atRest, {"second moon"}},
    {"a full turn on every slider", {1, 1, 1, 1}, atRest, {"second moon"}},
    {"f1 = 0.25", {0.25f, 0, 0, 0}, planetQuarter, {"second moon"}},
    // The first moon's angle counts from the line sun-planet: half a turn puts
    // it between the planet and the sun, its own x-axis pointing down.
    {"f1 = 0.25, f2 = 0.5",
     {0.25f, 0.5f, 0, 0},
     replaced(planetQuarter, {{"first moon", {0, 1, 0}, {0, 2.25}, {0.3, 0.2}, {0, 2.05}}}),
     {"second moon"}},
    // Half a turn of the planet and of the second moon: the moon on the sun's
    // side of the planet, its frame turned a whole turn.
    {"f1 = f3 = 0.5",
     {0.5f, 0, 0.5f, 0},
     {
         sun0,
         ring3,
         {"planet", {1, 0, 0}, {-3, 0}, {0.2, 0.2}, {-3.2, 0}},
         {"ring 0.75", {0.7f, 0.7f, 0.7f}, {-3, 0}, {0.75, 0.75}, {-3.75, 0}},
         {"ring 1.5", {0.7f, 0.7f, 0.7f}, {-3, 0}, {1.5, 1.5}, {-4.5, 0}},
         {"first moon", {0, 1, 0}, {-3.75, 0}, {0.2, 0.3}, {-3.95, 0}},
         {"second moon", {0, 0, 1}, {-1.5, 0}, {0.1, 0.1}, {-1.4, 0}},
         {"ring 0.3", {0.7f, 0.7f, 0.7f}, {-1.5, 0}, {0.3, 0.3}, {-1.2, 0}},
         {"satellite", {1, 0, 1}, {-1.2, 0}, {0.2, 0.1}, {-1, 0}},
     },
     {"second moon"}},
    // The satellite's rotation adds to the second moon's.
    {"f3 = f4 = 0.25",
     {0, 0, 0.25f, 0.25f},
     replaced(atRest,
              {
                  {"second moon", {0, 0, 1}, {3, 1.5}, {0.1, 0.1}, {3, 1.6}},
                  {"ring 0.3", {0.7f, 0.7f, 0.7f}, {3, 1.5}, {0.3, 0.3}, {3, 1.8}},
                  {"satellite", {1, 0, 1}, {2.7, 1.5}, {0.2, 0.1}, {2.5, 1.5}},
              }),
     {}},
};

class VelmoraScene : public ViewerWindow {};

TEST_F(VelmoraScene, EveryOutlineLandsWhereTheAccumulatedTurnsPutIt)
{
    for (const SceneCase &c : sceneCases) {
        setFractions(c.fractions);
        expectOutlines(c.name, feedbackOutlines(display), c.outlines, 1e-3);
    }
}

// Each outline passes through its first vertex in its own colour on screen
// (or, where a later outline covers that, through the opposite point).
TEST_F(VelmoraScene, FrontBufferShowsEachOutlineInItsColour)
{
    for (const SceneCase &c : sceneCases) {
        setFractions(c.fractions);
        display();
        Image image = frontImage();
        for (const ExpectedOutline &member : c.outlines) {
            Point probe = member.start;
            if (std::find(c.coveredStarts.begin(), c.coveredStarts.end(), member.member) !=
                c.coveredStarts.end())
                probe = {2 * member.centre.x - member.start.x,
                         2 * member.centre.y - member.start.y};
            EXPECT_TRUE(showsNear(image, probe, rgbOf(member.colour)))
                << c.name << ": no " << rgbOf(member.colour) << " near the " << member.member
                << " at (" << probe.x << ", " << probe.y << ")";
        }
    }
}

struct BodyCase {
    const char *name;
    void (*draw)();
    const float *colour;
    double semiAxisX; // along the frame's x-axis, where the outline starts
};

void ring2() { orbit(2.0f); }

// Every drawing function leaves the caller's frame as it was and its own
// colour current, and draws one outline around the current origin.
TEST_F(VelmoraScene, DrawingFunctionsKeepTheFrameAndLeaveTheirColour)
{
    const BodyCase cases[] = {
        {"sun", sun, yellow, 0.5},
        {"planet", planet, red, 0.2},
        {"moon1", moon1, green, 0.2},
        {"moon2", moon2, blue, 0.1},
        {"satellite", satellite, magenta, 0.2},
        {"orbit(2)", ring2, grey, 2},
    };
    display(); // the viewport of the initial size
    for (const BodyCase &c : cases) {
        glLoadIdentity();
        glTranslatef(-1, 2, 0);
        GLfloat before[16], after[16], colour[4];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        std::vector<Outline> outlines = feedbackOutlines(c.draw);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        glGetFloatv(GL_CURRENT_COLOR, colour);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(before[i], after[i]) << c.name << ": modelview entry " << i;
        EXPECT_TRUE(near(rgbOf(colour), rgbOf(c.colour), 0))
            << c.name << ": colour " << rgbOf(colour) << " left current";
        ASSERT_EQ(outlines.size(), 1u) << c.name;
        Point start = windowToWorld(outlines[0].from.front(), 500, 580);
        EXPECT_NEAR(start.x, -1 + c.semiAxisX, 1e-4) << c.name << ": first vertex";
        EXPECT_NEAR(start.y, 2, 1e-4) << c.name << ": first vertex";
    }
}

} // namespace
