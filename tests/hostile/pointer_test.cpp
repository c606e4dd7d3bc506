// The pointer where programs rarely see it: far outside the window during
// a drag (the press's implicit grab keeps the motion coming), on the
// window's border pixels, and a second button pressed in the middle of a
// drag.  The screen is 4000 x 3000 so that the pointer can go far.
#include <gtest/gtest.h> // before any X11 header

#include "child.h"
#include "picture.h"
#include "subjects.h"
#include "xdriver.h"
#include "xserver.h"

#include <memory>
#include <string>
#include <unistd.h>

namespace {

class Pointer : public testing::Test {
protected:
    void start(const Subject &s)
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        program = std::make_unique<Child>(s.path, screen.display, fds[1],
                                          std::vector<std::string>{"MESA_DEBUG=1"});
        close(fds[1]);
        output = fds[0];
        trace = std::make_unique<LineReader>(fds[0]);
        x = std::make_unique<XDriver>(screen.display);
        window = x->findWindow(s.title);
        ASSERT_NE(window, 0u) << program->errors();
        ASSERT_TRUE(trace->waitForLine(reshapeLine(s.width, s.height)));
        // the sliders are in place once the first one shows its track
        ASSERT_TRUE(x->waitForPixel(window, s.probeX, s.probeY, s.before));
        int rootX, rootY, w, h;
        x->geometry(window, rootX, rootY, w, h);
        farLeft = -rootX;
        farTop = -rootY;
        farRight = 3999 - rootX;
        farBottom = 2999 - rootY;
    }

    void TearDown() override
    {
        if (program) {
            EXPECT_TRUE(program->running()) << program->errors();
            EXPECT_EQ(program->errors().find("Mesa: User error"), std::string::npos)
                << program->errors();
            for (const std::string &line : trace->lines)
                EXPECT_FALSE(hasNonFinite(line)) << line;
            close(output);
        }
    }

    void expect(const std::string &line)
    {
        EXPECT_TRUE(trace->waitForLine(line)) << "no \"" << line << "\"";
    }

    // The fraction in the next report of slider 1; -1 if none comes.
    double nextFraction()
    {
        size_t checked = trace->cursor;
        float fraction = -1;
        bool found = waitUntil([&] {
            for (; checked < trace->lines.size(); ++checked)
                if (readFraction(trace->lines[checked], "slider1", &fraction))
                    return true;
            trace->drain(20);
            return false;
        });
        if (!found) {
            ADD_FAILURE() << "no report of slider 1; the trace so far:\n"
                          << [&] {
                                 std::string all;
                                 for (const std::string &line : trace->lines)
                                     all += line + "\n";
                                 return all;
                             }();
            return -1;
        }
        trace->cursor = checked + 1;
        return fraction;
    }

    std::string picture(const Offsets &offsets)
    {
        std::string mismatches;
        waitUntil([&] {
            mismatches = pictureMismatches(x->grab(window), offsets);
            return mismatches.empty();
        });
        return mismatches;
    }

    VirtualScreen screen{4000, 3000};
    std::unique_ptr<Child> program;
    std::unique_ptr<LineReader> trace;
    std::unique_ptr<XDriver> x;
    Window window = 0;
    int output = -1;
    int farLeft = 0, farTop = 0, farRight = 0, farBottom = 0; // window pixels
};

// Box 1 dragged to the screen's far corners stays within the window; a
// second button pressed out there picks nothing, and the drag that goes on
// moves nothing; tabrin traces every position as it comes.
TEST_F(Pointer, TabrinDragFarOutsideWithASecondButton)
{
    ASSERT_NO_FATAL_FAILURE(start(subject("tabrin")));
    x->moveTo(window, 100, 380);
    x->press(1);
    expect(mouseLine(0, 0, 100, 380));
    x->moveTo(window, farRight, farBottom);
    expect(motionLine(farRight, farBottom));
    x->moveTo(window, farLeft, farTop);
    expect(motionLine(farLeft, farTop));
    EXPECT_EQ(picture(initialOffsets), "") << "box 1 left the world on the left";
    x->moveTo(window, farRight, 380);
    expect(motionLine(farRight, 380));
    Offsets atRight = initialOffsets;
    atRight[1] = 5;
    EXPECT_EQ(picture(atRight), "") << "box 1 left the world on the right";
    x->press(3); // out there: no box
    expect(mouseLine(2, 0, farRight, 380));
    x->release(1);
    expect(mouseLine(0, 1, farRight, 380));
    x->moveTo(window, 100, 380);
    expect(motionLine(100, 380));
    x->release(3);
    expect(mouseLine(2, 1, 100, 380));
    EXPECT_EQ(picture(atRight), "") << "a drag that picked nothing moved a box";
}

// The window's border pixels: the bottom-left one is box 1's, the top row
// reads the row above the window (no box), and the right column is white.
TEST_F(Pointer, TabrinPressesOnTheBorderPixels)
{
    ASSERT_NO_FATAL_FAILURE(start(subject("tabrin")));
    struct Case {
        int x, y;
        bool picksBoxOne;
    };
    Offsets expected = initialOffsets;
    for (Case c : {Case{0, 399, true}, {0, 0, false}, {799, 0, false}, {799, 399, false}}) {
        SCOPED_TRACE("press at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        x->moveTo(window, c.x, c.y);
        x->press(2);
        expect(mouseLine(1, 0, c.x, c.y));
        x->moveTo(window, c.x + 40, c.y);
        expect(motionLine(c.x + 40, c.y));
        x->release(2);
        expect(mouseLine(1, 1, c.x + 40, c.y));
        if (c.picksBoxOne)
            expected[1] += 1;
        EXPECT_EQ(picture(expected), "");
    }
}

// A viewer's knob dragged far off its slider keeps its place (motions
// outside the track are not followed) but every motion still reports; the
// border pixels of a slider step the knob; a second button turns the drag
// into a step, and after its release the motion reports nothing.
TEST_F(Pointer, ViewerKnobFarOutsideBordersAndASecondButton)
{
    for (const char *name : {"gyrolet", "velmora"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(start(subject(name)));
        x->moveTo(window, 33, 10);
        x->press(1);
        EXPECT_EQ(nextFraction(), 0.0);
        x->moveTo(window, farRight, farBottom);
        EXPECT_EQ(nextFraction(), 0.0) << "the knob followed a pointer off the track";
        x->moveTo(window, farLeft, farTop);
        EXPECT_EQ(nextFraction(), 0.0);
        x->moveTo(window, 133, 10);
        EXPECT_NEAR(nextFraction(), 100.0 / 431.0, 1e-6);
        x->press(3); // on the knob again: one more report
        EXPECT_NEAR(nextFraction(), 100.0 / 431.0, 1e-6);
        x->release(1); // ends the drag for both buttons
        x->moveTo(window, 233, 10);
        x->release(3);
        // border pixels of slider 1's subwindow: left column, right column
        x->moveTo(window, 10, 0);
        x->press(1);
        double left = nextFraction();
        EXPECT_LT(left, 100.0 / 431.0) << "a press on the left border steps left";
        x->release(1);
        x->moveTo(window, 489, 19);
        x->press(1);
        EXPECT_GT(nextFraction(), left) << "a press on the right border steps right";
        x->release(1);
        for (const std::string &line : trace->lines) {
            float f;
            if (readFraction(line, "slider1", &f)) {
                EXPECT_TRUE(f >= 0 && f <= 1) << line;
            }
        }
        TearDown();
        program.reset();
    }
}

} // namespace
