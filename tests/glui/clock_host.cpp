// A clock that the test moves on, for the slider host's clocked build
// (glui_clocked_host): linked with --wrap=glutTimerFunc and
// --wrap=glutMainLoop, it keeps the timers the program asks for on a clock
// of its own, which stands at 0 until the test writes a later time, in
// milliseconds, into the file that GLUI_TEST_CLOCK names.  The clock then
// runs the timers due by that time in the order of their due times (those
// due together in the order they were asked for, as GLUT runs them), each
// at its own time and announced by a line "timer T" before it runs, and
// prints "clock T" once it has reached the time written.  A test reads the
// time of every step straight from the output, to the millisecond, however
// slow the machine.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" void __real_glutTimerFunc(unsigned ms, void (*callback)(int), int value);
extern "C" void __real_glutMainLoop(void);

struct ClockTimer {
    long due; // on the clock, ms
    void (*callback)(int);
    int value;
};

static std::vector<ClockTimer> clockTimers; // pending, in the order asked for
static long clockNow = 0;                   // ms; 0 at the start
static const char *clockFile = nullptr;     // where the test writes the time

extern "C" void __wrap_glutTimerFunc(unsigned ms, void (*callback)(int), int value)
{
    clockTimers.push_back({clockNow + long(ms), callback, value});
}

// The time the test last wrote, or -1 while the file holds none.
static long wantedTime(void)
{
    FILE *file = std::fopen(clockFile, "r");
    if (!file)
        return -1;
    long time = -1;
    if (std::fscanf(file, "%ld", &time) != 1)
        time = -1;
    std::fclose(file);
    return time;
}

static void advanceTo(long time)
{
    for (;;) {
        size_t next = clockTimers.size();
        for (size_t i = 0; i < clockTimers.size(); ++i)
            if (clockTimers[i].due <= time &&
                (next == clockTimers.size() || clockTimers[i].due < clockTimers[next].due))
                next = i;
        if (next == clockTimers.size())
            break;
        ClockTimer timer = clockTimers[next];
        clockTimers.erase(clockTimers.begin() + long(next));
        clockNow = timer.due;
        std::printf("timer %ld\n", clockNow);
        timer.callback(timer.value);
    }
    clockNow = time;
    std::printf("clock %ld\n", clockNow);
}

// Looks at the file between the events GLUT handles, on GLUT's own timer;
// how often says nothing of when a timer of the program runs.
static void poll(int value)
{
    long time = wantedTime();
    if (time > clockNow)
        advanceTo(time);
    __real_glutTimerFunc(1, poll, value);
}

extern "C" void __wrap_glutMainLoop(void)
{
    clockFile = std::getenv("GLUI_TEST_CLOCK");
    if (!clockFile) {
        std::fprintf(stderr, "GLUI_TEST_CLOCK names no file\n");
        std::exit(2);
    }
    __real_glutTimerFunc(1, poll, 0);
    __real_glutMainLoop();
}
