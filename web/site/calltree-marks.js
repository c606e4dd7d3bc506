// The marks that the "This frame" panel draws on its overlay, a 2D canvas
// above the window: the outline of a drawing block's shape, or the origin
// and axes of a matrix call's frame.  `place(x, y, z)` takes a point of the
// call's frame to the overlay's pixels (calltree-model.js's placer).
import { filled, pieces } from './calltree-model.js';

function path(context, shapes, close) {
  context.beginPath();
  for (const shape of shapes) {
    shape.forEach(([x, y], i) => (i ? context.lineTo(x, y) : context.moveTo(x, y)));
    if (close) context.closePath();
  }
}

// Lines and points get a wide glow along them; a filled shape a band just
// inside its edge, so that nothing beside it is covered.
export function markShape(context, call, place) {
  const shapes = pieces(call, place);
  context.lineJoin = context.lineCap = 'round';
  if (!filled(call)) {
    path(context, shapes, false);
    context.lineWidth = 6;
    context.strokeStyle = 'rgba(255, 128, 0, 0.55)';
    context.stroke();
    return;
  }
  context.save();
  path(context, shapes, true);
  context.clip();
  context.fillStyle = 'rgba(255, 255, 255, 0.25)';
  context.fill();
  context.lineWidth = 8;
  context.strokeStyle = 'rgba(0, 0, 0, 0.7)';
  context.stroke();
  context.lineWidth = 3;
  context.strokeStyle = 'rgb(255, 128, 0)';
  context.stroke();
  context.restore();
}

// An arrow from `from` to `to` in `colour`, its head at most 8 pixels
// long, with `label` just beyond its tip.
function arrow(context, from, to, colour, label) {
  const [dx, dy] = [to[0] - from[0], to[1] - from[1]];
  const length = Math.hypot(dx, dy) || 1;
  const [ux, uy] = [dx / length, dy / length];
  const head = Math.min(8, length / 2);
  context.strokeStyle = context.fillStyle = colour;
  context.lineWidth = 2;
  context.beginPath();
  context.moveTo(from[0], from[1]);
  context.lineTo(to[0], to[1]);
  context.stroke();
  context.beginPath();
  context.moveTo(to[0], to[1]);
  context.lineTo(to[0] - head * ux - (head / 2) * uy, to[1] - head * uy + (head / 2) * ux);
  context.lineTo(to[0] - head * ux + (head / 2) * uy, to[1] - head * uy - (head / 2) * ux);
  context.closePath();
  context.fill();
  context.font = 'bold 12px system-ui, sans-serif';
  context.fillText(label, to[0] + 6 * ux + 2, to[1] + 6 * uy + 4);
}

// The frame's origin and its unit axes: x red, y green.
export function markFrame(context, place) {
  const origin = place(0, 0, 0);
  arrow(context, origin, place(1, 0, 0), 'rgb(200, 0, 0)', 'x');
  arrow(context, origin, place(0, 1, 0), 'rgb(0, 140, 0)', 'y');
  context.beginPath();
  context.arc(origin[0], origin[1], 4, 0, 2 * Math.PI);
  context.fillStyle = 'rgb(0, 0, 0)';
  context.fill();
}
