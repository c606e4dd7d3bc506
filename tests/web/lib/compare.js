// Comparing a picture of the web program with one of the desktop program.
//
// Inside a slider's subwindow every pixel must be exactly the same.
// Elsewhere (the scene) a line may fall on the neighbouring pixel, as
// between Mesa's two rasterizers: a pixel that differs passes when each
// picture has the other's colour within one pixel of it.  With the desktop drawn by
// softpipe (GALLIUM_DRIVER) a slider pixel passes when one picture has the
// other's colour within one pixel: softpipe leaves the last pixel of a
// bevel line (the subwindow's last column) in the clear colour where
// llvmpipe lights it, so Mesa's two rasterizers do not agree there either.
//
// A lit scene ({ shaded: true }) is shaded by each rasterizer's own
// interpolation of the vertices' colours: along a shaded surface's
// silhouette and where two of its faces meet, a pixel that one rasterizer
// covers and the other leaves takes a colour that the other picture has
// nowhere near, since the colour changes from pixel to pixel there.  So in
// a lit scene a pixel passes when either picture has the other's colour
// within one pixel, to within a few levels (shadedTolerance, or the
// `tolerance` given).
//
// A wire scene ({ clear: [r, g, b] }, its clear colour) is lines on the
// clear colour; where many lines meet (a sphere's poles, a cone's tip) the
// rasterizers' different line ends light a pixel among lit ones in one
// picture and leave it in the other, with no pixel of the clear colour
// near it in the first.  So in a wire scene a pixel that one picture has
// in the clear colour passes when the other's line colour is within one
// pixel of it in the first: a line may still move by one pixel only, and
// a line that one picture lacks still fails.
import { Image, near, showRgb } from './image.js';

const colourTolerance = 2; // 8-bit rounding of the same float colour, in the scene
const shadedTolerance = 10; // a lit surface's colours, interpolated by two rasterizers
const slidersExact = process.env.GALLIUM_DRIVER !== 'softpipe';

function inRects(rects, x, y) {
  return rects.some((r) => x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height);
}

function hasNear(image, x, y, colour, tolerance = colourTolerance) {
  for (let dy = -1; dy <= 1; ++dy)
    for (let dx = -1; dx <= 1; ++dx)
      if (image.inside(x + dx, y + dy) && near(image.at(x + dx, y + dy), colour, tolerance))
        return true;
  return false;
}

// Compares `web` with `desktop`; `sliders` are the slider subwindows'
// rectangles in the main window; `shaded` for a lit scene.  Returns
// {count, text, diff}: how many pixels fail, a description of the first
// few, and a picture that marks them in red on a faded copy of `web`.
export function comparePictures(
  web,
  desktop,
  sliders,
  { shaded = false, tolerance = shadedTolerance, clear = null } = {},
) {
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
      const slider = inRects(sliders, x, y);
      if (!near(a, b, slider && slidersExact ? 0 : colourTolerance)) {
        const nearA = hasNear(desktop, x, y, a);
        const nearB = hasNear(web, x, y, b);
        if (!slider && clear && (near(a, clear, 0) || near(b, clear, 0)))
          bad = near(a, clear, 0) ? !nearB : !nearA;
        else if (!slider && shaded)
          bad = !hasNear(desktop, x, y, a, tolerance) && !hasNear(web, x, y, b, tolerance);
        else if (!slider) bad = !nearA || !nearB;
        else bad = slidersExact || (!nearA && !nearB);
        if (bad && first.length < 8)
          first.push(
            `(${x}, ${y})${slider ? ' in a slider' : ''}: web ${showRgb(a)}, desktop ${showRgb(b)}`,
          );
      }
      if (bad) {
        ++count;
        diff.rgb.set([255, 0, 0], i);
      } else {
        diff.rgb.set(
          a.map((c) => 192 + (c >> 2)),
          i,
        );
      }
    }
  return {
    count,
    text: count ? `${count} pixels differ: ${first.join('; ')}` : '',
    diff,
  };
}
