// gyrolet's circle hierarchy on a real window: where real OpenGL puts every
// outline for the fraction sets that show travel and spin apart, and the
// pixels that the drawing leaves in the front buffer.
#include "scene_window.h"

#include "gl.h"
#include "viewer.h"

#include <GL/freeglut.h>

namespace {

struct SceneCase {
    const char *name;
    float fractions[4];
    std::vector<ExpectedOutline> outlines; // in drawing order
};

// Zero fractions: the travelling point A at (3, 0), the second one B at
// (4.5, 0); every member unturned.
const std::vector<ExpectedOutline> atRest = {
    {"large circle", {1, 0, 0}, {0, 0}, {3, 3}, {3, 0}},
    {"small ring", {0, 0, 1}, {3, 0}, {0.75, 0.75}, {3.75, 0}},
    {"green ellipse", {0, 1, 0}, {3.75, 0}, {0.2, 0.3}, {3.95, 0}},
    {"large ring", {0, 0, 1}, {3, 0}, {1.5, 1.5}, {4.5, 0}},
    {"small circle", {0, 1, 0}, {4.5, 0}, {0.3, 0.3}, {4.8, 0}},
    {"magenta ellipse", {1, 0, 1}, {4.8, 0}, {0.2, 0.1}, {5, 0}},
};

const std::vector<SceneCase> sceneCases = {
    {"all fractions 0", {0, 0, 0, 0}, atRest},
    {"a full turn on every slider", {1, 1, 1, 1}, atRest},
    // Travel moves the whole group without turning it.
    {"f1 = 0.25",
     {0.25f, 0, 0, 0},
     {
         {"large circle", {1, 0, 0}, {0, 0}, {3, 3}, {3, 0}},
         {"small ring", {0, 0, 1}, {0, 3}, {0.75, 0.75}, {0.75, 3}},
         {"green ellipse", {0, 1, 0}, {0.75, 3}, {0.2, 0.3}, {0.95, 3}},
         {"large ring", {0, 0, 1}, {0, 3}, {1.5, 1.5}, {1.5, 3}},
         {"small circle", {0, 1, 0}, {1.5, 3}, {0.3, 0.3}, {1.8, 3}},
         {"magenta ellipse", {1, 0, 1}, {1.8, 3}, {0.2, 0.1}, {2, 3}},
     }},
    // Spin turns the green ellipse's own axes: its 0.2 semi-axis now points up.
    {"f2 = 0.25",
     {0, 0.25f, 0, 0},
     {
         atRest[0],
         atRest[1],
         {"green ellipse", {0, 1, 0}, {3, 0.75}, {0.3, 0.2}, {3, 0.95}},
         atRest[3],
         atRest[4],
         atRest[5],
     }},
    {"f1 = f3 = f4 = 0.25",
     {0.25f, 0, 0.25f, 0.25f},
     {
         {"large circle", {1, 0, 0}, {0, 0}, {3, 3}, {3, 0}},
         {"small ring", {0, 0, 1}, {0, 3}, {0.75, 0.75}, {0.75, 3}},
         {"green ellipse", {0, 1, 0}, {0.75, 3}, {0.2, 0.3}, {0.95, 3}},
         {"large ring", {0, 0, 1}, {0, 3}, {1.5, 1.5}, {1.5, 3}},
         {"small circle", {0, 1, 0}, {0, 4.5}, {0.3, 0.3}, {0.3, 4.5}},
         {"magenta ellipse", {1, 0, 1}, {0, 4.8}, {0.1, 0.2}, {0, 5}},
     }},
    // f4 = 0 keeps the magenta ellipse on the +x side of B wherever B is.
    {"f1 = f3 = 0.5",
     {0.5f, 0, 0.5f, 0},
     {
         {"large circle", {1, 0, 0}, {0, 0}, {3, 3}, {3, 0}},
         {"small ring", {0, 0, 1}, {-3, 0}, {0.75, 0.75}, {-2.25, 0}},
         {"green ellipse", {0, 1, 0}, {-2.25, 0}, {0.2, 0.3}, {-2.05, 0}},
         {"large ring", {0, 0, 1}, {-3, 0}, {1.5, 1.5}, {-1.5, 0}},
         {"small circle", {0, 1, 0}, {-4.5, 0}, {0.3, 0.3}, {-4.2, 0}},
         {"magenta ellipse", {1, 0, 1}, {-4.2, 0}, {0.2, 0.1}, {-4, 0}},
     }},
    // Half a turn of spin points each ellipse's own x-axis back at its centre.
    {"f2 = f4 = 0.5",
     {0, 0.5f, 0, 0.5f},
     {
         atRest[0],
         atRest[1],
         {"green ellipse", {0, 1, 0}, {2.25, 0}, {0.2, 0.3}, {2.05, 0}},
         atRest[3],
         atRest[4],
         {"magenta ellipse", {1, 0, 1}, {4.2, 0}, {0.2, 0.1}, {4, 0}},
     }},
};

class GyroletScene : public ViewerWindow {};

TEST_F(GyroletScene, EveryOutlineLandsWhereItsParentsPutIt)
{
    for (const SceneCase &c : sceneCases) {
        setFractions(c.fractions);
        expectOutlines(c.name, feedbackOutlines(display), c.outlines, 1e-3);
    }
}

// The pixels on screen: each outline passes through its first vertex in its
// own colour (nothing drawn later runs near that point in these cases).
TEST_F(GyroletScene, FrontBufferShowsEachOutlineInItsColour)
{
    for (const SceneCase &c : sceneCases) {
        setFractions(c.fractions);
        display();
        Image image = frontImage();
        for (const ExpectedOutline &member : c.outlines)
            EXPECT_TRUE(showsNear(image, member.start, rgbOf(member.colour)))
                << c.name << ": no " << rgbOf(member.colour) << " near the " << member.member
                << "'s first vertex (" << member.start.x << ", " << member.start.y << ")";
    }
}

} // namespace
