// The "This frame" panel's experiments on the page: a line chosen in the
// tree gets its call's controls (its numbers typed, stepped with the arrow
// keys or dragged sideways; muted; moved past a neighbour), the edits are
// listed with whether each took effect, undone one at a time or reset all
// at once, the frame can be stepped through call by call, and the page's
// address carries the edits as its fragment (calltree-edits.js says how).
//
// The browser's GLUT applies the edits as the program's calls pass through
// it (layer.setEdits); the program's code, its trace lines and the record
// of its calls stay its own.  The controls are the page template's
// (program.html.in).
import {
  argumentNames,
  argumentStep,
  argumentText,
  canMove,
  canMute,
  decodeEdits,
  describeEdit,
  encodeEdits,
  fits,
  hasArguments,
  indexAt,
  isMuted,
  lineMarks,
  move,
  placesOf,
  pushOf,
  samePlace,
  setArguments,
  staleReason,
  toggleMute,
} from './calltree-edits.js';
import { describeCall } from './calltree-model.js';

const dragThreshold = 3; // pixels sideways before a press on a number drags it

// `panel`: the "This frame" panel.  `layer`: the browser's GLUT as
// {windows(), frameOf(id), setEdits(id, edits, stepTo), editsApplied(id,
// count)}.
// `getTree()`: the panel's tree (calltree-view.js).  `frame`: the element around
// the program's windows.  `program`: the program's name, for links.
// Returns the tree's hooks {marks, chose, rendered}, onFrame(id), for each
// display recorded, and shown(id), for each display drawn with edits.
export function createCallTreeEditor(panel, { layer, frame, program, getTree }) {
  const part = (id) => panel.querySelector(`#${id}`);
  const editor = part('calltree-editor');
  const hint = part('calltree-edit-hint');
  const callText = part('calltree-edit-call');
  const numbers = part('calltree-edit-numbers');
  const muteButton = part('calltree-mute');
  const upButton = part('calltree-move-up');
  const downButton = part('calltree-move-down');
  const list = part('calltree-edits');
  const none = part('calltree-edits-none');
  const undoButton = part('calltree-undo');
  const resetButton = part('calltree-reset');
  const linkStatus = part('calltree-link');
  const stepChoice = part('calltree-step');
  const stepControls = part('calltree-step-controls');
  const stepAt = part('calltree-step-at');
  const stepText = part('calltree-step-text');
  const details = part('calltree-edit-details');
  const clone = (id) => part(id).content.firstElementChild.cloneNode(true);
  const badge = clone('calltree-badge-template');
  frame.after(badge);

  let edits = []; // the edits in force, a new list at each change
  const undoList = []; // the lists before each change, the last the latest
  let session = null; // the number being typed or dragged: its changes are one edit
  let chosen = null; // {window, place, name} of the line chosen
  let stepping = false;
  let stepTo = 0; // the last call drawn while stepping
  let frames = new Map(); // by window: {calls, places} as last shown
  let mainWindow = 0; // the window shown first, which steps
  let pendingLink = null; // edits from the address waiting for their windows' frames
  let written = ''; // the fragment this page wrote last
  const awaiting = new Set(); // windows given edits and not drawn with them yet

  // ---- the edits to the layer and the address

  const windowsOf = (list) => new Set(list.map((e) => e.window));
  const send = (before) => {
    const windows = new Set([...windowsOf(before), ...windowsOf(edits)]);
    if (mainWindow) windows.add(mainWindow);
    for (const id of windows) {
      const step = stepping && id === mainWindow ? stepTo : -1;
      awaiting.add(id);
      layer.setEdits(
        id,
        edits.filter((e) => e.window === id),
        step,
      );
    }
  };

  const writeAddress = () => {
    const text = encodeEdits(program, edits);
    written = text;
    const url = `${location.pathname}${location.search}${text ? `#${text}` : ''}`;
    window.history.replaceState(null, '', url);
  };

  // A new list of edits; `merge` keeps it within the change under way (one
  // number typed or dragged is one edit to undo).
  const commit = (next, merge = false) => {
    if (next === edits) return;
    if (!merge || !session?.started) undoList.push(edits);
    if (session) session.started = true;
    const before = edits;
    edits = next;
    if (edits.length) details.open = true;
    send(before);
    writeAddress();
    update();
    getTree().refresh();
  };

  const undo = () => {
    if (!undoList.length) return;
    const before = edits;
    edits = undoList.pop();
    send(before);
    writeAddress();
    update();
    getTree().refresh();
  };

  const reset = () => {
    if (edits.length) commit([]);
    setStepping(false);
  };

  // ---- the line chosen and its controls

  const chosenIndex = () => {
    const shown = chosen && frames.get(chosen.window);
    if (!shown) return -1;
    const at = indexAt(shown.places, chosen.place);
    return at >= 0 && shown.calls[at].name === chosen.name ? at : -1;
  };

  const argumentsOf = (shown, index) => {
    const call = shown.calls[index];
    const edit = edits.find(
      (e) =>
        e.window === chosen.window &&
        e.operation === 'arguments' &&
        samePlace(e.place, shown.places[index]),
    );
    return edit ? edit.args : call.args;
  };

  const numberInputs = () => [...numbers.querySelectorAll('input')];

  const changeArguments = () => {
    const shown = frames.get(chosen.window);
    const index = chosenIndex();
    if (index < 0) return;
    // a number half typed ("2.", "-") reads as empty, and waits
    const inputs = numberInputs();
    if (inputs.some((input) => input.value.trim() === '')) return;
    const values = inputs.map((input) => Number(input.value));
    if (!values.every(Number.isFinite)) return;
    commit(setArguments(edits, chosen.window, shown.calls, shown.places, index, values), true);
  };

  // A number dragged sideways: one step a pixel from where the press was.
  const dragNumber = (input, name, i) => {
    input.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      const start = { x: event.clientX, value: Number(input.value), dragging: false };
      const moved = (e) => {
        const dx = e.clientX - start.x;
        if (!start.dragging && Math.abs(dx) < dragThreshold) return;
        if (!start.dragging) {
          start.dragging = true;
          session = { started: false }; // the drag is one edit
          input.setPointerCapture(e.pointerId);
        }
        e.preventDefault();
        const step = argumentStep(name, i);
        input.value = argumentText(name, i, start.value + Math.round(dx) * step);
        changeArguments();
      };
      const done = () => {
        input.removeEventListener('pointermove', moved);
        input.removeEventListener('pointerup', done);
        input.removeEventListener('pointercancel', done);
        if (start.dragging) session = { started: false }; // what comes next is another edit
      };
      input.addEventListener('pointermove', moved);
      input.addEventListener('pointerup', done);
      input.addEventListener('pointercancel', done);
    });
  };

  const buildNumbers = (name) => {
    numbers.replaceChildren();
    if (!hasArguments(name)) return;
    argumentNames(name).forEach((label, i) => {
      const field = clone('calltree-number-template');
      const input = field.querySelector('input');
      field.querySelector('span').textContent = label;
      input.step = String(argumentStep(name, i));
      input.setAttribute('aria-label', `${name} ${label}`);
      input.addEventListener('focus', () => (session = { started: false }));
      input.addEventListener('blur', () => (session = null));
      input.addEventListener('change', () => (session = { started: false }));
      input.addEventListener('input', changeArguments);
      dragNumber(input, name, i);
      numbers.append(field);
    });
  };

  const showChosen = () => {
    const index = chosenIndex();
    editor.hidden = index < 0;
    hint.hidden = index >= 0;
    if (index < 0) return;
    const shown = frames.get(chosen.window);
    const call = shown.calls[index];
    callText.textContent = `Line ${index + 1}: ${describeCall(call)}`;
    if (numbers.dataset.name !== call.name) {
      numbers.dataset.name = call.name;
      buildNumbers(call.name);
    }
    const values = argumentsOf(shown, index);
    numberInputs().forEach((input, i) => {
      const text = argumentText(call.name, i, values[i]);
      if (document.activeElement !== input && !session && input.value !== text) input.value = text;
    });
    const muteIndex = call.name === 'glPopMatrix' ? pushOf(shown.calls, index) : index;
    const mutableHere = muteIndex >= 0 && canMute(shown.calls[muteIndex].name);
    muteButton.disabled = !mutableHere;
    const muted = mutableHere && isMuted(edits, chosen.window, shown.calls, shown.places, index);
    muteButton.setAttribute('aria-pressed', String(muted));
    muteButton.textContent = call.name === 'glPopMatrix' ? 'Mute with its push' : 'Mute';
    upButton.disabled = !canMove(edits, chosen.window, shown.calls, shown.places, index, -1);
    downButton.disabled = !canMove(edits, chosen.window, shown.calls, shown.places, index, 1);
  };

  const withChosen = (change) => () => {
    const index = chosenIndex();
    if (index < 0) return;
    const shown = frames.get(chosen.window);
    commit(change(shown, index));
  };
  muteButton.addEventListener(
    'click',
    withChosen((shown, index) =>
      toggleMute(edits, chosen.window, shown.calls, shown.places, index),
    ),
  );
  // the tree keeps the program's order, so the chosen line stays where it is
  const moveBy = (by) =>
    withChosen((shown, index) => move(edits, chosen.window, shown.calls, shown.places, index, by));
  upButton.addEventListener('click', moveBy(-1));
  downButton.addEventListener('click', moveBy(1));
  undoButton.addEventListener('click', undo);
  resetButton.addEventListener('click', reset);

  // ---- the list of edits

  let listed = { edits: null, flags: '' }; // what the list shows, to leave it be
  const showEdits = () => {
    const applied = new Map();
    for (const id of windowsOf(edits)) {
      const mine = edits.filter((e) => e.window === id);
      const flags = layer.editsApplied(id, mine.length);
      mine.forEach((e, i) => applied.set(e, flags[i]));
    }
    // the list is made again only when it changes, so that a control in
    // it keeps the focus
    const flags = edits.map((e) => (awaiting.has(e.window) ? 2 : applied.get(e) ? 1 : 0)).join('');
    if (listed.edits !== edits || listed.flags !== flags) {
      listed = { edits, flags };
      showList(flags);
    }
    none.hidden = edits.length > 0;
    undoButton.disabled = undoList.length === 0;
    resetButton.disabled = edits.length === 0 && !stepping;
    const edited = edits.length > 0 || stepping;
    frame.classList.toggle('calltree-edited-picture', edited);
    badge.hidden = !edited;
  };

  const states = [
    'not applied: this display has no such call at its place',
    'applied',
    'waiting for the next display',
  ];
  const showList = (flags) =>
    list.replaceChildren(
      ...edits.map((edit, n) => {
        const item = clone('calltree-edit-item-template');
        const state = Number(flags[n]);
        item.querySelector('.calltree-edit-text').textContent = describeEdit(edit);
        item.querySelector('.calltree-edit-state').textContent = states[state];
        item.classList.toggle('calltree-unapplied', state === 0);
        const remove = item.querySelector('button');
        remove.setAttribute('aria-label', `Remove edit ${n + 1}: ${describeEdit(edit)}`);
        remove.addEventListener('click', () => commit(edits.filter((e) => e !== edit)));
        return item;
      }),
    );

  // ---- stepping through the frame

  const showStep = () => {
    stepControls.hidden = !stepping;
    stepChoice.checked = stepping;
    const shown = frames.get(mainWindow);
    if (!stepping || !shown) return;
    const last = shown.calls.length - 1;
    if (stepTo > last) stepTo = last;
    stepAt.max = String(last);
    if (stepAt.value !== String(stepTo)) stepAt.value = String(stepTo);
    const text = `Drawn up to line ${stepTo + 1} of ${last + 1}: ${describeCall(shown.calls[stepTo])}`;
    stepAt.setAttribute('aria-valuetext', text);
    if (stepText.textContent !== text) stepText.textContent = text;
  };

  const setStep = (to) => {
    const shown = frames.get(mainWindow);
    if (!shown) return;
    stepTo = Math.max(0, Math.min(shown.calls.length - 1, to));
    send(edits);
    getTree().pin(mainWindow, stepTo);
    update();
  };

  function setStepping(on) {
    const shown = frames.get(mainWindow);
    stepping = on && !!shown;
    if (stepping) {
      const at = chosen?.window === mainWindow ? chosenIndex() : -1;
      setStep(at >= 0 ? at : shown.calls.length - 1);
    } else {
      send(edits);
      getTree().unpin();
      update();
    }
  }

  stepChoice.addEventListener('change', () => setStepping(stepChoice.checked));
  stepAt.addEventListener('input', () => setStep(Number(stepAt.value)));
  part('calltree-step-back').addEventListener('click', () => setStep(stepTo - 1));
  part('calltree-step-forward').addEventListener('click', () => setStep(stepTo + 1));

  // ---- links

  // The edits of the page's address, applied once their windows have
  // frames (`now`: try at once, when the frames may already be there).
  const readAddress = (now) => {
    const { edits: linked, error } = decodeEdits(location.hash, program);
    if (error) {
      pendingLink = null;
      linkStatus.textContent = `This page's link carries edits that were not applied: ${error}.`;
      return;
    }
    pendingLink = linked.length ? linked : null;
    if (pendingLink) linkStatus.textContent = 'Applying the edits of this page’s link…';
    if (now) tryLink();
  };

  function tryLink() {
    if (!pendingLink) return;
    const callsOf = (id) => layer.frameOf(id)?.calls ?? null;
    // the windows are made before the program's first frame; a window
    // made and not drawn yet is waited for
    const made = new Set(layer.windows().map((w) => w.id));
    if (pendingLink.some((e) => made.has(e.window) && !callsOf(e.window))) return;
    const linked = pendingLink;
    pendingLink = null;
    const reason = staleReason(linked, callsOf);
    if (reason) {
      linkStatus.textContent = `This page's link carries edits that were not applied: ${reason}.`;
      return;
    }
    commit(linked);
    linkStatus.textContent = `Opened with ${linked.length} ${linked.length === 1 ? 'edit' : 'edits'} from this page's link; they are listed below.`;
  }

  window.addEventListener('hashchange', () => {
    if (location.hash.replace(/^#/, '') !== written) readAddress(true);
  });

  function update() {
    showChosen();
    showEdits();
    showStep();
  }

  readAddress(false);

  return {
    hooks: {
      marks(id, shownFrame) {
        const places = placesOf(shownFrame.calls);
        const marks = lineMarks(edits, id, shownFrame.calls, places);
        if (stepping && id === mainWindow)
          shownFrame.calls.forEach((call, i) => {
            if (i > stepTo && canMute(call.name)) marks[i] = 'not drawn: after the step';
          });
        return marks;
      },
      chose(id, index) {
        const shown = frames.get(id);
        if (!shown?.calls[index]) return;
        chosen = { window: id, place: shown.places[index], name: shown.calls[index].name };
        details.open = true;
        getTree().choose(id, index);
        update();
        editor.querySelector('input, button:not([disabled])')?.focus();
      },
      rendered(views) {
        frames = new Map(
          views
            .filter((v) => v.frame)
            .map((v) => [v.id, { calls: v.frame.calls, places: placesOf(v.frame.calls) }]),
        );
        mainWindow = views[0]?.id ?? 0;
        const index = chosenIndex();
        getTree().choose(index >= 0 ? chosen.window : null, index);
        update();
      },
    },
    onFrame() {
      if (pendingLink) tryLink();
    },
    // Window `id` was drawn with its edits: whether each applied is known.
    shown(id) {
      if (awaiting.delete(id)) showEdits();
    },
    // For the tests: the edits in force and whether each fits its frame.
    state: () => ({
      edits: edits.map((e) => ({ ...e })),
      fitting: edits.map((e) => {
        const shown = frames.get(e.window);
        return !!shown && fits(e, shown.calls, shown.places);
      }),
      stepping,
      stepTo,
    }),
  };
}
