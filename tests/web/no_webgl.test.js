// A browser without WebGL, and one without JavaScript: the page says, where
// the window would be, what is missing and what to do, and never waits for
// a picture that cannot come.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useBrowser } from './lib/site.js';

const site = useBrowser({ extraFlags: ['--disable-webgl', '--disable-3d-apis'] });

// What the page shows a reader: each element's text, for those shown.
function shownText(page, selector) {
  return page.$eval(selector, (e) => (e.checkVisibility() ? e.textContent.trim() : ''));
}

for (const program of ['tabrin', 'gyrolet'])
  test(`${program} without WebGL: the page names what is missing and what to do`, async () => {
    const page = await site.open(program);
    try {
      const trouble = await shownText(page.page, '#program-trouble');
      assert.match(trouble, /WebGL/);
      assert.match(trouble, /another browser/);
      assert.equal(await shownText(page.page, '#program-status'), '');
      assert.equal(await shownText(page.page, '#glut-windows'), '');
      // the program's own words for it go to the console, and nothing else
      page.problems = page.problems.filter((p) => !/cannot draw with WebGL/.test(p));
    } finally {
      await page.finish();
    }
  });

test("without JavaScript: the page says so in the window's place", async () => {
  const page = await site.browser.newPage();
  try {
    await page.setJavaScriptEnabled(false);
    await page.goto(await site.pageUrl('tabrin'), { waitUntil: 'load' });
    // the words are an element of the page only where scripts do not run
    assert.match(await shownText(page, '.window-frame .program-noscript'), /JavaScript/);
    assert.equal(await shownText(page, '#program-status'), '', 'no "Loading" for ever');
  } finally {
    await page.close();
  }
});
