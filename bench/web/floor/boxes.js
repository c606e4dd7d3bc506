// The floor of tabrin's page: its six boxes drawn as cheaply as plain WebGL
// allows in one canvas of its size, 800 x 400, as one batch of quads (as
// triangles) rebuilt each frame from offsets summed once.  A press picks
// the box under the pointer by its rectangle (nothing is read back), a
// drag moves it sideways within its room as tabrin's does; every button
// event and drag motion prints tabrin's trace line and redraws at the next
// animation frame.
import {
  dynamicBuffer,
  eachMove,
  ortho,
  pixelOf,
  rectangleCorners,
  redisplayer,
  startGl,
  useBuffer,
  vertexFloats,
} from './gl.js';

const width = 800;
const height = 400;
const worldWidth = 20;
const worldHeight = 10;

// Box n stands on boxes[n].parent (0: the bottom of the world) in row
// boxes[n].row; the boxes beside it on the same parent stop it.  Entry 0
// is no box.
const box = (parent, row, length, colour, horz, left = 0, right = 0) => ({
  parent,
  row,
  length,
  colour,
  horz,
  left,
  right,
});
const boxes = [
  box(0, 0, 0, [0, 0, 0], 0),
  box(0, 0, 15, [1, 0, 0], 0),
  box(1, 1, 6, [0, 1, 0], 0, 0, 3),
  box(1, 1, 4, [0, 0, 1], 6, 2, 0),
  box(2, 2, 3, [1, 0, 1], 0),
  box(3, 2, 2, [1, 1, 0], 0),
  box(4, 3, 1, [0, 1, 1], 0),
];

// Left edge of every box in world units: parents come before their children.
function leftEdges() {
  const edges = [0];
  for (let n = 1; n < boxes.length; ++n) edges.push(edges[boxes[n].parent] + boxes[n].horz);
  return edges;
}

// Keeps box n between its left neighbour (or its parent's left edge) and
// its right neighbour (or its parent's right edge); at a room too small
// for it the right end wins.
function keepInRoom(n) {
  const b = boxes[n];
  const start = b.left ? boxes[b.left].horz + boxes[b.left].length : 0;
  const end = b.right ? boxes[b.right].horz : b.parent ? boxes[b.parent].length : worldWidth;
  if (b.horz < start) b.horz = start;
  if (b.horz + b.length > end) b.horz = end - b.length;
}

function boxAt(x, y) {
  const wx = (x * worldWidth) / width;
  const wy = ((height - y) * worldHeight) / height;
  const edges = leftEdges();
  for (let n = 1; n < boxes.length; ++n) {
    const { row, length } = boxes[n];
    if (wx >= edges[n] && wx < edges[n] + length && wy >= row && wy < row + 1) return n;
  }
  return 0;
}

const canvas = document.querySelector('canvas');
const gl = startGl(canvas);
const quadVertices = 6;
const quads = new Float32Array((boxes.length - 1) * quadVertices * vertexFloats);
useBuffer(gl, dynamicBuffer(gl, quads.length / vertexFloats));
gl.uniformMatrix3fv(gl.transform, false, ortho(0, worldWidth, 0, worldHeight));
gl.viewport(0, 0, width, height);
gl.clearColor(1, 1, 1, 1);

function draw() {
  const edges = leftEdges();
  let at = 0;
  for (let n = 1; n < boxes.length; ++n) {
    const { row, length, colour } = boxes[n];
    const [x1, x2] = [edges[n], edges[n] + length];
    const [y1, y2] = [row, row + 1];
    for (const [x, y] of rectangleCorners(x1, y1, x2, y2)) {
      quads.set([x, y, ...colour], at);
      at += vertexFloats;
    }
  }
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.bufferSubData(gl.ARRAY_BUFFER, 0, quads);
  gl.drawArrays(gl.TRIANGLES, 0, at / vertexFloats);
}

const redisplay = redisplayer(draw);

let held = -1; // the button held, -1 for none
let picked = 0; // the box picked by the press, 0 for none
let lastX = 0; // the pointer's x at the press or the last motion

// DOM buttons 0, 1, 2 are GLUT's left, middle and right; state 0 is a
// press, 1 a release.
const traceButton = (button, state, [x, y]) =>
  console.log(`We got a "mouse(${button}, ${state}, ${x}, ${y})" event`);

canvas.addEventListener('pointerdown', (event) => {
  if (held >= 0 || event.button > 2) return;
  canvas.setPointerCapture(event.pointerId);
  held = event.button;
  const [x, y] = pixelOf(canvas, event);
  picked = boxAt(x, y);
  lastX = x;
  traceButton(held, 0, [x, y]);
});

canvas.addEventListener('pointermove', (event) => {
  if (held < 0) return;
  eachMove(canvas, event, (x, y) => {
    if (picked) {
      boxes[picked].horz += ((x - lastX) * worldWidth) / width;
      keepInRoom(picked);
    }
    lastX = x;
    console.log(`We got a "motion(${x}, ${y})" event`);
    redisplay();
  });
});

const release = (event) => {
  if (held < 0 || (event.type === 'pointerup' && event.button !== held)) return;
  traceButton(held, 1, pixelOf(canvas, event));
  held = -1;
};
canvas.addEventListener('pointerup', release);
canvas.addEventListener('pointercancel', release);

console.log(`We got a "reshape(${width}, ${height})" event`);
redisplay();
