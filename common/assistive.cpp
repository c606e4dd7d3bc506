// The desktop's side: the window keeps the keyboard and has no screen
// reader to speak to.
#include "assistive.h"

bool tabLeavesWindow() { return false; }

void announce(const char *) {}
