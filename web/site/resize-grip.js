// The grip below the main window's bottom-right corner: dragging it by
// (dx, dy) resizes the window by as much, an arrow key by 10 pixels.

const keySteps = new Map([
  ['ArrowLeft', [-10, 0]],
  ['ArrowRight', [10, 0]],
  ['ArrowUp', [0, -10]],
  ['ArrowDown', [0, 10]],
]);

// `layer`: the browser's GLUT as {windows(), reshape(id, width, height)}.
// Returns {placed(record)}, for each window the layer places: the first
// top-level window is the one the grip resizes.
export function createResizeGrip(grip, layer) {
  let main = 0; // the main window's GLUT identifier, once placed
  let start = null; // where a drag started: the pointer and the size then

  const size = () => layer.windows().find((w) => w.id === main) ?? null;
  const resize = (width, height) => layer.reshape(main, Math.max(1, width), Math.max(1, height));

  grip.addEventListener('pointerdown', (event) => {
    const now = size();
    if (!now || event.button !== 0) return;
    event.preventDefault();
    grip.setPointerCapture(event.pointerId);
    start = { x: event.clientX, y: event.clientY, width: now.width, height: now.height };
  });
  grip.addEventListener('pointermove', (event) => {
    if (!start) return;
    resize(
      start.width + Math.round(event.clientX - start.x),
      start.height + Math.round(event.clientY - start.y),
    );
  });
  grip.addEventListener('pointerup', () => (start = null));
  grip.addEventListener('pointercancel', () => (start = null));
  grip.addEventListener('keydown', (event) => {
    const now = size();
    const step = keySteps.get(event.key);
    if (!now || !step) return;
    event.preventDefault();
    resize(now.width + step[0], now.height + step[1]);
  });

  return {
    placed(record) {
      if (!main && !record.parent) main = record.id;
    },
  };
}
