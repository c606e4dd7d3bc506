// A copy of velmora (velmora/velmora.cpp) with one change, for the browser
// tests of the "This frame" panel's edits: the push and pop around the first
// moon are gone, so the second moon goes on from the first moon's frame.  The
// page that mutes that glPushMatrix of velmora must draw what this draws.
//
// velmora: orbits placed through the modelview matrix stack.
//
// A yellow sun sits at the centre with a red planet on a grey orbit ring
// around it.  Two moons, green and blue, circle the planet on their own rings,
// and a magenta satellite circles the blue moon.  Every motion is a rotation
// about the parent's centre followed by a move outwards along the turned
// x-axis, applied on top of the parent's own placement, so each child turns
// with everything above it: move the planet and both moons and the satellite
// swing around the sun with it.
//
// Drag the four sliders along the top of the window (or press beside a knob
// to step it, or step the slider under the pointer with the arrow keys,
// Page Up and Page Down, Home and End):
//   slider 1  the planet's orbit around the sun
//   slider 2  the green moon's orbit around the planet
//   slider 3  the blue moon's orbit around the planet (carrying the satellite)
//   slider 4  the satellite's orbit around the blue moon
// A moon's or the satellite's angle counts from the line joining its parent
// to the parent's own parent.  Every reshape and slider report prints a trace
// line.
#include "velmora.h"
#include "viewer.h"

#include <GL/glut.h>

const char viewerTitle[] = "Velmora";
const char viewerName[] = "velmora";
const char viewerAbout[] = "Turn a sun, a planet, two moons and a satellite with four sliders.\n";

// The bodies, each the unit circle under a scale.
enum { sunBody, planetBody, moon1Body, moon2Body, satelliteBody };

struct Body {
    float colour[3]; // red, green, blue
    float scaleX;    // semi-axis along the body's own x-axis
    float scaleY;    // semi-axis along its own y-axis
};

static const Body bodies[] = {
    {{1, 1, 0}, 0.5f, 0.5f}, // sun
    {{1, 0, 0}, 0.2f, 0.2f}, // planet
    {{0, 1, 0}, 0.2f, 0.3f}, // first moon
    {{0, 0, 1}, 0.1f, 0.1f}, // second moon
    {{1, 0, 1}, 0.2f, 0.1f}, // satellite
};

const float orbitGrey = 0.7f;

// The colour stays current after the call; the caller's frame is unchanged.
static void drawBody(int body)
{
    const Body &b = bodies[body];
    glColor3f(b.colour[0], b.colour[1], b.colour[2]);
    glPushMatrix();
    glScalef(b.scaleX, b.scaleY, 1);
    circle();
    glPopMatrix();
}

void sun() { drawBody(sunBody); }
void planet() { drawBody(planetBody); }
void moon1() { drawBody(moon1Body); }
void moon2() { drawBody(moon2Body); }
void satellite() { drawBody(satelliteBody); }

// A grey ring of `radius` around the current origin.
void orbit(float radius)
{
    glColor3f(orbitGrey, orbitGrey, orbitGrey);
    glPushMatrix();
    glScalef(radius, radius, 1);
    circle();
    glPopMatrix();
}

// Turns the frame by `fraction` of a turn (degrees in single precision) about
// the current origin and moves outwards along the turned x-axis.
static void swing(float fraction, float distance)
{
    glRotatef(fraction * 360.0f, 0, 0, 1);
    glTranslatef(distance, 0, 0);
}

void drawScene()
{
    sun();
    orbit(3.0f);
    swing(sliderValue1, 3.0f); // the planet's frame
    planet();
    orbit(0.75f);
    orbit(1.5f);

    // the change: no push and pop around the first moon
    swing(sliderValue2, 0.75f);
    moon1();

    swing(sliderValue3, 1.5f); // the second moon's frame
    moon2();
    orbit(0.3f);
    swing(sliderValue4, 0.3f);
    satellite();
}
