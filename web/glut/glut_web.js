// The page's side of the browser's GLUT: one canvas per window, one WebGL
// context for all of them, pointer and key input, and the hooks the page and
// its tests read (window.glutWeb).
//
// Chromium keeps only 16 live WebGL contexts per page, so every window draws
// into a framebuffer of its own in one offscreen context; a swap copies that
// back buffer into the window's visible 2D canvas.  Making a window current
// binds its framebuffer and brings back its GL state: the legacy GL
// emulation's matrices, matrix stacks, current colour and client-side
// arrays, and the viewport, clear colour and line width.  Those are what
// programs change; the emulation keeps them as globals for its one context.
//
// This reaches into the emulation's internal objects (GLImmediate, GL) as
// Emscripten 3.1.6 has them, the version CMake checks for.

var LibraryGlutWeb = {
  // glLoadIdentity first: it brings in the emulation's matrices, also for a
  // program that sets none, and in the order that defines them before use
  $GlutWeb__deps: ['glLoadIdentity', '$Browser', '$GL', '$GLImmediate'],
  $GlutWeb: {
    windows: {},    // by GLUT identifier: the page's record of each window
    current: 0,     // the window whose framebuffer is bound
    gl: null,       // the one WebGL context
    captured: 0,    // the window a held button pressed in, 0 for none
    buttons: 0,     // bit per GLUT button held
    lastX: -1,      // the pointer's last place on the page (client pixels)
    lastY: -1,
    errors: [],     // GL error codes seen after callbacks

    // The modifier bits of GLUT_ACTIVE_SHIFT, _CTRL and _ALT.
    modifiers: function(event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    },

    // Fresh state for a window's own context: identity matrices, empty
    // stacks, white, the viewport on the whole window, clearing to black.
    freshState: function(width, height) {
      var matrices = [], stacks = [];
      for (var i = 0; i < GLImmediate.matrix.length; i++) {
        var m = GLImmediate.matrixLib.mat4.create();
        GLImmediate.matrixLib.mat4.identity(m);
        matrices.push(m);
        stacks.push([]);
      }
      var attributes = [];
      for (var j = 0; j < GLImmediate.NUM_ATTRIBUTES; j++) attributes.push({});
      return {
        matrix: matrices, matrixStack: stacks, currentMatrix: 0,
        clientColor: new Float32Array([1, 1, 1, 1]),
        enabledClientAttributes: [0, 0], totalEnabledClientAttributes: 0,
        clientAttributes: attributes, clientActiveTexture: 0,
        viewport: [0, 0, width, height], clearColor: [0, 0, 0, 0], lineWidth: 1
      };
    },

    // Nothing is read back from WebGL here: a read waits for the GPU
    // process.  The viewport, clear colour and line width are kept as the
    // program sets them (glutWebViewport and the others below).
    // The emulation's globals that each window keeps of its own: its
    // matrices and their stacks, its current colour, and its client-side
    // arrays (enabled, where and how; the real WebGL state under them is the
    // one context's, which the emulation tracks).
    windowState: ['matrix', 'matrixStack', 'currentMatrix', 'clientColor',
                  'enabledClientAttributes', 'totalEnabledClientAttributes',
                  'clientAttributes', 'clientActiveTexture'],

    saveState: function(w) {
      GlutWeb.windowState.forEach(function(name) { w.state[name] = GLImmediate[name]; });
    },

    loadState: function(w) {
      var gl = GlutWeb.gl, s = w.state;
      gl.bindFramebuffer(gl.FRAMEBUFFER, w.framebuffer);
      GlutWeb.windowState.forEach(function(name) { GLImmediate[name] = s[name]; });
      GLImmediate.currentRenderer = null;
      GLImmediate.modifiedClientAttributes = true;
      // the emulation uploads a matrix only when its version changes
      for (var i = 0; i < GLImmediate.matrixVersion.length; i++) {
        GLImmediate.matrixVersion[i] = (GLImmediate.matrixVersion[i] + 1) | 0;
      }
      GLImmediate.matricesModified = true;
      gl.viewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
      gl.clearColor(s.clearColor[0], s.clearColor[1], s.clearColor[2], s.clearColor[3]);
      gl.lineWidth(s.lineWidth);
    },

    // The back buffer: an RGBA texture of the window's size behind a
    // framebuffer.  The program's own texture binding is kept.
    sizeBackBuffer: function(w, width, height) {
      var gl = GlutWeb.gl;
      var bound = gl.getParameter(gl.TEXTURE_BINDING_2D);
      gl.bindTexture(gl.TEXTURE_2D, w.texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      gl.bindTexture(gl.TEXTURE_2D, bound);
      w.pixels = new Uint8Array(width * height * 4);
      w.image = w.context.createImageData(width, height);
    },

    // A window's box is its size; a subwindow's sits at (x, y) in its
    // parent's.  One canvas pixel is one CSS pixel.
    place: function(w, x, y, width, height) {
      w.x = x;
      w.y = y;
      if (w.parent) {
        w.box.style.left = x + 'px';
        w.box.style.top = y + 'px';
      }
      if (w.width != width || w.height != height) {
        w.width = width;
        w.height = height;
        w.canvas.width = width;
        w.canvas.height = height;
        w.box.style.width = w.canvas.style.width = width + 'px';
        w.box.style.height = w.canvas.style.height = height + 'px';
        GlutWeb.sizeBackBuffer(w, width, height);
      }
      var onPlace = Module['glutOnPlace'];
      if (onPlace) {
        onPlace({id: w.id, parent: w.parent, x: x, y: y, width: width, height: height});
      }
    },

    // Where the pointer is relative to window `id`: whole pixels from its
    // top-left corner, negative or beyond its size outside it.
    relative: function(id, event) {
      var rect = GlutWeb.windows[id].canvas.getBoundingClientRect();
      return [Math.floor(event.clientX - rect.left), Math.floor(event.clientY - rect.top)];
    },

    pointer: function(kind, id, button, event) {
      var p = GlutWeb.relative(id, event);
      _glutWebPointer(kind, id, button, p[0], p[1], GlutWeb.modifiers(event));
    },

    // DOM buttons 0, 1, 2 are GLUT's left, middle and right.
    glutButton: function(domButton) {
      return domButton == 0 ? 0 : domButton == 1 ? 1 : domButton == 2 ? 2 : -1;
    },

    press: function(id, button, event) {
      if (button < 0 || (GlutWeb.buttons & (1 << button))) return;
      if (!GlutWeb.captured) GlutWeb.captured = id;
      GlutWeb.buttons |= 1 << button;
      GlutWeb.pointer(0, GlutWeb.captured, button, event);
    },

    release: function(button, event) {
      if (button < 0 || !(GlutWeb.buttons & (1 << button))) return;
      GlutWeb.buttons &= ~(1 << button);
      var id = GlutWeb.captured;
      if (!GlutWeb.buttons) GlutWeb.captured = 0;
      GlutWeb.pointer(1, id, button, event);
    },

    // A move while a button is held goes to the pressed window as a drag;
    // otherwise to the window under the pointer as a hover.  Chromium may
    // fold several moves into one event: each is delivered.
    move: function(id, event) {
      var moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
      if (!moves.length) moves = [event];
      for (var i = 0; i < moves.length; i++) {
        if (GlutWeb.captured) GlutWeb.pointer(2, GlutWeb.captured, -1, moves[i]);
        else GlutWeb.pointer(3, id, -1, moves[i]);
      }
    },

    listen: function(id, canvas) {
      canvas.addEventListener('pointerdown', function(event) {
        event.preventDefault();
        // a press gives the keyboard to the window pressed in when it takes
        // keys (a slider), else to its top-level window
        var target = canvas.tabIndex >= 0 ? canvas : GlutWeb.topBox(id);
        if (target && document.activeElement !== target) {
          target.focus({preventScroll: true, focusVisible: false});
        }
        if (!GlutWeb.captured) canvas.setPointerCapture(event.pointerId);
        GlutWeb.press(id, GlutWeb.glutButton(event.button), event);
      });
      canvas.addEventListener('pointermove', function(event) {
        GlutWeb.lastX = event.clientX;
        GlutWeb.lastY = event.clientY;
        // a second button pressed or released during a drag comes as a move
        if (event.button >= 0 && GlutWeb.captured) {
          var button = GlutWeb.glutButton(event.button);
          // the held-buttons mask has the middle button and the right one
          // the other way round
          var mask = event.button == 1 ? 4 : event.button == 2 ? 2 : 1 << event.button;
          if (event.buttons & mask) GlutWeb.press(id, button, event);
          else GlutWeb.release(button, event);
          return;
        }
        GlutWeb.move(id, event);
      });
      canvas.addEventListener('pointerup', function(event) {
        GlutWeb.release(GlutWeb.glutButton(event.button), event);
      });
      canvas.addEventListener('pointercancel', function(event) {
        for (var b = 0; b < 3; b++) GlutWeb.release(b, event);
      });
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      // a wheel notch is a press and a release of button 3 (up) or 4 (down)
      canvas.addEventListener('wheel', function(event) {
        event.preventDefault();
        if (!event.deltaY) return;
        var button = event.deltaY < 0 ? 3 : 4;
        var target = GlutWeb.captured || id;
        GlutWeb.pointer(0, target, button, event);
        GlutWeb.pointer(1, target, button, event);
      }, {passive: false});
    },

    topBox: function(id) {
      var w = GlutWeb.windows[id];
      while (w && w.parent) w = GlutWeb.windows[w.parent];
      return w ? w.box : null;
    },

    // The deepest window of top-level `top` under the pointer's last place;
    // the top-level window itself when the pointer is elsewhere.
    windowUnderPointer: function(top) {
      var found = top;
      var element = document.elementFromPoint(GlutWeb.lastX, GlutWeb.lastY);
      if (element && element.dataset && element.dataset.glutWindow) {
        var id = +element.dataset.glutWindow;
        if (GlutWeb.topBox(id) === GlutWeb.windows[top].box) found = id;
      }
      return found;
    },

    // Special keys by their DOM name, as GLUT_KEY_* codes; shift, control
    // and alt differ by side.
    specials: {
      F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12,
      ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103, PageUp: 104,
      PageDown: 105, Home: 106, End: 107, Insert: 108, NumLock: 109, Clear: 110
    },
    sided: {Shift: 112, Control: 114, Alt: 116},
    characters: {Enter: 13, Tab: 9, Backspace: 8, Escape: 27, Delete: 127},

    // [special, code] of a key, or null for keys GLUT does not report.  A
    // control character comes with Ctrl as X gives it (Ctrl+A is 1).
    keyOf: function(event) {
      var key = event.key;
      if (key in GlutWeb.specials) return [true, GlutWeb.specials[key]];
      if (key in GlutWeb.sided) return [true, GlutWeb.sided[key] + (event.location == 2 ? 1 : 0)];
      if (key in GlutWeb.characters) return [false, GlutWeb.characters[key]];
      if (key.length != 1) return null;
      var code = key.charCodeAt(0);
      if (code > 255) return null;
      if (event.ctrlKey) {
        if (code == 32) code = 0;
        else if (code >= 64 && code < 128) code &= 0x1f;
      }
      return [false, code];
    },

    // The window a key goes to: a subwindow that has the focus (Tab or a
    // press gave it the keyboard), else the window under the pointer, as on
    // the desktop.
    keyWindow: function(top, event) {
      var target = event.target;
      if (target && target.dataset && target.dataset.glutWindow) {
        var id = +target.dataset.glutWindow;
        if (GlutWeb.windows[id] && GlutWeb.windows[id].parent) return id;
      }
      return GlutWeb.windowUnderPointer(top);
    },

    key: function(top, event, down) {
      var key = GlutWeb.keyOf(event);
      if (!key) return;
      var id = GlutWeb.keyWindow(top, event);
      var rect = GlutWeb.windows[id].canvas.getBoundingClientRect();
      var x = Math.floor(GlutWeb.lastX - rect.left), y = Math.floor(GlutWeb.lastY - rect.top);
      var kind = (key[0] ? 2 : 0) + (down ? 0 : 1);
      var modifiers = GlutWeb.modifiers(event);
      // X reports the modifiers as they were before the key: a shift key's
      // own press comes without shift, its release with it
      var own = {Shift: 1, Control: 2, Alt: 4}[event.key];
      if (own) modifiers = down ? modifiers & ~own : modifiers | own;
      var handled = 0;
      // a held key repeats as X repeats it: released and pressed again
      if (down && event.repeat) handled |= _glutWebKey(kind + 1, id, key[1], x, y, modifiers);
      handled |= _glutWebKey(kind, id, key[1], x, y, modifiers);
      if (handled) event.preventDefault();
    },

    // The page's container for top-level windows.
    container: function() {
      return Module['glutContainer'] || document.getElementById('glut-windows') || document.body;
    },

    // The hooks the page and its tests use.
    hooks: function() {
      var hooks = {
        glErrors: GlutWeb.errors,
        settled: function() { return !!_glutWebSettled(); },
        windows: function() {
          var list = [];
          for (var id in GlutWeb.windows) {
            var w = GlutWeb.windows[id];
            list.push({id: w.id, parent: w.parent, title: w.title, x: w.x, y: w.y,
                       width: w.width, height: w.height});
          }
          return list;
        },
        reshapeWindow: function(id, width, height) { _glutWebReshape(id, width, height); }
      };
      Object.defineProperty(hooks, 'frames', {get: function() { return _glutWebFrames(); }});
      return hooks;
    }
  },

  glutWebStart__deps: ['$GlutWeb'],
  glutWebStart: function() {
    var canvas = document.createElement('canvas');
    // no antialiasing, so that edges come out as a desktop rasterizer's
    var gl = Browser.createContext(canvas, true, true, {
      antialias: false, alpha: false, depth: false, stencil: false,
      premultipliedAlpha: false, preserveDrawingBuffer: false
    });
    if (!gl) throw new Error('This browser cannot draw with WebGL.');
    GlutWeb.gl = gl;
    window['glutWeb'] = GlutWeb.hooks();
    document.addEventListener('pointermove', function(event) {
      GlutWeb.lastX = event.clientX;
      GlutWeb.lastY = event.clientY;
    }, true);
  },

  glutWebCreateWindow__deps: ['$GlutWeb'],
  glutWebCreateWindow: function(id, parent, x, y, width, height, title) {
    var gl = GlutWeb.gl;
    var box = document.createElement('div');
    var canvas = document.createElement('canvas');
    box.className = parent ? 'glut-subwindow' : 'glut-window';
    canvas.className = 'glut-canvas';
    canvas.dataset.glutWindow = id;
    title = UTF8ToString(title);
    if (!parent) {
      canvas.dataset.glutTitle = title;
      canvas.setAttribute('aria-label', title);
      // a window is a stop of Tab only once it takes keys (glutWebTakesKeys);
      // a press still gives it the keyboard
      box.tabIndex = -1;
      box.setAttribute('role', 'group');
      box.setAttribute('aria-label', title);
      box.addEventListener('keydown', function(event) { GlutWeb.key(id, event, true); });
      box.addEventListener('keyup', function(event) { GlutWeb.key(id, event, false); });
      canvas.setAttribute('role', 'img');
    }
    box.appendChild(canvas);
    var w = {
      id: id, parent: parent, title: title, x: x, y: y, width: 0, height: 0,
      box: box, canvas: canvas, context: canvas.getContext('2d'),
      texture: gl.createTexture(), framebuffer: gl.createFramebuffer(),
      state: GlutWeb.freshState(width, height)
    };
    GlutWeb.windows[id] = w;

    var bound = gl.getParameter(gl.TEXTURE_BINDING_2D);
    gl.bindTexture(gl.TEXTURE_2D, w.texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.bindTexture(gl.TEXTURE_2D, bound);
    GlutWeb.place(w, x, y, width, height);
    var framebuffer = gl.getParameter(gl.FRAMEBUFFER_BINDING);
    gl.bindFramebuffer(gl.FRAMEBUFFER, w.framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, w.texture, 0);
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);

    GlutWeb.listen(id, canvas);
    if (parent) GlutWeb.windows[parent].box.appendChild(box);
    else GlutWeb.container().appendChild(box);
  },

  // A window with a keyboard or special callback becomes a stop of Tab, in
  // the page's order (which is the order of creation): a top-level window
  // as an application, which takes the keys a screen reader would
  // otherwise use, a subwindow (a slider) through its canvas.
  glutWebTakesKeys__deps: ['$GlutWeb'],
  glutWebTakesKeys: function(id) {
    var w = GlutWeb.windows[id];
    if (!w) return;
    if (w.parent) {
      w.canvas.tabIndex = 0;
    } else {
      w.box.tabIndex = 0;
      w.box.setAttribute('role', 'application');
    }
  },

  glutWebMakeCurrent__deps: ['$GlutWeb'],
  glutWebMakeCurrent: function(id) {
    if (id == GlutWeb.current) return;
    var old = GlutWeb.windows[GlutWeb.current];
    if (old) GlutWeb.saveState(old);
    GlutWeb.current = id;
    GlutWeb.loadState(GlutWeb.windows[id]);
  },

  glutWebPlaceWindow__deps: ['$GlutWeb'],
  glutWebPlaceWindow: function(id, x, y, width, height) {
    GlutWeb.place(GlutWeb.windows[id], x, y, width, height);
  },

  // The back buffer into the visible canvas, top row first and opaque, as a
  // window on the desktop shows it.  The back buffer keeps what it had, but
  // nothing promises that to a program.
  glutWebSwap__deps: ['$GlutWeb'],
  glutWebSwap: function(id) {
    var gl = GlutWeb.gl, w = GlutWeb.windows[id];
    var width = w.width, height = w.height, pixels = w.pixels, out = w.image.data;
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    var row = width * 4;
    for (var y = 0; y < height; y++) {
      out.set(pixels.subarray((height - 1 - y) * row, (height - y) * row), y * row);
    }
    for (var i = 3; i < out.length; i += 4) out[i] = 255;
    w.context.putImageData(w.image, 0, 0);
    var onSwap = Module['glutOnSwap'];
    if (onSwap) onSwap(id);
  },

  // glDrawArrays from client-side arrays.  The emulation copies `count`
  // vertices from the start of each array, whatever `first` is; and for
  // arrays whose stride is 0 (packed) it copies them into a buffer of its
  // own and keeps that buffer as the array from then on.  So each array is
  // given its packed stride and moved on to the first vertex for the call,
  // and is put back as it was afterwards.
  glutWebDrawArrays__deps: ['$GlutWeb', 'emscripten_glDrawArrays'],
  glutWebDrawArrays: function(mode, first, count) {
    var kept = [];
    if (GLImmediate.totalEnabledClientAttributes && !GLctx.currentArrayBufferBinding) {
      for (var i = 0; i < GLImmediate.clientAttributes.length; i++) {
        var a = GLImmediate.clientAttributes[i];
        if (!GLImmediate.enabledClientAttributes[i] || !a || a.pointer === undefined) continue;
        var size = a.size * GL.byteSizeByType[a.type - GL.byteSizeByTypeRoot];
        kept.push([a, a.pointer, a.stride]);
        if (!a.stride) a.stride = size;
        a.pointer += first * a.stride;
      }
    }
    if (!kept.length) {
      _emscripten_glDrawArrays(mode, first, count);
      return;
    }
    GLImmediate.modifiedClientAttributes = true;
    _emscripten_glDrawArrays(mode, 0, count);
    kept.forEach(function(k) {
      k[0].pointer = k[1];
      k[0].stride = k[2];
    });
    GLImmediate.modifiedClientAttributes = true;
  },

  // The settings a window keeps, set for the current window.
  glutWebViewport__deps: ['$GlutWeb'],
  glutWebViewport: function(x, y, width, height) {
    var w = GlutWeb.windows[GlutWeb.current];
    if (w) w.state.viewport = [x, y, width, height];
    GlutWeb.gl.viewport(x, y, width, height);
  },

  glutWebClearColor__deps: ['$GlutWeb'],
  glutWebClearColor: function(r, g, b, a) {
    var w = GlutWeb.windows[GlutWeb.current];
    if (w) w.state.clearColor = [r, g, b, a];
    GlutWeb.gl.clearColor(r, g, b, a);
  },

  glutWebLineWidth__deps: ['$GlutWeb'],
  glutWebLineWidth: function(width) {
    var w = GlutWeb.windows[GlutWeb.current];
    if (w) w.state.lineWidth = width;
    GlutWeb.gl.lineWidth(width);
  },

  glutWebGlError__deps: ['$GlutWeb'],
  glutWebGlError: function(code) {
    GlutWeb.errors.push(code);
  }
};

autoAddDeps(LibraryGlutWeb, '$GlutWeb');
mergeInto(LibraryManager.library, LibraryGlutWeb);
