// A copy of gyrolet (gyrolet/gyrolet.cpp) with one change, for the browser
// tests of the "This frame" panel's edits: the green ellipse moves out along
// its parent's x-axis before it turns, its glTranslatef before its glRotatef.
// The page that swaps those two calls of gyrolet must draw what this draws.
//
// gyrolet: a hierarchy of circles placed through the modelview matrix stack.
//
// A point travels around a large red circle.  It carries two blue rings, a
// green ellipse that spins around it on the smaller ring, and, on the larger
// ring, a small green circle that travels around it and carries a magenta
// ellipse spinning around its own centre.  Each member is placed relative to
// its parent, so moving a member moves everything it carries.
//
// The scene shows two ways of placing a member.  Travel translates it to a
// point computed with cosine and sine: the member keeps its parent's
// orientation.  Spin rotates the frame and then moves outwards along the
// turned x-axis: the member's own axes turn with it.
//
// Drag the four sliders along the top of the window (or press beside a knob
// to step it, or step the slider under the pointer with the arrow keys,
// Page Up and Page Down, Home and End):
//   slider 1  travel of the point around the large circle
//   slider 2  spin of the green ellipse around that point
//   slider 3  travel of the small circle around that point
//   slider 4  spin of the magenta ellipse around the small circle
// Every reshape and slider report prints a trace line.
#include "viewer.h"

#include <GL/glut.h>
#include <cmath>

const char viewerTitle[] = "Gyrolet v2";
const char viewerName[] = "gyrolet";
const char viewerAbout[] = "Turn a hierarchy of circles and ellipses with four sliders.\n";

// The drawn members, in the order they are drawn; each is the unit circle
// under a scale.
enum { largeCircle, smallRing, greenEllipse, largeRing, smallCircle, magentaEllipse };

struct Member {
    float colour[3]; // red, green, blue
    float scaleX;    // semi-axis along the member's own x-axis
    float scaleY;    // semi-axis along its own y-axis
};

static const Member members[] = {
    {{1, 0, 0}, 3.0f, 3.0f},   // large circle, around the world's origin
    {{0, 0, 1}, 0.75f, 0.75f}, // small ring, around the travelling point
    {{0, 1, 0}, 0.2f, 0.3f},   // green ellipse, on the small ring
    {{0, 0, 1}, 1.5f, 1.5f},   // large ring, around the travelling point
    {{0, 1, 0}, 0.3f, 0.3f},   // small circle, around the second travelling point
    {{1, 0, 1}, 0.2f, 0.1f},   // magenta ellipse, on the small circle
};

// Colour, scale and outline; the caller's pop undoes the scale.
static void drawMember(int member)
{
    const Member &m = members[member];
    glColor3f(m.colour[0], m.colour[1], m.colour[2]);
    glScalef(m.scaleX, m.scaleY, 1);
    circle();
}

// Moves the origin to the point at `fraction` of a turn on a circle of
// `radius` around it, without turning the axes.  The angle, its cosine and
// sine and the products are double precision; GL gets them as floats.
static void travel(float fraction, double radius)
{
    double angle = double(fraction) * 2.0 * 3.14159265;
    glTranslatef(float(radius * std::cos(angle)), float(radius * std::sin(angle)), 0);
}

// Turns the frame by `fraction` of a turn (degrees in single precision) and
// moves outwards along the turned x-axis.
static void spin(float fraction, float distance)
{
    glRotatef(fraction * 360.0f, 0, 0, 1);
    glTranslatef(distance, 0, 0);
}

void drawScene()
{
    glPushMatrix();
    drawMember(largeCircle);
    glPopMatrix();

    travel(sliderValue1, 3.0); // the travelling point, for the rest of the redraw

    glPushMatrix(); // frame of the travelling point
    glPushMatrix();
    drawMember(smallRing);
    glPopMatrix();
    glTranslatef(0.75f, 0, 0); // the change: the spin's two calls swapped
    glRotatef(sliderValue2 * 360.0f, 0, 0, 1);
    drawMember(greenEllipse);
    glPopMatrix();

    glPushMatrix();
    glPushMatrix();
    drawMember(largeRing);
    glPopMatrix();
    travel(sliderValue3, 1.5); // the second travelling point
    glPushMatrix();
    drawMember(smallCircle);
    glPopMatrix();
    spin(sliderValue4, 0.3f);
    drawMember(magentaEllipse);
    glPopMatrix();
}
