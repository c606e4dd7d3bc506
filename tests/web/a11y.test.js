// What the pages say to a screen reader and whether they pass axe-core:
// every page with no violation of WCAG 2.1 A and AA nor of axe's best
// practices, at its start and once the keyboard has been at work; each
// slider an ARIA slider with its label and its value, kept current as the
// mouse and the keys move it; tabrin's window an application with its
// instructions, whose selection the live region announces; the trace panel
// a log that speaks only when asked.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { axeViolations, findNodes, snapshot } from './lib/a11y.js';
import { setting, useBrowser } from './lib/site.js';
import { fractionAt, programTable, sliderLine } from './lib/vocabulary.js';

const site = useBrowser();
let page;

afterEach(async () => {
  await page?.finish();
  page = null;
});

function valueTexts(programPage) {
  return programPage.page.$$eval('canvas[role="slider"]', (all) =>
    all.map((c) => c.getAttribute('aria-valuetext')),
  );
}

const sliderNames = {
  gyrolet: ['First travel', "Green ellipse's spin", 'Second travel', "Magenta ellipse's spin"],
  velmora: ["Planet's orbit", "First moon's orbit", "Second moon's orbit", "Satellite's orbit"],
};

test('the index passes axe', async () => {
  const server = await site.server(setting('WEB_SITE'));
  const tab = await site.browser.newPage();
  try {
    await tab.goto(`${server.url}index.html`, { waitUntil: 'load' });
    assert.deepEqual(await axeViolations(tab), []);
  } finally {
    await tab.close();
  }
});

for (const program of ['tabrin', 'gyrolet', 'velmora', 'twenty_sliders'])
  test(`${program}'s page passes axe, at its start and with the keyboard at work`, async () => {
    page = await site.open(program);
    assert.deepEqual(await axeViolations(page.page), [], 'at the start');
    // a window with the focus, something selected or stepped, the trace
    // panel speaking
    const windows = await page.windows();
    const target = windows.find((w) => w.parent !== 0) || windows[0];
    await page.tabTo(target.id);
    await page.key('Tab');
    await page.key(program === 'tabrin' ? 'ArrowRight' : 'End');
    await page.page.click('#trace-speak');
    await page.settle();
    assert.deepEqual(await axeViolations(page.page), [], 'at work');
  });

for (const program of ['gyrolet', 'velmora'])
  test(`${program}: a screen reader hears four labelled sliders with their values`, async () => {
    page = await site.open(program);
    let tree = await snapshot(page.page);
    const sliders = () => findNodes(tree, (n) => n.role === 'slider');
    assert.deepEqual(
      sliders().map((n) => [n.name, n.valuemin, n.valuemax, n.value, n.orientation]),
      sliderNames[program].map((name) => [name, 0, 1, 0, 'horizontal']),
    );
    // (Chromium's tree as the DevTools protocol gives it leaves every
    // slider's value text empty, also a plain element's: the attribute it is)
    assert.deepEqual(await valueTexts(page), ['0 degrees', '0 degrees', '0 degrees', '0 degrees']);
    const group = findNodes(tree, (n) => n.role === 'group')[0];
    assert.equal(group.name, programTable[program].title);
    assert.match(findNodes(group, (n) => n.role === 'image')[0].name, /^A (red circle|yellow sun)/);
    // the mouse moves the second slider: its value follows
    const box = await page.box((await page.windows()).filter((w) => w.parent !== 0)[1].id);
    page.cursor = page.lines.length;
    await page.moveOnPage(box.x + 23, box.y + 10);
    await page.press();
    await page.moveOnPage(box.x + 23 + 108, box.y + 10);
    await page.waitForLine(sliderLine(2, fractionAt(131, 480)));
    await page.release();
    await page.settle();
    tree = await snapshot(page.page);
    // (the tree keeps the value in single precision)
    assert.equal(sliders()[1].value, Math.fround(+fractionAt(131, 480).toFixed(6)));
    assert.equal((await valueTexts(page))[1], '90 degrees');
  });

test('tabrin: an application with its instructions, and the selection announced', async () => {
  page = await site.open('tabrin');
  let tree = await snapshot(page.page);
  const application = findNodes(tree, (n) => n.role === 'application')[0];
  assert.equal(application.name, programTable.tabrin.title);
  assert.match(application.description, /^From the keyboard: Tab selects the next box/);
  assert.match(findNodes(application, (n) => n.role === 'image')[0].name, /^Six coloured boxes/);
  const live = await page.page.$eval('#program-says', (e) => e.getAttribute('aria-live'));
  assert.equal(live, 'polite');
  await page.tabTo((await page.windows())[0].id);
  await page.key('Tab');
  await page.key('Tab');
  await page.page.waitForFunction(() =>
    /^Box 2, green/.test(document.getElementById('program-says').textContent),
  );
  await page.key('ArrowRight', true); // box 2 has no room to go right
  tree = await snapshot(page.page);
  const said = findNodes(tree, (n) => n.role === 'StaticText' && /^Box 2/.test(n.name));
  assert.deepEqual(
    said.map((n) => n.name.trim()),
    ['Box 2, green, 0.00 units from the left end of box 1'],
  );
});

test('the trace panel is a log that speaks its lines only when switched on', async () => {
  page = await site.open('tabrin');
  const state = () =>
    page.page.evaluate(() => {
      const log = document.getElementById('trace');
      return [
        log.getAttribute('role'),
        log.getAttribute('aria-live'),
        document.getElementById('trace-speak').checked,
      ];
    });
  assert.deepEqual(await state(), ['log', 'off', false]);
  await page.page.focus('#trace-speak');
  const tree = await snapshot(page.page);
  const focused = findNodes(tree, (n) => n.focused);
  assert.deepEqual(
    focused.map((n) => [n.role, n.name]),
    [['checkbox', 'Read new lines aloud']],
  );
  await page.key(' ');
  assert.deepEqual(await state(), ['log', 'polite', true]);
  await page.key(' ');
  assert.deepEqual(await state(), ['log', 'off', false]);
});
