/*
 * Drives freeglut windows from inside the test process and reads their pixels back. pumpUntil runs
 * the event loop in the caller's thread, so window callbacks fire while a test waits, and
 * pumpUntilMapped waits through it. Front buffer reads fetch an image from the X server, while
 * back buffer reads use glReadPixels; both act on the window that is current at the call. The
 * capture helpers divert the process's own streams around an action.
 */
#include "gl.h"

#include <gtest/gtest.h> // before Xlib, whose macros clash with it

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

bool pumpUntil(const std::function<bool()> &condition, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int window = glutGetWindow();
    for (;;) {
        glutMainLoopEvent();
        // A callback may leave another window current, so the one current on entry is restored
        // before the condition looks at it; 0 means there was none.
        if (window)
            glutSetWindow(window);
        // Tested before the deadline, so a timeout of 0 still gives one round of events and one
        // test.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        usleep(1000); // polling interval of a bounded wait
    }
}

bool pumpUntilMapped(int timeoutMs)
{
    // Taken once before pumping, so the wait stays on the window that was current at the call.
    Display *display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    return pumpUntil(
        [&] {
            XWindowAttributes attributes;
            XSync(display, False);
            return XGetWindowAttributes(display, drawable, &attributes) &&
                   attributes.map_state == IsViewable;
        },
        timeoutMs);
}

static Rgb readPixel(GLenum buffer, int x, int y)
{
    GLint previous;
    glGetIntegerv(GL_READ_BUFFER, &previous);
    glReadBuffer(buffer);
    unsigned char rgb[3] = {0, 0, 0};
    // Rows are packed without padding. This setting stays in the context, whereas the read buffer
    // is put back below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glReadBuffer(GLenum(previous));
    return {rgb[0], rgb[1], rgb[2]};
}

// Mesa's software rasterizer on Xvfb keeps no front buffer that glReadPixels
// can see (GL_FRONT reads black), so the front is read where a swap puts it:
// from the window on the X server.  Rows of the result count from the top.
static Image readWindow(int x, int y, int width, int height)
{
    // GL work is finished first and the X requests are then flushed through the server, so the
    // image is taken after both.
    glFinish();
    Display *display = glXGetCurrentDisplay();
    XSync(display, False);
    Image image;
    XImage *ximage = XGetImage(display, glXGetCurrentDrawable(), x, y, unsigned(width),
                               unsigned(height), AllPlanes, ZPixmap);
    // The image stays 0 by 0 here, which frontPixel turns into (-1, -1, -1).
    if (!ximage)
        return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // The shifts expect red in bits 16-23, green in 8-15 and blue in 0-7: 0x336699 gives
            // (51, 102, 153).
            unsigned long p = XGetPixel(ximage, column, row);
            image.pixels[size_t(row) * size_t(width) + size_t(column)] = {
                int((p & ximage->red_mask) >> 16), int((p & ximage->green_mask) >> 8),
                int(p & ximage->blue_mask)};
        }
    XDestroyImage(ximage);
    return image;
}

Rgb frontPixel(int x, int y)
{
    // X counts rows from the top: in a window 200 high, y = 0 reads row 199.
    Image image = readWindow(x, glutGet(GLUT_WINDOW_HEIGHT) - 1 - y, 1, 1);
    return image.pixels.empty() ? Rgb{-1, -1, -1} : image.pixels[0];
}

Rgb backPixel(int x, int y) { return readPixel(GL_BACK, x, y); }

Image frontImage()
{
    return readWindow(0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

std::string captureStdout(const std::function<void()> &action)
{
    // Text buffered earlier must leave before the capture starts, or it would count as the
    // action's. The second flush brings the action's own buffered text into the capture. Captures
    // of one stream can't be nested.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::string captureStderr(const std::function<void()> &action)
{
    std::fflush(stderr);
    testing::internal::CaptureStderr();
    action();
    std::fflush(stderr);
    return testing::internal::GetCapturedStderr();
}

std::string printedLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

int createWindowOf(const ProgramEntry &program)
{
    return createWindowOf(program, program.left, program.top);
}

int createWindowOf(const ProgramEntry &program, int left, int top)
{
    // Mode, size and position are freeglut state that glutCreateWindow picks up, so they are set
    // before it.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(program.width, program.height);
    glutInitWindowPosition(left, top);
    return glutCreateWindow(program.title);
}
