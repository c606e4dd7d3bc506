// A clock for the page that the test moves on: with it the page's
// performance.now() (which the program's GLUT reads as its time) stands
// still, and its timeouts (through which GLUT runs its timers) wait, until
// the test advances it.  A test of timed behaviour then knows to the
// millisecond when each timer ran, late as well as early, however slow the
// machine.  Animation frames and input stay real.

// Runs in the page before its own scripts (page.evaluateOnNewDocument).
export function installClock() {
  let now = 0; // ms since the page opened, as far as the page can tell
  let set = 0; // timeouts set so far, which orders those due together
  let timeouts = []; // pending: {id, due, order, callback, args}

  performance.now = () => now;
  window.setTimeout = (callback, delay = 0, ...args) => {
    const id = ++set;
    timeouts.push({ id, due: now + Math.max(0, Number(delay) || 0), order: id, callback, args });
    return id;
  };
  window.clearTimeout = (id) => {
    timeouts = timeouts.filter((t) => t.id !== id);
  };

  // Moves the clock on by `ms`, running every timeout due by then in the
  // order of its due time, each at its own time, those it sets included.
  const advance = (ms) => {
    const end = now + ms;
    for (;;) {
      let next = null;
      for (const t of timeouts)
        if (
          t.due <= end &&
          (!next || t.due < next.due || (t.due === next.due && t.order < next.order))
        )
          next = t;
      if (!next) break;
      timeouts = timeouts.filter((t) => t !== next);
      now = next.due;
      if (typeof next.callback === 'function') next.callback(...next.args);
    }
    now = end;
    return now;
  };
  window.testClock = { advance, now: () => now };
}
