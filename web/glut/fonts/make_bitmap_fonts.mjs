// Writes bitmap_fonts.cpp beside this script: GLUT's seven bitmap fonts,
// each glyph's bits and metrics taken from the X11 bitmap fonts that
// Debian ships as data (xfonts-base: misc-fixed 8x13 and 9x15;
// xfonts-75dpi: Adobe Times and Helvetica), in their ISO 8859-1 encodings.
// Run it again only when the table's layout changes:
//   apt-get install xfonts-base xfonts-75dpi pcf2bdf
//   node web/glut/fonts/make_bitmap_fonts.mjs
// pcf2bdf turns each compiled font into BDF, whose text this reads.
//
// GLUT's Times and Helvetica draw the apostrophe, the hyphen and the
// grave accent as the typographic quote right, minus and quote left of
// the same fonts' Unicode encodings, as the fonts' older ISO 8859-1
// encodings did; so those three come from the Unicode files.  The line
// height is the font's bounding box and one pixel.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { URL } from 'node:url';

const typographic = { 39: 8217, 45: 8722, 96: 8216 }; // ' - ` as quoteright, minus, quoteleft

const fonts = [
  ['glutBitmap8By13', '/usr/share/fonts/X11/misc/8x13-ISO8859-1.pcf.gz'],
  ['glutBitmap9By15', '/usr/share/fonts/X11/misc/9x15-ISO8859-1.pcf.gz'],
  ['glutBitmapTimesRoman10', '/usr/share/fonts/X11/75dpi/timR10-ISO8859-1.pcf.gz'],
  ['glutBitmapTimesRoman24', '/usr/share/fonts/X11/75dpi/timR24-ISO8859-1.pcf.gz'],
  ['glutBitmapHelvetica10', '/usr/share/fonts/X11/75dpi/helvR10-ISO8859-1.pcf.gz'],
  ['glutBitmapHelvetica12', '/usr/share/fonts/X11/75dpi/helvR12-ISO8859-1.pcf.gz'],
  ['glutBitmapHelvetica18', '/usr/share/fonts/X11/75dpi/helvR18-ISO8859-1.pcf.gz'],
];

// The font's name, its line height and its glyphs by code (0 .. 255), each
// {width, height, xorig, yorig, advance, rows}: rows of bytes, bottom row
// first, as glBitmap takes them.
function readBdf(text, codes = null) {
  const lines = text.split('\n');
  const font = { name: '', height: 0, glyphs: new Map() };
  let box = 0;
  let glyph = null;
  let rows = null;
  for (const line of lines) {
    const [word, ...rest] = line.trim().split(/\s+/);
    if (rows) {
      if (word === 'ENDCHAR') {
        glyph.rows = rows.reverse();
        const code = codes ? codes.get(glyph.code) : glyph.code;
        if (code >= 0 && code < 256) font.glyphs.set(code, glyph);
        rows = null;
        glyph = null;
      } else {
        const bytes = [];
        for (let i = 0; i < word.length; i += 2) bytes.push(parseInt(word.slice(i, i + 2), 16));
        rows.push(bytes);
      }
      continue;
    }
    if (word === 'FONT') font.name = rest.join(' ');
    else if (word === 'FONTBOUNDINGBOX') box = Number(rest[1]);
    else if (word === 'STARTCHAR') glyph = { code: -1 };
    else if (word === 'ENCODING') glyph.code = Number(rest[0]);
    else if (word === 'DWIDTH') glyph.advance = Number(rest[0]);
    else if (word === 'BBX') {
      const [w, h, x, y] = rest.map(Number);
      Object.assign(glyph, { width: w, height: h, xorig: -x, yorig: -y });
    } else if (word === 'BITMAP') rows = [];
  }
  font.height = box + 1;
  return font;
}

const out = [
  "// GLUT's bitmap fonts, written by make_bitmap_fonts.mjs from the X11",
  "// bitmap fonts in Debian's xfonts-base and xfonts-75dpi: do not edit.",
  '#include "bitmap_fonts.h"',
  '',
];
for (const [symbol, file] of fonts) {
  const bdf = (path) => execFileSync('pcf2bdf', [path], { encoding: 'latin1' });
  const font = readBdf(bdf(file));
  if (file.includes('/75dpi/')) {
    const codes = new Map(Object.entries(typographic).map(([code, from]) => [from, Number(code)]));
    const unicode = readBdf(bdf(file.replace('-ISO8859-1', '')), codes);
    for (const [code, glyph] of unicode.glyphs) font.glyphs.set(code, glyph);
  }
  const bits = [];
  const glyphs = [];
  // Code 0 ends a string and draws nothing; a code the font lacks is a
  // blank as wide as the space.
  font.glyphs.delete(0);
  const space = font.glyphs.get(32);
  for (let code = 1; code < 256; ++code)
    if (!font.glyphs.has(code))
      font.glyphs.set(code, {
        width: 0,
        height: 0,
        xorig: 0,
        yorig: 0,
        advance: space.advance,
        rows: [],
      });
  for (let code = 0; code < 256; ++code) {
    const g = font.glyphs.get(code);
    if (!g) {
      glyphs.push('{0, 0, 0, 0, 0, 0}');
      continue;
    }
    glyphs.push(`{${g.width}, ${g.height}, ${g.xorig}, ${g.yorig}, ${g.advance}, ${bits.length}}`);
    for (const row of g.rows) bits.push(...row);
  }
  const data = `${symbol}Bits`;
  out.push(`// ${font.name}`);
  out.push(`static const unsigned char ${data}[] = {`);
  for (let i = 0; i < bits.length; i += 16) out.push(`    ${bits.slice(i, i + 16).join(', ')},`);
  out.push('};');
  out.push(`static const BitmapGlyph ${symbol}Glyphs[256] = {`);
  for (let i = 0; i < 256; i += 4) out.push(`    ${glyphs.slice(i, i + 4).join(', ')},`);
  out.push('};');
  out.push(
    `const BitmapFont ${symbol}Font = {"${font.name}", ${font.height}, ${symbol}Glyphs, ${data}};`,
  );
  out.push('');
}
const output = new URL('bitmap_fonts.cpp', import.meta.url);
writeFileSync(output, out.join('\n'));
execFileSync('clang-format', ['-i', output.pathname]);
