// Desktops that the programs meet outside a bare X server, each started
// privately for one test so that tests run side by side: openbox, a real
// window manager that reparents and decorates windows, on a virtual X
// server; and weston's headless Wayland compositor, whose Xwayland serves
// the programs' X connections.
#pragma once

#include "child.h"

#include <memory>
#include <string>

struct Openbox {
    // Starts openbox on `display` and waits until it manages the screen;
    // `ready` tells whether it came.
    explicit Openbox(const std::string &display);
    std::unique_ptr<Child> process;
    bool ready = false;
};

struct Weston {
    // Starts weston with the headless backend and Xwayland on a socket of
    // its own in a runtime directory of its own, and waits until it names
    // the X display it listens on.
    Weston();
    ~Weston();
    std::unique_ptr<Child> process;
    std::string display; // e.g. ":4"; empty if weston never said
    std::string log() const;

private:
    std::string runtime, logFile;
};
