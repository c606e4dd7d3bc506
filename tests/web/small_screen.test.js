// A phone's screen, 375 pixels wide: the main window is fitted to it as it
// first appears (a reshape, as a window manager gives), nothing of the page
// runs off the screen, and a swipe up on the window scrolls the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useBrowser } from './lib/site.js';
import { programTable, reshapeLine } from './lib/vocabulary.js';

const screen = { width: 375, height: 640 };
const site = useBrowser(screen);

for (const program of ['tabrin', 'gyrolet'])
  test(`${program} on a screen ${screen.width} pixels wide`, async () => {
    const page = await site.open(program);
    try {
      const { height } = programTable[program];
      const main = (await page.windows()).find((w) => w.parent === 0);
      assert.ok(main.width < screen.width, `the window is ${main.width} wide`);
      assert.deepEqual(page.lines.slice(0, 1), [reshapeLine(main.width, height)]);
      const edges = await page.page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        grip: document.getElementById('resize-grip').getBoundingClientRect().right,
      }));
      assert.ok(edges.page <= screen.width, `the page is ${edges.page} wide`);
      assert.ok(edges.grip <= screen.width, `the grip ends at ${edges.grip}`);
    } finally {
      await page.finish();
    }
  });

test('a swipe up on the window scrolls the page and ends the press it began', async () => {
  const page = await site.open('tabrin');
  try {
    const before = page.lines.length;
    await page.page.$eval('canvas[data-glut-title]', (c) => c.scrollIntoView());
    await page.page.waitForFunction(() => window.scrollY > 0, { timeout: 20000 });
    const scrolled = await page.page.evaluate(() => window.scrollY);
    const box = await page.box();
    const cdp = await page.page.createCDPSession();
    const x = box.x + 100;
    const finger = (type, y) =>
      cdp.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: type === 'touchEnd' ? [] : [{ id: 0, x, y }],
      });
    await finger('touchStart', box.y + 300);
    for (let y = box.y + 280; y >= box.y + 20; y -= 20) await finger('touchMove', y);
    await finger('touchEnd');
    await cdp.detach();
    await page.page.waitForFunction((from) => window.scrollY > from, { timeout: 20000 }, scrolled);
    // the press that began it is the program's, and the page's scroll ends
    // it with a release, as a drag's end
    const lines = page.lines.slice(before);
    assert.match(lines[0] ?? '', /"mouse\(0, 0, 100, 300\)"/, lines.join('\n'));
    await page.waitFor(
      () => /"mouse\(0, 1, /.test(page.lines[page.lines.length - 1]),
      () => `no release:\n${page.linesSince(before)}`,
    );
  } finally {
    await page.finish();
  }
});
