// Makes the README's pictures of the web edition: gyrolet's page in
// headless Chromium, slider 1 dragged a quarter of the way, the large blue
// ring's line pointed at in the "This frame" panel, the window and the
// panel taken together; and, with EDITED.png, gyrolet with the green
// ellipse's spin a quarter turn and one edit made in the panel, its
// rotation moved after its translation.  Run by tools/pictures through the
// browser tests' harness:
//   node tools/web-picture.mjs SITE_FOLDER OUT.png [EDITED.png]
import { closeBrowser, startBrowser } from '../tests/web/lib/browser.js';
import { pointAtLine, treeLines } from '../tests/web/lib/calltree.js';
import { chooseLine, clickControl, lineWhere } from '../tests/web/lib/edits.js';
import { ProgramPage } from '../tests/web/lib/page.js';
import { serve } from '../tests/web/lib/server.js';

const [site, out, edited] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node tools/web-picture.mjs SITE_FOLDER OUT.png [EDITED.png]');
  process.exit(2);
}

// The window with its grip (and what is said below it) and the panel
// beside it.
const windowAndPanel = (page) =>
  page.page.evaluate(() => {
    const boxes = ['.window-frame', '.calltree-panel', '.calltree-badge:not([hidden])']
      .map((selector) => document.querySelector(selector))
      .filter(Boolean)
      .map((element) => element.getBoundingClientRect());
    const left = Math.floor(Math.min(...boxes.map((b) => b.left))) - 8;
    const top = Math.floor(Math.min(...boxes.map((b) => b.top))) - 8;
    return {
      x: left,
      y: top,
      width: Math.ceil(Math.max(...boxes.map((b) => b.right))) + 8 - left,
      height: Math.ceil(Math.max(...boxes.map((b) => b.bottom))) + 8 - top,
    };
  });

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
  await page.page.screenshot({ clip: await windowAndPanel(page), type: 'png', path: out });
  await page.expectNoProblems();
  console.log(out);

  if (edited) {
    const other = await ProgramPage.open(browser, `${server.url}gyrolet.html`);
    await other.page.waitForSelector('#calltree .calltree-line', { timeout: 20000 });
    // slider 2's knob a quarter of the way: the green ellipse's spin
    await other.move(33, 30);
    await other.press();
    await other.move(33 + 108, 30);
    await other.release();
    await other.waitForLines(3);
    await other.settle();
    await chooseLine(other, await lineWhere(other, (line) => line.startsWith('glRotatef')));
    await clickControl(other, 'calltree-move-down', 1);
    await other.page.evaluate(() => {
      document.activeElement?.blur();
      window.scrollTo(0, 0);
    });
    await other.moveOnPage(1, 1);
    await other.settle();
    await other.page.screenshot({ clip: await windowAndPanel(other), type: 'png', path: edited });
    await other.expectNoProblems();
    console.log(edited);
  }
} finally {
  await closeBrowser(browser);
  await server.close();
}
