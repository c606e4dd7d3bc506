#include "child.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

static int msLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

Child::Child(const std::string &path, const std::string &display, int output,
             const std::vector<std::string> &environment,
             const std::vector<std::string> &arguments)
{
    errorFile = memfd_create("stderr", 0);
    if (errorFile < 0)
        std::abort();
    pid = fork();
    if (pid == 0) {
        // nothing outlives the test that started it, even one that crashed
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(errorFile, 2);
        if (output >= 0) {
            if (output != 1)
                dup2(output, 1);
        } else {
            close(1);
        }
        // Nothing else of the test's reaches the program.
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
        if (display.empty())
            unsetenv("DISPLAY");
        else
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
}

Child::~Child()
{
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(errorFile);
}

bool Child::running()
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

int Child::waitForExit(int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running()) {
        if (msLeft(deadline) == 0)
            return -1;
        usleep(2000); // polling interval of a bounded wait
    }
    return status;
}

void Child::end(int timeoutMs)
{
    if (running()) {
        kill(pid, SIGTERM);
        waitForExit(timeoutMs);
    }
}

std::string Child::errors() const
{
    struct stat info;
    if (fstat(errorFile, &info) != 0)
        return "";
    std::string text(size_t(info.st_size), '\0');
    ssize_t n = pread(errorFile, text.data(), text.size(), 0);
    text.resize(n > 0 ? size_t(n) : 0);
    return text;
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
    while ((end = partial.find('\n')) != std::string::npos) {
        lines.push_back(partial.substr(0, end));
        partial.erase(0, end + 1);
    }
    return true;
}

bool LineReader::waitForLine(const std::string &line, int timeoutMs)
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

void LineReader::drain(int ms)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    do
        readSome(msLeft(deadline));
    while (msLeft(deadline) > 0);
}

bool hasNonFinite(const std::string &line)
{
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

std::string reshapeLine(int width, int height)
{
    return "We got a \"reshape(" + std::to_string(width) + ", " + std::to_string(height) +
           ")\" event";
}

std::string mouseLine(int button, int state, int x, int y)
{
    return "We got a \"mouse(" + std::to_string(button) + ", " + std::to_string(state) + ", " +
           std::to_string(x) + ", " + std::to_string(y) + ")\" event";
}

std::string motionLine(int x, int y)
{
    return "We got a \"motion(" + std::to_string(x) + ", " + std::to_string(y) + ")\" event";
}

std::string sliderLine(int slider, float fraction)
{
    char text[64];
    std::snprintf(text, sizeof text, "We got a \"slider%d(%f)\" event", slider, double(fraction));
    return text;
}
