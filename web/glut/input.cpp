// Pointer and key input from the page (glut_web.js), handed to the
// callbacks of the window it belongs to, with that window current.  The page
// has already decided the window: the one pressed in while a button is held
// (its coordinates may then be negative or beyond its size), else the one
// under the pointer.
#include "contract.h"
#include "edits.h"
#include "glut_internal.h"
#include "glut_web.h"

#include <GL/glut.h>
#include <cstdio>
#include <emscripten.h>

int _glutModifiers = -1;

static bool _glutInKeyPress = false; // a key-press callback is running
static bool _glutKeyThrough = false; // it let its key through to the page

int glutWebLetKeyThrough(void)
{
    if (!_glutInKeyPress)
        return 0;
    _glutKeyThrough = true;
    return 1;
}

int glutGetModifiers(void)
{
    if (_glutModifiers < 0) {
        std::fprintf(stderr, "glutGetModifiers() called outside an input callback\n");
        return 0;
    }
    return _glutModifiers;
}

static GlutWindow *_glutEnter(int id, int x, int y, int modifiers)
{
    GlutWindow *window = _glutWindow(id);
    if (!window)
        return nullptr;
    window->pointerX = x;
    window->pointerY = y;
    _glutMakeCurrent(id);
    _glutModifiers = modifiers;
    _glutEditBegin(id, false);
    return window;
}

static void _glutLeave(void)
{
    _glutEditEnd();
    _glutModifiers = -1;
}

// A held key's repeats reach the current window unless it ignores them.
void glutIgnoreKeyRepeat(int ignore)
{
    if (GlutWindow *window = _glutWindow(_glutCurrent))
        window->ignoreRepeat = ignore != 0;
}

int glutDeviceGet(GLenum query)
{
    const GlutWindow *window = _glutWindow(_glutCurrent);
    switch (query) {
    case GLUT_HAS_KEYBOARD:
    case GLUT_HAS_MOUSE:
        return 1;
    case GLUT_NUM_MOUSE_BUTTONS:
        return 5; // the three buttons and the wheel, up and down
    case GLUT_DEVICE_IGNORE_KEY_REPEAT:
        return window && window->ignoreRepeat ? 1 : 0;
    case GLUT_DEVICE_KEY_REPEAT:
        return GLUT_KEY_REPEAT_DEFAULT;
    default:
        return 0;
    }
}

extern "C" {
// Returns 1 when a press opened a menu: the press and its release are then
// the menu's, and the program hears of neither.
EMSCRIPTEN_KEEPALIVE int glutWebPointer(int kind, int id, int button, int x, int y, int modifiers)
{
    GlutWindow *window = _glutEnter(id, x, y, modifiers);
    if (!window)
        return 0;
    if (kind == glutWebPress && _glutOpenMenu(id, button, x, y)) {
        _glutLeave();
        return 1;
    }
    switch (kind) {
    case glutWebEnter:
    case glutWebLeave:
        if (window->entry)
            window->entry(kind == glutWebEnter ? GLUT_ENTERED : GLUT_LEFT);
        break;
    case glutWebPress:
    case glutWebRelease:
        if (window->mouse)
            window->mouse(button, kind == glutWebPress ? GLUT_DOWN : GLUT_UP, x, y);
        break;
    case glutWebDrag:
        if (window->motion)
            window->motion(x, y);
        break;
    case glutWebHover:
        if (window->passive)
            window->passive(x, y);
        break;
    default:
        break;
    }
    _glutLeave();
    return 0;
}

// Whether window `id` ignores a held key's repeats.
EMSCRIPTEN_KEEPALIVE int glutWebIgnoresRepeat(int id)
{
    const GlutWindow *window = _glutWindow(id);
    return window && window->ignoreRepeat ? 1 : 0;
}

// Returns 1 when the window has a callback for the key and kept it, so the
// page keeps the key from the browser.
EMSCRIPTEN_KEEPALIVE int glutWebKey(int kind, int id, int key, int x, int y, int modifiers)
{
    GlutWindow *window = _glutEnter(id, x, y, modifiers);
    if (!window)
        return 0;
    int handled = 1;
    unsigned char character = static_cast<unsigned char>(key);
    _glutKeyThrough = false;
    _glutInKeyPress = kind == glutWebKeyDown || kind == glutWebSpecialDown;
    if (kind == glutWebKeyDown && window->keyboard)
        window->keyboard(character, x, y);
    else if (kind == glutWebKeyUp && window->keyboardUp)
        window->keyboardUp(character, x, y);
    else if (kind == glutWebSpecialDown && window->special)
        window->special(key, x, y);
    else if (kind == glutWebSpecialUp && window->specialUp)
        window->specialUp(key, x, y);
    else
        handled = 0;
    _glutInKeyPress = false;
    _glutLeave();
    return handled && !_glutKeyThrough;
}
}
