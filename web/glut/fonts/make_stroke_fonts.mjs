// Writes stroke_fonts.cpp beside this script: GLUT's stroke fonts, from
// the Hershey Roman simplex font that Debian ships as data
// (hershey-fonts-data, rowmans.jhf: ASCII 32 to 126 in order, then a
// degree sign, which GLUT's fonts do not have).  Run it
// again only when the table's layout changes:
//   apt-get install hershey-fonts-data
//   node web/glut/fonts/make_stroke_fonts.mjs
//
// A Hershey glyph's coordinates are whole units with y downwards and the
// baseline at y = 9; its first pair gives its left and right edges.  GLUT's
// Roman is those units times 100 / 21 (a capital is 100 high), y upwards
// from the baseline, x from the left edge, each character as wide as its
// edges are apart.  The mono Roman puts the same strokes in the middle of
// one width for all, that of the widest glyphs (22 units).
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { URL } from 'node:url';

const scale = 100 / 21;
const monoWidth = 22;

// The glyphs of a .jhf file, each {left, right, strokes}: strokes are lists
// of [x, y] points.  A record may go on over several lines.
function readJhf(text) {
  const glyphs = [];
  let record = '';
  for (const line of text.split('\n')) {
    record += line;
    const count = Number(record.slice(5, 8));
    if (record.length < 8 + 2 * count) continue;
    const pairs = record.slice(8, 8 + 2 * count);
    const at = (i) => pairs.charCodeAt(i) - 'R'.charCodeAt(0);
    const glyph = { left: at(0), right: at(1), strokes: [] };
    let stroke = [];
    for (let i = 2; i < pairs.length; i += 2) {
      if (pairs.slice(i, i + 2) === ' R') {
        if (stroke.length) glyph.strokes.push(stroke);
        stroke = [];
      } else stroke.push([at(i), at(i + 1)]);
    }
    if (stroke.length) glyph.strokes.push(stroke);
    glyphs.push(glyph);
    record = '';
  }
  return glyphs;
}

const glyphs = readJhf(readFileSync('/usr/share/hershey-fonts/rowmans.jhf', 'latin1')).slice(0, 95);
if (glyphs.length !== 95) throw new Error(`rowmans.jhf has ${glyphs.length} glyphs, not 95`);

const number = (value) => {
  const text = value.toFixed(4);
  return text.includes('.') ? `${text}f` : `${text}.0f`;
};

function font(symbol, mono) {
  const points = [];
  const strokes = [];
  const characters = [];
  glyphs.forEach((glyph) => {
    const width = glyph.right - glyph.left;
    const shift = mono ? (monoWidth - width) / 2 : 0;
    const first = strokes.length;
    for (const stroke of glyph.strokes) {
      strokes.push(`{${points.length / 2}, ${stroke.length}}`);
      for (const [x, y] of stroke)
        points.push(number((x - glyph.left + shift) * scale), number((9 - y) * scale));
    }
    const advance = (mono ? monoWidth : width) * scale;
    characters.push(`{${number(advance)}, ${first}, ${strokes.length - first}}`);
  });
  return [
    `static const float ${symbol}Points[] = {`,
    `    ${points.join(', ')},`,
    '};',
    `static const StrokeLine ${symbol}Lines[] = {`,
    `    ${strokes.join(', ')},`,
    '};',
    `static const StrokeGlyph ${symbol}Glyphs[95] = {`,
    `    ${characters.join(', ')},`,
    '};',
    `const StrokeFont ${symbol}Font = {${symbol}Glyphs, ${symbol}Lines, ${symbol}Points};`,
    '',
  ];
}

const out = [
  "// GLUT's stroke fonts, written by make_stroke_fonts.mjs from the Hershey",
  "// Roman simplex font in Debian's hershey-fonts-data: do not edit.",
  '#include "stroke_fonts.h"',
  '',
  ...font('glutStrokeRoman', false),
  ...font('glutStrokeMonoRoman', true),
];
const output = new URL('stroke_fonts.cpp', import.meta.url);
writeFileSync(output, out.join('\n'));
execFileSync('clang-format', ['-i', output.pathname]);
