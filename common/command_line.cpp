// --help and --version.  They are answered before glutInit, which would
// open the display: so they work with no display at all.
#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The options freeglut takes on X, as it documents them; the first two
// take a value, which the search for --help and --version passes over.
static const char glutOptions[] =
    "GLUT options:\n"
    "  -display NAME       open the window on X display NAME instead of $DISPLAY\n"
    "  -geometry WxH+X+Y   accepted, no effect: the program sizes and places its window\n"
    "  -iconic             ask the window manager to start the window iconified\n"
    "  -direct             insist on direct rendering, and end when there is none\n"
    "  -indirect           ask for indirect rendering through the X server\n"
    "  -gldebug            report OpenGL errors on standard error after each frame\n"
    "  -sync               make X calls synchronous, for debugging\n"
    "\n"
    "  --help              print this and exit\n"
    "  --version           print the version and exit\n";

static int takesValue(const char *argument)
{
    return std::strcmp(argument, "-display") == 0 || std::strcmp(argument, "-geometry") == 0;
}

void answerHelpAndVersion(int argc, char **argv, const ProgramHelp &help)
{
    for (int i = 1; i < argc; i++) {
        if (takesValue(argv[i])) {
            i++;
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: %s [GLUT option ...]\n       %s --help | --version\n%s\n%s",
                        help.name, help.name, help.about, glutOptions);
            std::exit(0);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", help.name, HIERARCHIES2D_VERSION);
            std::exit(0);
        }
    }
}
