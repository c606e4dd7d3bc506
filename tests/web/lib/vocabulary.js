// What the tests, the benchmarks and the tools say alike, on the JavaScript
// side: the trace lines the programs print, the Fraction a knob position
// gives, the kit's colours, the table of programs and the flags of every
// Chromium they start.  The words themselves are in
// tests/vocabulary/vocabulary.json, which the C++ side reads too (CMake turns
// it into a header).
import { readFileSync } from 'node:fs';
import { rgbOf } from './image.js';

const vocabulary = JSON.parse(
  readFileSync(new URL('../../vocabulary/vocabulary.json', import.meta.url), 'utf8'),
);

// One trace line from its printf form: %d takes a whole number, %f a number
// printed with six decimals, %s a string.  A value of the wrong kind, or too
// many or too few of them, throws.
export function traceLine(form, ...values) {
  let next = 0;
  const line = form.replace(/%(.)/g, (conversion, kind) => {
    if (next >= values.length) throw new Error(`"${form}" takes more than ${values.length} values`);
    const value = values[next++];
    if (kind === 'd' && Number.isInteger(value)) return String(value);
    if (kind === 'f' && typeof value === 'number') return value.toFixed(6);
    if (kind === 's' && typeof value === 'string') return value;
    throw new Error(`"${form}" cannot put ${JSON.stringify(value)} in place of ${conversion}`);
  });
  if (next !== values.length)
    throw new Error(`"${form}" takes ${next} values, not ${values.length}`);
  return line;
}

const forms = vocabulary.traceForms;

// Whether `line` is a trace line of one of the forms: each %d a whole
// number, each %f one with six decimals, each %s a name.
const conversions = { d: '-?\\d+', f: '-?\\d+\\.\\d{6}', s: '[A-Za-z_][A-Za-z0-9_]*' };
export const traceLineSources = Object.values(vocabulary.traceForms).map(
  (form) =>
    `^${form
      .split(/(%.)/)
      .map((part, i) =>
        i % 2 ? conversions[part[1]] : part.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'),
      )
      .join('')}$`,
);
const linePatterns = traceLineSources.map((source) => new RegExp(source));
export const isTraceLine = (line) => linePatterns.some((pattern) => pattern.test(line));
export const reshapeLine = (width, height) => traceLine(forms.reshape, width, height);
// GLUT's button (0, 1, 2) and state (0 down, 1 up) at window point (x, y).
export const mouseLine = (button, state, x, y) => traceLine(forms.mouse, button, state, x, y);
export const motionLine = (x, y) => traceLine(forms.motion, x, y);
// A key that types a character, by its code (Tab 9, Escape 27).
export const keyboardLine = (key, x, y) => traceLine(forms.keyboard, key, x, y);
// Any other key, by GLUT's number (Left 100, Up 101, Right 102, Down 103).
export const specialLine = (key, x, y) => traceLine(forms.special, key, x, y);
// The report of a Fraction by the slider named `name`, as printf's %f
// prints it; a number n names the viewers' slider n (slider1 .. slider4).
export const sliderLine = (name, fraction) =>
  traceLine(forms.fraction, typeof name === 'number' ? `slider${name}` : name, fraction);

// The kit's knob arithmetic: the lowest knob position, and how much
// shorter than its track the knob's span is.
export const kitKnob = { ...vocabulary.kitKnob };

// The Fraction of knob position `knob` on a track of `length` pixels, in
// single precision as the kit computes it.
export function fractionAt(knob, length) {
  return Math.fround((knob - vocabulary.kitKnob.lowest) / (length - vocabulary.kitKnob.spanLess));
}

// The knob position of a Fraction on a track of `length` pixels.
export function knobAt(fraction, length) {
  return (
    vocabulary.kitKnob.lowest +
    Math.trunc(Math.fround(length - vocabulary.kitKnob.spanLess) * fraction)
  );
}

// The kit's colours as 8-bit [r, g, b], by name (knobFace, trackFace, ...);
// a bevel's rings are lists, from the outside in.
const eightBit = (colour) => (Array.isArray(colour[0]) ? colour.map(eightBit) : rgbOf(...colour));
export const kitColours = Object.fromEntries(
  Object.entries(vocabulary.kitColours).map(([name, colour]) => [name, eightBit(colour)]),
);

// Each program by name: its main window's title, size (width, height) and
// requested place (left, top).
export const programTable = Object.fromEntries(
  vocabulary.programs.map((program) => [program.name, program]),
);

// The flags of every Chromium the tests and the tools start: nothing of its
// own goes to the network, and WebGL is drawn by SwiftShader whatever the
// machine has.  Root gets no sandbox: it needs user namespaces that root
// does not get here.
export function chromiumFlags() {
  const { flags, asRoot } = vocabulary.chromium;
  return process.getuid && process.getuid() === 0 ? [...flags, ...asRoot] : [...flags];
}
