/* GLUT with the calls beyond the classic ones that the browser's GLUT has
   too: the whole-string text calls and the fonts' heights.  A program
   includes it as it includes the desktop's. */
#pragma once

#include <GL/glut.h>

#ifdef __cplusplus
extern "C" {
#endif

int glutBitmapHeight(void *font);
GLfloat glutStrokeHeight(void *font);
void glutBitmapString(void *font, const unsigned char *string);
void glutStrokeString(void *font, const unsigned char *string);

#ifdef __cplusplus
}
#endif
