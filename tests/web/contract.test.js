// The page's side of the browser's GLUT takes every number it shares with
// the program (event kinds, the frame record's layout) from the program at
// start, and refuses to start, naming what is missing, when the two
// disagree: here the program's description loses one field on its way.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useBrowser } from './lib/site.js';

const site = useBrowser();

// Drops `field` of `group` from the program's description as the page
// parses it.
function dropFromContract([group, field]) {
  const parse = JSON.parse;
  JSON.parse = (text, ...rest) => {
    const value = parse(text, ...rest);
    if (value && value.pointer && value.call && value[group]) delete value[group][field];
    return value;
  };
}

for (const missing of [
  ['pointer', 'drag'],
  ['key', 'specialUp'],
  ['call', 'kept'],
])
  test(`a program without ${missing.join('.')} stops the page at start`, async () => {
    const page = await site.browser.newPage();
    try {
      const error = new Promise((resolve) => page.on('pageerror', resolve));
      await page.evaluateOnNewDocument(dropFromContract, missing);
      await page.goto(await site.pageUrl('gyrolet'), { waitUntil: 'load' });
      let timer;
      const bound = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error('the page started')), 20000);
      });
      const message = String(
        (await Promise.race([error, bound]).finally(() => clearTimeout(timer))).message,
      );
      assert.match(message, new RegExp(`disagree.*${missing.join('\\.')}`));
      assert.equal(await page.evaluate(() => window.glutWeb === undefined), true);
    } finally {
      await page.close();
    }
  });
