/* Preloaded into a program (LD_PRELOAD): after every buffer swap, fills the
 * back buffer with a colour no box has, as a driver that keeps nothing in the
 * back buffer after a swap may leave it.  A program that reads the back
 * buffer without drawing first then reads that colour.
 *
 * SPOIL_SWAP_LOG, when set, names a file that gets one line per spoiled
 * swap, so that a test can tell the wrapper ran inside the program. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

typedef void (*SwapBuffers)(Display *, GLXDrawable);

static void noteSpoiledSwap(void)
{
    const char *path = getenv("SPOIL_SWAP_LOG");
    if (!path)
        return;
    FILE *log = fopen(path, "a");
    if (log) {
        fputs("spoiled\n", log);
        fclose(log);
    }
}

void glXSwapBuffers(Display *dpy, GLXDrawable drawable)
{
    static SwapBuffers realSwapBuffers;
    if (!realSwapBuffers)
        realSwapBuffers = (SwapBuffers)dlsym(RTLD_NEXT, "glXSwapBuffers");
    realSwapBuffers(dpy, drawable);

    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0.5f, 0.25f, 0.75f, 1.0f); /* purple */
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    noteSpoiledSwap();
}
