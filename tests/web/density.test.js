// High-density screens: at 1.25 and 1.5 screen pixels to a CSS pixel, each
// band of a slider that the kit draws one pixel wide (the bevel's rings,
// the grooves) is as wide on the screen as every other, where showing the
// nearest pixel made it one screen pixel here and two there; at whole
// ratios the picture is the window's pixels, each an exact square.  The
// program still works in CSS pixels: its trace lines and its own picture
// are those of a screen of one pixel to one.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useBrowser } from './lib/site.js';
import { changedPixels, findLine, pointAtLine } from './lib/calltree.js';
import { boxMismatches } from './lib/expected.js';
import { Image, near, showRgb } from './lib/image.js';
import { motionLine, mouseLine, reshapeLine } from './lib/vocabulary.js';

const site = useBrowser();

// The runs of one colour along row `y` of window `id`'s own picture (the
// layer's, in CSS pixels): [{ colour, start, width }].
async function bandsOf(page, id, y) {
  const picture = await page.page.evaluate(
    (window, row) => {
      const p = globalThis.glutWeb.pixels(window);
      return {
        width: p.width,
        row: Array.from(p.data.slice(row * p.width * 4, (row + 1) * p.width * 4)),
      };
    },
    id,
    y,
  );
  const bands = [];
  for (let x = 0; x < picture.width; x++) {
    const colour = picture.row.slice(x * 4, x * 4 + 3);
    const last = bands[bands.length - 1];
    if (last && near(last.colour, colour, 0)) last.width++;
    else bands.push({ colour, start: x, width: 1 });
  }
  return bands;
}

// Where each boundary between `bands` lies along `row` (screen pixels, as
// [r, g, b] each), in screen pixels from the row's start.  The walk starts
// in the first band; each screen pixel is at most one CSS pixel wide, so it
// holds at most one boundary, and its colour says where: a mix of the two
// bands in the share of each.
function boundaries(row, bands) {
  const found = [];
  let band = 0;
  for (let x = 0; x < row.length && band + 1 < bands.length; x++) {
    const v = row[x];
    const a = bands[band].colour;
    if (near(v, a, 3)) continue;
    const b = bands[band + 1].colour;
    const d = [0, 1, 2].map((i) => a[i] - b[i]);
    const share =
      [0, 1, 2].reduce((sum, i) => sum + (v[i] - b[i]) * d[i], 0) /
      d.reduce((sum, c) => sum + c * c, 0);
    const mix = [0, 1, 2].map((i) => b[i] + share * d[i]);
    assert.ok(
      near(v, mix, 4) && share > -0.05 && share < 1.05,
      `screen pixel ${x} is ${showRgb(v)}, no mix of ${showRgb(a)} and ${showRgb(b)}`,
    );
    found.push(x + share);
    band++;
  }
  return found;
}

// Fails unless every band along the middle row of gyrolet's first slider
// is on the screen `ratio` times its width in the window's own picture.
async function expectBandsKeepWidths(page, ratio) {
  const slider = (await page.windows()).find((w) => w.parent !== 0);
  const y = Math.floor(slider.height / 2);
  const bands = await bandsOf(page, slider.id, y);
  // the track's bevel, the knob's bevel and its grooves: bands one pixel wide
  assert.ok(bands.filter((band) => band.width === 1).length >= 10, JSON.stringify(bands));
  const box = await page.box(slider.id);
  // the rows above and below are the same along the slider
  const shot = await page.grab({ x: box.x, y: box.y + y - 1, width: box.width, height: 3 });
  const row = Array.from({ length: shot.width }, (_, x) => shot.at(x, Math.floor(shot.height / 2)));
  // from the first band two pixels wide, which has whole screen pixels
  // of its colour, to the end; the window's own edges are left out
  const first = bands.findIndex((band) => band.width >= 2);
  const inner = bands.slice(first);
  let start = Math.floor(inner[0].start * ratio);
  while (start < row.length && !near(row[start], inner[0].colour, 3)) start++;
  const edges = boundaries(row.slice(start), inner);
  assert.equal(edges.length, inner.length - 1, 'every boundary found');
  for (let i = 1; i < edges.length; i++) {
    const width = edges[i] - edges[i - 1];
    const expected = inner[i].width * ratio;
    assert.ok(
      Math.abs(width - expected) <= 0.2,
      `band ${i} (${showRgb(inner[i].colour)}, ${inner[i].width} CSS pixels) is ` +
        `${width.toFixed(2)} screen pixels wide, not ${expected}`,
    );
  }
}

for (const ratio of [1.25, 1.5, 2, 3])
  test(`at ${ratio} screen pixels to a CSS pixel every band of a slider keeps its width`, async () => {
    const page = await site.open('gyrolet', { ratio });
    try {
      await expectBandsKeepWidths(page, ratio);
      const main = (await page.windows()).find((w) => w.parent === 0);
      // the canvas has the screen's pixels; the program has its CSS pixels
      assert.deepEqual(
        await page.page.$eval('canvas[data-glut-title]', (c) => [c.width, c.height]),
        [Math.round(main.width * ratio), Math.round(main.height * ratio)],
      );
      assert.equal(page.lines[0], reshapeLine(main.width, main.height));
    } finally {
      await page.finish();
    }
  });

test('a page zoomed after its start gives its canvas the new pixels and shows it again', async () => {
  const page = await site.open('gyrolet');
  try {
    const linesBefore = [...page.lines];
    // as a zoom to 150 %: the same screen, fewer and larger CSS pixels
    const { width, height } = page.page.viewport();
    await page.page.setViewport({
      width: Math.round(width / 1.5),
      height: Math.round(height / 1.5),
      deviceScaleFactor: 1.5,
    });
    await page.page.waitForFunction(
      () => document.querySelector('canvas[data-glut-title]').width === 750,
      { timeout: 20000, polling: 'raf' },
    );
    await page.settle();
    await expectBandsKeepWidths(page, 1.5);
    assert.deepEqual(page.lines, linesBefore, 'the program noticed');
  } finally {
    await page.finish();
  }
});

// The box around the pixels that differ between two pictures of one place.
function markedBox(before, after) {
  const changed = changedPixels(before, after);
  assert.ok(changed.length > 0, 'nothing marked');
  const xs = changed.map(([x]) => x);
  const ys = changed.map(([, y]) => y);
  return [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
}

test('the marks of "This frame" are drawn on the screen\'s pixels, where they belong', async () => {
  const boxes = {};
  for (const ratio of [1, 1.5]) {
    const page = await site.open('gyrolet', { ratio });
    try {
      const index = await findLine(page, (line) => line.includes('GL_LINE_LOOP'));
      const before = await page.shown();
      await pointAtLine(page, index);
      boxes[ratio] = markedBox(before, await page.shown());
      const overlay = await page.page.$eval('.calltree-overlay', (c) => [c.width, c.style.width]);
      assert.deepEqual(overlay, [Math.round(500 * ratio), '500px']);
    } finally {
      await page.finish();
    }
  }
  boxes[1].forEach((edge, i) =>
    assert.ok(
      Math.abs(edge * 1.5 - boxes[1.5][i]) <= 3,
      `the mark spans ${boxes[1.5]} at 1.5, ${boxes[1]} at 1`,
    ),
  );
});

// tabrin finds the box under the pointer by the colour of the pixel there,
// which it reads from its own picture in CSS pixels.
test('at 1.5 tabrin picks the box under the pointer and drags it', async () => {
  const page = await site.open('tabrin', { ratio: 1.5 });
  try {
    page.cursor = page.lines.length;
    await page.move(100, 380);
    await page.press(0);
    await page.move(140, 380);
    await page.release(0);
    assert.deepEqual(await page.nextLines(3), [
      mouseLine(0, 0, 100, 380),
      motionLine(140, 380),
      mouseLine(0, 1, 140, 380),
    ]);
    await page.settle();
    const own = await page.page.evaluate(() => {
      const main = document.querySelector('canvas[data-glut-title]');
      const p = window.glutWeb.pixels(+main.dataset.glutWindow);
      return { width: p.width, height: p.height, data: Array.from(p.data) };
    });
    const picture = Image.fromRgba(own.width, own.height, own.data);
    assert.equal(boxMismatches(picture, [0, 1, 0, 6, 0, 0, 0]), '', 'box 1 moved by 1');
  } finally {
    await page.finish();
  }
});
