// The experiments that the "This frame" panel makes on a frame, as plain
// functions: which calls an edit can change, the place of each call in the
// tree, the edits themselves (new arguments, a call muted, a matrix call
// moved past its neighbour), the words for each, whether an edit fits a
// frame, and the edits as the page address's fragment.  Nothing here
// touches the page.
//
// An edit is {window, operation, name, place, args, partner}: `operation`
// 'arguments', 'mute' or 'swap'; `name` and `place` those of its call (see
// placesOf); `args` the new arguments of an 'arguments'; `partner` the name
// of the call after it that a 'swap' runs first.  Edits are kept as a
// list, never changed in place: each change makes a new list, so the
// lists before it are the undo history.
import { describeCall, fixed, short } from './calltree-model.js';

// The matrix calls whose arguments an edit changes and which can swap.
const argumentCounts = {
  glTranslatef: 3,
  glTranslated: 3,
  glRotatef: 4,
  glRotated: 4,
  glScalef: 3,
  glScaled: 3,
};
// The calls that can be muted: matrix calls and drawing blocks.  A
// glPopMatrix is muted with its glPushMatrix, never alone.
const mutable = new Set([
  ...Object.keys(argumentCounts),
  'glLoadIdentity',
  'glPushMatrix',
  'glOrtho',
  'gluOrtho2D',
  'glLoadMatrixf',
  'glMultMatrixf',
  'glBegin',
]);

export const hasArguments = (name) => Object.hasOwn(argumentCounts, name);
export const canMute = (name) => mutable.has(name);

// The version of the fragment's format; a link of another is refused.
export const linkVersion = 1;
const mostEdits = 100;

// Each call's place in the tree: its index among the calls of its level,
// one index a level from the top.  A glPushMatrix opens a level for the
// calls after it; its glPopMatrix is back on the push's level, next to it.
export function placesOf(calls) {
  const levels = [0];
  return calls.map((call) => {
    if (call.name === 'glPopMatrix' && levels.length > 1) {
      levels.pop();
      levels[levels.length - 1]++;
      const place = [...levels];
      levels[levels.length - 1]++;
      return place;
    }
    const place = [...levels];
    if (call.name === 'glPushMatrix') levels.push(0);
    else levels[levels.length - 1]++;
    return place;
  });
}

export const samePlace = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
const sameTarget = (a, b) =>
  a.window === b.window && a.operation === b.operation && samePlace(a.place, b.place);

// The index of the call at `place` in `calls` (its places), or -1.
export const indexAt = (places, place) => places.findIndex((p) => samePlace(p, place));

// The index of the glPopMatrix that closes the push at `index`, or -1.
export function popOf(calls, index) {
  let depth = 0;
  for (let i = index; i < calls.length; i++) {
    if (calls[i].name === 'glPushMatrix') depth++;
    else if (calls[i].name === 'glPopMatrix' && --depth === 0) return i;
  }
  return -1;
}

// The push that the glPopMatrix at `index` closes, or -1.
export function pushOf(calls, index) {
  let depth = 0;
  for (let i = index; i >= 0; i--) {
    if (calls[i].name === 'glPopMatrix') depth++;
    else if (calls[i].name === 'glPushMatrix' && --depth === 0) return i;
  }
  return -1;
}

// Whether edit `edit` fits frame `calls` (with `places`): its call is
// there with its name (a swap's partner right after it).
export function fits(edit, calls, places) {
  const at = indexAt(places, edit.place);
  if (at < 0 || calls[at].name !== edit.name) return false;
  if (edit.operation !== 'swap') return true;
  return calls[at + 1]?.name === edit.partner && samePlace(places[at + 1], nextPlace(edit.place));
}

const nextPlace = (place) => [...place.slice(0, -1), place[place.length - 1] + 1];

// The edits with `edit` in place of the one of its call and operation.
const replacing = (edits, edit) => [...edits.filter((e) => !sameTarget(e, edit)), edit];
const without = (edits, edit) => edits.filter((e) => !sameTarget(e, edit));

// The call at `index` of window `window`'s frame with `args`: an edit, or
// none when they are the call's own.
export function setArguments(edits, window, calls, places, index, args) {
  const call = calls[index];
  const edit = { window, operation: 'arguments', name: call.name, place: places[index], args };
  const own = args.every((a, i) => Math.fround(a) === Math.fround(call.args[i]));
  return own ? without(edits, edit) : replacing(edits, edit);
}

// The call muted, or heard again.  A pop stands for its push.
export function toggleMute(edits, window, calls, places, index) {
  let at = index;
  if (calls[at].name === 'glPopMatrix') at = pushOf(calls, at);
  if (at < 0 || !canMute(calls[at].name)) return edits;
  const edit = { window, operation: 'mute', name: calls[at].name, place: places[at] };
  return edits.some((e) => sameTarget(e, edit)) ? without(edits, edit) : replacing(edits, edit);
}

export function isMuted(edits, window, calls, places, index) {
  let at = index;
  if (calls[at]?.name === 'glPopMatrix') at = pushOf(calls, at);
  if (!calls[at]) return false;
  return edits.some(
    (e) =>
      e.window === window &&
      e.operation === 'mute' &&
      e.name === calls[at].name &&
      samePlace(e.place, places[at]),
  );
}

// Whether the call at `index` can move `by` (-1 up, +1 down) past its
// neighbour: both matrix calls with arguments (so side by side on one
// level: a push or a pop would stand between), and neither in another move.
export function canMove(edits, window, calls, places, index, by) {
  const upper = by < 0 ? index - 1 : index;
  const a = calls[upper];
  const b = calls[upper + 1];
  if (!a || !b || !hasArguments(a.name) || !hasArguments(b.name)) return false;
  // moving back is always allowed; no neighbour's move may be in the way
  return ![upper - 1, upper + 1].some((i) => swapAt(edits, window, places, i));
}

const swapAt = (edits, window, places, index) =>
  places[index]
    ? edits.find(
        (e) => e.window === window && e.operation === 'swap' && samePlace(e.place, places[index]),
      )
    : undefined;

// The call at `index` moved `by` past its neighbour, or moved back.
export function move(edits, window, calls, places, index, by) {
  if (!canMove(edits, window, calls, places, index, by)) return edits;
  const upper = by < 0 ? index - 1 : index;
  const edit = {
    window,
    operation: 'swap',
    name: calls[upper].name,
    place: places[upper],
    partner: calls[upper + 1].name,
  };
  return swapAt(edits, window, places, upper) ? without(edits, edit) : replacing(edits, edit);
}

// The marks of each line of window `window`'s frame: what the edits do to
// its call, in words, or '' for none.
export function lineMarks(edits, window, calls, places) {
  const marks = calls.map(() => '');
  for (const edit of edits) {
    if (edit.window !== window || !fits(edit, calls, places)) continue;
    const at = indexAt(places, edit.place);
    if (edit.operation === 'arguments') {
      marks[at] = `edited: ${describeCall({ name: edit.name, args: edit.args })}`;
    } else if (edit.operation === 'mute') {
      marks[at] = 'muted';
      if (edit.name === 'glPushMatrix') {
        const pop = popOf(calls, at);
        if (pop >= 0) marks[pop] = 'muted with its push';
      }
    } else {
      marks[at] = 'moved down';
      marks[at + 1] = 'moved up';
    }
  }
  return marks;
}

// An edit in words, for the list of edits.
export function describeEdit(edit) {
  const where = `window ${edit.window}, place ${edit.place.join('.')}`;
  if (edit.operation === 'arguments')
    return `${describeCall({ name: edit.name, args: edit.args })} (${where})`;
  if (edit.operation === 'mute')
    return `${edit.name} muted${edit.name === 'glPushMatrix' ? ' with its glPopMatrix' : ''} (${where})`;
  return `${edit.name} moved after ${edit.partner} (${where})`;
}

// ---- the edits as the page address's fragment:
// #edits=1;PROGRAM;EDIT;EDIT... with each edit
//   a1@4.0:glScalef:2,2,1      new arguments (window 1, place 4.0)
//   m1@4:glPushMatrix          muted
//   s1@7.2:glRotatef:glTranslatef   moved after its partner

const number = (value) => String(Math.fround(value));

export function encodeEdits(program, edits) {
  if (!edits.length) return '';
  const parts = edits.map((e) => {
    const head = `${e.operation[0]}${e.window}@${e.place.join('.')}:${e.name}`;
    if (e.operation === 'arguments') return `${head}:${e.args.map(number).join(',')}`;
    if (e.operation === 'swap') return `${head}:${e.partner}`;
    return head;
  });
  return `edits=${linkVersion};${program};${parts.join(';')}`;
}

const operations = { a: 'arguments', m: 'mute', s: 'swap' };
const editForm = /^([ams])([1-9]\d{0,3})@(\d{1,4}(?:\.\d{1,4}){0,31}):(\w+)(?::([^;]*))?$/;
const numberForm = /^-?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?$/i;

function decodeEdit(text) {
  const match = editForm.exec(text);
  if (!match) return { error: `"${text}" is not an edit` };
  const [, letter, window, place, name, rest] = match;
  const operation = operations[letter];
  const edit = { window: Number(window), operation, name, place: place.split('.').map(Number) };
  if (operation === 'arguments') {
    if (!hasArguments(name)) return { error: `${name} has no arguments to change` };
    const args = (rest ?? '').split(',');
    if (args.length !== argumentCounts[name] || !args.every((a) => numberForm.test(a)))
      return { error: `"${text}" needs ${argumentCounts[name]} numbers` };
    edit.args = args.map(Number);
    if (!edit.args.every(Number.isFinite)) return { error: `"${text}" has a number out of range` };
  } else if (operation === 'mute') {
    if (!canMute(name) || rest !== undefined) return { error: `"${text}" cannot be muted` };
  } else {
    if (!hasArguments(name) || !hasArguments(rest ?? ''))
      return { error: `"${text}" moves no matrix call past another` };
    edit.partner = rest;
  }
  return { edit };
}

// The edits of a fragment (with or without its #) for program `program`:
// {edits} (none for a fragment that names no edits), or {error} in words
// for a link that is malformed, of another version or another program.
export function decodeEdits(fragment, program) {
  const text = fragment.replace(/^#/, '');
  if (!text.startsWith('edits=')) return { edits: [] };
  const [version, named, ...parts] = decodeURIComponent(text.slice(6)).split(';');
  if (version !== String(linkVersion))
    return {
      error: `it is of another version (${version}); this page reads version ${linkVersion}`,
    };
  if (named !== program)
    return { error: `its edits are for ${named || 'no program'}, not ${program}` };
  if (!parts.length || parts.length > mostEdits)
    return { error: `it should carry 1 to ${mostEdits} edits` };
  const edits = [];
  for (const part of parts) {
    const { edit, error } = decodeEdit(part);
    if (error) return { error };
    if (edits.some((e) => sameTarget(e, edit))) return { error: `"${part}" comes twice` };
    edits.push(edit);
  }
  return { edits };
}

// The reason, in words, why edits decoded from a link do not fit the
// frames of their windows (`frameOf(window)` the frame's calls, or null
// while a window has none); '' when they all fit.
export function staleReason(edits, frameOf) {
  for (const edit of edits) {
    const calls = frameOf(edit.window);
    if (!calls) return `the program has no window ${edit.window}`;
    if (!fits(edit, calls, placesOf(calls)))
      return `the program makes no ${edit.name} at place ${edit.place.join('.')} of window ${edit.window}`;
  }
  return '';
}

// The numbers an argument input steps by: a degree for an angle, a
// hundredth for the rest.
export const argumentStep = (name, i) => (name.startsWith('glRotate') && i === 0 ? 1 : 0.01);

// An argument as its input shows it.
export const argumentText = (name, i, value) =>
  (name.startsWith('glRotate') && i > 0) || (!name.startsWith('glRotate') && i === 2)
    ? short(value)
    : fixed(value);

// The arguments' names, for the inputs' labels.
export const argumentNames = (name) =>
  name.startsWith('glRotate') ? ['angle', 'axis x', 'axis y', 'axis z'] : ['x', 'y', 'z'];
