// Standard output that fights back: closed, or a pipe that nobody reads.
// The window must go on working either way, and a reader that only falls
// behind must still get every line.
#include <gtest/gtest.h> // before any X11 header

#include "child.h"
#include "subjects.h"
#include "xdriver.h"
#include "xserver.h"

#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

class Output : public testing::TestWithParam<Subject> {
protected:
    void start(int output)
    {
        program = std::make_unique<Child>(GetParam().path, screen.display, output,
                                          std::vector<std::string>{"MESA_DEBUG=1"});
        x = std::make_unique<XDriver>(screen.display);
        window = x->findWindow(GetParam().title);
        ASSERT_NE(window, 0u) << "no window; standard error:\n" << program->errors();
        ASSERT_TRUE(
            x->waitForPixel(window, GetParam().probeX, GetParam().probeY, GetParam().before))
            << "the first picture never came";
    }

    // The subject's drag, then a bounded wait for its effect on the screen.
    void dragAndSeeIt()
    {
        const Subject &s = GetParam();
        x->moveTo(window, s.fromX, s.dragY);
        x->press(1);
        x->moveTo(window, s.toX, s.dragY);
        x->release(1);
        EXPECT_TRUE(waitUntil([&] {
            return nearAny(x->pixel(window, s.probeX, s.probeY), s.after);
        })) << "the drag never showed: pixel "
            << x->pixel(window, s.probeX, s.probeY) << "; standard error:\n"
            << program->errors();
        EXPECT_TRUE(program->running()) << program->errors();
    }

    void TearDown() override
    {
        if (program) {
            EXPECT_EQ(program->errors().find("Mesa: User error"), std::string::npos)
                << program->errors();
        }
    }

    VirtualScreen screen;
    std::unique_ptr<Child> program;
    std::unique_ptr<XDriver> x;
    Window window = 0;
};

// With descriptor 1 closed the display's socket would be the next file the
// program opens; trace lines written there would break the connection.
TEST_P(Output, ClosedStandardOutputLeavesTheWindowWorking)
{
    ASSERT_NO_FATAL_FAILURE(start(-1));
    dragAndSeeIt();
    EXPECT_TRUE(x->resize(window, 600, 500));
    x->moveTo(window, 5, 5); // beside every box and every slider
    x->press(3);
    x->release(3);
    EXPECT_TRUE(x->resize(window, GetParam().width, GetParam().height));
    EXPECT_TRUE(program->running()) << program->errors();
}

// A pipe is full once its reader stops reading: a program that waited for
// room would freeze in its next trace line.  Once the reader catches up,
// lines flow again.
TEST_P(Output, FullPipeNeverFreezesTheWindow)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_NO_FATAL_FAILURE(start(fds[1]));
    EXPECT_EQ(fcntl(fds[0], F_GETPIPE_SZ), 1 << 20) << "the pipe was not enlarged to 1 MiB";

    // fill it to the brim: poll promises room for one more page each time
    std::string page(4095, 'f');
    page += '\n';
    size_t filled = 0;
    pollfd room{fds[1], POLLOUT, 0};
    while (poll(&room, 1, 0) > 0 && write(fds[1], page.data(), page.size()) > 0)
        filled += page.size();
    close(fds[1]);
    EXPECT_GE(filled, (size_t(1) << 20) - 8192);

    dragAndSeeIt();

    // read it all, then a resize must come through
    LineReader reader(fds[0]);
    pollfd data{fds[0], POLLIN, 0};
    while (poll(&data, 1, 0) > 0)
        reader.drain(0);
    EXPECT_TRUE(x->resize(window, 640, 480));
    EXPECT_TRUE(reader.waitForLine(reshapeLine(640, 480)))
        << reader.lines.size()
        << " lines read; the last: " << (reader.lines.empty() ? "" : reader.lines.back());
    close(fds[0]);
}

// A reader that falls behind by less than the pipe holds loses no line:
// 3000 motion events of a drag make some 100 KiB of trace lines, more than
// a pipe holds by default.
TEST_P(Output, SlowReaderGetsEveryLine)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_NO_FATAL_FAILURE(start(fds[1]));
    close(fds[1]);
    const Subject &s = GetParam();
    const int motions = 3000;
    x->moveTo(window, s.fromX, s.dragY);
    x->press(1);
    for (int i = 1; i <= motions; ++i)
        x->moveTo(window, s.fromX + i % 2, s.dragY);
    x->release(1);
    x->moveTo(window, s.fromX + 3, s.dragY + 2);
    x->press(1);
    x->release(1);

    LineReader reader(fds[0]);
    bool tabrin = std::string(s.name) == "tabrin";
    // tabrin traces every motion; a viewer reports every motion of the drag
    // and the two presses
    std::string last = tabrin ? mouseLine(0, 1, s.fromX + 3, s.dragY + 2) : "";
    if (tabrin) {
        ASSERT_TRUE(reader.waitForLine(last, 20000));
    } else {
        waitUntil(
            [&] {
                reader.drain(50);
                size_t reports = 0;
                for (const std::string &line : reader.lines)
                    reports += traceName(line) == "slider1";
                return reports >= size_t(motions) + 2;
            },
            20000);
    }
    size_t traced = 0;
    for (const std::string &line : reader.lines)
        traced += traceName(line) == (tabrin ? "motion" : "slider1");
    EXPECT_EQ(traced, size_t(motions) + (tabrin ? 0 : 2)) << "lines were lost";
    if (tabrin)
        for (int i = 1, at = 0; i <= motions; ++i) {
            std::string expected = motionLine(s.fromX + i % 2, s.dragY);
            while (at < int(reader.lines.size()) && reader.lines[size_t(at)] != expected)
                ++at;
            ASSERT_LT(at, int(reader.lines.size())) << "motion " << i << " is missing";
            ++at;
        }
    close(fds[0]);
}

INSTANTIATE_TEST_SUITE_P(Programs, Output, testing::ValuesIn(subjects()),
                         [](const auto &info) { return subjectName(info.param); });

} // namespace
