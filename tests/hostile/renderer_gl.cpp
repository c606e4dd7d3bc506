// The suite runs on either of Mesa's software rasterizers: llvmpipe, or
// softpipe when GALLIUM_DRIVER says so (CI makes a pass with each).  This
// makes sure that the one asked for is the one drawing.
#include <gtest/gtest.h>

#include "gl.h"

#include <GL/freeglut.h>
#include <cstdlib>
#include <string>

TEST(Rasterizer, IsTheOneTheEnvironmentAsksFor)
{
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    int window = glutCreateWindow("rasterizer");
    const char *asked = std::getenv("GALLIUM_DRIVER");
    std::string expected = asked && *asked ? asked : "llvmpipe";
    std::string renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    EXPECT_NE(renderer.find(expected), std::string::npos) << "GL_RENDERER is " << renderer;
    glutDestroyWindow(window);
    glutMainLoopEvent();
}
