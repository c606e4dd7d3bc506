// What the benchmark watches inside a page, set up before the page's own
// scripts run (puppeteer's evaluateOnNewDocument serialises `probe`, so it
// uses nothing from outside its own body).  It sees the page only from the
// outside, the same way on a program's page and on a floor page: the frame
// count the page publishes (window.glutWeb.frames), console.log, pointer
// events, animation frames and the WebGL calls.
//
// window.benchTimes holds:
//   firstFrame  performance.now() at the first animation frame after the
//               page's first drawn frame (from the start of the navigation)
//   moves       each pointermove: when the browser made it and when the
//               page's first listener got it
//   lines       the time of each console.log (a trace line)
//   untilLines(n, bound)  a promise of the line count once it reaches n,
//               or after `bound` ms
//   startDrag() / endDrag()  start and read the drawing watch below
//   idle(bound) a promise that resolves after two animation frames in a
//               row with no draw call (true), or after `bound` ms (false)
//
// The drawing watch counts, from startDrag(), the animation frames that
// present something new: a frame counts when a WebGL draw call is made in
// one of its animation-frame callbacks, or when draw calls made since the
// previous frame (in an event handler, a timer) are presented by it.  It
// also counts readPixels calls and keeps the time of the last draw call.
export function probe() {
  const times = { firstFrame: null, moves: [], lines: [] };
  window.benchTimes = times;

  const waiting = [];
  const log = console.log.bind(console);
  console.log = (...args) => {
    times.lines.push(performance.now());
    log(...args);
    for (const waiter of [...waiting]) if (times.lines.length >= waiter.n) waiter.done();
  };
  times.untilLines = (n, bound) =>
    new Promise((resolve) => {
      const waiter = { n };
      const timer = setTimeout(() => waiter.done(), bound);
      waiter.done = () => {
        clearTimeout(timer);
        waiting.splice(waiting.indexOf(waiter), 1);
        resolve(times.lines.length);
      };
      waiting.push(waiter);
      if (times.lines.length >= n) waiter.done();
    });

  window.addEventListener(
    'pointermove',
    (event) => times.moves.push({ made: event.timeStamp, handled: performance.now() }),
    true,
  );

  // The page's own animation-frame callbacks run inside `frame`, so a draw
  // call knows which frame it belongs to; the watch's own callbacks go to
  // the browser's requestAnimationFrame directly.
  const nextFrame = window.requestAnimationFrame.bind(window);
  const watch = {
    on: false,
    frame: null, // the timestamp of the animation frame being run, else null
    drewBetween: false, // a draw call since the last frame, outside any frame callback
    frames: new Set(), // timestamps of the frames that presented draws
    draws: 0,
    readPixels: 0,
    start: 0,
    lastDraw: 0,
  };
  window.requestAnimationFrame = (callback) =>
    nextFrame((time) => {
      watch.frame = time;
      try {
        callback(time);
      } finally {
        watch.frame = null;
      }
    });

  const drew = () => {
    watch.draws += 1;
    if (!watch.on) return;
    watch.lastDraw = performance.now();
    if (watch.frame !== null) watch.frames.add(watch.frame);
    else watch.drewBetween = true;
  };
  const contexts = [window.WebGLRenderingContext, window.WebGL2RenderingContext];
  const drawCalls = [
    'drawArrays',
    'drawElements',
    'drawArraysInstanced',
    'drawElementsInstanced',
    'drawRangeElements',
  ];
  for (const prototype of contexts.filter(Boolean).map((context) => context.prototype)) {
    for (const name of drawCalls) {
      const original = prototype[name];
      if (!original) continue;
      prototype[name] = function (...args) {
        drew();
        return original.apply(this, args);
      };
    }
    const readPixels = prototype.readPixels;
    prototype.readPixels = function (...args) {
      if (watch.on) watch.readPixels += 1;
      return readPixels.apply(this, args);
    };
  }

  // Draws made between frames are presented by the next one.
  const present = (time) => {
    if (watch.drewBetween) watch.frames.add(time);
    watch.drewBetween = false;
    if (watch.on) nextFrame(present);
  };
  times.startDrag = () => {
    Object.assign(watch, { on: true, drewBetween: false, readPixels: 0, lastDraw: 0 });
    watch.frames.clear();
    watch.start = performance.now();
    nextFrame(present);
  };
  times.endDrag = () => {
    watch.on = false;
    const { start, lastDraw, readPixels } = watch;
    return { start, lastDraw, readPixels, frames: watch.frames.size };
  };
  times.idle = (bound) =>
    new Promise((resolve) => {
      const giveUp = performance.now() + bound;
      let seen = watch.draws;
      let quiet = 0;
      const look = () => {
        quiet = watch.draws === seen ? quiet + 1 : 0;
        seen = watch.draws;
        if (quiet >= 2 || performance.now() > giveUp) resolve(quiet >= 2);
        else nextFrame(look);
      };
      nextFrame(look);
    });

  const firstFrame = () => {
    if (window.glutWeb && window.glutWeb.frames > 0) times.firstFrame = performance.now();
    else nextFrame(firstFrame);
  };
  nextFrame(firstFrame);
}
