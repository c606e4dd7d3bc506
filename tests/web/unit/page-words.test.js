// What the pages say about each program's sliders (web/site/page-words.js),
// with no browser: the pictures described, the window that takes keys, a
// slider's name, its value as a number and in words, and words said twice
// in a row.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import {
  freshWords,
  pageWords,
  sliderName,
  sliderValue,
  sliderValueText,
  wordsFor,
} from '../../../web/site/page-words.js';

test('a slider is named for what it turns, or by its number', () => {
  const cases = [
    ['gyrolet', 1, 'First travel'],
    ['gyrolet', 2, "Green ellipse's spin"],
    ['gyrolet', 3, 'Second travel'],
    ['gyrolet', 4, "Magenta ellipse's spin"],
    ['velmora', 1, "Planet's orbit"],
    ['velmora', 2, "First moon's orbit"],
    ['velmora', 3, "Second moon's orbit"],
    ['velmora', 4, "Satellite's orbit"],
    ['gyrolet', 5, 'Slider 5'],
    ['twenty_sliders', 12, 'Slider 12'],
    ['constructor', 1, 'Slider 1'],
  ];
  for (const [program, number, name] of cases)
    assert.equal(sliderName(wordsFor(program), number), name, `${program}, slider ${number}`);
});

test('the words a page carries take the place of the table', () => {
  const words = pageWords({ textContent: '{"sliders": ["Grey", "Say \\"when\\""]}' });
  // a teacher's page named as one of the programs still has its own words
  for (const program of ['shade', 'gyrolet']) {
    const own = wordsFor(program, words);
    assert.equal(sliderName(own, 1), 'Grey', program);
    assert.equal(sliderName(own, 2), 'Say "when"', program);
    assert.equal(sliderName(own, 3), 'Slider 3', program);
    assert.equal(own.picture, undefined, program);
    assert.equal(sliderValueText(own, 0.257), '0.26', program);
  }
  // a page without them has the table's
  assert.equal(sliderName(wordsFor('gyrolet', pageWords(null)), 1), 'First travel');
});

test("each program's picture names what it draws, in every colour it draws", () => {
  const cases = [
    ['gyrolet', ['circle', 'rings', 'ellipse', 'red', 'blue', 'green', 'magenta']],
    [
      'velmora',
      ['sun', 'planet', 'moon', 'satellite', 'yellow', 'red', 'grey', 'green', 'blue', 'magenta'],
    ],
    ['tabrin', ['Six', 'boxes', 'tree', 'red', 'green', 'blue', 'magenta', 'yellow', 'cyan']],
  ];
  for (const [program, words] of cases) {
    const { picture } = wordsFor(program);
    for (const word of words) assert.match(picture, new RegExp(`\\b${word}\\b`), program);
  }
  assert.equal(wordsFor('twenty_sliders').picture, undefined);
});

test("tabrin's window is described by its page's keyboard help", () => {
  const { instructions } = wordsFor('tabrin');
  const about = readFileSync(
    new URL('../../../web/site/about/tabrin.html', import.meta.url),
    'utf8',
  );
  assert.match(about, new RegExp(`\\bid="${instructions}"`));
  assert.equal(wordsFor('gyrolet').instructions, undefined);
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
