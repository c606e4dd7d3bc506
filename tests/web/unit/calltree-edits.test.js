// The pure part of the "This frame" panel's edits (web/site/calltree-edits.js),
// with no browser: the places of calls in the tree, which calls an edit can
// change, mute and move, the marks on the lines, and the edits as a link's
// fragment, malformed and stale links refused whole.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  argumentNames,
  argumentStep,
  argumentText,
  canMove,
  canMute,
  decodeEdits,
  describeEdit,
  encodeEdits,
  fits,
  hasArguments,
  indexAt,
  isMuted,
  lineMarks,
  move,
  placesOf,
  popOf,
  pushOf,
  setArguments,
  staleReason,
  toggleMute,
} from '../../../web/site/calltree-edits.js';

const call = (name, args = []) => ({ name, args });
const push = call('glPushMatrix');
const pop = call('glPopMatrix');
const begin = call('glBegin', [2]);

// gyrolet's frame in short: a member under a push, a travel, then a
// member that spins (rotate, translate) inside two levels.
const calls = [
  call('glViewport', [0, 0, 500, 500]), // 0
  call('glClear', [0x4000]), // 1
  call('glLoadIdentity'), // 2
  push, // 3
  call('glScalef', [3, 3, 1]), // 4
  begin, // 5
  pop, // 6
  call('glTranslatef', [3, 0, 0]), // 7
  push, // 8
  push, // 9
  call('glScalef', [0.75, 0.75, 1]), // 10
  pop, // 11
  call('glRotatef', [90, 0, 0, 1]), // 12
  call('glTranslatef', [0.75, 0, 0]), // 13
  begin, // 14
  pop, // 15
];
const places = placesOf(calls);

test("a call's place: its index on its level, from the top; a pop next to its push", () => {
  assert.deepEqual(places, [
    [0],
    [1],
    [2],
    [3],
    [3, 0],
    [3, 1],
    [4],
    [5],
    [6],
    [6, 0],
    [6, 0, 0],
    [6, 1],
    [6, 2],
    [6, 3],
    [6, 4],
    [7],
  ]);
  // a pop with no push in the frame stays on the top level
  assert.deepEqual(placesOf([pop, call('glLoadIdentity')]), [[0], [1]]);
  assert.equal(indexAt(places, [6, 2]), 12);
  assert.equal(indexAt(places, [6, 9]), -1);
});

test('a push and its pop find each other across the levels between them', () => {
  assert.equal(popOf(calls, 8), 15);
  assert.equal(popOf(calls, 9), 11);
  assert.equal(pushOf(calls, 15), 8);
  assert.equal(pushOf(calls, 6), 3);
  assert.equal(popOf([push, begin], 0), -1);
  assert.equal(pushOf([begin, pop], 1), -1);
});

test('which calls take new arguments, which can be muted', () => {
  for (const name of [
    'glTranslatef',
    'glTranslated',
    'glRotatef',
    'glRotated',
    'glScalef',
    'glScaled',
  ]) {
    assert.ok(hasArguments(name), name);
    assert.ok(canMute(name), name);
  }
  for (const name of [
    'glPushMatrix',
    'glBegin',
    'glLoadIdentity',
    'gluOrtho2D',
    'glOrtho',
    'glLoadMatrixf',
    'glMultMatrixf',
  ])
    assert.ok(canMute(name) && !hasArguments(name), name);
  for (const name of ['glPopMatrix', 'glViewport', 'glClear', 'glMatrixMode', 'constructor'])
    assert.ok(!canMute(name) && !hasArguments(name), name);
});

test("new arguments: an edit of the call, none again when they are the call's own", () => {
  const edited = setArguments([], 1, calls, places, 4, [2, 2, 1]);
  assert.deepEqual(edited, [
    { window: 1, operation: 'arguments', name: 'glScalef', place: [3, 0], args: [2, 2, 1] },
  ]);
  // a second change of the same call replaces the first
  const again = setArguments(edited, 1, calls, places, 4, [2.5, 2, 1]);
  assert.deepEqual(
    again.map((e) => e.args),
    [[2.5, 2, 1]],
  );
  // the same call in another window is another edit
  assert.equal(setArguments(edited, 2, calls, places, 4, [1, 1, 1]).length, 2);
  // its own arguments, as floats, are no edit
  const f = [call('glScalef', [Math.fround(0.2), 1, 1])];
  assert.deepEqual(setArguments(edited, 1, calls, places, 4, [3, 3, 1]), []);
  assert.deepEqual(setArguments([], 1, f, placesOf(f), 0, [0.2, 1, 1]), []);
});

test('muting: on and off again; a pop mutes its push; calls that cannot be muted stay', () => {
  const muted = toggleMute([], 1, calls, places, 9);
  assert.deepEqual(muted, [{ window: 1, operation: 'mute', name: 'glPushMatrix', place: [6, 0] }]);
  assert.ok(isMuted(muted, 1, calls, places, 9));
  assert.ok(isMuted(muted, 1, calls, places, 11), 'its pop');
  assert.ok(!isMuted(muted, 1, calls, places, 8));
  assert.ok(!isMuted(muted, 2, calls, places, 9), 'another window');
  assert.deepEqual(toggleMute(muted, 1, calls, places, 11), [], 'the pop unmutes its push');
  assert.deepEqual(toggleMute([], 1, calls, places, 15), [
    { window: 1, operation: 'mute', name: 'glPushMatrix', place: [6] },
  ]);
  assert.equal(toggleMute(muted, 1, calls, places, 0), muted, 'glViewport');
  const orphan = [begin, pop];
  assert.deepEqual(toggleMute([], 1, orphan, placesOf(orphan), 1), []);
  assert.ok(!isMuted([], 1, orphan, placesOf(orphan), 1));
  // a push first in the frame, muted through its pop
  const first = [push, begin, pop];
  const p = placesOf(first);
  assert.equal(pushOf(first, 2), 0);
  const pushMuted = toggleMute([], 1, first, p, 2);
  assert.deepEqual(pushMuted, [{ window: 1, operation: 'mute', name: 'glPushMatrix', place: [0] }]);
  assert.ok(isMuted(pushMuted, 1, first, p, 0));
  assert.ok(fits(pushMuted[0], first, p));
  // only a mute of that call mutes it
  const other = [
    { ...pushMuted[0], operation: 'arguments' },
    { ...pushMuted[0], name: 'glBegin' },
  ];
  assert.ok(!isMuted(other, 1, first, p, 0));
  assert.ok(!isMuted(pushMuted, 1, first, p, 5), 'no such line');
  // two mutes: unmuting one keeps the other
  const both = toggleMute(pushMuted, 1, first, p, 1);
  assert.deepEqual(toggleMute(both, 1, first, p, 0), [
    { window: 1, operation: 'mute', name: 'glBegin', place: [0, 0] },
  ]);
});

test('moving: matrix calls with arguments side by side on a level, and back', () => {
  const cases = [
    [12, 1, true], // rotate down past the translate
    [13, -1, true], // translate up past the rotate: the same swap
    [12, -1, false], // a pop above
    [13, 1, false], // a drawing block below
    [7, -1, false], // a pop above the travel
    [4, 1, false],
    [0, -1, false],
    [15, 1, false], // nothing below
  ];
  for (const [index, by, can] of cases)
    assert.equal(canMove([], 1, calls, places, index, by), can, `${index} by ${by}`);
  const down = move([], 1, calls, places, 12, 1);
  assert.deepEqual(down, [
    { window: 1, operation: 'swap', name: 'glRotatef', place: [6, 2], partner: 'glTranslatef' },
  ]);
  assert.deepEqual(move([], 1, calls, places, 13, -1), down);
  assert.deepEqual(move(down, 1, calls, places, 13, -1), [], 'moved back');
  assert.equal(move([], 1, calls, places, 4, 1).length, 0);
  // calls side by side in the list but not on one level do not swap
  const split = [call('glTranslatef', [1, 0, 0]), push, call('glRotatef', [1, 0, 0, 1])];
  assert.ok(!canMove([], 1, split, placesOf(split), 0, 1));
});

test('a call in one move does not join another', () => {
  const three = [
    call('glRotatef', [1, 0, 0, 1]),
    call('glTranslatef', [1, 0, 0]),
    call('glScalef', [2, 2, 1]),
  ];
  const p = placesOf(three);
  const first = move([], 1, three, p, 0, 1);
  assert.ok(!canMove(first, 1, three, p, 1, 1));
  assert.ok(!canMove(first, 1, three, p, 2, -1));
  assert.ok(canMove(first, 1, three, p, 1, -1), 'back');
  const second = move([], 1, three, p, 1, 1);
  assert.ok(!canMove(second, 1, three, p, 0, 1));
  assert.ok(canMove(second, 2, three, p, 0, 1), 'in another window');
});

test('the marks on the lines: new arguments, muted with the pop, moved; none that do not fit', () => {
  let edits = setArguments([], 1, calls, places, 4, [2, 2, 1]);
  edits = toggleMute(edits, 1, calls, places, 9);
  edits = move(edits, 1, calls, places, 12, 1);
  edits = toggleMute(edits, 1, calls, places, 14);
  edits.push({ window: 1, operation: 'mute', name: 'glBegin', place: [6, 7] });
  const marks = lineMarks(edits, 1, calls, places);
  const expected = calls.map(() => '');
  Object.assign(expected, {
    4: 'edited: glScalef(2.000, 2.000, 1)',
    9: 'muted',
    11: 'muted with its push',
    12: 'moved down',
    13: 'moved up',
    14: 'muted',
  });
  assert.deepStrictEqual(marks, expected);
  assert.deepEqual(
    lineMarks(edits, 2, calls, places),
    calls.map(() => ''),
  );
  assert.equal(describeEdit(edits[0]), 'glScalef(2.000, 2.000, 1) (window 1, place 3.0)');
  assert.equal(
    describeEdit(edits[1]),
    'glPushMatrix muted with its glPopMatrix (window 1, place 6.0)',
  );
  assert.equal(describeEdit(edits[2]), 'glRotatef moved after glTranslatef (window 1, place 6.2)');
  assert.equal(describeEdit(edits[3]), 'glBegin muted (window 1, place 6.4)');
});

test('an edit fits a frame with its call at its place, a swap with its partner after it', () => {
  const swap = {
    window: 1,
    operation: 'swap',
    name: 'glRotatef',
    place: [6, 2],
    partner: 'glTranslatef',
  };
  assert.ok(fits(swap, calls, places));
  assert.ok(!fits({ ...swap, partner: 'glScalef' }, calls, places));
  assert.ok(!fits({ ...swap, name: 'glScalef' }, calls, places));
  assert.ok(!fits({ ...swap, place: [6, 9] }, calls, places));
  const short = calls.slice(0, 13);
  assert.ok(!fits(swap, short, placesOf(short)), 'no partner');
  const mute = { window: 1, operation: 'mute', name: 'glPushMatrix', place: [3] };
  assert.ok(fits(mute, calls, places));
  assert.equal(
    staleReason([mute, swap], () => calls),
    '',
  );
  assert.equal(
    staleReason([mute, { ...swap, place: [2] }], () => calls),
    'the program makes no glRotatef at place 2 of window 1',
  );
  assert.equal(
    staleReason([{ ...mute, window: 3 }], (id) => (id === 1 ? calls : null)),
    'the program has no window 3',
  );
});

test('the edits as a fragment and back', () => {
  let edits = setArguments([], 1, calls, places, 12, [Math.fround(12.5), 0, 0, -1]);
  edits = toggleMute(edits, 2, calls, places, 9);
  edits = move(edits, 1, calls, places, 12, 1);
  edits = setArguments(edits, 1, calls, places, 4, [1e-7, -0.25, 1]);
  const text = encodeEdits('gyrolet', edits);
  assert.equal(
    text,
    'edits=1;gyrolet;a1@6.2:glRotatef:12.5,0,0,-1;m2@6.0:glPushMatrix;s1@6.2:glRotatef:glTranslatef;a1@3.0:glScalef:1.0000000116860974e-7,-0.25,1',
  );
  const back = decodeEdits(`#${text}`, 'gyrolet');
  assert.deepEqual(
    back.edits.map((e) => ({ ...e, args: e.args?.map(Math.fround) })),
    edits.map((e) => ({ ...e, args: e.args?.map(Math.fround) })),
  );
  assert.equal(encodeEdits('gyrolet', []), '');
  assert.deepEqual(decodeEdits('', 'gyrolet'), { edits: [] });
  assert.deepEqual(decodeEdits('#top', 'gyrolet'), { edits: [] });
  // a link copied out of a browser's address bar, escaped
  assert.deepEqual(decodeEdits('#edits=1%3Bgyrolet%3Bm1@3:glPushMatrix', 'gyrolet').edits, [
    { window: 1, operation: 'mute', name: 'glPushMatrix', place: [3] },
  ]);
});

test('a malformed link is refused whole, with the reason', () => {
  const many = Array.from({ length: 101 }, (_, i) => `m1@${i}:glBegin`).join(';');
  const cases = [
    ['edits=2;gyrolet;m1@3:glPushMatrix', /another version \(2\)/],
    ['edits=;gyrolet;m1@3:glPushMatrix', /another version/],
    ['edits=1;velmora;m1@3:glPushMatrix', /for velmora, not gyrolet/],
    ['edits=1;;m1@3:glPushMatrix', /for no program/],
    ['edits=1;gyrolet', /1 to 100 edits/],
    [`edits=1;gyrolet;${many}`, /1 to 100 edits/],
    ['edits=1;gyrolet;m1@3:glPushMatrix;x1@3:glBegin', /"x1@3:glBegin" is not an edit/],
    ['edits=1;gyrolet;m0@3:glBegin', /not an edit/],
    ['edits=1;gyrolet;m1@:glBegin', /not an edit/],
    ['edits=1;gyrolet;m1@3.-1:glBegin', /not an edit/],
    ['edits=1;gyrolet;m1@3:glPopMatrix', /cannot be muted/],
    ['edits=1;gyrolet;m1@3:glBegin:2', /cannot be muted/],
    ['edits=1;gyrolet;a1@3:glBegin:2', /glBegin has no arguments/],
    ['edits=1;gyrolet;a1@3:glScalef:1,2', /needs 3 numbers/],
    ['edits=1;gyrolet;a1@3:glRotatef:1,2,3', /needs 4 numbers/],
    ['edits=1;gyrolet;a1@3:glScalef:1,x,2', /needs 3 numbers/],
    ['edits=1;gyrolet;a1@3:glScalef:1,,2', /needs 3 numbers/],
    ['edits=1;gyrolet;a1@3:glScalef', /needs 3 numbers/],
    ['edits=1;gyrolet;a1@3:glScalef:1,2,1e999', /out of range/],
    ['edits=1;gyrolet;s1@3:glRotatef:glBegin', /moves no matrix call/],
    ['edits=1;gyrolet;s1@3:glBegin:glRotatef', /moves no matrix call/],
    ['edits=1;gyrolet;s1@3:glRotatef', /moves no matrix call/],
    ['edits=1;gyrolet;m1@3:glBegin;m1@3:glBegin', /comes twice/],
  ];
  for (const [text, reason] of cases) {
    const result = decodeEdits(`#${text}`, 'gyrolet');
    assert.equal(result.edits, undefined, text);
    assert.match(result.error, reason, text);
  }
  for (const text of ['edits=1;gyrolet;xm1@3:glBegin', 'edits=1;gyrolet;m1@3:glBegin!'])
    assert.match(decodeEdits(`#${text}`, 'gyrolet').error, /is not an edit/, text);
  for (const numbers of ['1.5x,1,1', 'x1.5,1,1'])
    assert.match(
      decodeEdits(`#edits=1;gyrolet;a1@3:glScalef:${numbers}`, 'gyrolet').error,
      /needs 3 numbers/,
    );
  assert.deepEqual(
    decodeEdits('#edits=1;gyrolet;a12@12.345:glScalef:.25,-1.5e-3,2', 'gyrolet').edits,
    [
      {
        window: 12,
        operation: 'arguments',
        name: 'glScalef',
        place: [12, 345],
        args: [0.25, -0.0015, 2],
      },
    ],
  );
  // the same call muted in two windows, or muted and changed, is no repeat
  assert.equal(
    decodeEdits('#edits=1;gyrolet;m1@3:glBegin;m2@3:glBegin', 'gyrolet').edits.length,
    2,
  );
  assert.equal(
    decodeEdits('#edits=1;gyrolet;m1@3:glScalef;a1@3:glScalef:1,1,1', 'gyrolet').edits.length,
    2,
  );
});

test("the numbers' inputs: a degree a step for an angle, a hundredth for the rest", () => {
  assert.deepEqual(argumentNames('glRotatef'), ['angle', 'axis x', 'axis y', 'axis z']);
  assert.deepEqual(argumentNames('glTranslated'), ['x', 'y', 'z']);
  assert.equal(argumentStep('glRotatef', 0), 1);
  assert.equal(argumentStep('glRotated', 3), 0.01);
  assert.equal(argumentStep('glScalef', 0), 0.01);
  assert.deepEqual(
    [0, 1, 2, 3].map((i) => argumentText('glRotatef', i, 1.5)),
    ['1.500', '1.5', '1.5', '1.5'],
  );
  assert.deepEqual(
    [0, 1, 2].map((i) => argumentText('glScalef', i, 0.5)),
    ['0.500', '0.500', '0.5'],
  );
});
