// A teacher's page on the kit with twenty sliders (programs/twenty_sliders.cpp),
// more windows than Chromium keeps WebGL contexts on a page: every slider
// shows, and every one of them works, the first ones created as well as the
// last.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { near, showRgb } from './lib/image.js';
import { useBrowser } from './lib/site.js';
import { fractionAt, kitColours, programTable, reshapeLine, sliderLine } from './lib/vocabulary.js';

const site = useBrowser();

// Slider n (1 .. 20): the pixel of its knob face with the knob `knob`
// pixels into its track, and where to press on it, in window pixels.
function knobPoint(n, knob) {
  if (n <= 16) return [10 + knob, 20 * (n - 1) + 10];
  return [500 + 25 * (n - 17) + 10, 320 - knob];
}

async function knobsAt(page, knobs) {
  await page.settle();
  const picture = await page.picture();
  const wrong = [];
  knobs.forEach((knob, i) => {
    const n = i + 1;
    const [x, y] = knobPoint(n, knob);
    // the face's middle, 10 pixels across the track
    const face = n <= 16 ? picture.at(x + 10, y) : picture.at(x, y - 10);
    if (!near(face, kitColours.knobFace))
      wrong.push(`slider ${n}: ${showRgb(face)} at its knob ${knob}`);
  });
  return wrong;
}

test('twenty sliders all show and every one of them works', async () => {
  const page = await site.open('twenty_sliders');
  try {
    const { width, height } = programTable.twenty_sliders;
    assert.deepEqual(page.lines, [reshapeLine(width, height)]);
    const windows = await page.windows();
    assert.equal(windows.filter((w) => w.parent !== 0).length, 20);
    assert.equal(await page.page.$$eval('canvas[data-glut-window]', (c) => c.length), 21);
    assert.deepEqual(await knobsAt(page, new Array(20).fill(23)), []);

    // each knob dragged 108 pixels along its track, the first created first
    page.cursor = page.lines.length;
    for (let n = 1; n <= 20; ++n) {
      const [x, y] = knobPoint(n, 23);
      const [toX, toY] = knobPoint(n, 23 + 108);
      await page.move(x, y);
      await page.press();
      await page.move(toX, toY);
      await page.release();
      const length = n <= 16 ? 480 : 320;
      assert.deepEqual(await page.nextLines(2), [
        sliderLine(n, 0),
        sliderLine(n, fractionAt(23 + 108, length)),
      ]);
      // pass over the track beside the knob, so that it is drawn unlit
      const [awayX, awayY] = knobPoint(n, 250);
      await page.move(awayX, awayY);
    }
    assert.deepEqual(await knobsAt(page, new Array(20).fill(23 + 108)), []);
    // and the bars below follow the Fractions: each risen to the same height
    const picture = await page.picture();
    for (let i = 0; i < 20; ++i) {
      const x = 10 + 29 * i + 10;
      assert.ok(!near(picture.at(x, 439), [255, 255, 255]), `bar ${i + 1} did not rise`);
    }
    await page.expectNoProblems();
  } finally {
    await page.close();
  }
});
