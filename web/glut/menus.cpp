// Pop-up menus: each a list of entries (a label and the value its callback
// gets, or a label and a submenu), attached to a window's mouse button.  A
// press of that button opens the menu, which the page draws (menu_web.js);
// the entry chosen runs the callback of the menu it is in, with that menu
// and the window current.  Menus are numbered from 1 in creation order.
#include "glut_internal.h"

#include <GL/glut.h>
#include <cstdio>
#include <emscripten.h>
#include <string>
#include <vector>

struct GlutMenuEntry {
    std::string label;
    int value;   // for the callback
    int submenu; // the menu it opens, 0 for an entry that is chosen
};

struct GlutMenu {
    void (*callback)(int value);
    std::vector<GlutMenuEntry> entries;
    bool destroyed;
};

static std::vector<GlutMenu> _glutMenus; // by identifier minus 1
static int _glutCurrentMenu = 0;         // 0 for none

static GlutMenu *_glutMenu(int id)
{
    if (id < 1 || id > int(_glutMenus.size()) || _glutMenus[size_t(id - 1)].destroyed)
        return nullptr;
    return &_glutMenus[size_t(id - 1)];
}

// The current menu's entry `item` (from 1), or null with a complaint.
static GlutMenuEntry *_glutEntry(const char *call, int item)
{
    GlutMenu *menu = _glutMenu(_glutCurrentMenu);
    if (!menu || item < 1 || item > int(menu->entries.size())) {
        std::fprintf(stderr, "%s(): no menu item %d in the current menu\n", call, item);
        return nullptr;
    }
    return &menu->entries[size_t(item - 1)];
}

int glutCreateMenu(void (*callback)(int value))
{
    _glutMenus.push_back({callback, {}, false});
    _glutCurrentMenu = int(_glutMenus.size());
    return _glutCurrentMenu;
}

void glutDestroyMenu(int menu)
{
    GlutMenu *record = _glutMenu(menu);
    if (!record)
        return;
    record->destroyed = true;
    record->entries.clear();
    for (GlutWindow &window : _glutWindows)
        for (int &attached : window.menus)
            if (attached == menu)
                attached = 0;
    if (_glutCurrentMenu == menu)
        _glutCurrentMenu = 0;
}

int glutGetMenu(void) { return _glutCurrentMenu; }

void glutSetMenu(int menu)
{
    if (!_glutMenu(menu)) {
        std::fprintf(stderr, "glutSetMenu(): menu ID %d not found!\n", menu);
        return;
    }
    _glutCurrentMenu = menu;
}

int _glutMenuItems(void)
{
    const GlutMenu *menu = _glutMenu(_glutCurrentMenu);
    return menu ? int(menu->entries.size()) : 0;
}

void glutAddMenuEntry(const char *label, int value)
{
    if (GlutMenu *menu = _glutMenu(_glutCurrentMenu))
        menu->entries.push_back({label ? label : "", value, 0});
}

void glutAddSubMenu(const char *label, int subMenu)
{
    GlutMenu *menu = _glutMenu(_glutCurrentMenu);
    if (menu && _glutMenu(subMenu))
        menu->entries.push_back({label ? label : "", 0, subMenu});
}

void glutChangeToMenuEntry(int item, const char *label, int value)
{
    if (GlutMenuEntry *entry = _glutEntry("glutChangeToMenuEntry", item))
        *entry = {label ? label : "", value, 0};
}

// `value` is the submenu's identifier, as GLUT's header names it.
void glutChangeToSubMenu(int item, const char *label, int value)
{
    if (!_glutMenu(value))
        return;
    if (GlutMenuEntry *entry = _glutEntry("glutChangeToSubMenu", item))
        *entry = {label ? label : "", 0, value};
}

void glutRemoveMenuItem(int item)
{
    if (_glutEntry("glutRemoveMenuItem", item)) {
        std::vector<GlutMenuEntry> &entries = _glutMenu(_glutCurrentMenu)->entries;
        entries.erase(entries.begin() + (item - 1));
    }
}

// GLUT's buttons 0, 1 and 2 take menus.
static int *_glutAttachment(int button)
{
    GlutWindow *window = _glutWindow(_glutCurrent);
    if (!window || button < 0 || button > 2)
        return nullptr;
    return &window->menus[button];
}

void glutAttachMenu(int button)
{
    int *attached = _glutAttachment(button);
    if (attached && _glutMenu(_glutCurrentMenu))
        *attached = _glutCurrentMenu;
}

void glutDetachMenu(int button)
{
    if (int *attached = _glutAttachment(button))
        *attached = 0;
}

static void _glutJsonString(std::string &out, const std::string &text)
{
    out += '"';
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Menu `id` for the page, as JSON: {"menu": id, "entries": [{"label",
// "value"} or {"label", "submenu": {...}}]}.  A menu met again inside
// itself is left out there, so that a loop of submenus cannot go on for ever.
static void _glutMenuJson(std::string &out, int id, std::vector<int> &open)
{
    const GlutMenu *menu = _glutMenu(id);
    out += "{\"menu\":" + std::to_string(id) + ",\"entries\":[";
    open.push_back(id);
    bool first = true;
    for (const GlutMenuEntry &entry : menu->entries) {
        bool loop = false;
        for (int seen : open)
            loop = loop || seen == entry.submenu;
        if (entry.submenu && (loop || !_glutMenu(entry.submenu)))
            continue;
        if (!first)
            out += ',';
        first = false;
        out += "{\"label\":";
        _glutJsonString(out, entry.label);
        if (entry.submenu) {
            out += ",\"submenu\":";
            _glutMenuJson(out, entry.submenu, open);
        } else {
            out += ",\"value\":" + std::to_string(entry.value);
        }
        out += '}';
    }
    open.pop_back();
    out += "]}";
}

bool _glutOpenMenu(int id, int button, int x, int y)
{
    const GlutWindow *window = _glutWindow(id);
    if (!window || button < 0 || button > 2 || !_glutMenu(window->menus[button]))
        return false;
    std::string json;
    std::vector<int> open;
    _glutMenuJson(json, window->menus[button], open);
    glutWebOpenMenu(id, button, x, y, json.c_str());
    return true;
}

extern "C" {
// The page's menu on window `id` had the entry of `value` in menu `menu`
// chosen.
EMSCRIPTEN_KEEPALIVE void glutWebMenuChosen(int id, int menu, int value)
{
    GlutMenu *record = _glutMenu(menu);
    if (!record || !record->callback || !_glutWindow(id))
        return;
    _glutMakeCurrent(id);
    _glutCurrentMenu = menu;
    record->callback(value);
}

// A keyboard's way to a window's menu (the context-menu key): the menu of
// its right button, else of its middle or its left one, opened in the
// middle of the window.  Returns 1 when there was one.
EMSCRIPTEN_KEEPALIVE int glutWebOpenMenuByKey(int id)
{
    const GlutWindow *window = _glutWindow(id);
    if (!window)
        return 0;
    for (int button : {GLUT_RIGHT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_LEFT_BUTTON})
        if (_glutOpenMenu(id, button, window->width / 2, window->height / 2))
            return 1;
    return 0;
}
}
