// tabrin's callbacks on a real freeglut window, registered as main() does,
// called by GLUT's event loop or directly, with the pixels read back.
#include <gtest/gtest.h> // before any X11 header

#include "gl.h"
#include "picture.h"
#include "tabrin.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

// Copies the program's float table into the double array that the expected values use, so whole
// sets compare with ==. That comparison is exact: the offsets the tests expect are whole or half
// units, which float and double both hold without rounding.
Offsets currentOffsets()
{
    // Entry 0 is never copied from the table and must be zero, because == compares it too.
    Offsets h{};
    for (size_t n = 1; n <= 6; ++n)
        h[n] = boxHorz[n];
    return h;
}

// A window of tabrin's title, size and place (800 x 400 at (100, 100)) with
// the program's callbacks and clear colour, mapped and drawn once.  The
// tables and the picking state start from their initial values in every
// test.
class TabrinWindow : public testing::Test {
protected:
    // Runs once, before the first test touches the table, so it saves the values the program
    // itself starts with. Entry 0 is copied along, hence boxCount + 1.
    static void SetUpTestSuite() { std::copy(boxHorz, boxHorz + boxCount + 1, initialHorz); }

    void SetUp() override
    {
        // The tests write to the program's globals directly, so without this a box moved in one
        // test would still be moved in the next.
        std::copy(initialHorz, initialHorz + boxCount + 1, boxHorz);
        boxNumber = 0;
        mouseDownX = 0;
        // Cleared so that a correct size afterwards can only come from the reshape callback of
        // this window.
        windowWidth = windowHeight = 0;
        bool mapped = false;
        // The capture covers the creation and the first events, so the line that the first reshape
        // prints lands in startTrace. The result leaves the lambda through mapped, because a
        // failing ASSERT inside it would return from the lambda alone and let SetUp carry on.
        startTrace = captureStdout([&] {
            window = createWindowOf(programEntry("tabrin"));
            glutDisplayFunc(display);
            glutReshapeFunc(reshape);
            glutMouseFunc(mouse);
            glutMotionFunc(motion);
            glClearColor(1, 1, 1, 1);
            mapped = pumpUntilMapped();
        });
        ASSERT_TRUE(mapped) << "the window never became viewable";
        // Waits for the first finished drawing, so every test body starts with the initial picture
        // already in the front buffer.
        ASSERT_EQ(pictureShown(initialOffsets), "");
    }

    void TearDown() override
    {
        glutDestroyWindow(window);
        // freeglut only queues a window for destruction; one turn of the event loop carries it
        // out, before the next test opens its own.
        glutMainLoopEvent();
    }

    // Runs the event loop until the front buffer shows the picture for
    // `offsets`; "" if it came, else what differs.
    std::string pictureShown(const Offsets &offsets)
    {
        // Lives outside the lambda and is overwritten on each attempt. If the wait gives up, it
        // holds the differences of the last picture seen, which is why the result of pumpUntil is
        // not needed.
        std::string mismatches;
        pumpUntil([&] {
            mismatches = pictureMismatches(frontImage(), offsets);
            return mismatches.empty();
        });
        return mismatches;
    }

    // Static because SetUpTestSuite fills it before a fixture object exists; each test gets a new
    // object but shares this copy.
    static float initialHorz[boxCount + 1];
    int window = 0;
    std::string startTrace; // standard output while the window opened
};

float TabrinWindow::initialHorz[boxCount + 1];

// A fixed pixel with a hand-worked answer. Probes complement pictureMismatches, which skips pixels
// within one pixel of a box edge and calculates its expectations from its own tables.
struct Probe {
    const char *what;
    int x, y; // window pixels, origin top-left
    int box;  // 0: the white background
};

// Box 0 needs no special case, since boxRgb(0) yields the white of the background. EXPECT rather
// than ASSERT lets one run report every wrong probe.
void expectProbes(const Image &image, const std::vector<Probe> &probes)
{
    for (const Probe &p : probes)
        EXPECT_TRUE(near(image.at(p.x, p.y), boxRgb(p.box)))
            << p.what << " at (" << p.x << ", " << p.y << "): expected " << boxRgb(p.box) << " got "
            << image.at(p.x, p.y);
}

// The probe positions follow from the initial offsets. Box 5 stands on box 3, so its left edge is
// at 6 + 0 units, or 240 pixels, and its right edge 2 units on, at 320. Row 2 covers y from 280 to
// 320, hence probes at x = 242 and 317 with y = 300.
TEST_F(TabrinWindow, OpensWhiteWithTheSixBoxesInPlace)
{
    const ProgramEntry &tabrin = programEntry("tabrin");
    // Compares the whole output, so a second reshape or anything printed by the display callback
    // would fail here as well.
    EXPECT_EQ(startTrace, printedLines({reshapeLine(tabrin.width, tabrin.height)}));
    EXPECT_EQ(windowWidth, tabrin.width);
    EXPECT_EQ(windowHeight, tabrin.height);
    EXPECT_EQ(glutGet(GLUT_WINDOW_X), tabrin.left);
    EXPECT_EQ(glutGet(GLUT_WINDOW_Y), tabrin.top);
    // 40 pixels per unit both ways in 800 x 400; probes two pixels inside or outside an edge.
    expectProbes(frontImage(), {
                                   {"box 1 bottom-left", 1, 398, 1},
                                   {"box 1 top-right", 597, 362, 1},
                                   {"right of box 1", 602, 380, 0},
                                   {"box 2 bottom-left", 2, 358, 2},
                                   {"box 2 top-right", 237, 322, 2},
                                   {"box 3 left", 242, 340, 3},
                                   {"box 3 right", 397, 340, 3},
                                   {"right of box 3", 402, 340, 0},
                                   {"box 4 left", 2, 300, 4},
                                   {"box 4 right", 117, 300, 4},
                                   {"right of box 4", 122, 300, 0},
                                   {"left of box 5", 237, 300, 0},
                                   {"box 5 left", 242, 300, 5},
                                   {"box 5 right", 317, 300, 5},
                                   {"right of box 5", 322, 300, 0},
                                   {"box 6 bottom-left", 2, 277, 6},
                                   {"box 6 top-right", 37, 242, 6},
                                   {"right of box 6", 42, 260, 0},
                                   {"above box 6", 20, 237, 0},
                                   {"top-left corner", 0, 0, 0},
                                   {"top-right corner", 799, 0, 0},
                                   {"bottom-right corner", 799, 399, 0},
                                   {"the press point of the background", 700, 100, 0},
                               });
}

// The two scales are independent and no aspect ratio is kept. Box 6 is 1 unit wide in row 3, so at
// 1000 x 300 it ends at x = 50 and covers y from 180 to 210; the probes at x = 47 and 52 straddle
// its right edge.
TEST_F(TabrinWindow, ReshapeStretchesTheWorldToTheWindow)
{
    std::string mismatches;
    // The reshape callback runs from the event loop and not inside glutReshapeWindow, so the wait
    // has to happen within the capture or its line would be missed.
    std::string trace = captureStdout([&] {
        glutReshapeWindow(1000, 300);
        mismatches = pictureShown(initialOffsets);
    });
    EXPECT_EQ(trace, printedLines({reshapeLine(1000, 300)}));
    EXPECT_EQ(mismatches, "");
    EXPECT_EQ(windowWidth, 1000);
    EXPECT_EQ(windowHeight, 300);
    // 50 pixels per unit across, 30 up.
    expectProbes(frontImage(), {
                                   {"box 1 bottom-left", 1, 298, 1},
                                   {"box 1 top-right", 747, 272, 1},
                                   {"right of box 1", 752, 285, 0},
                                   {"box 3 left", 302, 255, 3},
                                   {"box 3 right", 497, 255, 3},
                                   {"right of box 3", 502, 255, 0},
                                   {"box 5 right", 397, 225, 5},
                                   {"box 6 top-right", 47, 182, 6},
                                   {"right of box 6", 52, 195, 0},
                                   {"above box 6", 25, 177, 0},
                               });
}

struct OffsetCase {
    const char *name;
    Offsets offsets;
};

// Each left edge is the sum of the offsets down to the ground. In the last case box 6 starts at
// 0.5 + 1.5 + 1 + 2 = 5 units (x = 200), and box 5 at 1 + 9 + 2 = 12 units (x = 480).
TEST_F(TabrinWindow, EachOffsetMovesItsBoxWithEverythingOnIt)
{
    // Some of these offsets lie outside the range a drag can reach, such as H(4) = -4. They are
    // written straight to the table because drawing is expected to take it as it stands.
    const OffsetCase cases[] = {
        {"H(1) = 5 moves all six", {0, 5, 0, 6, 0, 0, 0}},
        {"H(2) = 3 moves 2, 4, 6 (box 3 drawn over box 2)", {0, 0, 3, 6, 0, 0, 0}},
        {"H(3) = 9 moves 3 and 5", {0, 0, 0, 9, 0, 0, 0}},
        {"H(4) = -2 draws box 4 partly left of box 2", {0, 0, 0, 6, -2, 0, 0}},
        {"H(4) = -4 draws box 4 wholly left of the window", {0, 0, 0, 6, -4, 0, 0}},
        {"H(5) = 1.5 moves box 5 only", {0, 0, 0, 6, 0, 1.5, 0}},
        {"H(6) = 2 moves box 6 only", {0, 0, 0, 6, 0, 0, 2}},
        {"offsets add up the tree", {0, 2, 1, 9, 1.5, 1, 0.5}},
    };
    for (const OffsetCase &c : cases) {
        for (size_t n = 1; n <= 6; ++n)
            boxHorz[n] = float(c.offsets[n]);
        // Writing to the table does not redraw anything by itself; this marks the window so that
        // the event loop inside pictureShown calls display.
        glutPostRedisplay();
        EXPECT_EQ(pictureShown(c.offsets), "") << c.name;
    }
    // With H(1) = 5, box 1 ends exactly at the window's right edge.
    for (size_t n = 1; n <= 6; ++n)
        boxHorz[n] = float(cases[0].offsets[n]);
    // The loop above left the last case's picture on the screen, so this one must be drawn again
    // before it is probed.
    glutPostRedisplay();
    ASSERT_EQ(pictureShown(cases[0].offsets), "");
    // Box 1 spans 5 to 20 units, or 200 to 800 pixels. Column 799 is within a pixel of that edge,
    // so pictureMismatches skips it and only this probe checks it.
    expectProbes(frontImage(), {{"left of box 1", 197, 380, 0},
                                {"box 1 left", 202, 380, 1},
                                {"box 1 at the right edge", 799, 380, 1}});
}

struct PickCase {
    const char *what;
    int x, y;
    int box;
};

// These positions hold for the initial offsets in an 800 x 400 window only; a test that uses them
// must not have moved a box or resized the window first.
const PickCase pickCases[] = {
    {"box 1 (red)", 100, 380, 1},    {"box 2 (green)", 100, 340, 2},
    {"box 3 (blue)", 320, 340, 3},   {"box 4 (magenta)", 60, 300, 4},
    {"box 5 (yellow)", 260, 300, 5}, {"box 6 (cyan)", 20, 260, 6},
    {"the background", 700, 100, 0}, {"the background beside box 1", 602, 380, 0},
};

TEST_F(TabrinWindow, APressOfAnyButtonPicksTheBoxUnderThePointer)
{
    for (int button : {GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON})
        for (const PickCase &c : pickCases) {
            // Zero would not do as the marker, since a press that forgot to set boxNumber would
            // then pass on the background.
            boxNumber = -7; // no value a press leaves
            std::string trace = captureStdout([&] { mouse(button, GLUT_DOWN, c.x, c.y); });
            EXPECT_EQ(boxNumber, c.box) << "button " << button << " on " << c.what;
            // The position is recorded even for a press on the background, where nothing is
            // picked.
            EXPECT_EQ(mouseDownX, c.x) << "button " << button << " on " << c.what;
            EXPECT_EQ(trace, printedLines({mouseLine(button, GLUT_DOWN, c.x, c.y)}));
        }
    EXPECT_EQ(currentOffsets(), initialOffsets) << "a press moves nothing";
}

TEST_F(TabrinWindow, APressPicksFromThePictureOfTheCurrentOffsets)
{
    boxHorz[1] = 5;
    glutPostRedisplay();
    ASSERT_EQ(pictureShown({0, 5, 0, 6, 0, 0, 0}), "");
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 380);
    EXPECT_EQ(boxNumber, 0) << "box 1 has moved away from x = 100";
    // At the initial offsets this point is background, because box 3 then ends at x = 400. Picking
    // box 3 here proves that the press used the new offsets.
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 520, 340);
    EXPECT_EQ(boxNumber, 3) << "box 3 now spans 440 .. 600";
}

TEST_F(TabrinWindow, AReleaseTracesAndChangesNothing)
{
    // Sets up a known pick and position, so that a release which altered either would show.
    mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 320, 340);
    ASSERT_EQ(boxNumber, 3);
    // A release over another box or the background picks nothing anew.
    for (const PickCase &c : pickCases) {
        std::string trace = captureStdout([&] { mouse(GLUT_RIGHT_BUTTON, GLUT_UP, c.x, c.y); });
        EXPECT_EQ(trace, printedLines({mouseLine(GLUT_RIGHT_BUTTON, GLUT_UP, c.x, c.y)}));
        EXPECT_EQ(boxNumber, 3) << "release over " << c.what;
        EXPECT_EQ(mouseDownX, 320) << "release over " << c.what;
    }
    EXPECT_EQ(currentOffsets(), initialOffsets);
}

TEST_F(TabrinWindow, APressOutsideTheWindowsPixelsReadsNothing)
{
    // A red background would pass for box 1 wherever a pixel is read.
    glClearColor(1, 0, 0, 1);
    // With red as the clear colour, an expected 1 means that a pixel was read and an expected 0
    // that none was. Rows count from the bottom as 400 - y: y = -5 asks for row 405 and y = 450
    // for row -50, both outside 0 .. 399.
    const PickCase cases[] = {
        {"the top row, y = 0 (asks for row 400)", 700, 0, 0},
        {"the second row, y = 1 (row 399)", 700, 1, 1},
        {"the left column", 0, 200, 1},
        {"the right column", 799, 200, 1},
        {"left of the window", -1, 200, 0},
        {"right of the window", 800, 200, 0},
        {"above the window", 700, -5, 0},
        // GLUT reports a press below the window during a drag; the row just
        // below asks for row 0, the window's bottom row, which it has.
        {"just below the window, y = 400 (row 0)", 700, 400, 1},
        {"far below the window", 700, 450, 0},
    };
    for (const PickCase &c : cases) {
        // A press that reads nothing must still store 0; leaving the earlier pick in place would
        // fail.
        boxNumber = -7;
        std::string trace = captureStdout([&] { mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, c.x, c.y); });
        EXPECT_EQ(boxNumber, c.box) << c.what << " (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(trace, printedLines({mouseLine(GLUT_LEFT_BUTTON, GLUT_DOWN, c.x, c.y)}));
    }
}

// One event of a drag: a press or release of `button`, or a motion.
struct Step {
    char kind; // 'p' press, 'r' release, 'm' motion
    int button, x, y;
    // NAN marks a motion with nothing picked. It equals no number, so the test loop must skip the
    // comparison for such steps, and does so by checking picked.
    double expect; // press: the box it picks; motion: the offset of the box
                   // picked last afterwards (NAN: none picked); release: unused
};

Step press(int button, int x, int y, int box) { return {'p', button, x, y, double(box)}; }
Step release(int button, int x, int y) { return {'r', button, x, y, 0}; }
Step move(int x, int y, double horz) { return {'m', 0, x, y, horz}; }

struct DragCase {
    const char *name;
    std::vector<Step> steps;
    // The steps check only the picked box; this full set also catches a box that moved when it
    // should not have.
    Offsets after;
};

// At 40 pixels per unit, each motion counts from the previous pointer position, and the result is
// held within the box's room. In the first case 100 to 300 adds 5 units, 300 to 340 is cut off at
// 5, and 340 to 300 takes off 1, giving 4: the overshoot is not remembered.
TEST_F(TabrinWindow, MotionSlidesThePickedBoxWithinItsRoom)
{
    // The limits follow from the widths: box 1 has 20 - 15 = 5 units of room, box 4 has 6 - 3 = 3,
    // box 5 has 4 - 2 = 2 and box 6 has 3 - 1 = 2. Boxes 2 and 3 share box 1, so H(2) ends at H(3)
    // - 6, and H(3) runs from H(2) + 6 to 15 - 4 = 11.
    const DragCase cases[] = {
        {"box 1 to the right edge and straight back",
         {press(0, 100, 380, 1), move(300, 380, 5), move(340, 380, 5), move(300, 380, 4),
          release(0, 300, 380)},
         {0, 4, 0, 6, 0, 0, 0}},
        {"box 1 at the left edge and straight back",
         {press(0, 100, 380, 1), move(60, 380, 0), move(20, 380, 0), move(60, 380, 1)},
         {0, 1, 0, 6, 0, 0, 0}},
        {"box 2 cannot move at first",
         {press(0, 100, 340, 2), move(140, 340, 0), move(60, 340, 0)},
         initialOffsets},
        {"box 2 moves at most the unit box 3 gave it",
         {press(2, 320, 340, 3), move(360, 340, 7), release(2, 360, 340), press(0, 100, 340, 2),
          move(180, 340, 1), move(160, 340, 0.5)},
         {0, 0, 0.5, 7, 0, 0, 0}},
        {"box 3 cannot move left at first and turns back at once",
         {press(1, 320, 340, 3), move(280, 340, 6), move(300, 340, 6.5)},
         {0, 0, 0, 6.5, 0, 0, 0}},
        {"box 3 dragged 400 px in one event",
         {press(0, 320, 340, 3), move(720, 340, 11)},
         {0, 0, 0, 11, 0, 0, 0}},
        {"box 3 stops at box 2",
         {press(0, 320, 340, 3), move(400, 340, 8), release(0, 400, 340), press(0, 100, 340, 2),
          move(180, 340, 2), release(0, 180, 340), press(0, 360, 340, 3), move(240, 340, 8)},
         {0, 0, 2, 8, 0, 0, 0}},
        {"box 4 within box 2",
         {press(0, 60, 300, 4), move(260, 300, 3), move(-100, 300, 0), move(0, 300, 2.5)},
         {0, 0, 0, 6, 2.5, 0, 0}},
        {"box 5 within box 3",
         {press(0, 260, 300, 5), move(400, 300, 2), move(380, 300, 1.5)},
         {0, 0, 0, 6, 0, 1.5, 0}},
        {"box 6 within box 4",
         {press(0, 20, 260, 6), move(120, 260, 2), move(-20, 260, 0), move(0, 260, 0.5)},
         {0, 0, 0, 6, 0, 0, 0.5}},
        {"a press on the background moves nothing",
         {press(0, 700, 100, 0), move(600, 100, NAN), move(500, 300, NAN), move(100, 380, NAN),
          release(0, 100, 380)},
         initialOffsets},
        {"vertical motion moves nothing",
         {press(0, 100, 380, 1), move(100, 300, 0), move(100, 10, 0)},
         initialOffsets},
        {"the middle and right buttons drag alike",
         {press(2, 100, 380, 1), move(140, 380, 1), release(2, 140, 380), press(1, 180, 380, 1),
          move(220, 380, 2)},
         {0, 2, 0, 6, 0, 0, 0}},
        {"a second button picks anew and restarts the count",
         {press(0, 100, 380, 1), move(100, 300, 0), press(2, 100, 300, 4), move(140, 300, 1),
          release(0, 140, 300), move(180, 300, 2), release(2, 180, 300)},
         {0, 0, 0, 6, 2, 0, 0}},
        {"positions outside the window count like any other",
         {press(0, 100, 380, 1), move(-50, 380, 0), move(30, 380, 2), move(900, 450, 5)},
         {0, 5, 0, 6, 0, 0, 0}},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::copy(initialHorz, initialHorz + boxCount + 1, boxHorz);
        glutPostRedisplay();
        // Brings the screen back to the start, so that the final check of a case that moves a box
        // cannot be met by an old picture.
        ASSERT_EQ(pictureShown(initialOffsets), "");
        // Kept across releases, because a drag can go on after one button is let go: in the
        // second-button case box 4 still follows the pointer once button 0 is up.
        int picked = 0;
        for (const Step &s : c.steps) {
            std::string expected, trace;
            if (s.kind == 'm') {
                expected = motionLine(s.x, s.y);
                trace = captureStdout([&] { motion(s.x, s.y); });
            } else {
                int state = s.kind == 'p' ? GLUT_DOWN : GLUT_UP;
                expected = mouseLine(s.button, state, s.x, s.y);
                trace = captureStdout([&] { mouse(s.button, state, s.x, s.y); });
            }
            // Every event must print exactly its own line, including motions that move nothing.
            EXPECT_EQ(trace, printedLines({expected}));
            if (s.kind == 'p') {
                picked = int(s.expect);
                EXPECT_EQ(boxNumber, picked) << "press at (" << s.x << ", " << s.y << ")";
            } else if (s.kind == 'm' && picked) {
                EXPECT_EQ(boxHorz[picked], float(s.expect))
                    << "H(" << picked << ") after motion to (" << s.x << ", " << s.y << ")";
            }
        }
        EXPECT_EQ(currentOffsets(), c.after);
        // No redisplay is posted here on purpose: for a moved box the picture can only arrive if
        // motion asked for it.
        EXPECT_EQ(pictureShown(c.after), "") << "the redraw that motion asks for";
    }
}

// A width of 0 leaves no scale from pixels to units, and a division by it would put an infinity or
// NaN into the table. The motions go both ways so that either sign would show.
TEST_F(TabrinWindow, AWindowOfNoWidthMovesNothing)
{
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 380);
    ASSERT_EQ(boxNumber, 1);
    std::string trace = captureStdout([&] {
        reshape(0, 400);
        motion(300, 380);
        motion(-300, 380);
    });
    EXPECT_EQ(trace,
              printedLines({reshapeLine(0, 400), motionLine(300, 380), motionLine(-300, 380)}));
    EXPECT_TRUE(std::isfinite(boxHorz[1])) << boxHorz[1];
    EXPECT_EQ(currentOffsets(), initialOffsets);
    // The pointer position is still followed while nothing can move, so a later motion would count
    // from here.
    EXPECT_EQ(mouseDownX, -300);
}

// The spoiler that end-to-end tests preload into tabrin, called directly:
// after the real swap it leaves the back buffer purple.
void spoiledSwap()
{
    // RTLD_LOCAL keeps the library's glXSwapBuffers out of the global symbols, so only the call
    // made below goes through it.
    void *spoiler = dlopen(SPOIL_SWAP_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(spoiler, nullptr) << dlerror();
    using Swap = void (*)(Display *, GLXDrawable);
    // Looked up through the handle because a plain call by that name would reach the GL library's
    // own function.
    auto swap = reinterpret_cast<Swap>(dlsym(spoiler, "glXSwapBuffers"));
    ASSERT_NE(swap, nullptr);
    swap(glXGetCurrentDisplay(), glXGetCurrentDrawable());
}

TEST_F(TabrinWindow, PickingDrawsIntoTheBackBufferAndNeverSwaps)
{
    // Must match the colour that spoil_swap.c clears to.
    const Rgb purple = rgbOf(0.5f, 0.25f, 0.75f);
    // Draw the scene into the back buffer, then swap it through the spoiler.
    drawScene();
    spoiledSwap();
    // A failed ASSERT in spoiledSwap returns only from that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    // These pixel readers count y from the bottom: 20 here is y = 380 in window coordinates,
    // inside box 1.
    EXPECT_TRUE(near(backPixel(100, 20), purple)) << "the spoiler spoils: " << backPixel(100, 20);
    EXPECT_TRUE(near(frontPixel(100, 20), boxRgb(1))) << frontPixel(100, 20);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{1, 1, 1, 1}))
        << "the spoiler restores the clear colour";

    // Every box still picks from the spoiled back buffer.
    for (const PickCase &c : pickCases) {
        mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, c.x, c.y);
        EXPECT_EQ(boxNumber, c.box) << c.what << " after a spoiled swap";
    }

    // A model that has changed since the last redraw: the press draws it into
    // the back buffer to read it there, and the screen keeps the old picture.
    boxHorz[1] = 5;
    // This point lies in box 1 both before the move (0 .. 600) and after it (200 .. 800), so the
    // pick alone does not tell which picture was read; the back buffer checks below do.
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 380);
    EXPECT_EQ(boxNumber, 1);
    // Read directly and not through pictureShown, which would run the event loop and could let a
    // redraw swap the buffers.
    Image front = frontImage();
    EXPECT_EQ(pictureMismatches(front, initialOffsets), "") << "a press swapped buffers";
    // Column 799 is box 1 only in the new picture, and column 100 is white only in the new one, so
    // together they show that the press redrew the back buffer.
    EXPECT_TRUE(near(backPixel(799, 20), boxRgb(1))) << backPixel(799, 20);
    EXPECT_TRUE(near(backPixel(100, 20), white)) << backPixel(100, 20);
}

} // namespace
