// The browser takes a window's WebGL context away and gives it back: the
// page says that the picture is paused, the program runs on (a drag goes
// on, its trace lines with it), and once the context is back every window
// is drawn again as it should be.  A context that never comes back is
// told, with how to start again.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { boxMismatches, viewerFlaws, viewers } from './lib/expected.js';
import { useBrowser } from './lib/site.js';
import { motionLine, mouseLine, programTable } from './lib/vocabulary.js';

const site = useBrowser();
let page;

afterEach(async () => {
  // Chromium's own note of the loss that the test asked for is no trouble
  if (page) page.problems = page.problems.filter((p) => !/loseContext: context lost/.test(p));
  await page?.finish();
  page = null;
});

// Loses (or restores) the context of the main window's canvas through
// WebGL's own extension for it, and waits until the page has heard.
async function loseContext() {
  await page.page.evaluate(() => {
    const gl = document.querySelector('canvas[data-glut-title]').getContext('webgl');
    window.testLoseContext = gl.getExtension('WEBGL_lose_context');
    window.testLoseContext.loseContext();
  });
  await page.page.waitForFunction(() => !document.getElementById('program-trouble').hidden, {
    timeout: 20000,
  });
}

async function restoreContext() {
  await page.page.evaluate(() => window.testLoseContext.restoreContext());
  await page.page.waitForFunction(() => document.getElementById('program-trouble').hidden, {
    timeout: 20000,
  });
}

const trouble = () => page.page.$eval('#program-trouble', (e) => e.textContent);

async function expectLine(line) {
  assert.deepEqual(await page.nextLines(1), [line]);
}

test('tabrin: a drag goes on through a lost context, and the picture is right after', async () => {
  page = await site.open('tabrin');
  page.cursor = page.lines.length;
  await page.move(100, 380);
  await page.press(0);
  await expectLine(mouseLine(0, 0, 100, 380));
  await page.move(140, 380);
  await expectLine(motionLine(140, 380));
  await loseContext();
  assert.match(await trouble(), /paused/);
  await page.move(180, 380);
  await expectLine(motionLine(180, 380));
  await restoreContext();
  await page.expectPicture((p) => boxMismatches(p, [0, 2, 0, 6, 0, 0, 0]), 'box 1 moved by 2');
  await page.move(220, 380);
  await expectLine(motionLine(220, 380));
  await page.release(0);
  await expectLine(mouseLine(0, 1, 220, 380));
  await page.expectPicture((p) => boxMismatches(p, [0, 3, 0, 6, 0, 0, 0]), 'box 1 moved by 3');
});

test('gyrolet: every subwindow is drawn again after a lost context comes back', async () => {
  page = await site.open('gyrolet');
  const { width, height } = programTable.gyrolet;
  const whole = (p) => viewerFlaws(p, width, height, viewers.gyrolet.bigRing);
  await page.expectPicture(whole, 'gyrolet at start');
  for (let round = 0; round < 2; ++round) {
    await loseContext();
    await restoreContext();
    await page.expectPicture(whole, `gyrolet after loss ${round + 1}`);
  }
});

test('a context that does not come back is told, with how to start again', async () => {
  page = await site.open('velmora');
  await loseContext();
  await page.page.waitForFunction(
    () => /Reload the page/.test(document.getElementById('program-trouble').textContent),
    { timeout: 20000 },
  );
  // and comes back late all the same
  await restoreContext();
  const { width, height } = programTable.velmora;
  await page.expectPicture(
    (p) => viewerFlaws(p, width, height, viewers.velmora.bigRing),
    'velmora after a late restore',
  );
});
