// Child processes of the tests: starting one of the system's programs with
// the software-GL environment, and reading its standard output line by line.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Lines read from a descriptor (the read end of a pipe), as they come.  The
// descriptor stays the caller's.
struct LineReader {
    explicit LineReader(int fd) : fd(fd) {}

    // Looks for a line equal to `line` among the lines after `cursor`, reading
    // more as they come; true if it came within the bound, and `cursor` then
    // points past it.  Lines read on the way are kept in `lines`.
    bool waitForLine(const std::string &line, int timeoutMs = 10000);

    // Reads until at least `count` lines have come in all since the start.
    bool waitForLines(size_t count, int timeoutMs = 10000);

    // Reads whatever arrives within `ms` (for checking that nothing does);
    // with 0, whatever has arrived already.
    void drain(int ms);

    // Lines read after `from`, joined by newlines, for messages.
    std::string linesSince(size_t from) const;

    // Reads what arrives within `timeoutMs`; false if nothing did (or the
    // pipe is closed).
    bool readSome(int timeoutMs);

    std::vector<std::string> lines; // every complete line read so far
    size_t cursor = 0;              // lines before it have been waited for
    int fd;

private:
    std::string partial;
};

// Starts `path` with `arguments`: DISPLAY set to `display` (unset when it is
// empty), the software-GL environment of useSoftwareGl(), and `environment`
// ("NAME=value") on top.  Descriptor `output` becomes its standard output
// (-1: closed) and `errors`, if not -1, its standard error.  An isolated
// child dies with the test and inherits no other descriptor of it.
pid_t startChild(const std::string &path, const std::string &display,
                 const std::vector<std::string> &environment,
                 const std::vector<std::string> &arguments, int output, int errors, bool isolated);

// Whether the child `pid` still runs; once it has ended, `status` holds its
// exit status as waitpid gives it and `pid` becomes -1.
bool childRunning(pid_t &pid, int &status);

// Kills the child if it still runs and reaps it.
void killChild(pid_t &pid, int &status);

// One of the system's programs running as a child process, its standard
// output read through a pipe.
struct Program : LineReader {
    Program(const std::string &path, const std::string &display,
            const std::vector<std::string> &environment = {},
            const std::vector<std::string> &arguments = {});
    ~Program(); // ends the program if it still runs
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Waits for the program to end; its exit status as waitpid gives it, or
    // -1 if it still runs after the bound.
    int waitForExit(int timeoutMs = 10000);

    bool running();

    // The read end of the program's standard output, for a caller that polls
    // it together with other sources; read it only through the calls above.
    int output() const { return fd; }

    pid_t pid = -1;

private:
    int status = -1;
};
