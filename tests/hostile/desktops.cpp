#include "desktops.h"

#include "xdriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

// A window manager that follows the desktop conventions names its check
// window on the root window once it has taken over.
static bool managed(Display *display)
{
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                 count == 1;
    if (data)
        XFree(data);
    return found;
}

Openbox::Openbox(const std::string &display)
    : process(std::make_unique<Child>("/usr/bin/openbox", display, -1, std::vector<std::string>{},
                                      std::vector<std::string>{"--sm-disable"}))
{
    Display *x = XOpenDisplay(display.c_str());
    if (!x)
        return;
    ready = waitUntil([&] { return managed(x); }, 20000);
    XCloseDisplay(x);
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
