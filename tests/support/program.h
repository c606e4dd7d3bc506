// One of the system's programs running as a child process, its standard
// output read through a pipe line by line.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct Program {
    // Starts `path` with DISPLAY set to `display`, the software-GL environment
    // of useSoftwareGl(), and `environment` ("NAME=value") on top.
    Program(const std::string &path, const std::string &display,
            const std::vector<std::string> &environment = {},
            const std::vector<std::string> &arguments = {});
    ~Program(); // ends the program if it still runs
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Looks for a line equal to `line` among the lines after `cursor`, reading
    // more as they come; true if it came within the bound, and `cursor` then
    // points past it.  Lines read on the way are kept in `lines`.
    bool waitForLine(const std::string &line, int timeoutMs = 10000);

    // Reads until at least `count` lines have come in all since the start.
    bool waitForLines(size_t count, int timeoutMs = 10000);

    // Reads whatever arrives within `ms` (for checking that nothing does).
    void drain(int ms);

    // Lines read after `from`, joined by newlines, for messages.
    std::string linesSince(size_t from) const;

    // Waits for the program to end; its exit status as waitpid gives it, or
    // -1 if it still runs after the bound.
    int waitForExit(int timeoutMs = 10000);

    bool running();

    // The read end of the program's standard output, for a caller that polls
    // it together with other sources; read it only through the calls above.
    int output() const { return out; }

    std::vector<std::string> lines; // every complete line read so far
    size_t cursor = 0;              // lines before it have been waited for
    pid_t pid = -1;

private:
    bool readSome(int timeoutMs);
    int out = -1;
    std::string partial;
    int status = -1;
};
