// One program running on its own virtual X server for the benchmark: its
// trace lines and the X server's damage reports read as they come, each
// with the time it arrived; its windows found and watched; a drag begun and
// ended on slider 1 or on box 1.
#include "bench.h"

#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>

void fail(Instance &in, const std::string &what)
{
    if (in.failure.empty())
        in.failure = what;
    std::fprintf(stderr, "bench: %s: %s\n", in.subject->name.c_str(), what.c_str());
}

// Reads whatever has arrived on the pipe and the X connection, waiting up to
// `timeoutMs` for the first of it; true if anything came.
bool pump(Instance &in, int timeoutMs)
{
    bool got = false;
    Display *d = in.x->display;
    if (XEventsQueued(d, QueuedAfterReading) == 0) {
        pollfd p[2] = {{in.program->output(), POLLIN, 0}, {ConnectionNumber(d), POLLIN, 0}};
        if (poll(p, 2, timeoutMs) <= 0)
            return false;
    }
    size_t before = in.program->lines.size();
    in.program->waitForLines(before + 1, 0);
    Clock::time_point now = Clock::now();
    for (size_t i = before; i < in.program->lines.size(); ++i)
        in.lineTimes.push_back(now);
    got = in.program->lines.size() > before;
    while (XEventsQueued(d, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == in.damageBase + XDamageNotify) {
            auto *notify = reinterpret_cast<XDamageNotifyEvent *>(&event);
            // A slider's drawing shows through its parent's damage too; only
            // what reaches below the sliders is the scene.
            bool slidersOnly = in.slider && notify->drawable == in.main &&
                               notify->area.y + notify->area.height <= sliderRows;
            if (!slidersOnly)
                in.damages.push_back({notify->drawable, Clock::now()});
            got = true;
        }
    }
    return got;
}

bool pumpUntil(Instance &in, const std::function<bool()> &condition, int timeoutMs)
{
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        double left = msBetween(Clock::now(), deadline);
        if (left <= 0)
            return false;
        pump(in, int(left) + 1);
    }
    return true;
}

bool waitLines(Instance &in, size_t count, int timeoutMs)
{
    return pumpUntil(
        in, [&] { return in.program->lines.size() >= count; }, timeoutMs);
}

// Waits for `count` lines while they keep coming: false once none has come
// for `stallMs`.
bool waitLinesFlowing(Instance &in, size_t count, int stallMs)
{
    while (in.program->lines.size() < count) {
        size_t before = in.program->lines.size();
        if (!pumpUntil(
                in, [&] { return in.program->lines.size() > before; }, stallMs))
            return false;
    }
    return true;
}

// Waits for a damage report on `window` at index `from` or later.
bool waitDamage(Instance &in, Window window, size_t from, Clock::time_point *at, int timeoutMs)
{
    bool found = false;
    pumpUntil(
        in,
        [&] {
            for (size_t i = from; i < in.damages.size(); ++i)
                if (in.damages[i].window == window) {
                    *at = in.damages[i].at;
                    found = true;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

// Reads until nothing has arrived for `ms`: the program has settled.
void settle(Instance &in, int ms)
{
    while (pump(in, ms)) {
    }
}

void moveToRoot(Instance &in, int rootX, int rootY) { in.x->moveToRoot(rootX, rootY); }

// Finds the windows, checks they are where the drag paths expect them, and
// asks the X server to report every redraw of them.
bool watchWindows(Instance &in)
{
    const std::string title = in.subject->window->title;
    in.main = in.x->findWindow(title, 20000);
    if (!in.main) {
        fail(in, "no window titled \"" + title + "\"");
        return false;
    }
    int rx, ry, w, h;
    in.x->geometry(in.main, rx, ry, w, h);
    if (rx != in.subject->window->left || ry != in.subject->window->top) {
        fail(in, "window is not at its requested place");
        return false;
    }
    int error;
    if (!XDamageQueryExtension(in.x->display, &in.damageBase, &error)) {
        fail(in, "the X server has no DAMAGE extension");
        return false;
    }
    XDamageCreate(in.x->display, in.main, XDamageReportRawRectangles);
    if (in.subject->shape == viewerShape) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(in.x->display, in.main, &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(in.x->display, children[i], &a) && a.x == sliderLeft &&
                a.y == 0)
                in.slider = children[i];
        }
        if (children)
            XFree(children);
        if (!in.slider) {
            fail(in, "no slider subwindow at (10, 0)");
            return false;
        }
        XDamageCreate(in.x->display, in.slider, XDamageReportRawRectangles);
    }
    XSync(in.x->display, False);
    return true;
}

// A pipe that holds a whole flood's trace lines, so that the program never
// waits for the benchmark to read them.
static void roomyPipe(Instance &in) { fcntl(in.program->output(), F_SETPIPE_SZ, 1 << 20); }

// Starts the subject on a new X server and times its start to the first frame.
bool start(Instance &in, const Subject &subject)
{
    in.subject = &subject;
    in.screen = std::make_unique<VirtualScreen>(1280, 1024);
    in.x = std::make_unique<XDriver>(in.screen->display);
    Clock::time_point t0 = Clock::now();
    in.program = std::make_unique<Program>(subject.path, in.screen->display,
                                           std::vector<std::string>{}, subject.arguments);
    roomyPipe(in);
    if (!waitUntil([&] { return firstFrameShown(in); }, 20000)) {
        fail(in, "no first frame");
        return false;
    }
    in.startupMs = msBetween(t0, Clock::now());
    return watchWindows(in);
}

void stop(Instance &in)
{
    in.program.reset();
    in.x.reset();
    in.screen.reset();
}

// Presses on slider 1's knob or on box 1 and waits for the press to be
// traced and drawn.
bool pressToDrag(Instance &in)
{
    int rootX, rootY;
    size_t lines = in.program->lines.size();
    std::string expected;
    if (in.subject->shape == viewerShape) {
        in.pointerX = in.knob;
        expected = knobLine(in.knob);
    } else {
        in.pointerX = boxPressX;
        expected = mouseLine(0, 0, boxPressX, boxRowY);
    }
    rootOf(in, in.pointerX, rootX, rootY);
    moveToRoot(in, rootX, rootY);
    in.x->press(1);
    if (!waitLines(in, lines + 1, 60000)) {
        fail(in, "press was not traced as \"" + expected + "\"");
        return false;
    }
    in.knobOffset = 0;
    float fraction;
    if (in.program->lines[lines] != expected) {
        // Where a motion went astray the knob is not where the bench thinks;
        // the press on it tells where it is.
        if (in.subject->shape == boxShape ||
            !readFraction(in.program->lines[lines], "slider1", &fraction)) {
            fail(in, "press was not traced as \"" + expected + "\"");
            return false;
        }
        in.knobOffset = int(std::lround(double(fraction) * knobSpan + knobLowest)) - in.pointerX;
    }
    settle(in, 100);
    return true;
}

bool releaseDrag(Instance &in)
{
    size_t lines = in.program->lines.size();
    in.x->release(1);
    if (in.subject->shape == boxShape &&
        (!waitLines(in, lines + 1) ||
         in.program->lines[lines] != mouseLine(0, 1, in.pointerX, boxRowY))) {
        fail(in, "release was not traced");
        return false;
    }
    if (in.subject->shape == viewerShape)
        in.knob = std::clamp(in.pointerX + in.knobOffset, knobLowest, knobLowest + knobSpan);
    settle(in, 100);
    return true;
}
