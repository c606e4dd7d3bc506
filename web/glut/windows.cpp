// Windows: creation, the current window, places and sizes, and what glutGet
// reports about them.
#include "contract.h"
#include "glut_internal.h"
#include "webgl.h"

#include <GL/glut.h>
#include <cstdio>
#include <deque>
#include <emscripten.h>

std::vector<GlutWindow> _glutWindows;
int _glutCurrent = 0;

// Each window's GL state; a deque keeps every record in its place as more
// are added, so that a window's pointer to its own stays good.
static std::deque<GlState> _glutStates;

static int _glutInitX = -1, _glutInitY = -1;            // as glutInitWindowPosition set them
static int _glutInitWidth = 300, _glutInitHeight = 300; // as glutInitWindowSize set them

// A window never has fewer than one pixel either way: a framebuffer of no
// pixels cannot be drawn into (X refuses such a window outright).
static int _glutAtLeastOne(int size) { return size > 0 ? size : 1; }

GlutWindow *_glutWindow(int id)
{
    if (id < 1 || id > int(_glutWindows.size()))
        return nullptr;
    return &_glutWindows[size_t(id - 1)];
}

int _glutTopOf(int id)
{
    const GlutWindow *window = _glutWindow(id);
    while (window && window->parent)
        window = _glutWindow(window->parent);
    return window ? window->id : 0;
}

void _glutMakeCurrent(int id)
{
    GlutWindow *window = _glutWindow(id);
    if (!window)
        return;
    _glutCurrent = id;
    _glState = window->gl;
    _webglMakeCurrent(id);
}

static int _glutNewWindow(int parent, int x, int y, int width, int height, const char *title)
{
    static bool started = false;
    if (!started) {
        glutWebStart(_glutWebContract());
        started = true;
    }
    GlutWindow window = {};
    window.id = int(_glutWindows.size()) + 1;
    window.parent = parent;
    window.x = x;
    window.y = y;
    window.width = _glutAtLeastOne(width);
    window.height = _glutAtLeastOne(height);
    window.redisplay = true; // the first frame draws every window
    window.visibleState = -1;
    window.cursor = GLUT_CURSOR_INHERIT;
    _glutStates.emplace_back();
    window.gl = &_glutStates.back();
    _glStateReset(*window.gl, window.width, window.height);
    _glutWindows.push_back(window);
    glutWebCreateWindow(window.id, parent, x, y, window.width, window.height, title);
    _webglCreateWindow(window.id);
    _glutMakeCurrent(window.id);
    _glutRequestFrame();
    return window.id;
}

void glutInit(int *argc, char **argv) // NOLINT(readability-non-const-parameter): GLUT's signature
{
    (void)argc;
    (void)argv;
}

static unsigned int _glutInitMode = GLUT_RGBA | GLUT_SINGLE; // as glutInitDisplayMode set it

// Every window is RGBA and double-buffered with a depth buffer, whatever
// was asked; glutGet reports what was asked.
void glutInitDisplayMode(unsigned int mode) { _glutInitMode = mode; }

void glutInitWindowPosition(int x, int y)
{
    _glutInitX = x;
    _glutInitY = y;
}

void glutInitWindowSize(int width, int height)
{
    _glutInitWidth = width;
    _glutInitHeight = height;
}

int glutCreateWindow(const char *title)
{
    return _glutNewWindow(0, _glutInitX, _glutInitY, _glutInitWidth, _glutInitHeight,
                          title ? title : "");
}

// A negative x or y counts from the parent's far edge, and a negative size
// reaches to that far from it, as the desktop's GLUT reads them.
int glutCreateSubWindow(int window, int x, int y, int width, int height)
{
    GlutWindow *parent = _glutWindow(window);
    if (!parent)
        return 0;
    if (x < 0) {
        x = parent->width + x;
        if (width > 0)
            x -= width;
    }
    if (width < 0)
        width = parent->width - x + width;
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (y < 0) {
        y = parent->height + y;
        if (height > 0)
            y -= height;
    }
    if (height < 0)
        height = parent->height - y + height;
    if (height < 0) {
        y += height;
        height = -height;
    }
    return _glutNewWindow(window, x, y, width, height, "");
}

void glutSetWindow(int window)
{
    if (!_glutWindow(window)) {
        std::fprintf(stderr, "glutSetWindow(): window ID %d not found!\n", window);
        return;
    }
    _glutMakeCurrent(window);
}

int glutGetWindow(void) { return _glutCurrent; }

void glutPositionWindow(int x, int y)
{
    GlutWindow *window = _glutWindow(_glutCurrent);
    if (!window)
        return;
    window->wantX = x;
    window->wantY = y;
    window->moveWanted = true;
    _glutRequestFrame();
}

void glutReshapeWindow(int width, int height)
{
    GlutWindow *window = _glutWindow(_glutCurrent);
    if (!window)
        return;
    window->wantWidth = _glutAtLeastOne(width);
    window->wantHeight = _glutAtLeastOne(height);
    window->sizeWanted = true;
    _glutRequestFrame();
}

void glutPostRedisplay(void) { glutPostWindowRedisplay(_glutCurrent); }

void glutPostWindowRedisplay(int window)
{
    GlutWindow *record = _glutWindow(window);
    if (!record)
        return;
    record->redisplay = true;
    _glutRequestFrame();
}

void glutSwapBuffers(void)
{
    if (!_glutWindow(_glutCurrent))
        return;
    _webglSwap(_glutCurrent);
    glutWebSwapped(_glutCurrent);
}

static int _glutChildren(int id)
{
    int count = 0;
    for (const GlutWindow &window : _glutWindows)
        count += window.parent == id;
    return count;
}

int glutGet(GLenum query)
{
    const GlutWindow *window = _glutWindow(_glutCurrent);
    switch (query) {
    case GLUT_ELAPSED_TIME:
        return int(emscripten_get_now());
    case GLUT_INIT_WINDOW_X:
        return _glutInitX;
    case GLUT_INIT_WINDOW_Y:
        return _glutInitY;
    case GLUT_INIT_WINDOW_WIDTH:
        return _glutInitWidth;
    case GLUT_INIT_WINDOW_HEIGHT:
        return _glutInitHeight;
    case GLUT_SCREEN_WIDTH:
        return EM_ASM_INT({ return screen.width; });
    case GLUT_SCREEN_HEIGHT:
        return EM_ASM_INT({ return screen.height; });
    // a CSS pixel is a 96th of an inch
    case GLUT_SCREEN_WIDTH_MM:
        return EM_ASM_INT({ return Math.round(screen.width * 25.4 / 96); });
    case GLUT_SCREEN_HEIGHT_MM:
        return EM_ASM_INT({ return Math.round(screen.height * 25.4 / 96); });
    case GLUT_INIT_DISPLAY_MODE:
        return int(_glutInitMode);
    case GLUT_DISPLAY_MODE_POSSIBLE:
        return (_glutInitMode & (GLUT_INDEX | GLUT_STEREO | GLUT_ACCUM)) ? 0 : 1;
    case GLUT_MENU_NUM_ITEMS:
        return _glutMenuItems();
    case GLUT_WINDOW_DOUBLEBUFFER:
    case GLUT_WINDOW_RGBA:
        return window ? 1 : 0;
    default:
        break;
    }
    if (!window)
        return 0;
    switch (query) {
    case GLUT_WINDOW_X:
        return window->x;
    case GLUT_WINDOW_Y:
        return window->y;
    case GLUT_WINDOW_WIDTH:
        return window->width;
    case GLUT_WINDOW_HEIGHT:
        return window->height;
    case GLUT_WINDOW_PARENT:
        return window->parent;
    case GLUT_WINDOW_NUM_CHILDREN:
        return _glutChildren(window->id);
    case GLUT_WINDOW_RED_SIZE:
    case GLUT_WINDOW_GREEN_SIZE:
    case GLUT_WINDOW_BLUE_SIZE:
    case GLUT_WINDOW_ALPHA_SIZE:
        return 8;
    case GLUT_WINDOW_BUFFER_SIZE:
        return 32;
    case GLUT_WINDOW_DEPTH_SIZE:
        return 16; // WebGL's least, which every browser gives
    case GLUT_WINDOW_CURSOR:
        return window->cursor;
    default:
        return 0;
    }
}
