// What the benchmark command's files share: the subjects measured, one
// running program on its own X server, the figures gathered for each, and
// the steps that gather and report them.  Nothing outside bench/ includes
// it.
#pragma once

#include "program.h"
#include "vocabulary.h"
#include "xdriver.h"
#include "xserver.h"

#include <X11/Xlib.h>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// --- what is measured (scenes.cpp) -----------------------------------------

enum Shape { viewerShape, boxShape };

struct Subject {
    std::string name;
    std::string path; // empty: not built
    std::vector<std::string> arguments;
    const ProgramEntry *window; // its main window: title, size and place
    Shape shape;
    std::string mainDisplay;   // the main window's display callback (a C++ function
    std::string sliderDisplay; // without arguments); a slider's (viewers only)
};

// A program and its floor.
struct Pair {
    Subject program, floor;
};

std::vector<Pair> pairs();

// Slider 1 in the viewers: 480 x 20 at (10, 0); its knob runs from 23 to 454.
const int sliderLeft = 10, sliderMiddle = 10, sliderRows = 80, trackLength = 480;
const int knobLowest = kitKnob::lowest, knobSpan = trackLength - kitKnob::spanLess;
// The drag paths stay where a knob follows the pointer exactly and where
// box 1 of tabrin is always under the press.
const int viewerLow = 30, viewerHigh = 440;
const int boxLow = 100, boxHigh = 500, boxRowY = 380, boxPressX = 300;

// --- one running program on its own X server (instance.cpp) -----------------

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

// Root coordinates of a point of the dragged window.
void rootOf(const Instance &in, int px, int &rootX, int &rootY);
// The report of slider 1 with its knob at `knob`.
std::string knobLine(int knob);
// The trace line that a drag motion to `px` gives.
std::string dragLine(const Instance &in, int px);
// The next point of the drag path: one pixel on, turning at the path's ends.
int nextPoint(Instance &in);
// Whether the pixels of the first frame are on the screen.
bool firstFrameShown(Instance &in);

// Notes the first thing that went wrong, and says it on standard error.
void fail(Instance &in, const std::string &what);
// Reads whatever has arrived on the pipe and the X connection, waiting up
// to `timeoutMs` for the first of it; true if anything came.
bool pump(Instance &in, int timeoutMs);
bool pumpUntil(Instance &in, const std::function<bool()> &condition, int timeoutMs);
bool waitLines(Instance &in, size_t count, int timeoutMs = 10000);
// Waits for `count` lines while they keep coming: false once none has come
// for `stallMs`.
bool waitLinesFlowing(Instance &in, size_t count, int stallMs = 2000);
// Waits for a damage report on `window` at index `from` or later.
bool waitDamage(Instance &in, Window window, size_t from, Clock::time_point *at,
                int timeoutMs = 10000);
// Reads until nothing has arrived for `ms`: the program has settled.
void settle(Instance &in, int ms = 300);
void moveToRoot(Instance &in, int rootX, int rootY);
// Finds the windows, checks they are where the drag paths expect them, and
// asks the X server to report every redraw of them.
bool watchWindows(Instance &in);
// Starts the subject on a new X server and times its start to the first frame.
bool start(Instance &in, const Subject &subject);
void stop(Instance &in);
// Presses on slider 1's knob or on box 1 and waits for the press to be
// traced and drawn; releaseDrag ends the drag and notes where the knob is.
bool pressToDrag(Instance &in);
bool releaseDrag(Instance &in);

// --- what /proc tells (system.cpp) ------------------------------------------

std::string readFile(const std::string &path);
// utime + stime of the whole process, in clock ticks.
long cpuTicks(pid_t pid);
long vmHwmKb(pid_t pid);
long vmRssKb(pid_t pid);
// Context switches of every thread: each is a wake-up of the process.
long wakeups(pid_t pid);
// The machine the figures come from, for the report.
std::string machine();

// --- the figures (measure.cpp, cost.cpp, report.cpp) ------------------------

struct Figure {
    double value = -1;          // the figure
    double low = -1, high = -1; // its spread
};

double quantile(std::vector<double> values, double q);
Figure spreadOf(const std::vector<double> &values, double q = 0.5);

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

// How much of everything one run measures.
struct Settings {
    int starts, latencyRounds, latencyEvents, floods, floodEvents, holds, idleSeconds, costRedraws;
};

// One run: the pairs that are built, their subjects (each pair's program,
// then its floor) and, index for index, their instances and results.
struct Run {
    std::vector<Pair> pairs;
    std::vector<Subject> subjects;
    std::vector<Instance> instances;
    std::vector<Results> results;
};

// The steps of a run, in the order main() takes them.
void measureCosts(Run &run, int redraws);
void measureStartups(Run &run, int starts);
void measurePair(Run &run, size_t pair, const Settings &settings);
void measureIdle(Run &run, int seconds);
void printReport(const Run &run);
