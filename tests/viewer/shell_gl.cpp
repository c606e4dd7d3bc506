// The viewer shell on a real window (with gyrolet's scene): trace lines,
// the Fractions kept, the redraw a slider asks for, the drawing area and its
// mapping of the view, and the unit circle.
#include "scene_window.h"

#include "gl.h"
#include "viewer.h"

#include <GL/freeglut.h>
#include <cmath>

namespace {

class ViewerShell : public ViewerWindow {};

TEST_F(ViewerShell, ReshapeTracesTheSizeAndKeepsIt)
{
    EXPECT_EQ(captureStdout([] { reshape(321, 234); }), printedLines({reshapeLine(321, 234)}));
    EXPECT_EQ(windowWidth, 321);
    EXPECT_EQ(windowHeight, 234);

    glutSetWindow(window);
    glutReshapeWindow(640, 300);
    std::string out =
        captureStdout([] { pumpUntil([] { return windowWidth == 640 && windowHeight == 300; }); });
    EXPECT_EQ(out, printedLines({reshapeLine(640, 300)}));
}

struct SliderCase {
    const char *name;
    void (*callback)(float);
    float *global;
    float value;
    int slider; // the number its trace line names
};

TEST_F(ViewerShell, SliderCallbacksKeepAndTraceTheFraction)
{
    const SliderCase cases[] = {
        {"slider1 at a half", slider1, &sliderValue1, 0.5f, 1},
        {"slider2 at 107/431", slider2, &sliderValue2, 0.2482599f, 2},
        {"slider3 at the end", slider3, &sliderValue3, 1.0f, 3},
        {"slider4 at the start", slider4, &sliderValue4, 0.0f, 4},
        {"slider1 at 1/431", slider1, &sliderValue1, 1.0f / 431, 1},
        {"slider4 at 1e-7", slider4, &sliderValue4, 1e-7f, 4},
    };
    for (const SliderCase &c : cases) {
        std::string out = captureStdout([&] { c.callback(c.value); });
        EXPECT_EQ(out, printedLines({sliderLine(c.slider, c.value)})) << c.name;
        EXPECT_EQ(*c.global, c.value) << c.name;
    }
}

// The callback's redisplay request reaches the current window, which the kit
// makes the main window: the scene is redrawn with the new Fraction without
// anyone calling display().
TEST_F(ViewerShell, SliderCallbackRedrawsTheScene)
{
    Point greenEllipseStart{0.95, 3}; // where f1 = 0.25 puts it
    glutSetWindow(window);
    ASSERT_FALSE(showsNear(frontImage(), greenEllipseStart, {0, 255, 0}));
    captureStdout([] { slider1(0.25f); });
    EXPECT_TRUE(pumpUntil([&] {
        return showsNear(frontImage(), greenEllipseStart, {0, 255, 0});
    })) << "no redraw after slider1(0.25)";
}

struct AreaCase {
    int width, height;
    int viewportHeight;
};

// The drawing area is the window less its top 60 rows; a window 60 rows high
// or less has none, without a GL error and without a stale viewport.
TEST_F(ViewerShell, ViewportCoversTheWindowBelowItsTopSixtyRows)
{
    const AreaCase cases[] = {
        {500, 580, 520}, {800, 460, 400}, {300, 61, 1}, {200, 60, 0}, {200, 50, 0}, {120, 1, 0},
    };
    for (const AreaCase &c : cases) {
        captureStdout([&] { reshape(c.width, c.height); });
        glutSetWindow(window);
        while (glGetError() != GL_NO_ERROR) {
        }
        display();
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLenum error = glGetError();
        EXPECT_EQ(error, GLenum(GL_NO_ERROR))
            << c.width << " x " << c.height << ": GL error " << error;
        EXPECT_EQ(viewport[0], 0) << c.width << " x " << c.height;
        EXPECT_EQ(viewport[1], 0) << c.width << " x " << c.height;
        EXPECT_EQ(viewport[2], c.width) << c.width << " x " << c.height;
        EXPECT_EQ(viewport[3], c.viewportHeight) << c.width << " x " << c.height;
    }
}

struct StretchCase {
    int width, height;
};

// The view -5..5 fills the drawing area, stretched: the large circle of
// radius 3 touches x = +-3 and y = +-3 of the area, and the top 60 rows,
// outside it, are cleared white.
TEST_F(ViewerShell, PictureIsStretchedToTheDrawingArea)
{
    const StretchCase cases[] = {{500, 580}, {800, 460}, {400, 700}};
    const Point extremes[] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}};
    for (const StretchCase &c : cases) {
        resizeTo(c.width, c.height);
        display();
        Image image = frontImage();
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        for (Point p : extremes)
            EXPECT_TRUE(showsNear(image, p, {255, 0, 0}))
                << c.width << " x " << c.height << ": the large circle misses (" << p.x << ", "
                << p.y << ")";
        int dirty = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < image.width; ++x)
                dirty += !(image.at(x, y) == Rgb{255, 255, 255});
        EXPECT_EQ(dirty, 0) << c.width << " x " << c.height
                            << ": pixels in the top 60 rows not white";
    }
}

// At the initial size one unit is 50 pixels across and 52 up, and the
// world's origin lies at column 250, 320 rows from the top.
TEST_F(ViewerShell, InitialSizeMapsTheViewAsDocumented)
{
    display();
    Image image = frontImage();
    const struct {
        int column, row;
    } redPixels[] = {{100, 320}, {400, 320}, {250, 164}, {250, 476}};
    for (auto p : redPixels) {
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                found = found || near(image.at(p.column + dx, p.row + dy), {255, 0, 0});
        EXPECT_TRUE(found) << "no red near column " << p.column << ", row " << p.row;
    }
}

// A window too low for a drawing area shows nothing but the clear colour and
// keeps working when it grows again.
TEST_F(ViewerShell, WindowWithoutDrawingAreaStaysWhite)
{
    const StretchCase cases[] = {{200, 50}, {500, 60}};
    for (const StretchCase &c : cases) {
        resizeTo(c.width, c.height);
        while (glGetError() != GL_NO_ERROR) {
        }
        display();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.width << " x " << c.height;
        Image image = frontImage();
        int dirty = 0;
        for (Rgb pixel : image.pixels)
            dirty += !(pixel == Rgb{255, 255, 255});
        EXPECT_EQ(dirty, 0) << c.width << " x " << c.height << ": pixels not white";
    }
    resizeTo(500, 580);
    display();
    EXPECT_TRUE(showsNear(frontImage(), {-3, 0}, {255, 0, 0})) << "no picture after growing again";
}

// The unit circle as OpenGL receives it: 101 vertices on radius 1 from
// (1, 0) counter-clockwise in steps of 3.6 degrees, the last on the first.
TEST_F(ViewerShell, CircleIsAClosedHundredSidedPolygon)
{
    display(); // viewport of the initial size
    glColor3f(0.25f, 0.5f, 0.75f);
    glLoadIdentity();
    GLfloat before[16], after[16], colour[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    std::vector<Outline> outlines = feedbackOutlines(circle);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(before[i], after[i]) << "modelview entry " << i;
    EXPECT_EQ(colour[0], 0.25f);
    EXPECT_EQ(colour[1], 0.5f);
    EXPECT_EQ(colour[2], 0.75f);

    ASSERT_EQ(outlines.size(), 1u);
    const Outline &loop = outlines[0];
    ASSERT_EQ(loop.from.size(), 101u) << "segments of the loop";
    const double pi = std::acos(-1.0);
    for (size_t n = 0; n < 101; ++n) {
        Point p = windowToWorld(loop.from[n], 500, 580);
        double angle = 2 * pi * double(n % 100) / 100;
        EXPECT_NEAR(p.x, std::cos(angle), 1e-5) << "vertex " << n;
        EXPECT_NEAR(p.y, std::sin(angle), 1e-5) << "vertex " << n;
    }
    Point last = windowToWorld(loop.from[100], 500, 580);
    Point first = windowToWorld(loop.to[100], 500, 580);
    EXPECT_NEAR(std::hypot(last.x - first.x, last.y - first.y), 0, 1e-5) << "closing segment";
}

} // namespace
