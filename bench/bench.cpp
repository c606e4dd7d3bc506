// bench: how fast the programs react, measured beside the floor programs.
//
// Every program runs on its own virtual X server beside its floor (floor.cpp
// for the viewers, floor_boxes.cpp for tabrin), which does the least work for
// the same pictures.  Rounds alternate between the two, so both meet the same
// machine.  Input is real X input through XTest; a trace line counts when it
// arrives on the program's pipe, a redraw when the X server reports damage to
// the window (XDamage), and the first frame when its pixels are on the screen.
// CPU time and peak memory come from /proc, instructions per redraw from
// valgrind's callgrind.  The report is a Markdown table on standard output.
//
//   bench [--quick] [--no-cost] [--only PROGRAM]
//     --quick         fewer rounds and events, for trying the command out
//     --no-cost       no instruction counts (leaves valgrind out)
//     --only PROGRAM  gyrolet, velmora or tabrin beside its floor alone
#include "program.h"
#include "vocabulary.h"
#include "xdriver.h"
#include "xserver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Clock = std::chrono::steady_clock;

static double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// ---------------------------------------------------------------------------
// What is measured

enum Shape { viewerShape, boxShape };

struct Subject {
    std::string name;
    std::string path; // empty: not built
    std::vector<std::string> arguments;
    std::string title;
    Shape shape;
    std::string mainDisplay;   // the main window's display callback (a C++ function
    std::string sliderDisplay; // without arguments); a slider's (viewers only)
};

// A program and its floor.
struct Pair {
    Subject program, floor;
};

#ifndef GYROLET_PATH
#define GYROLET_PATH ""
#endif
#ifndef VELMORA_PATH
#define VELMORA_PATH ""
#endif
#ifndef TABRIN_PATH
#define TABRIN_PATH ""
#endif

static std::vector<Pair> pairs()
{
    return {
        {{"gyrolet",
          GYROLET_PATH,
          {},
          programEntry("gyrolet").title,
          viewerShape,
          "display",
          "_gluiDisplay"},
         {"floor gyrolet",
          FLOOR_PATH,
          {"gyrolet"},
          programEntry("floor").title,
          viewerShape,
          "display",
          "sliderDisplay"}},
        {{"velmora",
          VELMORA_PATH,
          {},
          programEntry("velmora").title,
          viewerShape,
          "display",
          "_gluiDisplay"},
         {"floor velmora",
          FLOOR_PATH,
          {"velmora"},
          programEntry("floor").title,
          viewerShape,
          "display",
          "sliderDisplay"}},
        {{"tabrin", TABRIN_PATH, {}, programEntry("tabrin").title, boxShape, "display", ""},
         {"floor boxes",
          FLOOR_BOXES_PATH,
          {},
          programEntry("floor_boxes").title,
          boxShape,
          "display",
          ""}},
    };
}

// ---------------------------------------------------------------------------
// One running program on its own X server

// Where the viewers' and tabrin's windows land with no window manager.
const int viewerLeft = 100, viewerTop = 150;
const int boxLeft = 100, boxTop = 100;
// Slider 1 in the viewers: 480 x 20 at (10, 0); its knob runs from 23 to 454.
const int sliderLeft = 10, sliderMiddle = 10, sliderRows = 80;
const int knobLowest = kitKnob::lowest, knobSpan = 480 - kitKnob::spanLess;
// The drag paths stay where a knob follows the pointer exactly and where
// box 1 of tabrin is always under the press.
const int viewerLow = 30, viewerHigh = 440;
const int boxLow = 100, boxHigh = 500, boxRowY = 380, boxPressX = 300;

struct Redraw {
    Window window;
    Clock::time_point at;
};

struct Instance {
    const Subject *subject = nullptr;
    std::unique_ptr<VirtualScreen> screen;
    std::unique_ptr<XDriver> x;
    std::unique_ptr<Program> program;
    Window main = 0;
    Window slider = 0; // slider 1's subwindow (viewers)
    int damageBase = 0;
    std::vector<Clock::time_point> lineTimes; // arrival of each of program->lines
    std::vector<Redraw> damages;
    double startupMs = -1;
    int pointerX = 0;      // where the drag path is, in the dragged window
    int direction = 1;     // of the drag path
    int knob = knobLowest; // slider 1's knob as the trace lines tell it
    int knobOffset = 0;    // knob minus pointer during a drag: 0 unless a motion went astray
    std::string failure;   // first thing that went wrong, for the report
};

static void fail(Instance &in, const std::string &what)
{
    if (in.failure.empty())
        in.failure = what;
    std::fprintf(stderr, "bench: %s: %s\n", in.subject->name.c_str(), what.c_str());
}

// Reads whatever has arrived on the pipe and the X connection, waiting up to
// `timeoutMs` for the first of it; true if anything came.
static bool pump(Instance &in, int timeoutMs)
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

static bool pumpUntil(Instance &in, const std::function<bool()> &condition, int timeoutMs)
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

static bool waitLines(Instance &in, size_t count, int timeoutMs = 10000)
{
    return pumpUntil(
        in, [&] { return in.program->lines.size() >= count; }, timeoutMs);
}

// Waits for `count` lines while they keep coming: false once none has come
// for `stallMs`.
static bool waitLinesFlowing(Instance &in, size_t count, int stallMs = 2000)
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
static bool waitDamage(Instance &in, Window window, size_t from, Clock::time_point *at,
                       int timeoutMs = 10000)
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
static void settle(Instance &in, int ms = 300)
{
    while (pump(in, ms)) {
    }
}

static void moveToRoot(Instance &in, int rootX, int rootY) { in.x->moveToRoot(rootX, rootY); }

// Root coordinates of a point of the dragged window.
static void rootOf(const Instance &in, int px, int &rootX, int &rootY)
{
    if (in.subject->shape == viewerShape) {
        rootX = viewerLeft + sliderLeft + px;
        rootY = viewerTop + sliderMiddle;
    } else {
        rootX = boxLeft + px;
        rootY = boxTop + boxRowY;
    }
}

// The report of slider 1 with its knob at `knob`.
static std::string knobLine(int knob) { return sliderLine(1, kitFraction(knob, 480)); }

// The trace line that a drag motion to `px` gives.
static std::string dragLine(const Instance &in, int px)
{
    if (in.subject->shape == boxShape)
        return motionLine(px, boxRowY);
    int knob = std::clamp(px + in.knobOffset, knobLowest, knobLowest + knobSpan);
    return knobLine(knob);
}

// The next point of the drag path: one pixel on, turning at the path's ends.
static int nextPoint(Instance &in)
{
    int low = in.subject->shape == viewerShape ? viewerLow : boxLow;
    int high = in.subject->shape == viewerShape ? viewerHigh : boxHigh;
    if (in.pointerX >= high)
        in.direction = -1;
    else if (in.pointerX <= low)
        in.direction = 1;
    in.pointerX += in.direction;
    return in.pointerX;
}

// The pixels of the first frame: white where the scene has nothing, and the
// face of slider 1's track (viewers) or box 1 (tabrin).
static bool firstFrameShown(Instance &in)
{
    Window root = DefaultRootWindow(in.x->display);
    Rgb white{255, 255, 255};
    if (in.subject->shape == viewerShape) {
        int ox = viewerLeft + 250, oy = viewerTop + 320; // the world's origin
        return near(in.x->pixel(root, ox, oy), white) &&
               near(in.x->pixel(root, ox + 1, oy), white) &&
               near(in.x->pixel(root, viewerLeft + sliderLeft + 300, viewerTop + sliderMiddle),
                    rgbOf(kitColour::trackFace)) &&
               near(in.x->pixel(root, viewerLeft + sliderLeft + 300, viewerTop + 70),
                    rgbOf(kitColour::trackFace));
    }
    return near(in.x->pixel(root, boxLeft + 700, boxTop + 100), white) &&
           near(in.x->pixel(root, boxLeft + 701, boxTop + 100), white) &&
           near(in.x->pixel(root, boxLeft + 100, boxTop + 380), rgbOf(1, 0, 0));
}

// Finds the windows, checks they are where the drag paths expect them, and
// asks the X server to report every redraw of them.
static bool watchWindows(Instance &in)
{
    in.main = in.x->findWindow(in.subject->title, 20000);
    if (!in.main) {
        fail(in, "no window titled \"" + in.subject->title + "\"");
        return false;
    }
    int rx, ry, w, h;
    in.x->geometry(in.main, rx, ry, w, h);
    int left = in.subject->shape == viewerShape ? viewerLeft : boxLeft;
    int top = in.subject->shape == viewerShape ? viewerTop : boxTop;
    if (rx != left || ry != top) {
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
static bool start(Instance &in, const Subject &subject)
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

static void stop(Instance &in)
{
    in.program.reset();
    in.x.reset();
    in.screen.reset();
}

// Presses on slider 1's knob or on box 1 and waits for the press to be
// traced and drawn.
static bool pressToDrag(Instance &in)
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

static bool releaseDrag(Instance &in)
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

// ---------------------------------------------------------------------------
// /proc

static std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// utime + stime of the whole process, in clock ticks.
static long cpuTicks(pid_t pid)
{
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::atol(field.c_str());
        if (i == 15) {
            stime = std::atol(field.c_str());
            break;
        }
    }
    return utime + stime;
}

static long statusField(const std::string &path, const std::string &name)
{
    std::istringstream lines(readFile(path));
    std::string line;
    while (std::getline(lines, line))
        if (line.compare(0, name.size() + 1, name + ":") == 0)
            return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

static long vmHwmKb(pid_t pid)
{
    return statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM");
}

static long vmRssKb(pid_t pid)
{
    return statusField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
}

// Context switches of every thread: each is a wake-up of the process.
static long wakeups(pid_t pid)
{
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long total = 0;
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::string status = tasks + "/" + entry->d_name + "/status";
        total += statusField(status, "voluntary_ctxt_switches") +
                 statusField(status, "nonvoluntary_ctxt_switches");
    }
    closedir(dir);
    return total;
}

// ---------------------------------------------------------------------------
// Statistics

static double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    size_t index = size_t(std::lround(q * double(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

struct Figure {
    double value = -1;          // the figure
    double low = -1, high = -1; // its spread
};

static Figure spreadOf(const std::vector<double> &values, double q = 0.5)
{
    Figure f;
    f.value = quantile(values, q);
    f.low = values.empty() ? -1 : *std::min_element(values.begin(), values.end());
    f.high = values.empty() ? -1 : *std::max_element(values.begin(), values.end());
    return f;
}

// ---------------------------------------------------------------------------
// Measurements of one subject; all figures in milliseconds, kilobytes or
// instructions.

struct Results {
    Figure startup;
    std::vector<double> traceLatency, frameLatency;   // all samples
    std::vector<double> roundTraceP50, roundTraceP99; // per round
    std::vector<double> roundFrameP50;
    int latencyWrong = 0, latencyLost = 0;
    std::vector<double> floodLastLine, floodLastFrame; // per flood
    long floodSent = 0, floodTraced = 0, floodWrong = 0;
    std::vector<double> firstTick, period;
    int cadenceRuns = 0;
    long idleTicks = -1, idleWakeups = -1, heldTicks = -1, heldWakeups = -1;
    long hwmStart = -1, hwmEnd = -1;
    std::vector<long> hwmFloods; // after each flood
    std::vector<long> rssRounds; // resident memory after each paced round
    long events = 0;
    std::vector<double> mainCost, sliderCost;
    std::string costNote;
};

// One round of paced drag motions: each waits for its trace line and its
// redraw before the next one goes out.
static void latencyRound(Instance &in, Results &r, int events)
{
    if (!pressToDrag(in))
        return;
    std::vector<double> trace, frame;
    for (int i = 0; i < events; ++i) {
        int px = nextPoint(in), rootX, rootY;
        rootOf(in, px, rootX, rootY);
        size_t lines = in.program->lines.size(), damages = in.damages.size();
        Clock::time_point t0 = Clock::now();
        moveToRoot(in, rootX, rootY);
        // A motion not traced within a second is counted as lost; the
        // path goes on.
        if (!waitLines(in, lines + 1, 1000)) {
            ++r.latencyLost;
            continue;
        }
        if (in.program->lines[lines] != dragLine(in, px))
            ++r.latencyWrong;
        trace.push_back(msBetween(t0, in.lineTimes[lines]));
        Clock::time_point scene, slider = t0;
        if (!waitDamage(in, in.main, damages, &scene) ||
            (in.slider && !waitDamage(in, in.slider, damages, &slider))) {
            fail(in, "a drag motion was not redrawn");
            return;
        }
        frame.push_back(msBetween(t0, std::max(scene, slider)));
        ++r.events;
    }
    releaseDrag(in);
    r.traceLatency.insert(r.traceLatency.end(), trace.begin(), trace.end());
    r.frameLatency.insert(r.frameLatency.end(), frame.begin(), frame.end());
    r.roundTraceP50.push_back(quantile(trace, 0.5));
    r.roundTraceP99.push_back(quantile(trace, 0.99));
    r.roundFrameP50.push_back(quantile(frame, 0.5));
}

// `events` drag motions sent as fast as the X connection takes them.
static void flood(Instance &in, Results &r, int events)
{
    if (!pressToDrag(in))
        return;
    size_t lines = in.program->lines.size(), damages = in.damages.size();
    std::vector<std::string> expected;
    expected.reserve(size_t(events));
    Display *d = in.x->display;
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < events; ++i) {
        int px = nextPoint(in), rootX, rootY;
        rootOf(in, px, rootX, rootY);
        XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
        expected.push_back(dragLine(in, px));
        if (i % 200 == 199) { // keep the program's pipe from filling up
            XFlush(d);
            while (pump(in, 0)) {
            }
        }
    }
    XSync(d, False);
    bool all = waitLinesFlowing(in, lines + size_t(events));
    settle(in);
    size_t traced = in.program->lines.size() - lines;
    long wrong = 0;
    for (size_t i = 0; i < traced && i < expected.size(); ++i)
        if (in.program->lines[lines + i] != expected[i])
            ++wrong;
    r.floodSent += events;
    r.floodTraced += long(std::min(traced, size_t(events)));
    r.floodWrong += wrong;
    r.events += events;
    if (all)
        r.floodLastLine.push_back(msBetween(t0, in.lineTimes[lines + size_t(events) - 1]));
    Clock::time_point last = t0;
    for (size_t i = damages; i < in.damages.size(); ++i)
        if (in.damages[i].window == in.main)
            last = std::max(last, in.damages[i].at);
    r.floodLastFrame.push_back(msBetween(t0, last));
    releaseDrag(in);
}

// A press beside slider 1's knob held until the repeat has carried the knob
// to the end of the track.  Returns false if the chain did not reach it.
static bool holdBeside(Instance &in, Results *r, bool keepHeld)
{
    bool up = in.knob < 240;
    int px = up ? 470 : 8, rootX, rootY;
    rootOf(in, px, rootX, rootY);
    std::string last = knobLine(up ? knobLowest + knobSpan : knobLowest);
    moveToRoot(in, rootX, rootY);
    settle(in, 100);
    size_t lines = in.program->lines.size();
    in.x->press(1);
    bool ended = pumpUntil(
        in, [&] { return in.program->lines.size() > lines && in.program->lines.back() == last; },
        10000);
    if (!ended) {
        fail(in, "the repeat did not reach the end of the track");
        in.x->release(1);
        return false;
    }
    in.knob = up ? knobLowest + knobSpan : knobLowest;
    if (r && in.program->lines.size() - lines >= 3) {
        r->firstTick.push_back(msBetween(in.lineTimes[lines], in.lineTimes[lines + 1]));
        for (size_t i = lines + 2; i < in.program->lines.size(); ++i)
            r->period.push_back(msBetween(in.lineTimes[i - 1], in.lineTimes[i]));
        ++r->cadenceRuns;
    }
    if (!keepHeld) {
        in.x->release(1);
        settle(in, 100);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Instructions per redraw under callgrind

struct Dump {
    std::string trigger;
    double instructions = -1;
};

static std::vector<Dump> readDumps(const std::string &dir)
{
    std::vector<std::pair<int, Dump>> numbered;
    DIR *d = opendir(dir.c_str());
    if (!d)
        return {};
    while (dirent *entry = readdir(d)) {
        std::string name = entry->d_name;
        size_t dot = name.rfind('.');
        if (name.compare(0, 14, "callgrind.out.") != 0)
            continue;
        int part = std::atoi(name.c_str() + dot + 1);
        if (part <= 0)
            continue;
        Dump dump;
        std::string path = dir;
        path.append("/").append(name);
        std::istringstream lines(readFile(path));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.compare(0, 28, "desc: Trigger: --dump-after=") == 0)
                dump.trigger = line.substr(28);
            else if (line.compare(0, 8, "totals: ") == 0)
                dump.instructions = std::atof(line.c_str() + 8);
        }
        numbered.push_back({part, dump});
    }
    closedir(d);
    std::sort(numbered.begin(), numbered.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Dump> dumps;
    dumps.reserve(numbered.size());
    for (auto &n : numbered)
        dumps.push_back(n.second);
    return dumps;
}

// The number of dumps written so far, without reading them.
static size_t dumpCount(const std::string &dir)
{
    size_t count = 0;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *entry = readdir(d))
            if (std::strncmp(entry->d_name, "callgrind.out.", 14) == 0)
                ++count;
        closedir(d);
    }
    return count;
}

// The display callbacks of one subject under callgrind: collection is on only
// inside them, and each call leaves one dump with its instructions.
static std::vector<std::string> callgrindWrapper(const Subject &s, const std::string &dir)
{
    std::vector<std::string> w = {"valgrind", "-q", "--tool=callgrind", "--collect-atstart=no",
                                  "--callgrind-out-file=" + dir + "/callgrind.out"};
    for (const std::string &fn : {s.mainDisplay, s.sliderDisplay}) {
        if (fn.empty())
            continue;
        // One pattern per function: two that both match would toggle twice.
        w.push_back("--toggle-collect=" + fn + "()");
        w.push_back("--dump-after=" + fn + "()");
    }
    return w;
}

static std::string findValgrind()
{
    for (const char *path : {"/usr/bin/valgrind", "/usr/local/bin/valgrind"})
        if (access(path, X_OK) == 0)
            return path;
    return "";
}

// Drives `redraws` paced drag motions through a subject under callgrind and
// keeps the instructions of its redraws after the first frames (those build
// the rasterizer's code).
static void measureCost(Instance &in, const std::string &dir, int redraws, Results &r)
{
    if (!in.failure.empty())
        return;
    if (!pressToDrag(in))
        return;
    size_t perEvent = in.subject->shape == viewerShape ? 2 : 1;
    for (int i = 0; i < redraws; ++i) {
        int px = nextPoint(in), rootX, rootY;
        rootOf(in, px, rootX, rootY);
        size_t lines = in.program->lines.size(), dumps = dumpCount(dir);
        moveToRoot(in, rootX, rootY);
        if (!waitLines(in, lines + 1, 60000) ||
            !waitUntil([&] { return dumpCount(dir) >= dumps + perEvent; }, 60000)) {
            fail(in, "a drag motion under callgrind was not traced and redrawn");
            return;
        }
    }
    releaseDrag(in);
    kill(in.program->pid, SIGTERM);
    in.program->waitForExit(120000);
    std::vector<Dump> dumps = readDumps(dir);
    std::vector<double> mainCosts, sliderCosts;
    for (const Dump &d : dumps) {
        std::string fn = d.trigger.substr(0, d.trigger.find('('));
        if (fn == in.subject->mainDisplay)
            mainCosts.push_back(d.instructions);
        else if (!in.subject->sliderDisplay.empty() && fn == in.subject->sliderDisplay)
            sliderCosts.push_back(d.instructions);
    }
    // The last `redraws` of each kind are the drag's own, past every first frame.
    auto tail = [&](std::vector<double> &v) {
        if (v.size() > size_t(redraws))
            v.erase(v.begin(), v.end() - redraws);
    };
    tail(mainCosts);
    tail(sliderCosts);
    r.mainCost = mainCosts;
    r.sliderCost = sliderCosts;
}

// ---------------------------------------------------------------------------
// The report

static std::string number(double v, int decimals)
{
    if (v < 0)
        return "n/a";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

static std::string withSpread(const Figure &f, int decimals)
{
    if (f.value < 0)
        return "n/a";
    return number(f.value, decimals) + " (" + number(f.low, decimals) + "–" +
           number(f.high, decimals) + ")";
}

static std::string ratio(double program, double floor)
{
    if (program < 0 || floor <= 0)
        return "–";
    return number(program / floor, 2) + "×";
}

struct Row {
    std::string figure, program, floor, ratio, target;
};

static void printTable(const std::string &title, const std::vector<Row> &rows)
{
    std::printf("\n### %s\n\n", title.c_str());
    std::printf("| Figure | Program | Floor | Ratio | Target |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Row &r : rows)
        std::printf("| %s | %s | %s | %s | %s |\n", r.figure.c_str(), r.program.c_str(),
                    r.floor.c_str(), r.ratio.c_str(), r.target.c_str());
}

static std::string met(bool ok) { return ok ? "met" : "**missed**"; }

static void report(const Pair &pair, const Results &p, const Results &f, const Instance &pi,
                   const Instance &fi)
{
    std::vector<Row> rows;
    auto add = [&](const std::string &figure, const std::string &pv, const std::string &fv,
                   const std::string &rv, const std::string &target) {
        rows.push_back({figure, pv, fv, rv, target});
    };
    auto fig = [](const std::vector<double> &v, double q) { return spreadOf(v, q); };

    Figure ps = p.startup, fs = f.startup;
    add("start-up to first frame, ms", withSpread(ps, 1), withSpread(fs, 1),
        ratio(ps.value, fs.value), "");

    Figure pt50{quantile(p.traceLatency, 0.5)}, ft50{quantile(f.traceLatency, 0.5)};
    Figure pt99{quantile(p.traceLatency, 0.99)}, ft99{quantile(f.traceLatency, 0.99)};
    Figure pr50 = fig(p.roundTraceP50, 0.5), fr50 = fig(f.roundTraceP50, 0.5);
    Figure pr99 = fig(p.roundTraceP99, 0.5), fr99 = fig(f.roundTraceP99, 0.5);
    pt50.low = pr50.low, pt50.high = pr50.high, ft50.low = fr50.low, ft50.high = fr50.high;
    pt99.low = pr99.low, pt99.high = pr99.high, ft99.low = fr99.low, ft99.high = fr99.high;
    // A ratio is judged only where both figures exist.
    auto within = [](double program, double floor, double limit) {
        return program >= 0 && floor > 0 && program / floor <= limit;
    };
    std::string n =
        std::to_string(p.traceLatency.size()) + "/" + std::to_string(f.traceLatency.size());
    add("motion → trace line p50, ms (" + n + " events)", withSpread(pt50, 3), withSpread(ft50, 3),
        ratio(pt50.value, ft50.value), "≤ 1.2× floor: " + met(within(pt50.value, ft50.value, 1.2)));
    add("motion → trace line p99, ms", withSpread(pt99, 3), withSpread(ft99, 3),
        ratio(pt99.value, ft99.value), "≤ 1.2× floor: " + met(within(pt99.value, ft99.value, 1.2)));
    Figure pf50{quantile(p.frameLatency, 0.5)}, ff50{quantile(f.frameLatency, 0.5)};
    Figure pfr = fig(p.roundFrameP50, 0.5), ffr = fig(f.roundFrameP50, 0.5);
    pf50.low = pfr.low, pf50.high = pfr.high, ff50.low = ffr.low, ff50.high = ffr.high;
    Figure pf99{quantile(p.frameLatency, 0.99)}, ff99{quantile(f.frameLatency, 0.99)};
    add("motion → redrawn on screen p50, ms", withSpread(pf50, 3), withSpread(ff50, 3),
        ratio(pf50.value, ff50.value), "");
    add("motion → redrawn on screen p99, ms", number(pf99.value, 3), number(ff99.value, 3),
        ratio(pf99.value, ff99.value), "");
    add("paced motions lost / traced with an unexpected line",
        std::to_string(p.latencyLost) + " / " + std::to_string(p.latencyWrong),
        std::to_string(f.latencyLost) + " / " + std::to_string(f.latencyWrong), "–",
        "0: " + met(!p.traceLatency.empty() && p.latencyLost == 0 && p.latencyWrong == 0));

    Figure pl = fig(p.floodLastLine, 0.5), fl = fig(f.floodLastLine, 0.5);
    Figure pd = fig(p.floodLastFrame, 0.5), fd = fig(f.floodLastFrame, 0.5);
    std::string rounds = std::to_string(p.floodLastLine.size());
    std::string sent =
        std::to_string(p.floodLastLine.empty() ? 0 : p.floodSent / long(p.floodLastLine.size()));
    add("flood of " + sent + " motions → last trace line, ms (" + rounds + " floods)",
        withSpread(pl, 1), withSpread(fl, 1), ratio(pl.value, fl.value),
        "≤ 1.2× floor: " + met(within(pl.value, fl.value, 1.2)));
    add("flood → last redraw, ms", withSpread(pd, 1), withSpread(fd, 1), ratio(pd.value, fd.value),
        "≤ 1.2× floor: " + met(within(pd.value, fd.value, 1.2)));
    add("flood motions lost (sent − traced)",
        std::to_string(p.floodSent - p.floodTraced) + " of " + std::to_string(p.floodSent),
        std::to_string(f.floodSent - f.floodTraced) + " of " + std::to_string(f.floodSent), "–",
        "0: " + met(p.floodSent > 0 && p.floodSent == p.floodTraced));
    add("flood lines out of order or wrong", std::to_string(p.floodWrong),
        std::to_string(f.floodWrong), "–", "0: " + met(p.floodSent > 0 && p.floodWrong == 0));

    if (pair.program.shape == viewerShape) {
        Figure pft = fig(p.firstTick, 0.5), fft = fig(f.firstTick, 0.5);
        Figure pp{quantile(p.period, 0.5), quantile(p.period, 0.05), quantile(p.period, 0.95)};
        Figure fp{quantile(f.period, 0.5), quantile(f.period, 0.05), quantile(f.period, 0.95)};
        add("held press: first repeat after, ms (" + std::to_string(p.cadenceRuns) + " holds)",
            withSpread(pft, 2), withSpread(fft, 2), ratio(pft.value, fft.value),
            "500 ± 2: " + met(pft.value >= 498 && pft.value <= 502));
        add("held press: repeat period, ms (median, p5–p95)", withSpread(pp, 2), withSpread(fp, 2),
            ratio(pp.value, fp.value), "20 ± 1: " + met(pp.value >= 19 && pp.value <= 21));
    }

    add("CPU while idle for 10 s, ms (wake-ups)",
        number(double(p.idleTicks) * 10, 0) + " (" + std::to_string(p.idleWakeups) + ")",
        number(double(f.idleTicks) * 10, 0) + " (" + std::to_string(f.idleWakeups) + ")", "–",
        "0: " + met(p.idleTicks == 0 && p.idleWakeups >= 0));
    if (pair.program.shape == viewerShape)
        add("CPU while held 10 s after the repeat ended, ms (wake-ups)",
            number(double(p.heldTicks) * 10, 0) + " (" + std::to_string(p.heldWakeups) + ")",
            number(double(f.heldTicks) * 10, 0) + " (" + std::to_string(f.heldWakeups) + ")", "–",
            "0: " + met(p.heldTicks == 0 && p.heldWakeups >= 0));

    auto mib = [](long kb) { return kb < 0 ? std::string("n/a") : number(double(kb) / 1024, 1); };
    add("peak memory (VmHWM) after start, MiB", mib(p.hwmStart), mib(f.hwmStart),
        ratio(double(p.hwmStart), double(f.hwmStart)), "");
    add("peak memory after " + std::to_string(p.events) + " events, MiB", mib(p.hwmEnd),
        mib(f.hwmEnd), ratio(double(p.hwmEnd), double(f.hwmEnd)), "");
    // A leak grows with every round; Mesa's buffers grow once, early.
    auto grew = [](const std::vector<long> &rss) {
        int rounds = 0;
        for (size_t i = 2; i < rss.size(); ++i)
            rounds += rss[i] > rss[i - 1];
        return rounds;
    };
    auto growth = [&](const std::vector<long> &rss) {
        if (rss.size() < 3)
            return std::string("n/a");
        return std::to_string(rss.back() - rss[1]) + " (" + std::to_string(grew(rss)) + " of " +
               std::to_string(rss.size() - 2) + ")";
    };
    add("resident memory growth over the paced rounds after the first two, KiB (rounds that "
        "grew)",
        growth(p.rssRounds), growth(f.rssRounds), "–",
        "no steady growth: " + met(p.rssRounds.size() >= 3 && grew(p.rssRounds) <= 1));
    auto list = [&](const std::vector<long> &kb) {
        std::string text;
        for (long k : kb)
            text += (text.empty() ? "" : ", ") + mib(k);
        return text.empty() ? std::string("n/a") : text;
    };
    add("peak memory after each flood, MiB", list(p.hwmFloods), list(f.hwmFloods), "–", "");

    Figure pm = fig(p.mainCost, 0.5), fm = fig(f.mainCost, 0.5);
    std::string cn = std::to_string(p.mainCost.size()) + "/" + std::to_string(f.mainCost.size());
    add("instructions per scene redraw, millions (" + cn + " redraws)",
        withSpread({pm.value / 1e6, pm.low / 1e6, pm.high / 1e6}, 3),
        withSpread({fm.value / 1e6, fm.low / 1e6, fm.high / 1e6}, 3), ratio(pm.value, fm.value),
        "≤ 1.5× floor: " + met(within(pm.value, fm.value, 1.5)));
    if (pair.program.shape == viewerShape) {
        Figure psl = fig(p.sliderCost, 0.5), fsl = fig(f.sliderCost, 0.5);
        add("instructions per slider redraw, millions",
            withSpread({psl.value / 1e6, psl.low / 1e6, psl.high / 1e6}, 3),
            withSpread({fsl.value / 1e6, fsl.low / 1e6, fsl.high / 1e6}, 3),
            ratio(psl.value, fsl.value), "≤ 1.5× floor: " + met(within(psl.value, fsl.value, 1.5)));
    }
    printTable(pair.program.name + " against " + pair.floor.name, rows);
    for (const Instance *in : {&pi, &fi})
        if (!in->failure.empty())
            std::printf("\n%s: %s\n", in->subject->name.c_str(), in->failure.c_str());
    std::fflush(stdout);
}

// The machine the figures come from.
static std::string machine()
{
    std::istringstream cpu(readFile("/proc/cpuinfo"));
    std::string line, model = "unknown processor";
    while (std::getline(cpu, line))
        if (line.compare(0, 10, "model name") == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    std::string kernel = readFile("/proc/sys/kernel/osrelease");
    kernel.erase(kernel.find_last_not_of('\n') + 1);
    return std::to_string(std::thread::hardware_concurrency()) + " cores (" + model + "), Linux " +
           kernel + "; Xvfb and Mesa llvmpipe with LP_NUM_THREADS=2.";
}

// ---------------------------------------------------------------------------

int main(int argc, char **argv)
{
    bool quick = false, cost = true;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else if (std::strcmp(argv[i], "--no-cost") == 0) {
            cost = false;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--quick] [--no-cost] [--only PROGRAM]\n", argv[0]);
            return 2;
        }
    }
    const int starts = quick ? 2 : 5;
    const int latencyRounds = quick ? 4 : 8, latencyEvents = quick ? 100 : 250;
    const int floods = 5, floodEvents = quick ? 2000 : 20000;
    const int holds = quick ? 2 : 10;
    const int idleSeconds = quick ? 2 : 10;
    const int costRedraws = quick ? 8 : 20;
    signal(SIGPIPE, SIG_IGN);
    useSoftwareGl();

    std::vector<Pair> all = pairs();
    std::vector<Pair> present;
    for (const Pair &p : all) {
        if (!only.empty() && p.program.name != only)
            continue;
        if (p.program.path.empty())
            std::printf("%s is not built; it is left out.\n", p.program.name.c_str());
        else
            present.push_back(p);
    }
    size_t count = present.size() * 2;
    std::vector<Subject> subjects;
    for (const Pair &p : present) {
        subjects.push_back(p.program);
        subjects.push_back(p.floor);
    }
    std::vector<Results> results(count);
    std::vector<Instance> instances(count);

    // Instructions first: every subject under callgrind at once, since counts
    // do not depend on what else the machine does.
    std::string valgrind = cost ? findValgrind() : "";
    if (!cost) {
    } else if (valgrind.empty()) {
        std::printf("valgrind is not installed: no instruction counts.\n");
    } else {
        std::fprintf(stderr, "bench: instructions per redraw under callgrind\n");
        char base[] = "/tmp/bench-callgrind-XXXXXX";
        std::string root = mkdtemp(base) ? base : "/tmp";
        std::vector<Instance> costed(count);
        std::vector<std::string> dirs(count);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < count; ++i) {
            dirs[i] = root + "/" + std::to_string(i);
            mkdir(dirs[i].c_str(), 0700);
            std::vector<std::string> wrapper = callgrindWrapper(subjects[i], dirs[i]);
            wrapper[0] = valgrind;
            // No rasterizer threads: the drawing is then counted inside the
            // display callback that asked for it.
            costed[i].subject = &subjects[i];
            costed[i].screen = std::make_unique<VirtualScreen>(1280, 1024);
            costed[i].x = std::make_unique<XDriver>(costed[i].screen->display);
            std::vector<std::string> arguments = subjects[i].arguments;
            arguments.insert(arguments.begin(), subjects[i].path);
            arguments.insert(arguments.begin(), wrapper.begin() + 1, wrapper.end());
            costed[i].program =
                std::make_unique<Program>(valgrind, costed[i].screen->display,
                                          std::vector<std::string>{"LP_NUM_THREADS=0"}, arguments);
        }
        for (size_t i = 0; i < count; ++i)
            threads.emplace_back([&, i] {
                Instance &in = costed[i];
                if (!waitUntil([&] { return firstFrameShown(in); }, 300000)) {
                    fail(in, "no first frame under callgrind");
                    return;
                }
                if (watchWindows(in)) {
                    settle(in, 1000); // the start's trace lines, slowly under callgrind
                    measureCost(in, dirs[i], costRedraws, results[i]);
                }
            });
        for (std::thread &t : threads)
            t.join();
        for (size_t i = 0; i < count; ++i) {
            if (!costed[i].failure.empty())
                results[i].costNote = costed[i].failure;
            stop(costed[i]);
        }
        std::string command = "rm -rf '" + root + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "bench: could not remove %s\n", root.c_str());
    }

    // Start-up, alternating program and floor; the last start of each stays.
    std::fprintf(stderr, "bench: start-up\n");
    for (size_t pair = 0; pair < present.size(); ++pair) {
        std::vector<double> times[2];
        for (int s = 0; s < starts; ++s)
            for (int k = 0; k < 2; ++k) {
                size_t i = pair * 2 + size_t(k);
                stop(instances[i]);
                instances[i].failure.clear();
                if (start(instances[i], subjects[i]))
                    times[k].push_back(instances[i].startupMs);
            }
        for (int k = 0; k < 2; ++k) {
            size_t i = pair * 2 + size_t(k);
            results[i].startup = spreadOf(times[k]);
            settle(instances[i]);
            results[i].hwmStart = vmHwmKb(instances[i].program->pid);
        }
    }

    for (size_t pair = 0; pair < present.size(); ++pair) {
        Instance *in[2] = {&instances[pair * 2], &instances[pair * 2 + 1]};
        Results *r[2] = {&results[pair * 2], &results[pair * 2 + 1]};
        std::fprintf(stderr, "bench: %s: latency\n", present[pair].program.name.c_str());
        // Each round alternates which of the two goes first.
        for (int round = 0; round < latencyRounds; ++round)
            for (int j = 0; j < 2; ++j) {
                int k = (round + j) % 2;
                if (!in[k]->failure.empty())
                    continue;
                latencyRound(*in[k], *r[k], latencyEvents);
                r[k]->rssRounds.push_back(vmRssKb(in[k]->program->pid));
            }
        std::fprintf(stderr, "bench: %s: flood\n", present[pair].program.name.c_str());
        for (int round = 0; round < floods; ++round)
            for (int j = 0; j < 2; ++j)
                if (int k = (round + j) % 2; in[k]->failure.empty()) {
                    flood(*in[k], *r[k], floodEvents);
                    r[k]->hwmFloods.push_back(vmHwmKb(in[k]->program->pid));
                }
        for (int k = 0; k < 2; ++k)
            if (in[k]->program)
                r[k]->hwmEnd = vmHwmKb(in[k]->program->pid);
        if (present[pair].program.shape == viewerShape) {
            std::fprintf(stderr, "bench: %s: auto-repeat\n", present[pair].program.name.c_str());
            for (int h = 0; h < holds; ++h)
                for (int j = 0; j < 2; ++j)
                    if (int k = (h + j) % 2; in[k]->failure.empty())
                        holdBeside(*in[k], r[k], false);
        }
    }

    // Idle, every subject at once: none of them should be doing anything.
    std::fprintf(stderr, "bench: idle\n");
    auto quietFor = [&](int seconds, std::vector<long> &ticks, std::vector<long> &wakes,
                        const std::vector<bool> &which) {
        std::vector<long> t0(count), w0(count);
        for (size_t i = 0; i < count; ++i)
            if (which[i] && instances[i].program) {
                settle(instances[i], 100);
                t0[i] = cpuTicks(instances[i].program->pid);
                w0[i] = wakeups(instances[i].program->pid);
            }
        Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
        // Keep reading the pipes while the time passes.
        while (Clock::now() < end)
            for (size_t i = 0; i < count; ++i)
                if (which[i] && instances[i].program)
                    pump(instances[i], 20);
        for (size_t i = 0; i < count; ++i)
            if (which[i] && instances[i].program) {
                ticks[i] = cpuTicks(instances[i].program->pid) - t0[i];
                wakes[i] = wakeups(instances[i].program->pid) - w0[i];
            }
    };
    std::vector<long> ticks(count, -1), wakes(count, -1);
    std::vector<bool> everyone(count, true), viewers(count, false);
    quietFor(idleSeconds, ticks, wakes, everyone);
    for (size_t i = 0; i < count; ++i) {
        results[i].idleTicks = ticks[i];
        results[i].idleWakeups = wakes[i];
    }
    std::fprintf(stderr, "bench: held button after the repeat\n");
    for (size_t i = 0; i < count; ++i)
        if (subjects[i].shape == viewerShape && instances[i].failure.empty())
            viewers[i] = holdBeside(instances[i], nullptr, true);
    std::vector<long> hticks(count, -1), hwakes(count, -1);
    quietFor(idleSeconds, hticks, hwakes, viewers);
    for (size_t i = 0; i < count; ++i)
        if (viewers[i]) {
            results[i].heldTicks = hticks[i];
            results[i].heldWakeups = hwakes[i];
            instances[i].x->release(1);
        }

    std::printf("\n## Results\n\n%s\n", machine().c_str());
    for (size_t pair = 0; pair < present.size(); ++pair)
        report(present[pair], results[pair * 2], results[pair * 2 + 1], instances[pair * 2],
               instances[pair * 2 + 1]);
    for (size_t i = 0; i < count; ++i)
        if (!results[i].costNote.empty())
            std::printf("\n%s under callgrind: %s\n", subjects[i].name.c_str(),
                        results[i].costNote.c_str());
    for (Instance &in : instances)
        stop(in);
    return 0;
}
