// A finger on an upright slider (programs/twenty_sliders.cpp has four)
// drags its knob up and down, and the page does not scroll under it; on a
// slider that lies along the window, the same swipe scrolls the page, as on
// the rest of the window.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useBrowser } from './lib/site.js';
import { fractionAt, sliderLine } from './lib/vocabulary.js';

// a screen lower than the page, so that a swipe has somewhere to scroll
const site = useBrowser({ width: 1000, height: 400 });

// One finger's swipe from (x, y) by `dy` in steps of 10 pixels, in the main
// window's pixels.
async function swipe(page, x, y, dy) {
  const main = await page.box();
  const cdp = await page.page.createCDPSession();
  const finger = (type, at) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{ id: 0, x: main.x + x, y: main.y + at }],
    });
  try {
    await finger('touchStart', y);
    for (let step = 1; step <= Math.abs(dy) / 10; ++step)
      await finger('touchMove', y + Math.sign(dy) * 10 * step);
    await finger('touchEnd');
  } finally {
    await cdp.detach();
  }
}

const scrolled = (page) => page.page.evaluate(() => window.scrollY);

test('a finger drags an upright knob up and the page stays', async () => {
  const page = await site.open('twenty_sliders');
  try {
    const [before, first] = [await scrolled(page), page.lines.length];
    // slider 17: 20 x 320 at (500, 0), its knob 23 pixels up from its bottom
    await swipe(page, 510, 320 - 23, -100);
    await page.waitFor(
      () => page.lines.at(-1) === sliderLine(17, fractionAt(123, 320)),
      () => `the knob did not follow the finger:\n${page.linesSince(first)}`,
    );
    const lines = page.lines.slice(first);
    assert.equal(lines[0], sliderLine(17, 0));
    // one line a move, each further up
    assert.equal(lines.length, 11, lines.join('\n'));
    await page.settle();
    assert.equal(await scrolled(page), before, 'the page scrolled');
  } finally {
    await page.finish();
  }
});

test('the same swipe on a slider along the window scrolls the page', async () => {
  const page = await site.open('twenty_sliders');
  try {
    const before = await scrolled(page);
    await swipe(page, 300, 310, -100);
    await page.page.waitForFunction((from) => window.scrollY > from, { timeout: 20000 }, before);
  } finally {
    await page.finish();
  }
});
