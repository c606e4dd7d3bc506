// Comparing a picture of the web program with one of the desktop program.
//
// Inside a slider's subwindow every pixel must agree.  Elsewhere (the
// scene) a line may fall on the neighbouring pixel, as between Mesa's two
// rasterizers: a pixel that differs passes when each picture has the
// other's colour within one pixel of it.
import { Image, near, showRgb } from './image.js';

const colourTolerance = 2; // 8-bit rounding of the same float colour

function inRects(rects, x, y) {
  return rects.some((r) => x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height);
}

function hasNear(image, x, y, colour) {
  for (let dy = -1; dy <= 1; ++dy)
    for (let dx = -1; dx <= 1; ++dx)
      if (image.inside(x + dx, y + dy) && near(image.at(x + dx, y + dy), colour, colourTolerance))
        return true;
  return false;
}

// Compares `web` with `desktop`; `sliders` are the slider subwindows'
// rectangles in the main window.  Returns {count, text, diff}: how many
// pixels fail, a description of the first few, and a picture that marks
// them in red on a faded copy of `web`.
export function comparePictures(web, desktop, sliders) {
  if (web.width !== desktop.width || web.height !== desktop.height)
    return {
      count: Infinity,
      text: `the web picture is ${web.width} x ${web.height}, the desktop's ${desktop.width} x ${desktop.height}`,
      diff: null,
    };
  const diff = new Image(web.width, web.height, new Uint8Array(web.rgb.length));
  const first = [];
  let count = 0;
  for (let y = 0; y < web.height; ++y)
    for (let x = 0; x < web.width; ++x) {
      const a = web.at(x, y);
      const b = desktop.at(x, y);
      const i = (y * web.width + x) * 3;
      let bad = false;
      if (!near(a, b, colourTolerance)) {
        const slider = inRects(sliders, x, y);
        bad = slider || !hasNear(desktop, x, y, a) || !hasNear(web, x, y, b);
        if (bad && first.length < 8)
          first.push(`(${x}, ${y})${slider ? ' in a slider' : ''}: web ${showRgb(a)}, desktop ${showRgb(b)}`);
      }
      if (bad) {
        ++count;
        diff.rgb.set([255, 0, 0], i);
      } else {
        diff.rgb.set(a.map((c) => 192 + (c >> 2)), i);
      }
    }
  return {
    count,
    text: count ? `${count} pixels differ: ${first.join('; ')}` : '',
    diff,
  };
}
