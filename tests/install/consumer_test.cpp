// The README's example program, built as C and as C++ against the installed
// kit through CMake and through pkg-config, runs on a virtual X server: a
// press beside the slider's knob steps it, and the square's grey follows.
//
// The programs are in CONSUMERS_DIR/LANGUAGE_WAY/shade, where the fixtures
// built them against the kit in the install prefix; CONSUMERS_DIR from the
// environment names programs built against another kit: the unpacked
// Debian package, or the one installed with apt-get.
#include <gtest/gtest.h> // before any X11 header

#include "program.h"
#include "xdriver.h"
#include "xserver.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct Consumer {
    const char *language; // c or cxx: which compiler built it
    const char *way;      // cmake or pkgconfig: how it found the kit
};

std::string name(const Consumer &row) { return std::string(row.language) + "_" + row.way; }

// Names the row in test listings and failure messages.
void PrintTo(const Consumer &row, std::ostream *out) { *out << name(row); }

const Consumer consumers[] = {
    {"c", "cmake"},
    {"c", "pkgconfig"},
    {"cxx", "cmake"},
    {"cxx", "pkgconfig"},
};

std::string programPath(const Consumer &row)
{
    const char *fromEnvironment = std::getenv("CONSUMERS_DIR");
    std::string dir = fromEnvironment && *fromEnvironment ? fromEnvironment : CONSUMERS_DIR;
    return dir + "/" + name(row) + "/shade";
}

class InstalledKit : public testing::TestWithParam<Consumer> {};

TEST_P(InstalledKit, SliderStepLightensTheWindow)
{
    const Consumer &c = GetParam();
    std::string path = programPath(c);
    VirtualScreen screen;
    Program program(path, screen.display);
    XDriver x(screen.display);
    Window window = x.findWindow("Shade");
    ASSERT_NE(window, 0u) << path << " showed no window";

    // The square in the middle of the window starts at the slider's first
    // Fraction, 0.5, on the window's blue.
    const int probeX = 150, probeY = 150;
    Rgb start = rgbOf(0.5f, 0.5f, 0.5f);
    Rgb background = rgbOf(0.2f, 0.3f, 0.5f);
    ASSERT_TRUE(x.waitForPixel(window, probeX, probeY, start))
        << name(c) << ": expected " << start << ", is " << x.pixel(window, probeX, probeY);

    // The slider runs from x 10 to 290 at y 10..30; its knob is in the middle,
    // so a press near the right end steps it towards 1.  It takes that place
    // some time after the window first shows (its subwindow is resized at the
    // first reshape), so wait until its track shows where the press goes.
    const int pressX = 285, pressY = 20;
    ASSERT_TRUE(waitUntil([&] {
        Rgb there = x.pixel(window, pressX, pressY);
        return !near(there, start) && !near(there, background);
    })) << name(c)
        << ": no slider track at (" << pressX << ", " << pressY << ")";
    x.moveTo(window, pressX, pressY);
    x.press();
    bool lighter = waitUntil([&] { return x.pixel(window, probeX, probeY).r > start.r + 5; });
    x.release();
    EXPECT_TRUE(lighter) << name(c) << ": after a press beside the knob the window is still "
                         << x.pixel(window, probeX, probeY);
}

INSTANTIATE_TEST_SUITE_P(Ways, InstalledKit, testing::ValuesIn(consumers),
                         [](const testing::TestParamInfo<Consumer> &info) {
                             return name(info.param);
                         });

} // namespace
