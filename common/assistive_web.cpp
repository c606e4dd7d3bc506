// The browser's side: Tab out of the window goes on to the page, and the
// page's live region speaks (Module.announce, set by web/site/page.js).
#include "assistive.h"

#include <emscripten.h>
#include <glut_web.h>

bool tabLeavesWindow() { return glutWebLetKeyThrough() != 0; }

// clang-format off
EM_JS(void, pageAnnounce, (const char *text), {
    var say = Module['announce'];
    if (say) say(UTF8ToString(text));
});
// clang-format on

void announce(const char *text) { pageAnnounce(text); }
