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
//   down K          the key pressed and held (pressed again, it repeats)
//   up K            and released
//   advance MS      the program's clock moved on by MS ms, waited for: the
//                   program gets a clock file in GLUI_TEST_CLOCK, which a
//                   program linked with teacher_clock.cpp runs on
//   item L N C      the pointer onto entry N (from 1) of the L-th pop-up
//                   menu open (they stack in the order they opened), which
//                   has C entries; waits for that menu to show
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
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A folder of its own for the program's clock file.
std::string clockFolder()
{
    char folder[] = "/tmp/desktop-replay-XXXXXX";
    return mkdtemp(folder) ? folder : "/tmp";
}

struct Replay {
    explicit Replay(const std::string &path)
        : folder(clockFolder()), clock(folder + "/clock"),
          program(path, screen.display, {"GLUI_TEST_CLOCK=" + clock}), x(screen.display)
    {
    }
    ~Replay()
    {
        std::remove(clock.c_str());
        std::remove((clock + ".reached").c_str());
        rmdir(folder.c_str());
    }
    Replay(const Replay &) = delete;
    Replay &operator=(const Replay &) = delete;

    VirtualScreen screen;
    std::string folder, clock;
    Program program;
    XDriver x;
    Window window = 0;
    size_t passed = 0; // trace lines passed on so far
    long time = 0;     // the program's clock, ms
};

// Moves the program's clock on and waits until the program has reached
// the new time.
bool advance(Replay &r, long ms)
{
    r.time += ms;
    std::string part = r.clock + ".part";
    std::ofstream(part) << r.time << "\n";
    std::rename(part.c_str(), r.clock.c_str());
    std::string reached = r.clock + ".reached";
    return waitUntil(
        [&] {
            long at = -1;
            std::ifstream(reached) >> at;
            return at == r.time;
        },
        20000);
}

// The pop-up menus that show: the screen's mapped override-redirect
// windows other than the program's, bottom first, as they stack.
std::vector<Window> menus(Replay &r)
{
    std::vector<Window> found;
    Window root = DefaultRootWindow(r.x.display), parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(r.x.display, root, &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (children[i] != r.window && XGetWindowAttributes(r.x.display, children[i], &a) &&
            a.map_state == IsViewable && a.override_redirect)
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

// The pointer onto entry `n` of the `count` entries of the `level`-th
// menu; waits until GLUT shows the entry lit, as it does for the entry
// under the pointer (white, where the others are grey), so that a press
// that follows chooses it.  A menu not yet drawn is black.  Now and then
// freeglut misses the motion onto the entry, or draws the menu black
// again: the pointer then leaves the menu below and comes back, until the entry
// lights.
bool pointAtItem(Replay &r, int level, int n, int count)
{
    std::vector<Window> open;
    if (!waitUntil(
            [&] {
                open = menus(r);
                return int(open.size()) >= level;
            },
            20000))
        return false;
    Window menu = open[size_t(level - 1)];
    int x = 0, y = 0, width = 0, height = 0;
    r.x.geometry(menu, x, y, width, height);
    int middle = (2 * n - 1) * height / (2 * count);
    if (!waitUntil([&] { return !(r.x.pixel(menu, 3, middle) == Rgb{0, 0, 0}); }, 20000))
        return false;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt)
            r.x.moveToRoot(x + width / 2, y + height + 10); // off it, to draw it again
        r.x.moveToRoot(x + width / 2, y + middle);
        if (waitUntil([&] { return r.x.pixel(menu, 3, middle) == Rgb{255, 255, 255}; }, 1000))
            return true;
    }
    return false;
}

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
    int a = 0, b = 0, c = 0;
    std::string key;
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
        std::string modifier;
        words >> key >> modifier;
        KeySym symbol = XStringToKeysym(key.c_str());
        KeySym held = modifier.empty() ? NoSymbol : XStringToKeysym(modifier.c_str());
        if (symbol == NoSymbol || (!modifier.empty() && held == NoSymbol))
            return "no such key: " + command;
        r.x.tap(symbol, held);
    } else if ((verb == "down" || verb == "up") && words >> key) {
        KeySym symbol = XStringToKeysym(key.c_str());
        if (symbol == NoSymbol)
            return "no such key: " + command;
        if (verb == "down")
            r.x.keyDown(symbol);
        else
            r.x.keyUp(symbol);
    } else if (verb == "advance" && words >> a && a >= 0) {
        if (!advance(r, a))
            return "the program's clock did not reach " + std::to_string(r.time) + " ms";
    } else if (verb == "item" && words >> a >> b >> c && a >= 1 && b >= 1 && c >= b) {
        if (!pointAtItem(r, a, b, c))
            return "no pop-up menu " + std::to_string(a) + " showed with entry " +
                   std::to_string(b) + " lit";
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
