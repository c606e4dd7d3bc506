// The "This frame" panel of the program pages: the tree of each frame's GL
// calls, how it follows a drag, the shape or the frame marked for the line
// pointed at (over the window, never in the program's own pixels), the
// subwindows' frames on request and the copy as text.  Every test ends with
// no WebGL error and no uncaught exception on the page.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import {
  canvasPixels,
  changedPixels,
  farFrom,
  findLine,
  pointAtLine,
  pixelsWhere,
  treeLines,
  waitForTreeLine,
} from './lib/calltree.js';
import { near } from './lib/image.js';
import { useBrowser } from './lib/site.js';
import { programTable, sliderLine } from './lib/vocabulary.js';

const site = useBrowser();
let page = null;

afterEach(async () => {
  await page?.finish();
  page = null;
});

async function open(program) {
  page = await site.open(program);
  await page.page.waitForSelector('#calltree .calltree-line', { timeout: 20000 });
  return page;
}

// A member: its scale, then its outline of 101 vertices in its colour.
const loop = (colour) => `[rgb(${colour})] GL_LINE_LOOP, 101 vertices`;
const red = '255, 0, 0';
const green = '0, 255, 0';
const blue = '0, 0, 255';
const magenta = '255, 0, 255';
const yellow = '255, 255, 0';
const grey = '178, 178, 178'; // 0.7 as a float, times 255, rounded

const frameStart = [
  'glViewport(0, 0, 500, 520)',
  'glClear(GL_COLOR_BUFFER_BIT)',
  'glMatrixMode(GL_MODELVIEW)',
  'glLoadIdentity',
];

const firstTrees = {
  gyrolet: [
    ...frameStart,
    'glPushMatrix',
    '  glScalef(3.000, 3.000, 1)',
    `  ${loop(red)}`,
    'glPopMatrix',
    'glTranslatef(3.000, 0.000, 0)',
    'glPushMatrix',
    '  glPushMatrix',
    '    glScalef(0.750, 0.750, 1)',
    `    ${loop(blue)}`,
    '  glPopMatrix',
    '  glRotatef(0.000, 0, 0, 1)',
    '  glTranslatef(0.750, 0.000, 0)',
    '  glScalef(0.200, 0.300, 1)',
    `  ${loop(green)}`,
    'glPopMatrix',
    'glPushMatrix',
    '  glPushMatrix',
    '    glScalef(1.500, 1.500, 1)',
    `    ${loop(blue)}`,
    '  glPopMatrix',
    '  glTranslatef(1.500, 0.000, 0)',
    '  glPushMatrix',
    '    glScalef(0.300, 0.300, 1)',
    `    ${loop(green)}`,
    '  glPopMatrix',
    '  glRotatef(0.000, 0, 0, 1)',
    '  glTranslatef(0.300, 0.000, 0)',
    '  glScalef(0.200, 0.100, 1)',
    `  ${loop(magenta)}`,
    'glPopMatrix',
  ],
  velmora: [
    ...frameStart,
    ...['glPushMatrix', '  glScalef(0.500, 0.500, 1)', `  ${loop(yellow)}`, 'glPopMatrix'],
    ...['glPushMatrix', '  glScalef(3.000, 3.000, 1)', `  ${loop(grey)}`, 'glPopMatrix'],
    'glRotatef(0.000, 0, 0, 1)',
    'glTranslatef(3.000, 0.000, 0)',
    ...['glPushMatrix', '  glScalef(0.200, 0.200, 1)', `  ${loop(red)}`, 'glPopMatrix'],
    ...['glPushMatrix', '  glScalef(0.750, 0.750, 1)', `  ${loop(grey)}`, 'glPopMatrix'],
    ...['glPushMatrix', '  glScalef(1.500, 1.500, 1)', `  ${loop(grey)}`, 'glPopMatrix'],
    'glPushMatrix',
    '  glRotatef(0.000, 0, 0, 1)',
    '  glTranslatef(0.750, 0.000, 0)',
    ...['  glPushMatrix', '    glScalef(0.200, 0.300, 1)', `    ${loop(green)}`, '  glPopMatrix'],
    'glPopMatrix',
    'glRotatef(0.000, 0, 0, 1)',
    'glTranslatef(1.500, 0.000, 0)',
    ...['glPushMatrix', '  glScalef(0.100, 0.100, 1)', `  ${loop(blue)}`, 'glPopMatrix'],
    ...['glPushMatrix', '  glScalef(0.300, 0.300, 1)', `  ${loop(grey)}`, 'glPopMatrix'],
    'glRotatef(0.000, 0, 0, 1)',
    'glTranslatef(0.300, 0.000, 0)',
    ...['glPushMatrix', '  glScalef(0.200, 0.100, 1)', `  ${loop(magenta)}`, 'glPopMatrix'],
  ],
};

for (const program of ['gyrolet', 'velmora'])
  test(`${program}'s first frame gives its tree of calls`, async () => {
    await open(program);
    assert.deepEqual(await treeLines(page), firstTrees[program]);
  });

// Slider 1's knob, centred 23 pixels into the track, dragged along its row.
const knobX = 10 + 23;
const sliderRow = 10;

// The first line of the tree whose call `name` starts with, as a number list.
const numbersOf = (line) =>
  line
    .slice(line.indexOf('(') + 1, line.indexOf(')'))
    .split(', ')
    .map(Number);

// What slider 1 sets up at Fraction f: gyrolet's travel, velmora's orbit.
const followers = {
  gyrolet: {
    index: 8,
    call: 'glTranslatef',
    expect: (f) => [3 * Math.cos(f * 2 * 3.14159265), 3 * Math.sin(f * 2 * 3.14159265), 0],
    at108: 'glTranslatef(-0.011, 3.000, 0)',
  },
  velmora: {
    index: 12,
    call: 'glRotatef',
    expect: (f) => [f * 360, 0, 0, 1],
    at108: 'glRotatef(90.209, 0, 0, 1)',
  },
};

// The main window's tree, waited for once the page has drawn everything
// pending, against what the program's last frame drew with slider 1 at
// `fraction`: the first frame's calls, but for slider 1's call, whose
// numbers follow the Fraction.
async function expectTreeAt(program, follow, fraction, what) {
  await page.settle();
  const lines = await treeLines(page);
  const line = lines[follow.index];
  const others = (tree) => tree.map((l, i) => (i === follow.index ? 'slider 1' : l));
  assert.deepEqual(others(lines), others(firstTrees[program]), `${what}: the tree`);
  assert.ok(line.startsWith(`${follow.call}(`), `${what}: ${line}`);
  const wanted = follow.expect(fraction);
  numbersOf(line).forEach((v, i) =>
    assert.ok(Math.abs(v - wanted[i]) < 0.0015, `${what}: ${line} at ${fraction}`),
  );
}

// The whole tree is checked at several points of one drag, forwards and
// back, each time against the program's last frame.
for (const [program, follow] of Object.entries(followers))
  test(`${program}'s tree follows a drag of slider 1, frame by frame`, async () => {
    await open(program);
    await page.move(knobX, sliderRow);
    await page.press();
    await page.waitForLine(sliderLine(1, 0));
    await expectTreeAt(program, follow, 0, 'at the press');
    for (const step of [36, 72, 144, 250, 190, 60, 108]) {
      await page.move(knobX + step, sliderRow);
      await page.waitForLine(sliderLine(1, step / 431));
      const fraction = Number(page.lines[page.cursor - 1].match(/\(([0-9.]+)\)/)[1]);
      await expectTreeAt(program, follow, fraction, `dragged by ${step}`);
    }
    await page.release();
    assert.equal((await treeLines(page))[follow.index], follow.at108);
    assert.equal(page.lines.at(-1), sliderLine(1, 108 / 431));
  });

// The window's picture before and after pointing at a line, and the
// program's own pixels both times, which must be the same.
async function pictureWhilePointing(index) {
  await page.settle();
  const before = await page.shown();
  const ownBefore = await canvasPixels(page);
  await pointAtLine(page, index);
  const after = await page.shown();
  assert.deepEqual(await canvasPixels(page), ownBefore, "the program's pixels changed");
  assert.deepEqual(
    changedPixels(before, await page.picture()),
    [],
    "the program's picture changed",
  );
  return { before, after, changed: changedPixels(before, after) };
}

async function readout() {
  return page.page.$eval('#calltree-matrix', (element) => element.textContent);
}

// Moving off the tree takes every mark away.
async function expectClearedAfterLeaving(before) {
  await page.moveOnPage(5, 5);
  await page.page.waitForFunction(() => !document.querySelector('.calltree-pointed'), {
    timeout: 20000,
  });
  assert.deepEqual(changedPixels(before, await page.shown()), []);
  assert.match(await readout(), /^Point at a line/);
}

test("pointing at gyrolet's magenta ellipse outlines it and nothing else", async () => {
  await open('gyrolet');
  const index = await findLine(page, (line) => line.includes(`[rgb(${magenta})] GL_LINE_LOOP`));
  const { before, changed } = await pictureWhilePointing(index);
  const ellipse = pixelsWhere(before, (c) => near(c, [255, 0, 255]));
  assert.ok(ellipse.length > 20, `${ellipse.length} magenta pixels`);
  assert.ok(changed.length > ellipse.length, `${changed.length} pixels outlined`);
  assert.deepEqual(farFrom(changed, ellipse, 4), [], 'outlined pixels away from the ellipse');
  assert.deepEqual(farFrom(ellipse, changed, 0), [], 'pixels of the ellipse left unmarked');
  assert.equal(
    await readout(),
    [
      'GL_MODELVIEW in force for GL_LINE_LOOP, 101 vertices',
      '[    0.200    0.000    4.800 ]',
      '[    0.000    0.100    0.000 ]',
      '[    0.000    0.000    1.000 ]',
    ].join('\n'),
  );
  await expectClearedAfterLeaving(before);
});

test("pointing at a matrix line shows its matrix and marks its frame's origin and axes", async () => {
  await open('gyrolet');
  const index = await findLine(page, (line) => line === 'glTranslatef(3.000, 0.000, 0)');
  const { before, after, changed } = await pictureWhilePointing(index);
  assert.equal(
    await readout(),
    [
      'GL_MODELVIEW after glTranslatef(3.000, 0.000, 0)',
      '[    1.000    0.000    3.000 ]',
      '[    0.000    1.000    0.000 ]',
      '[    0.000    0.000    1.000 ]',
    ].join('\n'),
  );
  // world (3, 0) is window pixel (400, 320): 50 pixels a unit, the drawing
  // area the lower 520 rows
  const origin = after.at(400, 320);
  assert.ok(
    origin.every((c) => c < 80),
    `origin (400, 320) shows ${origin}`,
  );
  const reaches = (x, y) =>
    changed.some(([cx, cy]) => Math.abs(cx - x) <= 2 && Math.abs(cy - y) <= 2);
  assert.ok(reaches(448, 320), 'the x axis reaches one unit to the right');
  assert.ok(reaches(400, 272), 'the y axis reaches one unit up');
  const outside = changed.filter(([x, y]) => x < 392 || x > 472 || y < 252 || y > 328);
  assert.deepEqual(outside, [], 'marks beyond the frame');
  await expectClearedAfterLeaving(before);
});

test("pointing at one of tabrin's boxes outlines that box and no other", async () => {
  await open('tabrin');
  // box 3, blue, on box 1 at 6 units: pixels x 240 .. 399, y 320 .. 359
  const index = await findLine(page, (line) =>
    line.includes(`[rgb(${blue})] GL_QUADS, 4 vertices`),
  );
  const { before, changed } = await pictureWhilePointing(index);
  const box = pixelsWhere(before, (c) => near(c, [0, 0, 255]));
  assert.equal(box.length, 160 * 40);
  assert.deepEqual(farFrom(changed, box, 0), [], 'outlined pixels off the blue box');
  const edge = box.filter(([x, y]) => x < 242 || x > 397 || y < 322 || y > 357);
  assert.deepEqual(farFrom(edge, changed, 0), [], 'edge pixels of the box left unmarked');
  await expectClearedAfterLeaving(before);
});

test("the subwindows' frames show on request", async () => {
  await open('gyrolet');
  const sections = () => page.page.$$eval('#calltree h3', (hs) => hs.map((h) => h.textContent));
  assert.deepEqual(await sections(), [`${programTable.gyrolet.title} (window 1)`]);
  await page.page.click('#calltree-subwindows');
  await page.page.waitForFunction(() => document.querySelectorAll('#calltree h3').length === 5, {
    timeout: 20000,
  });
  const windows = (await page.windows()).filter((w) => w.parent !== 0).map((w) => w.id);
  assert.deepEqual(await sections(), [
    `${programTable.gyrolet.title} (window 1)`,
    ...windows.map((id) => `Subwindow ${id} (in window 1)`),
  ]);
  const slider = await treeLines(page, windows[0]);
  assert.equal(slider[0], 'glClear(GL_COLOR_BUFFER_BIT)');
  for (const block of ['GL_LINE_STRIP, 3 vertices', 'GL_QUADS, 4 vertices', 'GL_LINES, 6 vertices'])
    assert.ok(
      slider.some((line) => line.endsWith(block)),
      `no ${block} in\n${slider.join('\n')}`,
    );
  await page.page.click('#calltree-subwindows');
  await page.page.waitForFunction(() => document.querySelectorAll('#calltree h3').length === 1, {
    timeout: 20000,
  });
});

test('the copy is the tree as indented text, and a hidden panel shows the latest frame again', async () => {
  await open('velmora');
  const origin = new URL(page.url).origin;
  await page.page
    .browserContext()
    .overridePermissions(origin, ['clipboard-read', 'clipboard-sanitized-write']);
  await page.page.click('#calltree-copy');
  await page.page.waitForFunction(
    () => document.getElementById('calltree-copied').textContent === 'Copied.',
    {
      timeout: 20000,
    },
  );
  const copied = await page.page.evaluate(() => navigator.clipboard.readText());
  const asText = firstTrees.velmora.map((line) =>
    line.replace(/\[rgb\(([^)]*)\)\] (.*)/, (all, rgb, rest) => {
      const parts = rgb.split(', ').map((c) => (c === '178' ? '0.7' : String(Number(c) / 255)));
      return `${rest}, colour (${parts.join(', ')})`;
    }),
  );
  assert.equal(copied, [`${programTable.velmora.title} (window 1)`, ...asText].join('\n') + '\n');

  await page.page.click('#calltree-toggle');
  assert.equal(await page.page.$eval('#calltree-body', (body) => body.hidden), true);
  await page.move(knobX, sliderRow);
  await page.press();
  await page.move(knobX + 108, sliderRow);
  await page.release();
  await page.waitForLine(sliderLine(1, 108 / 431));
  await page.settle();
  await page.page.click('#calltree-toggle');
  assert.equal(await waitForTreeLine(page, 'glRotatef(90.209, 0, 0, 1)'), 12);
});

test('the arrow keys point at lines as the pointer does, and Escape lets go', async () => {
  await open('tabrin');
  await page.page.focus('#calltree');
  for (let i = 0; i < 5; i++) await page.page.keyboard.press('ArrowDown');
  await page.page.keyboard.press('ArrowUp');
  // the fourth line, glLoadIdentity with the projection current
  assert.equal(await page.page.$eval('.calltree-pointed', (line) => line.dataset.index), '3');
  assert.equal(
    await readout(),
    [
      'GL_PROJECTION after glLoadIdentity',
      '[    1.000    0.000    0.000 ]',
      '[    0.000    1.000    0.000 ]',
      '[    0.000    0.000    1.000 ]',
    ].join('\n'),
  );
  await page.page.keyboard.press('ArrowDown');
  assert.equal(
    await readout(),
    [
      'GL_PROJECTION after gluOrtho2D(0, 20, 0, 10)',
      '[    0.100    0.000   -1.000 ]',
      '[    0.000    0.200   -1.000 ]',
      '[    0.000    0.000    1.000 ]',
    ].join('\n'),
  );
  await page.page.keyboard.press('Escape');
  assert.equal(await page.page.$('.calltree-pointed'), null);
  assert.match(await readout(), /^Point at a line/);
});
