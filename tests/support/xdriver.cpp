/*
 * Handles windows from outside their program, over its own X connection: finds them by title,
 * sends input through the XTEST extension and reads pixels from the root window. Positions inside
 * a window are translated to root coordinates first. The input methods end with XSync, so the
 * server has processed the events on return, but the program may not have reacted yet. For that
 * reason effects such as a new size or colour are polled for with waitUntil.
 */
#include "xdriver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Tested before the deadline, so the condition runs at least once, even with a timeout of
        // 0.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        usleep(2000); // polling interval of a bounded wait
    }
}

// A request on a window that has just gone, or an image partly off the
// screen, must fail the check that made it, not end the test binary.
static int ignoreError(Display *, XErrorEvent *) { return 0; }

XDriver::XDriver(const std::string &name)
{
    // Xlib has one error handler for the whole process, and its default one exits; this replaces
    // it for every connection.
    XSetErrorHandler(ignoreError);
    display = XOpenDisplay(name.c_str());
    if (!display) {
        std::fprintf(stderr, "cannot open display %s\n", name.c_str());
        std::abort();
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "display %s has no XTEST\n", name.c_str());
        std::abort();
    }
}

XDriver::~XDriver()
{
    if (display)
        XCloseDisplay(display);
}

static std::string titleOf(Display *display, Window window)
{
    std::string title;
    char *name = nullptr;
    // Xlib allocates the name, so it is copied and then freed. A window without a name gives an
    // empty title.
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

static bool viewable(Display *display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Depth-first search below `window` for a viewable window with the title.
static Window search(Display *display, Window window, const std::string &title)
{
    // A window with the right title that is not viewable yet is passed over; findWindow searches
    // again until it is or the time runs out.
    if (titleOf(display, window) == title && viewable(display, window))
        return window;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        // Stops at the first match, yet still reaches the XFree below, since the child list
        // belongs to the caller of XQueryTree.
        for (unsigned i = 0; i < count && !found; ++i)
            found = search(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

Window XDriver::findWindow(const std::string &title, int timeoutMs)
{
    Window found = 0;
    waitUntil(
        [&] {
            // The tree is walked afresh on each try, because the window may be created, or moved
            // into a window manager's frame, between two tries.
            found = search(display, DefaultRootWindow(display), title);
            return found != 0;
        },
        timeoutMs);
    return found;
}

void XDriver::geometry(Window window, int &rootX, int &rootY, int &width, int &height)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    Window child;
    // The position in `attributes` is relative to the parent window, so the window's own origin is
    // translated to get its place on the screen.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY,
                          &child);
    width = attributes.width;
    height = attributes.height;
}

void XDriver::moveTo(Window window, int x, int y)
{
    int rootX, rootY;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    moveToRoot(rootX, rootY);
}

void XDriver::moveToRoot(int x, int y)
{
    // The last argument of the XTEST calls is a delay in milliseconds; CurrentTime is 0, so the
    // event happens at once.
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

void XDriver::press(int button)
{
    // Buttons have X's numbers: 1 is left, 2 middle and 3 right. The press lasts until release is
    // called with the same number.
    XTestFakeButtonEvent(display, unsigned(button), True, CurrentTime);
    XSync(display, False);
}

void XDriver::release(int button)
{
    XTestFakeButtonEvent(display, unsigned(button), False, CurrentTime);
    XSync(display, False);
}

static void fakeKey(Display *display, KeySym key, bool down)
{
    // XTEST works with physical keys, so the symbol is mapped to the key that carries it. No Shift
    // is added: XK_A and XK_a press the same key.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
}

void XDriver::keyDown(KeySym key)
{
    fakeKey(display, key, true);
    XSync(display, False);
}

void XDriver::keyUp(KeySym key)
{
    fakeKey(display, key, false);
    XSync(display, False);
}

void XDriver::tap(KeySym key, KeySym modifier)
{
    // The modifier goes down before the key and up after it, so both key events carry its state.
    // One XSync at the end covers the whole sequence.
    if (modifier != NoSymbol)
        fakeKey(display, modifier, true);
    fakeKey(display, key, true);
    fakeKey(display, key, false);
    if (modifier != NoSymbol)
        fakeKey(display, modifier, false);
    XSync(display, False);
}

bool XDriver::resize(Window window, int width, int height)
{
    XResizeWindow(display, window, unsigned(width), unsigned(height));
    XSync(display, False);
    // The new size may take effect later or be refused, for instance by a window manager, so the
    // result is true only once the server reports exactly the size asked for.
    return waitUntil([&] {
        int x, y, w, h;
        geometry(window, x, y, w, h);
        return w == width && h == height;
    });
}

Image XDriver::grab(Window window)
{
    int rootX, rootY, width, height;
    geometry(window, rootX, rootY, width, height);
    // Read from the root window: that is what the user sees, subwindows and
    // all, and it works for any visual the program's window has.
    XImage *image = XGetImage(display, DefaultRootWindow(display), rootX, rootY, unsigned(width),
                              unsigned(height), AllPlanes, ZPixmap);
    Image result;
    // The result is then 0 by 0 with no pixels, so check for that before using at().
    if (!image)
        return result;
    result.width = width;
    result.height = height;
    result.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // As the shifts show, red is expected in bits 16-23, green in 8-15 and blue in 0-7.
            unsigned long p = XGetPixel(image, x, y);
            result.pixels[size_t(y) * size_t(width) + size_t(x)] = {
                int((p & image->red_mask) >> 16), int((p & image->green_mask) >> 8),
                int(p & image->blue_mask)};
        }
    XDestroyImage(image);
    return result;
}

Rgb XDriver::pixel(Window window, int x, int y)
{
    int rootX, rootY;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XImage *image =
        XGetImage(display, DefaultRootWindow(display), rootX, rootY, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return {-1, -1, -1};
    // The same layout is taken for granted here without the image's masks: 0x0a141e gives (10, 20,
    // 30).
    unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

bool XDriver::waitForPixel(Window window, int x, int y, Rgb colour, int timeoutMs)
{
    // near applies its default tolerance of 2, so waiting for a component of 128 accepts 126 to
    // 130.
    return waitUntil([&] { return near(pixel(window, x, y), colour); }, timeoutMs);
}
