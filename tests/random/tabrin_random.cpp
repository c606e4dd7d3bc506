// Long random event sequences fed to tabrin's callbacks on a real freeglut
// window: presses of every button on boxes, beside their edges, on the
// background and on the border pixels, releases, drags that leave the
// window far behind, second buttons pressed during a drag, reshapes from
// 1 x 1 to 2000 x 2000 called directly and, now and then, real resizes.
// After every callback:
//   - a press picks the box shown under the pointer, or none off the window;
//   - a release changes nothing;
//   - a motion moves only the picked box, with the pointer and never
//     further than it, and every offset stays finite and within its room;
//   - after every drag, a press at a point inside each box picks that box.
//
// RANDOM_EVENTS, RANDOM_SEED and RANDOM_SEEDS choose the run (tools/random).
#include <gtest/gtest.h> // before any X11 header

#include "fuzz.h"
#include "gl.h"
#include "picture.h"
#include "tabrin.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

float initialHorz[boxCount + 1];
int window = 0;
int displays = 0; // redraws of the window so far

void countedDisplay()
{
    ++displays;
    display();
}

void closeWindow()
{
    if (window)
        glutDestroyWindow(window);
    window = 0;
    glutMainLoopEvent();
}

bool openWindow()
{
    closeWindow();
    std::copy(initialHorz, initialHorz + boxCount + 1, boxHorz);
    boxNumber = mouseDownX = windowWidth = windowHeight = 0;
    window = createWindowOf(programEntry("tabrin"), 0, 0);
    glutDisplayFunc(countedDisplay);
    glutReshapeFunc(reshape);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glClearColor(1, 1, 1, 1);
    displays = 0;
    return pumpUntilMapped() && pumpUntil([] { return displays > 0; });
}

Offsets offsets()
{
    Offsets h{};
    for (int n = 1; n <= boxCount; ++n)
        h[size_t(n)] = boxHorz[n];
    return h;
}

// Each box's left edge in world units, from the left edge of the world.
double leftEdge(int box)
{
    static const int parentOf[boxCount + 1] = {0, 0, 1, 1, 2, 3, 4};
    double x = 0;
    for (int b = box; b; b = parentOf[b])
        x += double(boxHorz[b]);
    return x;
}
const int rowOf[boxCount + 1] = {0, 0, 1, 1, 2, 2, 3}; // bottom of each box, world units

// The room of each box, as a user sees it: boxes 1 on the world, 2 and 3
// on box 1 side by side, 4 on 2, 5 on 3, 6 on 4.  A bound that a rule sets
// is rounded to single precision, so boxes 2 and 3 may overlap by that
// rounding (half a unit in the last place of an offset, some 5e-7 world
// units, far below a pixel).
bool inRoom(int box)
{
    const double rounding = 1e-5;
    double h = boxHorz[box], l = boxLength[box];
    switch (box) {
    case 1:
        return h >= 0 && h + l <= 20;
    case 2:
        return h >= 0 && h + l <= double(boxHorz[3]) + rounding;
    case 3:
        return h >= double(boxHorz[2]) + double(boxLength[2]) - rounding &&
               h + l <= double(boxLength[1]);
    default:
        return h >= 0 && h + l <= double(boxLength[box == 4 ? 2 : box == 5 ? 3 : 4]);
    }
}

enum Kind { press, release, move, reshapeStep, realResize, pump, kinds };
const char *const kindNames[] = {"press", "release", "move", "reshape", "real resize", "pump"};

Step generateStep(Rng &rng)
{
    static const int weights[kinds] = {120, 110, 500, 50, 1, 10};
    return weightedStep(rng, weights, kinds);
}

std::string describe(const Step &s) { return describeStep(s, kindNames); }

const std::vector<int> specialSizes = {1, 2, 3, 19, 20, 21, 39, 40, 41, 60, 69, 400, 800, 2000};

std::string showOffsets()
{
    std::ostringstream text;
    text << "offsets";
    for (int n = 1; n <= boxCount; ++n)
        text << " " << boxHorz[n];
    text << " in a " << windowWidth << " x " << windowHeight << " window";
    return text.str();
}

class Replay {
public:
    explicit Replay(const Sequence &sequence) : sequence(sequence) {}

    Failure run()
    {
        // the trace lines go nowhere; gtest's output comes back afterwards
        std::fflush(stdout);
        int saved = dup(1), null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        if (!openWindow())
            fail("set-up", "the window never came up");
        for (size_t i = 0; i < sequence.size() && !failure.failed; ++i) {
            at = i;
            apply(sequence[i]);
        }
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        close(null);
        return failure;
    }

private:
    void fail(const std::string &check, const std::string &message)
    {
        noteFailure(failure, at, check, message);
    }

    void realSize(int &width, int &height)
    {
        glutSetWindow(window);
        width = glutGet(GLUT_WINDOW_WIDTH);
        height = glutGet(GLUT_WINDOW_HEIGHT);
    }

    // The box that a press at (x, y) must pick: the one shown at the pixel
    // it reads, row windowHeight - y from the bottom; 0 off the window; -1
    // where that is not certain (next to an edge, or beyond the pixels the
    // window really has).
    int expectedPick(int x, int y)
    {
        int row = windowHeight - y, rw, rh;
        if (x < 0 || x >= windowWidth || row < 0 || row >= windowHeight)
            return 0;
        realSize(rw, rh);
        if (x >= rw || row >= rh)
            return -1;
        return expectedBox(offsets(), windowWidth, windowHeight, x, windowHeight - 1 - row);
    }

    // A pixel column and row (bottom-up) well inside `box`; false if the
    // box has none at this size.
    bool pointInside(int box, int &x, int &row)
    {
        int rw, rh;
        realSize(rw, rh);
        double left = leftEdge(box), right = left + double(boxLength[box]);
        double unitX = windowWidth / 20.0, unitY = windowHeight / 10.0;
        row = int((rowOf[box] + 0.5) * unitY);
        if (row < 1 || row >= std::min(windowHeight, rh))
            return false;
        for (double f : {0.5, 0.25, 0.75, 0.1, 0.9}) {
            x = int((left + f * (right - left)) * unitX);
            if (x >= 0 && x < std::min(windowWidth, rw) &&
                expectedBox(offsets(), windowWidth, windowHeight, x, windowHeight - 1 - row) == box)
                return true;
        }
        return false;
    }

    // A window point in `zone`: inside a box, next to a box's edge, on the
    // background, on the window's border pixels, or (while a button is
    // held, so that the grab delivers it) anywhere at all.
    void pointFor(const Step &s, bool anywhere, int &x, int &y)
    {
        int w = windowWidth, h = windowHeight;
        int box = 1 + s.target % boxCount;
        double unitX = w / 20.0, unitY = h / 10.0;
        switch (s.zone % (anywhere ? 5 : 4)) {
        case 0: { // inside a box
            double left = leftEdge(box), length = boxLength[box];
            x = int((left + length * (s.r1 % 1000) / 1000.0) * unitX);
            y = h - int((rowOf[box] + (s.r2 % 1000) / 1000.0) * unitY);
            break;
        }
        case 1: { // beside an edge of a box
            double edge = leftEdge(box) + (s.r1 % 2 ? double(boxLength[box]) : 0.0);
            x = int(edge * unitX) + (s.r1 / 2) % 7 - 3;
            y = h - int((rowOf[box] + (s.r2 % 1000) / 1000.0) * unitY);
            break;
        }
        case 2: // anywhere in the window, mostly the background
            x = s.r1 % std::max(1, w);
            y = s.r2 % std::max(1, h);
            break;
        case 3: { // the border pixels
            const int xs[] = {0, 1, w - 2, w - 1};
            const int ys[] = {0, 1, h - 2, h - 1};
            x = xs[s.r1 % 4];
            y = ys[s.r2 % 4];
            break;
        }
        default:
            x = s.r1 % 20001 - 10000;
            y = s.r2 % 20001 - 10000;
        }
    }

    void checkRooms(const std::string &what)
    {
        for (int n = 1; n <= boxCount; ++n)
            if (!std::isfinite(boxHorz[n]) || !inRoom(n)) {
                fail("room",
                     what + ": box " + std::to_string(n) + " left its room: " + showOffsets());
                return;
            }
    }

    void pressAt(int button, int x, int y, const std::string &check)
    {
        int expected = expectedPick(x, y);
        Offsets before = offsets();
        mouse(button, GLUT_DOWN, x, y);
        std::ostringstream what;
        what << "press of button " << button << " at (" << x << ", " << y << ")";
        if (expected >= 0 && boxNumber != expected)
            fail(check, what.str() + ": picked box " + std::to_string(boxNumber) + ", expected " +
                            std::to_string(expected) + "; " + showOffsets());
        else if (offsets() != before)
            fail("press", what.str() + ": an offset changed");
        else if (mouseDownX != x)
            fail("press", what.str() + ": mouseDownX is " + std::to_string(mouseDownX));
    }

    // After a drag every box can be picked again at a point inside it.
    void checkPickable()
    {
        for (int box = 1; box <= boxCount && !failure.failed; ++box) {
            int x, row;
            if (!pointInside(box, x, row))
                continue;
            pressAt(box % 3, x, windowHeight - row, "pickable");
            mouse(box % 3, GLUT_UP, x, windowHeight - row);
        }
    }

    void apply(const Step &s)
    {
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
        case reshapeStep: {
            int w = sizeFrom(s.r1, windowWidth, specialSizes);
            int h = sizeFrom(s.r2, windowHeight, specialSizes);
            reshape(w, h);
            checkRooms("reshape to " + std::to_string(w) + " x " + std::to_string(h));
            break;
        }
        case realResize:
            resizeForReal(s);
            break;
        case pump:
            glutMainLoopEvent();
            break;
        }
    }

    void pressButton(const Step &s)
    {
        int button = freeButton(held, s.target % 3);
        if (button < 0)
            return; // every button is down already
        int x, y;
        if (held.empty())
            pointFor(s, false, x, y);
        else
            x = pointerX, y = pointerY; // a second button presses where the pointer is
        held.push_back(button);
        pointerX = x;
        pointerY = y;
        glutSetWindow(window);
        pressAt(button, x, y, "pick");
    }

    void releaseButton(const Step &s)
    {
        if (held.empty())
            return;
        int button = held[size_t(s.target) % held.size()];
        held.erase(std::find(held.begin(), held.end(), button));
        Offsets before = offsets();
        int picked = boxNumber, downX = mouseDownX;
        glutSetWindow(window);
        mouse(button, GLUT_UP, pointerX, pointerY);
        if (offsets() != before || boxNumber != picked || mouseDownX != downX)
            fail("release", "release of button " + std::to_string(button) + " changed the state");
        else if (held.empty())
            checkPickable();
    }

    void movePointer(const Step &s)
    {
        if (held.empty())
            return; // tabrin has no use for a pointer with no button held
        int x, y;
        switch (s.zone % 4) {
        case 0: // a short step
            x = pointerX + s.r1 % 61 - 30;
            y = pointerY + s.r2 % 11 - 5;
            break;
        case 1: // straight up or down
            x = pointerX;
            y = pointerY + s.r2 % 201 - 100;
            break;
        default:
            pointFor(s, true, x, y);
        }
        Offsets before = offsets();
        int picked = boxNumber;
        double pointerMoved = double(x - mouseDownX) * 20.0 / double(windowWidth);
        glutSetWindow(window);
        motion(x, y);
        pointerX = x;
        pointerY = y;
        std::ostringstream what;
        what << "motion to (" << x << ", " << y << ") dragging box " << picked;
        for (int n = 1; n <= boxCount; ++n) {
            double moved = boxHorz[n] - before[size_t(n)];
            if (n != picked && moved != 0)
                fail("motion", what.str() + ": box " + std::to_string(n) + " moved too");
            // a bound set in single precision can take back up to its
            // rounding (see inRoom)
            if (n == picked && ((moved * pointerMoved < 0 && std::fabs(moved) > 1e-5) ||
                                std::fabs(moved) > std::fabs(pointerMoved) * (1 + 1e-6) + 1e-5))
                fail("motion", what.str() + ": moved " + std::to_string(moved) +
                                   " for a pointer movement of " + std::to_string(pointerMoved));
        }
        if (mouseDownX != x)
            fail("motion", what.str() + ": mouseDownX is " + std::to_string(mouseDownX));
        checkRooms(what.str());
    }

    void resizeForReal(const Step &s)
    {
        int w = sizeFrom(s.r1, windowWidth, specialSizes);
        int h = sizeFrom(s.r2, windowHeight, specialSizes), rw, rh;
        realSize(rw, rh);
        if (w == rw && h == rh)
            return;
        glutReshapeWindow(w, h);
        // The window has its new size once it has been redrawn at it: Mesa's
        // software rasterizer sizes the back buffer at the swap.
        int seen = displays;
        bool done = pumpUntil([&] {
            int gw, gh;
            realSize(gw, gh);
            return windowWidth == w && windowHeight == h && gw == w && gh == h && displays > seen;
        });
        if (!done)
            fail("real resize",
                 "the window never got " + std::to_string(w) + " x " + std::to_string(h));
        else
            checkRooms("real resize");
    }

    const Sequence &sequence;
    Failure failure;
    size_t at = 0;
    std::vector<int> held;
    int pointerX = 0, pointerY = 0;
};

Failure replay(const Sequence &sequence) { return Replay(sequence).run(); }

TEST(TabrinRandom, EveryInvariantHoldsAfterEveryEvent)
{
    std::copy(boxHorz, boxHorz + boxCount + 1, initialHorz);
    std::string report = runRandomSeeds({generateStep, replay, describe});
    EXPECT_TRUE(report.empty()) << report;
    closeWindow();
}

} // namespace
