// Every task of each page from the keyboard alone: not one mouse event is
// sent.  Tab moves from slider to slider and the keys step the focused
// one; in tabrin Tab selects the boxes and moves on to the page past the
// last one, and the arrows move a box to both ends of its room.  Judged by
// the trace lines, the pictures, the page's focus and what it tells a
// screen reader.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { focused } from './lib/a11y.js';
import { boxMismatches, initialOffsets, viewerFlaws, viewers } from './lib/expected.js';
import { near, showRgb } from './lib/image.js';
import { useBrowser } from './lib/site.js';
import {
  fractionAt,
  kitColours,
  keyboardLine,
  programTable,
  reshapeLine,
  sliderLine,
  specialLine,
} from './lib/vocabulary.js';

const site = useBrowser();
let page;

afterEach(async () => {
  await page?.finish();
  page = null;
});

// Keys come with the pointer's place relative to the window they go to;
// with no pointer event on the page at all, that is the window's middle,
// as if the pointer rested there.
async function keyPlace(id) {
  const window = (await page.windows()).find((w) => w.id === id);
  return [Math.floor(window.width / 2), Math.floor(window.height / 2)];
}

// --- the viewers ------------------------------------------------------------

// Where a key puts a knob on a 480-pixel track, as the kit steps it: a
// step is 480 / 25 pixels, added and truncated toward zero one step at a
// time, the knob kept between 23 and 454.
const keySteps = {
  ArrowRight: 1,
  ArrowUp: 1,
  ArrowLeft: -1,
  ArrowDown: -1,
  PageUp: 5,
  PageDown: -5,
};
function knobAfter(key, knob) {
  if (key === 'Home') return 23;
  if (key === 'End') return 454;
  const steps = keySteps[key];
  for (let i = 0; i < Math.abs(steps); ++i)
    knob = Math.min(454, Math.max(23, Math.trunc(knob + (Math.sign(steps) * 480) / 25)));
  return knob;
}

// The keys on each slider, from the start of its track: to the end and
// back, a step, five, five back, a step back, past the start, past the end.
const sliderKeys = [
  'End',
  'Home',
  'ArrowRight',
  'PageUp',
  'ArrowUp',
  'PageDown',
  'ArrowDown',
  'ArrowLeft',
  'ArrowLeft',
  'End',
  'ArrowRight',
];

function sliderState(id) {
  return page.page.$eval(`canvas[data-glut-window="${id}"]`, (c) => ({
    role: c.getAttribute('role'),
    now: c.getAttribute('aria-valuenow'),
    text: c.getAttribute('aria-valuetext'),
  }));
}

for (const name of ['gyrolet', 'velmora'])
  test(`${name}: Tab reaches each slider in turn and its keys drive it to both ends`, async () => {
    page = await site.open(name);
    const { width, height } = programTable[name];
    assert.deepEqual(page.lines, [reshapeLine(width, height)]);
    const windows = await page.windows();
    const sliders = windows.filter((w) => w.parent !== 0).sort((a, b) => a.id - b.id);
    assert.equal(sliders.length, 4);
    // from the page's start, the first window Tab reaches is slider 1
    assert.deepEqual(await page.tabTo(sliders[0].id), [sliders[0].id]);
    for (const [index, slider] of sliders.entries()) {
      const number = index + 1;
      if (index) assert.deepEqual(await page.tabTo(slider.id), [sliders[index - 1].id, slider.id]);
      let knob = 23;
      for (const key of sliderKeys) {
        knob = knobAfter(key, knob);
        const fraction = fractionAt(knob, 480);
        page.cursor = page.lines.length;
        await page.key(key);
        assert.deepEqual(
          await page.nextLines(1),
          [sliderLine(number, fraction)],
          `${key} on slider ${number}`,
        );
        await page.settle();
        assert.deepEqual(
          await sliderState(slider.id),
          {
            role: 'slider',
            now: fraction.toFixed(6),
            text: `${Math.round(fraction * 360)} degrees`,
          },
          `${key} on slider ${number}`,
        );
      }
    }
    // every knob at the end of its track, unlit: no pointer is near
    await page.expectPicture((p) => {
      for (let n = 1; n <= 4; ++n) {
        const face = p.at(10 + 454 + 10, 20 * (n - 1) + 10);
        if (!near(face, kitColours.knobFace)) return `knob ${n} at the end shows ${showRgb(face)}`;
      }
      return '';
    }, 'knobs at the end');
    // and back to the start with Shift+Tab: the first picture again
    for (let index = 3; index >= 0; --index) {
      if (index < 3) await page.key('Tab', true);
      assert.equal(await page.focusedWindow(), sliders[index].id);
      page.cursor = page.lines.length;
      await page.key('Home');
      assert.deepEqual(await page.nextLines(1), [sliderLine(index + 1, 0)]);
    }
    await page.expectPicture(
      (p) => viewerFlaws(p, width, height, viewers[name].bigRing),
      'back at the start',
    );
    // Tab goes on from the last slider to the rest of the page
    await page.tabTo(sliders[3].id);
    await page.key('Tab');
    assert.equal((await focused(page.page)).id, 'resize-grip');
  });

// The ring around a focused slider is the page's: the slider's own pixels
// are the same with and without it, and the ring shows only for the
// keyboard.
test('the focus ring lies around the slider, never on it', async () => {
  page = await site.open('gyrolet');
  const sliders = (await page.windows()).filter((w) => w.parent !== 0).sort((a, b) => a.id - b.id);
  const box = await page.box(sliders[1].id);
  const band = { x: box.x + 100, y: box.y - 6, width: 1, height: 2 }; // where the ring goes
  const bare = await page.grab(box);
  const bareBand = await page.grab(band);
  await page.tabTo(sliders[1].id);
  const ring = await page.page.$eval('#focus-ring', (r) => {
    const b = r.getBoundingClientRect();
    return { hidden: r.hidden, x: b.x, y: b.y, width: b.width, height: b.height };
  });
  assert.equal(ring.hidden, false);
  // the ring's band lies wholly outside the canvas
  assert.ok(ring.x <= box.x - 4 && ring.y <= box.y - 4, JSON.stringify(ring));
  assert.ok(ring.x + ring.width >= box.x + box.width + 4, JSON.stringify(ring));
  assert.equal(countDiffering(await page.grab(box), bare), 0, "the slider's pixels changed");
  // and it shows on the page, just outside the canvas' top edge
  assert.equal(countDiffering(await page.grab(band), bareBand), 2, 'no ring above the slider');
});

// A press on a slider gives it the keyboard as a click gives a control
// the focus, with no ring for the mouse; its keys then go to it wherever
// the pointer goes.
test('a press on a slider gives it the keys, with no ring', async () => {
  page = await site.open('gyrolet');
  const third = (await page.windows()).filter((w) => w.parent !== 0).sort((a, b) => a.id - b.id)[2];
  page.cursor = page.lines.length;
  await page.move(300, 50);
  await page.click();
  assert.deepEqual(await page.nextLines(1), [
    sliderLine(3, fractionAt(knobAfter('ArrowRight', 23), 480)),
  ]);
  assert.equal(await page.focusedWindow(), third.id);
  assert.equal(await page.page.$eval('#focus-ring', (r) => r.hidden), true);
  await page.move(250, 300); // over the scene
  await page.key('End');
  assert.deepEqual(await page.nextLines(1), [sliderLine(3, 1)]);
});

function countDiffering(a, b) {
  let count = 0;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) if (a.at(x, y).join() !== b.at(x, y).join()) ++count;
  return count;
}

// --- tabrin -------------------------------------------------------------------

const tab = 9;
const escape = 27;
const left = 100;
const right = 102;
const shift = 112;

// Each box's room in world units, [lowest, highest offset], with the other
// boxes where they start, and its colour's name.
const rooms = [
  null,
  [0, 5, 'red'],
  [0, 0, 'green'],
  [6, 11, 'blue'],
  [0, 3, 'magenta'],
  [0, 2, 'yellow'],
  [0, 2, 'cyan'],
];

async function openTabrin() {
  page = await site.open('tabrin');
  assert.deepEqual(page.lines, [
    reshapeLine(programTable.tabrin.width, programTable.tabrin.height),
  ]);
  const main = (await page.windows()).find((w) => w.parent === 0);
  await page.tabTo(main.id);
  page.cursor = page.lines.length;
  return { id: main.id, at: await keyPlace(main.id) };
}

async function says() {
  return page.page.$eval('#program-says', (e) => e.textContent.trim());
}

// Shift+arrow: the Shift key's own press is a special key of its own.
async function shifted(key, code, at) {
  await page.key(key, true);
  assert.deepEqual(await page.nextLines(2), [specialLine(shift, ...at), specialLine(code, ...at)]);
}

test('tabrin: Tab selects every box, and the arrows take each to both ends of its room', async () => {
  const { at } = await openTabrin();
  for (let box = 1; box <= 6; ++box) {
    const [lowest, highest, colour] = rooms[box];
    for (const [end, key, code] of [
      [highest, 'ArrowRight', right],
      [lowest, 'ArrowLeft', left],
    ]) {
      for (let i = 0; i < box; ++i) {
        await page.key('Tab');
        assert.deepEqual(await page.nextLines(1), [keyboardLine(tab, ...at)]);
      }
      assert.match(await says(), new RegExp(`^Box ${box}, ${colour}\\b`));
      // ten pixels a press with Shift, one past the end; then one more
      // pixel a press without it, which the room's end stops too
      const presses = Math.ceil((Math.abs(highest - lowest) * 40) / 10) + 1;
      for (let i = 0; i < presses; ++i) await shifted(key, code, at);
      await page.key(key);
      assert.deepEqual(await page.nextLines(1), [specialLine(code, ...at)]);
      const offsets = [...initialOffsets];
      offsets[box] = end;
      assert.match(await says(), new RegExp(`^Box ${box}, ${colour}, ${end.toFixed(2)} units`));
      await page.key('Escape');
      assert.deepEqual(await page.nextLines(1), [keyboardLine(escape, ...at)]);
      assert.equal(await says(), 'No box selected');
      await page.expectPicture((p) => boxMismatches(p, offsets), `box ${box} at ${end}`);
    }
  }
});

test('tabrin: Tab past box 6 and Shift+Tab before box 1 leave the window for the page', async () => {
  const { id, at } = await openTabrin();
  for (let box = 1; box <= 6; ++box) {
    await page.key('Tab');
    assert.deepEqual(await page.nextLines(1), [keyboardLine(tab, ...at)]);
  }
  assert.equal(await page.focusedWindow(), id);
  await page.key('Tab'); // past box 6: the selection goes, the focus goes on
  assert.deepEqual(await page.nextLines(1), [keyboardLine(tab, ...at)]);
  assert.equal((await focused(page.page)).id, 'resize-grip');
  await page.expectPicture((p) => boxMismatches(p, initialOffsets), 'no box outlined');
  // back with Shift+Tab: the focus returns, and the next Shift+Tab selects box 6
  await page.key('Tab', true);
  assert.equal(await page.focusedWindow(), id);
  page.cursor = page.lines.length;
  for (let box = 6; box >= 1; --box) {
    await page.key('Tab', true);
    assert.deepEqual(await page.nextLines(2), [
      specialLine(shift, ...at),
      keyboardLine(tab, ...at),
    ]);
    assert.match(await says(), new RegExp(`^Box ${box},`));
  }
  await page.key('Tab', true); // before box 1: out to the page before the window
  assert.deepEqual(await page.nextLines(2), [specialLine(shift, ...at), keyboardLine(tab, ...at)]);
  assert.notEqual(await page.focusedWindow(), id);
  await page.expectPicture((p) => boxMismatches(p, initialOffsets), 'no box outlined');
});
