// The "This frame" panel as the tests see it: its lines as the page shows
// them, pointing at one with the real pointer, and the pixels the overlay
// puts over the window.

// The lines shown for window `id` (the main window when omitted), each as
// indented text: two spaces a level, a drawing line's swatch first as
// [rgb(r, g, b)].
export async function treeLines(page, id) {
  return page.page.evaluate(
    (wanted) => {
      const lists = [...document.querySelectorAll('#calltree .calltree-lines')];
      const list =
        wanted === null ? lists[0] : lists.find((l) => l.dataset.window === String(wanted));
      if (!list) return null;
      return [...list.children].map((line) => {
        const depth = Number(line.style.getPropertyValue('--depth'));
        const swatch = line.querySelector('.calltree-swatch');
        const colour = swatch.hidden ? '' : `[${swatch.style.backgroundColor}] `;
        return '  '.repeat(depth) + colour + line.lastChild.textContent;
      });
    },
    id === undefined ? null : id,
  );
}

// Waits until the main window's tree has a line `text` (after the window's
// next frames have come in); its index.
export async function waitForTreeLine(page, text, bound = 20000) {
  const handle = await page.page.waitForFunction(
    (wanted) => {
      const list = document.querySelector('#calltree .calltree-lines');
      if (!list) return false;
      const index = [...list.children].findIndex((line) => line.lastChild.textContent === wanted);
      return index >= 0 ? index + 1 : false;
    },
    { timeout: bound, polling: 'raf' },
    text,
  );
  return (await handle.jsonValue()) - 1;
}

// Moves the real pointer onto line `index` of window `id`'s tree (the main
// window's when null) and waits until the page has it pointed at.
export async function pointAtLine(page, index, id = null) {
  const box = await page.page.evaluate(
    (wanted, at) => {
      const lists = [...document.querySelectorAll('#calltree .calltree-lines')];
      const list =
        wanted === null ? lists[0] : lists.find((l) => l.dataset.window === String(wanted));
      const line = list.children[at];
      line.scrollIntoView({ block: 'nearest' });
      const r = line.getBoundingClientRect();
      return { x: r.left + 40, y: r.top + r.height / 2 };
    },
    id,
    index,
  );
  await page.moveOnPage(box.x, box.y);
  await page.page.waitForFunction(
    (at) => {
      const pointed = document.querySelector('.calltree-pointed');
      return pointed && pointed.dataset.index === String(at);
    },
    { timeout: 20000, polling: 'raf' },
    index,
  );
}

// The index of the first line of the main window's tree that `match`
// (called with the indented text of treeLines) accepts.
export async function findLine(page, match) {
  const lines = await treeLines(page);
  const index = lines.findIndex(match);
  if (index < 0) throw new Error(`no such line in:\n${lines.join('\n')}`);
  return index;
}

// The program's own pixels of window `id` (the main window when omitted),
// as its canvas shows them: RGBA bytes, top row first, as an array.
export async function canvasPixels(page, id) {
  return page.page.evaluate(
    (wanted) => {
      const main = document.querySelector('canvas[data-glut-title]');
      const picture = window.glutWeb.pixels(wanted === null ? +main.dataset.glutWindow : wanted);
      return Array.from(picture.data);
    },
    id === undefined ? null : id,
  );
}

// The pixels that differ between two pictures of the same place: [x, y]
// each.
export function changedPixels(before, after) {
  const changed = [];
  for (let y = 0; y < before.height; ++y)
    for (let x = 0; x < before.width; ++x) {
      const a = before.at(x, y);
      const b = after.at(x, y);
      if (a[0] !== b[0] || a[1] !== b[1] || a[2] !== b[2]) changed.push([x, y]);
    }
  return changed;
}

// The pixels of `image` that `accept` (called with [r, g, b]) takes.
export function pixelsWhere(image, accept) {
  const found = [];
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x) if (accept(image.at(x, y))) found.push([x, y]);
  return found;
}

// Of the points `points`, those farther than `distance` (in pixels, either
// way) from every point of `targets`.
export function farFrom(points, targets, distance) {
  const near = new Set();
  for (const [x, y] of targets)
    for (let dy = -distance; dy <= distance; ++dy)
      for (let dx = -distance; dx <= distance; ++dx) near.add(`${x + dx},${y + dy}`);
  return points.filter(([x, y]) => !near.has(`${x},${y}`));
}
