// How often the panels beside the window follow the program.  A drag makes
// a trace line and a new frame sixty times a second; text that changes that
// often cannot be read, and laying it out and painting it each time would
// cost the page several times what drawing the picture costs.  So a panel
// shows what came at most ten times a second, at once after a pause, and
// always the latest.
export const panelInterval = 100; // milliseconds between two updates of a panel

// The time of the frame the browser is making, the clock of animation
// frames: it goes on as the page is painted, whatever a page does to its
// other clocks.
const frameTime = () => document.timeline.currentTime ?? 0;

// Calls `update` soon after each ask(), but never twice within `interval`
// milliseconds: an ask within that time waits for the first animation
// frame after it, and any number of asks meanwhile make one update.  `soon`
// runs a function soon, when the interval allows it at once: the next
// animation frame, or a microtask for an update that belongs to the frame
// under way.  pending() tells whether an update is still due.
export function createPacer(
  update,
  { soon = requestAnimationFrame, interval = panelInterval } = {},
) {
  let last = -Infinity; // the frame time of the last update
  let due = false; // an update is asked for and has not run

  const run = () => {
    due = false;
    last = frameTime();
    update();
  };
  const whenAllowed = (time) => {
    if (time - last >= interval) run();
    else requestAnimationFrame(whenAllowed);
  };

  return {
    ask() {
      if (due) return;
      due = true;
      if (frameTime() - last >= interval) soon(run);
      else requestAnimationFrame(whenAllowed);
    },
    pending: () => due,
  };
}
