// A private virtual X server for one test binary or one test.
#pragma once

#include <string>
#include <sys/types.h>

struct VirtualScreen {
    // Starts Xvfb on a display it picks itself (-displayfd), so any number of
    // tests can run side by side.  Aborts the test binary if Xvfb won't start.
    explicit VirtualScreen(int width = 1600, int height = 1200);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    std::string display; // e.g. ":7"
    pid_t pid = -1;
};

// Environment that keeps Mesa's software rasterizer predictable whatever the
// machine: llvmpipe with two threads through GLVND's Mesa vendor.  Rasterizer
// choices already in the environment (GALLIUM_DRIVER) are kept.
void useSoftwareGl();
