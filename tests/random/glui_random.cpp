// Long random event sequences fed to the slider kit on real freeglut
// windows: presses of every button on, beside and far from knobs, releases,
// drags that leave the subwindow, hovering, keys (during drags and repeats
// too), repeat ticks (stale ones and two chains at once among them), reshapes from 1 x 1 to 2000 x
// 2000 called directly and, now and then, real window resizes.  After every callback the kit's
// promises are checked against a small model of the user's side:
//   - every knob lies within its bounds on tracks of 49 pixels or more;
//   - every reported Fraction is finite and in 0 .. 1, and is the slider's;
//   - the Update callback is called exactly when it must be: once for a
//     press, once for a motion of a drag that began on the knob, once for a
//     tick of the live repeat chain while the knob is between its ends, once
//     for a step key while no button is held in a slider, and never
//     otherwise; with the parent current, after the slider's own
//     redisplay was posted;
//   - the kit prints nothing (its one message is the lookup's failure).
//
// The binary is linked with --wrap for glutTimerFunc, whose requests run on
// the driver's own clock in the order of their due times (as GLUT runs
// them), and for glutPostRedisplay, which is passed on and noted.
//
// RANDOM_EVENTS, RANDOM_SEED and RANDOM_SEEDS choose the run (tools/random).
#include <gtest/gtest.h> // before any X11 header

#include "fuzz.h"
#include "gl.h"
#include "glui_internal.h"

#include <GL/freeglut.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// --- what the kit asks of GLUT ---------------------------------------------

struct Timer {
    long due;
    long order; // requests due at the same time run in the order asked
    void (*callback)(int);
    int value;
    unsigned ms;
    int chain; // the model's repeat chain that armed it
};

std::vector<Timer> pending;
std::vector<Timer> armedNow; // requests made during the current callback
long clockMs = 0, requests = 0;
int armingChain = 0;   // chain to which requests made now belong
int lastRedisplay = 0; // window of the last redisplay posted

struct Report {
    int slider;
    float fraction;
    int current;     // the current window during the call
    int redisplayed; // the window last redisplayed before it
};
std::vector<Report> reports; // during the current callback

} // namespace

extern "C" void __real_glutPostRedisplay(void);

extern "C" void __wrap_glutTimerFunc(unsigned ms, void (*callback)(int), int value)
{
    Timer t = {clockMs + long(ms), requests++, callback, value, ms, armingChain};
    pending.push_back(t);
    armedNow.push_back(t);
}

extern "C" void __wrap_glutPostRedisplay(void)
{
    lastRedisplay = glutGetWindow();
    __real_glutPostRedisplay();
}

namespace {

// --- the windows -----------------------------------------------------------

// The sliders: the viewers' kind, a fixed vertical one, and ones placed or
// sized from the far edges, one of them with a thickness taken from the
// parent.
struct SliderSpec {
    int vertical, x, y, width, height;
};
const SliderSpec specs[] = {
    {0, 10, 0, -10, 20},   {0, 10, 20, -10, 20},  {1, 10, 100, 20, 300},
    {1, -11, 10, 20, -40}, {0, 40, -11, -10, 20}, {0, 300, 100, 100, -100},
};
const int sliderCount = int(sizeof specs / sizeof specs[0]);

int parent = 0;
GLUIslider *sliders[sliderCount];
int parentWidth = 0, parentHeight = 0;

template <int n> void update(float fraction)
{
    reports.push_back({n, fraction, glutGetWindow(), lastRedisplay});
}
void (*const updates[sliderCount])(float) = {update<0>, update<1>, update<2>,
                                             update<3>, update<4>, update<5>};

void parentDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void parentReshape(int width, int height)
{
    parentWidth = width;
    parentHeight = height;
    glViewport(0, 0, width, height);
    gluiReshape(width, height);
}

void closeWindows()
{
    // freeglut destroys windows in its next round, and a redisplay still
    // pending there must find its slider
    if (parent)
        glutDestroyWindow(parent);
    parent = 0;
    glutMainLoopEvent();
    while (GLUIslider *s = _gluiSliders) {
        _gluiSliders = s->next;
        std::free(s);
    }
    _gluiHit = nullptr;
    _gluiX = _gluiY = _gluiMouseDown = _gluiTicks = 0;
    glutMainLoopEvent();
}

bool openWindows()
{
    closeWindows();
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(500, 580);
    glutInitWindowPosition(0, 0);
    parent = glutCreateWindow("glui random");
    glutDisplayFunc(parentDisplay);
    glutReshapeFunc(parentReshape);
    for (int i = 0; i < sliderCount; ++i) {
        const SliderSpec &s = specs[i];
        int window =
            s.vertical
                ? gluiVerticalSlider(parent, s.x, s.y, s.width, s.height, 0.5f, updates[i])
                : gluiHorizontalSlider(parent, s.x, s.y, s.width, s.height, 0.0f, updates[i]);
        sliders[i] = _gluiSliderOfWindow(window);
    }
    parentWidth = parentHeight = 0;
    glutSetWindow(parent);
    return pumpUntilMapped() && pumpUntil([] { return parentWidth == 500; });
}

// The parent's size as GLUT knows it, which negative sizes are measured on.
void realParentSize(int &width, int &height)
{
    int current = glutGetWindow();
    glutSetWindow(parent);
    width = glutGet(GLUT_WINDOW_WIDTH);
    height = glutGet(GLUT_WINDOW_HEIGHT);
    glutSetWindow(current);
}

// --- the steps -------------------------------------------------------------

enum Kind { press, release, move, advance, tick, reshape, realResize, pump, key, kinds };
const char *const kindNames[] = {"press",   "release",     "move", "advance", "tick",
                                 "reshape", "real resize", "pump", "key"};

// Keys the kit steps with and some it has no use for.
const int keys[] = {GLUT_KEY_LEFT,
                    GLUT_KEY_RIGHT,
                    GLUT_KEY_UP,
                    GLUT_KEY_DOWN,
                    GLUT_KEY_PAGE_UP,
                    GLUT_KEY_PAGE_DOWN,
                    GLUT_KEY_HOME,
                    GLUT_KEY_END,
                    GLUT_KEY_F1,
                    GLUT_KEY_SHIFT_L,
                    0};
const int stepKeys = 8; // the first ones

// Where a pointer event lands, along the track.
enum Zone { onKnob, beside, border, far, zones };

Step generateStep(Rng &rng)
{
    static const int weights[kinds] = {140, 120, 400, 100, 80, 60, 1, 10, 60};
    Step s = weightedStep(rng, weights, kinds);
    s.delay = rng.chance(0.7) ? rng.uniform(0, 25) : rng.uniform(0, 600);
    return s;
}

std::string describe(const Step &s)
{
    return describeStep(s, kindNames) + " after " + std::to_string(s.delay) + " ms";
}

// Parent sizes tried more often: the smallest ones, and those around where a
// track runs out of room (69 pixels wide: a 49-pixel track).
const std::vector<int> specialSizes = {1,  2,  3,  20, 48, 49, 50, 59,  60,
                                       61, 68, 69, 70, 71, 79, 80, 2000};

struct Model {
    std::vector<int> held;          // buttons held, in the order pressed
    int grab = -1;                  // slider that took the first press of the held buttons
    int pointerX = 0, pointerY = 0; // last position in the grab slider
    int drag = -1;                  // slider whose knob is being dragged
    int chain = 0;                  // live repeat chain, 0 for none
    int chains = 0;                 // chains made so far
    bool pressed = false;           // the last button event was a press, not a release
};

class Replay {
public:
    explicit Replay(const Sequence &sequence) : sequence(sequence) {}

    Failure run()
    {
        pending.clear();
        armedNow.clear();
        reports.clear();
        clockMs = requests = 0;
        if (!openWindows())
            return fail(0, "set-up", "the windows never came up");
        int sink = memfd_create("stdout", 0);
        std::fflush(stdout);
        int saved = dup(1);
        dup2(sink, 1);
        for (size_t i = 0; i < sequence.size() && !failure.failed; ++i) {
            at = i;
            apply(sequence[i]);
            std::fflush(stdout);
            struct stat printed;
            if (!failure.failed && fstat(sink, &printed) == 0 && printed.st_size > 0) {
                char text[200] = {};
                ssize_t n = pread(sink, text, sizeof text - 1, 0);
                (void)n;
                fail(i, "printed", std::string("the kit printed: ") + text);
            }
        }
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        close(sink);
        return failure;
    }

private:
    Failure fail(size_t step, const std::string &check, const std::string &message)
    {
        noteFailure(failure, step, check, message);
        return failure;
    }

    // The slider's window height, which a bottom-up y counts from.
    int heightOf(int i)
    {
        GLUIslider *s = sliders[i];
        if (s->win_h >= 0)
            return s->win_h;
        int w, h;
        realParentSize(w, h);
        return h + s->win_h - s->win_y;
    }

    // The position along the track of a window point.
    int along(int i, int x, int y) { return sliders[i]->type == 0 ? x : heightOf(i) - y; }

    // A window point of slider i in `zone`, from the step's numbers.
    void pointIn(int i, const Step &s, bool anywhere, int &x, int &y)
    {
        GLUIslider *slider = sliders[i];
        int length = slider->length;
        int thickness = slider->type == 0 ? heightOf(i) : slider->win_w;
        int zone = s.zone % (anywhere ? zones : far);
        int p, c = thickness > 0 ? s.r2 % thickness : 0;
        switch (zone) {
        case onKnob:
            p = slider->knob - 19 + s.r1 % 39;
            break;
        case beside:
            p = -10 + s.r1 % std::max(1, length + 20);
            break;
        case border: {
            const int edges[] = {0, 1, 3, 4, length - 7, length - 6, length - 1, length};
            p = edges[s.r1 % 8];
            c = (s.r2 % 2) ? 0 : std::max(0, thickness - 1);
            break;
        }
        default:
            p = s.r1 % 10001 - 5000;
            c = s.r2 % 10001 - 5000;
        }
        if (slider->type == 0) {
            x = p;
            y = c;
        } else {
            x = c;
            y = heightOf(i) - p;
        }
    }

    // Runs the timers due by `time`, each one checked as an event of its own.
    void runTimersTo(long time)
    {
        for (;;) {
            size_t next = pending.size();
            for (size_t k = 0; k < pending.size(); ++k)
                if (pending[k].due <= time &&
                    (next == pending.size() || pending[k].due < pending[next].due ||
                     (pending[k].due == pending[next].due &&
                      pending[k].order < pending[next].order)))
                    next = k;
            if (next == pending.size() || failure.failed)
                break;
            runTimer(next);
        }
        if (clockMs < time)
            clockMs = time;
    }

    void runTimer(size_t index)
    {
        Timer t = pending[index];
        pending.erase(pending.begin() + long(index));
        clockMs = std::max(clockMs, t.due);
        int i = -1;
        for (int k = 0; k < sliderCount; ++k)
            if (sliders[k]->window == t.value)
                i = k;
        if (i < 0) {
            fail(at, "timer", "a tick names no slider: " + std::to_string(t.value));
            return;
        }
        float before = gluiFraction(sliders[i]->window);
        bool live = t.chain != 0 && t.chain == model.chain;
        bool steps = live && before > 0.0f && before < 1.0f && sliders[i]->length > 49;
        // a timer runs with whatever window was current last
        glutSetWindow(t.value % 2 ? parent : sliders[(t.value / 2) % sliderCount]->window);
        begin(t.chain);
        t.callback(t.value);
        std::ostringstream what;
        what << "tick of chain " << t.chain << " (live chain " << model.chain << ") for slider "
             << i << " at Fraction " << before;
        expect(what.str(), steps ? std::vector<int>{i} : std::vector<int>{},
               steps ? std::vector<unsigned>{20u} : std::vector<unsigned>{}, i);
    }

    void begin(int chain)
    {
        reports.clear();
        armedNow.clear();
        armingChain = chain;
    }

    // Checks one callback: who reported, what was armed, and the kit's
    // invariants afterwards.
    void expect(const std::string &what, const std::vector<int> &reporters,
                const std::vector<unsigned> &armed, int armer)
    {
        std::ostringstream problem;
        std::vector<int> got;
        got.reserve(reports.size());
        for (const Report &r : reports)
            got.push_back(r.slider);
        if (got != reporters) {
            problem << "reports from sliders [";
            for (int g : got)
                problem << " " << g;
            problem << " ], expected [";
            for (int e : reporters)
                problem << " " << e;
            problem << " ]";
            fail(at, "reports", what + ": " + problem.str());
            return;
        }
        for (const Report &r : reports) {
            GLUIslider *s = sliders[r.slider];
            if (!std::isfinite(r.fraction) || r.fraction < 0.0f || r.fraction > 1.0f ||
                r.fraction != gluiFraction(s->window)) {
                problem << "slider " << r.slider << " reported " << r.fraction << " with knob "
                        << s->knob << " on a track of " << s->length;
                fail(at, "fraction", what + ": " + problem.str());
                return;
            }
            if (r.current != parent || r.redisplayed != s->window) {
                problem << "slider " << r.slider << " reported with window " << r.current
                        << " current (parent " << parent << ") after a redisplay of "
                        << r.redisplayed << " (its own " << s->window << ")";
                fail(at, "report order", what + ": " + problem.str());
                return;
            }
        }
        std::vector<unsigned> requested;
        for (const Timer &t : armedNow) {
            requested.push_back(t.ms);
            if (armer < 0 || t.value != sliders[armer]->window || t.callback != _gluiTimer) {
                fail(at, "timer", what + ": a tick armed for window " + std::to_string(t.value));
                return;
            }
        }
        if (requested != armed) {
            problem << requested.size() << " ticks armed, expected " << armed.size();
            fail(at, "timer", what + ": " + problem.str());
            return;
        }
        for (int k = 0; k < sliderCount; ++k) {
            GLUIslider *s = sliders[k];
            if (s->length >= 49 && (s->knob < 23 || s->knob > s->length - 26)) {
                problem << "slider " << k << " has its knob at " << s->knob << " on a track of "
                        << s->length;
                fail(at, "knob bounds", what + ": " + problem.str());
                return;
            }
        }
    }

    void apply(const Step &s)
    {
        if (s.kind == press || s.kind == release || s.kind == move)
            runTimersTo(clockMs + s.delay);
        if (failure.failed)
            return;
        switch (s.kind) {
        case press:
            pressButton(s);
            break;
        case release:
            releaseButton(s);
            break;
        case move:
            movePointer(s);
            break;
        case advance:
            runTimersTo(clockMs + s.delay);
            break;
        case tick:
            if (!pending.empty()) {
                long earliest = pending[0].due;
                for (const Timer &t : pending)
                    earliest = std::min(earliest, t.due);
                runTimersTo(earliest);
            }
            break;
        case reshape:
            reshapeDirectly(s);
            break;
        case realResize:
            resizeForReal(s);
            break;
        case pump:
            begin(0);
            glutMainLoopEvent();
            expect("a round of the event loop", {}, {}, -1);
            break;
        case key:
            pressKey(s);
            break;
        }
    }

    void pressButton(const Step &s)
    {
        int button = freeButton(model.held, s.target % 3);
        if (button < 0)
            return; // every button is down already
        // The first button goes to the slider under the pointer; the others
        // to the one that took it, wherever the pointer is.
        int i = model.held.empty() ? (s.target / 3) % sliderCount : model.grab;
        int x, y;
        pointIn(i, s, !model.held.empty(), x, y);
        model.held.push_back(button);
        model.pressed = true;
        model.grab = i;
        model.pointerX = x;
        model.pointerY = y;

        GLUIslider *slider = sliders[i];
        int p = along(i, x, y), knob = slider->knob;
        int side = knob - 20 < p && p < knob + 20 ? 0 : (p < knob ? -1 : 1);
        model.drag = side == 0 ? i : -1;
        model.chain = side == 0 ? 0 : ++model.chains;
        glutSetWindow(slider->window);
        begin(model.chain);
        _gluiMouse(button, GLUT_DOWN, x, y);
        std::ostringstream what;
        what << "press of button " << button << " on slider " << i << " at (" << x << ", " << y
             << "), track position " << p << ", knob " << knob;
        expect(what.str(), {i}, side == 0 ? std::vector<unsigned>{} : std::vector<unsigned>{500u},
               i);
        if (slider->length >= 50 &&
            ((side > 0 && slider->knob < knob) || (side < 0 && slider->knob > knob) ||
             (side == 0 && slider->knob != knob)))
            fail(at, "step", what.str() + ": the knob went to " + std::to_string(slider->knob));
    }

    void releaseButton(const Step &s)
    {
        if (model.held.empty())
            return;
        int button = model.held[size_t(s.target) % model.held.size()];
        model.held.erase(std::find(model.held.begin(), model.held.end(), button));
        int i = model.grab;
        model.drag = -1;
        model.chain = 0;
        model.pressed = false;
        glutSetWindow(sliders[i]->window);
        begin(0);
        _gluiMouse(button, GLUT_UP, model.pointerX, model.pointerY);
        std::ostringstream what;
        what << "release of button " << button << " on slider " << i;
        expect(what.str(), {}, {}, i);
        if (sliders[i]->lit)
            fail(at, "lit", what.str() + ": the knob stays lit");
    }

    void movePointer(const Step &s)
    {
        if (!model.held.empty()) {
            // a drag: the grab slider gets the motion, wherever the pointer is
            int i = model.grab, x, y;
            pointIn(i, s, true, x, y);
            model.pointerX = x;
            model.pointerY = y;
            glutSetWindow(sliders[i]->window);
            begin(0);
            _gluiMotion(x, y);
            std::ostringstream what;
            what << "motion on slider " << i << " to (" << x << ", " << y << ")"
                 << (model.drag == i ? " in a drag of its knob" : "");
            expect(what.str(), model.drag == i ? std::vector<int>{i} : std::vector<int>{}, {}, i);
            return;
        }
        // hovering: the slider under the pointer
        int i = (s.target / 3) % sliderCount, x, y;
        pointIn(i, s, false, x, y);
        int p = along(i, x, y), knob = sliders[i]->knob;
        glutSetWindow(sliders[i]->window);
        begin(0);
        _gluiPassive(x, y);
        std::ostringstream what;
        what << "hover on slider " << i << " at (" << x << ", " << y << "), track position " << p
             << ", knob " << knob;
        expect(what.str(), {}, {}, i);
        if (sliders[i]->lit != (knob - 20 < p && p < knob + 20))
            fail(at, "lit", what.str() + ": lit is " + std::to_string(sliders[i]->lit));
    }

    // A key goes to the slider under the pointer.  While the last button
    // event was a press the mouse holds the sliders and the key does
    // nothing; any release, even of one of several buttons, ends that.
    void pressKey(const Step &s)
    {
        int i = (s.target / 3) % sliderCount, x, y;
        pointIn(i, s, false, x, y);
        size_t index = size_t(s.r1) % (sizeof keys / sizeof keys[0]);
        GLUIslider *slider = sliders[i];
        int knob = slider->knob;
        bool steps = index < size_t(stepKeys) && !model.pressed;
        glutSetWindow(slider->window);
        begin(0);
        _gluiSpecial(keys[index], x, y);
        std::ostringstream what;
        what << "key " << keys[index] << " on slider " << i << " at (" << x << ", " << y
             << "), knob " << knob << (model.pressed ? ", a button held" : "");
        expect(what.str(), steps ? std::vector<int>{i} : std::vector<int>{}, {}, i);
        if (!steps && slider->knob != knob)
            fail(at, "key", what.str() + ": the knob went to " + std::to_string(slider->knob));
        int p = along(i, x, y);
        if (steps && slider->lit != (slider->knob - 20 < p && p < slider->knob + 20))
            fail(at, "lit", what.str() + ": lit is " + std::to_string(slider->lit));
        int key = keys[index];
        bool up = key == GLUT_KEY_RIGHT || key == GLUT_KEY_UP || key == GLUT_KEY_PAGE_UP ||
                  key == GLUT_KEY_END;
        if (steps && slider->length >= 50 &&
            ((up && slider->knob < knob) || (!up && slider->knob > knob)))
            fail(at, "step", what.str() + ": the knob went to " + std::to_string(slider->knob));
    }

    void reshapeDirectly(const Step &s)
    {
        int w = sizeFrom(s.r1, parentWidth, specialSizes);
        int h = sizeFrom(s.r2, parentHeight, specialSizes);
        glutSetWindow(parent);
        begin(0);
        parentReshape(w, h);
        std::ostringstream what;
        what << "reshape to " << w << " x " << h;
        expect(what.str(), {}, {}, -1);
        if (glutGetWindow() != sliders[0]->window)
            fail(at, "current window", what.str() + ": the first slider's window is not current");
    }

    void resizeForReal(const Step &s)
    {
        int w = sizeFrom(s.r1, parentWidth, specialSizes);
        int h = sizeFrom(s.r2, parentHeight, specialSizes), rw, rh;
        realParentSize(rw, rh);
        if (w == rw && h == rh)
            return;
        glutSetWindow(parent);
        glutReshapeWindow(w, h);
        begin(0);
        bool done = pumpUntil([&] {
            int gw, gh;
            realParentSize(gw, gh);
            return parentWidth == w && parentHeight == h && gw == w && gh == h;
        });
        std::ostringstream what;
        what << "real resize to " << w << " x " << h;
        if (!done)
            fail(at, "real resize", what.str() + ": the window never got the size");
        expect(what.str(), {}, {}, -1);
    }

    const Sequence &sequence;
    Model model;
    Failure failure;
    size_t at = 0;
};

Failure replay(const Sequence &sequence) { return Replay(sequence).run(); }

// A short run of a few seeds; tools/random makes the long ones.
TEST(SliderKitRandom, EveryInvariantHoldsAfterEveryEvent)
{
    std::string report = runRandomSeeds({generateStep, replay, describe});
    EXPECT_TRUE(report.empty()) << report;
    closeWindows();
}

} // namespace
