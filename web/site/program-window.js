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
