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
        if (window)
            glutSetWindow(window);
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        usleep(1000); // polling interval of a bounded wait
    }
}

bool pumpUntilMapped(int timeoutMs)
{
    Display *display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    return pumpUntil([&] {
        XWindowAttributes attributes;
        XSync(display, False);
        return XGetWindowAttributes(display, drawable, &attributes) &&
               attributes.map_state == IsViewable;
    }, timeoutMs);
}

static Rgb readPixel(GLenum buffer, int x, int y)
{
    GLint previous;
    glGetIntegerv(GL_READ_BUFFER, &previous);
    glReadBuffer(buffer);
    unsigned char rgb[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glReadBuffer(GLenum(previous));
    return {rgb[0], rgb[1], rgb[2]};
}

Rgb frontPixel(int x, int y) { return readPixel(GL_FRONT, x, y); }
Rgb backPixel(int x, int y) { return readPixel(GL_BACK, x, y); }

Image frontImage()
{
    Image image;
    image.width = glutGet(GLUT_WINDOW_WIDTH);
    image.height = glutGet(GLUT_WINDOW_HEIGHT);
    std::vector<unsigned char> rgb(size_t(image.width) * size_t(image.height) * 3);
    GLint previous;
    glGetIntegerv(GL_READ_BUFFER, &previous);
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glReadBuffer(GLenum(previous));
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char *p = &rgb[(size_t(image.height - 1 - y) * size_t(image.width) +
                                           size_t(x)) * 3];
            image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = {p[0], p[1], p[2]};
        }
    return image;
}

std::string captureStdout(const std::function<void()> &action)
{
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
