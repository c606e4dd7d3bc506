// Touch and pen on tabrin's window: one pointer drives a drag, and other
// fingers that touch and lift meanwhile never end it or take it over; a pen
// drags as the mouse does.  Judged by the trace lines and the picture.
import assert from 'node:assert/strict';
import { afterEach, beforeEach, test } from 'node:test';
import { boxMismatches } from './lib/expected.js';
import { useBrowser } from './lib/site.js';
import { motionLine, mouseLine } from './lib/vocabulary.js';

const site = useBrowser();
let page;
let cdp;
let main; // the main window's page box

beforeEach(async () => {
  page = await site.open('tabrin');
  page.cursor = page.lines.length;
  cdp = await page.page.createCDPSession();
  main = await page.box();
});

afterEach(async () => {
  await cdp?.detach();
  await page?.finish();
  page = null;
});

// The fingers on the screen, by id: [x, y] in the main window's pixels
// (a touchEnd lists none: it lifts the last).
async function touch(type, fingers) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: Object.entries(fingers).map(([id, [x, y]]) => ({
      id: +id,
      x: main.x + x,
      y: main.y + y,
    })),
  });
}

async function expectLines(lines) {
  assert.deepEqual(await page.nextLines(lines.length), lines);
}

// A second finger at each place, over the window (on another box, on
// nothing) and off it: it touches and lifts during the first finger's drag.
const secondFingers = [
  { name: 'on box 3', at: [320, 340] },
  { name: 'on the background', at: [700, 100] },
  { name: 'off the window', at: [820, 200] },
];

for (const row of secondFingers)
  test(`a second finger ${row.name} neither ends nor takes the first finger's drag`, async () => {
    await touch('touchStart', { 0: [100, 380] });
    await expectLines([mouseLine(0, 0, 100, 380)]);
    await touch('touchMove', { 0: [140, 380] });
    await expectLines([motionLine(140, 380)]);
    await touch('touchStart', { 0: [140, 380], 1: row.at });
    await touch('touchMove', { 0: [150, 380], 1: [row.at[0] + 30, row.at[1]] });
    await expectLines([motionLine(150, 380)]);
    // the protocol lifts a finger that a move no longer lists
    await touch('touchMove', { 0: [150, 380] });
    await touch('touchMove', { 0: [180, 380] });
    await expectLines([motionLine(180, 380)]);
    await touch('touchEnd', {});
    await expectLines([mouseLine(0, 1, 180, 380)]);
    await page.expectPicture((p) => boxMismatches(p, [0, 2, 0, 6, 0, 0, 0]), 'box 1 moved by 2');
    assert.equal(page.lines.length, page.cursor, `no more lines:\n${page.linesSince(0)}`);
  });

test('a pen drags a box as the mouse does', async () => {
  const pen = (type, x, y, extra = {}) =>
    cdp.send('Input.dispatchMouseEvent', {
      type,
      x: main.x + x,
      y: main.y + y,
      pointerType: 'pen',
      ...extra,
    });
  await pen('mouseMoved', 100, 380);
  await pen('mousePressed', 100, 380, { button: 'left', buttons: 1, clickCount: 1 });
  await expectLines([mouseLine(0, 0, 100, 380)]);
  await pen('mouseMoved', 180, 380, { button: 'left', buttons: 1 });
  await expectLines([motionLine(180, 380)]);
  await pen('mouseReleased', 180, 380, { button: 'left', buttons: 0, clickCount: 1 });
  await expectLines([mouseLine(0, 1, 180, 380)]);
  await page.expectPicture((p) => boxMismatches(p, [0, 2, 0, 6, 0, 0, 0]), 'box 1 moved by 2');
});
