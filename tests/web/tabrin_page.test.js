// tabrin's page from the keyboard: where a key says the pointer is, before
// the pointer has been on the page and after, and the live region, which
// empties when Tab takes the keyboard out of the window and the selection
// with it.
import assert from 'node:assert/strict';
import { afterEach, beforeEach, test } from 'node:test';
import { useBrowser } from './lib/site.js';
import { keyboardLine, specialLine } from './lib/vocabulary.js';

const site = useBrowser();
const control = 114;
const tab = 9;
let page;
let main; // the main window's page box

beforeEach(async () => {
  page = await site.open('tabrin');
  const windows = await page.windows();
  await page.tabTo(windows.find((w) => w.parent === 0).id);
  page.cursor = page.lines.length;
  main = await page.box();
});

afterEach(async () => {
  await page?.finish();
  page = null;
});

// The window's middle, which a key reports before the pointer has been on
// the page, as if the pointer rested there.
const middle = () => [Math.floor(main.width / 2), Math.floor(main.height / 2)];

// Where the pointer is before each row's key, and where the key says it
// is, in the window's pixels.
const places = [
  { name: 'before the pointer has been on the page', move: null, at: middle },
  { name: 'over the window', move: () => [50, 60], at: () => [50, 60] },
  { name: 'on the page beside it', move: () => [-3, 20], at: () => [-3, 20] },
];

for (const row of places)
  test(`a key ${row.name} reports the pointer's place`, async () => {
    const expected = row.at();
    if (row.move) await page.move(...row.move());
    await page.key('Control');
    assert.deepEqual(await page.nextLines(1), [specialLine(control, ...expected)]);
  });

const says = () => page.page.$eval('#program-says', (e) => e.textContent);

for (const { name, shift } of [
  { name: 'Tab past box 6', shift: false },
  { name: 'Shift+Tab before box 1', shift: true },
])
  test(`${name} leaves the window and empties the live region`, async () => {
    for (let box = 1; box <= 6; ++box) await page.key('Tab', shift);
    await page.waitFor(
      () => page.lines.filter((line) => line === keyboardLine(tab, ...middle())).length === 6,
      () => `six Tabs:\n${page.linesSince(0)}`,
    );
    assert.match(await says(), shift ? /^Box 1, red/ : /^Box 6, cyan/);
    await page.key('Tab', shift);
    await page.page.waitForFunction(() => !document.getElementById('program-says').textContent, {
      timeout: 20000,
    });
    assert.equal(await page.focusedWindow(), 0);
  });
