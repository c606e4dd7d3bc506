// The trace panel beside the window: the last lines the program printed,
// newest at the bottom, and how many it printed in all.  Lines arrive as
// fast as a drag makes them, so they are put on the page at the panels'
// pace (pacer.js); each goes to the console at once, exactly as printed.
import { createPacer } from './pacer.js';

// `log` holds the lines, `count` shows the total, `clear` empties the log.
// Returns {add(line)}, for each line the program prints, and pending(),
// whether lines are still to be put on the page.
export function createTracePanel({ log, count, clear }, keep = 1000) {
  let printed = 0; // lines printed since the page opened
  let waiting = []; // lines not yet on the page, the last `keep` at most
  let scroll = 0; // the animation frame asked for to scroll, 0 for none
  let following = true; // the newest line is in view and stays so
  let scrolling = false; // the panel scrolled itself since the last scroll event

  // Nothing here makes the browser lay the page out before its time: the
  // panel scrolls to the lines put on the page in the frame before, whose
  // layout is done by then, and the surplus lines go in one step.
  const followNewest = () => {
    scroll = 0;
    if (following && log.scrollTop + log.clientHeight < log.scrollHeight) {
      log.scrollTop = log.scrollHeight;
      scrolling = true;
    }
  };

  function show() {
    followNewest();
    if (!waiting.length) return;
    const lines = document.createDocumentFragment();
    for (const text of waiting) {
      const line = document.createElement('div');
      line.textContent = text;
      lines.append(line);
    }
    const surplus = log.childElementCount + waiting.length - keep;
    waiting = [];
    if (surplus >= log.childElementCount) {
      log.replaceChildren(lines);
    } else {
      if (surplus > 0) {
        const old = document.createRange();
        old.setStartBefore(log.firstChild);
        old.setEndAfter(log.children[surplus - 1]);
        old.deleteContents();
      }
      log.append(lines);
    }
    count.textContent = String(printed);
    if (!scroll) scroll = requestAnimationFrame(followNewest);
  }
  const pacer = createPacer(show);

  // The reader scrolled: the panel follows new lines again once the reader
  // is back at the bottom.
  log.addEventListener(
    'scroll',
    () => {
      if (scrolling) {
        scrolling = false;
        return;
      }
      following = log.scrollTop + log.clientHeight >= log.scrollHeight - 2;
    },
    { passive: true },
  );

  clear.addEventListener('click', () => {
    waiting = [];
    following = true;
    log.replaceChildren();
  });

  return {
    add(line) {
      console.log(line);
      printed++;
      waiting.push(line);
      if (waiting.length > keep) waiting.shift();
      pacer.ask();
    },
    pending: () => pacer.pending() || scroll !== 0,
  };
}
