// The real tabrin on its own virtual X server: driven through XTest, its
// trace lines read from the pipe, its pixels read from the screen.
#include <gtest/gtest.h> // before any X11 header

#include "picture.h"
#include "program.h"
#include "xdriver.h"
#include "xserver.h"

#include <X11/keysym.h>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// The trace line of a key: Tab, Escape and other characters reach the
// keyboard callback with their character code, the rest the special
// callback with GLUT's key number.
std::string keyLine(KeySym key, int x, int y)
{
    const struct {
        KeySym key;
        bool typed; // reaches the keyboard callback, not the special one
        int code;
    } keys[] = {{XK_Tab, true, 9},     {XK_Escape, true, 27},   {XK_a, true, 97},
                {XK_Left, false, 100}, {XK_Up, false, 101},     {XK_Right, false, 102},
                {XK_Down, false, 103}, {XK_Shift_L, false, 112}};
    for (const auto &k : keys)
        if (k.key == key)
            return k.typed ? keyboardLine(k.code, x, y) : specialLine(k.code, x, y);
    return "no line known for this key";
}

// One run of tabrin.  Every step waits for the trace line it must cause and
// checks that no other line came before it.
class Tabrin : public testing::Test {
protected:
    void start(const std::vector<std::string> &environment = {})
    {
        program = std::make_unique<Program>(TABRIN_PATH, screen.display, environment);
        x = std::make_unique<XDriver>(screen.display);
        const ProgramEntry &tabrin = programEntry("tabrin");
        window = x->findWindow(tabrin.title);
        ASSERT_NE(window, 0u) << "no window titled \"" << tabrin.title << "\"";
        expectNext(reshapeLine(tabrin.width, tabrin.height));
        expectPicture(initialOffsets);
    }

    void expectNext(const std::string &line)
    {
        size_t at = program->cursor;
        bool came = program->waitForLine(line);
        ASSERT_TRUE(came) << "no line \"" << line << "\"; lines since:\n"
                          << program->linesSince(at);
        EXPECT_EQ(program->cursor, at + 1) << "lines before \"" << line << "\":\n"
                                           << program->linesSince(at);
    }

    // Moves the pointer to a point of the window (which may lie outside it).
    // With a button held that is a motion event; to where the pointer
    // already is, no event at all.
    void moveTo(int toX, int toY)
    {
        if (toX == pointerX && toY == pointerY)
            return;
        x->moveTo(window, toX, toY);
        pointerX = toX;
        pointerY = toY;
        if (!held.empty())
            expectNext(motionLine(toX, toY));
    }

    // X buttons 1, 2, 3 are GLUT's buttons 0, 1, 2.
    void press(int button)
    {
        x->press(button);
        held.insert(button);
        expectNext(mouseLine(button - 1, 0, pointerX, pointerY));
    }

    void release(int button)
    {
        x->release(button);
        held.erase(button);
        expectNext(mouseLine(button - 1, 1, pointerX, pointerY));
    }

    // Taps a key, with Shift held around it if `shifted`: the press of
    // Shift traces a line of its own.
    void key(KeySym symbol, bool shifted = false)
    {
        x->tap(symbol, shifted ? XK_Shift_L : NoSymbol);
        if (shifted)
            expectNext(keyLine(XK_Shift_L, pointerX, pointerY));
        expectNext(keyLine(symbol, pointerX, pointerY));
    }

    void keys(KeySym symbol, int times, bool shifted = false)
    {
        for (int i = 0; i < times; ++i)
            key(symbol, shifted);
    }

    // Press at (fromX, y), move along to each of `toX`, release.
    void drag(int button, int fromX, int y, const std::vector<int> &toX)
    {
        moveTo(fromX, y);
        press(button);
        for (int to : toX)
            moveTo(to, y);
        release(button);
    }

    // The picture for `offsets`, with the keyboard's outline on box
    // `outlined` (0: none).
    void expectPicture(const Offsets &offsets, int outlined = 0)
    {
        std::string mismatches;
        bool shown = waitUntil([&] {
            mismatches = pictureMismatches(x->grab(window), offsets, outlined);
            return mismatches.empty();
        });
        EXPECT_TRUE(shown) << mismatches;
    }

    VirtualScreen screen;
    std::unique_ptr<Program> program;
    std::unique_ptr<XDriver> x;
    Window window = 0;
    int pointerX = INT_MIN, pointerY = INT_MIN; // unknown until the first move
    std::set<int> held;
};

TEST_F(Tabrin, OpensWithTheBoxTreeAndIgnoresAPointerWithNoButtonHeld)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const ProgramEntry &tabrin = programEntry("tabrin");
    int rootX, rootY, width, height;
    x->geometry(window, rootX, rootY, width, height);
    EXPECT_EQ(rootX, tabrin.left);
    EXPECT_EQ(rootY, tabrin.top);
    EXPECT_EQ(width, tabrin.width);
    EXPECT_EQ(height, tabrin.height);
    // Hovering over every box prints nothing: the press's line comes next.
    for (auto [hoverX, hoverY] : {std::pair{100, 380},
                                  {100, 340},
                                  {320, 340},
                                  {60, 300},
                                  {260, 300},
                                  {20, 260},
                                  {700, 100}})
        moveTo(hoverX, hoverY);
    press(1);
    release(1);
    expectPicture(initialOffsets);
}

// A drag of each box, picked by its colour: the box moves with everything
// standing on it and the others stay.
struct Drag {
    int button, fromX, y;
    std::vector<int> toX;
};

struct BoxDrag {
    const char *name;
    std::vector<Drag> drags;
    Offsets after;
};

const BoxDrag boxDrags[] = {
    {"box1", {{1, 100, 380, {140, 180}}}, {0, 2, 0, 6, 0, 0, 0}},
    // Box 2 can move only once box 3 has made room.
    {"box2", {{1, 320, 340, {400}}, {2, 100, 340, {140, 200}}}, {0, 0, 2, 8, 0, 0, 0}},
    {"box3", {{3, 320, 340, {360}}}, {0, 0, 0, 7, 0, 0, 0}},
    {"box4", {{1, 60, 300, {80, 100}}}, {0, 0, 0, 6, 1, 0, 0}},
    {"box5", {{2, 260, 300, {300}}}, {0, 0, 0, 6, 0, 1, 0}},
    {"box6", {{3, 20, 260, {60}}}, {0, 0, 0, 6, 0, 0, 1}},
};

void PrintTo(const BoxDrag &row, std::ostream *out) { *out << row.name; }

// Run plainly, or with a preloaded library that fills the back buffer with
// purple after every swap: picking must not depend on what a swap leaves.
class DragEachBox : public Tabrin, public testing::WithParamInterface<std::tuple<BoxDrag, bool>> {
protected:
    void TearDown() override
    {
        if (!spoilLog.empty())
            unlink(spoilLog.c_str());
    }
    std::string spoilLog;
};

TEST_P(DragEachBox, MovesItsSubtreeOnly)
{
    const auto &[row, spoiled] = GetParam();
    std::vector<std::string> environment;
    if (spoiled) {
        spoilLog = testing::TempDir() + "spoil_swap_" + std::to_string(getpid()) + ".log";
        unlink(spoilLog.c_str());
        // An ASan build of tabrin accepts a library preloaded ahead of its runtime.
        const char *asan = std::getenv("ASAN_OPTIONS");
        environment = {"LD_PRELOAD=" SPOIL_SWAP_PATH, "SPOIL_SWAP_LOG=" + spoilLog,
                       std::string("ASAN_OPTIONS=verify_asan_link_order=0") +
                           (asan ? std::string(":") + asan : "")};
    }
    ASSERT_NO_FATAL_FAILURE(start(environment));
    if (spoiled) {
        // The spoiler notes its work just after the swap that showed the picture.
        bool ran = waitUntil([&] {
            std::ifstream log(spoilLog);
            std::string first;
            return std::getline(log, first) && first == "spoiled";
        });
        ASSERT_TRUE(ran) << "the spoiler did not run inside tabrin";
    }
    for (const Drag &d : row.drags)
        ASSERT_NO_FATAL_FAILURE(drag(d.button, d.fromX, d.y, d.toX));
    expectPicture(row.after);
}

INSTANTIATE_TEST_SUITE_P(Boxes, DragEachBox,
                         testing::Combine(testing::ValuesIn(boxDrags),
                                          testing::Values(false, true)),
                         [](const testing::TestParamInfo<std::tuple<BoxDrag, bool>> &info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_spoiledBackBuffer" : "");
                         });

TEST_F(Tabrin, BoxOneStopsAtTheWindowsEdgesAndTurnsBackAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(100, 380);
    press(1);
    moveTo(300, 380);
    expectPicture({0, 5, 0, 6, 0, 0, 0}); // box 1 ends at the right edge
    moveTo(340, 380);
    expectPicture({0, 5, 0, 6, 0, 0, 0});
    moveTo(300, 380);
    expectPicture({0, 4, 0, 6, 0, 0, 0}); // back by one unit at once
    moveTo(60, 380);
    expectPicture({0, 0, 0, 6, 0, 0, 0}); // stopped at the left edge
    moveTo(100, 380);
    expectPicture({0, 1, 0, 6, 0, 0, 0});
    release(1);
}

TEST_F(Tabrin, BoxesTwoAndThreeStopAtEachOther)
{
    ASSERT_NO_FATAL_FAILURE(start());
    drag(1, 100, 340, {140, 60}); // box 2 between box 1's edge and box 3
    expectPicture(initialOffsets);
    drag(1, 320, 340, {280, 360}); // box 3 stopped by box 2, then away
    expectPicture({0, 0, 0, 8, 0, 0, 0});
    drag(1, 100, 340, {200}); // 2.5 units asked, 2 free
    expectPicture({0, 0, 2, 8, 0, 0, 0});
    moveTo(400, 340);
    press(1);
    moveTo(300, 340); // box 3 stopped by box 2
    expectPicture({0, 0, 2, 8, 0, 0, 0});
    moveTo(340, 340);
    expectPicture({0, 0, 2, 9, 0, 0, 0});
    moveTo(740, 340); // 10 units asked; stops on box 1's right edge
    expectPicture({0, 0, 2, 11, 0, 0, 0});
    release(1);
}

TEST_F(Tabrin, ChildrenStayWithinTheirParentsAndRideOnThem)
{
    ASSERT_NO_FATAL_FAILURE(start());
    drag(1, 60, 300, {260}); // box 4: 5 units asked, 3 free
    expectPicture({0, 0, 0, 6, 3, 0, 0});
    drag(1, 200, 300, {20}); // back past box 2's left edge
    expectPicture({0, 0, 0, 6, 0, 0, 0});
    drag(1, 20, 260, {200}); // box 6 within box 4
    expectPicture({0, 0, 0, 6, 0, 0, 2});
    drag(1, 260, 300, {400}); // box 5 within box 3
    expectPicture({0, 0, 0, 6, 0, 2, 2});
    drag(1, 60, 300, {100}); // box 4 carries box 6
    expectPicture({0, 0, 0, 6, 1, 2, 2});
    drag(1, 340, 340, {380}); // box 3 carries box 5
    expectPicture({0, 0, 0, 7, 1, 2, 2});
    drag(1, 100, 380, {180}); // box 1 carries all
    expectPicture({0, 2, 0, 7, 1, 2, 2});
}

TEST_F(Tabrin, APressOnTheBackgroundMovesNothingButEveryEventTraces)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(700, 100);
    press(1);
    moveTo(600, 100);
    moveTo(500, 300);
    moveTo(100, 380); // over box 1 now, but no box was picked
    expectPicture(initialOffsets);
    release(1);
}

TEST_F(Tabrin, VerticalMotionMovesNothing)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(100, 380);
    press(1);
    moveTo(100, 300);
    moveTo(100, 150);
    moveTo(100, 390);
    expectPicture(initialOffsets);
    release(1);
}

TEST_F(Tabrin, AReshapeStretchesTheWorldAndItsPixels)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(x->resize(window, 1000, 300));
    expectNext(reshapeLine(1000, 300));
    expectPicture(initialOffsets); // 50 pixels per unit across, 30 up
    ASSERT_TRUE(x->resize(window, 400, 400));
    expectNext(reshapeLine(400, 400));
    expectPicture(initialOffsets);
    drag(1, 50, 380, {90}); // 40 pixels are 2 units at 400 pixels of width
    expectPicture({0, 2, 0, 6, 0, 0, 0});
}

TEST_F(Tabrin, ThePointerMayLeaveTheWindowDuringADrag)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(100, 380);
    press(1);
    moveTo(-50, 380); // the press's implicit grab keeps motion coming
    expectPicture(initialOffsets);
    moveTo(30, 380); // counted from -50: 2 units
    expectPicture({0, 2, 0, 6, 0, 0, 0});
    moveTo(900, 450);
    expectPicture({0, 5, 0, 6, 0, 0, 0});
    release(1);
    expectPicture({0, 5, 0, 6, 0, 0, 0});
}

TEST_F(Tabrin, ASecondButtonDuringADragPicksAnewAndRestartsTheCount)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(100, 380);
    press(1); // box 1
    moveTo(100, 300);
    press(3); // box 4, under the pointer now
    moveTo(140, 300);
    expectPicture({0, 0, 0, 6, 1, 0, 0});
    release(1); // changes nothing; button 3 keeps the drag going
    moveTo(180, 300);
    expectPicture({0, 0, 0, 6, 2, 0, 0});
    release(3);
    expectPicture({0, 0, 0, 6, 2, 0, 0});
}

// --- the keyboard ------------------------------------------------------------

// Every box driven by keys to both ends of its room, ten pixels (a quarter
// unit) at a time with Shift, one press past each end held by the room: a
// box selected with Tab, Up or Down, in the order 1 .. 6 round.  Box 2 has
// room only once box 3 has moved away from it.
struct KeyDrive {
    int box;           // the box to select
    KeySym selectWith; // Tab or Up (the next box) or Down (the previous)
    int selections;    // how many presses of it, from the box selected before
    int right, left;   // presses of Shift+Right, then of Shift+Left
    Offsets atRight;   // after the presses to the right
    Offsets atLeft;    // after those to the left
};

struct KeyRoom {
    const char *name;
    std::vector<KeyDrive> drives;
};

const KeyRoom keyRooms[] = {
    {"box1", {{1, XK_Tab, 1, 21, 21, {0, 5, 0, 6, 0, 0, 0}, {0, 0, 0, 6, 0, 0, 0}}}},
    {"box2",
     {{3, XK_Tab, 3, 8, 0, {0, 0, 0, 8, 0, 0, 0}, {0, 0, 0, 8, 0, 0, 0}},
      {2, XK_Down, 1, 9, 9, {0, 0, 2, 8, 0, 0, 0}, {0, 0, 0, 8, 0, 0, 0}}}},
    {"box3", {{3, XK_Up, 3, 21, 21, {0, 0, 0, 11, 0, 0, 0}, {0, 0, 0, 6, 0, 0, 0}}}},
    {"box4", {{4, XK_Tab, 4, 13, 13, {0, 0, 0, 6, 3, 0, 0}, {0, 0, 0, 6, 0, 0, 0}}}},
    {"box5", {{5, XK_Up, 5, 9, 9, {0, 0, 0, 6, 0, 2, 0}, {0, 0, 0, 6, 0, 0, 0}}}},
    {"box6", {{6, XK_Down, 1, 9, 9, {0, 0, 0, 6, 0, 0, 2}, {0, 0, 0, 6, 0, 0, 0}}}},
};

void PrintTo(const KeyRoom &row, std::ostream *out) { *out << row.name; }

class KeysDriveEachBox : public Tabrin, public testing::WithParamInterface<KeyRoom> {};

TEST_P(KeysDriveEachBox, ToBothEndsOfItsRoom)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(700, 100); // key events go to the window under the pointer
    for (const KeyDrive &d : GetParam().drives) {
        SCOPED_TRACE("box " + std::to_string(d.box));
        keys(d.selectWith, d.selections);
        keys(XK_Right, d.right, true);
        expectPicture(d.atRight, d.box);
        keys(XK_Left, d.left, true);
        expectPicture(d.atLeft, d.box);
    }
    key(XK_Escape);
    expectPicture(GetParam().drives.back().atLeft);
}

INSTANTIATE_TEST_SUITE_P(Boxes, KeysDriveEachBox, testing::ValuesIn(keyRooms),
                         [](const testing::TestParamInfo<KeyRoom> &info) {
                             return std::string(info.param.name);
                         });

// Without Shift a key moves the box by one pixel of the window's width,
// whatever the width: box 2, standing on box 1 at its left edge, shows
// where box 1 has gone, column by column.
TEST_F(Tabrin, AKeyMovesTheSelectedBoxByOnePixelAtAnyWidth)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(x->resize(window, 777, 400));
    expectNext(reshapeLine(777, 400));
    moveTo(700, 100);
    key(XK_Tab);
    const Rgb green = boxRgb(2);
    auto box2StartsAt = [&](int column) {
        return waitUntil([&] {
            return (column == 0 || near(x->pixel(window, column - 1, 340), white)) &&
                   near(x->pixel(window, column, 340), green);
        });
    };
    ASSERT_TRUE(box2StartsAt(0));
    for (int column = 1; column <= 3; ++column) {
        key(XK_Right);
        EXPECT_TRUE(box2StartsAt(column)) << "after " << column << " presses of Right";
    }
    key(XK_Right, true);
    EXPECT_TRUE(box2StartsAt(13)) << "after Shift+Right";
    key(XK_Left);
    EXPECT_TRUE(box2StartsAt(12)) << "after Left";
    key(XK_Left, true);
    key(XK_Left, true);
    EXPECT_TRUE(box2StartsAt(0)) << "after Shift+Left twice, which the room stops at 0";
}

// From a fresh start the first Tab selects box 1 and the outline appears;
// Tab goes round from box 6 to box 1, Up as well, Down back from 1 to 6.
// Escape clears the selection and the picture is the mouse user's again;
// the next Tab starts afresh.  With no box selected a key moves nothing.
TEST_F(Tabrin, TabSelectsRoundTheBoxesAndEscapeClears)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(700, 100);
    key(XK_Right);
    key(XK_a);
    expectPicture(initialOffsets); // no outline yet: nothing is selected
    const int tabs[] = {1, 2, 3, 4, 5, 6, 1};
    for (int box : tabs) {
        key(XK_Tab);
        expectPicture(initialOffsets, box);
    }
    key(XK_Down);
    expectPicture(initialOffsets, 6);
    key(XK_Up);
    expectPicture(initialOffsets, 1);
    key(XK_Escape);
    expectPicture(initialOffsets);
    key(XK_Right, true);
    expectPicture(initialOffsets);
    key(XK_Tab);
    key(XK_Right, true);
    expectPicture({0, 0.25, 0, 6, 0, 0, 0}, 1);
    key(XK_Escape);
    key(XK_Down); // from no selection Down selects box 6
    expectPicture({0, 0.25, 0, 6, 0, 0, 0}, 6);
}

// freeglut reports no event at all for Tab pressed with Shift on this
// desktop's keymap, where the shifted Tab key is ISO_Left_Tab: only the
// press of Shift shows (Down is the way back there).  With a keymap whose
// shifted Tab is plain Tab the keyboard callback gets Tab with Shift held,
// and that selects the previous box.
TEST_F(Tabrin, ShiftTabSelectsThePreviousBoxWhereItArrives)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(700, 100);
    keys(XK_Tab, 2);
    x->tap(XK_Tab, XK_Shift_L);
    expectNext(keyLine(XK_Shift_L, 700, 100));
    key(XK_Escape); // the next line: Shift+Tab brought none
    keys(XK_Tab, 2);

    KeyCode tab = XKeysymToKeycode(x->display, XK_Tab);
    KeySym plainTab[2] = {XK_Tab, XK_Tab};
    XChangeKeyboardMapping(x->display, tab, 2, plainTab, 1);
    XSync(x->display, False);
    for (int box : {1, 6, 5}) {
        key(XK_Tab, true);
        expectPicture(initialOffsets, box);
    }
}

// The outline is drawn over the picture only: a press on it still picks the
// box beneath, and the drag moves it.
TEST_F(Tabrin, APressOnTheOutlinePicksTheBoxBeneath)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(700, 100);
    key(XK_Tab);
    expectPicture(initialOffsets, 1);
    drag(1, 1, 398, {41}); // on the black band at box 1's lower-left corner
    expectPicture({0, 1, 0, 6, 0, 0, 0}, 1);
    keys(XK_Tab, 2);
    expectPicture({0, 1, 0, 6, 0, 0, 0}, 3);
    drag(1, 282, 341, {322}); // on the white band, box 3's left edge at 280
    expectPicture({0, 1, 0, 7, 0, 0, 0}, 3);
    key(XK_Left, true);
    expectPicture({0, 1, 0, 6.75, 0, 0, 0}, 3);
}

// Keys act at once during a drag: each event moves its box by its own
// amount within the room, the drag counting on from the pointer's last
// position.
TEST_F(Tabrin, KeysDuringADragMoveTheSelectedBoxToo)
{
    ASSERT_NO_FATAL_FAILURE(start());
    moveTo(700, 100);
    key(XK_Tab); // box 1
    moveTo(100, 380);
    press(1);
    moveTo(140, 380);        // box 1 to 1
    keys(XK_Right, 2, true); // and half a unit more
    moveTo(180, 380);        // one more unit
    release(1);
    expectPicture({0, 2.5, 0, 6, 0, 0, 0}, 1);
}

} // namespace
