// In-process GL tests: real freeglut windows on the test binary's own virtual
// X server (started by gl_main.cpp before any test runs).
#pragma once

#include "image.h"

#include <functional>
#include <string>
#include <vector>

// The display of the test binary's own virtual X server.
const std::string &testDisplay();

// Runs freeglut's event loop one round at a time until `condition` holds or
// `timeoutMs` passes; true if it held.
bool pumpUntil(const std::function<bool()> &condition, int timeoutMs = 10000);

// Runs freeglut's event loop until the current window is viewable on the X
// server (its first reshape and display have then been delivered).
bool pumpUntilMapped(int timeoutMs = 10000);

// One pixel of the current window's front buffer, in OpenGL's convention
// (origin bottom-left), read from the window on the X server as the screen
// shows it (subwindows included); (-1, -1, -1) if it can't be read.
Rgb frontPixel(int x, int y);
// The same from the back buffer.
Rgb backPixel(int x, int y);
// The current window's front buffer as an image, row 0 at the top, read the
// same way; empty if it can't be read.
Image frontImage();

// Everything written to standard output while `action` runs.
std::string captureStdout(const std::function<void()> &action);
// The same for standard error.
std::string captureStderr(const std::function<void()> &action);

// A double-buffered RGB window with the title and size of `program`'s main
// window, placed where the program places it or at (left, top); it is the
// current window on return.
int createWindowOf(const ProgramEntry &program);
int createWindowOf(const ProgramEntry &program, int left, int top);

// What printing `lines` writes: each line and its newline.
std::string printedLines(const std::vector<std::string> &lines);
