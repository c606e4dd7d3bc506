// The "This frame" panel of a program page: the GL calls of the main
// window's last display as a tree (a glPushMatrix opens a level, its
// glPopMatrix closes it), the subwindows' frames on request, a copy of it
// all as indented text, and, for the line pointed at, the shape it drew or
// the frame its matrix sets up, marked on an overlay above the window.
//
// The browser's GLUT records each display (Module.glutCapture) and says so
// through onFrame; the panel reads the frame and puts what changed on the
// page once, after the program's animation frame, before the browser paints
// it.  The overlay is a canvas of its own: the program's pixels are never
// touched.  Loaded after site.js, before the program.
'use strict';

var callTree = {
  shown: true,        // the panel's body is open
  subwindows: false,  // the subwindows' frames are shown too
  dirty: {},          // windows whose frame came after the one shown
  views: {},          // by window: its section on the page and the lines in it
  order: [],          // the windows shown, main window first
  scheduled: false,   // a render is due after this animation frame
  pointed: null,      // {window, index} of the line pointed at, or null
  overlay: null,      // the canvas above the pointed-at window
  stats: {renders: 0, lineUpdates: 0, ms: 0}, // for the benchmark

  primitives: ['GL_POINTS', 'GL_LINES', 'GL_LINE_LOOP', 'GL_LINE_STRIP', 'GL_TRIANGLES',
               'GL_TRIANGLE_STRIP', 'GL_TRIANGLE_FAN', 'GL_QUADS', 'GL_QUAD_STRIP', 'GL_POLYGON'],
  modes: {0x1700: 'GL_MODELVIEW', 0x1701: 'GL_PROJECTION', 0x1702: 'GL_TEXTURE'},
  modeNames: ['GL_MODELVIEW', 'GL_PROJECTION', 'GL_TEXTURE'],
  clearBits: [[0x4000, 'GL_COLOR_BUFFER_BIT'], [0x100, 'GL_DEPTH_BUFFER_BIT'],
              [0x400, 'GL_STENCIL_BUFFER_BIT'], [0x200, 'GL_ACCUM_BUFFER_BIT']],

  // The arguments that place a 2D member (x and y, the angle) with three
  // decimals; the others (z, the axis, bounds) as short as they are.
  fixed: function(value) {
    var text = value.toFixed(3);
    return text == '-0.000' ? '0.000' : text;
  },
  short: function(value) { return String(Math.round(value * 1000) / 1000); },

  clearMask: function(mask) {
    var names = callTree.clearBits.filter(function(bit) { return mask & bit[0]; })
        .map(function(bit) { return bit[1]; });
    return names.length ? names.join(' | ') : String(mask);
  },

  // A call as the tree shows it.
  describe: function(call) {
    var a = call.args, f = callTree.fixed, s = callTree.short;
    switch (call.name) {
    case 'glBegin':
      return (callTree.primitives[call.primitive] || 'primitive ' + call.primitive) + ', ' +
             call.count + (call.count == 1 ? ' vertex' : ' vertices');
    case 'glTranslatef': case 'glTranslated': case 'glScalef': case 'glScaled':
      return call.name + '(' + f(a[0]) + ', ' + f(a[1]) + ', ' + s(a[2]) + ')';
    case 'glRotatef': case 'glRotated':
      return call.name + '(' + f(a[0]) + ', ' + s(a[1]) + ', ' + s(a[2]) + ', ' + s(a[3]) + ')';
    case 'glMatrixMode':
      return 'glMatrixMode(' + (callTree.modes[a[0]] || '0x' + a[0].toString(16)) + ')';
    case 'glClear':
      return 'glClear(' + callTree.clearMask(a[0]) + ')';
    case 'glLoadIdentity': case 'glPushMatrix': case 'glPopMatrix':
      return call.name;
    case 'glLoadMatrixf': case 'glMultMatrixf':
      return call.name + '(…)';
    default:
      return call.name + '(' + a.map(s).join(', ') + ')';
    }
  },

  colourText: function(colour) {
    var parts = colour.slice(0, colour[3] == 1 ? 3 : 4).map(callTree.short);
    return 'colour (' + parts.join(', ') + ')';
  },

  // The lines of a frame: {depth, text, colour, draw} per call, in order.
  linesOf: function(frame) {
    var depth = 0, lines = [];
    frame.calls.forEach(function(call) {
      if (call.name == 'glPopMatrix' && depth > 0) depth--;
      var draw = call.name == 'glBegin';
      lines.push({depth: depth, text: callTree.describe(call), draw: draw,
                  colour: draw ? callTree.colourText(call.colour) : '',
                  swatch: draw ? callTree.css(call.colour) : ''});
      if (call.name == 'glPushMatrix') depth++;
    });
    if (frame.truncated) {
      lines.push({depth: 0, text: '… and more: the panel keeps the first calls only',
                  draw: false, colour: '', swatch: ''});
    }
    return lines;
  },

  css: function(colour) {
    return 'rgb(' + colour.slice(0, 3).map(function(c) { return Math.round(c * 255); }).join(', ') +
           ')';
  },

  // ---- on the page

  windowList: function() { return window.glutWeb ? window.glutWeb.windows() : []; },

  // The windows to show: the first top-level window, then (when asked)
  // its subwindows in creation order.
  wanted: function() {
    var all = callTree.windowList().slice().sort(function(a, b) { return a.id - b.id; });
    var main = all.filter(function(w) { return !w.parent; })[0];
    if (!main) return [];
    var within = function(w) {
      for (var p = w.parent; p; ) {
        if (p == main.id) return true;
        var parent = all.filter(function(o) { return o.id == p; })[0];
        p = parent ? parent.parent : 0;
      }
      return false;
    };
    var subwindows = all.filter(within);
    document.getElementById('calltree-subwindows-choice').hidden = !subwindows.length;
    return [main].concat(callTree.subwindows ? subwindows : []);
  },

  heading: function(w) {
    return w.parent ? 'Subwindow ' + w.id + ' (in window ' + w.parent + ')'
                    : (w.title || 'Window ' + w.id) + ' (window ' + w.id + ')';
  },

  view: function(w) {
    var view = callTree.views[w.id];
    if (view) return view;
    var section = document.createElement('div');
    section.className = 'calltree-window';
    var heading = document.createElement('h3');
    heading.textContent = callTree.heading(w);
    var list = document.createElement('div');
    list.className = 'calltree-lines';
    list.dataset.window = w.id;
    section.append(heading, list);
    view = callTree.views[w.id] = {id: w.id, heading: heading.textContent, section: section,
                                   list: list, lines: [], frame: null};
    return view;
  },

  // Brings one line element to `line`, touching only what differs.
  setLine: function(element, old, line) {
    if (old && old.depth == line.depth && old.text == line.text && old.swatch == line.swatch) return;
    callTree.stats.lineUpdates++;
    element.style.setProperty('--depth', line.depth);
    element.classList.toggle('calltree-draw', line.draw);
    var swatch = element.firstChild, text = element.lastChild;
    swatch.hidden = !line.draw;
    if (line.draw) {
      swatch.style.background = line.swatch;
      swatch.title = line.colour;
    }
    text.textContent = line.text;
  },

  newLine: function(index) {
    var element = document.createElement('div');
    element.className = 'calltree-line';
    element.dataset.index = index;
    var swatch = document.createElement('span');
    swatch.className = 'calltree-swatch';
    swatch.setAttribute('aria-hidden', 'true');
    element.append(swatch, document.createElement('span'));
    return element;
  },

  renderView: function(view) {
    var frame = Module.glutCapturedFrame(view.id);
    view.frame = frame;
    if (!frame) return;
    var lines = callTree.linesOf(frame), list = view.list;
    for (var i = 0; i < lines.length; i++) {
      var element = list.children[i];
      if (!element) list.appendChild(element = callTree.newLine(i));
      callTree.setLine(element, view.lines[i], lines[i]);
    }
    while (list.children.length > lines.length) list.lastChild.remove();
    view.lines = lines;
  },

  // Puts the wanted windows' sections on the page in order and fills those
  // whose frame changed.
  render: function() {
    callTree.scheduled = false;
    if (!callTree.shown) return;
    var start = performance.now();
    var tree = document.getElementById('calltree');
    var order = callTree.wanted().map(callTree.view);
    order.forEach(function(view, i) {
      if (tree.children[i] !== view.section) tree.insertBefore(view.section, tree.children[i] || null);
      if (callTree.dirty[view.id] || !view.frame) {
        delete callTree.dirty[view.id];
        callTree.renderView(view);
      }
    });
    while (tree.children.length > order.length) tree.lastChild.remove();
    callTree.order = order;
    document.getElementById('calltree-empty').hidden = order.some(function(v) { return v.frame; });
    if (callTree.pointed) callTree.showPointed();
    callTree.stats.renders++;
    callTree.stats.ms += performance.now() - start;
  },

  schedule: function() {
    if (callTree.scheduled || !callTree.shown) return;
    callTree.scheduled = true;
    // displays happen only in the program's animation frame: the render
    // follows it at once, so the tree is painted with the picture
    queueMicrotask(callTree.render);
  },

  onFrame: function(id) {
    callTree.dirty[id] = true;
    callTree.schedule();
  },

  // ---- pointing at a line

  point: function(id, index) {
    var old = callTree.pointed;
    if (old && old.window == id && old.index == index) return;
    callTree.unpoint();
    var view = callTree.views[id];
    if (!view || !view.list.children[index]) return;
    callTree.pointed = {window: id, index: index};
    view.list.children[index].classList.add('calltree-pointed');
    callTree.showPointed();
  },

  unpoint: function() {
    var old = callTree.pointed;
    callTree.pointed = null;
    if (old && callTree.views[old.window]) {
      var element = callTree.views[old.window].list.children[old.index];
      if (element) element.classList.remove('calltree-pointed');
    }
    if (callTree.overlay) callTree.overlay.hidden = true;
    document.getElementById('calltree-matrix').textContent = callTree.hint;
  },

  hint: 'Point at a line: a drawing line outlines its shape, a matrix line shows its matrix ' +
        'and marks its frame.',

  // The overlay canvas over window `w`'s box, its size.
  overlayOver: function(w) {
    var canvas = document.querySelector('canvas[data-glut-window="' + w.id + '"]');
    if (!canvas) return null;
    var overlay = callTree.overlay;
    if (!overlay) {
      overlay = callTree.overlay = document.createElement('canvas');
      overlay.className = 'calltree-overlay';
      overlay.setAttribute('aria-hidden', 'true');
    }
    if (overlay.parentElement !== canvas.parentElement) canvas.parentElement.appendChild(overlay);
    if (overlay.width != canvas.width || overlay.height != canvas.height) {
      overlay.width = canvas.width;
      overlay.height = canvas.height;
      overlay.style.width = canvas.width + 'px';
      overlay.style.height = canvas.height + 'px';
    }
    overlay.hidden = false;
    return overlay;
  },

  // Where a point of the call's frame lands on the window: modelview, then
  // projection, then the viewport, with y counted from the top.
  placer: function(call, height) {
    var m = call.modelview, p = call.projection, v = call.viewport;
    return function(x, y, z) {
      var e = [0, 0, 0, 0], c = [0, 0, 0, 0];
      for (var r = 0; r < 4; r++) e[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
      for (r = 0; r < 4; r++) c[r] = p[r] * e[0] + p[4 + r] * e[1] + p[8 + r] * e[2] + p[12 + r] * e[3];
      var w = c[3] || 1;
      return [v[0] + (c[0] / w + 1) / 2 * v[2], height - (v[1] + (c[1] / w + 1) / 2 * v[3])];
    };
  },

  // The matrix of the call's mode as 3 x 3 rows: x, y and the homogeneous row.
  matrixRows: function(call) {
    var m = call.mode == 1 ? call.projection : call.modelview;
    return [[m[0], m[4], m[12]], [m[1], m[5], m[13]], [m[3], m[7], m[15]]];
  },

  matrixText: function(call, line) {
    var mode = callTree.modeNames[call.mode] || 'the matrix';
    var title = line.draw ? mode + ' in force for ' + line.text
                          : mode + ' after ' + line.text;
    return [title].concat(callTree.matrixRows(call).map(function(row) {
      return '[ ' + row.map(function(v) { return callTree.fixed(v).padStart(8); }).join(' ') + ' ]';
    })).join('\n');
  },

  showPointed: function() {
    var pointed = callTree.pointed, view = callTree.views[pointed.window];
    var call = view && view.frame && view.frame.calls[pointed.index];
    var readout = document.getElementById('calltree-matrix');
    if (!call) {
      if (callTree.overlay) callTree.overlay.hidden = true;
      readout.textContent = callTree.hint;
      return;
    }
    readout.textContent = callTree.matrixText(call, view.lines[pointed.index]);
    var w = {id: view.id};
    var overlay = callTree.overlayOver(w);
    if (!overlay) return;
    var context = overlay.getContext('2d');
    context.clearRect(0, 0, overlay.width, overlay.height);
    var place = callTree.placer(call, view.frame.height);
    if (call.name == 'glBegin') callTree.outline(context, call, place);
    else if (call.mode != 2) callTree.axes(context, place);
  },

  // The polygons (filled primitives) or the polylines (points and lines)
  // of a drawing block, in window pixels.
  pieces: function(call, place) {
    var points = [];
    for (var i = 0; i + 2 < call.vertices.length; i += 3) {
      points.push(place(call.vertices[i], call.vertices[i + 1], call.vertices[i + 2]));
    }
    var n = points.length, pieces = [], k;
    switch (call.primitive) {
    case 0: return points.map(function(p) { return [p, p]; });
    case 1: for (k = 0; k + 1 < n; k += 2) pieces.push([points[k], points[k + 1]]); return pieces;
    case 2: return n ? [points.concat([points[0]])] : [];
    case 3: return [points];
    case 4: for (k = 0; k + 2 < n; k += 3) pieces.push(points.slice(k, k + 3)); return pieces;
    case 5: for (k = 0; k + 2 < n; k++) pieces.push(points.slice(k, k + 3)); return pieces;
    case 6: for (k = 1; k + 1 < n; k++) pieces.push([points[0], points[k], points[k + 1]]); return pieces;
    case 7: for (k = 0; k + 3 < n; k += 4) pieces.push(points.slice(k, k + 4)); return pieces;
    case 8:
      for (k = 0; k + 3 < n; k += 2) pieces.push([points[k], points[k + 1], points[k + 3], points[k + 2]]);
      return pieces;
    default: return [points];
    }
  },

  path: function(context, pieces, close) {
    context.beginPath();
    pieces.forEach(function(piece) {
      piece.forEach(function(p, i) { if (i) context.lineTo(p[0], p[1]); else context.moveTo(p[0], p[1]); });
      if (close) context.closePath();
    });
  },

  // Lines and points get a wide glow along them; a filled shape a band
  // just inside its edge, so that nothing beside it is covered.
  outline: function(context, call, place) {
    var filled = call.primitive >= 4;
    var pieces = callTree.pieces(call, place);
    context.lineJoin = context.lineCap = 'round';
    if (!filled) {
      callTree.path(context, pieces, false);
      context.lineWidth = 6;
      context.strokeStyle = 'rgba(255, 128, 0, 0.55)';
      context.stroke();
      return;
    }
    context.save();
    callTree.path(context, pieces, true);
    context.clip();
    context.fillStyle = 'rgba(255, 255, 255, 0.25)';
    context.fill();
    context.lineWidth = 8;
    context.strokeStyle = 'rgba(0, 0, 0, 0.7)';
    context.stroke();
    context.lineWidth = 3;
    context.strokeStyle = 'rgb(255, 128, 0)';
    context.stroke();
    context.restore();
  },

  // The frame's origin and its unit axes: x red, y green.
  axes: function(context, place) {
    var o = place(0, 0, 0), x = place(1, 0, 0), y = place(0, 1, 0);
    var arrow = function(to, colour, label) {
      var dx = to[0] - o[0], dy = to[1] - o[1], length = Math.hypot(dx, dy) || 1;
      var ux = dx / length, uy = dy / length, head = Math.min(8, length / 2);
      context.strokeStyle = context.fillStyle = colour;
      context.lineWidth = 2;
      context.beginPath();
      context.moveTo(o[0], o[1]);
      context.lineTo(to[0], to[1]);
      context.stroke();
      context.beginPath();
      context.moveTo(to[0], to[1]);
      context.lineTo(to[0] - head * ux - head / 2 * uy, to[1] - head * uy + head / 2 * ux);
      context.lineTo(to[0] - head * ux + head / 2 * uy, to[1] - head * uy - head / 2 * ux);
      context.closePath();
      context.fill();
      context.font = 'bold 12px system-ui, sans-serif';
      context.fillText(label, to[0] + 6 * ux + 2, to[1] + 6 * uy + 4);
    };
    arrow(x, 'rgb(200, 0, 0)', 'x');
    arrow(y, 'rgb(0, 140, 0)', 'y');
    context.beginPath();
    context.arc(o[0], o[1], 4, 0, 2 * Math.PI);
    context.fillStyle = 'rgb(0, 0, 0)';
    context.fill();
  },

  // ---- the panel's controls

  // The tree as indented text: each window's heading, then its lines.
  text: function() {
    return callTree.order.filter(function(view) { return view.frame; }).map(function(view) {
      return [view.heading].concat(view.lines.map(function(line) {
        var text = '  '.repeat(line.depth) + line.text;
        return line.draw ? text + ', ' + line.colour : text;
      })).join('\n');
    }).join('\n\n') + '\n';
  },

  copy: function() {
    var text = callTree.text(), status = document.getElementById('calltree-copied');
    var done = function() { status.textContent = 'Copied.'; };
    var failed = function() {
      // without the clipboard API (or its permission), through a selection
      var area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      var ok = false;
      try { ok = document.execCommand('copy'); } catch (error) { ok = false; }
      area.remove();
      status.textContent = ok ? 'Copied.' : 'The browser did not allow copying.';
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).then(done, failed);
    else failed();
  },

  setShown: function(shown) {
    callTree.shown = shown;
    var button = document.getElementById('calltree-toggle');
    button.textContent = shown ? 'Hide' : 'Show';
    button.setAttribute('aria-expanded', String(shown));
    document.getElementById('calltree-body').hidden = !shown;
    if (!shown) callTree.unpoint();
    else callTree.schedule();
  },

  build: function() {
    var panel = document.createElement('section');
    panel.className = 'side-panel calltree-panel';
    panel.setAttribute('aria-labelledby', 'calltree-heading');
    panel.innerHTML =
        '<div class="calltree-bar">' +
        '<h2 id="calltree-heading">This frame</h2>' +
        '<label id="calltree-subwindows-choice" hidden><input type="checkbox" ' +
        'id="calltree-subwindows"> Subwindows too</label>' +
        '<button id="calltree-copy" type="button">Copy as text</button>' +
        '<span id="calltree-copied" role="status"></span>' +
        '<button id="calltree-toggle" type="button" aria-expanded="true" ' +
        'aria-controls="calltree-body">Hide</button>' +
        '</div>' +
        '<div id="calltree-body">' +
        '<p class="calltree-about">The calls of the window\'s last display, as the program ' +
        'made them. Each glPushMatrix opens a level, its glPopMatrix closes it.</p>' +
        '<p id="calltree-empty">Waiting for the program\'s first frame…</p>' +
        '<div id="calltree" tabindex="0" aria-label="The calls of the last frame; ' +
        'arrow keys point at a line"></div>' +
        '<pre id="calltree-matrix" aria-live="polite"></pre>' +
        '</div>';
    var trace = document.querySelector('.trace-panel');
    trace.parentElement.insertBefore(panel, trace);
    document.getElementById('calltree-matrix').textContent = callTree.hint;
    callTree.listen();
  },

  lineAt: function(target) {
    var line = target.closest && target.closest('.calltree-line');
    return line ? {window: +line.parentElement.dataset.window, index: +line.dataset.index} : null;
  },

  // Arrow keys move the pointed line through the windows shown.
  step: function(delta) {
    var all = [];
    callTree.order.forEach(function(view) {
      for (var i = 0; i < view.list.children.length; i++) all.push({window: view.id, index: i});
    });
    if (!all.length) return;
    var now = callTree.pointed, at = -1;
    all.forEach(function(p, i) { if (now && p.window == now.window && p.index == now.index) at = i; });
    var next = all[Math.max(0, Math.min(all.length - 1, at < 0 ? 0 : at + delta))];
    callTree.point(next.window, next.index);
    callTree.views[next.window].list.children[next.index].scrollIntoView({block: 'nearest'});
  },

  listen: function() {
    var tree = document.getElementById('calltree');
    tree.addEventListener('pointerover', function(event) {
      var at = callTree.lineAt(event.target);
      if (at) callTree.point(at.window, at.index);
    });
    tree.addEventListener('pointerleave', callTree.unpoint);
    tree.addEventListener('keydown', function(event) {
      var delta = {ArrowDown: 1, ArrowUp: -1}[event.key];
      if (delta) {
        event.preventDefault();
        callTree.step(delta);
      } else if (event.key == 'Escape') {
        callTree.unpoint();
      }
    });
    tree.addEventListener('blur', callTree.unpoint);
    document.getElementById('calltree-copy').addEventListener('click', callTree.copy);
    document.getElementById('calltree-toggle').addEventListener('click', function() {
      callTree.setShown(!callTree.shown);
    });
    document.getElementById('calltree-subwindows').addEventListener('change', function(event) {
      callTree.subwindows = event.target.checked;
      callTree.unpoint();
      callTree.schedule();
    });
  }
};

callTree.build();
Module.glutCapture = {enabled: true, onFrame: callTree.onFrame};
