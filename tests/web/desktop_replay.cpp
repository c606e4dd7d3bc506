// desktop_replay PROGRAM TITLE
//
// The desktop side of the differential test: starts PROGRAM on its own
// virtual X server, finds its window titled TITLE and works it by the
// commands read from standard input, one a line:
//
//   move X Y        the pointer to point (X, Y) of the window (may lie outside)
//   press B         GLUT button B (0, 1, 2) down, through XTest
//   release B       and up
//   resize W H      the window resized to W x H, waited for
//   key K [M]       a tap of the key whose X keysym is named K (held inside
//                   modifier M, such as Shift_L), through XTest; the keys
//                   go to the window under the pointer
//   lines N         waits until the program has printed N trace lines in all
//   picture FILE    saves what the window shows (subwindows and all) as PNG
//   windows         lists the window's subwindows: "window X Y W H" each
//
// Every trace line read from the program is passed on as "trace LINE" as
// soon as a command has read it; each command ends with "ok", or with
// "failed WHY" when it could not be done within its bound.  Input ends the
// program.
#include "program.h"
#include "xdriver.h"
#include "xserver.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

struct Replay {
    explicit Replay(const std::string &path) : program(path, screen.display), x(screen.display) {}

    VirtualScreen screen;
    Program program;
    XDriver x;
    Window window = 0;
    size_t passed = 0; // trace lines passed on so far
};

// Passes on the trace lines read since the last call.
void passOn(Replay &r)
{
    r.program.drain(0);
    for (; r.passed < r.program.lines.size(); ++r.passed)
        std::cout << "trace " << r.program.lines[r.passed] << "\n";
}

void listSubwindows(Replay &r)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(r.x.display, r.window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(r.x.display, children[i], &a))
            std::cout << "window " << a.x << " " << a.y << " " << a.width << " " << a.height
                      << "\n";
    }
    if (children)
        XFree(children);
}

// Carries out one command; "" when done, else why it failed.
std::string carryOut(Replay &r, const std::string &command)
{
    std::istringstream words(command);
    std::string verb;
    words >> verb;
    int a = 0, b = 0;
    if (verb == "move" && words >> a >> b) {
        r.x.moveTo(r.window, a, b);
    } else if ((verb == "press" || verb == "release") && words >> a && a >= 0 && a <= 2) {
        if (verb == "press")
            r.x.press(a + 1); // X numbers the buttons from 1
        else
            r.x.release(a + 1);
    } else if (verb == "resize" && words >> a >> b && a > 0 && b > 0) {
        if (!r.x.resize(r.window, a, b))
            return "the window did not take the size " + std::to_string(a) + " x " +
                   std::to_string(b);
    } else if (verb == "key") {
        std::string key, modifier;
        words >> key >> modifier;
        KeySym symbol = XStringToKeysym(key.c_str());
        KeySym held = modifier.empty() ? NoSymbol : XStringToKeysym(modifier.c_str());
        if (symbol == NoSymbol || (!modifier.empty() && held == NoSymbol))
            return "no such key: " + command;
        r.x.tap(symbol, held);
    } else if (verb == "lines" && words >> a && a >= 0) {
        if (!r.program.waitForLines(size_t(a), 20000))
            return std::to_string(r.program.lines.size()) + " trace lines, not " +
                   std::to_string(a);
    } else if (verb == "picture") {
        std::string file;
        std::getline(words >> std::ws, file);
        if (file.empty() || !savePng(r.x.grab(r.window), file))
            return "cannot write the picture to \"" + file + "\"";
    } else if (verb == "windows") {
        listSubwindows(r);
    } else {
        return "unknown command: " + command;
    }
    return "";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM TITLE < COMMANDS\n", argv[0]);
        return 2;
    }
    Replay r(argv[1]);
    r.window = r.x.findWindow(argv[2], 20000);
    if (!r.window) {
        std::cout << "failed no window titled \"" << argv[2] << "\"" << std::endl;
        return 1;
    }
    std::cout << "ok" << std::endl;
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command.empty())
            continue;
        std::string why = carryOut(r, command);
        passOn(r);
        if (why.empty())
            std::cout << "ok" << std::endl;
        else
            std::cout << "failed " << why << std::endl;
    }
    return 0;
}
