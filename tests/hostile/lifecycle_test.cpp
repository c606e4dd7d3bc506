// The ends of a program's life in hostile surroundings: no display to open,
// and a window closed by the user, after which the program must end cleanly
// (under the sanitizers: with no leak of its own).
#include <gtest/gtest.h> // before any X11 header

#include "child.h"
#include "subjects.h"
#include "xdriver.h"
#include "xserver.h"

#include <X11/Xatom.h>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Lifecycle : public testing::TestWithParam<Subject> {};

// No display at all, or one where no server listens: a message that says
// so, and a non-zero exit status rather than a signal.
TEST_P(Lifecycle, NoDisplayEndsWithAMessageAndAFailureStatus)
{
    for (const char *display : {"", ":65000"}) {
        SCOPED_TRACE(std::string("DISPLAY \"") + display + "\"");
        Child program(GetParam().path, display, -1);
        int status = program.waitForExit();
        ASSERT_NE(status, -1) << "still running";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n"
                                       << program.errors();
        EXPECT_NE(WEXITSTATUS(status), 0);
        EXPECT_NE(program.errors().find("failed to open display"), std::string::npos)
            << program.errors();
        EXPECT_EQ(program.errors().find("Sanitizer"), std::string::npos) << program.errors();
    }
}

// The window manager's close button: freeglut ends the program, whose exit
// runs the leak check of a sanitizer build.
TEST_P(Lifecycle, ClosingTheWindowEndsTheProgramCleanly)
{
    VirtualScreen screen;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const char *sanitizer = std::getenv("ASAN_OPTIONS");
    Child program(
        GetParam().path, screen.display, fds[1],
        {"LD_PRELOAD=" KEEP_LIBRARIES_PATH,
         std::string("ASAN_OPTIONS=verify_asan_link_order=0:") + (sanitizer ? sanitizer : "")});
    close(fds[1]);
    LineReader trace(fds[0]);
    XDriver x(screen.display);
    Window window = x.findWindow(GetParam().title);
    ASSERT_NE(window, 0u) << program.errors();
    // work the window a little first
    x.moveTo(window, GetParam().fromX, GetParam().dragY);
    x.press(1);
    x.moveTo(window, GetParam().toX, GetParam().dragY);
    x.release(1);
    ASSERT_TRUE(x.resize(window, 333, 222));
    ASSERT_TRUE(trace.waitForLine(reshapeLine(333, 222)));

    XEvent closing = {};
    closing.xclient.type = ClientMessage;
    closing.xclient.window = window;
    closing.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
    closing.xclient.format = 32;
    closing.xclient.data.l[0] = long(XInternAtom(x.display, "WM_DELETE_WINDOW", False));
    closing.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.display, window, False, NoEventMask, &closing);
    XSync(x.display, False);
    trace.drain(0);

    int status = program.waitForExit(20000);
    ASSERT_NE(status, -1) << "the program goes on after its window was closed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << program.errors();
    EXPECT_EQ(program.errors().find("Sanitizer"), std::string::npos) << program.errors();
    close(fds[0]);
}

INSTANTIATE_TEST_SUITE_P(Programs, Lifecycle, testing::ValuesIn(subjects()),
                         [](const auto &info) { return subjectName(info.param); });

} // namespace
