// A program page: its trace panel, its "This frame" panel, the resize grip
// and what it tells a screen reader, wired to the program.  The program's
// script (Emscripten's, loaded after this one) reads its settings and the
// page's hooks from the global `Module` as it starts; this module sets
// them all, here and nowhere else, and is the only one that reaches the
// program: the modules it wires are handed what they need.
import { createAccessibility } from './accessibility.js';
import { createCallTreeEditor } from './calltree-editor.js';
import { createCallTree } from './calltree-view.js';
import { pageWords, wordsFor } from './page-words.js';
import { createProgramStatus } from './program-status.js';
import { canvasOf, fittedWidth, roomAcross, snapToWholePixels } from './program-window.js';
import { createResizeGrip } from './resize-grip.js';
import { createTracePanel } from './trace-panel.js';

const byId = (id) => document.getElementById(id);

// The program as the modules reach it: its GLUT's windows (window.glutWeb
// is there once it made its first), the frames recorded of them, and the
// slider kit's answers for a window.
const layer = {
  windows: () => window.glutWeb?.windows() ?? [],
  reshape: (id, width, height) => window.glutWeb.reshapeWindow(id, width, height),
  frameOf: (id) => program.glutCapturedFrame(id),
  canvasOf,
  setEdits: (id, edits, stepTo) => program.glutSetEdits?.(id, edits, stepTo),
  editsApplied: (id, count) => program.glutEditsApplied?.(id, count) ?? [],
  sliderFraction: (id) => program._gluiFraction?.(id),
  sliderIsVertical: (id) => program.__gluiIsVerticalWindow?.(id),
};

const frame = document.querySelector('.window-frame');
const status = createProgramStatus({
  status: byId('program-status'),
  trouble: byId('program-trouble'),
  frame,
});
window.addEventListener('error', (event) => status.stopped(event.message));
window.addEventListener('resize', () => snapToWholePixels(frame));
const trace = createTracePanel({
  log: byId('trace'),
  count: byId('trace-count'),
  clear: byId('trace-clear'),
});
const grip = createResizeGrip(byId('resize-grip'), layer);
snapToWholePixels(frame);
const editor = createCallTreeEditor(document.querySelector('.calltree-panel'), {
  layer,
  frame,
  program: document.body.dataset.program,
  getTree: () => tree,
});
const tree = createCallTree(document.querySelector('.calltree-panel'), layer, editor.hooks);
const speech = createAccessibility(
  wordsFor(document.body.dataset.program, pageWords(byId('program-words'))),
  {
    says: byId('program-says'),
    ring: byId('focus-ring'),
    trace: byId('trace'),
    speak: byId('trace-speak'),
  },
  layer,
);

// On a screen narrower than the main window, the window is fitted to it
// once, as it first appears: a reshape, as a window manager would give.
let fitted = false;
const fitToScreen = (record) => {
  if (fitted || record.parent) return;
  fitted = true;
  const width = fittedWidth(record.width, roomAcross(frame));
  if (width !== record.width) layer.reshape(record.id, width, record.height);
};

// The program's settings and the page's hooks into it.
const program = {
  print: (line) => trace.add(line),
  // the console's log carries the trace lines only
  printErr: (text) => console.warn(text),
  glutContainer: byId('glut-windows'),
  glutOnPlace: (record) => {
    fitToScreen(record);
    grip.placed(record);
    speech.placed(record);
  },
  glutOnSwap: (id) => speech.swapped(id),
  glutEditsShown: (id) => editor.shown(id),
  glutCapture: {
    enabled: true,
    onFrame: (id) => {
      tree.onFrame(id);
      editor.onFrame(id);
    },
  },
  announce: (text) => speech.announce(text),
  glutOnContext: (record) => status.context(record),
  onRuntimeInitialized: () => status.started(),
  onAbort: () => status.stopped(),
};
window.Module = program;

// The one handle that the tests and the benchmarks hold on a page (the page
// itself never uses it): whether both panels show all there is (they
// follow the program at their own pace), point the "This frame" panel at line `index` of
// window `id`'s tree as the pointer does, read what the panel's renders
// have cost so far ({renders, lineUpdates, ms}), switch the recording
// of displays on or off, and read the panel's edits ({edits, fitting,
// stepping, stepTo}).
window.glutPage = Object.freeze({
  settled: () => !trace.pending() && !tree.pending(),
  pointAtLine: (id, index) => tree.point(id, index),
  callTreeStats: () => tree.stats(),
  setRecording: (on) => {
    program.glutCapture.enabled = on;
  },
  editState: () => editor.state(),
});
