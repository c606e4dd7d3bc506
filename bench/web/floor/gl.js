// What both floor pages share: the page's one canvas with a WebGL context,
// one shader program for coloured 2D vertices under an affine transform,
// a vertex buffer, and a redisplay that draws at most once per animation
// frame.  Written for the benchmark as the least a page can do for these
// pictures; it uses nothing of the programs' web build.

const vertexShader = `
attribute vec2 position;
attribute vec3 colour;
uniform mat3 transform;
varying vec3 shade;
void main() {
  gl_Position = vec4((transform * vec3(position, 1.0)).xy, 0.0, 1.0);
  shade = colour;
}`;

const fragmentShader = `
precision mediump float;
varying vec3 shade;
void main() {
  gl_FragColor = vec4(shade, 1.0);
}`;

// Floats per vertex in a buffer: x, y, red, green, blue.
export const vertexFloats = 5;

// The corners of the two triangles that fill a rectangle, in the order the
// programs' quads are split.
export const rectangleCorners = (x1, y1, x2, y2) => [
  [x1, y1],
  [x2, y1],
  [x2, y2],
  [x1, y1],
  [x2, y2],
  [x1, y2],
];

function compile(gl, type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
    throw new Error(gl.getShaderInfoLog(shader));
  }
  return shader;
}

// The canvas's context (no antialiasing, as the programs draw), with the
// shader program in use.  `gl.transform` is the location of its matrix.
export function startGl(canvas) {
  const gl = canvas.getContext('webgl', { antialias: false, alpha: false, depth: false });
  if (!gl) throw new Error('This browser cannot draw with WebGL.');
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, vertexShader));
  gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, fragmentShader));
  gl.bindAttribLocation(program, 0, 'position');
  gl.bindAttribLocation(program, 1, 'colour');
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
    throw new Error(gl.getProgramInfoLog(program));
  }
  gl.useProgram(program);
  gl.enableVertexAttribArray(0);
  gl.enableVertexAttribArray(1);
  gl.transform = gl.getUniformLocation(program, 'transform');
  return gl;
}

// A buffer filled once with `data`.
export function staticBuffer(gl, data) {
  const buffer = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
  gl.bufferData(gl.ARRAY_BUFFER, data, gl.STATIC_DRAW);
  return buffer;
}

// A buffer of room for `vertices` vertices, filled anew before each draw.
export function dynamicBuffer(gl, vertices) {
  const buffer = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
  gl.bufferData(gl.ARRAY_BUFFER, vertices * vertexFloats * 4, gl.DYNAMIC_DRAW);
  return buffer;
}

// Draws from `buffer` from now on.
export function useBuffer(gl, buffer) {
  const stride = vertexFloats * 4;
  gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, stride, 0);
  gl.vertexAttribPointer(1, 3, gl.FLOAT, false, stride, 8);
}

// The matrix of x' = a x + c y + e, y' = b x + d y + f, column by column,
// for gl.uniformMatrix3fv.
export const affine = (a, b, c, d, e, f) => new Float32Array([a, b, 0, c, d, 0, e, f, 1]);

// The matrix that maps the box left..right x bottom..top onto the viewport,
// as gluOrtho2D does, then moves everything by (dx, dy) in box units.
export function ortho(left, right, bottom, top, dx = 0, dy = 0) {
  const sx = 2 / (right - left);
  const sy = 2 / (top - bottom);
  return affine(sx, 0, 0, sy, sx * (dx - left) - 1, sy * (dy - bottom) - 1);
}

// redisplay() asks for one call of `draw` at the next animation frame,
// however often it is called before.  Each frame drawn is counted in
// window.glutWeb.frames, where the benchmark reads a program page's count.
export function redisplayer(draw) {
  const hooks = { frames: 0 };
  window.glutWeb = hooks;
  let pending = false;
  const frame = () => {
    pending = false;
    draw();
    hooks.frames += 1;
  };
  return () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(frame);
  };
}

// Whole pixels from the canvas's top-left corner, as GLUT reports a pointer.
export function pixelOf(canvas, event) {
  const box = canvas.getBoundingClientRect();
  return [Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top)];
}

// Calls `handle(x, y)` for every move in a pointer event: Chromium may fold
// several moves into one event, and each is handled, as a program gets it.
export function eachMove(canvas, event, handle) {
  const moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
  for (const move of moves.length ? moves : [event]) handle(...pixelOf(canvas, move));
}
