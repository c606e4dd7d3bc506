// The "This frame" panel's pure part (web/site/calltree-model.js), with no
// browser: how a call reads, a frame's lines and depths, which windows the
// panel shows, where a point of a call's frame lands on its window, the
// shapes a drawing block makes, the matrix readout, the copy as text and
// the arrow keys' steps.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  colourText,
  describeCall,
  filled,
  headingOf,
  linesOf,
  markOf,
  matrixText,
  pieces,
  placer,
  sameLine,
  stepLine,
  swatchColour,
  treeText,
  windowsToShow,
} from '../../../web/site/calltree-model.js';

const f32 = Math.fround; // the recorder keeps colours and matrices as floats
const grey = [f32(0.7), f32(0.7), f32(0.7), 1];
const identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];

// gluOrtho2D's matrix, column-major.
const ortho2D = (left, right, bottom, top) => {
  const m = [...identity];
  m[0] = 2 / (right - left);
  m[5] = 2 / (top - bottom);
  m[10] = -1;
  m[12] = -(right + left) / (right - left);
  m[13] = -(top + bottom) / (top - bottom);
  return m;
};

const call = (name, args = [], more = {}) => ({ name, args, mode: 0, ...more });
const draw = (primitive, count, colour = [1, 0, 0, 1]) =>
  call('glBegin', [primitive], { primitive, count, colour });

test('a call reads as the tree shows it', () => {
  const cases = [
    [call('glTranslatef', [-0.011, 3, 0]), 'glTranslatef(-0.011, 3.000, 0)'],
    [call('glTranslatef', [-0.0004, 0, 0.5]), 'glTranslatef(0.000, 0.000, 0.5)'],
    [call('glTranslated', [1, 2, 3]), 'glTranslated(1.000, 2.000, 3)'],
    [call('glScalef', [2, 0.5, 1]), 'glScalef(2.000, 0.500, 1)'],
    [call('glScaled', [0.2, 0.3, 1]), 'glScaled(0.200, 0.300, 1)'],
    [call('glRotatef', [f32(90.20881), 0, 0, 1]), 'glRotatef(90.209, 0, 0, 1)'],
    [call('glRotated', [-45, 0, 0, -1]), 'glRotated(-45.000, 0, 0, -1)'],
    [call('glRotatef', [30, 0.5, 0, 1]), 'glRotatef(30.000, 0.5, 0, 1)'],
    [call('glMatrixMode', [0x1700]), 'glMatrixMode(GL_MODELVIEW)'],
    [call('glMatrixMode', [0x1701]), 'glMatrixMode(GL_PROJECTION)'],
    [call('glMatrixMode', [0x1702]), 'glMatrixMode(GL_TEXTURE)'],
    [call('glMatrixMode', [0x1234]), 'glMatrixMode(0x1234)'],
    [call('glClear', [0x4000]), 'glClear(GL_COLOR_BUFFER_BIT)'],
    [call('glClear', [0x4100]), 'glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)'],
    [
      call('glClear', [0x4700]),
      'glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT)',
    ],
    [call('glClear', [8]), 'glClear(8)'],
    [call('glPushMatrix'), 'glPushMatrix'],
    [call('glLoadIdentity'), 'glLoadIdentity'],
    [call('glLoadMatrixf'), 'glLoadMatrixf(…)'],
    [call('glMultMatrixf'), 'glMultMatrixf(…)'],
    [call('gluOrtho2D', [0, 20, 0, 10]), 'gluOrtho2D(0, 20, 0, 10)'],
    [call('glClearColor', [...grey]), 'glClearColor(0.7, 0.7, 0.7, 1)'],
    [call('glLineWidth', [1.23456]), 'glLineWidth(1.235)'],
    [draw(2, 101), 'GL_LINE_LOOP, 101 vertices'],
    [draw(0, 1), 'GL_POINTS, 1 vertex'],
    [draw(9, 0), 'GL_POLYGON, 0 vertices'],
    [draw(12, 3), 'primitive 12, 3 vertices'],
  ];
  for (const [given, expected] of cases)
    assert.equal(describeCall(given), expected, `${given.name}(${given.args})`);
});

test('a drawing block reads with its primitive by name', () => {
  const names = [
    'GL_POINTS',
    'GL_LINES',
    'GL_LINE_LOOP',
    'GL_LINE_STRIP',
    'GL_TRIANGLES',
    'GL_TRIANGLE_STRIP',
    'GL_TRIANGLE_FAN',
    'GL_QUADS',
    'GL_QUAD_STRIP',
    'GL_POLYGON',
  ];
  names.forEach((name, primitive) =>
    assert.equal(describeCall(draw(primitive, 4)), `${name}, 4 vertices`, name),
  );
});

test("a drawing block's colour in words and as its swatch", () => {
  const cases = [
    [[1, 0, 0, 1], 'colour (1, 0, 0)', 'rgb(255, 0, 0)'],
    [grey, 'colour (0.7, 0.7, 0.7)', 'rgb(178, 178, 178)'],
    [[0, 0, 1, 0.5], 'colour (0, 0, 1, 0.5)', 'rgb(0, 0, 255)'],
  ];
  for (const [colour, words, swatch] of cases) {
    assert.equal(colourText(colour), words, String(colour));
    assert.equal(swatchColour(colour), swatch, String(colour));
  }
});

test('a frame gives a line a call, a level deeper after each push', () => {
  const frame = {
    truncated: false,
    calls: [
      call('glPopMatrix'), // one pop too many stays on the first level
      call('glPushMatrix'),
      call('glPushMatrix'),
      draw(2, 101),
      call('glPopMatrix'),
      call('glPopMatrix'),
      call('glLoadIdentity'),
    ],
  };
  const lines = linesOf(frame);
  assert.deepEqual(
    lines.map((line) => [line.depth, line.text]),
    [
      [0, 'glPopMatrix'],
      [0, 'glPushMatrix'],
      [1, 'glPushMatrix'],
      [2, 'GL_LINE_LOOP, 101 vertices'],
      [1, 'glPopMatrix'],
      [0, 'glPopMatrix'],
      [0, 'glLoadIdentity'],
    ],
  );
  assert.deepEqual(lines[3], {
    depth: 2,
    text: 'GL_LINE_LOOP, 101 vertices',
    draw: true,
    colour: 'colour (1, 0, 0)',
    swatch: 'rgb(255, 0, 0)',
  });
  assert.deepEqual(
    lines.filter((line) => line.draw || line.colour || line.swatch),
    [lines[3]],
    'only the drawing line has a colour',
  );
});

test('a frame cut short ends with a line that says so', () => {
  const lines = linesOf({ truncated: true, calls: [call('glPushMatrix')] });
  assert.equal(lines.length, 2);
  assert.deepEqual(lines[1], {
    depth: 0,
    text: '… and more: the panel keeps the first calls only',
    draw: false,
    colour: '',
    swatch: '',
  });
});

test('a line element stays while its depth, text and swatch stay', () => {
  const line = { depth: 1, text: 'glPushMatrix', draw: false, colour: '', swatch: '' };
  const cases = [
    [null, line, false],
    [line, { ...line }, true],
    [line, { ...line, depth: 2 }, false],
    [line, { ...line, text: 'glPopMatrix' }, false],
    [line, { ...line, swatch: 'rgb(0, 0, 0)' }, false],
  ];
  for (const [a, b, same] of cases) assert.equal(sameLine(a, b), same, JSON.stringify([a, b]));
});

test('the panel shows the first top-level window, and its subwindows on request', () => {
  const w = (id, parent = 0, title = '') => ({ id, parent, title });
  const gyrolet = [w(3, 1), w(1, 0, 'Gyrolet v2'), w(2, 1), w(4, 3), w(5), w(6, 5)];
  const cases = [
    ['no windows yet', [], false, [], false],
    ['the main window alone', gyrolet, false, [1], true],
    ['with its subwindows at any depth', gyrolet, true, [1, 2, 3, 4], true],
    ['a window with no subwindows', [w(7), w(8)], true, [7], false],
    ['of two top-level windows the first made', [w(9), w(8), w(10, 9)], true, [8], false],
    ['not one whose parent is gone', [w(1), w(3, 2)], true, [1], false],
  ];
  for (const [what, windows, subwindowsToo, ids, hasSubwindows] of cases) {
    const shown = windowsToShow(windows, subwindowsToo);
    assert.deepEqual(
      shown.windows.map((x) => x.id),
      ids,
      what,
    );
    assert.equal(shown.hasSubwindows, hasSubwindows, what);
  }
  assert.equal(headingOf(w(1, 0, 'Gyrolet v2')), 'Gyrolet v2 (window 1)');
  assert.equal(headingOf(w(5)), 'Window 5 (window 5)');
  assert.equal(headingOf(w(3, 1)), 'Subwindow 3 (in window 1)');
});

test("a point of a call's frame lands on its window's pixels, counted from the top", () => {
  // tabrin: a world 20 by 10 over the whole 800 x 400 window
  const tabrin = {
    modelview: identity,
    projection: ortho2D(0, 20, 0, 10),
    viewport: [0, 0, 800, 400],
  };
  // gyrolet: 50 pixels a unit, the drawing area the lower 520 rows of 580
  const gyrolet = {
    modelview: identity,
    projection: ortho2D(-5, 5, -5.2, 5.2),
    viewport: [0, 0, 500, 520],
  };
  const moved = { ...gyrolet, modelview: [...identity.slice(0, 12), 3, 0, 0, 1] };
  // a projection whose w is 0 there: taken as 1
  const flat = {
    modelview: identity,
    projection: [...identity.slice(0, 15), 0],
    viewport: [0, 0, 10, 10],
  };
  // z leaning into x in the modelview, and into y in the projection
  const leaning = {
    modelview: identity.map((v, i) => (i === 8 ? 1 : v)),
    projection: identity.map((v, i) => (i === 9 ? 1 : v)),
    viewport: [0, 0, 10, 10],
  };
  // a modelview that doubles w: every point halfway to the middle
  const halved = {
    modelview: [...identity.slice(0, 15), 2],
    projection: identity,
    viewport: [0, 0, 10, 10],
  };
  const cases = [
    ['tabrin, bottom left', tabrin, 400, [0, 0, 0], [0, 400]],
    ['tabrin, top right', tabrin, 400, [20, 10, 0], [800, 0]],
    ['tabrin, the middle', tabrin, 400, [10, 5, 0], [400, 200]],
    ['gyrolet, world (3, 0)', gyrolet, 580, [3, 0, 0], [400, 320]],
    ['gyrolet, after glTranslatef(3, 0, 0)', moved, 580, [0, 0, 0], [400, 320]],
    ['gyrolet, one unit up from there', moved, 580, [0, 1, 0], [400, 270]],
    ['w of 0', flat, 10, [0, 0, 0], [5, 5]],
    ['z into x, then into y', leaning, 10, [0, 0, 0.5], [7.5, 2.5]],
    ['w of 2', halved, 10, [1, 1, 0], [7.5, 2.5]],
  ];
  for (const [what, given, height, point, expected] of cases) {
    const [x, y] = placer(given, height)(...point);
    assert.ok(
      Math.abs(x - expected[0]) < 1e-9 && Math.abs(y - expected[1]) < 1e-9,
      `${what}: (${x}, ${y}), not (${expected})`,
    );
  }
});

test('the readout names the matrix of the call and shows its rows', () => {
  const translated = [...identity.slice(0, 12), 3, 0, 0, 1];
  const scaled = [0.2, 0, 0, 0, 0, 0.1, 0, 0, 0, 0, 1, 0, 4.8, -0.00001, 0, 1];
  const projection = ortho2D(0, 20, 0, 10);
  const cases = [
    [
      call('glTranslatef', [3, 0, 0], { modelview: translated, projection }),
      { draw: false, text: 'glTranslatef(3.000, 0.000, 0)' },
      [
        'GL_MODELVIEW after glTranslatef(3.000, 0.000, 0)',
        '[    1.000    0.000    3.000 ]',
        '[    0.000    1.000    0.000 ]',
        '[    0.000    0.000    1.000 ]',
      ],
    ],
    [
      { ...draw(2, 101), modelview: scaled, projection },
      { draw: true, text: 'GL_LINE_LOOP, 101 vertices' },
      [
        'GL_MODELVIEW in force for GL_LINE_LOOP, 101 vertices',
        '[    0.200    0.000    4.800 ]',
        '[    0.000    0.100    0.000 ]',
        '[    0.000    0.000    1.000 ]',
      ],
    ],
    [
      call('gluOrtho2D', [0, 20, 0, 10], { mode: 1, modelview: identity, projection }),
      { draw: false, text: 'gluOrtho2D(0, 20, 0, 10)' },
      [
        'GL_PROJECTION after gluOrtho2D(0, 20, 0, 10)',
        '[    0.100    0.000   -1.000 ]',
        '[    0.000    0.200   -1.000 ]',
        '[    0.000    0.000    1.000 ]',
      ],
    ],
    [
      call('glLoadIdentity', [], { mode: 2, modelview: identity, projection }),
      { draw: false, text: 'glLoadIdentity' },
      [
        'GL_TEXTURE after glLoadIdentity',
        '[    1.000    0.000    0.000 ]',
        '[    0.000    1.000    0.000 ]',
        '[    0.000    0.000    1.000 ]',
      ],
    ],
    [
      call('glLoadIdentity', [], { mode: 7, modelview: identity, projection }),
      { draw: false, text: 'glLoadIdentity' },
      [
        'the matrix after glLoadIdentity',
        '[    1.000    0.000    0.000 ]',
        '[    0.000    1.000    0.000 ]',
        '[    0.000    0.000    1.000 ]',
      ],
    ],
  ];
  for (const [given, line, rows] of cases)
    assert.equal(matrixText(given, line), rows.join('\n'), line.text);
});

test('the overlay marks a shape for a drawing block and a frame for a matrix call', () => {
  assert.equal(markOf(draw(2, 3)), 'shape');
  assert.equal(markOf(call('glTranslatef', [1, 0, 0])), 'frame');
  assert.equal(markOf(call('glLoadIdentity', [], { mode: 1 })), 'frame');
  assert.equal(markOf(call('glLoadIdentity', [], { mode: 2 })), null);
  const filledOnes = [...Array(10).keys()].filter((primitive) => filled(draw(primitive, 0)));
  assert.deepEqual(filledOnes, [4, 5, 6, 7, 8, 9]);
});

test('a drawing block makes the shapes its primitive makes of its vertices', () => {
  const p = (i) => [i, 10 * i, 100 * i];
  const block = (primitive, n, extra = []) => ({
    ...draw(primitive, n),
    vertices: [...[...Array(n).keys()].flatMap(p), ...extra],
  });
  const cases = [
    [
      'GL_POINTS',
      block(0, 2),
      [
        [p(0), p(0)],
        [p(1), p(1)],
      ],
    ],
    [
      'GL_LINES, one vertex over',
      block(1, 5),
      [
        [p(0), p(1)],
        [p(2), p(3)],
      ],
    ],
    ['GL_LINE_LOOP', block(2, 3), [[p(0), p(1), p(2), p(0)]]],
    ['GL_LINE_LOOP of nothing', block(2, 0), []],
    ['GL_LINE_STRIP', block(3, 3), [[p(0), p(1), p(2)]]],
    [
      'GL_TRIANGLES, one vertex over',
      block(4, 7),
      [
        [p(0), p(1), p(2)],
        [p(3), p(4), p(5)],
      ],
    ],
    [
      'GL_TRIANGLE_STRIP',
      block(5, 4),
      [
        [p(0), p(1), p(2)],
        [p(1), p(2), p(3)],
      ],
    ],
    [
      'GL_TRIANGLE_FAN',
      block(6, 4),
      [
        [p(0), p(1), p(2)],
        [p(0), p(2), p(3)],
      ],
    ],
    [
      'GL_QUADS, one vertex over',
      block(7, 9),
      [
        [p(0), p(1), p(2), p(3)],
        [p(4), p(5), p(6), p(7)],
      ],
    ],
    [
      'GL_QUAD_STRIP, each quad in order round its edge',
      block(8, 6),
      [
        [p(0), p(1), p(3), p(2)],
        [p(2), p(3), p(5), p(4)],
      ],
    ],
    ['GL_POLYGON', block(9, 3), [[p(0), p(1), p(2)]]],
    ['a vertex cut short is left out', block(3, 2, [7, 8]), [[p(0), p(1)]]],
  ];
  const place = (x, y, z) => [x, y, z];
  for (const [what, given, expected] of cases)
    assert.deepEqual(pieces(given, place), expected, what);
});

test('the copy is each window under its heading, indented, a blank line between', () => {
  const sections = [
    {
      heading: 'Velmora (window 1)',
      lines: [
        { depth: 0, text: 'glPushMatrix', draw: false, colour: '' },
        { depth: 1, text: 'GL_LINE_LOOP, 101 vertices', draw: true, colour: 'colour (1, 1, 0)' },
        { depth: 0, text: 'glPopMatrix', draw: false, colour: '' },
      ],
    },
    {
      heading: 'Subwindow 2 (in window 1)',
      lines: [{ depth: 0, text: 'glLoadIdentity', draw: false }],
    },
  ];
  assert.equal(
    treeText(sections),
    [
      'Velmora (window 1)',
      'glPushMatrix',
      '  GL_LINE_LOOP, 101 vertices, colour (1, 1, 0)',
      'glPopMatrix',
      '',
      'Subwindow 2 (in window 1)',
      'glLoadIdentity',
      '',
    ].join('\n'),
  );
  assert.equal(treeText([]), '\n');
});

test('the arrow keys step through the lines of every window shown, held at both ends', () => {
  const at = (window, index) => ({ window, index });
  const lines = [at(1, 0), at(1, 1), at(2, 0)];
  const cases = [
    ['no lines', [], null, 1, null],
    ['from none, down', lines, null, 1, at(1, 0)],
    ['from none, up', lines, null, -1, at(1, 0)],
    ['from none, two down', lines, null, 2, at(1, 0)],
    ['down', lines, at(1, 0), 1, at(1, 1)],
    ['down into the next window', lines, at(1, 1), 1, at(2, 0)],
    ['down from the last', lines, at(2, 0), 1, at(2, 0)],
    ['up from the first', lines, at(1, 0), -1, at(1, 0)],
    ['from a line no longer shown', lines, at(3, 5), 1, at(1, 0)],
  ];
  for (const [what, given, now, delta, expected] of cases)
    assert.deepEqual(stepLine(given, now, delta), expected, what);
});
