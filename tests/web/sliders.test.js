// gyrolet or velmora (PROGRAM) in the browser, as the X end-to-end tests
// work the desktop programs: the same drags, presses and resizes, judged by
// the same trace lines and pixels.  Every test ends with no WebGL error and
// no uncaught exception on the page.
import assert from 'node:assert/strict';
import { afterEach, beforeEach, test } from 'node:test';
import { showsNear, viewerFlaws, viewers } from './lib/expected.js';
import { near, showRgb } from './lib/image.js';
import { programs, useBrowser } from './lib/site.js';
import { fractionAt, kitColours, knobAt, reshapeLine, sliderLine } from './lib/vocabulary.js';

const name = process.env.PROGRAM || 'gyrolet';
const viewer = viewers[name];
const site = useBrowser();
let page;

// Slider n's subwindow lies at (10, 20 (n - 1)), 480 x 20 in a 500-pixel
// window, its knob centred 23 pixels into the track at Fraction 0.
const knobX = 10 + 23;
const sliderRow = (slider) => 20 * (slider - 1) + 10;
const at = (slider, knob, length = 480) => sliderLine(slider, fractionAt(knob, length));

// Every page on a clock that the test moves on, so that a held press
// repeats exactly when a test says.
beforeEach(async () => {
  page = await site.open(name, { clock: true });
});

afterEach(async () => {
  await page?.finish();
  page = null;
});

// The colour of slider `slider`'s knob face with its knob at `knob`.
async function knobColour(slider, knob) {
  await page.settle();
  const picture = await page.picture();
  return picture.at(10 + knob + 10, 20 * (slider - 1) + 10);
}

test('opens with the scene at rest below white margins', async () => {
  const { width, height } = programs[name];
  assert.deepEqual(page.lines, [reshapeLine(width, height)]);
  const main = await page.box();
  assert.deepEqual([main.width, main.height], [width, height]);
  await page.expectPicture((p) => viewerFlaws(p, width, height, viewer.bigRing), 'first picture');
  const picture = await page.picture();
  for (const d of viewer.drags)
    assert.ok(showsNear(picture, d.vacated, d.colour), `${d.member} not at rest`);
  // every slider a canvas of its own inside the main window's box
  const windows = await page.windows();
  const sliders = windows.filter((w) => w.parent !== 0);
  assert.deepEqual(
    sliders.map(({ x, y, width: w, height: h }) => [x, y, w, h]),
    [1, 2, 3, 4].map((n) => [10, 20 * (n - 1), 480, 20]),
  );
  for (const w of sliders) {
    const box = await page.box(w.id);
    assert.deepEqual(
      [box.x - main.x, box.y - main.y, box.width, box.height],
      [w.x, w.y, w.width, w.height],
    );
  }
});

for (const d of viewer.drags)
  test(`a drag of knob ${d.slider} traces its Fractions and moves the ${d.member}`, async () => {
    const first = page.lines.length;
    page.cursor = first;
    await page.move(knobX, sliderRow(d.slider));
    await page.press();
    await page.waitForLine(sliderLine(d.slider, 0));
    await page.move(knobX + 108, sliderRow(d.slider));
    await page.waitForLine(sliderLine(d.slider, 108 / 431));
    await page.release();
    await page.settle();
    assert.deepEqual(page.lines.slice(first), [
      sliderLine(d.slider, 0),
      sliderLine(d.slider, 108 / 431),
    ]);
    await page.expectPicture(
      (p) => (showsNear(p, d.moved, d.colour) ? '' : `${d.member} not moved to (${d.moved})`),
      'moved',
    );
    const picture = await page.picture();
    assert.ok(!showsNear(picture, d.vacated, d.colour), `${d.member} still at (${d.vacated})`);
  });

// A press keeps the pointer: motion far outside the slider, below it in the
// scene and beyond the window's edges, still goes to it.  The knob follows
// the pointer only inside the track's acceptance window, so it stays put
// while the pointer is left or right of the track.
test('a drag goes on outside the slider and outside the window', async () => {
  page.cursor = page.lines.length;
  await page.move(knobX, sliderRow(1));
  await page.press();
  await page.move(knobX + 108, 300);
  await page.move(-20, 650);
  await page.move(knobX + 50, 650);
  await page.move(700, 650);
  await page.release();
  assert.deepEqual(await page.nextLines(5), [
    sliderLine(1, 0),
    at(1, 131),
    at(1, 131),
    at(1, 73),
    at(1, 73),
  ]);
});

// Right of a knob at 23, held: a step to 42 at once, then repeats of 19
// pixels each; the 23rd step reaches 454 and reports exactly 1 once, and
// the repeat ends although the button is still held.  The page's clock
// moves only when the test moves it, so the times are exact: the step at
// the press, the first repeat 500 ms after it, then one every 20 ms.
test('a held press beside a knob steps, repeats to the end, and stops', async () => {
  const first = page.lines.length;
  page.cursor = first;
  await page.move(10 + 300, sliderRow(1));
  await page.press();
  assert.deepEqual(await page.nextLines(1), [at(1, 42)]);
  const pressed = await page.advance(0);
  await page.advance(10000);
  const expected = [];
  for (let step = 2; step <= 22; ++step) expected.push(at(1, 23 + 19 * step));
  expected.push(sliderLine(1, 1));
  assert.deepEqual(await page.nextLines(22), expected);
  await page.move(10 + 200, sliderRow(1) + 2); // motion while held: no drag
  await page.release();
  await page.move(knobX, sliderRow(2)); // marker: a press on slider 2's knob
  await page.click();
  assert.deepEqual(await page.nextLines(1), [sliderLine(2, 0)]);
  const { lines } = await page.times();
  const steps = [pressed];
  for (let repeat = 0; repeat < 22; ++repeat) steps.push(pressed + 500 + 20 * repeat);
  assert.deepEqual(lines.slice(first, first + 23), steps, 'the times of the steps');
  assert.deepEqual(await knobColour(1, 454), kitColours.knobFace);
});

// A press beside a knob released at once steps once; one released after
// its third repeat stops repeating with its release.
test('an auto-repeat ends with its press', async () => {
  const first = page.lines.length;
  page.cursor = first;
  await page.move(10 + 300, sliderRow(1));
  await page.click();
  await page.advance(1000);
  await page.move(10 + 300, sliderRow(3));
  await page.press();
  await page.waitForLine(at(3, 42));
  const pressed = await page.advance(0);
  await page.advance(540);
  await page.release();
  await page.advance(1000);
  await page.move(knobX, sliderRow(2)); // marker
  await page.click();
  await page.waitForLine(sliderLine(2, 0));
  assert.deepEqual(page.lines.slice(first), [
    at(1, 42),
    at(3, 42),
    at(3, 61),
    at(3, 80),
    at(3, 99),
    sliderLine(2, 0),
  ]);
  const { lines } = await page.times();
  assert.deepEqual(
    lines.slice(first + 1, first + 5),
    [pressed, pressed + 500, pressed + 520, pressed + 540],
    "the times of slider 3's steps",
  );
});

test('hovering lights the knob and leaving it unlights it', async () => {
  await page.move(10 + 30, 5);
  assert.deepEqual(await knobColour(1, 23), kitColours.litKnobFace, 'the knob did not light');
  await page.move(10 + 200, 5);
  assert.deepEqual(await knobColour(1, 23), kitColours.knobFace, 'the knob stayed lit');
  await page.move(10 + 42, 15);
  assert.deepEqual(await knobColour(1, 23), kitColours.litKnobFace, "the knob's last lit pixel");
  await page.move(10 + 43, 15);
  assert.deepEqual(await knobColour(1, 23), kitColours.knobFace, 'lit one pixel past the hit zone');
  assert.deepEqual(
    page.lines,
    [reshapeLine(programs[name].width, programs[name].height)],
    'hovering printed lines',
  );
});

// The resize grip: the window takes the new size, reshape traces it once,
// the sliders are laid out again at 10 pixels from the edges and keep their
// Fractions, and the scene stretches to the new drawing area.
test('a resize keeps the Fractions and lays the sliders out again', async () => {
  page.cursor = page.lines.length;
  await page.move(knobX, sliderRow(2));
  await page.press();
  await page.move(knobX + 108, sliderRow(2));
  await page.release();
  assert.deepEqual(await page.nextLines(2), [sliderLine(2, 0), sliderLine(2, 108 / 431)]);

  for (const [width, height] of [
    [700, 460],
    [300, 200],
    [500, 580],
  ]) {
    const size = (await page.windows()).find((w) => w.parent === 0);
    await page.dragGrip(width - size.width, height - size.height);
    assert.deepEqual(await page.nextLines(1), [reshapeLine(width, height)]);
    await page.settle();
    const main = await page.box();
    assert.deepEqual([main.width, main.height], [width, height]);
    const sliders = (await page.windows()).filter((w) => w.parent !== 0);
    assert.deepEqual(
      sliders.map(({ x, y, width: w, height: h }) => [x, y, w, h]),
      [1, 2, 3, 4].map((n) => [10, 20 * (n - 1), width - 20, 20]),
    );
    if (height > 100)
      await page.expectPicture(
        (p) => viewerFlaws(p, width, height, viewer.bigRing),
        `${width} x ${height}`,
      );

    // a press on the second knob at its new place reports the kept Fraction
    const length = width - 20;
    const knob = knobAt(fractionAt(23 + 108, 480), length);
    const colour = await knobColour(2, knob);
    assert.ok(
      near(colour, kitColours.knobFace) || near(colour, kitColours.litKnobFace),
      `no knob at ${knob}: ${showRgb(colour)}`,
    );
    await page.move(10 + knob, sliderRow(2));
    await page.click();
    // (the knob stands on whole pixels; the Fraction is the one it had)
    assert.deepEqual(
      await page.nextLines(1),
      [sliderLine(2, 108 / 431)],
      `at ${width} x ${height}, the knob at ${knob} of ${length}`,
    );
    await page.move(10 + length - 30, sliderRow(2));
  }
});

// A notch of the wheel over a slider steps it once in the wheel's direction,
// as a key does (a 25th of the track, the knob kept on it): up and right
// towards 1, down and left towards 0, wherever the pointer is on it.
const stepped = (knob, direction) =>
  Math.min(454, Math.max(23, Math.trunc(knob + (direction * 480) / 25)));

test('each notch of the wheel steps the slider once, its own way', async () => {
  page.cursor = page.lines.length;
  await page.move(10 + 300, sliderRow(3));
  let knob = 23;
  for (const [notch, direction] of [
    [{ deltaY: -100 }, 1],
    [{ deltaX: 100 }, 1],
    [{ deltaY: -100 }, 1],
    [{ deltaY: 100 }, -1],
    [{ deltaX: -100 }, -1],
  ]) {
    await page.page.mouse.wheel(notch);
    knob = stepped(knob, direction);
    assert.deepEqual(await page.nextLines(1), [at(3, knob)], JSON.stringify(notch));
  }
  await page.settle();
  assert.equal(page.lines.length, page.cursor, 'one line a notch');
});

// The notch steps the knob under the held button; the next motion goes on
// with the drag from where the notch left the knob, and the release ends
// it.
test('a notch during a drag steps the knob and the drag goes on', async () => {
  page.cursor = page.lines.length;
  await page.move(knobX, sliderRow(1));
  await page.press();
  await page.move(knobX + 100, sliderRow(1));
  assert.deepEqual(await page.nextLines(2), [sliderLine(1, 0), at(1, 123)]);
  await page.page.mouse.wheel({ deltaY: -100 });
  assert.deepEqual(await page.nextLines(1), [at(1, stepped(123, 1))]);
  await page.move(knobX + 150, sliderRow(1));
  assert.deepEqual(await page.nextLines(1), [at(1, stepped(123, 1) + 50)]);
  await page.release();
  await page.move(knobX + 200, sliderRow(1));
  await page.settle();
  assert.equal(page.lines.length, page.cursor, 'the drag went on after its release');
});
