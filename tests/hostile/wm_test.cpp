// Under a real window manager: openbox reparents each program's window
// into a decorated frame and places it where it likes.  The client window
// is found by its title and every position is translated from it; a drag
// goes step by step, each step waiting for the trace line it causes
// (openbox may hold motion back while it decides what a click means), and
// the final state is checked on the screen and in the trace.
#include <gtest/gtest.h> // before any X11 header

#include "child.h"
#include "desktops.h"
#include "subjects.h"
#include "xdriver.h"
#include "xserver.h"

#include <X11/keysym.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class UnderOpenbox : public testing::TestWithParam<Subject> {};

TEST_P(UnderOpenbox, DraggingWorksInADecoratedWindow)
{
    const Subject &s = GetParam();
    VirtualScreen screen;
    Openbox openbox(screen.display);
    ASSERT_TRUE(openbox.ready) << "openbox did not finish starting:\n" << openbox.log();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Child program(s.path, screen.display, fds[1], {"MESA_DEBUG=1"});
    close(fds[1]);
    LineReader trace(fds[0]);
    XDriver x(screen.display);
    Window window = x.findWindow(s.title);
    ASSERT_NE(window, 0u) << program.errors() << openbox.log();
    ASSERT_TRUE(trace.waitForLine(reshapeLine(s.width, s.height)));
    // the window really is inside a frame
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(x.display, window, &root, &parent, &children, &count));
    if (children)
        XFree(children);
    EXPECT_NE(parent, root) << "openbox did not reparent the window";
    ASSERT_TRUE(x.waitForPixel(window, s.probeX, s.probeY, s.before));

    bool tabrin = std::string(s.name) == "tabrin";
    x.moveTo(window, s.fromX, s.dragY);
    x.press(1);
    ASSERT_TRUE(trace.waitForLine(tabrin ? mouseLine(0, 0, s.fromX, s.dragY) : sliderLine(1, 0.0)))
        << "the press never arrived";
    for (int at = s.fromX + 20; at <= s.toX; at += 20) {
        x.moveTo(window, at, s.dragY);
        // tabrin traces the motion; a viewer reports the knob 'at - fromX'
        // pixels along its 480-pixel track
        std::string expected =
            tabrin ? motionLine(at, s.dragY)
                   : sliderLine(1, kitFraction(kitKnob::lowest + at - s.fromX, 480));
        ASSERT_TRUE(trace.waitForLine(expected)) << "no \"" << expected << "\"";
    }
    x.release(1);
    if (tabrin) {
        EXPECT_TRUE(trace.waitForLine(mouseLine(0, 1, s.toX, s.dragY)));
    }
    EXPECT_TRUE(waitUntil([&] { return nearAny(x.pixel(window, s.probeX, s.probeY), s.after); }))
        << "pixel " << x.pixel(window, s.probeX, s.probeY);
    EXPECT_TRUE(program.running()) << program.errors();
    EXPECT_EQ(program.errors().find("Mesa: User error"), std::string::npos) << program.errors();
    close(fds[0]);
}

// Keys go to the window that has the focus, and within it to the subwindow
// under the pointer: End on a viewer's first slider, Tab in tabrin.
TEST_P(UnderOpenbox, KeysReachTheFocusedWindowAndTheSliderUnderThePointer)
{
    const Subject &s = GetParam();
    VirtualScreen screen;
    Openbox openbox(screen.display);
    ASSERT_TRUE(openbox.ready) << "openbox did not finish starting:\n" << openbox.log();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Child program(s.path, screen.display, fds[1], {});
    close(fds[1]);
    LineReader trace(fds[0]);
    XDriver x(screen.display);
    Window window = x.findWindow(s.title);
    ASSERT_NE(window, 0u) << program.errors() << openbox.log();
    ASSERT_TRUE(trace.waitForLine(reshapeLine(s.width, s.height)));
    ASSERT_TRUE(x.waitForPixel(window, s.probeX, s.probeY, s.before));
    // As a user would, click the window (in a corner where no program does
    // anything with a click) so that openbox gives it the focus, whether or
    // not it gave a new window the focus already.
    x.moveTo(window, s.width - 5, s.height - 5);
    x.press(1);
    x.release(1);
    ASSERT_TRUE(waitUntil(
        [&] {
            Window focus;
            int revert;
            XGetInputFocus(x.display, &focus, &revert);
            return focus == window;
        },
        30000))
        << "openbox never gave the window the focus";

    // openbox holds the pointer's events back while it decides on a click,
    // and the keyboard's are not held: tap only once the pointer is there.
    bool tabrin = std::string(s.name) == "tabrin";
    x.moveTo(window, s.fromX, s.dragY);
    ASSERT_TRUE(waitUntil([&] {
        Window root, child;
        int rootX, rootY, atX, atY;
        unsigned mask;
        return XQueryPointer(x.display, window, &root, &child, &rootX, &rootY, &atX, &atY, &mask) &&
               atX == s.fromX && atY == s.dragY;
    })) << "the pointer never reached the window";
    x.tap(tabrin ? XK_Tab : XK_End);
    std::string expected = tabrin ? keyboardLine(9, s.fromX, s.dragY) : sliderLine(1, 1.0);
    EXPECT_TRUE(trace.waitForLine(expected)) << "no \"" << expected << "\"";
    EXPECT_TRUE(program.running()) << program.errors();
    close(fds[0]);
}

INSTANTIATE_TEST_SUITE_P(Programs, UnderOpenbox, testing::ValuesIn(subjects()),
                         [](const auto &info) { return subjectName(info.param); });

} // namespace
