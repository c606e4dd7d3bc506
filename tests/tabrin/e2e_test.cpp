// The real tabrin on its own virtual X server: driven through XTest, its
// trace lines read from the pipe, its pixels read from the screen.
#include <gtest/gtest.h> // before any X11 header

#include "picture.h"
#include "program.h"
#include "xdriver.h"
#include "xserver.h"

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

std::string mouseLine(int button, int state, int x, int y)
{
    return "We got a \"mouse(" + std::to_string(button) + ", " + std::to_string(state) + ", " +
           std::to_string(x) + ", " + std::to_string(y) + ")\" event";
}

std::string motionLine(int x, int y)
{
    return "We got a \"motion(" + std::to_string(x) + ", " + std::to_string(y) + ")\" event";
}

std::string reshapeLine(int width, int height)
{
    return "We got a \"reshape(" + std::to_string(width) + ", " + std::to_string(height) +
           ")\" event";
}

// One run of tabrin.  Every step waits for the trace line it must cause and
// checks that no other line came before it.
class Tabrin : public testing::Test {
protected:
    void start(const std::vector<std::string> &environment = {})
    {
        program = std::make_unique<Program>(TABRIN_PATH, screen.display, environment);
        x = std::make_unique<XDriver>(screen.display);
        window = x->findWindow("Tabrin");
        ASSERT_NE(window, 0u) << "no window titled \"Tabrin\"";
        expectNext(reshapeLine(800, 400));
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

    // Press at (fromX, y), move along to each of `toX`, release.
    void drag(int button, int fromX, int y, const std::vector<int> &toX)
    {
        moveTo(fromX, y);
        press(button);
        for (int to : toX)
            moveTo(to, y);
        release(button);
    }

    void expectPicture(const Offsets &offsets)
    {
        std::string mismatches;
        bool shown = waitUntil([&] {
            mismatches = pictureMismatches(x->grab(window), offsets);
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
    int rootX, rootY, width, height;
    x->geometry(window, rootX, rootY, width, height);
    EXPECT_EQ(rootX, 100);
    EXPECT_EQ(rootY, 100);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 400);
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

} // namespace
