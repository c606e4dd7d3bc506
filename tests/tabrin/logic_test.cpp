// The pure rules of dragging: the room of each box, the conversion of a
// pointer movement into world units, and the lookup of a box by its colour.
#include <gtest/gtest.h>

#include "tabrin.h"

#include <array>
#include <cmath>
#include <sstream>

namespace {

using Horz = std::array<float, boxCount + 1>;

std::string show(const Horz &h)
{
    std::ostringstream out;
    out.precision(9);
    out << "(" << h[1];
    for (size_t n = 2; n < h.size(); ++n)
        out << ", " << h[n];
    return out.str() + ")";
}

// The offsets a table keeps are restored after every test.
class BoxTables : public testing::Test {
protected:
    void SetUp() override { std::copy(boxHorz, boxHorz + boxCount + 1, saved.begin()); }
    void TearDown() override { std::copy(saved.begin(), saved.end(), boxHorz); }
    Horz saved;
};

// Just above a value: a sum with it that single precision would round back
// onto the bound, while the exact (double) sum lies beyond it.
float above(float v) { return std::nextafter(v, v + 1); }

struct RoomCase {
    const char *name;
    int box;     // the dragged box
    Horz before; // H(0) .. H(6) before the rules run
    float after; // the dragged box's offset after them; every other offset stays
};

const RoomCase roomCases[] = {
    // box 1: 0 .. 20 - 15
    {"box 1 left of the world", 1, {-1, -0.5f, 0, 6, 0, 0, 0}, 0},
    {"box 1 a hair left of the world", 1, {-1, -1e-30f, 0, 6, 0, 0, 0}, 0},
    {"box 1 on its left bound", 1, {-1, 0, 0, 6, 0, 0, 0}, 0},
    {"box 1 inside", 1, {-1, 2.5f, 0, 6, 0, 0, 0}, 2.5f},
    {"box 1 on its right bound", 1, {-1, 5, 0, 6, 0, 0, 0}, 5},
    {"box 1 past the right edge", 1, {-1, 5.25f, 0, 6, 0, 0, 0}, 5},
    {"box 1 far past the right edge", 1, {-1, 1e6f, 0, 6, 0, 0, 0}, 5},
    {"box 1 just past 5, sum exact in double", 1, {-1, above(5), 0, 6, 0, 0, 0}, 5},
    // box 2: 0 .. H(3) - 6
    {"box 2 left of box 1", 2, {-1, 0, -1, 6, 0, 0, 0}, 0},
    {"box 2 touching box 3 cannot move right", 2, {-1, 0, 0.5f, 6, 0, 0, 0}, 0},
    {"box 2 a hair right of 0 against box 3", 2, {-1, 0, 1e-9f, 6, 0, 0, 0}, 0},
    {"box 2 with box 3 at 7 moves", 2, {-1, 0, 0.5f, 7, 0, 0, 0}, 0.5f},
    {"box 2 touching box 3 at 7", 2, {-1, 0, 1, 7, 0, 0, 0}, 1},
    {"box 2 stops at box 3 at 7", 2, {-1, 0, 1.5f, 7, 0, 0, 0}, 1},
    {"box 2 ignores box 1's offset", 2, {-1, 4, 0, 6, 0, 0, 0}, 0},
    {"box 2 end rule wins in a room too small", 2, {-1, 0, -1, 4, 0, 0, 0}, -2},
    // box 3: H(2) + 6 .. 15 - 4
    {"box 3 cannot move left at first", 3, {-1, 0, 0, 5, 0, 0, 0}, 6},
    {"box 3 a hair into box 2", 3, {-1, 0, 0, std::nextafter(6.0f, 0.0f), 0, 0, 0}, 6},
    {"box 3 on its left bound", 3, {-1, 0, 0, 6, 0, 0, 0}, 6},
    {"box 3 stops at box 2 at 3", 3, {-1, 0, 3, 8, 0, 0, 0}, 9},
    {"box 3 on its right bound", 3, {-1, 0, 0, 11, 0, 0, 0}, 11},
    {"box 3 dragged 400 px at once", 3, {-1, 0, 0, 16, 0, 0, 0}, 11},
    {"box 3 has no bound at 0", 3, {-1, 0, -8, -1, 0, 0, 0}, -1},
    {"box 3 end rule wins in a room too small", 3, {-1, 0, 8, 10, 0, 0, 0}, 11},
    // boxes 4, 5, 6 within their parents: 0 .. 3, 0 .. 2, 0 .. 2
    {"box 4 left of box 2", 4, {-1, 0, 0, 6, -1, 0, 0}, 0},
    {"box 4 inside", 4, {-1, 0, 0, 6, 1.25f, 0, 0}, 1.25f},
    {"box 4 on its right bound", 4, {-1, 0, 0, 6, 3, 0, 0}, 3},
    {"box 4 past box 2's right edge", 4, {-1, 0, 0, 6, 3.5f, 0, 0}, 3},
    {"box 4 just past 3, sum exact in double", 4, {-1, 0, 0, 6, above(3), 0, 0}, 3},
    {"box 5 left of box 3", 5, {-1, 0, 0, 6, 0, -0.5f, 0}, 0},
    {"box 5 on its right bound", 5, {-1, 0, 0, 6, 0, 2, 0}, 2},
    {"box 5 past box 3's right edge", 5, {-1, 0, 0, 6, 0, 2.5f, 0}, 2},
    {"box 5 just past 2, sum exact in double", 5, {-1, 0, 0, 6, 0, above(2), 0}, 2},
    {"box 6 left of box 4", 6, {-1, 0, 0, 6, 0, 0, -1}, 0},
    {"box 6 on its right bound", 6, {-1, 0, 0, 6, 0, 0, 2}, 2},
    {"box 6 past box 4's right edge", 6, {-1, 0, 0, 6, 0, 0, 2.0001f}, 2},
    {"box 6 ignores box 4's offset", 6, {-1, 0, 0, 6, 2, 0, 1.5f}, 1.5f},
    // no box
    {"no box leaves every offset", 0, {7, -3, 9, 1, -5, 8, -2}, 7},
};

TEST_F(BoxTables, KeepInRoomMovesOnlyTheDraggedBoxIntoItsRoom)
{
    for (const RoomCase &c : roomCases) {
        std::copy(c.before.begin(), c.before.end(), boxHorz);
        keepInRoom(c.box);
        Horz expected = c.before;
        expected[size_t(c.box)] = c.after;
        Horz actual;
        std::copy(boxHorz, boxHorz + boxCount + 1, actual.begin());
        EXPECT_EQ(actual, expected)
            << c.name << ": box " << c.box << " from H = " << show(c.before)
            << "\n  expected H = " << show(expected) << "\n  actual   H = " << show(actual);
    }
}

TEST_F(BoxTables, KeepInRoomIgnoresNumbersOfNoBox)
{
    const Horz start = {7, -3, 9, 1, -5, 8, -2};
    for (int box : {-1, 7, 1000}) {
        std::copy(start.begin(), start.end(), boxHorz);
        keepInRoom(box);
        Horz actual;
        std::copy(boxHorz, boxHorz + boxCount + 1, actual.begin());
        EXPECT_EQ(actual, start) << "box " << box << ": H = " << show(actual);
    }
}

struct MovementCase {
    int pixels, width;
    float world;
};

TEST(WorldMovement, OneWorldWidthPerWindowWidth)
{
    const MovementCase cases[] = {
        {200, 800, 5},
        {40, 800, 1},
        {-40, 800, -1},
        {-200, 800, -5},
        {0, 800, 0},
        {1, 800, 0.025f},
        {40, 400, 2},
        {-40, 400, -2},
        {50, 1000, 1},
        {400, 800, 10},
        {1, 3, 20.0f / 3.0f},
        {7, 1, 140},
        // A window of no width: no pixels to move by, and never inf or NaN.
        {40, 0, 0},
        {-40, 0, 0},
        {0, 0, 0},
    };
    for (const MovementCase &c : cases) {
        float world = worldMovement(c.pixels, c.width);
        EXPECT_TRUE(std::isfinite(world)) << c.pixels << " px at width " << c.width;
        EXPECT_EQ(world, c.world) << c.pixels << " px at width " << c.width;
    }
}

struct ColourCase {
    const char *name;
    float rgb[3];
    int box;
};

TEST(BoxOfColour, ExactlyOneOfTheSixColours)
{
    const ColourCase cases[] = {
        {"red", {1, 0, 0}, 1},
        {"green", {0, 1, 0}, 2},
        {"blue", {0, 0, 1}, 3},
        {"magenta", {1, 0, 1}, 4},
        {"yellow", {1, 1, 0}, 5},
        {"cyan", {0, 1, 1}, 6},
        {"white background", {1, 1, 1}, 0},
        {"black", {0, 0, 0}, 0},
        {"entry 0's sentinel", {-1, -1, -1}, 0},
        {"red one step off in blue", {1, 0, 1.0f / 255}, 0},
        {"red one step short", {254.0f / 255, 0, 0}, 0},
        {"red a float short", {std::nextafter(1.0f, 0.0f), 0, 0}, 0},
        {"yellow one step off in blue", {1, 1, 1.0f / 255}, 0},
        {"cyan one step off in red", {1.0f / 255, 1, 1}, 0},
        {"half grey", {0.5f, 0.5f, 0.5f}, 0},
        {"purple", {0.5f, 0.25f, 0.75f}, 0},
    };
    for (const ColourCase &c : cases)
        EXPECT_EQ(boxOfColour(c.rgb), c.box)
            << c.name << " (" << c.rgb[0] << ", " << c.rgb[1] << ", " << c.rgb[2] << ")";
}

TEST(BoxOfColour, FirstMatchInBoxOrderWins)
{
    // Give box 4 box 2's colour for a moment: green must still find box 2.
    float saved[3] = {boxColor[4][0], boxColor[4][1], boxColor[4][2]};
    std::copy(boxColor[2], boxColor[2] + 3, boxColor[4]);
    float green[3] = {0, 1, 0};
    int found = boxOfColour(green);
    std::copy(saved, saved + 3, boxColor[4]);
    EXPECT_EQ(found, 2);
}

// The keyboard's order of boxes: 1 .. 6 round in both directions; from no
// selection (or a number that is no box) forwards to box 1, back to box 6.
TEST(NextBox, GoesRoundTheSixBoxes)
{
    const struct {
        int box, direction, next;
    } cases[] = {{0, 1, 1},  {1, 1, 2},  {5, 1, 6},  {6, 1, 1}, {0, -1, 6},
                 {1, -1, 6}, {2, -1, 1}, {6, -1, 5}, {7, 1, 1}, {-3, -1, 6}};
    for (const auto &c : cases)
        EXPECT_EQ(nextBox(c.box, c.direction), c.next)
            << "from " << c.box << " in direction " << c.direction;
}

} // namespace
