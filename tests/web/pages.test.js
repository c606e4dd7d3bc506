// The site as a visitor meets it: the index and each program's page,
// served over HTTP and opened from disk, each program's first picture as
// the X tests expect it, one canvas pixel per CSS pixel and crisp on a
// high-density screen, and nothing asked of the network but the site's own
// files.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { boxMismatches, initialOffsets, viewerFlaws, viewers } from './lib/expected.js';
import { ProgramPage } from './lib/page.js';
import { programs, setting, useBrowser } from './lib/site.js';
import { mouseLine, reshapeLine, sliderLine } from './lib/vocabulary.js';

const site = useBrowser();

// "" when the first picture of `program` is what the X tests expect.
function firstPictureFlaws(program, picture) {
  if (program === 'tabrin') return boxMismatches(picture, initialOffsets);
  const { width, height } = programs[program];
  return viewerFlaws(picture, width, height, viewers[program].bigRing);
}

async function expectFirstPicture(page, program) {
  const { title, width, height } = programs[program];
  assert.deepEqual(page.lines, [reshapeLine(width, height)]);
  const canvas = await page.page.$eval('canvas[data-glut-title]', (c) => ({
    title: c.dataset.glutTitle,
    width: c.width,
    height: c.height,
    cssWidth: c.getBoundingClientRect().width,
    cssHeight: c.getBoundingClientRect().height,
  }));
  assert.deepEqual(canvas, { title, width, height, cssWidth: width, cssHeight: height });
  assert.equal(firstPictureFlaws(program, await page.picture()), '');
  await page.expectNoProblems();
}

for (const program of ['tabrin', 'gyrolet', 'velmora'])
  test(`${program}'s page shows its first picture, served`, async () => {
    const page = await site.open(program);
    try {
      await expectFirstPicture(page, program);
    } finally {
      await page.close();
    }
  });

for (const program of ['tabrin', 'gyrolet', 'velmora'])
  test(`${program}'s page works opened from disk`, async () => {
    const page = await site.openFromDisk(program);
    try {
      await expectFirstPicture(page, program);
      // and takes input there too: a click on box 1, or on the first knob
      page.cursor = page.lines.length;
      await page.move(program === 'tabrin' ? 100 : 33, program === 'tabrin' ? 380 : 10);
      await page.press();
      await page.release();
      const expected =
        program === 'tabrin'
          ? [mouseLine(0, 0, 100, 380), mouseLine(0, 1, 100, 380)]
          : [sliderLine(1, 0)];
      assert.deepEqual(await page.nextLines(expected.length), expected);
      await page.expectNoProblems();
    } finally {
      await page.close();
    }
  });

test('the index links to the three program pages, and each link leads to one', async () => {
  const server = await site.server(setting('WEB_SITE'));
  const page = await site.browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
  try {
    await page.goto(`${server.url}index.html`, { waitUntil: 'load' });
    const links = await page.$$eval('a[href]', (as) => as.map((a) => a.getAttribute('href')));
    for (const program of ['tabrin', 'gyrolet', 'velmora'])
      assert.ok(links.includes(`${program}.html`), `no link to ${program}.html in ${links}`);
    for (const link of links.filter((l) => !/^[a-z]+:/.test(l) && !l.startsWith('#'))) {
      const response = await fetch(new URL(link, server.url));
      assert.equal(response.status, 200, link);
    }
    const outside = server.requests.filter((r) => r.includes('..'));
    assert.deepEqual(outside, []);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

// At two device pixels per CSS pixel each canvas pixel must come out as a
// 2 x 2 block of one colour: the picture scaled without smoothing.  tabrin's
// box edges, where smoothing would blend two colours, show it.
test('a window is drawn crisp on a high-density screen', async () => {
  const context = await site.browser.createBrowserContext();
  try {
    const tab = await context.newPage();
    await tab.setViewport({ width: 1600, height: 1000, deviceScaleFactor: 2 });
    const program = new ProgramPage(tab, await site.pageUrl('tabrin'));
    await tab.goto(program.url, { waitUntil: 'load' });
    await program.settle({ firstFrame: true });
    const box = await program.box();
    const picture = await program.grab({ x: box.x, y: box.y, width: 400, height: 400 });
    assert.deepEqual([picture.width, picture.height], [800, 800]);
    let blurred = 0;
    for (let y = 0; y < picture.height; y += 2)
      for (let x = 0; x < picture.width; x += 2) {
        const c = picture.at(x, y).join();
        if (
          picture.at(x + 1, y).join() !== c ||
          picture.at(x, y + 1).join() !== c ||
          picture.at(x + 1, y + 1).join() !== c
        )
          ++blurred;
      }
    assert.equal(blurred, 0, 'canvas pixels smeared over their neighbours');
    await program.expectNoProblems();
  } finally {
    await context.close();
  }
});
