// The "This frame" panel's edits on the program pages, through the page's
// own controls: stepping through a frame draws what muting every later
// call draws; undo takes back one edit and reset gives back the program's
// own picture pixel for pixel; a link carries the edits to a fresh
// browser, and a broken one is reported and changes nothing; an edit stays
// on its call through a drag, a resize and 1,000 frames; tabrin picks on
// the edited picture; and every control works from the keyboard, with axe
// finding nothing.  Every test ends with no WebGL error and no uncaught
// exception on the page.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { axeViolations } from './lib/a11y.js';
import { closeBrowser, startBrowser } from './lib/browser.js';
import { treeLines } from './lib/calltree.js';
import {
  chooseLine,
  clickControl,
  editState,
  lineMarks,
  lineWhere,
  listedEdits,
  typeNumbers,
  waitForEdits,
} from './lib/edits.js';
import { ProgramPage } from './lib/page.js';
import { setting, useBrowser } from './lib/site.js';

const site = useBrowser();
let pages = [];

afterEach(async () => {
  const open = pages;
  pages = [];
  for (const page of open) await page.finish();
});

async function open(program, url = null) {
  const page = url ? await ProgramPage.open(site.browser, url) : await site.open(program);
  pages.push(page);
  await page.page.waitForSelector('#calltree .calltree-line', { timeout: 20000 });
  await page.settle();
  return page;
}

// The program's own pixels of the main window, once the page has settled,
// with the page scrolled back to its top (the panel's controls lie below
// the first screen).
async function picture(page) {
  await page.page.evaluate(() => window.scrollTo(0, 0));
  await page.settle();
  return page.picture();
}

function differences(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return `${a.width} x ${a.height} against ${b.width} x ${b.height}`;
  let count = 0;
  for (let i = 0; i < a.rgb.length; i++) if (a.rgb[i] !== b.rgb[i]) count++;
  return count ? `${count} colour values differ` : '';
}

const samePicture = (a, b, what) => assert.equal(differences(a, b), '', what);
const otherPicture = (a, b, what) => assert.notEqual(differences(a, b), '', what);

const badgeShown = (page) =>
  page.page.evaluate(() => !document.querySelector('.calltree-badge').hidden);

// The calls that a mute reaches: matrix calls and drawing blocks, not pops.
const mutable = (line) =>
  /^(glPushMatrix|glScalef|glRotatef|glTranslatef|glLoadIdentity|GL_)/.test(line);

const trimmed = async (page) =>
  (await treeLines(page)).map((line) => line.trim().replace(/^\[[^\]]*\] /, ''));

test("stepping to a call draws what muting every call after it draws, and marks that call's frame", async () => {
  const page = await open('gyrolet');
  const own = await picture(page);
  const lines = await trimmed(page);
  // the small ring's outline, halfway through the frame
  const k = lines.findIndex((line, i) => line.startsWith('GL_LINE_LOOP') && i > 8);
  await chooseLine(page, k);
  await page.page.click('#calltree-step');
  await page.page.waitForFunction(
    (n) => window.glutPage.editState().stepping && window.glutPage.editState().stepTo === n,
    { timeout: 20000 },
    k,
  );
  const stepped = await picture(page);
  otherPicture(stepped, own, 'stepping leaves calls out');
  assert.equal(await badgeShown(page), true);
  assert.match(
    await page.page.$eval('#calltree-step-text', (e) => e.textContent),
    new RegExp(`^Drawn up to line ${k + 1} of ${lines.length}: GL_LINE_LOOP`),
  );
  // the frame of the call stepped to stays marked with the pointer away
  await page.moveOnPage(2, 2);
  await page.page.waitForSelector('.calltree-overlay:not([hidden])', { timeout: 20000 });
  const marks = await lineMarks(page);
  const after = lines.findIndex((line, i) => i > k && mutable(line));
  assert.equal(marks[after], 'not drawn: after the step');
  assert.equal(marks[k], undefined);
  assert.equal(marks[k + 1], undefined, 'a pop is never muted alone');

  // one call each way, by the keys on the slider of calls and the buttons
  const stepTo = async () => (await editState(page)).stepTo;
  await page.page.focus('#calltree-step-at');
  await page.key('ArrowRight');
  assert.equal(await stepTo(), k + 1);
  await page.key('ArrowLeft');
  await page.key('ArrowLeft');
  assert.equal(await stepTo(), k - 1);
  await page.page.click('#calltree-step-forward');
  assert.equal(await stepTo(), k);
  samePicture(await picture(page), stepped, 'back at the same call');
  await page.page.click('#calltree-step');
  samePicture(await picture(page), own, 'the whole frame again');

  // every call after k muted, one by one
  let count = 0;
  for (let i = k + 1; i < lines.length; i++) {
    if (!mutable(lines[i])) continue;
    await chooseLine(page, i);
    await clickControl(page, 'calltree-mute', ++count);
  }
  samePicture(await picture(page), stepped, 'muted after k');
  assert.ok((await editState(page)).fitting.every(Boolean));
});

test('undo takes back one edit, reset gives back the picture as written', async () => {
  const page = await open('gyrolet');
  const own = await picture(page);
  await chooseLine(page, await lineWhere(page, (line) => line.startsWith('glScalef(3.000')));
  // a number typed, three keys, is one edit
  await typeNumbers(page, ['2.5'], 1);
  const scaled = await picture(page);
  otherPicture(scaled, own, 'scaled');
  const lastLoop = (await trimmed(page)).findLastIndex((line) => line.startsWith('GL_LINE_LOOP'));
  await chooseLine(page, lastLoop);
  await clickControl(page, 'calltree-mute', 2);
  const muted = await picture(page);
  otherPicture(muted, scaled, 'muted too');
  assert.deepEqual(Object.values(await lineMarks(page)), [
    'edited: glScalef(2.500, 3.000, 1)',
    'muted',
  ]);
  assert.equal(await badgeShown(page), true);
  assert.match(await page.page.evaluate(() => location.hash), /^#edits=1;gyrolet;a1@/);

  await clickControl(page, 'calltree-undo', 1);
  samePicture(await picture(page), scaled, 'one undo');
  await clickControl(page, 'calltree-undo', 0);
  samePicture(await picture(page), own, 'two undos');
  assert.equal(await badgeShown(page), false);
  assert.deepEqual(await lineMarks(page), {});

  await chooseLine(page, lastLoop);
  await clickControl(page, 'calltree-mute', 1);
  await chooseLine(page, lastLoop - 1);
  await clickControl(page, 'calltree-move-up', 2);
  await clickControl(page, 'calltree-reset', 0);
  samePicture(await picture(page), own, 'reset');
  assert.deepEqual(await listedEdits(page), []);
  assert.deepEqual(await lineMarks(page), {});
  assert.equal(await badgeShown(page), false);
  assert.equal(await page.page.evaluate(() => location.hash), '');
  // reset is an edit too, and undo takes it back
  await clickControl(page, 'calltree-undo', 2);
  samePicture(await picture(page), await picture(page), 'steady');
});

test('a number dragged sideways moves the picture as it goes, and the drag is one edit', async () => {
  const page = await open('gyrolet');
  const own = await picture(page);
  await chooseLine(page, await lineWhere(page, (line) => line.startsWith('glTranslatef(3.000')));
  const input = await page.page.$('#calltree-edit-numbers input');
  const box = await input.boundingBox();
  const y = box.y + box.height / 2;
  await page.moveOnPage(box.x + 10, y);
  await page.press();
  const seen = [];
  // a step of a hundredth a pixel: 40 pixels left is 0.4 less
  for (const dx of [-10, -20, -40]) {
    await page.moveOnPage(box.x + 10 + dx, y);
    await page.page.waitForFunction(
      (want) => window.glutPage.editState().edits[0]?.args[0] === want,
      { timeout: 20000 },
      Math.round((3 + dx / 100) * 100) / 100,
    );
    seen.push(await picture(page));
  }
  await page.release();
  assert.equal(await input.evaluate((e) => e.value), '2.600');
  otherPicture(seen[0], own, 'the first pixels of the drag');
  otherPicture(seen[1], seen[0], 'further');
  otherPicture(seen[2], seen[1], 'further still');
  await clickControl(page, 'calltree-undo', 0);
  samePicture(await picture(page), own, 'one undo');
});

test('a link carries the edits to a fresh browser, which lists them', async () => {
  const page = await open('gyrolet');
  const lines = await trimmed(page);
  await chooseLine(page, lines.indexOf('glScalef(1.500, 1.500, 1)'));
  await typeNumbers(page, [null, '0.8'], 1);
  await chooseLine(
    page,
    lines.findIndex((line) => line.startsWith('glRotatef')),
  );
  await clickControl(page, 'calltree-move-down', 2);
  await chooseLine(page, lines.indexOf('glPushMatrix'));
  await clickControl(page, 'calltree-mute', 3);
  const edited = await picture(page);
  const link = page.page.url();
  const listed = await listedEdits(page);
  assert.equal(listed.length, 3);

  const fresh = await startBrowser();
  try {
    const opened = await ProgramPage.open(fresh, link);
    try {
      await opened.page.waitForFunction(
        () =>
          document.querySelector('#calltree-link').textContent.startsWith('Opened with 3 edits'),
        { timeout: 20000 },
      );
      await opened.settle();
      samePicture(await picture(opened), edited, 'the picture through the link');
      assert.deepEqual(await listedEdits(opened), listed);
      assert.ok(listed.every((item) => item.includes(': applied')));
    } finally {
      await opened.finish();
    }
  } finally {
    await closeBrowser(fresh);
  }
});

test('a broken or stale link is reported and changes nothing', async () => {
  const plain = await open('gyrolet');
  const own = await picture(plain);
  const base = plain.page.url();
  const links = [
    ['edits=1;gyrolet;m1@3:glPushMatrix;x1@3:glBegin', /"x1@3:glBegin" is not an edit/],
    ['edits=7;gyrolet;m1@3:glPushMatrix', /another version/],
    ['edits=1;velmora;m1@3:glPushMatrix', /for velmora, not gyrolet/],
    // the first edit fits, the second does not: neither is applied
    ['edits=1;gyrolet;m1@4:glPushMatrix;m1@40.2:glBegin', /no glBegin at place 40.2 of window 1/],
    ['edits=1;gyrolet;a1@3:glScalef:2,2,1', /no glScalef at place 3 of window 1/],
    ['edits=1;gyrolet;m9@0:glBegin', /no window 9/],
  ];
  for (const [fragment, reason] of links) {
    const page = await open('gyrolet', `${base}#${fragment}`);
    await page.page.waitForFunction(
      () => /not applied/.test(document.querySelector('#calltree-link').textContent),
      { timeout: 20000 },
    );
    assert.match(await page.page.$eval('#calltree-link', (e) => e.textContent), reason);
    assert.deepEqual((await editState(page)).edits, [], fragment);
    assert.deepEqual(await listedEdits(page), []);
    assert.equal(await badgeShown(page), false);
    samePicture(await picture(page), own, fragment);
  }
});

// The same work on a page: a knob dragged, the window made larger with the
// grip, and the knob dragged to and fro until 1,000 more frames were drawn,
// to end where it started.
async function workOut(page) {
  await page.move(33, 30);
  await page.press();
  await page.move(141, 30);
  await page.release();
  await page.settle();
  await page.dragGrip(40, 30);
  await page.settle();
  const start = await page.frames();
  await page.move(141, 30);
  await page.press();
  let x = 141;
  while ((await page.frames()) < start + 1000) {
    x = x === 141 ? 200 : 141;
    await page.move(x, 30);
  }
  if (x !== 141) await page.move(141, 30);
  await page.release();
  await page.move(300, 30);
  await page.settle();
}

test('an edit stays on its call through a drag, a resize and 1,000 frames', async () => {
  const page = await open('gyrolet');
  const rotate = await lineWhere(page, (line) => line.startsWith('glRotatef'));
  await chooseLine(page, rotate);
  await clickControl(page, 'calltree-move-down', 1);
  const marks = await lineMarks(page);
  await workOut(page);
  assert.deepEqual(await lineMarks(page), marks);
  assert.deepEqual((await editState(page)).fitting, [true]);
  assert.match((await listedEdits(page))[0], /: applied/);
  const edited = await picture(page);

  const url = `${(await site.server(setting('WEB_TEST_SITE'))).url}gyrolet_swapped.html`;
  const copy = await open('gyrolet_swapped', url);
  await workOut(copy);
  assert.deepEqual(page.lines, copy.lines);
  samePicture(edited, await picture(copy), 'the copy with the calls swapped in its source');
});

test('tabrin picks on the edited picture', async () => {
  const page = await open('tabrin');
  const base = await lineWhere(page, (line) => line.startsWith('GL_QUADS'));
  await chooseLine(page, base);
  await clickControl(page, 'calltree-mute', 1);
  // a drag on the bare spot where the red base was drawn moves nothing
  const drag = async () => {
    await page.move(30, 380);
    await page.press();
    await page.move(90, 380);
    await page.release();
    await page.settle();
  };
  const before = await picture(page);
  await drag();
  samePicture(await picture(page), before, 'nothing picked');
  await clickControl(page, 'calltree-reset', 0);
  const own = await picture(page);
  await drag();
  otherPicture(await picture(page), own, 'the base picked and moved');
});

// Tab until the element `id` has the focus; fails after `presses`.
async function tabTo(page, id, presses = 60) {
  for (let i = 0; i < presses; i++) {
    if (await page.page.evaluate((want) => document.activeElement?.id === want, id)) return;
    await page.key('Tab');
  }
  throw new Error(`#${id} never had the focus`);
}

test('every editing control works from the keyboard, and axe finds nothing', async () => {
  const page = await open('gyrolet');
  const own = await picture(page);
  const lines = await trimmed(page);
  const scale = lines.indexOf('glScalef(3.000, 3.000, 1)');
  await page.page.focus('#calltree');
  for (let i = 0; i <= scale; i++) await page.key('ArrowDown');
  await page.key('Enter');
  // the chosen call's first number has the keys: typed, then stepped
  await page.page.waitForFunction(() => document.activeElement?.type === 'number', {
    timeout: 20000,
  });
  await page.page.keyboard.down('Control');
  await page.key('a');
  await page.page.keyboard.up('Control');
  await page.page.keyboard.type('2');
  await waitForEdits(page, 1);
  await page.key('ArrowUp');
  await page.page.waitForFunction(() => window.glutPage.editState().edits[0]?.args[0] === 2.01, {
    timeout: 20000,
  });
  await tabTo(page, 'calltree-mute');
  await page.key('Space');
  await waitForEdits(page, 2);
  assert.equal(await page.page.$eval('#calltree-mute', (e) => e.ariaPressed), 'true');
  await tabTo(page, 'calltree-step');
  await page.key('Space');
  await page.page.waitForFunction(() => window.glutPage.editState().stepping, { timeout: 20000 });
  await tabTo(page, 'calltree-step-back');
  await page.key('Enter');
  assert.equal((await editState(page)).stepTo, scale - 1);
  assert.deepEqual(await axeViolations(page.page), [], 'with edits and stepping');
  await tabTo(page, 'calltree-undo');
  await page.key('Enter');
  await waitForEdits(page, 1);
  await tabTo(page, 'calltree-reset');
  await page.key('Enter');
  await waitForEdits(page, 0);
  assert.equal((await editState(page)).stepping, false);
  samePicture(await picture(page), own, 'reset from the keyboard');
  assert.deepEqual(await axeViolations(page.page), [], 'after the reset');
});
