// One script through both editions: first the web program in Chromium,
// then the desktop program under Xvfb, then their traces and pictures
// compared.  The web side settles deterministically (the layer says when
// nothing is pending); the desktop side is waited for at each picture
// until it shows what the web side showed, within a bound.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { comparePictures } from './compare.js';
import { DesktopProgram } from './desktop.js';
import { Image } from './image.js';
import { ProgramPage } from './page.js';
import { keyNames, modifierNames, parseKey } from './script.js';
import { desktopPath, programs, setting } from './site.js';

const pictureBound = 20000; // ms for the desktop to show the web's picture

// The main window's subwindows as the web layer has them, in creation order.
async function webSubwindows(page) {
  const windows = await page.windows();
  const main = windows.find((w) => w.parent === 0);
  return windows
    .filter((w) => w.parent === main.id)
    .sort((a, b) => a.id - b.id)
    .map(({ x, y, width, height }) => ({ x, y, width, height }));
}

// The web side runs with the "This frame" panel open and the first shape
// of the main window's frame outlined on its overlay: what the program
// prints and draws must not change for it.  A pointer that a script sends
// over the panel and off it points elsewhere and clears the outline, as it
// should, so every picture outlines the shape again first.  The pictures
// are the program's own (page.picture() leaves the overlay out).
async function outlineFirstShape(page) {
  await page.page.waitForSelector('#calltree .calltree-line', { timeout: 20000 });
  await page.page.evaluate(() => {
    const list = document.querySelector('#calltree .calltree-lines');
    const draw = list.querySelector('.calltree-draw');
    window.glutPage.pointAtLine(Number(list.dataset.window), draw ? Number(draw.dataset.index) : 0);
  });
}

async function expectOutlined(page) {
  const shown = await page.page.evaluate(
    () =>
      !!document.querySelector('.calltree-pointed') &&
      !!document.querySelector('.calltree-overlay:not([hidden])'),
  );
  if (!shown) throw new Error('no shape outlined');
}

// Moves the pointer onto entry `n` of the `level`-th open menu, which must
// have `count` entries.
async function pointAtItem(page, level, n, count) {
  const selector = `[role=menu][data-glut-menu-level="${level}"]`;
  await page.page.waitForSelector(selector, { timeout: 20000 });
  const box = await page.page.$eval(
    selector,
    (menu, index, expected) => {
      const items = menu.querySelectorAll('[role=menuitem]');
      if (items.length !== expected) return { count: items.length };
      const r = items[index - 1].getBoundingClientRect();
      return { x: Math.floor(r.left + r.width / 2), y: Math.floor(r.top + r.height / 2) };
    },
    n,
    count,
  );
  if (box.count !== undefined)
    throw new Error(`menu ${level} has ${box.count} entries, not ${count}`);
  await page.moveOnPage(box.x, box.y);
}

async function webKey(page, word) {
  const { name, modifier } = parseKey(word);
  if (!modifier) return page.key(keyNames[name].dom);
  await page.page.keyboard.down(modifierNames[modifier].dom);
  await page.page.keyboard.press(keyNames[name].dom);
  await page.page.keyboard.up(modifierNames[modifier].dom);
}

// The web side of a script: its trace lines and its pictures.  Options:
// `clock`, the page on the test's clock; `prepare`, a function that works
// the page before the script (the panel's edits).
export async function runWeb(browser, url, script, { clock = false, prepare = null } = {}) {
  const page = await ProgramPage.open(browser, url, { clock });
  const pictures = new Map();
  let total = 0;
  try {
    if (prepare) {
      await page.page.waitForSelector('#calltree .calltree-line', { timeout: 20000 });
      await page.settle();
      await prepare(page);
      await page.page.evaluate(() => window.scrollTo(0, 0));
    }
    await outlineFirstShape(page);
    for (const step of script.steps) {
      const [a, b] = step.args;
      if (step.verb === 'move') await page.move(a, b);
      else if (step.verb === 'press') await page.press(a);
      else if (step.verb === 'release') await page.release(a);
      else if (step.verb === 'focus') {
        await page.move(a, b);
        await page.tabTo(await page.windowAt(a, b));
      } else if (step.verb === 'key') await webKey(page, a);
      else if (step.verb === 'down') await page.page.keyboard.down(keyNames[a].dom);
      else if (step.verb === 'up') await page.page.keyboard.up(keyNames[a].dom);
      else if (step.verb === 'advance') await page.advance(a);
      else if (step.verb === 'item') await pointAtItem(page, a, b, step.args[2]);
      else if (step.verb === 'resize') {
        const main = (await page.windows()).find((w) => w.parent === 0);
        await page.dragGrip(a - main.width, b - main.height);
      } else if (step.verb === 'picture') {
        await page.settle();
        await outlineFirstShape(page);
        await expectOutlined(page);
        pictures.set(a, { image: await page.picture(), subwindows: await webSubwindows(page) });
      }
      total += step.lines;
      await page.waitForLines(total);
    }
    await page.settle();
    await page.expectNoProblems();
    return { lines: [...page.lines], pictures };
  } finally {
    await page.close();
  }
}

function saveFailure(script, name, web, desktop, diff) {
  const folder = join(setting('WEB_FAILURES'), `${script.name}-${name}`);
  mkdirSync(folder, { recursive: true });
  web.writePng(join(folder, 'web.png'));
  desktop.writePng(join(folder, 'desktop.png'));
  if (diff) diff.writePng(join(folder, 'diff.png'));
  return folder;
}

// Waits until the desktop window shows the web's picture; throws with the
// last difference after the bound.
async function matchPicture(desktop, script, name, web, scratch, options) {
  const file = join(scratch, 'desktop.png');
  const deadline = Date.now() + pictureBound;
  for (;;) {
    await desktop.savePicture(file);
    const picture = Image.readPng(file);
    const result = comparePictures(web.image, picture, web.subwindows, options);
    if (result.count === 0) return;
    if (Date.now() > deadline) {
      const folder = saveFailure(script, name, web.image, picture, result.diff);
      throw new Error(`picture "${name}": ${result.text} (pictures in ${folder})`);
    }
  }
}

// The desktop side of a script, its pictures matched against the web's
// (`compare`: the options of compare.js); its trace lines.  `program` is
// the desktop program's {path, title}, by default the script's program's.
export async function runDesktop(script, web, program = {}, compare = {}) {
  const known = programs[script.program];
  const desktop = await DesktopProgram.start(
    setting('DESKTOP_REPLAY'),
    program.path ?? desktopPath(script.program),
    program.title ?? known?.title,
  );
  const scratch = mkdtempSync(join(tmpdir(), 'differential-'));
  let total = 0;
  try {
    for (const step of script.steps) {
      const [a, b] = step.args;
      if (step.verb === 'move') await desktop.move(a, b);
      else if (step.verb === 'press') await desktop.press(a);
      else if (step.verb === 'release') await desktop.release(a);
      else if (step.verb === 'focus') await desktop.move(a, b);
      else if (step.verb === 'key') {
        const { name, modifier } = parseKey(a);
        await desktop.key(keyNames[name].x, modifier && modifierNames[modifier].x);
      } else if (step.verb === 'down') await desktop.command(`down ${keyNames[a].x}`);
      else if (step.verb === 'up') await desktop.command(`up ${keyNames[a].x}`);
      else if (step.verb === 'advance') await desktop.command(`advance ${a}`);
      else if (step.verb === 'item') await desktop.command(`item ${a} ${b} ${step.args[2]}`);
      else if (step.verb === 'resize') await desktop.resize(a, b);
      else if (step.verb === 'picture') {
        const shown = web.pictures.get(a);
        await matchPicture(desktop, script, a, shown, scratch, compare);
        const places = await desktop.subwindows();
        if (JSON.stringify(places) !== JSON.stringify(shown.subwindows))
          throw new Error(
            `picture "${a}": subwindows on the desktop ${JSON.stringify(places)}, on the web ${JSON.stringify(shown.subwindows)}`,
          );
      }
      total += step.lines;
      if (step.lines) await desktop.waitForLines(total);
    }
    await desktop.waitForLines(total);
    return [...desktop.lines];
  } finally {
    await desktop.stop();
    rmSync(scratch, { recursive: true, force: true });
  }
}

// The first line where two traces part, with a few lines of context, or "".
export function traceDifference(web, desktop) {
  const length = Math.max(web.length, desktop.length);
  for (let i = 0; i < length; ++i)
    if (web[i] !== desktop[i]) {
      const from = Math.max(0, i - 2);
      const show = (lines) =>
        lines
          .slice(from, i + 3)
          .map((line, k) => `  ${from + k + 1}: ${line}`)
          .join('\n') || '  (nothing)';
      return `the traces part at line ${i + 1} (web ${web.length} lines, desktop ${desktop.length}):\nweb:\n${show(web)}\ndesktop:\n${show(desktop)}`;
    }
  return '';
}

// Runs `script` on both editions and throws on any difference.  Options:
// `clock`, the page on the test's clock (the desktop program has its own,
// which the script's advance steps move); `path` and `title`, the desktop
// program and its window's title, for a program not of the programs' table;
// `compare`, the options of the picture comparison (compare.js).
export async function runDifferential(browser, pageUrl, script, options = {}) {
  const { clock = false } = options;
  const web = await runWeb(browser, pageUrl, script, { clock });
  const desktopLines = await runDesktop(script, web, options, options.compare);
  const difference = traceDifference(web.lines, desktopLines);
  if (difference) throw new Error(difference);
}
