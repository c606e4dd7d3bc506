/*
 * Runs a program with its standard error in a memory file, polls it for its end against a
 * steady-clock deadline, and reads the file back on request. The destructor kills the program
 * before it closes the file.
 */
#include "child.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

static int msLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast drops fractions, so 0.4 ms left already counts as 0, and a passed deadline never
    // gives a negative wait.
    return left.count() > 0 ? int(left.count()) : 0;
}

Child::Child(const std::string &path, const std::string &display, int output,
             const std::vector<std::string> &environment, const std::vector<std::string> &arguments)
{
    errorFile = memfd_create("stderr", 0);
    if (errorFile < 0)
        std::abort();
    pid = startChild(path, display, environment, arguments, output, errorFile, true);
}

Child::~Child()
{
    killChild(pid, status);
    close(errorFile);
}

bool Child::running() { return childRunning(pid, status); }

int Child::waitForExit(int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // The program is checked before the deadline, so even a timeout of 0 reports one that has
    // already ended.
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
    // pread leaves the file offset alone; a descriptor the program inherited shares that offset,
    // and moving it would misplace its next write.
    ssize_t n = pread(errorFile, text.data(), text.size(), 0);
    text.resize(n > 0 ? size_t(n) : 0);
    return text;
}

bool hasNonFinite(const std::string &line)
{
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Matches anywhere in the line, so "-nan" and "INF" both count.
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}
