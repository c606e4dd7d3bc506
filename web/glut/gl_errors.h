// The errors that the GL 1.x calls find themselves (a stack overflow, an
// unknown mode), kept as a desktop GL keeps them: the first one stays until
// glGetError reads it.  WebGL's own errors are read beside it (webgl.cpp).
#pragma once

#include <GL/gl.h>

// Notes `error` unless an earlier one is still unread.
void _glError(GLenum error);

// The unread error of the GL 1.x calls, GL_NO_ERROR when none; it is read.
GLenum _glTakeError(void);
