/*
 * Forks an Xvfb child and blocks until its display number arrives over a pipe; the destructor ends
 * that child, and a helper sets Mesa's variables process-wide.
 */
#include "xserver.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

VirtualScreen::VirtualScreen(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0) {
        perror("pipe");
        std::abort();
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        // The server ends with the test that started it, even one that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        dup2(null, 1);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", "+extension", "XTEST", (char *)nullptr);
        // Reached only when exec fails; _exit skips the exit handlers copied from the test.
        _exit(127);
    }
    // With this copy open, a child that died early would bring no end of file, only the poll
    // timeout.
    close(fds[1]);
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The 20 seconds bound the wait for each byte, not for the whole number.
    while (poll(&p, 1, 20000) > 0) {
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        std::fprintf(stderr, "Xvfb did not start (is the xvfb package installed?)\n");
        std::abort();
    }
    display = ":" + number;
}

VirtualScreen::~VirtualScreen()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        // Reaps the child, so the server is gone on return.
        waitpid(pid, nullptr, 0);
    }
}

void useSoftwareGl()
{
    // The final 1 overwrites a value already set.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("__GLX_VENDOR_LIBRARY_NAME", "mesa", 1);
    setenv("LP_NUM_THREADS", "2", 1);
}
