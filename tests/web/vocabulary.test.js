// The JavaScript side of the shared vocabulary, on its own: the trace lines
// come out as the programs print them (the lines the manual pages show),
// a form given the wrong values throws rather than making a line no
// program prints, and the knob arithmetic goes both ways.  No browser.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  fractionAt,
  keyboardLine,
  knobAt,
  motionLine,
  mouseLine,
  reshapeLine,
  sliderLine,
  specialLine,
  traceLine,
} from './lib/vocabulary.js';

test('each trace line is the one the programs print', () => {
  const cases = [
    [reshapeLine(800, 400), 'We got a "reshape(800, 400)" event'],
    [mouseLine(0, 1, 100, 380), 'We got a "mouse(0, 1, 100, 380)" event'],
    [motionLine(-300, 380), 'We got a "motion(-300, 380)" event'],
    [keyboardLine(9, 700, 100), 'We got a "keyboard(9, 700, 100)" event'],
    [specialLine(102, 700, 100), 'We got a "special(102, 700, 100)" event'],
    [sliderLine(1, fractionAt(23 + 108, 480)), 'We got a "slider1(0.250580)" event'],
    [sliderLine('x', 108 / 431), 'We got a "x(0.250580)" event'],
    [sliderLine(4, 1e-7), 'We got a "slider4(0.000000)" event'],
    [sliderLine(3, 1), 'We got a "slider3(1.000000)" event'],
  ];
  for (const [line, printed] of cases) assert.equal(line, printed);
});

test('a form given too many, too few or the wrong values throws', () => {
  const form = 'We got a "%s(%f)" event';
  assert.equal(traceLine(form, 'a', 0.5), 'We got a "a(0.500000)" event');
  for (const values of [['a'], ['a', 0.5, 1], [1, 0.5], ['a', '0.5']])
    assert.throws(() => traceLine(form, ...values), Error, JSON.stringify(values));
  assert.throws(() => motionLine(1.5, 2), /1\.5/);
  assert.throws(() => traceLine('%x', 1), /%x/);
});

test('a knob position and its Fraction go both ways on tracks of every length', () => {
  for (const length of [480, 780, 280, 100])
    for (const knob of [23, 24, 131, length - 27, length - 26]) {
      const fraction = fractionAt(knob, length);
      assert.ok([knob, knob - 1].includes(knobAt(fraction, length)), `${knob} of ${length}`);
    }
  assert.equal(fractionAt(23, 480), 0);
  assert.equal(fractionAt(454, 480), 1);
});
