// The resize grip dragged far, and a program's own reshape asked far: the
// window stops at what the browser can draw (its largest texture and
// viewport), as a window manager stops a window at the screen, with no
// WebGL error and its scene drawn at that size.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { near, white } from './lib/image.js';
import { useBrowser } from './lib/site.js';
import { programTable, reshapeLine } from './lib/vocabulary.js';

const site = useBrowser();
let page;

afterEach(async () => {
  await page?.finish();
  page = null;
});

// The largest picture this browser's WebGL draws, asked of a canvas of the
// test's own.
const largest = () =>
  page.page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const viewport = gl.getParameter(gl.MAX_VIEWPORT_DIMS);
    return Math.min(gl.getParameter(gl.MAX_TEXTURE_SIZE), viewport[0], viewport[1]);
  });

// How each row asks for a window 20,000 pixels wider or higher.
const asks = {
  grip: (dx, dy) => page.dragGrip(dx, dy),
  reshape: async (dx, dy) => {
    const { width, height } = programTable.gyrolet;
    await page.page.evaluate(
      (w, h) => window.glutWeb.reshapeWindow(1, w, h),
      width + dx,
      height + dy,
    );
  },
};

const rows = [
  { how: 'grip', dx: 20000, dy: 0 },
  { how: 'grip', dx: 0, dy: 20000 },
  { how: 'reshape', dx: 20000, dy: 0 },
  { how: 'reshape', dx: 0, dy: 20000 },
];

for (const { how, dx, dy } of rows)
  test(`gyrolet: the ${how} at +${dx} x +${dy} stops at what the browser draws`, async () => {
    page = await site.open('gyrolet');
    const limit = await largest();
    const { width, height } = programTable.gyrolet;
    const expected = [Math.min(width + dx, limit), Math.min(height + dy, limit)];
    page.cursor = page.lines.length;
    await asks[how](dx, dy);
    await page.waitForLine(reshapeLine(...expected));
    await page.settle();
    const main = (await page.windows()).find((w) => w.parent === 0);
    assert.deepEqual([main.width, main.height], expected);
    // the scene drawn: the sliders' tracks along the top, white beside them
    const box = await page.box();
    const corner = await page.grab({ x: box.x, y: box.y, width: 200, height: 100 });
    for (let slider = 1; slider <= 4; ++slider) {
      const y = 20 * (slider - 1) + 10;
      assert.ok(near(corner.at(5, y), white), `white beside slider ${slider}`);
      assert.ok(!near(corner.at(20, y), white), `slider ${slider}'s track drawn`);
    }
  });
