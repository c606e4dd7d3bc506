// What the pages say about each program's sliders (web/site/page-words.js),
// with no browser: a slider's name, its value as a number and in words,
// and words said twice in a row.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  freshWords,
  sliderName,
  sliderValue,
  sliderValueText,
  wordsFor,
} from '../../../web/site/page-words.js';

test('a slider is named for what it turns, or by its number', () => {
  const cases = [
    ['gyrolet', 1, 'First travel'],
    ['gyrolet', 4, "Magenta ellipse's spin"],
    ['velmora', 2, "First moon's orbit"],
    ['gyrolet', 5, 'Slider 5'],
    ['twenty_sliders', 12, 'Slider 12'],
    ['constructor', 1, 'Slider 1'],
  ];
  for (const [program, number, name] of cases)
    assert.equal(sliderName(wordsFor(program), number), name, `${program}, slider ${number}`);
});

test('a slider says its Fraction within 0 and 1, and as an angle in the viewers', () => {
  const cases = [
    ['gyrolet', 0.25, '0.250000', '90 degrees'],
    ['velmora', f32(108 / 431), '0.250580', '90 degrees'],
    ['gyrolet', 1, '1.000000', '360 degrees'],
    ['gyrolet', 1.25, '1.000000', '360 degrees'],
    ['gyrolet', -0.5, '0.000000', '0 degrees'],
    ['twenty_sliders', 0.257, '0.257000', '0.26'],
  ];
  for (const [program, fraction, value, words] of cases) {
    assert.equal(sliderValue(fraction), value, `${program} at ${fraction}`);
    assert.equal(sliderValueText(wordsFor(program), +value), words, `${program} at ${fraction}`);
  }
  assert.equal(sliderValue(null), null);
});

test('the same words twice in a row are told apart, so that they are said twice', () => {
  let said = '';
  const heard = ['Box 1 selected', 'Box 1 selected', 'Box 1 selected', 'Box 2 selected'].map(
    (text) => (said = freshWords(text, said)),
  );
  assert.deepEqual(heard, [
    'Box 1 selected',
    'Box 1 selected\u00a0',
    'Box 1 selected',
    'Box 2 selected',
  ]);
});

function f32(value) {
  return Math.fround(value);
}
