// Makes the README's picture of the web edition: gyrolet's page in headless
// Chromium, slider 1 dragged a quarter of the way, the large blue ring's
// line pointed at in the "This frame" panel, the window and the panel taken
// together.  Run by tools/pictures through the browser tests' harness:
//   node tools/web-picture.mjs SITE_FOLDER OUT.png
import { closeBrowser, startBrowser } from '../tests/web/lib/browser.js';
import { pointAtLine, treeLines } from '../tests/web/lib/calltree.js';
import { ProgramPage } from '../tests/web/lib/page.js';
import { serve } from '../tests/web/lib/server.js';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node tools/web-picture.mjs SITE_FOLDER OUT.png');
  process.exit(2);
}

const browser = await startBrowser({ width: 1100, height: 900 });
const server = await serve(site);
try {
  const page = await ProgramPage.open(browser, `${server.url}gyrolet.html`);
  await page.page.waitForSelector('#calltree .calltree-line', { timeout: 20000 });
  // slider 1's knob from its rest 108 pixels along: the point travels a
  // quarter turn
  await page.move(33, 10);
  await page.press();
  await page.move(33 + 108, 10);
  await page.release();
  await page.waitForLines(3);
  await page.settle();
  // the second blue ring: the large one around the travelling point
  const rings = (await treeLines(page)).flatMap((line, i) =>
    line.includes('[rgb(0, 0, 255)]') ? [i] : [],
  );
  await pointAtLine(page, rings[1]);
  // no focus ring around the window in the picture
  await page.page.evaluate(() => document.activeElement && document.activeElement.blur());
  // the window with its grip and the panel beside it
  const clip = await page.page.evaluate(() => {
    const a = document.querySelector('.window-frame').getBoundingClientRect();
    const b = document.querySelector('.calltree-panel').getBoundingClientRect();
    const left = Math.floor(Math.min(a.left, b.left)) - 8;
    const top = Math.floor(Math.min(a.top, b.top)) - 8;
    return {
      x: left,
      y: top,
      width: Math.ceil(Math.max(a.right, b.right)) + 8 - left,
      height: Math.ceil(Math.max(a.bottom, b.bottom)) + 8 - top,
    };
  });
  await page.page.screenshot({ clip, type: 'png', path: out });
  await page.expectNoProblems();
  console.log(out);
} finally {
  await closeBrowser(browser);
  await server.close();
}
