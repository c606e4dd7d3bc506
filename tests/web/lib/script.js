// Input scripts of the differential test: the same steps for the desktop
// program under Xvfb and for the web program in Chromium.
//
// One step a line; `#` starts a comment.  Coordinates are pixels of the
// main window, origin top-left; buttons are GLUT's (0 left, 1 middle,
// 2 right).
//
//   program NAME       first: which program (gyrolet, velmora, tabrin, ...)
//   move X Y           the pointer to (X, Y), which may lie outside the window
//   press B            a button down where the pointer is
//   release B          and up
//   resize W H         the main window resized to W x H
//   focus X Y          the keys go to the window at (X, Y): on the desktop
//                      the pointer rests there, as the keyboard follows it;
//                      on the web it rests there too and Tab moves the
//                      page's focus on until that window has it
//   key NAME           a key pressed and released: Tab, Left, Right, Up,
//                      Down, PageUp, PageDown, Home, End, Escape, F1 or a
//                      small letter a to z, with Shift, Ctrl or Alt held
//                      when written Shift+NAME, Ctrl+NAME or Alt+NAME
//   down NAME          a key pressed and held (pressed again while held,
//                      it repeats)
//   up NAME            and released
//   advance MS         the program's clock moved on by MS milliseconds: its
//                      timers due by then run, each at its own time (the
//                      page and the desktop program run on a test clock)
//   item LEVEL N COUNT the pointer onto entry N (from 1) of the open pop-up
//                      menu LEVEL (1 the menu, 2 its open submenu), which
//                      has COUNT entries
//   picture NAME       the pictures and the subwindows' places compared here
//
// The pictures are also compared once the program has started and after
// every resize, before the next step: on X a window's subwindows take their
// places a little after its reshape.
//
// A step may end in `-> N`: it makes the program print N trace lines, and
// the next step waits for them.  A step with no arrow waits for nothing,
// so give every step that prints its arrow: a motion sent before the last
// one was handled may be merged with it on X.
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';

const shapes = {
  program: ['name'],
  move: ['int', 'int'],
  press: ['button'],
  release: ['button'],
  resize: ['size', 'size'],
  focus: ['int', 'int'],
  key: ['key'],
  down: ['key'],
  up: ['key'],
  advance: ['int'],
  item: ['int', 'int', 'int'],
  picture: ['name'],
};

// The keys a script may name, with their DOM names (the web) and X keysym
// names (the desktop).
export const keyNames = {
  Tab: { dom: 'Tab', x: 'Tab' },
  Left: { dom: 'ArrowLeft', x: 'Left' },
  Right: { dom: 'ArrowRight', x: 'Right' },
  Up: { dom: 'ArrowUp', x: 'Up' },
  Down: { dom: 'ArrowDown', x: 'Down' },
  PageUp: { dom: 'PageUp', x: 'Prior' },
  PageDown: { dom: 'PageDown', x: 'Next' },
  Home: { dom: 'Home', x: 'Home' },
  End: { dom: 'End', x: 'End' },
  Escape: { dom: 'Escape', x: 'Escape' },
  F1: { dom: 'F1', x: 'F1' },
};
for (const letter of 'abcdefghijklmnopqrstuvwxyz') keyNames[letter] = { dom: letter, x: letter };

// The modifiers a key may be written inside, with their DOM and X names.
export const modifierNames = {
  Shift: { dom: 'Shift', x: 'Shift_L' },
  Ctrl: { dom: 'Control', x: 'Control_L' },
  Alt: { dom: 'Alt', x: 'Alt_L' },
};

// A key step's argument as {name, modifier, shift}: `modifier` is a name
// of modifierNames or null.
export function parseKey(word) {
  const parts = word.split('+');
  const modifier = parts.length === 2 ? parts[0] : null;
  const name = parts[parts.length - 1];
  if (parts.length > 2 || (modifier && !modifierNames[modifier]) || !keyNames[name]) return null;
  return { name, modifier, shift: modifier === 'Shift' };
}

function parseArgument(kind, word, where) {
  if (kind === 'name') {
    if (!/^[A-Za-z0-9_.-]+$/.test(word)) throw new Error(`${where}: bad name "${word}"`);
    return word;
  }
  if (kind === 'key') {
    if (!parseKey(word)) throw new Error(`${where}: unknown key "${word}"`);
    return word;
  }
  if (!/^-?\d+$/.test(word)) throw new Error(`${where}: "${word}" is no integer`);
  const value = Number(word);
  if (kind === 'button' && (value < 0 || value > 2))
    throw new Error(`${where}: button ${value} is not 0, 1 or 2`);
  if (kind === 'size' && value <= 0) throw new Error(`${where}: size ${value} is not positive`);
  return value;
}

// Parses script text into {name, program, steps}; each step is
// {verb, args, lines, line} (`line` its line number, for messages).
export function parseScript(text, name = 'script') {
  const steps = [];
  text.split('\n').forEach((raw, index) => {
    const where = `${name}:${index + 1}`;
    let content = raw.replace(/#.*/, '').trim();
    if (!content) return;
    let lines = 0;
    const arrow = content.match(/\s*->\s*(\d+)$/);
    if (arrow) {
      lines = Number(arrow[1]);
      content = content.slice(0, arrow.index);
    }
    const [verb, ...words] = content.split(/\s+/);
    const shape = shapes[verb];
    if (!shape) throw new Error(`${where}: unknown step "${verb}"`);
    if (words.length !== shape.length)
      throw new Error(`${where}: "${verb}" takes ${shape.length} arguments`);
    const args = words.map((word, i) => parseArgument(shape[i], word, where));
    steps.push({ verb, args, lines, line: index + 1 });
    if (verb === 'program')
      steps.push({ verb: 'picture', args: ['start'], lines: 0, line: index + 1 });
    if (verb === 'resize')
      steps.push({
        verb: 'picture',
        args: [`resized-${args[0]}x${args[1]}`],
        lines: 0,
        line: index + 1,
      });
  });
  if (!steps.length || steps[0].verb !== 'program')
    throw new Error(`${name}: the first step must be "program NAME"`);
  const names = steps.filter((step) => step.verb === 'picture').map((step) => step.args[0]);
  const twice = names.find((name, i) => names.indexOf(name) !== i);
  if (twice) throw new Error(`${name}: two pictures named "${twice}"`);
  if (steps.slice(1).some((step) => step.verb === 'program'))
    throw new Error(`${name}: one "program" step only`);
  return { name, program: steps[0].args[0], steps };
}

export function readScript(path) {
  return parseScript(readFileSync(path, 'utf8'), basename(path));
}
