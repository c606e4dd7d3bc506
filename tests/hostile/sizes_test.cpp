// Tiny and huge windows: 1 x 1, 60 x 60, 69 pixels wide (the viewers'
// sliders get a 49-pixel track, with no room for the knob), 60 rows or
// fewer (no drawing area in a viewer), and the size of the screen.  At each
// size the program is pressed and dragged at its corners and its middle; it
// must keep running, print no number that is not finite, and make no GL
// error (Mesa reports each one under MESA_DEBUG).
#include <gtest/gtest.h> // before any X11 header

#include "child.h"
#include "subjects.h"
#include "xdriver.h"
#include "xserver.h"

#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct Size {
    int width, height;
};

const Size sizes[] = {{1, 1},    {60, 60},  {69, 580}, {69, 400}, {68, 300},    {300, 60},
                      {300, 59}, {300, 30}, {300, 1},  {1, 300},  {1600, 1200}, {500, 580}};

class Sizes : public testing::TestWithParam<Subject> {};

TEST_P(Sizes, EverySizeKeepsTheProgramRunningWithFiniteTraceAndNoGlError)
{
    const Subject &s = GetParam();
    VirtualScreen screen(1600, 1200);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Child program(s.path, screen.display, fds[1], {"MESA_DEBUG=1"});
    close(fds[1]);
    LineReader trace(fds[0]);
    XDriver x(screen.display);
    Window window = x.findWindow(s.title);
    ASSERT_NE(window, 0u) << program.errors();
    ASSERT_TRUE(trace.waitForLine(reshapeLine(s.width, s.height)));

    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        ASSERT_TRUE(x.resize(window, size.width, size.height));
        ASSERT_TRUE(trace.waitForLine(reshapeLine(size.width, size.height))) << program.errors();
        // press and drag at the corners, the middle, and where the first
        // slider's knob would be
        int right = size.width - 1, bottom = size.height - 1;
        for (auto [px, py] : {std::pair{0, 0},
                              {right, bottom},
                              {right / 2, bottom / 2},
                              {std::min(33, right), std::min(10, bottom)}}) {
            x.moveTo(window, px, py);
            x.press(1);
            x.moveTo(window, px + 7, py);
            x.moveTo(window, 3 * size.width, py);
            x.release(1);
        }
        // a resize makes a line: everything before it has been handled
        ASSERT_TRUE(x.resize(window, size.width + 1, size.height));
        ASSERT_TRUE(trace.waitForLine(reshapeLine(size.width + 1, size.height)))
            << program.errors();
        ASSERT_TRUE(program.running()) << program.errors();
    }
    for (const std::string &line : trace.lines) {
        EXPECT_FALSE(hasNonFinite(line)) << line;
        float fraction;
        if (readFraction(line, traceName(line), &fraction)) {
            EXPECT_TRUE(fraction >= 0 && fraction <= 1) << line;
        }
    }
    EXPECT_EQ(program.errors().find("Mesa: User error"), std::string::npos) << program.errors();
    close(fds[0]);
}

INSTANTIATE_TEST_SUITE_P(Programs, Sizes, testing::ValuesIn(subjects()),
                         [](const auto &info) { return subjectName(info.param); });

} // namespace
