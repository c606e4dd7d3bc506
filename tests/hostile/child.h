// One of the system's programs in hostile surroundings: started with the
// standard output the test chooses (a pipe it reads, a pipe it doesn't, or
// none at all) and with its standard error kept in a file, so that nothing
// the program writes there can ever block it.
#pragma once

#include "program.h" // LineReader, startChild

#include <string>
#include <sys/types.h>
#include <vector>

struct Child {
    // Starts `path` with the software-GL environment, DISPLAY set to
    // `display` (unset when it is empty), `environment` ("NAME=value") on
    // top, and descriptor `output` as its standard output (-1: closed).
    Child(const std::string &path, const std::string &display, int output,
          const std::vector<std::string> &environment = {},
          const std::vector<std::string> &arguments = {});
    ~Child(); // ends the program if it still runs
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    bool running();
    // The exit status as waitpid gives it, or -1 while it still runs after
    // the bound.
    int waitForExit(int timeoutMs = 10000);
    // Asks the program to end (SIGTERM), and makes it (SIGKILL) if it still
    // runs after the bound.
    void end(int timeoutMs = 5000);
    // Everything written to standard error so far.
    std::string errors() const;

    pid_t pid = -1;

private:
    int errorFile = -1;
    int status = -1;
};

// Whether a trace line carries a number that is not finite.
bool hasNonFinite(const std::string &line);
