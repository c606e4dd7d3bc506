#include "desktops.h"

#include "xdriver.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

// openbox runs its start-up command once it has finished starting: it has
// taken over the screen, managed the windows already there and is about to
// enter its event loop.  The command's line on openbox's standard output is
// the sign.
static const char startedLine[] = "openbox started";

Openbox::Openbox(const std::string &display)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    process = std::make_unique<Child>(
        "/usr/bin/openbox", display, fds[1], std::vector<std::string>{},
        std::vector<std::string>{"--sm-disable", "--startup", std::string("echo ") + startedLine});
    close(fds[1]);
    output = std::make_unique<LineReader>(fds[0]);
    // a bounded wait that ends early if openbox does
    for (int waited = 0; !ready && waited < 20000 && process->running(); waited += 100)
        ready = output->waitForLine(startedLine, 100);
}

Openbox::~Openbox()
{
    // the pipe stays open while openbox runs, so that it never writes into
    // a pipe without a reader
    process.reset();
    if (output)
        close(output->fd);
}

std::string Openbox::log()
{
    std::string text;
    if (output) {
        output->drain(0);
        text = output->linesSince(0);
    }
    return text + (process ? process->errors() : "");
}

Weston::Weston()
{
    char directory[] = "/tmp/hostile-weston-XXXXXX";
    if (!mkdtemp(directory))
        return;
    runtime = directory; // mkdtemp makes it 0700, as Wayland wants
    logFile = runtime + "/weston.log";
    process = std::make_unique<Child>(
        "/usr/bin/weston", "", -1, std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime},
        std::vector<std::string>{"--backend=headless-backend.so", "--xwayland",
                                 "--socket=wayland-hostile", "--idle-time=0", "--log=" + logFile});
    const std::string listening = "xserver listening on display ";
    waitUntil(
        [&] {
            std::string text = log();
            size_t at = text.find(listening);
            if (at != std::string::npos) {
                size_t from = at + listening.size(),
                       end = text.find_first_not_of(":0123456789", from);
                if (end != std::string::npos && end > from + 1)
                    display = text.substr(from, end - from);
            }
            return !display.empty() || !process->running();
        },
        20000);
}

Weston::~Weston()
{
    // a clean end removes the X display's lock file and socket
    if (process)
        process->end();
    process.reset();
    if (!runtime.empty()) {
        std::string command = "rm -rf '" + runtime + "'";
        if (std::system(command.c_str()) != 0)
            std::perror("rm");
    }
}

std::string Weston::log() const
{
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
