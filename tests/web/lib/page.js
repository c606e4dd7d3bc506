// One program page in the browser, as the tests see it: its trace lines
// from the console, its windows from the DOM, real mouse input through the
// DevTools protocol and pixels from screenshots.  Everything that goes
// wrong on the page (an uncaught exception, a console error, a WebGL
// warning, a failed request, a request for anything not of the site) is
// kept in `problems`.
import { PNG } from 'pngjs';
import { installClock } from './clock.js';
import { Image } from './image.js';

const defaultBound = 20000; // ms for any one wait

// Chromium's words for a WebGL error or a lost context in the console (its
// performance notes, such as a GPU stall on a read, are no trouble).
const webglTrouble = /WebGL: |GL ERROR|CONTEXT_LOST|context lost|too many active WebGL/i;

// GLUT's buttons 0, 1, 2 and the DevTools protocol's names for them.
const buttonNames = ['left', 'middle', 'right'];

export class ProgramPage {
  constructor(page, url) {
    this.page = page;
    this.url = url;
    this.lines = []; // trace lines, in the order printed
    this.problems = [];
    this.cursor = 0; // lines before it have been waited for
    this.pointer = null; // the pointer's page position, once moved
    this.waiters = [];
    page.on('console', (message) => this.onConsole(message));
    page.on('pageerror', (error) => this.problems.push(`uncaught: ${error.message || error}`));
    page.on('requestfailed', (request) =>
      this.problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`),
    );
    page.on('request', (request) => {
      const target = request.url();
      if (!target.startsWith('data:') && !sameSite(target, url))
        this.problems.push(`request beyond the site: ${target}`);
    });
  }

  // Opens `url` in a new page of `browser` and waits for the program's
  // first picture: every window drawn and nothing more pending.  With
  // `clock`, the page's time stands still until `advance` moves it on;
  // with `ratio`, the screen has that many pixels to a CSS pixel; without
  // `noteTimes`, times() has nothing (the note keeps a number a line).
  static async open(
    browser,
    url,
    { bound = defaultBound, clock = false, ratio = 0, noteTimes: note = true } = {},
  ) {
    const page = await browser.newPage();
    if (ratio) await page.setViewport({ ...page.viewport(), deviceScaleFactor: ratio });
    if (clock) await page.evaluateOnNewDocument(installClock);
    if (note) await page.evaluateOnNewDocument(noteTimes);
    const program = new ProgramPage(page, url);
    await page.goto(url, { waitUntil: 'load', timeout: bound });
    await program.settle({ bound, firstFrame: true });
    return program;
  }

  onConsole(message) {
    const type = message.type();
    const text = message.text();
    if (type === 'log') {
      this.lines.push(text);
      this.waiters = this.waiters.filter((waiter) => !waiter());
    } else if (type === 'error' || type === 'assert' || webglTrouble.test(text)) {
      this.problems.push(`console ${type}: ${text}`);
    }
  }

  // Resolves once `condition` (called on every new line) holds; rejects
  // after the bound with `describe()`.
  waitFor(condition, describe, bound = defaultBound) {
    if (condition()) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((waiter) => waiter !== check);
        reject(new Error(`${describe()} within ${bound} ms`));
      }, bound);
      const check = () => {
        if (!condition()) return false;
        clearTimeout(timer);
        resolve();
        return true;
      };
      this.waiters.push(check);
    });
  }

  // Waits until `count` lines have come in all.
  waitForLines(count, bound = defaultBound) {
    return this.waitFor(
      () => this.lines.length >= count,
      () => `${this.lines.length} trace lines, not ${count}:\n${this.linesSince(0)}`,
      bound,
    );
  }

  // Waits for the line `text` after the cursor and moves the cursor past it.
  async waitForLine(text, bound = defaultBound) {
    let found = -1;
    await this.waitFor(
      () => (found = this.lines.indexOf(text, this.cursor)) >= 0,
      () => `no line ${JSON.stringify(text)}; lines since:\n${this.linesSince(this.cursor)}`,
      bound,
    );
    this.cursor = found + 1;
  }

  // Waits for `count` more lines after the cursor, returns them and moves
  // the cursor past them.
  async nextLines(count, bound = defaultBound) {
    await this.waitForLines(this.cursor + count, bound);
    const lines = this.lines.slice(this.cursor, this.cursor + count);
    this.cursor += count;
    return lines;
  }

  linesSince(from) {
    return this.lines.slice(from).join('\n');
  }

  // Waits until the layer has nothing pending: no redisplay, no move or
  // resize of a window; and the page's panels show all there is.  With
  // `firstFrame`, also until something was drawn.
  async settle({ bound = defaultBound, firstFrame = false } = {}) {
    await this.page.waitForFunction(
      (first) =>
        window.glutWeb !== undefined &&
        (!first || window.glutWeb.frames > 0) &&
        window.glutWeb.settled() &&
        window.glutPage.settled(),
      { timeout: bound, polling: 'raf' },
      firstFrame,
    );
  }

  // The layer's windows: [{id, parent, title, x, y, width, height}].
  windows() {
    return this.page.evaluate(() => window.glutWeb.windows());
  }

  glErrors() {
    return this.page.evaluate(() => Array.from(window.glutWeb.glErrors));
  }

  // The page's clock (performance.now(), ms) when each trace line was
  // printed.
  async times() {
    return this.page.evaluate(() => ({ lines: [...window.testTimes.lines] }));
  }

  // On a page opened with `clock`: moves its clock on by `ms`, running the
  // timers due by then, each at its own time; the page's time after it.
  advance(ms) {
    return this.page.evaluate((n) => window.testClock.advance(n), ms);
  }

  frames() {
    return this.page.evaluate(() => window.glutWeb.frames);
  }

  // The page box of a window's canvas: {x, y, width, height} in CSS pixels
  // (the main window when `id` is omitted).
  async box(id) {
    const selector =
      id === undefined ? 'canvas[data-glut-title]' : `canvas[data-glut-window="${id}"]`;
    const box = await this.page.$eval(selector, (canvas) => {
      const r = canvas.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    return box;
  }

  // Moves the pointer to point (x, y) of the main window, which may lie
  // outside it: one motion event.
  async move(x, y) {
    const main = await this.box();
    await this.moveOnPage(main.x + x, main.y + y);
  }

  async moveOnPage(x, y) {
    await this.page.mouse.move(x, y);
    this.pointer = { x, y };
  }

  async press(button = 0) {
    await this.page.mouse.down({ button: buttonNames[button] });
  }

  async release(button = 0) {
    await this.page.mouse.up({ button: buttonNames[button] });
  }

  // A press and its release sent together, so that the page has the
  // release before any timer the press set (a slider's 500 ms repeat) can
  // run, however slow the machine.
  async click(button = 0) {
    const options = { button: buttonNames[button] };
    await Promise.all([this.page.mouse.down(options), this.page.mouse.up(options)]);
  }

  // A key pressed and released, as real key events through the DevTools
  // protocol (`key` a DOM key name), inside Shift when `shift`.  It goes to
  // whatever has the page's focus.
  async key(key, shift = false) {
    if (shift) await this.page.keyboard.down('Shift');
    await this.page.keyboard.press(key);
    if (shift) await this.page.keyboard.up('Shift');
  }

  // The window whose canvas (or, for a top-level window, whose box) has
  // the page's focus; 0 when no window has it.
  focusedWindow() {
    return this.page.evaluate(() => {
      let e = document.activeElement;
      if (e && e.classList.contains('glut-window')) e = e.querySelector(':scope > canvas');
      return e && e.dataset && e.dataset.glutWindow ? +e.dataset.glutWindow : 0;
    });
  }

  // The window at point (x, y) of the main window.
  async windowAt(x, y) {
    const main = await this.box();
    return this.page.evaluate(
      (px, py) => {
        const e = document.elementFromPoint(px, py);
        return e && e.dataset && e.dataset.glutWindow ? +e.dataset.glutWindow : 0;
      },
      main.x + x,
      main.y + y,
    );
  }

  // Presses Tab until window `id` has the focus, as a keyboard user moves
  // through the page; the ids of the windows met on the way, `id` last.
  async tabTo(id, presses = 40) {
    const met = [];
    for (let i = 0; i < presses; ++i) {
      const now = await this.focusedWindow();
      if (now && met[met.length - 1] !== now) met.push(now);
      if (now === id) return met;
      await this.key('Tab');
    }
    throw new Error(`window ${id} never had the focus in ${presses} presses of Tab (met ${met})`);
  }

  // Drags the resize grip by (dx, dy): a press on it, one motion, a release.
  async dragGrip(dx, dy) {
    const grip = await this.page.$eval('#resize-grip', (element) => {
      const r = element.getBoundingClientRect();
      return { x: Math.floor(r.left + r.width / 2), y: Math.floor(r.top + r.height / 2) };
    });
    await this.moveOnPage(grip.x, grip.y);
    await this.page.mouse.down();
    await this.moveOnPage(grip.x + dx, grip.y + dy);
    await this.page.mouse.up();
  }

  // What the page shows in a rectangle of the page, as an Image.
  async grab(rect) {
    const png = await this.page.screenshot({
      clip: rect,
      type: 'png',
      captureBeyondViewport: false,
    });
    const decoded = PNG.sync.read(Buffer.from(png));
    return Image.fromRgba(decoded.width, decoded.height, decoded.data);
  }

  // The picture of the main window with its subwindows in it: the
  // program's own pixels, without the marks that the page may put over it:
  // the "This frame" panel's (a pointer that a test moves off the window can
  // come to rest on the panel and point at a line there) and the ring
  // around a slider that has the focus.
  async picture() {
    const marks = (hidden) =>
      this.page.evaluate((h) => {
        const element = document.querySelector('.calltree-overlay');
        if (element) element.style.visibility = h ? 'hidden' : '';
        document.body.classList.toggle('no-focus-ring', h);
      }, hidden);
    await marks(true);
    try {
      return await this.grab(await this.box());
    } finally {
      await marks(false);
    }
  }

  // Waits, within a bound, until `check` (a function of the main window's
  // picture that returns "" when it passes) passes; fails with its last
  // complaint.
  async expectPicture(check, what) {
    let complaint = '';
    const deadline = Date.now() + 10000;
    do {
      await this.settle();
      complaint = check(await this.picture());
    } while (complaint && Date.now() < deadline);
    if (complaint) throw new Error(`${what}: ${complaint}`);
  }

  // What the page shows where the main window is, marks over it included.
  async shown() {
    return this.grab(await this.box());
  }

  // Fails with every problem seen on the page and every WebGL error that
  // the layer noted.
  async expectNoProblems() {
    const errors = await this.glErrors();
    const problems = [...this.problems];
    if (errors.length) problems.push(`GL errors: ${errors.join(', ')}`);
    if (problems.length) throw new Error(`problems on ${this.url}:\n${problems.join('\n')}`);
  }

  async close() {
    await this.page.close();
  }

  // The end of a test's page: fails with its problems, and closes it either way.
  async finish() {
    try {
      await this.expectNoProblems();
    } finally {
      await this.close();
    }
  }
}

// Runs in the page before its own scripts: notes the time of every
// console.log (the program prints its trace lines through it).
function noteTimes() {
  const times = { lines: [] };
  window.testTimes = times;
  const log = console.log.bind(console);
  console.log = (...args) => {
    times.lines.push(performance.now());
    log(...args);
  };
}

// Whether `target` is one of the site's own files: on the page's server, or
// in the page's folder on disk.
function sameSite(target, pageUrl) {
  const a = new URL(target);
  const b = new URL(pageUrl);
  if (a.protocol !== b.protocol) return false;
  if (a.protocol !== 'file:') return a.host === b.host;
  return a.pathname.startsWith(b.pathname.slice(0, b.pathname.lastIndexOf('/') + 1));
}
