// A program page: the trace panel, the resize grip and the settings the
// program's script reads as it starts (Module).  Loaded before the program.
'use strict';

// The trace panel keeps the last lines and counts them all.  Lines arrive as
// fast as a drag makes them, so they are put on the page once per frame;
// each goes to the console at once, exactly as printed.
var tracePanel = {
  keep: 1000,     // lines the panel shows at most
  count: 0,       // lines printed since the page opened
  waiting: [],    // lines not yet on the page
  frame: 0,       // the animation frame asked for, 0 for none
  following: true, // the newest line is in view and stays so
  scrolling: false, // the panel scrolled itself since the last scroll event

  add: function(line) {
    console.log(line);
    tracePanel.count++;
    tracePanel.waiting.push(line);
    if (tracePanel.waiting.length > tracePanel.keep) tracePanel.waiting.shift();
    tracePanel.ask();
  },

  ask: function() {
    if (!tracePanel.frame) tracePanel.frame = requestAnimationFrame(tracePanel.show);
  },

  // Nothing here makes the browser lay the page out before its time: the
  // panel scrolls to the lines of the frame before, whose layout is done,
  // and the surplus lines go in one step.
  show: function() {
    tracePanel.frame = 0;
    var log = document.getElementById('trace');
    if (tracePanel.following && log.scrollTop + log.clientHeight < log.scrollHeight) {
      log.scrollTop = log.scrollHeight;
      tracePanel.scrolling = true;
    }
    if (!tracePanel.waiting.length) return;
    var lines = document.createDocumentFragment();
    tracePanel.waiting.forEach(function(text) {
      var line = document.createElement('div');
      line.textContent = text;
      lines.appendChild(line);
    });
    var surplus = log.childElementCount + tracePanel.waiting.length - tracePanel.keep;
    tracePanel.waiting = [];
    if (surplus >= log.childElementCount) {
      log.replaceChildren(lines);
    } else {
      if (surplus > 0) {
        var old = document.createRange();
        old.setStartBefore(log.firstChild);
        old.setEndAfter(log.children[surplus - 1]);
        old.deleteContents();
      }
      log.appendChild(lines);
    }
    document.getElementById('trace-count').textContent = String(tracePanel.count);
    tracePanel.ask(); // to scroll to them
  },

  // The reader scrolled: the panel follows new lines again once the reader
  // is back at the bottom.
  scrolled: function() {
    if (tracePanel.scrolling) {
      tracePanel.scrolling = false;
      return;
    }
    var log = document.getElementById('trace');
    tracePanel.following = log.scrollTop + log.clientHeight >= log.scrollHeight - 2;
  },

  clear: function() {
    tracePanel.waiting = [];
    tracePanel.following = true;
    document.getElementById('trace').replaceChildren();
  }
};

// Canvases on whole CSS pixels: a window that starts half a pixel in would
// be blurred on screen and its pointer positions would round differently.
function snapWindows() {
  var frame = document.querySelector('.window-frame');
  frame.style.marginLeft = frame.style.marginTop = '0px';
  var box = frame.getBoundingClientRect();
  frame.style.marginLeft = (Math.ceil(box.left) - box.left) + 'px';
  frame.style.marginTop = (Math.ceil(box.top) - box.top) + 'px';
}

// The grip below the main window's bottom-right corner: dragging it by
// (dx, dy) resizes the window by as much, arrow keys by 10 pixels.
var resizeGrip = {
  window: 0, // the main window's GLUT identifier, once it exists
  start: null,

  size: function() {
    var all = window.glutWeb ? window.glutWeb.windows() : [];
    for (var i = 0; i < all.length; i++) if (all[i].id == resizeGrip.window) return all[i];
    return null;
  },

  resize: function(width, height) {
    window.glutWeb.reshapeWindow(resizeGrip.window, Math.max(1, width), Math.max(1, height));
  },

  attach: function(grip) {
    grip.addEventListener('pointerdown', function(event) {
      var size = resizeGrip.size();
      if (!size || event.button != 0) return;
      event.preventDefault();
      grip.setPointerCapture(event.pointerId);
      resizeGrip.start = {x: event.clientX, y: event.clientY,
                          width: size.width, height: size.height};
    });
    grip.addEventListener('pointermove', function(event) {
      var start = resizeGrip.start;
      if (!start) return;
      resizeGrip.resize(start.width + Math.round(event.clientX - start.x),
                        start.height + Math.round(event.clientY - start.y));
    });
    grip.addEventListener('pointerup', function() { resizeGrip.start = null; });
    grip.addEventListener('pointercancel', function() { resizeGrip.start = null; });
    grip.addEventListener('keydown', function(event) {
      var size = resizeGrip.size();
      var step = {ArrowLeft: [-10, 0], ArrowRight: [10, 0], ArrowUp: [0, -10],
                  ArrowDown: [0, 10]}[event.key];
      if (!size || !step) return;
      event.preventDefault();
      resizeGrip.resize(size.width + step[0], size.height + step[1]);
    });
  }
};

function showStatus(text) {
  var status = document.getElementById('program-status');
  status.textContent = text;
  status.hidden = !text;
}

var Module = {
  print: tracePanel.add,
  // the console's log carries the trace lines only
  printErr: function(text) { console.warn(text); },
  glutContainer: document.getElementById('glut-windows'),
  glutOnPlace: function(w) {
    if (!resizeGrip.window && !w.parent) resizeGrip.window = w.id;
  },
  onRuntimeInitialized: function() { showStatus(''); },
  onAbort: function() { showStatus('The program stopped: see the browser console.'); }
};

window.addEventListener('error', function(event) {
  showStatus('The program stopped: ' + (event.message || 'see the browser console.'));
});
window.addEventListener('resize', snapWindows);
document.getElementById('trace-clear').addEventListener('click', tracePanel.clear);
document.getElementById('trace').addEventListener('scroll', tracePanel.scrolled, {passive: true});
resizeGrip.attach(document.getElementById('resize-grip'));
snapWindows();
