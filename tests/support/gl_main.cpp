// main() of every in-process GL test binary: a private virtual X server, the
// software-GL environment, freeglut initialised on it, then the tests.
#include "gl.h"
#include "xserver.h"

#include <GL/freeglut.h>
#include <cstdlib>
#include <gtest/gtest.h>

static VirtualScreen *screen;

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
    glutExit();
    delete screen;
    return result;
}
