// What a program page tells a screen reader and shows a keyboard user:
// each slider as an ARIA slider with its label and value, the program's
// picture described, a window that takes keys (tabrin's) as an application
// with its instructions, what the program announces in a polite live
// region, the trace panel's switch between quiet and spoken, and the ring
// around a slider that has the keyboard.
import { freshWords, sliderName, sliderValue, sliderValueText } from './page-words.js';

// `words`: the program's words (wordsFor, page-words.js).  `page`: the
// elements {says, ring, trace, speak}: the live region, the focus ring, the
// trace log and its read-aloud switch.  `layer`: {canvasOf(id),
// sliderFraction(id), sliderIsVertical(id)}: a window's canvas, and the
// kit's Fraction of a slider's window (negative for a window that is no
// slider) and whether it is vertical.  Returns {placed(record),
// swapped(id), announce(text)}, the program's hooks.
export function createAccessibility(words, { says, ring, trace, speak }, layer) {
  const sliders = new Map(); // by window identifier: {canvas, value} of each slider seen
  let said = ''; // what the live region was given last

  // The kit's answer for window `id`: its slider's Fraction, or null when
  // the window is no slider (or the program has no sliders at all).
  const fractionOf = (id) => {
    const fraction = layer.sliderFraction(id);
    return fraction === undefined || fraction < 0 ? null : fraction;
  };

  const label = (canvas, number, id) => {
    canvas.setAttribute('role', 'slider');
    canvas.setAttribute('aria-label', sliderName(words, number));
    canvas.setAttribute('aria-valuemin', '0');
    canvas.setAttribute('aria-valuemax', '1');
    canvas.setAttribute('aria-orientation', layer.sliderIsVertical(id) ? 'vertical' : 'horizontal');
  };

  const showValue = (slider, fraction) => {
    const now = sliderValue(fraction);
    if (now === null || now === slider.value) return;
    slider.value = now;
    slider.canvas.setAttribute('aria-valuenow', now);
    slider.canvas.setAttribute('aria-valuetext', sliderValueText(words, +now));
  };

  // The ring around the slider that has the keyboard, drawn by the page on
  // an element of its own outside the windows, so that no window's pixels
  // ever change for it.
  const placeRing = () => {
    const focused = document.activeElement;
    const visible = focused?.matches('.glut-subwindow > canvas:focus-visible') ?? false;
    ring.hidden = !visible;
    if (!visible) return;
    const frame = ring.offsetParent.getBoundingClientRect();
    const box = focused.getBoundingClientRect();
    ring.style.left = `${box.left - frame.left}px`;
    ring.style.top = `${box.top - frame.top}px`;
    ring.style.width = `${box.width}px`;
    ring.style.height = `${box.height}px`;
  };

  // The trace panel speaks its new lines only when asked: a drag prints a
  // line per motion, which would drown everything else a screen reader says.
  const speakTrace = () => trace.setAttribute('aria-live', speak.checked ? 'polite' : 'off');

  document.addEventListener('focusin', placeRing);
  // a key after a press may show the ring of the slider the press focused
  document.addEventListener('keyup', placeRing);
  document.addEventListener('focusout', () => requestAnimationFrame(placeRing));
  window.addEventListener('resize', placeRing);
  speak.addEventListener('change', speakTrace);
  speakTrace();

  return {
    // The main window: its picture described, and for a window that takes
    // keys itself (an application), its instructions.
    placed(record) {
      const canvas = record.parent ? null : layer.canvasOf(record.id);
      if (canvas && words.picture) canvas.setAttribute('aria-label', words.picture);
      if (canvas && words.instructions) {
        canvas.parentNode.setAttribute('aria-describedby', words.instructions);
      }
      placeRing();
    },

    // A slider met for the first time becomes an ARIA slider; every one
    // keeps its value current.  Called after each swap of a window, which
    // follows every change of a Fraction (the kit redraws a slider it
    // reports).
    swapped(id) {
      let slider = sliders.get(id);
      if (!slider) {
        if (fractionOf(id) === null) return;
        slider = { canvas: layer.canvasOf(id), value: null };
        sliders.set(id, slider);
        label(slider.canvas, sliders.size, id);
      }
      showValue(slider, fractionOf(id));
    },

    // The live region: a polite one, so it waits for what the screen
    // reader is saying.  No text empties it, so that nothing stale is left
    // to be read.
    announce(text) {
      said = text ? freshWords(text, said) : '';
      says.textContent = said;
    },
  };
}
