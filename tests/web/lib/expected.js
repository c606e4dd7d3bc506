// What the X end-to-end tests expect to see, for the same checks in the
// browser: tabrin's box tree (tests/tabrin/picture.cpp) and the viewers'
// view of the world (tests/viewer/view_mapping.cpp).  The trace lines, the
// kit's Fractions and colours are in vocabulary.js.
import { near, rgbOf, showRgb, white } from './image.js';

// --- tabrin ---------------------------------------------------------------

// Offsets H(1) .. H(6) in world units (entry 0 unused): H(1) from the left
// edge of the window, every other one from the left edge of its parent.
export const initialOffsets = [0, 0, 0, 6, 0, 0, 0];

// Box n stands on parent[n] in row[n] (0 at the bottom, one unit high) and
// is length[n] units wide; boxes are drawn in drawOrder.
const parent = [0, 0, 1, 1, 2, 3, 4];
const row = [0, 0, 1, 1, 2, 2, 3];
const length = [0, 15, 6, 4, 3, 2, 1];
const drawOrder = [1, 2, 4, 6, 3, 5];
export const boxColours = [
  white,
  [255, 0, 0],
  [0, 255, 0],
  [0, 0, 255],
  [255, 0, 255],
  [255, 255, 0],
  [0, 255, 255],
];

function leftEdge(offsets, box) {
  return box ? offsets[box] + leftEdge(offsets, parent[box]) : 0;
}

// The box that shows at window pixel (x, y) of a width x height window:
// 1 .. 6, 0 for the background, -1 within a pixel of a box edge.
export function expectedBox(offsets, width, height, x, y) {
  const cx = x + 0.5;
  const cy = y + 0.5;
  const across = width / 20;
  const up = height / 10;
  let shown = 0;
  for (const box of drawOrder) {
    const left = leftEdge(offsets, box) * across;
    const right = left + length[box] * across;
    const bottom = height - row[box] * up;
    const top = bottom - up;
    const nearX = cx > left - 1 && cx < right + 1;
    const nearY = cy > top - 1 && cy < bottom + 1;
    if (
      nearX &&
      nearY &&
      (Math.abs(cx - left) < 1 ||
        Math.abs(cx - right) < 1 ||
        Math.abs(cy - top) < 1 ||
        Math.abs(cy - bottom) < 1)
    )
      return -1;
    if (cx > left && cx < right && cy > top && cy < bottom) shown = box;
  }
  return shown;
}

// "" when the picture is the box tree at `offsets`, else what differs.
export function boxMismatches(image, offsets) {
  const first = [];
  let count = 0;
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x) {
      const box = expectedBox(offsets, image.width, image.height, x, y);
      if (box < 0 || near(image.at(x, y), boxColours[box])) continue;
      if (++count <= 5)
        first.push(
          `(${x}, ${y}) expected ${box ? `box ${box}` : 'background'} got ${showRgb(image.at(x, y))}`,
        );
    }
  return count
    ? `${count} pixels of the ${image.width} x ${image.height} picture for H = (${offsets.slice(1).join(', ')}) differ: ${first.join('; ')}`
    : '';
}

// --- the viewers ------------------------------------------------------------

// A world point of the view -5..5 in window pixels (origin bottom-left) of
// a width x height main window whose top 60 rows hold the sliders.
export function worldToWindow([wx, wy], width, height) {
  return [((wx + 5) / 10) * width, ((wy + 5) / 10) * (height - 60)];
}

// Whether a pixel within `margin` of the world point is near `colour`.
export function showsNear(image, world, colour, margin = 1) {
  const [px, py] = worldToWindow(world, image.width, image.height);
  const column = Math.floor(px);
  const line = image.height - 1 - Math.floor(py);
  for (let y = Math.max(0, line - margin); y <= Math.min(image.height - 1, line + margin); ++y)
    for (let x = Math.max(0, column - margin); x <= Math.min(image.width - 1, column + margin); ++x)
      if (near(image.at(x, y), colour)) return true;
  return false;
}

export const red = [255, 0, 0];
export const green = [0, 255, 0];
export const blue = [0, 0, 255];
export const magenta = [255, 0, 255];
export const grey = rgbOf(0.7, 0.7, 0.7);

// Each viewer's radius-3 outline colour and, per slider, the member it moves
// by a drag of 108 pixels: a point of it moved and a point it has left.
export const viewers = {
  gyrolet: {
    bigRing: red,
    drags: [
      { slider: 1, member: 'small ring', colour: blue, moved: [-0.0109, 3.75], vacated: [3, 0.75] },
      {
        slider: 2,
        member: 'green ellipse',
        colour: green,
        moved: [2.9965, 0.95],
        vacated: [3.95, 0],
      },
      {
        slider: 3,
        member: 'small circle',
        colour: green,
        moved: [2.9945, 1.8],
        vacated: [4.5, 0.3],
      },
      {
        slider: 4,
        member: 'magenta ellipse',
        colour: magenta,
        moved: [4.4982, 0.5],
        vacated: [4.8, 0.1],
      },
    ],
  },
  velmora: {
    bigRing: grey,
    drags: [
      { slider: 1, member: 'planet', colour: red, moved: [-0.0109, 3.2], vacated: [3.2, 0] },
      { slider: 2, member: 'first moon', colour: green, moved: [2.9965, 0.95], vacated: [3.95, 0] },
      { slider: 3, member: 'second moon', colour: blue, moved: [2.9945, 1.4], vacated: [4.4, 0] },
      {
        slider: 4,
        member: 'satellite',
        colour: magenta,
        moved: [4.4982, 0.5],
        vacated: [4.8, 0.1],
      },
    ],
  },
};

// Whether every slider shows at its place: its track from column 10, its
// subwindow reaching column width - 11, white beside it.
function slidersInPlace(image) {
  for (let slider = 1; slider <= 4; ++slider) {
    const y = 20 * (slider - 1) + 10;
    const start = image.at(10, y);
    if (
      near(start, white) ||
      near(start, [0, 0, 0]) ||
      near(image.at(image.width - 11, y), white) ||
      !near(image.at(9, y), white) ||
      !near(image.at(image.width - 10, y), white)
    )
      return false;
  }
  return true;
}

// What is wrong with a viewer's picture that should be whole at width x
// height, or "": sliders in place, the outline of radius 3 at its four
// extremes, white corners and white margins beside the sliders.
export function viewerFlaws(image, width, height, ring) {
  if (image.width !== width || image.height !== height)
    return `the window is ${image.width} x ${image.height}`;
  const flaws = [];
  if (!slidersInPlace(image)) flaws.push('sliders not in place');
  // the outline's extremes, from the big ring's centre
  const extremes = [
    [-3, 0],
    [3, 0],
    [0, 3],
    [0, -3],
  ];
  for (const p of extremes) if (!showsNear(image, p, ring)) flaws.push(`no outline at (${p})`);
  const corners = [
    [0, 80],
    [width - 1, 80],
    [0, height - 1],
    [width - 1, height - 1],
  ];
  for (const [x, y] of corners)
    if (!near(image.at(x, y), white))
      flaws.push(`pixel (${x}, ${y}) is ${showRgb(image.at(x, y))}`);
  for (let y = 0; y < 60; ++y)
    for (let x = 0; x < 10; ++x)
      if (!near(image.at(x, y), white) || !near(image.at(width - 1 - x, y), white)) {
        flaws.push('margins beside the sliders not white');
        y = 60;
        break;
      }
  return flaws.join('; ');
}
