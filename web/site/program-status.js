// What the page says of the program itself, under its window and over it:
// loading, stopped, the picture paused while the browser has taken the
// windows' graphics (WebGL) away, and no picture at all in a browser
// without WebGL.

// How long a lost picture may take to come back before the page says
// that it will not and how to start again.
export const restoreBound = 5000; // ms

const words = {
  paused:
    'The picture is paused: the browser has taken away the graphics it draws with. ' +
    'The program goes on, and the picture comes back when the browser gives them back.',
  gone:
    'The picture has not come back: the browser has not given back the graphics it ' +
    'draws with. Reload the page (F5, or Ctrl+R) to start the program again.',
  none:
    'This program cannot be shown here: it draws with WebGL, and this browser has WebGL ' +
    'turned off or cannot use it. Turn on WebGL (or hardware acceleration) in the ' +
    "browser's settings and reload the page, or open the page in another browser.",
};

// `status`: the line under the window; `trouble`: the box over the
// window; `frame`: the element around the windows.  Returns the calls
// that page.js makes as the program starts, stops, and its windows'
// contexts come and go.
export function createProgramStatus({ status, trouble, frame }) {
  const lost = new Set(); // top-level windows whose context is away
  let timer = 0;

  const say = (text) => {
    status.textContent = text;
    status.hidden = !text;
  };
  const showTrouble = (text, kind) => {
    trouble.textContent = text;
    trouble.hidden = !text;
    frame.dataset.trouble = text ? kind : '';
  };

  return {
    started: () => say(''),
    stopped: (why) => say(`The program stopped: ${why || 'see the browser console.'}`),

    // `record`: {id, state}, state 'lost', 'restored' or 'none' (no
    // WebGL at all).
    context({ id, state }) {
      if (state === 'none') {
        showTrouble(words.none, 'none');
        return;
      }
      if (state === 'lost') lost.add(id);
      else lost.delete(id);
      clearTimeout(timer);
      if (!lost.size) {
        showTrouble('', '');
        return;
      }
      showTrouble(words.paused, 'paused');
      timer = setTimeout(() => showTrouble(words.gone, 'gone'), restoreBound);
    },
  };
}
