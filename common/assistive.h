// Where a program's window meets what surrounds it for a user of the
// keyboard or of a screen reader: the one place where the desktop and the
// browser differ for them.
#pragma once

// Called when Tab (or Shift+Tab) passes the last (or first) thing that the
// window selects among.  On the desktop the window keeps the keyboard, so
// the selection goes round: returns false.  In the browser the key goes on
// to the page, which moves the focus out of the window to the element
// after (or before) it, so that the keyboard is never trapped in the
// window: returns true, and the caller then selects nothing, so that the
// next Tab into the window starts again from the first.
bool tabLeavesWindow();

// Says `text` to a screen reader, politely, after whatever it is saying:
// in the browser through the page's live region; on the desktop, where a
// GLUT window has no such way, nothing.  An empty `text` takes back what
// was said last, so that nothing stale is left to be read.
void announce(const char *text);
