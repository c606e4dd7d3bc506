// The desktop clock of the teacher programs: linked with
// --wrap=glutTimerFunc, --wrap=glutGet and --wrap=glutMainLoop, it keeps
// the program's time on a clock of its own, as the web side's test clock
// keeps the page's (lib/clock.js).  The clock stands at 0 until the test
// writes a later time, in milliseconds, into the file that GLUI_TEST_CLOCK
// names; it then runs the timers due by then in the order of their due
// times (those due together in the order they were set), each at its own
// time, and writes the time reached into that file's name with ".reached"
// added.  glutGet(GLUT_ELAPSED_TIME) reads the clock, so an animation that
// takes its time from it (in its idle callback) moves only with the test.
// Unlike the slider host's clock it prints nothing: the program's trace is
// the program's own.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" void __real_glutTimerFunc(unsigned ms, void (*callback)(int), int value);
extern "C" int __real_glutGet(GLenum query);
extern "C" void __real_glutMainLoop(void);

struct TeacherTimer {
    long due;   // on the clock, ms
    long order; // when it was set, counted
    void (*callback)(int);
    int value;
};

static std::vector<TeacherTimer> teacherTimers;
static long teacherNow = 0;
static long teacherSet = 0;
static std::string teacherFile;

extern "C" void __wrap_glutTimerFunc(unsigned ms, void (*callback)(int), int value)
{
    teacherTimers.push_back({teacherNow + long(ms), teacherSet++, callback, value});
}

extern "C" int __wrap_glutGet(GLenum query)
{
    if (query == GLUT_ELAPSED_TIME)
        return int(teacherNow);
    return __real_glutGet(query);
}

static long teacherWanted(void)
{
    FILE *file = std::fopen(teacherFile.c_str(), "r");
    if (!file)
        return -1;
    long time = -1;
    if (std::fscanf(file, "%ld", &time) != 1)
        time = -1;
    std::fclose(file);
    return time;
}

static void teacherReached(void)
{
    std::string reached = teacherFile + ".reached", part = reached + ".part";
    FILE *file = std::fopen(part.c_str(), "w");
    if (!file)
        return;
    std::fprintf(file, "%ld\n", teacherNow);
    std::fclose(file);
    std::rename(part.c_str(), reached.c_str());
}

static void teacherAdvance(long time)
{
    for (;;) {
        size_t next = teacherTimers.size();
        for (size_t i = 0; i < teacherTimers.size(); ++i) {
            const TeacherTimer &t = teacherTimers[i];
            if (t.due <= time &&
                (next == teacherTimers.size() || t.due < teacherTimers[next].due ||
                 (t.due == teacherTimers[next].due && t.order < teacherTimers[next].order)))
                next = i;
        }
        if (next == teacherTimers.size())
            break;
        TeacherTimer timer = teacherTimers[next];
        teacherTimers.erase(teacherTimers.begin() + long(next));
        teacherNow = timer.due;
        timer.callback(timer.value);
    }
    teacherNow = time;
    teacherReached();
}

// Looks at the file between the events GLUT handles, on GLUT's own timer.
static void teacherPoll(int value)
{
    long time = teacherWanted();
    if (time > teacherNow)
        teacherAdvance(time);
    __real_glutTimerFunc(1, teacherPoll, value);
}

extern "C" void __wrap_glutMainLoop(void)
{
    const char *file = std::getenv("GLUI_TEST_CLOCK");
    if (!file) {
        std::fprintf(stderr, "GLUI_TEST_CLOCK names no file\n");
        std::exit(2);
    }
    teacherFile = file;
    __real_glutTimerFunc(1, teacherPoll, 0);
    __real_glutMainLoop();
}
