// The user's side of the X server: real input through XTest, windows found
// by title, pixels read from the screen.
#pragma once

#include "image.h"

#include <X11/Xlib.h>
#include <functional>
#include <string>

// Repeats `condition` until it holds or `timeoutMs` passes; true if it held.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);

struct XDriver {
    explicit XDriver(const std::string &name); // the display's name; aborts if it can't connect
    ~XDriver();
    XDriver(const XDriver &) = delete;
    XDriver &operator=(const XDriver &) = delete;

    // The viewable top-level window (or, under a window manager, the client
    // window inside its frame) whose title is `title`; 0 if none shows up
    // within the bound.
    Window findWindow(const std::string &title, int timeoutMs = 10000);

    // The window's top-left corner in root (screen) coordinates, and its size.
    void geometry(Window window, int &rootX, int &rootY, int &width, int &height);

    // Moves the pointer to a point of `window` (window pixels, origin top-left).
    void moveTo(Window window, int x, int y);
    void moveToRoot(int x, int y);
    void press(int button = 1);
    void release(int button = 1);

    // Keys by their symbol.  A tap presses and releases the key (inside a
    // press and release of `modifier`, unless that is NoSymbol) in one
    // request batch, so the program sees the release long before the
    // keyboard's auto-repeat could begin.
    void keyDown(KeySym key);
    void keyUp(KeySym key);
    void tap(KeySym key, KeySym modifier = NoSymbol);

    // Asks the server to resize the window and waits until it has that size.
    bool resize(Window window, int width, int height);

    // The pixel the user sees at a point of `window`.
    Rgb pixel(Window window, int x, int y);
    Image grab(Window window);

    // Waits until the window's pixel at (x, y) is near `colour`.
    bool waitForPixel(Window window, int x, int y, Rgb colour, int timeoutMs = 10000);

    Display *display = nullptr;
};
