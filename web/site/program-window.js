// The program's windows on the page: the canvas of each (the browser's
// GLUT marks it with its window's identifier), and the frame around them
// kept on whole CSS pixels.

// The canvas of GLUT window `id`, or null while there is none.
export const canvasOf = (id) => document.querySelector(`canvas[data-glut-window="${id}"]`);

// Moves `frame` onto whole CSS pixels: a window that starts half a pixel
// in would be blurred on screen and its pointer positions would round
// differently.
export function snapToWholePixels(frame) {
  frame.style.marginLeft = frame.style.marginTop = '0px';
  const box = frame.getBoundingClientRect();
  frame.style.marginLeft = `${Math.ceil(box.left) - box.left}px`;
  frame.style.marginTop = `${Math.ceil(box.top) - box.top}px`;
}

// The width a window of `width` pixels gets on a page with `room` pixels
// for it: its own where it fits, else the room (never less than one
// pixel), as a window manager fits a new window to a small screen.
export const fittedWidth = (width, room) => Math.max(1, Math.min(width, Math.floor(room)));

// The room for the main window in `frame` across the page: from the
// frame's left edge to the page's right edge, less the frame's own
// padding (where the grip is) and the page's margin on that side.
export function roomAcross(frame) {
  const page = document.documentElement;
  const style = getComputedStyle(frame);
  const margin = parseFloat(getComputedStyle(document.body).paddingRight);
  return (
    page.clientWidth - frame.getBoundingClientRect().left - parseFloat(style.paddingRight) - margin
  );
}
