// On a Wayland desktop the programs reach X through Xwayland: weston's
// headless compositor runs it here.  Input made with XTest does not reach
// clients there, but a window's own pixels can be read (the root window of
// a rootless Xwayland has none), so each program must start and draw its
// first picture right.
#include <gtest/gtest.h> // before any X11 header

#include "child.h"
#include "desktops.h"
#include "picture.h"
#include "subjects.h"
#include "view_mapping.h"
#include "xdriver.h"

#include <X11/Xutil.h>
#include <string>
#include <unistd.h>

namespace {

// The window's own pixels, row 0 at the top; empty if they can't be read.
Image windowImage(Display *display, Window window)
{
    Image result;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a))
        return result;
    XImage *image =
        XGetImage(display, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image)
        return result;
    result.width = a.width;
    result.height = a.height;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            result.pixels.push_back({int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)});
        }
    XDestroyImage(image);
    return result;
}

// What the first picture must show: tabrin's whole box tree; a viewer's
// first knob at the start of its track, white margins and the outlines
// that cross the world's x-axis left of the centre, where nothing else is.
std::string firstPictureMismatches(const Subject &s, const Image &image)
{
    if (image.width != s.width || image.height != s.height)
        return "the window is " + std::to_string(image.width) + " x " +
               std::to_string(image.height);
    if (std::string(s.name) == "tabrin")
        return pictureMismatches(image, initialOffsets);
    std::string problems;
    if (!near(image.at(18, 10), rgbOf(kitColour::knobFace)))
        problems += "no knob at the start of slider 1; ";
    if (!near(image.at(5, 5), {255, 255, 255}) || !near(image.at(495, 300), {255, 255, 255}))
        problems += "margins not white; ";
    auto worldPixel = [&](Point world, Rgb colour) { return showsNear(image, world, colour, 1); };
    if (std::string(s.name) == "gyrolet" && !worldPixel({-3, 0}, {255, 0, 0}))
        problems += "no red circle through (-3, 0); ";
    if (std::string(s.name) == "velmora" &&
        (!worldPixel({-0.5, 0}, {255, 255, 0}) || !worldPixel({-3, 0}, rgbOf(0.7f, 0.7f, 0.7f))))
        problems += "no sun or no orbit ring; ";
    return problems;
}

class OnWayland : public testing::TestWithParam<Subject> {};

TEST_P(OnWayland, StartsAndDrawsItsFirstPictureThroughXwayland)
{
    const Subject &s = GetParam();
    Weston weston;
    ASSERT_FALSE(weston.display.empty()) << "weston named no X display; its log:\n" << weston.log();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Child program(s.path, weston.display, fds[1], {"MESA_DEBUG=1"});
    close(fds[1]);
    LineReader trace(fds[0]);
    EXPECT_TRUE(trace.waitForLine(reshapeLine(s.width, s.height), 20000))
        << program.errors() << "\nweston's log:\n"
        << weston.log();

    XDriver x(weston.display);
    Window window = x.findWindow(s.title, 20000);
    ASSERT_NE(window, 0u) << program.errors();
    std::string problems;
    bool drawn = waitUntil([&] {
        problems = firstPictureMismatches(s, windowImage(x.display, window));
        return problems.empty();
    });
    EXPECT_TRUE(drawn) << problems;
    EXPECT_TRUE(program.running()) << program.errors();
    EXPECT_EQ(program.errors().find("Mesa: User error"), std::string::npos) << program.errors();
    close(fds[0]);
}

INSTANTIATE_TEST_SUITE_P(Programs, OnWayland, testing::ValuesIn(subjects()),
                         [](const auto &info) { return subjectName(info.param); });

} // namespace
