/*
 * Gives each test a real GLUT window in a known state, turns what OpenGL draws into outlines
 * through feedback mode, and checks them against expected shapes. A test usually sets the
 * Fractions, passes a drawing function to feedbackOutlines and hands the result to expectOutlines.
 * That comparison must come before the next resize, because it converts the points with the
 * current windowWidth and windowHeight.
 */
#include "scene_window.h"

#include "gl.h"
#include "viewer.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cmath>
#include <sstream>

void ViewerWindow::SetUp()
{
    // The Fractions are globals that outlive the window, so values from the preceding test would
    // otherwise turn this scene.
    const float zero[4] = {0, 0, 0, 0};
    setFractions(zero);
    // the viewers' main window: gyrolet's and velmora's are alike
    const ProgramEntry &viewer = programEntry("gyrolet");
    window = createWindowOf(viewer);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    // gluOrtho2D multiplies the current matrix, hence the identity first.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-5, 5, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(1, 1, 1, 0);
    glLineWidth(1);
    // A failed ASSERT leaves just the lambda, but gtest still skips the test body after a fatal
    // failure in SetUp.
    captureStdout([&] {
        ASSERT_TRUE(pumpUntilMapped());
        ASSERT_TRUE(pumpUntil(
            [&] { return windowWidth == viewer.width && windowHeight == viewer.height; }));
    });
}

void ViewerWindow::TearDown()
{
    glutDestroyWindow(window);
    // freeglut defers the destruction to its event loop, so one pass completes it.
    glutMainLoopEvent();
}

void ViewerWindow::resizeTo(int width, int height)
{
    glutReshapeWindow(width, height);
    captureStdout([&] {
        ASSERT_TRUE(pumpUntil([&] { return windowWidth == width && windowHeight == height; }))
            << "no reshape to " << width << " x " << height;
    });
}

void ViewerWindow::setFractions(const float fractions[4])
{
    sliderValue1 = fractions[0];
    sliderValue2 = fractions[1];
    sliderValue3 = fractions[2];
    sliderValue4 = fractions[3];
}

std::vector<Outline> feedbackOutlines(const std::function<void()> &draw)
{
    // At 15 floats a segment this holds about 8700 segments. On overflow glRenderMode returns a
    // negative count, the loop below never runs and the result is empty.
    std::vector<GLfloat> buffer(1 << 17);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflowed";

    // GL_3D_COLOR in RGBA mode: x, y, z, then red, green, blue, alpha.
    const int vertexSize = 7;
    std::vector<Outline> outlines;
    for (GLint i = 0; i < used;) {
        GLint token = GLint(buffer[size_t(i)]);
        // Other tokens have records of other lengths, so parsing cannot go on past one.
        if (token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) {
            ADD_FAILURE() << "feedback token " << token << " is not a line";
            break;
        }
        const GLfloat *a = &buffer[size_t(i) + 1];
        const GLfloat *b = a + vertexSize;
        // Mesa emits no line-reset tokens, so an outline is a run of
        // segments each starting where the one before it ended.
        Point from{a[0], a[1]};
        // After a segment ending at (10, 20), one starting there extends the outline, while one
        // starting at (12, 20) opens a new one.
        bool continues = !outlines.empty() &&
                         std::fabs(outlines.back().to.back().x - from.x) < 1e-3 &&
                         std::fabs(outlines.back().to.back().y - from.y) < 1e-3;
        if (!continues)
            outlines.push_back({{a[3], a[4], a[5]}, {}, {}});
        outlines.back().from.push_back(from);
        outlines.back().to.push_back({b[0], b[1]});
        i += 1 + 2 * vertexSize;
    }
    return outlines;
}

Rgb rgbOf(const float colour[3]) { return rgbOf(colour[0], colour[1], colour[2]); }

static std::string show(Point p)
{
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

static bool close(Point a, Point b, double tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

void expectOutlines(const std::string &scene, const std::vector<Outline> &actual,
                    const std::vector<ExpectedOutline> &expected, double tolerance)
{
    // Stops here on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(actual.size(), expected.size()) << scene << ": number of outlines";
    for (size_t i = 0; i < expected.size(); ++i) {
        const ExpectedOutline &want = expected[i];
        const Outline &got = actual[i];
        // The inverted box makes the first point set both corners. Both end lists count, because
        // an open strip has its last point in `to` alone.
        Point lo{1e9, 1e9}, hi{-1e9, -1e9};
        for (const std::vector<Point> *ends : {&got.from, &got.to})
            for (Point window : *ends) {
                Point p = windowToWorld(window, windowWidth, windowHeight);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        // A planet spanning x 2.8 to 3.2 gives centre 3 and half extent 0.2.
        Point centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        Point extent{(hi.x - lo.x) / 2, (hi.y - lo.y) / 2};
        Point start = windowToWorld(got.from.front(), windowWidth, windowHeight);
        std::string where = scene + ", " + want.member + " (outline " + std::to_string(i + 1) + ")";
        EXPECT_TRUE(near(rgbOf(got.colour), rgbOf(want.colour), 0))
            << where << ": colour " << rgbOf(want.colour) << " expected, got " << rgbOf(got.colour);
        EXPECT_TRUE(close(centre, want.centre, tolerance))
            << where << ": centre " << show(want.centre) << " expected, got " << show(centre);
        EXPECT_TRUE(close(extent, want.extent, tolerance))
            << where << ": half extent " << show(want.extent) << " expected, got " << show(extent);
        EXPECT_TRUE(close(start, want.start, tolerance))
            << where << ": first vertex " << show(want.start) << " expected, got " << show(start);
    }
}
