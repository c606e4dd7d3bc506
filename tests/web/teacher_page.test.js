// A teacher's own program on a web page: docs/examples/shade (a grey square
// that a slider sets) built on the installed web kit with glui_web_page,
// and its files copied to a folder of their own as the README says, served
// as any web server serves them.  SHADE_SITES names those folders, one for
// each build (shade.c on the kit in a prefix, shade.cpp on the kit in the
// Debian package), apart by the path delimiter.  On each page: only the
// program's own words, the window with its grip, the trace panel and the
// "This frame" panel; a drag of the knob sets the grey, which both panels
// follow; axe finds nothing, with the slider named as the CMakeLists.txt
// names it; and the page works opened from the disk too.
import assert from 'node:assert/strict';
import { basename, delimiter, dirname, join } from 'node:path';
import { afterEach, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { axeViolations } from './lib/a11y.js';
import { treeLines, waitForTreeLine } from './lib/calltree.js';
import { near, rgbOf, showRgb } from './lib/image.js';
import { ProgramPage } from './lib/page.js';
import { setting, useBrowser } from './lib/site.js';

const site = useBrowser();
let page;

afterEach(async () => {
  await page?.finish();
  page = null;
});

const folders = setting('SHADE_SITES').split(delimiter);

// The program's trace lines (docs/examples/shade/shade.c).
const greyLine = /^grey\((\d\.\d\d)\)$/;
// The square's line in the "This frame" panel (lib/calltree.js treeLines).
const swatchLine = /^\[rgb\((\d+), (\d+), (\d+)\)\] GL_QUADS, 4 vertices$/;

// Where the square's middle is in the 300 x 200 window, and where the
// slider's knob stands at the first Fraction, 0.5: the track runs from 10
// to 290 along y 10..30.
const square = [150, 150];
const knob = [150, 20];

async function openShade(folder) {
  const server = await site.server(folder);
  return ProgramPage.open(site.browser, `${server.url}shade.html`);
}

async function squareColour(programPage) {
  return (await programPage.picture()).at(...square);
}

// What the trace panel shows, line by line.
function traceShown(programPage) {
  return programPage.page.$$eval('#trace > *', (all) => all.map((e) => e.textContent));
}

for (const folder of folders) {
  const build = basename(dirname(folder)); // c_prefix, cxx_debs...

  test(`${build}: the page is the program's own, with the window and both panels`, async () => {
    page = await openShade(folder);
    const seen = await page.page.evaluate(() => ({
      title: document.title,
      heading: document.querySelector('h1').textContent,
      about: document.querySelector('.about').textContent.trim(),
      links: document.links.length,
      text: document.body.innerText,
      parts: ['#glut-windows canvas', '#resize-grip', '#trace', '#calltree'].filter(
        (selector) => !document.querySelector(selector),
      ),
    }));
    assert.equal(seen.title, 'Shade');
    assert.equal(seen.heading, 'Shade');
    assert.equal(seen.about, 'A grey square: the slider sets its grey, from black to white.');
    assert.equal(seen.links, 0, 'a link away from the page');
    assert.deepEqual(seen.parts, [], 'parts missing');
    for (const word of ['tabrin', 'gyrolet', 'velmora', 'Hierarchical', 'C++'])
      assert.ok(!seen.text.includes(word), `the page says "${word}":\n${seen.text}`);
    assert.deepEqual(await page.nextLines(1), ['reshape(300, 200)']);

    const slider = await page.page.$eval('canvas[role="slider"]', (canvas) => ({
      name: canvas.getAttribute('aria-label'),
      value: canvas.getAttribute('aria-valuenow'),
    }));
    assert.equal(slider.name, 'Grey');
    // a knob stands on whole pixels, a little below 0.5 here
    assert.ok(Math.abs(Number(slider.value) - 0.5) < 0.01, `the slider's value ${slider.value}`);
    assert.deepEqual(await axeViolations(page.page), []);
  });

  test(`${build}: a drag of the knob sets the grey, and both panels follow`, async () => {
    page = await openShade(folder);
    const start = await squareColour(page);
    assert.ok(near(start, rgbOf(0.5, 0.5, 0.5)), `the square starts ${showRgb(start)}`);
    await waitForTreeLine(page, 'GL_QUADS, 4 vertices');

    await page.move(...knob);
    await page.press();
    await page.move(knob[0] + 60, knob[1]);
    await page.move(knob[0] + 100, knob[1]);
    await page.release();
    await page.waitFor(
      () => page.lines.filter((line) => greyLine.test(line)).length >= 3,
      () => `no three grey lines for the press and two motions:\n${page.linesSince(0)}`,
    );
    const greys = page.lines.filter((line) => greyLine.test(line));
    const grey = Number(greyLine.exec(greys.at(-1))[1]);
    assert.ok(grey > 0.7, `the knob dragged right set grey ${grey}`);

    const wanted = rgbOf(grey, grey, grey);
    await page.expectPicture((picture) => {
      const now = picture.at(...square);
      return near(now, wanted) ? '' : `the square is ${showRgb(now)}, not ${showRgb(wanted)}`;
    }, 'after the drag');

    await page.settle();
    assert.deepEqual(await traceShown(page), page.lines, 'the trace panel');
    // The square's line in the "This frame" panel, with the square's colour
    // (the trace line rounds the grey to two decimals).
    const lines = await treeLines(page);
    const drawn = lines.map((line) => swatchLine.exec(line)).find(Boolean);
    assert.ok(drawn, `no line of the square in:\n${lines.join('\n')}`);
    const swatch = drawn.slice(1, 4).map(Number);
    assert.ok(near(swatch, wanted), `This frame: the square ${showRgb(swatch)}`);
  });

  test(`${build}: the page works opened from the disk`, async () => {
    page = await ProgramPage.open(site.browser, pathToFileURL(join(folder, 'shade.html')).href);
    assert.deepEqual(await page.nextLines(1), ['reshape(300, 200)']);
    const colour = await squareColour(page);
    assert.ok(near(colour, rgbOf(0.5, 0.5, 0.5)), `the square is ${showRgb(colour)}`);
  });
}
