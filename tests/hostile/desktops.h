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
    // Starts openbox on `display` and waits until it has finished starting;
    // `ready` tells whether it did.  Only then does it handle a window's map
    // request at once: one that arrives while it is still starting (after it
    // has taken over the screen) can wait unhandled until some other event
    // reaches it.
    explicit Openbox(const std::string &display);
    ~Openbox();
    Openbox(const Openbox &) = delete;
    Openbox &operator=(const Openbox &) = delete;
    std::unique_ptr<Child> process;
    bool ready = false;
    // What openbox wrote to its standard output and error, for messages.
    std::string log();

private:
    std::unique_ptr<LineReader> output;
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
