// snapshot PROGRAM FILE.png
//
// Starts PROGRAM (tabrin, gyrolet or velmora, by the name of its file) on a
// private virtual X server, waits for its main window, titled as the table
// of programs says, to show its first picture, and saves that picture as a
// PNG file.
// Used where there is no display to show the program on, and to make the
// pictures of the README.
#include "image.h"
#include "program.h"
#include "vocabulary.h"
#include "xdriver.h"
#include "xserver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

static bool sameImage(const Image &a, const Image &b)
{
    return a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size() &&
           std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin());
}

static bool blank(const Image &image)
{
    return std::all_of(image.pixels.begin(), image.pixels.end(), [](Rgb c) {
        return c == Rgb{0, 0, 0};
    });
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM FILE.png\n", argv[0]);
        return 2;
    }
    std::string path = argv[1];
    const char *title = programEntry(path.substr(path.rfind('/') + 1)).title;
    VirtualScreen screen(1280, 1024);
    Program program(path, screen.display);
    XDriver x(screen.display);
    Window window = x.findWindow(title, 20000);
    if (!window || !program.waitForLines(1, 20000)) {
        std::fprintf(stderr, "%s showed no window titled \"%s\"\n", argv[1], title);
        return 1;
    }
    // The first picture is there once the window shows something (a new
    // window is black) and its pixels have stopped changing for a while.
    using Clock = std::chrono::steady_clock;
    Image last = x.grab(window);
    Clock::time_point since = Clock::now();
    waitUntil(
        [&] {
            Image now = x.grab(window);
            if (!sameImage(now, last) || blank(now)) {
                last = now;
                since = Clock::now();
            }
            return Clock::now() - since > std::chrono::milliseconds(300);
        },
        20000);
    if (!savePng(last, argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
