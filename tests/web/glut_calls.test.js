// The browser GLUT's calls that the differential test cannot show, on the
// teacher programs' pages (teacher/NAME.c): a held key's repeats, ignored
// and then reported; a menu as a keyboard and a screen reader use it, and
// one closed beside it; the cursor a program sets; full screen.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { axeViolations } from './lib/a11y.js';
import { ProgramPage } from './lib/page.js';
import { setting, useBrowser } from './lib/site.js';

const site = useBrowser();

async function openTeacher(name) {
  const server = await site.server(setting('WEB_TEST_SITE'));
  return ProgramPage.open(site.browser, `${server.url}teacher_${name}.html`);
}

// The next `count` lines, each without what follows " at " (the pointer's
// place, which these tests do not set).
async function nextWithout(page, count) {
  return (await page.nextLines(count)).map((line) => line.replace(/ at .*/, ''));
}

async function focusMain(page) {
  const main = (await page.windows()).find((w) => w.parent === 0);
  await page.tabTo(main.id);
}

test('a held key repeats as a release and a press, unless the window ignores repeats', async () => {
  const page = await openTeacher('keys');
  try {
    await focusMain(page);
    const keyboard = page.page.keyboard;
    await keyboard.down('d');
    await keyboard.down('d'); // a repeat, ignored
    await keyboard.up('d');
    assert.deepEqual(await nextWithout(page, 2), ['key down 100', 'key up 100']);
    await page.key('r'); // from now on the window hears repeats
    assert.deepEqual(await nextWithout(page, 2), ['key down 114', 'key up 114']);
    await keyboard.down('ArrowRight');
    await keyboard.down('ArrowRight');
    await keyboard.up('ArrowRight');
    assert.deepEqual(await nextWithout(page, 4), [
      'special down 102',
      'special up 102',
      'special down 102',
      'special up 102',
    ]);
  } finally {
    await page.finish();
  }
});

// The open menus: for each, its entries' names and whether each opens a
// submenu; and the name of the entry that has the focus.
function menusShown(page) {
  return page.page.evaluate(() => ({
    menus: Array.from(document.querySelectorAll('[role=menu]')).map((menu) =>
      Array.from(menu.querySelectorAll('[role=menuitem]')).map(
        (item) => item.textContent + (item.getAttribute('aria-haspopup') === 'menu' ? ' >' : ''),
      ),
    ),
    focused: document.activeElement ? document.activeElement.textContent : null,
  }));
}

async function expectNoMenu(page) {
  await page.page.waitForFunction(() => !document.querySelector('[role=menu]'), {
    timeout: 20000,
  });
}

test('a menu is worked by the keyboard and passes axe, and Escape closes it', async () => {
  const page = await openTeacher('menu');
  try {
    await page.move(50, 50);
    await page.press(2);
    await page.release(2);
    assert.deepEqual(await menusShown(page), {
      menus: [['Red', 'Green', 'More >']],
      focused: 'Red',
    });
    assert.deepEqual(await axeViolations(page.page), [], 'with the menu up');
    await page.key('ArrowDown');
    await page.key('Enter');
    assert.deepEqual(await page.nextLines(1), ['menu 2 value 1']);
    await expectNoMenu(page);

    // the context-menu key opens it on the window that has the focus
    await page.key('ContextMenu');
    await page.key('End');
    await page.key('ArrowRight');
    assert.deepEqual(await menusShown(page), {
      menus: [
        ['Red', 'Green', 'More >'],
        ['Blue', 'Yellow'],
      ],
      focused: 'Blue',
    });
    await page.key('ArrowLeft');
    assert.deepEqual(await menusShown(page), {
      menus: [['Red', 'Green', 'More >']],
      focused: 'More',
    });
    await page.key('ArrowRight');
    await page.key('ArrowDown');
    await page.key('Enter');
    assert.deepEqual(await page.nextLines(1), ['menu 1 value 3']);
    await expectNoMenu(page);

    await page.key('ContextMenu');
    await page.key('Escape');
    await expectNoMenu(page);
    // nothing was chosen: the next line is the program's own
    await page.move(200, 180);
    await page.click(0);
    assert.deepEqual(await page.nextLines(1), ['mouse 0 down at 200 180']);
  } finally {
    await page.finish();
  }
});

test('a press beside a menu closes it and reaches no window', async () => {
  const page = await openTeacher('menu');
  try {
    await page.move(50, 50);
    await page.press(2);
    await page.release(2);
    await page.move(200, 180);
    await page.click(0);
    await expectNoMenu(page);
    await page.move(190, 170);
    await page.click(0);
    assert.deepEqual(await page.nextLines(1), ['mouse 0 down at 190 170']);
  } finally {
    await page.finish();
  }
});

test("the cursor is the program's, and full screen reshapes the window", async () => {
  const page = await openTeacher('query');
  try {
    assert.deepEqual(await page.nextLines(1), ['reshape 220 140']);
    const cursor = await page.page.$eval(
      'canvas[data-glut-title]',
      (c) => getComputedStyle(c).cursor,
    );
    assert.equal(cursor, 'crosshair');
    await focusMain(page);
    await page.key('f');
    // the browser's full screen, or the page's whole view where the
    // browser refuses it
    const [line] = await page.nextLines(1);
    const sizes = await page.page.evaluate(() => ({
      screen: `reshape ${screen.width} ${screen.height}`,
      view: `reshape ${window.innerWidth} ${window.innerHeight}`,
    }));
    assert.ok([sizes.screen, sizes.view].includes(line), `${line}, not ${JSON.stringify(sizes)}`);
    await page.settle();
    const box = await page.box();
    assert.deepEqual(`reshape ${box.width} ${box.height}`, line);
  } finally {
    await page.finish();
  }
});
