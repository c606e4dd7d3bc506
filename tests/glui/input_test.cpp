// Pointer and keyboard input of the slider kit, its callbacks called directly on a real
// slider subwindow, with what the kit asks of GLUT recorded: this binary is
// linked with --wrap for glutTimerFunc (requests are kept, and the tests
// run them on a clock of their own, in the order of their due times, as
// GLUT does) and for glutPostRedisplay (passed on, and noted).
#include "slider_window.h"

#include "gl.h"

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <functional>
#include <string>
#include <vector>

// --- what the kit asks of GLUT --------------------------------------------

struct TimerRequest {
    unsigned ms;
    void (*callback)(int);
    int value;
    long due;
};
static std::vector<TimerRequest> timerRequests; // every request, in order
static std::vector<TimerRequest> pendingTimers; // not yet run
static long clockMs = 0;                        // the tests' own clock

// Redisplays and reports in the order they happened.
struct Event {
    enum { redisplay, report } kind;
    int window;     // the redisplayed window, or the current one at a report
    float fraction; // of a report
    long time;      // the tests' clock when it happened
};
static std::vector<Event> events;

extern "C" void __real_glutPostRedisplay(void);

extern "C" void __wrap_glutTimerFunc(unsigned ms, void (*callback)(int), int value)
{
    TimerRequest request = {ms, callback, value, clockMs + long(ms)};
    timerRequests.push_back(request);
    pendingTimers.push_back(request);
}

extern "C" void __wrap_glutPostRedisplay(void)
{
    events.push_back({Event::redisplay, glutGetWindow(), 0.0f, clockMs});
    __real_glutPostRedisplay();
}

// Runs the pending timers due by `time`, earliest first and, among equal
// due times, in the order they were asked for.
static void runClockTo(long time)
{
    for (;;) {
        size_t next = pendingTimers.size();
        for (size_t i = 0; i < pendingTimers.size(); ++i)
            if (pendingTimers[i].due <= time &&
                (next == pendingTimers.size() || pendingTimers[i].due < pendingTimers[next].due))
                next = i;
        if (next == pendingTimers.size())
            break;
        TimerRequest request = pendingTimers[next];
        pendingTimers.erase(pendingTimers.begin() + long(next));
        clockMs = request.due;
        request.callback(request.value);
    }
    clockMs = time;
}

static void record(float fraction)
{
    events.push_back({Event::report, glutGetWindow(), fraction, clockMs});
}

static std::vector<float> reports()
{
    std::vector<float> fractions;
    for (const Event &e : events)
        if (e.kind == Event::report)
            fractions.push_back(e.fraction);
    return fractions;
}

// When each report came, on the tests' clock.
static std::vector<long> reportTimes()
{
    std::vector<long> times;
    for (const Event &e : events)
        if (e.kind == Event::report)
            times.push_back(e.time);
    return times;
}

template <typename T> static std::string show(const std::vector<T> &values)
{
    std::string text;
    for (T v : values)
        text += " " + std::to_string(v);
    return text.empty() ? " none" : text;
}

// --- the slider ------------------------------------------------------------

// The viewers' first slider: 480 x 20 at (10, 0) in a 500 x 580 window, and
// a vertical one beside it for the cases that need one.
class SliderInput : public testing::Test {
protected:
    void SetUp() override
    {
        parent = openParent(500, 580);
        int window = gluiHorizontalSlider(parent, 10, 0, -10, 20, 0.0f, record);
        int upright = gluiVerticalSlider(parent, 10, 100, 20, 300, 0.0f, record);
        slider = _gluiSliderOfWindow(window);
        vertical = _gluiSliderOfWindow(upright);
        ASSERT_TRUE(waitForLayout(parent, 500, 580));
        ASSERT_TRUE(waitForGeometry(window, {10, 0, 480, 20}));
        ASSERT_TRUE(waitForGeometry(upright, {10, 100, 20, 300}));
        events.clear();
        timerRequests.clear();
        pendingTimers.clear();
        clockMs = 0;
    }
    void TearDown() override { closeAll(); }

    // The callbacks as GLUT calls them: the receiving subwindow current.
    void mouse(GLUIslider *s, int state, int x, int y, int button = GLUT_LEFT_BUTTON)
    {
        glutSetWindow(s->window);
        _gluiMouse(button, state, x, y);
    }
    void motion(GLUIslider *s, int x, int y)
    {
        glutSetWindow(s->window);
        _gluiMotion(x, y);
    }
    void passive(GLUIslider *s, int x, int y)
    {
        glutSetWindow(s->window);
        _gluiPassive(x, y);
    }
    void key(GLUIslider *s, int special, int x = 300, int y = 10)
    {
        glutSetWindow(s->window);
        _gluiSpecial(special, x, y);
    }

    int parent = 0;
    GLUIslider *slider = nullptr, *vertical = nullptr;
};

// Every report posts the slider's redisplay first, then runs the callback
// with the parent current; the parent stays current afterwards.
TEST_F(SliderInput, ReportRedrawsSliderThenCallsBackWithParentCurrent)
{
    putKnob(slider, 100);
    mouse(slider, GLUT_DOWN, 300, 10); // beside: a step
    mouse(slider, GLUT_UP, 300, 10);
    mouse(slider, GLUT_DOWN, 119, 10); // on the knob: a drag
    motion(slider, 150, 10);
    ASSERT_EQ(events.size(), 6u);
    for (size_t i = 0; i < events.size(); i += 2) {
        EXPECT_EQ(events[i].kind, Event::redisplay) << "event " << i;
        EXPECT_EQ(events[i].window, slider->window) << "event " << i;
        EXPECT_EQ(events[i + 1].kind, Event::report) << "event " << i + 1;
        EXPECT_EQ(events[i + 1].window, parent) << "current window in the callback";
    }
    EXPECT_EQ(glutGetWindow(), parent) << "current window after a report";
}

TEST_F(SliderInput, PressOnKnobReportsOnceForEveryButton)
{
    for (int button : {GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON}) {
        events.clear();
        putKnob(slider, 100);
        mouse(slider, GLUT_DOWN, 110, 10, button);
        EXPECT_EQ(reports(), std::vector<float>{77.0f / 431.0f}) << "button " << button;
        EXPECT_EQ(slider->knob, 100) << "button " << button;
        EXPECT_EQ(_gluiHit, slider) << "button " << button;
        EXPECT_TRUE(timerRequests.empty()) << "button " << button << " armed a tick";
        mouse(slider, GLUT_UP, 110, 10, button);
        EXPECT_EQ(reports().size(), 1u) << "button " << button << ": the release reported";
        EXPECT_EQ(_gluiHit, nullptr) << "button " << button;
    }
}

// Pressing right of a knob at 23 and holding: a step at once, the first
// repeat 500 ms later, then one every 20 ms; the 23rd step reaches 454 and
// reports exactly 1, and the next tick ends the chain without a report.
// The clock moves a millisecond at a time, so a step a millisecond early
// or late shows.
TEST_F(SliderInput, HeldPressBesideRepeatsToTheEnd)
{
    mouse(slider, GLUT_DOWN, 300, 10, GLUT_MIDDLE_BUTTON);
    EXPECT_EQ(slider->knob, 42);
    ASSERT_EQ(timerRequests.size(), 1u);
    EXPECT_EQ(timerRequests[0].ms, 500u);
    EXPECT_EQ(timerRequests[0].callback, _gluiTimer);
    EXPECT_EQ(timerRequests[0].value, slider->window) << "the tick names the slider's window";

    for (long time = 1; time <= 10000; ++time)
        runClockTo(time);
    std::vector<float> expected;
    std::vector<long> times = {0};
    for (int step = 1; step <= 22; ++step) {
        expected.push_back(float(double(19 * step) / 431.0));
        times.push_back(500 + 20 * (step - 1));
    }
    expected.push_back(1.0f);
    EXPECT_EQ(reports(), expected) << "got" << show(reports());
    EXPECT_EQ(reportTimes(), times) << "reported at" << show(reportTimes());
    EXPECT_EQ(slider->knob, 454);
    ASSERT_EQ(timerRequests.size(), 23u) << "the press's tick and 22 repeats";
    for (size_t i = 1; i < timerRequests.size(); ++i) {
        EXPECT_EQ(timerRequests[i].ms, 20u) << "request " << i;
        EXPECT_EQ(timerRequests[i].value, slider->window) << "request " << i;
        EXPECT_EQ(timerRequests[i].due, 500 + 20 * long(i)) << "request " << i;
    }
    // each repeat redraws the slider, then reports with the parent current
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[events.size() - 2].kind, Event::redisplay);
    EXPECT_EQ(events[events.size() - 2].window, slider->window);
    EXPECT_EQ(events.back().window, parent);
}

TEST_F(SliderInput, PressReleasedEarlyStepsOnce)
{
    mouse(slider, GLUT_DOWN, 300, 10);
    runClockTo(499);
    mouse(slider, GLUT_UP, 300, 10);
    runClockTo(10000);
    EXPECT_EQ(reports(), std::vector<float>{19.0f / 431.0f}) << "got" << show(reports());
    EXPECT_EQ(timerRequests.size(), 1u) << "the tick after the release armed another";
}

TEST_F(SliderInput, PressTowardsTheEndItTouchesReportsAndEnds)
{
    putKnob(slider, 454);
    mouse(slider, GLUT_DOWN, 476, 10);
    EXPECT_EQ(slider->knob, 454);
    EXPECT_EQ(reports(), std::vector<float>{1.0f});
    runClockTo(10000);
    EXPECT_EQ(reports().size(), 1u) << "got" << show(reports());
    EXPECT_EQ(timerRequests.size(), 1u);
}

// A vertical slider's track coordinate is the bottom-up y: a press below
// the knob steps it towards 0, one above towards 1.
TEST_F(SliderInput, VerticalStepsTowardsZeroBelowTheKnob)
{
    putKnob(vertical, 150);              // 150 from the bottom of 300: window y 150
    mouse(vertical, GLUT_DOWN, 10, 250); // 50 from the bottom
    EXPECT_EQ(vertical->knob, 138) << "150 - 12";
    mouse(vertical, GLUT_UP, 10, 250);
    mouse(vertical, GLUT_DOWN, 10, 20); // 280 from the bottom
    EXPECT_EQ(vertical->knob, 150) << "138 + 12";
    EXPECT_EQ(_gluiMouseDown, 1);
}

// Held below the knob, the repeats keep stepping towards 0 until they reach it.
TEST_F(SliderInput, HeldPressBelowRepeatsToTheStart)
{
    slider->knob = 454;
    mouse(slider, GLUT_DOWN, 100, 10);
    runClockTo(10000);
    std::vector<float> got = reports();
    ASSERT_GT(got.size(), 2u) << "the press's step and its repeats";
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_LT(got[i], got[i - 1]) << "report " << i << " of" << show(got);
    EXPECT_EQ(got.back(), 0.0f);
    EXPECT_EQ(slider->knob, 23);
}

// The drag of the worked example: knob 100, press at 110, and the motions
// that follow, each reported once whether or not the knob moved.
TEST_F(SliderInput, DragFollowsThePointersMovement)
{
    putKnob(slider, 100);
    mouse(slider, GLUT_DOWN, 110, 10);
    const struct Step {
        int x, knob, anchor;
    } steps[] = {{150, 140, 150}, {479, 140, 150}, {470, 454, 470}, {460, 444, 460}};
    for (const Step &s : steps) {
        size_t before = reports().size();
        motion(slider, s.x, 10);
        EXPECT_EQ(slider->knob, s.knob) << "motion to x " << s.x;
        EXPECT_EQ(_gluiX, s.anchor) << "motion to x " << s.x;
        ASSERT_EQ(reports().size(), before + 1) << "motion to x " << s.x;
        EXPECT_EQ(reports().back(), float(double(s.knob - 23) / 431.0)) << "motion to x " << s.x;
    }
}

// The anchor is clamped into 4 .. length - 6 before each motion, and
// motions outside 3 < p < length - 6 leave knob and anchor alone.  A press
// on a knob of a 480-pixel track cannot put the anchor outside its bounds,
// so the rows set it after the press.
TEST_F(SliderInput, DragAnchorBoundsAndAcceptanceWindow)
{
    const struct Case {
        int anchor, x, knobAfter, anchorAfter;
    } cases[] = {
        {0, 10, 106, 10},     // the anchor becomes 4: the knob moves by 6
        {3, 3, 100, 4},       // p 3 is outside: the knob stays, the anchor is clamped
        {4, 4, 100, 4},       // p 4 is inside
        {480, 470, 96, 470},  // the anchor becomes 474
        {475, 474, 100, 474}, // p 474 is outside
        {474, 473, 99, 473},
    };
    for (const Case &c : cases) {
        putKnob(slider, 100);
        mouse(slider, GLUT_DOWN, 100, 10);
        ASSERT_EQ(_gluiHit, slider);
        _gluiX = c.anchor;
        motion(slider, c.x, 10);
        EXPECT_EQ(slider->knob, c.knobAfter) << "anchor " << c.anchor << ", motion to " << c.x;
        EXPECT_EQ(_gluiX, c.anchorAfter) << "anchor " << c.anchor << ", motion to " << c.x;
        mouse(slider, GLUT_UP, c.x, 10);
    }
}

TEST_F(SliderInput, VerticalDragUsesTheBottomUpY)
{
    putKnob(vertical, 100); // window y 200
    mouse(vertical, GLUT_DOWN, 10, 195);
    ASSERT_EQ(_gluiHit, vertical);
    motion(vertical, 10, 145); // 50 up
    EXPECT_EQ(vertical->knob, 150);
    EXPECT_EQ(_gluiY, 155);
}

// gluiFraction follows every report, whichever input made it, while the
// other slider's stays where it was; asking reports and redraws nothing.
TEST_F(SliderInput, FractionIsWhatTheLastReportCarried)
{
    const struct Step {
        const char *what;
        std::function<void()> act;
        bool upright; // the vertical slider reports, not the horizontal one
    } steps[] = {
        {"a press beside the knob", [this] { mouse(slider, GLUT_DOWN, 300, 10); }, false},
        {"three repeats", [] { runClockTo(540); }, false},
        {"a drag",
         [this] {
             mouse(slider, GLUT_UP, 300, 10);
             mouse(slider, GLUT_DOWN, slider->knob + 10, 10);
             motion(slider, slider->knob + 60, 10);
             mouse(slider, GLUT_UP, slider->knob + 10, 10);
         },
         false},
        {"End", [this] { key(vertical, GLUT_KEY_END, 10, 150); }, true},
        {"Page Down", [this] { key(vertical, GLUT_KEY_PAGE_DOWN, 10, 150); }, true},
        {"Left", [this] { key(slider, GLUT_KEY_LEFT); }, false},
    };
    float across = gluiFraction(slider->window), upright = gluiFraction(vertical->window);
    for (const Step &s : steps) {
        size_t before = reports().size();
        s.act();
        ASSERT_GT(reports().size(), before) << s.what << " reported nothing";
        (s.upright ? upright : across) = reports().back();
        size_t seen = events.size();
        glutSetWindow(parent);
        EXPECT_EQ(gluiFraction(slider->window), across) << "after " << s.what;
        EXPECT_EQ(gluiFraction(vertical->window), upright) << "after " << s.what;
        EXPECT_EQ(glutGetWindow(), parent) << "after " << s.what;
        EXPECT_EQ(events.size(), seen) << "asking after " << s.what << " reported or redrew";
    }
}

// Motion with no drag under way, also while a press beside a knob is
// held, changes nothing and reports nothing.
TEST_F(SliderInput, MotionWithoutDragDoesNothing)
{
    putKnob(slider, 100);
    motion(slider, 300, 10);
    mouse(slider, GLUT_DOWN, 300, 10); // beside: stepping
    events.clear();
    int knob = slider->knob;
    for (int x : {100, 200, 450})
        motion(slider, x, 10);
    EXPECT_EQ(slider->knob, knob);
    EXPECT_TRUE(events.empty()) << "motion while stepping redrew or reported";
    EXPECT_EQ(_gluiX, 300);
}

// Hovering lights the knob for p 81..119 around knob 100, whatever the other
// coordinate; every passive motion posts a redraw.  A release clears lit
// without a redraw.
TEST_F(SliderInput, HoverLightsTheKnobAndReleaseClearsIt)
{
    for (GLUIslider *s : {slider, vertical}) {
        putKnob(s, 100);
        for (int along : {79, 80, 81, 100, 119, 120, 121}) {
            for (int across : {0, 10, 19}) {
                events.clear();
                int x = s == slider ? along : across;
                int y = s == slider ? across : 300 - along; // window y of bottom-up `along`
                passive(s, x, y);
                EXPECT_EQ(s->lit, along >= 81 && along <= 119 ? 1 : 0)
                    << (s == slider ? "horizontal" : "vertical") << ", along " << along
                    << ", across " << across;
                ASSERT_EQ(events.size(), 1u);
                EXPECT_EQ(events[0].kind, Event::redisplay);
                EXPECT_EQ(events[0].window, s->window);
            }
        }
    }
    passive(slider, 100, 10);
    ASSERT_EQ(slider->lit, 1);
    mouse(slider, GLUT_DOWN, 100, 10);
    events.clear();
    mouse(slider, GLUT_UP, 100, 10);
    EXPECT_EQ(slider->lit, 0);
    EXPECT_TRUE(events.empty()) << "the release redrew or reported";
}

// A chain of ticks ends with its press.  A release and a new press beside
// the same knob before the old chain's next tick: the old tick does
// nothing, and the new chain steps on its own schedule, in its direction.
TEST_F(SliderInput, NewPressOnTheSameSliderEndsTheOldChain)
{
    putKnob(slider, 200);
    mouse(slider, GLUT_DOWN, 400, 10); // right: 219, tick due at 500
    runClockTo(100);
    mouse(slider, GLUT_UP, 400, 10);
    runClockTo(200);
    mouse(slider, GLUT_DOWN, 50, 10); // left: 199, tick due at 700
    EXPECT_EQ(slider->knob, 199);
    runClockTo(699);
    EXPECT_EQ(slider->knob, 199) << "the old chain stepped";
    EXPECT_EQ(reports().size(), 2u) << "got" << show(reports());
    runClockTo(700);
    EXPECT_EQ(slider->knob, 179) << "the new chain's first repeat";
    runClockTo(760);
    EXPECT_EQ(slider->knob, 119) << "three more, 20 ms apart: one chain, not two";
    EXPECT_EQ(pendingTimers.size(), 1u) << "live chains";
}

// The same across sliders: the old chain must not step its own slider in
// the new press's direction.
TEST_F(SliderInput, NewPressOnAnotherSliderEndsTheOldChain)
{
    putKnob(slider, 200);
    putKnob(vertical, 100);
    mouse(slider, GLUT_DOWN, 400, 10); // horizontal slider to 219, tick due at 500
    runClockTo(100);
    mouse(slider, GLUT_UP, 400, 10);
    runClockTo(200);
    mouse(vertical, GLUT_DOWN, 10, 280); // vertical slider down to 88, tick due at 700
    runClockTo(720);
    EXPECT_EQ(slider->knob, 219) << "the old chain stepped its slider again";
    EXPECT_EQ(vertical->knob, 64) << "88, then two repeats of 12";
    EXPECT_EQ(pendingTimers.size(), 1u) << "live chains";
}

// A press on a knob, or a release, between a chain's ticks leaves the old
// tick to end the chain.
TEST_F(SliderInput, DragAfterAReleaseEndsTheOldChain)
{
    putKnob(slider, 200);
    mouse(slider, GLUT_DOWN, 400, 10);
    mouse(slider, GLUT_UP, 400, 10);
    mouse(slider, GLUT_DOWN, 219, 10); // on the knob
    runClockTo(10000);
    EXPECT_EQ(slider->knob, 219);
    EXPECT_TRUE(pendingTimers.empty());
    EXPECT_EQ(timerRequests.size(), 1u);
}

// Callbacks that find no slider print the failure line and do nothing; a
// tick for a window that is no slider does nothing.
TEST_F(SliderInput, CallbacksWithoutASliderDoNothing)
{
    putKnob(slider, 100);
    glutSetWindow(parent);
    std::string out = captureStdout([&] {
        _gluiMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 10);
        _gluiPassive(100, 10);
        _gluiDisplay();
    });
    EXPECT_EQ(out, "glui: _gluiCurrentSlider() failed!\n"
                   "glui: _gluiCurrentSlider() failed!\n"
                   "glui: _gluiCurrentSlider() failed!\n");
    EXPECT_TRUE(events.empty()) << "a redraw or a report without a slider";
    EXPECT_TRUE(timerRequests.empty());
    EXPECT_EQ(slider->knob, 100);
    EXPECT_EQ(slider->lit, 0);

    _gluiTicks = 1;
    _gluiMouseDown = 1;
    out = captureStdout([&] { _gluiTimer(parent); });
    EXPECT_EQ(out, "");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(timerRequests.empty());
}

// --- keys ------------------------------------------------------------------

// What each key does to the knob of the 480-pixel track: a step is 19.2
// pixels, truncated as a press's step is, and a key at an end still reports.
TEST_F(SliderInput, EveryKeyMovesTheKnobAndReportsOnce)
{
    const struct Case {
        const char *name;
        int key, knob, knobAfter;
    } cases[] = {
        {"Right", GLUT_KEY_RIGHT, 23, 42},
        {"Up", GLUT_KEY_UP, 23, 42},
        {"Left", GLUT_KEY_LEFT, 100, 80},
        {"Down", GLUT_KEY_DOWN, 100, 80},
        {"Left at 0", GLUT_KEY_LEFT, 23, 23},
        {"Right at 1", GLUT_KEY_RIGHT, 454, 454},
        {"Right near 1", GLUT_KEY_RIGHT, 440, 454},
        {"Page Up", GLUT_KEY_PAGE_UP, 23, 118},
        {"Page Down", GLUT_KEY_PAGE_DOWN, 454, 354},
        {"Page Down near 0", GLUT_KEY_PAGE_DOWN, 80, 23},
        {"Home", GLUT_KEY_HOME, 300, 23},
        {"End", GLUT_KEY_END, 100, 454},
        {"Home at 0", GLUT_KEY_HOME, 23, 23},
    };
    for (const Case &c : cases) {
        events.clear();
        putKnob(slider, c.knob);
        key(slider, c.key);
        EXPECT_EQ(slider->knob, c.knobAfter) << c.name << " from " << c.knob;
        ASSERT_EQ(events.size(), 2u) << c.name << " from " << c.knob;
        EXPECT_EQ(events[0].kind, Event::redisplay) << c.name;
        EXPECT_EQ(events[0].window, slider->window) << c.name;
        EXPECT_EQ(events[1].kind, Event::report) << c.name;
        EXPECT_EQ(events[1].window, parent) << c.name << ": current window in the callback";
        EXPECT_EQ(events[1].fraction, float(double(c.knobAfter - 23) / 431.0)) << c.name;
        EXPECT_EQ(glutGetWindow(), parent) << c.name << ": current window after the report";
    }
    EXPECT_TRUE(timerRequests.empty()) << "a key armed a timer";
}

// On a vertical slider Up goes towards the top, Fraction 1, and Home to
// the bottom.
TEST_F(SliderInput, VerticalKeysFollowTheTrack)
{
    putKnob(vertical, 150); // a step is 12 pixels on the 300-pixel track
    key(vertical, GLUT_KEY_UP, 10, 10);
    EXPECT_EQ(vertical->knob, 162);
    key(vertical, GLUT_KEY_DOWN, 10, 10);
    key(vertical, GLUT_KEY_LEFT, 10, 10);
    EXPECT_EQ(vertical->knob, 138);
    key(vertical, GLUT_KEY_END, 10, 10);
    EXPECT_EQ(vertical->knob, 274);
    key(vertical, GLUT_KEY_HOME, 10, 10);
    EXPECT_EQ(vertical->knob, 23);
    EXPECT_EQ(reports(),
              (std::vector<float>{139.0f / 251.0f, 127.0f / 251.0f, 115.0f / 251.0f, 1.0f, 0.0f}))
        << "got" << show(reports());
}

// Keys the kit has no use for, the modifiers among them, do nothing at all.
TEST_F(SliderInput, OtherKeysDoNothing)
{
    putKnob(slider, 100);
    for (int other : {GLUT_KEY_F1, GLUT_KEY_INSERT, GLUT_KEY_SHIFT_L, GLUT_KEY_CTRL_L, 0, -1, 9999})
        key(slider, other);
    EXPECT_EQ(slider->knob, 100);
    EXPECT_TRUE(events.empty()) << "another key redrew or reported";
}

// After a key the highlight tells whether the knob is under the pointer.
TEST_F(SliderInput, KeysSetTheHighlightFromThePointer)
{
    putKnob(slider, 100);
    passive(slider, 100, 10);
    ASSERT_EQ(slider->lit, 1);
    key(slider, GLUT_KEY_END, 100, 10); // the knob leaves the pointer
    EXPECT_EQ(slider->lit, 0);
    key(slider, GLUT_KEY_HOME, 30, 10); // and comes to it
    EXPECT_EQ(slider->lit, 1);
    putKnob(vertical, 100);
    key(vertical, GLUT_KEY_UP, 10, 300 - 119); // 119 from the bottom: on the knob at 119
    EXPECT_EQ(vertical->lit, 1);
}

// While a button is held in a slider, whether dragging its knob or beside
// it, keys on any slider do nothing; a drag and a repeat go on as they
// would without them, and after the release keys work again.
TEST_F(SliderInput, KeysWaitForTheMouseButtonsRelease)
{
    putKnob(slider, 100);
    putKnob(vertical, 100);
    mouse(slider, GLUT_DOWN, 110, 10); // on the knob: a drag
    events.clear();
    key(slider, GLUT_KEY_RIGHT);
    key(vertical, GLUT_KEY_UP, 10, 10);
    EXPECT_TRUE(events.empty()) << "a key during a drag redrew or reported";
    motion(slider, 150, 10);
    EXPECT_EQ(slider->knob, 140) << "the drag moved by the pointer's 40 pixels only";
    mouse(slider, GLUT_UP, 150, 10);

    mouse(slider, GLUT_DOWN, 300, 10); // beside: 159, repeats from 500 ms
    runClockTo(540);                   // 178, 197, 216
    events.clear();
    for (int k : {GLUT_KEY_LEFT, GLUT_KEY_END, GLUT_KEY_PAGE_UP})
        key(slider, k);
    key(vertical, GLUT_KEY_HOME, 10, 10);
    EXPECT_TRUE(events.empty()) << "a key during a repeat redrew or reported";
    EXPECT_EQ(slider->knob, 216);
    runClockTo(560);
    EXPECT_EQ(slider->knob, 235) << "the repeat took one step of its own";
    runClockTo(10000); // the chain ends at 454 with the button still held
    key(slider, GLUT_KEY_HOME);
    EXPECT_EQ(slider->knob, 454) << "a key with the button still held";
    mouse(slider, GLUT_UP, 300, 10);

    events.clear();
    key(slider, GLUT_KEY_HOME);
    key(vertical, GLUT_KEY_END, 10, 10);
    EXPECT_EQ(slider->knob, 23);
    EXPECT_EQ(vertical->knob, 274);
    EXPECT_EQ(reports(), (std::vector<float>{0.0f, 1.0f})) << "got" << show(reports());
}

TEST_F(SliderInput, KeyWithoutASliderDoesNothing)
{
    putKnob(slider, 100);
    glutSetWindow(parent);
    std::string out = captureStdout([&] { _gluiSpecial(GLUT_KEY_RIGHT, 300, 10); });
    EXPECT_EQ(out, "glui: _gluiCurrentSlider() failed!\n");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(slider->knob, 100);
}

// GLUT's wheel buttons: 3 up and 6 right step towards 1, 4 down and 5
// left towards 0, one step a press, on either kind of slider; a release
// does nothing.  Neither ends a drag or a held press, whose repeat goes on.
TEST_F(SliderInput, WheelNotchesStepTheWheelsWay)
{
    const struct Case {
        int button, knobAfter;
    } cases[] = {{3, 119}, {6, 119}, {4, 80}, {5, 80}};
    for (const Case &c : cases) {
        putKnob(slider, 100);
        events.clear();
        mouse(slider, GLUT_DOWN, 300, 10, c.button);
        mouse(slider, GLUT_UP, 300, 10, c.button);
        EXPECT_EQ(slider->knob, c.knobAfter) << "button " << c.button;
        EXPECT_EQ(reports(), std::vector<float>{kitFraction(c.knobAfter, 480)})
            << "button " << c.button << ":" << show(reports());
        EXPECT_TRUE(timerRequests.empty()) << "button " << c.button << " armed a tick";
    }
    putKnob(vertical, 150); // a step is 12 rows; window y 150
    mouse(vertical, GLUT_DOWN, 10, 150, 3);
    EXPECT_EQ(vertical->knob, 162) << "wheel up on a vertical slider";

    // during a drag: the notch steps, and motions still move the knob
    putKnob(slider, 100);
    mouse(slider, GLUT_DOWN, 110, 10);
    mouse(slider, GLUT_DOWN, 110, 10, 3);
    mouse(slider, GLUT_UP, 110, 10, 3);
    EXPECT_EQ(_gluiHit, slider) << "the notch ended the drag";
    motion(slider, 130, 10);
    EXPECT_EQ(slider->knob, 139) << "100, a step to 119, then 20 pixels of drag";
    mouse(slider, GLUT_UP, 130, 10);

    // during a held press beside the knob: the repeat keeps its way
    putKnob(slider, 100);
    mouse(slider, GLUT_DOWN, 300, 10); // a step to 119, a tick at 500 ms
    mouse(slider, GLUT_DOWN, 300, 10, 4);
    mouse(slider, GLUT_UP, 300, 10, 4);
    EXPECT_EQ(slider->knob, 99);
    runClockTo(500);
    EXPECT_EQ(slider->knob, 118) << "the repeat ended or turned";
    mouse(slider, GLUT_UP, 300, 10);
}
