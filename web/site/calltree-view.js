// The "This frame" panel on the page: the GL calls of the main window's
// last display as a tree, the subwindows' frames on request, a copy of it
// all as indented text, and, for the line pointed at (by the pointer or
// the arrow keys), its matrix in the readout and the shape it drew or the
// frame its matrix sets up marked on an overlay above the window.  The
// panel's structure, and the sections and lines it fills in, are the page
// template's (program.html.in).
//
// The browser's GLUT records each display and says so (onFrame); the
// panel reads the frame and puts what changed on the page once, after the
// program's animation frame, before the browser paints it.  The overlay is
// a canvas of its own: the program's pixels are never touched.
//
// The panel's edits (calltree-editor.js) reach the tree through `hooks`:
// marks(id, frame), the words that mark each line of a frame ('' for
// none); chose(id, index), a line chosen by a click or Enter; rendered(views),
// after each render, with the frames shown ([{id, frame}], main window
// first).  A line can be pinned: its frame stays marked on the overlay
// while no line is pointed at.
import {
  headingOf,
  linesOf,
  markOf,
  matrixText,
  placer,
  sameLine,
  stepLine,
  treeText,
  windowsToShow,
} from './calltree-model.js';
import { markFrame, markShape } from './calltree-marks.js';
import { copyText } from './clipboard.js';
import { createPacer } from './pacer.js';

const arrowSteps = new Map([
  ['ArrowDown', 1],
  ['ArrowUp', -1],
]);

// `panel`: the panel's element.  `layer`: the browser's GLUT as
// {windows(), frameOf(id), canvasOf(id)}.  Returns {onFrame(id), for each
// display recorded; point(window, index), as the pointer points at a line;
// stats(): the renders so far, the line elements they changed and the
// milliseconds they took; refresh(), the lines marked again; pin(window,
// index) and unpin(); choose(window, index), the chosen line shown as
// such, or none}.
export function createCallTree(panel, layer, hooks = {}) {
  const part = (id) => panel.querySelector(`#${id}`);
  const tree = part('calltree');
  const readout = part('calltree-matrix');
  const hint = readout.textContent; // what the readout says with no line pointed at
  const copied = part('calltree-copied');
  const toggle = part('calltree-toggle');
  const clone = (id) => part(id).content.firstElementChild.cloneNode(true);

  let shown = true; // the panel's body is open
  let subwindowsToo = false; // the subwindows' frames are shown too
  const dirty = new Set(); // windows whose frame came after the one shown
  const views = new Map(); // by window: its section on the page and the lines in it
  let order = []; // the views shown, main window first
  let pointed = null; // {window, index} of the line pointed at, or null
  let overlay = null; // the canvas above the pointed-at window, once made
  let pinned = null; // {window, index} of the line whose frame stays marked
  let chosen = null; // {window, index} of the line chosen for editing
  const stats = { renders: 0, lineUpdates: 0, ms: 0 };

  const viewOf = (w) => {
    if (views.has(w.id)) return views.get(w.id);
    const section = clone('calltree-window-template');
    const heading = section.querySelector('h3');
    heading.textContent = headingOf(w);
    const list = section.querySelector('.calltree-lines');
    list.dataset.window = w.id;
    const view = { id: w.id, heading: heading.textContent, section, list, lines: [], frame: null };
    views.set(w.id, view);
    return view;
  };

  const setHidden = (element, hidden) => {
    if (element.hidden !== hidden) element.hidden = hidden;
  };

  // Brings one line element to `line`, touching only what differs: a
  // change to the page, even to the same value, costs the browser a new
  // layout.
  const setLine = (element, old, line) => {
    if (sameLine(old, line)) return;
    stats.lineUpdates++;
    if (old?.depth !== line.depth) element.style.setProperty('--depth', line.depth);
    if (old?.draw !== line.draw) {
      element.classList.toggle('calltree-draw', line.draw);
      element.firstChild.hidden = !line.draw;
    }
    const swatch = element.firstChild;
    if (line.draw && (old?.swatch !== line.swatch || old?.colour !== line.colour)) {
      swatch.style.background = line.swatch;
      swatch.title = line.colour;
    }
    if (old?.text !== line.text) element.lastChild.textContent = line.text;
  };

  const renderView = (view) => {
    view.frame = layer.frameOf(view.id);
    if (!view.frame) return;
    const lines = linesOf(view.frame);
    const list = view.list;
    lines.forEach((line, i) => {
      let element = list.children[i];
      if (!element) {
        element = clone('calltree-line-template');
        element.dataset.index = i;
        list.append(element);
      }
      setLine(element, view.lines[i], line);
    });
    while (list.children.length > lines.length) list.lastChild.remove();
    view.lines = lines;
    markView(view);
  };

  // The edits' marks on a view's lines, and the chosen line.
  const markView = (view) => {
    const marks = (view.frame && hooks.marks?.(view.id, view.frame)) || [];
    [...view.list.children].forEach((element, i) => {
      const mark = marks[i] ?? '';
      if ((element.dataset.edit ?? '') !== mark) {
        if (mark) element.dataset.edit = mark;
        else delete element.dataset.edit;
      }
      const isChosen = chosen?.window === view.id && chosen.index === i;
      if (element.classList.contains('calltree-chosen') !== isChosen)
        element.classList.toggle('calltree-chosen', isChosen);
    });
  };

  // Puts the wanted windows' sections on the page in order and fills those
  // whose frame changed.
  const render = () => {
    if (!shown) return;
    const start = performance.now();
    const wanted = windowsToShow(layer.windows(), subwindowsToo);
    setHidden(part('calltree-subwindows-choice'), !wanted.hasSubwindows);
    order = wanted.windows.map(viewOf);
    order.forEach((view, i) => {
      if (tree.children[i] !== view.section)
        tree.insertBefore(view.section, tree.children[i] ?? null);
      if (dirty.has(view.id) || !view.frame) {
        dirty.delete(view.id);
        renderView(view);
      }
    });
    while (tree.children.length > order.length) tree.lastChild.remove();
    setHidden(
      part('calltree-empty'),
      order.some((view) => view.frame),
    );
    if (pointed || pinned) showPointed();
    hooks.rendered?.(order.map((view) => ({ id: view.id, frame: view.frame })));
    stats.renders++;
    stats.ms += performance.now() - start;
  };

  // displays happen only in the program's animation frame: a render that
  // the panels' pace allows at once follows the display in the same
  // frame, so the tree is painted with the picture
  const pacer = createPacer(render, { soon: queueMicrotask });
  const schedule = () => {
    if (shown) pacer.ask();
  };

  // ---- pointing at a line

  // The overlay over window `id`'s canvas, its size in CSS pixels and the
  // screen's own pixels in it, so that its marks are as sharp as the page's
  // text; null without one.
  const overlayOver = (id) => {
    const canvas = layer.canvasOf(id);
    if (!canvas) return null;
    overlay ??= clone('calltree-overlay-template');
    if (overlay.parentElement !== canvas.parentElement) canvas.parentElement.append(overlay);
    const [width, height] = [canvas.offsetWidth, canvas.offsetHeight];
    const ratio = Math.max(1, window.devicePixelRatio || 1);
    const [pixelsWide, pixelsHigh] = [Math.round(width * ratio), Math.round(height * ratio)];
    if (overlay.width !== pixelsWide || overlay.height !== pixelsHigh) {
      overlay.width = pixelsWide;
      overlay.height = pixelsHigh;
      overlay.style.width = `${width}px`;
      overlay.style.height = `${height}px`;
    }
    overlay.hidden = false;
    return overlay;
  };

  const hideMarks = () => {
    if (overlay) overlay.hidden = true;
    readout.textContent = hint;
  };

  // The line pointed at, else the pinned line, whose frame is marked.
  function showPointed() {
    const at = pointed ?? pinned;
    const view = at && views.get(at.window);
    const call = view?.frame?.calls[at.index];
    if (!call) {
      hideMarks();
      return;
    }
    readout.textContent = matrixText(call, view.lines[at.index]);
    const canvas = overlayOver(view.id);
    if (!canvas) return;
    const context = canvas.getContext('2d');
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, canvas.width, canvas.height);
    // the marks are placed in CSS pixels
    const ratio = canvas.width / parseFloat(canvas.style.width);
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    const place = placer(call, view.frame.height);
    const mark = pointed ? markOf(call) : 'frame';
    if (mark === 'shape') markShape(context, call, place);
    else if (mark === 'frame') markFrame(context, place);
  }

  const unpoint = () => {
    const old = pointed;
    pointed = null;
    if (old) views.get(old.window)?.list.children[old.index]?.classList.remove('calltree-pointed');
    if (pinned) showPointed();
    else hideMarks();
  };

  const point = (id, index) => {
    if (pointed && pointed.window === id && pointed.index === index) return;
    unpoint();
    const element = views.get(id)?.list.children[index];
    if (!element) return;
    pointed = { window: id, index };
    element.classList.add('calltree-pointed');
    showPointed();
  };

  // The arrow keys move the pointed line through the windows shown.
  const step = (delta) => {
    const lines = order.flatMap((view) =>
      [...view.list.children].map((_, index) => ({ window: view.id, index })),
    );
    const next = stepLine(lines, pointed, delta);
    if (!next) return;
    point(next.window, next.index);
    views.get(next.window).list.children[next.index].scrollIntoView({ block: 'nearest' });
  };

  const lineAt = (target) => {
    const line = target.closest?.('.calltree-line');
    return line ? { window: +line.parentElement.dataset.window, index: +line.dataset.index } : null;
  };

  // ---- the panel's controls

  const copy = async () => {
    const text = treeText(order.filter((view) => view.frame));
    copied.textContent = (await copyText(text)) ? 'Copied.' : 'The browser did not allow copying.';
  };

  const setShown = (open) => {
    shown = open;
    toggle.textContent = open ? 'Hide' : 'Show';
    toggle.setAttribute('aria-expanded', String(open));
    part('calltree-body').hidden = !open;
    if (open) schedule();
    else unpoint();
  };

  tree.addEventListener('pointerover', (event) => {
    const at = lineAt(event.target);
    if (at) point(at.window, at.index);
  });
  tree.addEventListener('pointerleave', unpoint);
  tree.addEventListener('keydown', (event) => {
    const delta = arrowSteps.get(event.key);
    if (delta) {
      event.preventDefault();
      step(delta);
    } else if (event.key === 'Escape') {
      unpoint();
    } else if (event.key === 'Enter' && pointed) {
      event.preventDefault();
      hooks.chose?.(pointed.window, pointed.index);
    }
  });
  tree.addEventListener('click', (event) => {
    const at = lineAt(event.target);
    if (at) hooks.chose?.(at.window, at.index);
  });
  tree.addEventListener('blur', unpoint);
  part('calltree-copy').addEventListener('click', copy);
  toggle.addEventListener('click', () => setShown(!shown));
  part('calltree-subwindows').addEventListener('change', (event) => {
    subwindowsToo = event.target.checked;
    unpoint();
    schedule();
  });

  return {
    onFrame(id) {
      dirty.add(id);
      schedule();
    },
    point,
    refresh() {
      for (const view of views.values()) dirty.add(view.id);
      schedule();
    },
    pin(id, index) {
      pinned = { window: id, index };
      if (!pointed) showPointed();
    },
    unpin() {
      pinned = null;
      if (!pointed) hideMarks();
    },
    choose(id, index) {
      chosen = id === null ? null : { window: id, index };
      for (const view of order) markView(view);
    },
    stats: () => ({ ...stats }),
    pending: () => pacer.pending(),
  };
}
