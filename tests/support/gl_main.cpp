// main() of every in-process GL test binary: a private virtual X server, the
// software-GL environment, freeglut initialised on it, then the tests.
#include "gl.h"
#include "xserver.h"

#include <GL/freeglut.h>
#include <dlfcn.h>
#include <link.h>
#include <cstdlib>
#include <gtest/gtest.h>

static VirtualScreen *screen;

// Keeps every shared object loaded so far (the GL driver among them) mapped
// after its last dlclose, so that a leak report names the library a leaked
// block came from instead of an unknown module.
static void pinLoadedObjects()
{
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

const std::string &testDisplay() { return screen->display; }

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    screen = new VirtualScreen();
    setenv("DISPLAY", screen->display.c_str(), 1);
    useSoftwareGl();
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    int result = RUN_ALL_TESTS();
    pinLoadedObjects();
    glutExit();
    delete screen;
    return result;
}
