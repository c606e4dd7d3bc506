// The trace panel beside a program's window, with tabrin's drag as the
// source of lines: it shows the last 1,000 lines, newest at the bottom,
// counts every line printed, and its button clears it while the count
// goes on.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useBrowser } from './lib/site.js';
import { mouseLine } from './lib/vocabulary.js';

const site = useBrowser();

function panel(page) {
  return page.page.evaluate(() => ({
    lines: [...document.querySelectorAll('#trace > *')].map((e) => e.textContent),
    count: document.querySelector('#trace-count').textContent,
  }));
}

// Waits until the panel's count shows `count`.
function counted(page, count) {
  return page.page.waitForFunction(
    (n) => new RegExp(`\\b${n}\\b`).test(document.querySelector('#trace-count').textContent),
    { timeout: 20000 },
    count,
  );
}

// The panel shows what the program printed: `total` lines in all, counted,
// and the last 1,000 of them, newest at the bottom.  Waits for the lines
// to reach the console and the panel's next frame to show them.
async function expectPanel(page, total, what) {
  await page.waitForLines(total);
  assert.equal(page.lines.length, total, `${what}: lines printed`);
  await counted(page, total);
  const shown = await panel(page);
  assert.deepEqual(shown.lines, page.lines.slice(-1000), `${what}: the lines shown`);
}

// Where the drag's motion number `n` goes: no two motions of the test at
// the same place, so that no two of its lines read alike, and a panel that
// shows one line too few or too many cannot look right by chance.
const spot = (n) => [20 + (n % 760), 20 + 7 * Math.floor(n / 760)];

// Motions `from` .. `to` - 1 of the held drag, one line each, sent in one
// task of the page: a burst of more lines than the panel keeps, all before
// its next frame, as a page that stalls gets them.  Input through the
// DevTools protocol cannot promise that no frame comes between, so these
// are pointer events made on the page, from the pointer that holds the
// drag: the mouse, which Chromium numbers 1 (the page heeds no other
// pointer during a drag).
function burst(page, from, to) {
  const points = [];
  for (let n = from; n < to; ++n) points.push(spot(n));
  return page.page.evaluate((list) => {
    const canvas = document.querySelector('canvas[data-glut-title]');
    const box = canvas.getBoundingClientRect();
    for (const [x, y] of list) {
      const move = { clientX: box.left + x, clientY: box.top + y };
      canvas.dispatchEvent(
        new PointerEvent('pointermove', {
          ...move,
          pointerId: 1,
          pointerType: 'mouse',
          isPrimary: true,
          button: -1,
          buttons: 1,
          bubbles: true,
        }),
      );
    }
  }, points);
}

// The count and the last 1,000 lines are checked all along a long stream,
// not only at its end: while the panel fills, as it trims, after a burst of
// more lines than it keeps, and after each clear.
test('the panel keeps the last 1,000 lines, counts them all and clears', async () => {
  const page = await site.open('tabrin');
  try {
    const main = await page.box();
    let total = 1; // the first reshape's line
    await page.move(100, 380);
    await page.press();
    total += 1;
    await expectPanel(page, total, 'after the press');
    // 1,100 motions, each a line, straight through the DevTools protocol;
    // sent fifty at a time, as a fast hand makes them, so that a slow
    // machine does not wait for each one's answer
    for (let i = 0; i < 1100; i += 50) {
      const motions = [];
      for (let n = i; n < i + 50; ++n) {
        const [x, y] = spot(n);
        motions.push(page.page.mouse.move(main.x + x, main.y + y));
      }
      await Promise.all(motions);
      total += 50;
      await expectPanel(page, total, `after ${i + 50} motions`);
    }
    await burst(page, 1100, 2200);
    total += 1100;
    await expectPanel(page, total, 'after a burst of 1,100 lines');
    await burst(page, 2200, 3199);
    total += 999;
    await expectPanel(page, total, 'after a burst of 999 lines');
    await page.move(100, 380);
    await page.release();
    total += 2;
    await expectPanel(page, total, 'after the release');
    assert.equal(page.lines.at(-1), mouseLine(0, 1, 100, 380));

    await page.page.click('#trace-clear');
    let shown = await panel(page);
    assert.deepEqual(shown.lines, []);
    assert.match(shown.count, new RegExp(`\\b${total}\\b`));

    await page.move(100, 380);
    await page.press();
    await page.release();
    total += 2;
    await page.waitForLines(total);
    await counted(page, total);
    shown = await panel(page);
    assert.deepEqual(shown.lines, page.lines.slice(-2));
    await page.expectNoProblems();
  } finally {
    await page.close();
  }
});
