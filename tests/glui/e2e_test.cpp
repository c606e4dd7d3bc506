// The slider kit in real programs on their own virtual X servers, driven
// through XTest: trace lines and the pixels on the screen.
//
// Where a test shows that something does not happen, it ends with a
// marker: a press on another knob, whose trace line comes after anything
// the earlier events could still have caused.
#include <gtest/gtest.h> // before Xlib, whose macros clash with it

#include "program.h"
#include "xdriver.h"
#include "xserver.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

// The report of slider `name` with its knob at `knob` on a track of
// `length` pixels.
static std::string at(const std::string &name, int knob, int length)
{
    return sliderLine(name, kitFraction(knob, length));
}

static const Rgb knobFace = rgbOf(kitColour::knobFace);
static const Rgb litKnobFace = rgbOf(kitColour::litKnobFace);

// A program with its window on the screen and its first layout traced; a
// clocked host's clock is the file `clockFile` (empty for the others).
struct Running {
    Running(const std::string &path, const std::string &title, int width, int height,
            const std::vector<std::string> &arguments, const std::string &clock = "")
        : clockFile(clock),
          program(path, screen.display,
                  clock.empty() ? std::vector<std::string>{}
                                : std::vector<std::string>{"GLUI_TEST_CLOCK=" + clock},
                  arguments),
          x(screen.display)
    {
        window = x.findWindow(title);
        EXPECT_NE(window, 0u) << "no window titled " << title;
        EXPECT_TRUE(program.waitForLine(reshapeLine(width, height))) << program.linesSince(0);
        first = program.cursor;
    }

    // Presses and releases within one request batch, so the program sees
    // the release long before any 500 ms repeat.
    void click(int button = 1)
    {
        XTestFakeButtonEvent(x.display, unsigned(button), True, CurrentTime);
        XTestFakeButtonEvent(x.display, unsigned(button), False, CurrentTime);
        XSync(x.display, False);
    }

    // Waits for `expected` as the next lines, and checks that no other
    // lines came in between.
    void expectLines(const std::vector<std::string> &expected)
    {
        size_t from = program.cursor;
        ASSERT_TRUE(program.waitForLines(from + expected.size()))
            << "expected " << expected.size() << " lines, got:\n"
            << program.linesSince(from);
        std::vector<std::string> got(program.lines.begin() + long(from),
                                     program.lines.begin() + long(from + expected.size()));
        EXPECT_EQ(got, expected) << "lines:\n" << program.linesSince(from);
        program.cursor = from + expected.size();
    }

    ~Running()
    {
        if (!clockFile.empty())
            std::remove(clockFile.c_str());
    }

    // Moves a clocked host's clock on to `time` (ms since it started): the
    // time goes into the file whole, through a rename, so that the host
    // never reads half of it.
    void advanceTo(long time)
    {
        std::string partial = clockFile + ".new";
        FILE *file = std::fopen(partial.c_str(), "w");
        ASSERT_NE(file, nullptr) << partial;
        std::fprintf(file, "%ld\n", time);
        std::fclose(file);
        ASSERT_EQ(std::rename(partial.c_str(), clockFile.c_str()), 0) << clockFile;
    }

    std::string clockFile;
    VirtualScreen screen;
    Program program;
    XDriver x;
    Window window = 0;
    size_t first = 0;
};

// The knob face of a horizontal slider at (left, top) with its knob at k.
static bool waitForKnob(Running &r, int left, int top, int knob, Rgb face = knobFace)
{
    return r.x.waitForPixel(r.window, left + knob + 10, top + 10, face);
}

// The host with sliders "a" and "b", 480 x 20 at (10, 0) and (10, 20) in a
// 500 x 100 window, both drawn at their places: freeglut lays subwindows
// out one by one, so one slider on the screen says nothing of the other.
static std::unique_ptr<Running> host(float a, float b = 0.0f, int width = 500, int height = 100,
                                     bool clocked = false)
{
    char first[64], second[64];
    std::snprintf(first, sizeof first, "h,10,0,-10,20,%.7f,a", double(a));
    std::snprintf(second, sizeof second, "h,10,20,-10,20,%.7f,b", double(b));
    char size[32];
    std::snprintf(size, sizeof size, "%dx%d", width, height);
    std::string clock;
    if (clocked) {
        static int hosts = 0; // clocked hosts started by this process
        clock = testing::TempDir() + "glui_clock_" + std::to_string(getpid()) + "_" +
                std::to_string(++hosts);
    }
    auto running = std::make_unique<Running>(clocked ? GLUI_CLOCKED_HOST_PATH : GLUI_HOST_PATH,
                                             "Slider host", width, height,
                                             std::vector<std::string>{size, first, second}, clock);
    int length = width - 20;
    EXPECT_TRUE(waitForKnob(*running, 10, 0, 23 + int(float(length - 49) * a)));
    EXPECT_TRUE(waitForKnob(*running, 10, 20, 23 + int(float(length - 49) * b)));
    return running;
}

TEST(SliderE2E, PressOnTheKnobReportsOnceWithAnyButton)
{
    auto r = host(0.0f);
    for (int button : {1, 2, 3}) {
        r->x.moveTo(r->window, 10 + 30, 10);
        r->x.press(button);
        r->x.release(button);
    }
    r->x.moveTo(r->window, 10 + 23, 30); // marker: b's knob
    r->click();
    r->expectLines({at("a", 23, 480), at("a", 23, 480), at("a", 23, 480), at("b", 23, 480)});
}

// Right of a knob at 23, held: a step to 42 at once, then repeats 19 pixels
// each past the pointer; the 23rd step reaches 454 and reports exactly 1
// once, and the repeat ends although the button is still held.  On the
// host's clock, which stands still until the test moves it, each step
// comes exactly on time: at the press, 500 ms later, then every 20 ms, and
// the tick at 940 ms ends the chain.
TEST(SliderE2E, HeldPressBesideStepsToTheEnd)
{
    auto r = host(0.0f, 0.0f, 500, 100, true);
    r->x.moveTo(r->window, 10 + 300, 10);
    r->x.press();
    r->expectLines({at("a", 42, 480)});
    r->advanceTo(10000);
    std::vector<std::string> expected;
    for (int step = 2; step <= 23; ++step) {
        expected.push_back("timer " + std::to_string(500 + 20 * (step - 2)));
        expected.push_back(step < 23 ? at("a", 23 + 19 * step, 480) : sliderLine("a", 1.0));
    }
    expected.push_back("timer 940");
    expected.push_back("clock 10000");
    r->expectLines(expected);
    ASSERT_TRUE(waitForKnob(*r, 10, 0, 454));
    r->x.moveTo(r->window, 10 + 200, 12); // motion while held: no drag
    r->x.release();
    r->x.moveTo(r->window, 10 + 23, 30);
    r->click();
    r->expectLines({at("b", 23, 480)});
}

// A press beside a knob released at once steps once.  A press beside
// another slider before the first one's 500 ms tick starts a chain of its
// own and leaves the first slider alone.  On the host's clock both ticks
// fall due at 500 ms: the first press's ends its chain, the second's
// steps b, and b's next tick, at 520 ms after its release, ends that chain.
TEST(SliderE2E, ReleasedPressStepsOnceAndTheNextPressHasItsOwnChain)
{
    auto r = host(0.0f, 0.0f, 500, 100, true);
    r->x.moveTo(r->window, 10 + 300, 10);
    r->click();
    r->x.moveTo(r->window, 10 + 300, 30);
    r->x.press();
    r->expectLines({at("a", 42, 480), at("b", 42, 480)});
    r->advanceTo(500);
    r->expectLines({"timer 500", "timer 500", at("b", 61, 480), "clock 500"});
    r->x.release();
    ASSERT_TRUE(waitForKnob(*r, 10, 0, 42));
    r->x.moveTo(r->window, 10 + 42, 10); // marker: a's knob, where one step left it
    r->click();
    r->expectLines({at("a", 42, 480)});
    r->advanceTo(10000);
    r->expectLines({"timer 520", "clock 10000"});
}

// Knob 100, press at x 110: motion to 150 moves it to 140; to 479, outside
// the acceptance window, leaves it; to 470 moves it by 320, clamped to
// 454; back to 460 gives 444.  Every motion reports; the release doesn't.
TEST(SliderE2E, DragFollowsThePointer)
{
    auto r = host(float(77.5 / 431.0));
    r->x.moveTo(r->window, 10 + 110, 10);
    r->x.press();
    for (int x : {150, 479, 470, 460})
        r->x.moveTo(r->window, 10 + x, 10);
    r->x.release();
    r->x.moveTo(r->window, 10 + 23, 30);
    r->click();
    r->expectLines({at("a", 100, 480), at("a", 140, 480), at("a", 140, 480), sliderLine("a", 1.0),
                    at("a", 444, 480), at("b", 23, 480)});
    // the release leaves the knob looking lit until the next redraw, which
    // the pointer passing over the track brings
    r->x.moveTo(r->window, 10 + 200, 10);
    EXPECT_TRUE(waitForKnob(*r, 10, 0, 444));
}

// Hovering over the knob lights it, moving off unlights it; passing the
// pointer over a slider reports nothing, nor does motion while a press
// beside a knob is held.
TEST(SliderE2E, HoverLightsTheKnobAndMotionAloneReportsNothing)
{
    auto r = host(0.0f);
    r->x.moveTo(r->window, 10 + 30, 5);
    EXPECT_TRUE(waitForKnob(*r, 10, 0, 23, litKnobFace)) << "the knob did not light";
    r->x.moveTo(r->window, 10 + 200, 5);
    EXPECT_TRUE(waitForKnob(*r, 10, 0, 23)) << "the knob stayed lit";
    r->x.moveTo(r->window, 10 + 42, 15);
    EXPECT_TRUE(waitForKnob(*r, 10, 0, 23, litKnobFace)) << "the knob's last lit pixel";
    r->x.moveTo(r->window, 10 + 43, 15);
    EXPECT_TRUE(waitForKnob(*r, 10, 0, 23)) << "lit one pixel past the hit zone";

    // left of the knob at its start: the step goes nowhere, and the held
    // button's motions are no drag
    r->x.moveTo(r->window, 10 + 2, 10);
    r->x.press();
    for (int x : {100, 300, 20, 470})
        r->x.moveTo(r->window, 10 + x, 10);
    r->x.release();
    r->x.moveTo(r->window, 10 + 23, 30);
    r->click();
    r->expectLines({at("a", 23, 480), at("b", 23, 480)});
}

// A vertical slider counts from the bottom: a press below the knob steps it
// towards 0, above it towards 1.
TEST(SliderE2E, VerticalSliderStepsTowardZeroBelowTheKnob)
{
    auto r = std::make_unique<Running>(
        GLUI_HOST_PATH, "Slider host", 100, 400,
        std::vector<std::string>{"100x400", "v,10,30,20,300,1.0,v", "h,0,360,100,20,0.0,h"});
    ASSERT_TRUE(waitForKnob(*r, 0, 360, 23));
    // knob 274 from the bottom of 300 rows: window rows 30 + 300 - 274
    ASSERT_TRUE(r->x.waitForPixel(r->window, 20, 30 + 300 - 274 - 10, knobFace));
    r->x.moveTo(r->window, 20, 30 + 200);
    r->click();
    ASSERT_TRUE(r->x.waitForPixel(r->window, 20, 30 + 300 - 262 - 10, knobFace));
    r->x.moveTo(r->window, 20, 30 + 5);
    r->click();
    r->x.moveTo(r->window, 23, 370); // marker
    r->click();
    r->expectLines({at("v", 262, 300), sliderLine("v", 1.0), at("h", 23, 100)});
}

// After the window widens, a knob keeps its Fraction at its new place,
// where a press finds it.  (The first layout, at the same length, already
// settles b's knob from 130 to 129.)
TEST(SliderE2E, KnobKeepsItsFractionWhenTheWindowWidens)
{
    // b's knob stands at 130 at creation and at 129 after the first layout,
    // which keeps its Fraction: a press on the knob reports knob 130's
    auto r = host(1.0f, 0.25f);
    r->x.moveTo(r->window, 10 + 129, 30);
    r->click();
    r->expectLines({at("b", 130, 480)});
    ASSERT_TRUE(r->x.resize(r->window, 800, 100));
    ASSERT_TRUE(r->program.waitForLine(reshapeLine(800, 100)));
    EXPECT_TRUE(waitForKnob(*r, 10, 0, 754));
    EXPECT_TRUE(waitForKnob(*r, 10, 20, 204));
    r->x.moveTo(r->window, 10 + 754, 10);
    r->click();
    r->x.moveTo(r->window, 10 + 204, 30);
    r->click();
    r->expectLines({sliderLine("a", 1.0), at("b", 130, 480)});
}

// The kit's example: its four sliders where it places them, a press on the
// vertical one traced.
TEST(SliderE2E, ExampleShowsItsSlidersAndTracesAPress)
{
    Running r(GLUI_EXAMPLE_PATH, "Slider example", 400, 300, {});
    // vertical: x 10, y 10, 20 x 280, knob 137 of 280 from the bottom (138
    // at creation, one lower after the first layout)
    EXPECT_TRUE(r.x.waitForPixel(r.window, 20, 10 + 280 - 137 - 10, knobFace));
    // top: x 40, y 10, 320 x 20, knob 158
    EXPECT_TRUE(r.x.waitForPixel(r.window, 40 + 158 + 10, 20, knobFace));
    // right: x 370, y 10, 20 x 250, knob 23 from the bottom
    EXPECT_TRUE(r.x.waitForPixel(r.window, 380, 10 + 250 - 23 - 10, knobFace));
    // bottom: x 40, y 270, 350 x 20, knob 23
    EXPECT_TRUE(r.x.waitForPixel(r.window, 40 + 23 + 10, 280, knobFace));
    r.x.moveTo(r.window, 20, 10 + 270); // below the vertical knob
    r.click();
    r.expectLines({at("vertical", 125, 280)});
}

// Real key events go to the slider under the pointer, and to the host's own
// callbacks of its window anywhere else in it: the kit takes nothing of
// them.
TEST(SliderE2E, KeysGoToTheSliderUnderThePointerAndTheRestToTheWindow)
{
    auto r = host(0.0f);
    r->x.moveTo(r->window, 10 + 300, 10); // over a, beside its knob
    r->x.tap(XK_Right);
    r->x.tap(XK_Page_Up);
    r->x.moveTo(r->window, 10 + 300, 30); // over b
    r->x.tap(XK_End);
    r->x.tap(XK_Left);
    r->x.moveTo(r->window, 250, 70); // below the sliders
    r->x.tap(XK_Right);
    r->x.tap(XK_a);
    r->x.moveTo(r->window, 10 + 300, 10);
    r->x.tap(XK_Home);
    r->expectLines({at("a", 42, 480), at("a", 137, 480), sliderLine("b", 1.0), at("b", 434, 480),
                    specialLine(102, 250, 70), keyboardLine(97, 250, 70), at("a", 23, 480)});
    EXPECT_TRUE(waitForKnob(*r, 10, 0, 23));
    EXPECT_TRUE(waitForKnob(*r, 10, 20, 434));
}

// A held key steps at the keyboard's own repeat rate, one step per repeat,
// and stops with the release: the marker, a press on b's knob after it,
// is the last line.
TEST(SliderE2E, HeldKeyStepsAtTheKeyboardsRepeatRate)
{
    auto r = host(0.0f);
    r->x.moveTo(r->window, 10 + 300, 10);
    r->x.keyDown(XK_Right);
    r->expectLines({at("a", 42, 480), at("a", 61, 480), at("a", 80, 480)});
    r->x.keyUp(XK_Right);
    r->x.moveTo(r->window, 10 + 23, 30);
    r->click();
    ASSERT_TRUE(r->program.waitForLine(at("b", 23, 480))) << r->program.linesSince(r->first);
    std::vector<std::string> expected;
    for (int knob = 42; expected.size() + 1 < r->program.lines.size() - r->first; knob += 19)
        expected.push_back(at("a", knob, 480));
    expected.push_back(at("b", 23, 480));
    std::vector<std::string> got(r->program.lines.begin() + long(r->first), r->program.lines.end());
    EXPECT_EQ(got, expected);
}

// While a button holds a slider, keys do nothing: a drag goes on by the
// pointer alone, and after the release the same key works.
TEST(SliderE2E, KeysWaitWhileAButtonHoldsASlider)
{
    auto r = host(0.0f);
    r->x.moveTo(r->window, 10 + 23, 10); // on a's knob
    r->x.press();
    r->x.tap(XK_End);
    r->x.moveTo(r->window, 10 + 63, 10);
    r->x.tap(XK_Page_Up);
    r->x.release();
    r->x.tap(XK_End);
    r->expectLines({at("a", 23, 480), at("a", 63, 480), sliderLine("a", 1.0)});
}

// A window narrowed to 1 pixel, through sizes where every track is too
// short for its knob, and widened again: every knob stands where it stood,
// and a press on it reports the Fraction it had, so the program's value
// and the knob still agree.  Nothing reports on the way.
TEST(SliderE2E, NarrowingToOnePixelAndBackKeepsEveryFraction)
{
    // a: knob 130 at creation, 129 after the first layout; b: at its end;
    // c: at its start on a 450-pixel track; v: vertical, 330 rows, knob 191
    // at creation and 190 after the first layout
    Running r(GLUI_HOST_PATH, "Slider host", 500, 400,
              {"500x400", "h,10,0,-10,20,0.25,a", "h,10,20,-10,20,1.0,b", "h,40,60,-10,20,0.0,c",
               "v,10,60,20,-10,0.6,v"});
    const struct Knob {
        const char *name;
        int left, top, knob;
        bool vertical;
        std::string report;
    } knobs[] = {{"a", 10, 0, 129, false, at("a", 130, 480)},
                 {"b", 10, 20, 454, false, sliderLine("b", 1.0)},
                 {"c", 40, 60, 23, false, sliderLine("c", 0.0)},
                 {"v", 10, 60, 190, true, at("v", 191, 330)}};
    // the point of a knob's face, clear of its grooves, in the window
    auto face = [](const Knob &k, int &x, int &y) {
        x = k.vertical ? k.left + 10 : k.left + k.knob + 10;
        y = k.vertical ? k.top + 330 - k.knob - 10 : k.top + 10;
    };
    auto standWhereTheyStood = [&](const char *when) {
        for (const Knob &k : knobs) {
            int x, y;
            face(k, x, y);
            EXPECT_TRUE(r.x.waitForPixel(r.window, x, y, knobFace))
                << k.name << "'s knob is not at " << k.knob << " " << when;
        }
    };
    standWhereTheyStood("at the start");
    for (int size : {60, 1, 60, 500}) {
        int height = size == 500 ? 400 : size;
        ASSERT_TRUE(r.x.resize(r.window, size, height));
        ASSERT_TRUE(r.program.waitForLine(reshapeLine(size, height)))
            << r.program.linesSince(r.first);
    }
    standWhereTheyStood("after the window was 1 pixel");
    std::vector<std::string> expected;
    for (const Knob &k : knobs) {
        int x, y;
        face(k, x, y);
        r.x.moveTo(r.window, x, y);
        r.click();
        expected.push_back(k.report);
    }
    r.expectLines(expected);
}

// Wheel notches over a slider step it one step each, up and right towards
// 1, down and left towards 0; their releases report nothing.  A notch
// during a drag steps the knob and the drag goes on.
TEST(SliderE2E, WheelStepsBothWaysAndLeavesADragAlone)
{
    auto r = host(0.5f); // knob 238
    r->x.moveTo(r->window, 10 + 100, 10);
    // X's buttons 4 and 5 are the wheel up and down, 6 and 7 left and right
    for (int button : {4, 5, 7, 6}) {
        r->x.press(button);
        r->x.release(button);
    }
    r->expectLines({at("a", 257, 480), at("a", 237, 480), at("a", 256, 480), at("a", 236, 480)});
    ASSERT_TRUE(waitForKnob(*r, 10, 0, 236));

    r->x.moveTo(r->window, 10 + 236, 10);
    r->x.press();
    r->x.moveTo(r->window, 10 + 256, 10);
    r->x.press(4);
    r->x.release(4);
    r->x.moveTo(r->window, 10 + 266, 10);
    r->x.press(5);
    r->x.release(5);
    r->x.moveTo(r->window, 10 + 270, 10);
    r->x.release();
    r->x.moveTo(r->window, 10 + 23, 30); // marker: b's knob
    r->click();
    r->expectLines({at("a", 236, 480), at("a", 256, 480), at("a", 275, 480), at("a", 285, 480),
                    at("a", 265, 480), at("a", 269, 480), at("b", 23, 480)});
}
