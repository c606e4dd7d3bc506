// A program with two top-level windows, each with a subwindow
// (programs/two_windows.cpp): every window shows its own picture in its
// place, the displays come in GLUT's order, a subwindow's swap shows that
// subwindow alone, glReadPixels reads the current window's own back buffer,
// and no frame is ever read back from the GPU to be shown.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { near, rgbOf, showRgb } from './lib/image.js';
import { useBrowser } from './lib/site.js';

const site = useBrowser();

// Window identifiers, in the order the program creates them.
const first = 1;
const second = 3;
const inner = 4;

const red = rgbOf(1, 0, 0);
const blue = rgbOf(0, 0, 1);
const green = rgbOf(0, 1, 0);
const yellow = rgbOf(1, 1, 0);

const displayLine = (id) => `We got a "display(${id})" event`;

// Counts the page's WebGL reads of pixels from now on.
function countReads(page) {
  return page.page.evaluate(() => {
    window.pixelReads = 0;
    const read = WebGLRenderingContext.prototype.readPixels;
    WebGLRenderingContext.prototype.readPixels = function (...args) {
      window.pixelReads++;
      return read.apply(this, args);
    };
  });
}

const reads = (page) => page.page.evaluate(() => window.pixelReads);

// The picture of top-level window `id` as the page shows it, and a check of
// the colour at each of `points` ([x, y, rgb] in the window's pixels).
async function expectColours(page, id, points) {
  const picture = await page.grab(await page.box(id));
  const wrong = points
    .filter(([x, y, rgb]) => !near(picture.at(x, y), rgb))
    .map(([x, y, rgb]) => `(${x}, ${y}) is ${showRgb(picture.at(x, y))}, not ${showRgb(rgb)}`);
  assert.deepEqual(wrong, [], `window ${id}`);
}

// Moves the pointer to (x, y) of window `id` and clicks there, which gives
// its top-level window the keyboard.
async function clickIn(page, id, x, y) {
  const box = await page.box(id);
  await page.moveOnPage(box.x + x, box.y + y);
  await page.click();
}

test('two top-level windows, each with a subwindow, each drawn on its own', async () => {
  const page = await site.open('two_windows');
  try {
    const windows = await page.windows();
    assert.deepEqual(
      windows.map((w) => [w.id, w.parent]),
      [
        [1, 0],
        [2, 1],
        [3, 0],
        [4, 3],
      ],
    );
    // a window, then its subwindows, then the next top-level window
    assert.deepEqual(
      page.lines.filter((line) => line.includes('display')),
      [displayLine(first), displayLine(second), displayLine(inner)],
    );
    await countReads(page);
    await expectColours(page, first, [
      [5, 100, red],
      [195, 140, red],
    ]);
    await expectColours(page, second, [
      [5, 5, blue],
      [49, 75, blue],
      [50, 50, green],
      [149, 99, green],
      [150, 100, blue],
    ]);

    // glReadPixels reads the current window's back buffer: its own colour
    await clickIn(page, second, 20, 20);
    await page.key('r');
    await page.waitForLine(`We got a "read(${second}, 0, 0, 255)" event`);
    await clickIn(page, first, 20, 100);
    await page.key('r');
    await page.waitForLine(`We got a "read(${first}, 255, 0, 0)" event`);
    assert.equal(await reads(page), 2, 'one read for each r, and none to show a frame');

    // the inner window redraws alone: its parent keeps its picture
    const before = page.lines.length;
    const box = await page.box(second);
    await page.moveOnPage(box.x + 100, box.y + 75);
    await page.press();
    await page.settle();
    assert.deepEqual(
      page.lines.slice(before).filter((line) => line.includes('display')),
      [displayLine(inner)],
    );
    await expectColours(page, second, [
      [5, 5, blue],
      [50, 50, yellow],
      [149, 99, yellow],
      [150, 100, blue],
    ]);
    await expectColours(page, first, [[5, 100, red]]);
    await page.release();
    await page.settle();
    await expectColours(page, second, [[100, 75, green]]);
    assert.equal(await reads(page), 2, 'no frame is read back to be shown');
    await page.finish();
  } catch (error) {
    await page.close();
    throw error;
  }
});
