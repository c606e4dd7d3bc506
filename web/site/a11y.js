// What a program page tells a screen reader and shows a keyboard user: each
// slider as an ARIA slider with its label and value, the program's picture
// described, tabrin's window as an application with its instructions, what
// the program announces in a polite live region, the trace panel's switch
// between quiet and spoken, and the ring around a slider that has the
// keyboard.  Loaded after site.js and before the program.
'use strict';

var a11y = {
  // The words for each program's windows: the picture's description, the
  // sliders' labels top to bottom (what each one turns), and how a slider's
  // Fraction reads.  Any other page's sliders are "Slider 1", "Slider 2"...
  programs: {
    gyrolet: {
      picture: 'A red circle with a travelling point that carries two blue rings, a green ' +
               'ellipse, a small green circle and a magenta ellipse',
      sliders: ['First travel', "Green ellipse's spin", 'Second travel',
                "Magenta ellipse's spin"],
      value: 'degrees'
    },
    velmora: {
      picture: 'A yellow sun, a red planet on a grey ring, a green and a blue moon on rings ' +
               'around the planet, and a magenta satellite around the blue moon',
      sliders: ["Planet's orbit", "First moon's orbit", "Second moon's orbit",
                "Satellite's orbit"],
      value: 'degrees'
    },
    tabrin: {
      picture: 'Six coloured boxes stacked as a tree on a red base: green and blue on the ' +
               'red box, magenta on green, yellow on blue, cyan on magenta',
      instructions: 'keyboard-help'
    }
  },

  words: function() { return a11y.programs[document.body.dataset.program] || {}; },

  // A Fraction as the slider says it: an angle for the viewers (a Fraction
  // turns a member by Fraction x 360 degrees), the Fraction itself elsewhere.
  valueText: function(fraction) {
    if (a11y.words().value === 'degrees') return Math.round(fraction * 360) + ' degrees';
    return fraction.toFixed(2);
  },

  sliders: {}, // by window identifier: {canvas, value} of each slider seen

  // The kit's answer for window `id`: its slider's Fraction, or null when
  // the window is no slider (or the program has no sliders at all).
  fractionOf: function(id) {
    var query = Module['_gluiFraction'];
    if (typeof query !== 'function') return null;
    var fraction = query(id);
    return fraction < 0 ? null : fraction;
  },

  // A slider met for the first time becomes an ARIA slider; every one keeps
  // its value current.  Called after each swap of a window, which follows
  // every change of a Fraction (the kit redraws a slider it reports).
  swapped: function(id) {
    var slider = a11y.sliders[id];
    if (!slider) {
      var fraction = a11y.fractionOf(id);
      if (fraction === null) return;
      slider = a11y.sliders[id] = {canvas: a11y.canvas(id), value: null};
      a11y.label(slider, Object.keys(a11y.sliders).length, id);
    }
    a11y.showValue(slider, a11y.fractionOf(id));
  },

  canvas: function(id) { return document.querySelector('canvas[data-glut-window="' + id + '"]'); },

  label: function(slider, number, id) {
    var canvas = slider.canvas, names = a11y.words().sliders || [];
    canvas.setAttribute('role', 'slider');
    canvas.setAttribute('aria-label', names[number - 1] || 'Slider ' + number);
    canvas.setAttribute('aria-valuemin', '0');
    canvas.setAttribute('aria-valuemax', '1');
    var vertical = Module['__gluiIsVerticalWindow'];
    canvas.setAttribute('aria-orientation', vertical && vertical(id) ? 'vertical' : 'horizontal');
  },

  showValue: function(slider, fraction) {
    if (fraction === null) return;
    var now = Math.min(1, Math.max(0, fraction)).toFixed(6); // as the trace lines print it
    if (now === slider.value) return;
    slider.value = now;
    slider.canvas.setAttribute('aria-valuenow', now);
    slider.canvas.setAttribute('aria-valuetext', a11y.valueText(+now));
  },

  // The main window: its picture described, and for a window that takes
  // keys itself (an application), its instructions.
  placed: function(w) {
    if (w.parent) return a11y.placeRing();
    var words = a11y.words();
    var canvas = a11y.canvas(w.id);
    if (words.picture && canvas) canvas.setAttribute('aria-label', words.picture);
    if (words.instructions && canvas) {
      canvas.parentNode.setAttribute('aria-describedby', words.instructions);
    }
    a11y.placeRing();
  },

  // The live region: a polite one, so it waits for what the screen reader
  // is saying.  The same words twice are still said twice.
  said: '',
  announce: function(text) {
    var region = document.getElementById('program-says');
    if (text === a11y.said) text += '\u00a0';
    a11y.said = text;
    region.textContent = text;
  },

  // The ring around the slider that has the keyboard, drawn by the page on
  // an element of its own outside the windows, so that no window's pixels
  // ever change for it.
  placeRing: function() {
    var ring = document.getElementById('focus-ring');
    var focused = document.activeElement;
    var shown = focused && focused.matches('.glut-subwindow > canvas:focus-visible');
    ring.hidden = !shown;
    if (!shown) return;
    var frame = ring.offsetParent.getBoundingClientRect(), box = focused.getBoundingClientRect();
    ring.style.left = (box.left - frame.left) + 'px';
    ring.style.top = (box.top - frame.top) + 'px';
    ring.style.width = box.width + 'px';
    ring.style.height = box.height + 'px';
  },

  // The trace panel speaks its new lines only when asked: a drag prints a
  // line per motion, which would drown everything else a screen reader says.
  speakTrace: function(on) {
    document.getElementById('trace').setAttribute('aria-live', on ? 'polite' : 'off');
  }
};

(function() {
  var placed = Module['glutOnPlace'];
  Module['glutOnPlace'] = function(w) {
    if (placed) placed(w);
    a11y.placed(w);
  };
  var swapped = Module['glutOnSwap'];
  Module['glutOnSwap'] = function(id) {
    if (swapped) swapped(id);
    a11y.swapped(id);
  };
  Module['announce'] = a11y.announce;
  document.addEventListener('focusin', a11y.placeRing);
  // a key after a press may show the ring of the slider the press focused
  document.addEventListener('keyup', a11y.placeRing);
  document.addEventListener('focusout', function() { requestAnimationFrame(a11y.placeRing); });
  window.addEventListener('resize', a11y.placeRing);
  var speak = document.getElementById('trace-speak');
  speak.addEventListener('change', function() { a11y.speakTrace(speak.checked); });
  a11y.speakTrace(speak.checked);
})();
