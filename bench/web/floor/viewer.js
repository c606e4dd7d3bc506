// The floor of the viewers' pages: gyrolet's picture (or velmora's, with
// ?scene=velmora) drawn as cheaply as plain WebGL allows in one canvas of
// the viewers' size, 500 x 580.  The scene's outlines are computed once
// into a static buffer, six for gyrolet, nine for velmora, 101 vertices
// each, and only slider 1 moves them; the four 480 x 20 sliders along the
// top (x 10, y 0, 20, 40, 60) are rebuilt as one batch of lines and one of
// quads (as triangles) each frame.  A press on a knob starts its drag, a
// press beside it steps it a 25th of the track towards the pointer (once:
// a held press does not repeat); every press and drag motion prints the
// program's trace line and redraws at the next animation frame.
import {
  affine,
  dynamicBuffer,
  eachMove,
  ortho,
  pixelOf,
  rectangleCorners,
  redisplayer,
  startGl,
  staticBuffer,
  useBuffer,
  vertexFloats,
} from './gl.js';

const width = 500;
const height = 580;
const drawingAreaHeight = height - 60; // the scene's viewport, at the bottom
const sliderX = 10;
const trackLength = 480;
const thickness = 20;
const knobLowest = 23;
const knobHighest = trackLength - 26;
const circleVertices = 101;

// Each outline where it stands with every slider at 0: centre, semi-axes,
// colour, and whether slider 1 moves it.
const outline = (cx, cy, sx, sy, colour, moved) => ({ cx, cy, sx, sy, colour, moved });
const red = [1, 0, 0];
const green = [0, 1, 0];
const blue = [0, 0, 1];
const magenta = [1, 0, 1];
const grey = [0.7, 0.7, 0.7];
const scenes = {
  // slider 1 carries everything on the large circle around it
  gyrolet: {
    turns: false,
    outlines: [
      outline(0, 0, 3, 3, red, false),
      outline(3, 0, 0.75, 0.75, blue, true),
      outline(3.75, 0, 0.2, 0.3, green, true),
      outline(3, 0, 1.5, 1.5, blue, true),
      outline(4.5, 0, 0.3, 0.3, green, true),
      outline(4.8, 0, 0.2, 0.1, magenta, true),
    ],
  },
  // slider 1 turns everything but the sun and the planet's orbit around the sun
  velmora: {
    turns: true,
    outlines: [
      outline(0, 0, 0.5, 0.5, [1, 1, 0], false),
      outline(0, 0, 3, 3, grey, false),
      outline(3, 0, 0.2, 0.2, red, true),
      outline(3, 0, 0.75, 0.75, grey, true),
      outline(3, 0, 1.5, 1.5, grey, true),
      outline(3.75, 0, 0.2, 0.3, green, true),
      outline(4.5, 0, 0.1, 0.1, blue, true),
      outline(4.5, 0, 0.3, 0.3, grey, true),
      outline(4.8, 0, 0.2, 0.1, magenta, true),
    ],
  },
};
const scene = scenes[new URLSearchParams(location.search).get('scene')] ?? scenes.gyrolet;

const knobs = [knobLowest, knobLowest, knobLowest, knobLowest]; // pixels from each track's start
const fractionOf = (knob) => Math.fround((knob - knobLowest) / (knobHighest - knobLowest));
const clamp = (knob) => Math.min(knobHighest, Math.max(knobLowest, knob));

function outlineVertices(outlines) {
  const data = new Float32Array(outlines.length * circleVertices * vertexFloats);
  let at = 0;
  for (const { cx, cy, sx, sy, colour } of outlines) {
    for (let n = 0; n < circleVertices; ++n) {
      const angle = (n / 100) * 2 * 3.14159265;
      data.set([cx + sx * Math.cos(angle), cy + sy * Math.sin(angle), ...colour], at);
      at += vertexFloats;
    }
  }
  return data;
}

// The sliders' batches, in window pixels from the bottom-left corner.
const ringLines = 2 * 3 * 4; // vertices of the rings of one bevelled rectangle
const sliderLines = 2 * ringLines + 12; // two bevelled rectangles and six grooves
const sliderQuads = 2 * 6;
const lines = new Float32Array(4 * sliderLines * vertexFloats);
const quads = new Float32Array(4 * sliderQuads * vertexFloats);
let lineAt = 0;
let quadAt = 0;

const line = (x1, y1, x2, y2, colour) => {
  lines.set([x1, y1, ...colour, x2, y2, ...colour], lineAt);
  lineAt += 2 * vertexFloats;
};

const quad = (x1, y1, x2, y2, colour) => {
  for (const [x, y] of rectangleCorners(x1, y1, x2, y2)) {
    quads.set([x, y, ...colour], quadAt);
    quadAt += vertexFloats;
  }
};

// A bevel of three rings, light from the top left, and its face: a sunken
// track or a raised knob.
function emboss(raised, x, y, w, h) {
  const x2 = x + w;
  const y2 = y + h;
  const dark = (s) => [0.275 + s, 0.2 + s, 0.2 + s];
  const light = (s) => [0.875 - s, 0.8 - s, 0.8 - s];
  for (let i = 0; i < 3; ++i) {
    const s = i / 15;
    const lower = raised ? dark(s) : light(s); // bottom and right edges
    line(x + i + 1, y + i, x2 - i - 1, y + i, lower);
    line(x2 - i - 1, y + i, x2 - i - 1, y2 - i, lower);
    const upper = raised ? light(s) : dark(s); // left and top edges
    line(x + i, y + i, x + i, y2 - i - 1, upper);
    line(x + i, y2 - i - 1, x2 - i - 1, y2 - i - 1, upper);
  }
  quad(x + 3, y + 3, x2 - 3, y2 - 3, raised ? [0.575, 0.5, 0.5] : [0.475, 0.3, 0.3]);
}

// The grooves across a knob: light lines at these offsets from its
// position, dark lines one pixel before them.
const grooves = [
  { offsets: [-2, 1, 4], colour: [0.975, 0.9, 0.9] },
  { offsets: [-3, 0, 3], colour: [0.175, 0.1, 0.1] },
];

function buildSliders() {
  lineAt = 0;
  quadAt = 0;
  knobs.forEach((knob, i) => {
    const x = sliderX;
    const y = height - thickness * (i + 1);
    emboss(false, x, y, trackLength, thickness);
    emboss(true, x + knob - 20, y + 3, 43, thickness - 6);
    for (const { offsets, colour } of grooves) {
      for (const d of offsets) line(x + knob + d, y + 5, x + knob + d, y + thickness - 5, colour);
    }
  });
}

// The view of -5..5 both ways, turned (velmora) or moved along the large
// circle (gyrolet) by slider 1's fraction, for the outlines it moves.
function movedView(fraction) {
  const angle = fraction * 2 * 3.14159265;
  const [c, s] = [0.2 * Math.cos(angle), 0.2 * Math.sin(angle)];
  return scene.turns ? affine(c, s, -s, c, 0, 0) : affine(0.2, 0, 0, 0.2, 3 * c - 0.6, 3 * s);
}

const canvas = document.querySelector('canvas');
const gl = startGl(canvas);
const outlineBuffer = staticBuffer(gl, outlineVertices(scene.outlines));
const lineBuffer = dynamicBuffer(gl, lines.length / vertexFloats);
const quadBuffer = dynamicBuffer(gl, quads.length / vertexFloats);
const view = ortho(-5, 5, -5, 5);
// Lines at whole pixel coordinates lie inside the pixel they name when
// moved by 3/8 pixel, on any rasterizer.
const pixels = ortho(0, width, 0, height, 0.375, 0.375);
gl.clearColor(1, 1, 1, 1);

function draw() {
  gl.viewport(0, 0, width, height);
  gl.clear(gl.COLOR_BUFFER_BIT);

  gl.viewport(0, 0, width, drawingAreaHeight);
  useBuffer(gl, outlineBuffer);
  const moved = movedView(fractionOf(knobs[0]));
  scene.outlines.forEach((o, i) => {
    gl.uniformMatrix3fv(gl.transform, false, o.moved ? moved : view);
    gl.drawArrays(gl.LINE_LOOP, i * circleVertices, circleVertices);
  });

  // faces first, then the rings and grooves over them
  gl.viewport(0, 0, width, height);
  gl.uniformMatrix3fv(gl.transform, false, pixels);
  buildSliders();
  useBuffer(gl, quadBuffer);
  gl.bufferSubData(gl.ARRAY_BUFFER, 0, quads);
  gl.drawArrays(gl.TRIANGLES, 0, quadAt / vertexFloats);
  useBuffer(gl, lineBuffer);
  gl.bufferSubData(gl.ARRAY_BUFFER, 0, lines);
  gl.drawArrays(gl.LINES, 0, lineAt / vertexFloats);
}

const redisplay = redisplayer(draw);

const report = (slider) => {
  console.log(`We got a "slider${slider + 1}(${fractionOf(knobs[slider]).toFixed(6)})" event`);
  redisplay();
};

let dragged = -1; // the slider whose knob is being dragged, -1 for none
let anchor = 0; // the pointer's x along the track at the press or the last motion

canvas.addEventListener('pointerdown', (event) => {
  const [x, y] = pixelOf(canvas, event);
  const slider = Math.floor(y / thickness);
  const along = x - sliderX;
  if (slider >= knobs.length || along < 0 || along >= trackLength) return;
  canvas.setPointerCapture(event.pointerId);
  anchor = along;
  const side = along <= knobs[slider] - 20 ? -1 : along >= knobs[slider] + 20 ? 1 : 0;
  if (side === 0) dragged = slider;
  else knobs[slider] = clamp(Math.trunc(knobs[slider] + (side * trackLength) / 25));
  report(slider);
});

canvas.addEventListener('pointermove', (event) => {
  if (dragged < 0) return;
  eachMove(canvas, event, (x) => {
    knobs[dragged] = clamp(knobs[dragged] + x - sliderX - anchor);
    anchor = x - sliderX;
    report(dragged);
  });
});

const release = () => {
  dragged = -1;
};
canvas.addEventListener('pointerup', release);
canvas.addEventListener('pointercancel', release);

console.log(`We got a "reshape(${width}, ${height})" event`);
redisplay();
