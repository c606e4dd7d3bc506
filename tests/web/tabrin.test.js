// tabrin in the browser, as the X end-to-end tests work the desktop
// program: every box picked by its colour and dragged, each kept in its
// room, judged by the trace lines and by every pixel of the picture.
import assert from 'node:assert/strict';
import { afterEach, beforeEach, test } from 'node:test';
import { boxMismatches, initialOffsets } from './lib/expected.js';
import { useBrowser } from './lib/site.js';
import { motionLine, mouseLine, programTable, reshapeLine } from './lib/vocabulary.js';

const site = useBrowser();
let page;
let held; // buttons held now
let pointer; // where the pointer is, in window pixels

beforeEach(async () => {
  page = await site.open('tabrin');
  held = new Set();
  pointer = null;
  await expectNext(reshapeLine(programTable.tabrin.width, programTable.tabrin.height));
  await expectPicture(initialOffsets);
});

afterEach(async () => {
  await page?.finish();
  page = null;
});

async function expectNext(line) {
  assert.deepEqual(await page.nextLines(1), [line]);
}

function expectPicture(offsets) {
  return page.expectPicture((p) => boxMismatches(p, offsets), `boxes at ${offsets.join(', ')}`);
}

// With a button held a move is a motion event that traces; to where the
// pointer already is, no event at all.
async function moveTo(x, y) {
  if (pointer && pointer[0] === x && pointer[1] === y) return;
  await page.move(x, y);
  pointer = [x, y];
  if (held.size) await expectNext(motionLine(x, y));
}

async function press(button) {
  await page.press(button);
  held.add(button);
  await expectNext(mouseLine(button, 0, ...pointer));
}

async function release(button) {
  await page.release(button);
  held.delete(button);
  await expectNext(mouseLine(button, 1, ...pointer));
}

async function drag(button, fromX, y, toX) {
  await moveTo(fromX, y);
  await press(button);
  for (const x of toX) await moveTo(x, y);
  await release(button);
}

test('opens with the box tree and ignores a pointer with no button held', async () => {
  const main = await page.box();
  assert.deepEqual(
    [main.width, main.height],
    [programTable.tabrin.width, programTable.tabrin.height],
  );
  for (const [x, y] of [
    [100, 380],
    [100, 340],
    [320, 340],
    [60, 300],
    [260, 300],
    [20, 260],
    [700, 100],
  ])
    await moveTo(x, y);
  await press(0);
  await release(0);
  await expectPicture(initialOffsets);
});

// The drags of the desktop test, with its buttons: the box moves with
// everything standing on it and the others stay.
const boxDrags = [
  { name: 'box 1', drags: [[0, 100, 380, [140, 180]]], after: [0, 2, 0, 6, 0, 0, 0] },
  // box 2 can move only once box 3 has made room
  {
    name: 'box 2',
    drags: [
      [0, 320, 340, [400]],
      [1, 100, 340, [140, 200]],
    ],
    after: [0, 0, 2, 8, 0, 0, 0],
  },
  { name: 'box 3', drags: [[2, 320, 340, [360]]], after: [0, 0, 0, 7, 0, 0, 0] },
  { name: 'box 4', drags: [[0, 60, 300, [80, 100]]], after: [0, 0, 0, 6, 1, 0, 0] },
  { name: 'box 5', drags: [[1, 260, 300, [300]]], after: [0, 0, 0, 6, 0, 1, 0] },
  { name: 'box 6', drags: [[2, 20, 260, [60]]], after: [0, 0, 0, 6, 0, 0, 1] },
];

for (const row of boxDrags)
  test(`a drag of ${row.name}, picked by its colour, moves its subtree only`, async () => {
    for (const [button, fromX, y, toX] of row.drags) await drag(button, fromX, y, toX);
    await expectPicture(row.after);
  });

test('box 1 stops at the window edges and turns back at once', async () => {
  await moveTo(100, 380);
  await press(0);
  await moveTo(300, 380);
  await expectPicture([0, 5, 0, 6, 0, 0, 0]);
  await moveTo(340, 380);
  await expectPicture([0, 5, 0, 6, 0, 0, 0]);
  await moveTo(300, 380);
  await expectPicture([0, 4, 0, 6, 0, 0, 0]);
  await moveTo(60, 380);
  await expectPicture([0, 0, 0, 6, 0, 0, 0]);
  await moveTo(100, 380);
  await expectPicture([0, 1, 0, 6, 0, 0, 0]);
  await release(0);
});

test('boxes 2 and 3 stop at each other', async () => {
  await drag(0, 100, 340, [140, 60]);
  await expectPicture(initialOffsets);
  await drag(0, 320, 340, [280, 360]);
  await expectPicture([0, 0, 0, 8, 0, 0, 0]);
  await drag(0, 100, 340, [200]);
  await expectPicture([0, 0, 2, 8, 0, 0, 0]);
  await moveTo(400, 340);
  await press(0);
  await moveTo(300, 340);
  await expectPicture([0, 0, 2, 8, 0, 0, 0]);
  await moveTo(340, 340);
  await expectPicture([0, 0, 2, 9, 0, 0, 0]);
  await moveTo(740, 340);
  await expectPicture([0, 0, 2, 11, 0, 0, 0]);
  await release(0);
});

test('children stay within their parents and ride on them', async () => {
  await drag(0, 60, 300, [260]);
  await expectPicture([0, 0, 0, 6, 3, 0, 0]);
  await drag(0, 200, 300, [20]);
  await expectPicture([0, 0, 0, 6, 0, 0, 0]);
  await drag(0, 20, 260, [200]);
  await expectPicture([0, 0, 0, 6, 0, 0, 2]);
  await drag(0, 260, 300, [400]);
  await expectPicture([0, 0, 0, 6, 0, 2, 2]);
  await drag(0, 60, 300, [100]);
  await expectPicture([0, 0, 0, 6, 1, 2, 2]);
  await drag(0, 340, 340, [380]);
  await expectPicture([0, 0, 0, 7, 1, 2, 2]);
  await drag(0, 100, 380, [180]);
  await expectPicture([0, 2, 0, 7, 1, 2, 2]);
});

test('a press on the background moves nothing but every event traces', async () => {
  await moveTo(700, 100);
  await press(0);
  await moveTo(600, 100);
  await moveTo(500, 300);
  await moveTo(100, 380);
  await expectPicture(initialOffsets);
  await release(0);
});

test('the pointer may leave the window during a drag', async () => {
  await moveTo(100, 380);
  await press(0);
  await moveTo(-20, 380); // the press keeps the pointer: motion keeps coming
  await expectPicture(initialOffsets);
  await moveTo(60, 380); // counted from -20: 2 units
  await expectPicture([0, 2, 0, 6, 0, 0, 0]);
  await moveTo(900, 450);
  await expectPicture([0, 5, 0, 6, 0, 0, 0]);
  await release(0);
  await expectPicture([0, 5, 0, 6, 0, 0, 0]);
});

test('a second button during a drag picks anew and restarts the count', async () => {
  await moveTo(100, 380);
  await press(0); // box 1
  await moveTo(100, 300);
  await press(2); // box 4, under the pointer now
  await moveTo(140, 300);
  await expectPicture([0, 0, 0, 6, 1, 0, 0]);
  await release(0); // changes nothing; button 2 keeps the drag going
  await moveTo(180, 300);
  await expectPicture([0, 0, 0, 6, 2, 0, 0]);
  await release(2);
  await expectPicture([0, 0, 0, 6, 2, 0, 0]);
});

// A pointer between two pixels is in the one it is over: its place is
// cut to whole pixels, never rounded into the next one.
test('a pointer between pixels is at the pixel it is over', async () => {
  await page.move(100.75, 380.75);
  pointer = [100, 380];
  await press(0);
  await page.move(140.75, 380.5);
  await expectNext(motionLine(140, 380));
  pointer = [140, 380];
  await release(0);
  await expectPicture([0, 1, 0, 6, 0, 0, 0]);
});

// The resize grip reshapes the window: the world stretches with it, so a
// box moves as many pixels as the pointer at any width.
test('a reshape stretches the world and its pixels', async () => {
  await page.dragGrip(200, -100);
  await expectNext(reshapeLine(1000, 300));
  await expectPicture(initialOffsets);
  await page.dragGrip(-600, 100);
  await expectNext(reshapeLine(400, 400));
  await expectPicture(initialOffsets);
  await drag(0, 50, 380, [90]); // 40 pixels are 2 units at 400 pixels of width
  await expectPicture([0, 2, 0, 6, 0, 0, 0]);
});
