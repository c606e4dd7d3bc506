/*
 * Starts child processes, splits their output into lines and reaps them. A Program opens a pipe,
 * forks through startChild and keeps the read end, which the LineReader methods poll. Each bounded
 * wait fixes one deadline and hands readSome what is left of it. Once childRunning or killChild
 * has reaped the child, pid is -1, and later calls leave it alone.
 */
#include "program.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

static int msLeft(Clock::time_point deadline)
{
    // Never negative, because poll would take a negative timeout as no limit. Fractions are cut
    // off, so 0.9 ms left counts as 0.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

bool LineReader::readSome(int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0)
        return false;
    char buffer[65536];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    partial.append(buffer, size_t(n));
    size_t end;
    // One read may end inside a line: with "ab" held over, "c\nde" yields the line "abc" and
    // leaves "de" in `partial`.
    while ((end = partial.find('\n')) != std::string::npos) {
        lines.push_back(partial.substr(0, end));
        partial.erase(0, end + 1);
    }
    return true;
}

bool LineReader::waitForLine(const std::string &line, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // `cursor` moves only on a match, so lines passed over by a failed wait can still be found by
    // the next one.
    size_t checked = cursor;
    for (;;) {
        for (; checked < lines.size(); ++checked)
            if (lines[checked] == line) {
                cursor = checked + 1;
                return true;
            }
        // readSome can return false early, on a closed pipe or an interrupted poll, so the wait
        // ends only when the time is up too.
        if (!readSome(msLeft(deadline)) && msLeft(deadline) == 0)
            return false;
    }
}

bool LineReader::waitForLines(size_t count, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (lines.size() < count)
        if (!readSome(msLeft(deadline)) && msLeft(deadline) == 0)
            return false;
    return true;
}

void LineReader::drain(int ms)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    // The body runs before the test, so 0 ms still makes one read.
    do
        readSome(msLeft(deadline));
    while (msLeft(deadline) > 0);
}

std::string LineReader::linesSince(size_t from) const
{
    std::string text;
    for (size_t i = from; i < lines.size(); ++i)
        text += lines[i] + "\n";
    return text;
}

pid_t startChild(const std::string &path, const std::string &display,
                 const std::vector<std::string> &environment,
                 const std::vector<std::string> &arguments, int output, int errors, bool isolated)
{
    pid_t pid = fork();
    // The parent leaves here with the child's id, or with -1 if fork failed, which childRunning
    // reports as not running.
    if (pid != 0)
        return pid;
    if (isolated)
        prctl(PR_SET_PDEATHSIG, SIGKILL); // nothing outlives a test that crashed
    // Comes before descriptor 1 is replaced, so `errors` may itself be 1.
    if (errors >= 0 && errors != 2)
        dup2(errors, 2);
    if (output < 0)
        close(1);
    else if (output != 1)
        dup2(output, 1);
    // Must follow the dup2 calls, since `output` and `errors` may be among the descriptors closed
    // here.
    if (isolated)
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
    else if (output > 2)
        close(output);
    if (display.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("__GLX_VENDOR_LIBRARY_NAME", "mesa", 1);
    setenv("LP_NUM_THREADS", "2", 1);
    // Set after the variables above, so these entries override them. putenv keeps the pointer
    // instead of copying; the strings stay alive until execv.
    for (const std::string &e : environment)
        putenv(const_cast<char *>(e.c_str()));
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(path.c_str()));
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and the buffered output that
    // the fork copied from the test.
    _exit(127);
}

bool childRunning(pid_t &pid, int &status)
{
    if (pid <= 0)
        return false;
    int s;
    // With WNOHANG the result is 0 while the child runs, its id once it has been reaped, and -1 on
    // an error, which counts as not running.
    pid_t r = waitpid(pid, &s, WNOHANG);
    if (r == pid) {
        status = s;
        pid = -1;
        return false;
    }
    return r == 0;
}

void killChild(pid_t &pid, int &status)
{
    // An unreaped child keeps its id, so the signal can't hit an unrelated process that was given
    // the same number.
    if (childRunning(pid, status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
    }
}

// The read end of the pipe is closed on exec, so the program holds only its
// own end, as standard output.
static int openPipe(int &writeEnd)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        std::abort();
    writeEnd = fds[1];
    return fds[0];
}

Program::Program(const std::string &path, const std::string &display,
                 const std::vector<std::string> &environment,
                 const std::vector<std::string> &arguments)
    : LineReader(-1)
{
    int writeEnd;
    fd = openPipe(writeEnd);
    pid = startChild(path, display, environment, arguments, writeEnd, -1, false);
    // While the parent held a write end, the pipe would never report end of file after the program
    // exits.
    close(writeEnd);
}

Program::~Program()
{
    killChild(pid, status);
    if (fd >= 0)
        close(fd);
}

int Program::waitForExit(int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running()) {
        if (msLeft(deadline) == 0)
            return -1;
        // Keep the pipe empty so the program never blocks on a full pipe.
        if (!readSome(std::min(msLeft(deadline), 20)))
            usleep(5000); // pipe closed: poll the exit status
    }
    return status;
}

bool Program::running() { return childRunning(pid, status); }
