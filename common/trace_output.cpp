// Where the trace lines go.  Whatever standard output turns out to be, the
// window must go on working: a reader that has gone, a pipe that nobody
// reads, or no standard output at all.
#include "trace_output.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Room for 1 MiB of trace lines in a pipe, so a reader that falls behind
// for a while still gets every line.
static const int tracePipeSize = 1 << 20;

void openTraceOutput()
{
    // With no standard output, the next file opened (the display's socket)
    // would become descriptor 1 and receive the trace lines.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        int null = open("/dev/null", O_WRONLY);
        if (null != -1 && null != STDOUT_FILENO) {
            dup2(null, STDOUT_FILENO);
            close(null);
        }
    }
    // A write to a pipe whose reader has gone fails instead of ending us.
    signal(SIGPIPE, SIG_IGN);
    // A full pipe must not block the event loop: there a line that cannot
    // be written whole is dropped (a line is shorter than PIPE_BUF, so it
    // goes in whole or not at all).  The pipe is enlarged first, which
    // may fail where the system allows less; the default size then stays.
    struct stat output;
    if (fstat(STDOUT_FILENO, &output) == 0 && S_ISFIFO(output.st_mode)) {
        fcntl(STDOUT_FILENO, F_SETPIPE_SZ, tracePipeSize);
        int flags = fcntl(STDOUT_FILENO, F_GETFL);
        if (flags != -1)
            fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    }
    // Each line goes out as it is printed, also into a pipe.
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
}
