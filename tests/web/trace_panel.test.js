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

test('the panel keeps the last 1,000 lines, counts them all and clears', async () => {
  const page = await site.open('tabrin');
  try {
    const main = await page.box();
    await page.move(100, 380);
    await page.press();
    // 1,100 motions, each a line, straight through the DevTools protocol;
    // sent fifty at a time, as a fast hand makes them, so that a slow
    // machine does not wait for each one's answer
    for (let i = 1; i <= 1100; i += 50) {
      const motions = [];
      for (let j = i; j < i + 50; ++j)
        motions.push(page.page.mouse.move(main.x + 100 + (j % 2), main.y + 380));
      await Promise.all(motions);
    }
    await page.release();
    await page.waitForLines(1 + 1 + 1100 + 1);
    await counted(page, 1103);
    let shown = await panel(page);
    assert.deepEqual(shown.lines, page.lines.slice(-1000));
    assert.equal(shown.lines.at(-1), mouseLine(0, 1, 100, 380));

    await page.page.click('#trace-clear');
    shown = await panel(page);
    assert.deepEqual(shown.lines, []);
    assert.match(shown.count, /\b1103\b/);

    await page.move(100, 380);
    await page.press();
    await page.release();
    await page.waitForLines(1105);
    await counted(page, 1105);
    shown = await panel(page);
    assert.deepEqual(shown.lines, page.lines.slice(-2));
    await page.expectNoProblems();
  } finally {
    await page.close();
  }
});
