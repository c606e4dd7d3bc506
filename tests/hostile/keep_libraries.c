/* Preloaded into a program whose leaks are checked at exit (LD_PRELOAD):
 * dlclose keeps every library mapped, so that a leak report names the
 * library a block came from (the GL driver is unloaded when the display
 * closes, and its frames would show as an unknown module).  Built without
 * a sanitizer, as it goes into the program ahead of the sanitizer runtime. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
