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
#include <vector>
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

// --help and --version need no display: each prints on standard output and
// ends with status 0 before GLUT opens anything, wherever it stands among
// GLUT's options (but not as the value of -display or -geometry, where it
// names a display or a geometry).  The first of the two wins.
TEST_P(Lifecycle, HelpAndVersionAnswerWithoutADisplay)
{
    const Subject &s = GetParam();
    const std::string version = std::string(s.name) + " " + HIERARCHIES2D_VERSION;
    const struct Case {
        std::vector<std::string> arguments;
        bool help; // the usage, else the version
    } cases[] = {
        {{"--help"}, true},
        {{"--version"}, false},
        {{"-sync", "-iconic", "--help"}, true},
        {{"-geometry", "300x200+0+0", "--version", "--help"}, false},
        {{"--help", "--version"}, true},
    };
    for (const Case &c : cases) {
        std::string line;
        for (const std::string &a : c.arguments)
            line += " " + a;
        SCOPED_TRACE(s.name + line);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        Child program(s.path, "", fds[1], {}, c.arguments);
        close(fds[1]);
        int status = program.waitForExit();
        LineReader output(fds[0]);
        while (output.readSome(1000)) {
        }
        close(fds[0]);
        ASSERT_NE(status, -1) << "still running";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                                   << program.errors();
        EXPECT_EQ(program.errors(), "");
        if (!c.help) {
            EXPECT_EQ(output.lines, std::vector<std::string>{version});
            continue;
        }
        ASSERT_FALSE(output.lines.empty());
        EXPECT_EQ(output.lines[0], "Usage: " + std::string(s.name) + " [GLUT option ...]");
        std::string all = output.linesSince(0);
        for (const char *option : {"-display NAME", "-geometry WxH+X+Y", "-iconic", "-direct",
                                   "-indirect", "-gldebug", "-sync", "--help", "--version"})
            EXPECT_NE(all.find("  " + std::string(option) + " "), std::string::npos)
                << option << " is missing:\n"
                << all;
        // each program's own keys
        for (const char *key : std::string(s.name) == "tabrin"
                                   ? std::vector<const char *>{"Tab, Up", "Escape"}
                                   : std::vector<const char *>{"Page Up", "Home", "wheel"})
            EXPECT_NE(all.find(key), std::string::npos) << key << " is missing:\n" << all;
    }
    // the value of -display is a display's name, even "--help": GLUT then
    // fails to open it
    Child program(s.path, "", -1, {}, {"-display", "--help"});
    int status = program.waitForExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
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
