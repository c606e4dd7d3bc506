// What the "This frame" panel says and marks, as plain functions of the
// frames that the browser's GLUT records: a call as a line of the tree, a
// frame's lines with their depths, the windows the panel shows, where a
// point of a call's frame lands on its window, the shapes a drawing block
// made, a matrix as text and the whole tree as text.  Nothing here touches
// the page.
//
// A frame is {width, height, truncated, calls}; each call has its `name`
// and `args`, its `mode` (0 modelview, 1 projection, 2 texture), the
// `modelview` and `projection` matrices in force after it (column-major,
// 16 numbers) and the `viewport`; a drawing block (name glBegin) also has
// its `primitive` (0 GL_POINTS to 9 GL_POLYGON), `count`, `colour` (RGBA,
// 0 to 1) and `vertices` (x, y, z each).

const primitives = [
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
const matrixModes = { 0x1700: 'GL_MODELVIEW', 0x1701: 'GL_PROJECTION', 0x1702: 'GL_TEXTURE' };
const recordedModes = ['GL_MODELVIEW', 'GL_PROJECTION', 'GL_TEXTURE'];
const clearBits = [
  [0x4000, 'GL_COLOR_BUFFER_BIT'],
  [0x100, 'GL_DEPTH_BUFFER_BIT'],
  [0x400, 'GL_STENCIL_BUFFER_BIT'],
  [0x200, 'GL_ACCUM_BUFFER_BIT'],
];
const texture = 2; // the mode of a call that changes no frame of the picture

// The arguments that place a 2D member (x and y, the angle) with three
// decimals; the others (z, the axis, bounds) as short as they are.
export const fixed = (value) => {
  const text = value.toFixed(3);
  return text === '-0.000' ? '0.000' : text;
};
export const short = (value) => String(Math.round(value * 1000) / 1000);

const clearMask = (mask) => {
  const names = clearBits.filter(([bit]) => mask & bit).map(([, name]) => name);
  return names.length ? names.join(' | ') : String(mask);
};

// A call as the tree shows it.
export function describeCall(call) {
  const { name, args: a } = call;
  switch (name) {
    case 'glBegin': {
      const primitive = primitives[call.primitive] ?? `primitive ${call.primitive}`;
      return `${primitive}, ${call.count} ${call.count === 1 ? 'vertex' : 'vertices'}`;
    }
    case 'glTranslatef':
    case 'glTranslated':
    case 'glScalef':
    case 'glScaled':
      return `${name}(${fixed(a[0])}, ${fixed(a[1])}, ${short(a[2])})`;
    case 'glRotatef':
    case 'glRotated':
      return `${name}(${fixed(a[0])}, ${short(a[1])}, ${short(a[2])}, ${short(a[3])})`;
    case 'glMatrixMode':
      return `glMatrixMode(${matrixModes[a[0]] ?? `0x${a[0].toString(16)}`})`;
    case 'glClear':
      return `glClear(${clearMask(a[0])})`;
    case 'glLoadIdentity':
    case 'glPushMatrix':
    case 'glPopMatrix':
      return name;
    case 'glLoadMatrixf':
    case 'glMultMatrixf':
      return `${name}(…)`;
    default:
      return `${name}(${a.map(short).join(', ')})`;
  }
}

// A drawing block's colour in words, its alpha only when it is not 1.
export const colourText = (colour) =>
  `colour (${colour
    .slice(0, colour[3] === 1 ? 3 : 4)
    .map(short)
    .join(', ')})`;

// The same colour as CSS, for the line's swatch.
export const swatchColour = (colour) =>
  `rgb(${colour
    .slice(0, 3)
    .map((c) => Math.round(c * 255))
    .join(', ')})`;

// The lines of a frame, one a call in order: {depth, text, draw, colour,
// swatch}.  A glPushMatrix opens a level for the calls after it, its
// glPopMatrix is back on the level of the push.
export function linesOf(frame) {
  let depth = 0;
  const lines = frame.calls.map((call) => {
    if (call.name === 'glPopMatrix' && depth > 0) depth--;
    const draw = call.name === 'glBegin';
    const line = {
      depth,
      text: describeCall(call),
      draw,
      colour: draw ? colourText(call.colour) : '',
      swatch: draw ? swatchColour(call.colour) : '',
    };
    if (call.name === 'glPushMatrix') depth++;
    return line;
  });
  if (frame.truncated) {
    lines.push({
      depth: 0,
      text: '… and more: the panel keeps the first calls only',
      draw: false,
      colour: '',
      swatch: '',
    });
  }
  return lines;
}

// Whether a line shows the same as another (so its element can stay).
export const sameLine = (a, b) =>
  !!a && !!b && a.depth === b.depth && a.text === b.text && a.swatch === b.swatch;

// Of the layer's windows ({id, parent} each), those the panel shows: the
// first top-level window, then, with `subwindowsToo`, every window within
// it at any depth, in creation order.  `hasSubwindows`: whether it has any.
export function windowsToShow(windows, subwindowsToo) {
  const all = [...windows].sort((a, b) => a.id - b.id);
  const main = all.find((w) => !w.parent);
  if (!main) return { windows: [], hasSubwindows: false };
  const byId = new Map(all.map((w) => [w.id, w]));
  const within = (w) => {
    for (let p = w.parent; p; p = byId.get(p)?.parent ?? 0) if (p === main.id) return true;
    return false;
  };
  const subwindows = all.filter(within);
  return {
    windows: subwindowsToo ? [main, ...subwindows] : [main],
    hasSubwindows: subwindows.length > 0,
  };
}

// A window's heading over its lines.
export const headingOf = (w) =>
  w.parent
    ? `Subwindow ${w.id} (in window ${w.parent})`
    : `${w.title || `Window ${w.id}`} (window ${w.id})`;

// Where a point (x, y, z) of the call's frame lands on a window `height`
// pixels high: through the modelview, the projection and the viewport, in
// pixels from the window's top-left corner.
export function placer(call, height) {
  const { modelview: m, projection: p, viewport: v } = call;
  return (x, y, z) => {
    const e = [0, 1, 2, 3].map((r) => m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r]);
    const c = [0, 1, 2, 3].map(
      (r) => p[r] * e[0] + p[4 + r] * e[1] + p[8 + r] * e[2] + p[12 + r] * e[3],
    );
    const w = c[3] || 1;
    return [v[0] + ((c[0] / w + 1) / 2) * v[2], height - (v[1] + ((c[1] / w + 1) / 2) * v[3])];
  };
}

// What the overlay marks for a call: the shape of a drawing block, the
// frame (origin and axes) of a matrix call, nothing for the texture's.
export const markOf = (call) => {
  if (call.name === 'glBegin') return 'shape';
  return call.mode === texture ? null : 'frame';
};

// Whether a drawing block fills its shape (triangles, quads, polygons) or
// only draws points and lines.
export const filled = (call) => call.primitive >= 4;

// The matrix of the call's mode as 3 x 3 rows: x, y and the homogeneous row.
export function matrixRows(call) {
  const m = call.mode === 1 ? call.projection : call.modelview;
  return [
    [m[0], m[4], m[12]],
    [m[1], m[5], m[13]],
    [m[3], m[7], m[15]],
  ];
}

// The readout for a call and its line: which matrix it is, then its rows.
export function matrixText(call, line) {
  const mode = recordedModes[call.mode] ?? 'the matrix';
  const title = line.draw ? `${mode} in force for ${line.text}` : `${mode} after ${line.text}`;
  const rows = matrixRows(call).map(
    (row) => `[ ${row.map((v) => fixed(v).padStart(8)).join(' ')} ]`,
  );
  return [title, ...rows].join('\n');
}

// The polygons (filled primitives) or the polylines (points and lines) of
// a drawing block, each a list of [x, y] in window pixels.  A point is a
// polyline of one point twice; vertices that make no whole piece are left
// out, as GL leaves them.
export function pieces(call, place) {
  const points = [];
  for (let i = 0; i + 2 < call.vertices.length; i += 3) {
    points.push(place(call.vertices[i], call.vertices[i + 1], call.vertices[i + 2]));
  }
  const n = points.length;
  const every = (from, step, last, piece) => {
    const out = [];
    for (let k = from; k + last < n; k += step) out.push(piece(k));
    return out;
  };
  switch (call.primitive) {
    case 0:
      return points.map((p) => [p, p]);
    case 1:
      return every(0, 2, 1, (k) => [points[k], points[k + 1]]);
    case 2:
      return n ? [[...points, points[0]]] : [];
    case 3:
      return [points];
    case 4:
      return every(0, 3, 2, (k) => points.slice(k, k + 3));
    case 5:
      return every(0, 1, 2, (k) => points.slice(k, k + 3));
    case 6:
      return every(1, 1, 1, (k) => [points[0], points[k], points[k + 1]]);
    case 7:
      return every(0, 4, 3, (k) => points.slice(k, k + 4));
    case 8:
      return every(0, 2, 3, (k) => [points[k], points[k + 1], points[k + 3], points[k + 2]]);
    default:
      return [points];
  }
}

// The tree as indented text: each window's heading, then its lines, two
// spaces a level and a drawing line's colour after it; a blank line
// between windows.  `sections`: [{heading, lines}].
export const treeText = (sections) =>
  `${sections
    .map(({ heading, lines }) =>
      [
        heading,
        ...lines.map((line) => {
          const text = '  '.repeat(line.depth) + line.text;
          return line.draw ? `${text}, ${line.colour}` : text;
        }),
      ].join('\n'),
    )
    .join('\n\n')}\n`;

// The line an arrow key points at next: `delta` lines on from `now` in
// `lines` (every line shown, [{window, index}] in order), held at the first
// and the last; from no line (or one no longer shown) the first.  Null when
// no line is shown.
export function stepLine(lines, now, delta) {
  if (!lines.length) return null;
  const at = now ? lines.findIndex((l) => l.window === now.window && l.index === now.index) : -1;
  const next = at < 0 ? 0 : at + delta;
  return lines[Math.max(0, Math.min(lines.length - 1, next))];
}
