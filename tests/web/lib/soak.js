// The soak's two halves that run inside the page (each is handed to
// page.evaluate whole, so it reaches nothing outside itself): random input
// events, a chunk at a time, and the checks of what the page and the
// program hold after them.

// Takes the program's trace lines as they are printed, in place of the
// console (through which a hundred thousand lines would cost the soak most
// of its time): each is checked against the trace lines' forms (`sources`,
// as regular expressions), and a slider's last reported Fraction is kept by
// its name.  window.soakLines has what it found.
export function watchTraceLines(sources) {
  const patterns = sources.map((source) => new RegExp(source));
  const seen = { count: 0, malformed: [], fractions: {} };
  window.soakLines = seen;
  console.log = (line) => {
    seen.count++;
    if (!patterns.some((pattern) => pattern.test(line))) {
      if (seen.malformed.length < 5) seen.malformed.push(`${seen.count}: ${JSON.stringify(line)}`);
      return;
    }
    const fraction = /"(slider\d+)\(([-0-9.]+)\)"/.exec(line);
    if (fraction) seen.fractions[fraction[1]] = fraction[2];
  };
}

// Sends `count` random events to the program's windows as the browser
// would send them (pointer events of a mouse, fingers and a pen, keys, wheel
// notches, focus changes, and reshapes of the main window), drawn from the
// random generator whose state is `seed`; returns the generator's state
// after them, from which the next chunk goes on.
export function sendRandomEvents({ seed, count, sizes }) {
  // mulberry32: a small generator with a 32-bit state, the same numbers
  // for the same seed on every machine
  let state = seed >>> 0;
  const random = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(random() * list.length)];
  const between = (low, high) => low + Math.floor(random() * (high - low + 1));

  const canvases = [...document.querySelectorAll('canvas[data-glut-window]')];
  const main = document.querySelector('canvas[data-glut-title]');
  const top = +main.dataset.glutWindow;
  const pointers = [
    { pointerId: 1, pointerType: 'mouse' },
    { pointerId: 2, pointerType: 'touch' },
    { pointerId: 3, pointerType: 'touch' },
    { pointerId: 4, pointerType: 'pen' },
  ];
  const keys = [
    'ArrowLeft',
    'ArrowRight',
    'ArrowUp',
    'ArrowDown',
    'PageUp',
    'PageDown',
    'Home',
    'End',
    'Tab',
    'Escape',
    'Shift',
    'Control',
    'a',
    'F1',
  ];
  const held = window.soakHeld ?? (window.soakHeld = new Map()); // pointerId: buttons mask

  // a place in or near canvas `c`, sometimes well outside it
  const placeNear = (c) => {
    const r = c.getBoundingClientRect();
    const spread = random() < 0.1 ? 200 : 4;
    return {
      clientX: r.left - spread + random() * (r.width + 2 * spread),
      clientY: r.top - spread + random() * (r.height + 2 * spread),
    };
  };

  const pointerEvent = () => {
    const pointer = pick(pointers);
    const target = pick(canvases);
    const mask = held.get(pointer.pointerId) ?? 0;
    const button = pointer.pointerType === 'mouse' ? between(0, 2) : 0;
    const bit = button === 0 ? 1 : button === 1 ? 4 : 2;
    const roll = random();
    let type = 'pointermove';
    let buttons = mask;
    let eventButton = -1;
    if (roll < 0.15) {
      type = mask & bit ? 'pointermove' : 'pointerdown';
      buttons = mask | bit;
      eventButton = button;
      if (mask && type === 'pointermove') eventButton = -1;
    } else if (roll < 0.3) {
      type = 'pointerup';
      buttons = mask & ~bit;
      eventButton = button;
    } else if (roll < 0.32) {
      type = 'pointercancel';
      buttons = 0;
    }
    held.set(pointer.pointerId, buttons);
    target.dispatchEvent(
      new PointerEvent(type, {
        ...pointer,
        ...placeNear(target),
        button: eventButton,
        buttons,
        isPrimary: true,
        bubbles: true,
        cancelable: true,
      }),
    );
  };

  const keyEvent = () => {
    const key = pick(keys);
    const focused = document.activeElement;
    const target = focused?.closest?.('.glut-window') ? focused : main.parentElement;
    const options = {
      key,
      location: key === 'Shift' || key === 'Control' ? between(1, 2) : 0,
      shiftKey: random() < 0.2,
      ctrlKey: random() < 0.05,
      repeat: random() < 0.1,
      bubbles: true,
      cancelable: true,
    };
    target.dispatchEvent(new KeyboardEvent('keydown', options));
    target.dispatchEvent(new KeyboardEvent('keyup', { ...options, repeat: false }));
  };

  const wheelEvent = () => {
    const target = pick(canvases);
    const vertical = random() < 0.7;
    const delta = random() < 0.5 ? -100 : 100;
    target.dispatchEvent(
      new WheelEvent('wheel', {
        ...placeNear(target),
        deltaX: vertical ? 0 : delta,
        deltaY: vertical ? delta : 0,
        bubbles: true,
        cancelable: true,
      }),
    );
  };

  const focusEvent = () => {
    const keyed = canvases.filter((c) => c.tabIndex >= 0);
    const target = random() < 0.5 && keyed.length ? pick(keyed) : main.parentElement;
    target.focus({ preventScroll: true });
  };

  // mostly a size a window usually has, sometimes a sliver or a pixel
  const reshape = () => {
    const roll = random();
    const [width, height] =
      roll < 0.1
        ? [between(1, 3), between(1, 3)]
        : roll < 0.3
          ? [between(1, 80), between(1, 80)]
          : [between(sizes.low, sizes.high), between(sizes.low, sizes.high)];
    window.glutWeb.reshapeWindow(top, width, height);
  };

  for (let i = 0; i < count; i++) {
    const roll = random();
    if (roll < 0.55) pointerEvent();
    else if (roll < 0.8) keyEvent();
    else if (roll < 0.95) wheelEvent();
    else if (roll < 0.99) focusEvent();
    else reshape();
  }
  return state;
}

// What is wrong with the program's state now, as a list of complaints: a
// trace line of no known form; a slider's Fraction outside [0, 1], or
// other than its ARIA value, its last trace line or where its knob is
// drawn; one of tabrin's boxes outside its room.  `colours`:
// the kit's knob faces, lit and unlit, and tabrin's box colours, as
// [r, g, b]; `knob`: the kit's knob arithmetic (lowest, spanLess).
// null when the page is not settled: a timer (a held press's repeat) may
// have run since the page last was, and the picture may not show it yet.
export function checkProgram({ program, colours, knob }) {
  if (!window.glutWeb.settled() || !window.glutPage.settled()) return null;
  const complaints = window.soakLines.malformed.map((line) => `trace line ${line}`);
  const layer = window.glutWeb;
  const windows = layer.windows();
  const main = windows.find((w) => w.parent === 0);
  const lost = !document.getElementById('program-trouble').hidden;
  const same = (a, b, tolerance = 2) => [0, 1, 2].every((i) => Math.abs(a[i] - b[i]) <= tolerance);
  const at = (picture, x, y) => {
    const i = (y * picture.width + x) * 4;
    return [picture.data[i], picture.data[i + 1], picture.data[i + 2]];
  };

  if (program !== 'tabrin') {
    const sliders = windows.filter((s) => s.parent !== 0).sort((a, b) => a.id - b.id);
    for (const [n, w] of sliders.entries()) {
      const fraction = window.Module._gluiFraction(w.id);
      if (!(fraction >= 0 && fraction <= 1))
        complaints.push(`window ${w.id}: Fraction ${fraction}`);
      const canvas = document.querySelector(`canvas[data-glut-window="${w.id}"]`);
      const aria = canvas.getAttribute('aria-valuenow');
      if (aria !== fraction.toFixed(6))
        complaints.push(`window ${w.id}: Fraction ${fraction}, ARIA value ${aria}`);
      const traced = window.soakLines.fractions[`slider${n + 1}`];
      // (printf rounds a tie to even, toFixed away from zero)
      if (traced !== undefined && !(Math.abs(Number(traced) - fraction) <= 5.000001e-7))
        complaints.push(`window ${w.id}: Fraction ${fraction}, last traced ${traced}`);
      // the knob where the Fraction puts it, on a track it fits on
      const length = w.width;
      if (lost || length < knob.spanLess + 10 || w.height < 10) continue;
      const place = knob.lowest + Math.trunc(Math.fround(length - knob.spanLess) * fraction);
      const picture = layer.pixels(w.id);
      const face = at(picture, place + 10, Math.floor(w.height / 2));
      if (!colours.knobFaces.some((c) => same(c, face)))
        complaints.push(
          `window ${w.id} (${w.width} x ${w.height}): no knob face at ${place} for Fraction ` +
            `${fraction}, but (${face})`,
        );
    }
    return complaints;
  }

  // tabrin: along the middle of each box's row, the box's own colour runs
  // within its parent's, and boxes 2 and 3 never overlap.  The selected
  // box's outline covers four pixels inside its edges, which the slack
  // allows for.
  if (lost || main.width < 100 || main.height < 40) return complaints;
  const parent = [0, 0, 1, 1, 2, 3, 4];
  const row = [0, 0, 1, 1, 2, 2, 3];
  const length = [0, 15, 6, 4, 3, 2, 1];
  const picture = layer.pixels(main.id);
  const across = main.width / 20;
  const slack = 5;
  const extents = [null];
  for (let box = 1; box <= 6; box++) {
    const y = Math.floor(main.height - (row[box] + 0.5) * (main.height / 10));
    let left = Infinity;
    let right = -Infinity;
    for (let x = 0; x < main.width; x++)
      if (same(at(picture, x, y), colours.boxes[box])) {
        left = Math.min(left, x);
        right = Math.max(right, x + 1);
      }
    extents.push([left, right]);
    if (!(right - left >= length[box] * across - 2 * slack))
      complaints.push(`box ${box} shows ${left}..${right}, not ${length[box] * across} wide`);
  }
  for (let box = 1; box <= 6; box++) {
    const [left, right] = extents[box];
    const room = parent[box] ? extents[parent[box]] : [0, main.width];
    if (left < room[0] - slack || right > room[1] + slack)
      complaints.push(`box ${box} at ${left}..${right} outside its room ${room[0]}..${room[1]}`);
  }
  if (extents[2][1] > extents[3][0] + slack)
    complaints.push(`boxes 2 and 3 overlap: ${extents[2]} and ${extents[3]}`);
  return complaints;
}
