#include "program.h"

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

static int msLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

Program::Program(const std::string &path, const std::string &display,
                 const std::vector<std::string> &environment,
                 const std::vector<std::string> &arguments)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::abort();
    pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("__GLX_VENDOR_LIBRARY_NAME", "mesa", 1);
        setenv("LP_NUM_THREADS", "2", 1);
        for (const std::string &e : environment)
            putenv(const_cast<char *>(e.c_str()));
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(path.c_str()));
        for (const std::string &a : arguments)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    out = fds[0];
}

Program::~Program()
{
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (out >= 0)
        close(out);
}

bool Program::readSome(int timeoutMs)
{
    pollfd p{out, POLLIN, 0};
    int ready = poll(&p, 1, timeoutMs);
    if (ready <= 0)
        return false;
    char buffer[4096];
    ssize_t n = read(out, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    partial.append(buffer, size_t(n));
    size_t end;
    while ((end = partial.find('\n')) != std::string::npos) {
        lines.push_back(partial.substr(0, end));
        partial.erase(0, end + 1);
    }
    return true;
}

bool Program::waitForLine(const std::string &line, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t checked = cursor;
    for (;;) {
        for (; checked < lines.size(); ++checked)
            if (lines[checked] == line) {
                cursor = checked + 1;
                return true;
            }
        if (!readSome(msLeft(deadline)) && msLeft(deadline) == 0)
            return false;
    }
}

bool Program::waitForLines(size_t count, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (lines.size() < count)
        if (!readSome(msLeft(deadline)) && msLeft(deadline) == 0)
            return false;
    return true;
}

void Program::drain(int ms)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (msLeft(deadline) > 0)
        readSome(msLeft(deadline));
}

std::string Program::linesSince(size_t from) const
{
    std::string text;
    for (size_t i = from; i < lines.size(); ++i)
        text += lines[i] + "\n";
    return text;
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

bool Program::running()
{
    if (pid <= 0)
        return false;
    int s;
    pid_t r = waitpid(pid, &s, WNOHANG);
    if (r == pid) {
        status = s;
        pid = -1;
        return false;
    }
    return r == 0;
}
