// The page's side of the browser's GLUT: the windows' elements on the page,
// pointer and key input, and the hooks the page and its tests read
// (window.glutWeb).
//
// A top-level window is a box with a canvas, which the program's side
// (webgl.cpp) draws with a WebGL context of its own; a subwindow is a box
// with a canvas inside its parent's box, never drawn into: the top-level
// canvas shows the subwindows' pictures in their places, and the
// subwindow's own element takes the pointer, the focus and what screen
// readers say of it.
//
// The numbers both sides use (event kinds, record layouts) come from the
// program at start (GlutWeb.contract); none is written here.

const LibraryGlutWeb = {
  $GlutWeb: {
    windows: {}, // by GLUT identifier: the page's record of each window
    contract: null, // what the program's side told at start
    captured: 0, // the window a held button pressed in, 0 for none
    buttons: 0, // bit per GLUT button held
    // The pointer that holds them: one pointer (the mouse, a pen, the first
    // finger down) drives the program until its last button is up, and
    // other fingers meanwhile reach nothing.
    driver: -1,
    // The pointer's last place on the page, in client pixels; null until
    // it first comes onto the page.  A key before then reports the middle
    // of the window it goes to, as if the pointer rested there (README, "In
    // a browser").
    lastX: null,
    lastY: null,
    errors: [], // GL error codes seen after callbacks
    held: {}, // the keys pressed on a window and not yet released, by DOM code

    // The modifier bits of GLUT_ACTIVE_SHIFT, _CTRL and _ALT.
    modifiers: function (event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    },

    // The program's description of what both sides share, with every name
    // this side uses checked, so that a program and a page that disagree
    // stop at once with the name that is missing.
    readContract: function (text) {
      const contract = JSON.parse(text);
      const needed = {
        pointer: ['press', 'release', 'drag', 'hover', 'enter', 'leave'],
        key: ['keyDown', 'keyUp', 'specialDown', 'specialUp'],
        call: [
          'size',
          'args',
          'colour',
          'kind',
          'primitive',
          'first',
          'count',
          'modelview',
          'projection',
          'mode',
          'viewport',
          'kept',
          'draw',
          'names',
          'arguments',
        ],
      };
      for (const group in needed) {
        needed[group].forEach(function (name) {
          if (!contract[group] || contract[group][name] === undefined) {
            throw new Error(
              'The page and the program disagree: the program has no ' + group + '.' + name + '.',
            );
          }
        });
      }
      return contract;
    },

    // The screen's pixels per CSS pixel (never fewer than one), which a
    // top-level window's canvas has: its pictures are drawn at the window's
    // size and shown on the screen's own pixels (webgl.cpp).  A subwindow's
    // canvas is never drawn into and keeps the window's size.
    ratio: function () {
      return Math.max(1, window.devicePixelRatio || 1);
    },

    // Gives window `w`'s canvas its pixels; true when they changed, which
    // empties it.
    sizeCanvas: function (w) {
      const r = w.parent ? 1 : GlutWeb.ratio();
      const width = Math.round(w.width * r),
        height = Math.round(w.height * r);
      if (w.canvas.width === width && w.canvas.height === height) return false;
      w.canvas.width = width;
      w.canvas.height = height;
      return true;
    },

    // When the screen's density changes (the page zoomed, the browser moved
    // to another screen), every top-level canvas gets the new number of
    // pixels and is shown again.  A zoom also resizes the page's viewport;
    // a move to another screen may not, and changes the resolution's
    // media query.
    resample: function () {
      for (const id in GlutWeb.windows) {
        const w = GlutWeb.windows[id];
        if (!w.parent && GlutWeb.sizeCanvas(w)) _glutWebCanvasResized(w.id);
      }
    },
    watchRatio: function () {
      const query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      query.addEventListener(
        'change',
        function () {
          GlutWeb.resample();
          GlutWeb.watchRatio();
        },
        { once: true },
      );
    },

    // A window's box is its size; a subwindow's sits at (x, y) in its
    // parent's.  Its canvas is as many CSS pixels.
    place: function (w, x, y, width, height) {
      w.x = x;
      w.y = y;
      if (w.parent) {
        w.box.style.left = x + 'px';
        w.box.style.top = y + 'px';
      }
      if (w.width != width || w.height != height) {
        w.width = width;
        w.height = height;
        GlutWeb.sizeCanvas(w);
        w.box.style.width = w.canvas.style.width = width + 'px';
        w.box.style.height = w.canvas.style.height = height + 'px';
      }
      const onPlace = Module['glutOnPlace'];
      if (onPlace) {
        onPlace({ id: w.id, parent: w.parent, x: x, y: y, width: width, height: height });
      }
    },

    // Where the pointer is relative to window `id`: whole pixels from its
    // top-left corner, negative or beyond its size outside it.
    relative: function (id, event) {
      const rect = GlutWeb.windows[id].canvas.getBoundingClientRect();
      return [Math.floor(event.clientX - rect.left), Math.floor(event.clientY - rect.top)];
    },

    // Pointer event `kind` (a name of the contract's pointer kinds) to
    // window `id`; true when a press opened a menu.
    pointer: function (kind, id, button, event) {
      const p = GlutWeb.relative(id, event);
      return !!_glutWebPointer(
        GlutWeb.contract.pointer[kind],
        id,
        button,
        p[0],
        p[1],
        GlutWeb.modifiers(event),
      );
    },

    // DOM buttons 0, 1, 2 are GLUT's left, middle and right.
    glutButton: function (domButton) {
      return domButton == 0 ? 0 : domButton == 1 ? 1 : domButton == 2 ? 2 : -1;
    },

    press: function (id, button, event) {
      if (button < 0 || GlutWeb.buttons & (1 << button)) return;
      if (!GlutWeb.captured) GlutWeb.captured = id;
      GlutWeb.buttons |= 1 << button;
      if (GlutWeb.pointer('press', GlutWeb.captured, button, event)) {
        // the menu has the press and its release (menu_web.js)
        GlutWeb.buttons &= ~(1 << button);
        if (!GlutWeb.buttons) GlutWeb.captured = 0;
        if (event.target.hasPointerCapture && event.target.hasPointerCapture(event.pointerId))
          event.target.releasePointerCapture(event.pointerId);
      }
    },

    release: function (button, event) {
      if (button < 0 || !(GlutWeb.buttons & (1 << button))) return;
      GlutWeb.buttons &= ~(1 << button);
      const id = GlutWeb.captured;
      if (!GlutWeb.buttons) GlutWeb.captured = 0;
      GlutWeb.pointer('release', id, button, event);
    },

    // A move while a button is held goes to the pressed window as a drag;
    // otherwise to the window under the pointer as a hover.  Chromium may
    // fold several moves into one event: each is delivered.
    move: function (id, event) {
      let moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
      if (!moves.length) moves = [event];
      for (let i = 0; i < moves.length; i++) {
        if (GlutWeb.captured) GlutWeb.pointer('drag', GlutWeb.captured, -1, moves[i]);
        else GlutWeb.pointer('hover', id, -1, moves[i]);
      }
    },

    // Whether `event` comes from a pointer other than the one driving a drag.
    otherPointer: function (event) {
      return GlutWeb.buttons !== 0 && event.pointerId !== GlutWeb.driver;
    },

    // The pointer's place, for the keys and the window under it.
    notePointer: function (event) {
      if (GlutWeb.otherPointer(event)) return;
      GlutWeb.lastX = event.clientX;
      GlutWeb.lastY = event.clientY;
    },

    listen: function (id, canvas) {
      canvas.addEventListener('pointerdown', function (event) {
        event.preventDefault();
        if (GlutWeb.otherPointer(event)) return;
        GlutWeb.driver = event.pointerId;
        GlutWeb.notePointer(event);
        // a press gives the keyboard to the window pressed in when it takes
        // keys (a slider), else to its top-level window
        const target = canvas.tabIndex >= 0 ? canvas : GlutWeb.topBox(id);
        if (target && document.activeElement !== target) {
          target.focus({ preventScroll: true, focusVisible: false });
        }
        // a pointer the browser no longer has (lifted before this runs, or
        // made up by a script) cannot be captured; the press goes on without
        if (!GlutWeb.captured) {
          try {
            canvas.setPointerCapture(event.pointerId);
          } catch {
            // no capture: moves reach the program while over its windows
          }
        }
        GlutWeb.press(id, GlutWeb.glutButton(event.button), event);
      });
      canvas.addEventListener('pointermove', function (event) {
        if (GlutWeb.otherPointer(event)) return;
        GlutWeb.notePointer(event);
        // a second button pressed or released during a drag comes as a move
        if (event.button >= 0 && GlutWeb.captured) {
          const button = GlutWeb.glutButton(event.button);
          // the held-buttons mask has the middle button and the right one
          // the other way round
          const mask = event.button == 1 ? 4 : event.button == 2 ? 2 : 1 << event.button;
          if (event.buttons & mask) GlutWeb.press(id, button, event);
          else GlutWeb.release(button, event);
          return;
        }
        GlutWeb.move(id, event);
      });
      canvas.addEventListener('pointerup', function (event) {
        if (GlutWeb.otherPointer(event)) return;
        GlutWeb.release(GlutWeb.glutButton(event.button), event);
      });
      canvas.addEventListener('pointercancel', function (event) {
        if (GlutWeb.otherPointer(event)) return;
        for (let b = 0; b < 3; b++) GlutWeb.release(b, event);
      });
      canvas.addEventListener('contextmenu', function (event) {
        event.preventDefault();
      });
      // the pointer comes onto the window and leaves it; a menu coming up
      // over it is no leaving, as the desktop's GLUT has it
      canvas.addEventListener('pointerenter', function (event) {
        if (!GlutMenu.isOpen() && !GlutWeb.otherPointer(event) && !GlutWeb.captured)
          GlutWeb.pointer('enter', id, -1, event);
      });
      canvas.addEventListener('pointerleave', function (event) {
        if (!GlutMenu.isOpen() && !GlutWeb.otherPointer(event) && !GlutWeb.captured)
          GlutWeb.pointer('leave', id, -1, event);
      });
      // a wheel notch is a press and a release of button 3 (up), 4 (down),
      // 5 (left) or 6 (right), one notch each way a wheel event turns; it
      // leaves the held buttons and a drag as they are
      canvas.addEventListener(
        'wheel',
        function (event) {
          event.preventDefault();
          const target = GlutWeb.captured || id;
          const notches = [
            [event.deltaY, 3, 4],
            [event.deltaX, 5, 6],
          ];
          for (let i = 0; i < notches.length; i++) {
            const delta = notches[i][0];
            if (!delta) continue;
            const button = delta < 0 ? notches[i][1] : notches[i][2];
            GlutWeb.pointer('press', target, button, event);
            GlutWeb.pointer('release', target, button, event);
          }
        },
        { passive: false },
      );
    },

    // A lost context is asked back (the browser gives back only what a page
    // asked for) and made again when it comes; the page is told of both
    // (Module.glutOnContext), so that it can say the picture is paused.
    keepContext: function (id, canvas) {
      canvas.addEventListener('webglcontextlost', function (event) {
        event.preventDefault();
        _glutWebContextLost(id);
        GlutWeb.tellContext(id, 'lost');
      });
      canvas.addEventListener('webglcontextrestored', function () {
        _glutWebContextRestored(id);
        GlutWeb.tellContext(id, 'restored');
      });
    },

    // Top-level window `id`'s context is 'lost', 'restored', or 'none'
    // (the browser has no WebGL to give).
    tellContext: function (id, state) {
      const onContext = Module['glutOnContext'];
      if (onContext) onContext({ id: id, state: state });
    },

    topBox: function (id) {
      let w = GlutWeb.windows[id];
      while (w && w.parent) w = GlutWeb.windows[w.parent];
      return w ? w.box : null;
    },

    // The deepest window of top-level `top` under the pointer's last place;
    // the top-level window itself when the pointer is elsewhere.
    windowUnderPointer: function (top) {
      let found = top;
      if (GlutWeb.lastX === null) return found;
      const element = document.elementFromPoint(GlutWeb.lastX, GlutWeb.lastY);
      if (element && element.dataset && element.dataset.glutWindow) {
        const id = +element.dataset.glutWindow;
        if (GlutWeb.topBox(id) === GlutWeb.windows[top].box) found = id;
      }
      return found;
    },

    // Special keys by their DOM name, as GLUT_KEY_* codes; shift, control
    // and alt differ by side.
    specials: {
      F1: 1,
      F2: 2,
      F3: 3,
      F4: 4,
      F5: 5,
      F6: 6,
      F7: 7,
      F8: 8,
      F9: 9,
      F10: 10,
      F11: 11,
      F12: 12,
      ArrowLeft: 100,
      ArrowUp: 101,
      ArrowRight: 102,
      ArrowDown: 103,
      PageUp: 104,
      PageDown: 105,
      Home: 106,
      End: 107,
      Insert: 108,
      NumLock: 109,
      Clear: 110,
    },
    sided: { Shift: 112, Control: 114, Alt: 116 },
    characters: { Enter: 13, Tab: 9, Backspace: 8, Escape: 27, Delete: 127 },

    // [special, code] of a key, or null for keys GLUT does not report.  A
    // control character comes with Ctrl as X gives it (Ctrl+A is 1).
    keyOf: function (event) {
      const key = event.key;
      if (key in GlutWeb.specials) return [true, GlutWeb.specials[key]];
      if (key in GlutWeb.sided) return [true, GlutWeb.sided[key] + (event.location == 2 ? 1 : 0)];
      if (key in GlutWeb.characters) return [false, GlutWeb.characters[key]];
      if (key.length != 1) return null;
      let code = key.charCodeAt(0);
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
    keyWindow: function (top, event) {
      const target = event.target;
      if (target && target.dataset && target.dataset.glutWindow) {
        const id = +target.dataset.glutWindow;
        if (GlutWeb.windows[id] && GlutWeb.windows[id].parent) return id;
      }
      return GlutWeb.windowUnderPointer(top);
    },

    key: function (top, event, down) {
      const key = GlutWeb.keyOf(event);
      if (!key) return;
      // a key released here that was pressed elsewhere (Tab, which brought
      // the focus) is no key of the window's
      if (down) GlutWeb.held[event.code] = true;
      else if (!GlutWeb.held[event.code]) return;
      else delete GlutWeb.held[event.code];
      const id = GlutWeb.keyWindow(top, event);
      const w = GlutWeb.windows[id];
      const rect = w.canvas.getBoundingClientRect();
      const known = GlutWeb.lastX !== null;
      const x = known ? Math.floor(GlutWeb.lastX - rect.left) : Math.floor(w.width / 2),
        y = known ? Math.floor(GlutWeb.lastY - rect.top) : Math.floor(w.height / 2);
      const kinds = GlutWeb.contract.key;
      const pressed = key[0] ? kinds.specialDown : kinds.keyDown;
      const released = key[0] ? kinds.specialUp : kinds.keyUp;
      let modifiers = GlutWeb.modifiers(event);
      // X reports the modifiers as they were before the key: a shift key's
      // own press comes without shift, its release with it
      const own = { Shift: 1, Control: 2, Alt: 4 }[event.key];
      if (own) modifiers = down ? modifiers & ~own : modifiers | own;
      let handled = 0;
      // a held key repeats as X repeats it: released and pressed again,
      // unless the window ignores repeats; a window that takes keys keeps
      // an ignored repeat from the browser as it kept the first press
      if (down && event.repeat && _glutWebIgnoresRepeat(id)) {
        if (GlutWeb.windows[id].canvas.tabIndex >= 0 || GlutWeb.windows[top].box.tabIndex >= 0)
          event.preventDefault();
        return;
      }
      if (down && event.repeat) handled |= _glutWebKey(released, id, key[1], x, y, modifiers);
      handled |= _glutWebKey(down ? pressed : released, id, key[1], x, y, modifiers);
      if (handled) event.preventDefault();
    },

    // The page's container for top-level windows.
    container: function () {
      return Module['glutContainer'] || document.getElementById('glut-windows') || document.body;
    },

    // The hooks the page and its tests use.
    hooks: function () {
      const hooks = {
        settled: function () {
          return !!_glutWebSettled();
        },
        windows: function () {
          const list = [];
          for (const id in GlutWeb.windows) {
            const w = GlutWeb.windows[id];
            list.push({
              id: w.id,
              parent: w.parent,
              title: w.title,
              x: w.x,
              y: w.y,
              width: w.width,
              height: w.height,
            });
          }
          return list;
        },
        reshapeWindow: function (id, width, height) {
          _glutWebReshape(id, width, height);
        },
        // window `id`'s picture as its canvas shows it: RGBA bytes, top row
        // first (a read from the GPU, for tests only)
        pixels: function (id) {
          const w = GlutWeb.windows[id],
            at = _glutWebPixels(id);
          if (!w || !at) return null;
          return {
            width: w.width,
            height: w.height,
            data: HEAPU8.slice(at, at + w.width * w.height * 4),
          };
        },
      };
      Object.defineProperty(hooks, 'frames', {
        get: function () {
          return _glutWebFrames();
        },
      });
      // the GL errors so far, read from every context when asked
      Object.defineProperty(hooks, 'glErrors', {
        get: function () {
          _glutWebReadErrors();
          return GlutWeb.errors;
        },
      });
      return hooks;
    },
  },

  glutWebStart__deps: ['$GlutWeb', '$GlutScreen', '$GlutMenu'],
  glutWebStart: function (contract) {
    GlutWeb.contract = GlutWeb.readContract(UTF8ToString(contract));
    window['glutWeb'] = GlutWeb.hooks();
    document.addEventListener('pointermove', GlutWeb.notePointer, true);
    GlutScreen.listen();
    GlutWeb.watchRatio();
    window.addEventListener('resize', GlutWeb.resample);
  },

  // The window's elements; a top-level window's canvas gets the identifier
  // by which the program's side makes its WebGL context.
  glutWebCreateWindow__deps: ['$GlutWeb'],
  glutWebCreateWindow: function (id, parent, x, y, width, height, title) {
    const box = document.createElement('div');
    const canvas = document.createElement('canvas');
    box.className = parent ? 'glut-subwindow' : 'glut-window';
    canvas.className = 'glut-canvas';
    canvas.dataset.glutWindow = id;
    title = UTF8ToString(title);
    if (!parent) {
      canvas.id = 'glut-canvas-' + id;
      canvas.dataset.glutTitle = title;
      canvas.setAttribute('aria-label', title);
      // a window is a stop of Tab only once it takes keys (glutWebTakesKeys);
      // a press still gives it the keyboard
      box.tabIndex = -1;
      box.setAttribute('role', 'group');
      box.setAttribute('aria-label', title);
      box.addEventListener('keydown', function (event) {
        // the context-menu key opens the window's menu, if it has one
        if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
          if (_glutWebOpenMenuByKey(GlutWeb.keyWindow(id, event))) {
            event.preventDefault();
            return;
          }
        }
        GlutWeb.key(id, event, true);
      });
      box.addEventListener('keyup', function (event) {
        GlutWeb.key(id, event, false);
      });
      canvas.setAttribute('role', 'img');
      GlutWeb.keepContext(id, canvas);
    }
    box.appendChild(canvas);
    const w = {
      id: id,
      parent: parent,
      title: title,
      x: x,
      y: y,
      width: 0,
      height: 0,
      box: box,
      canvas: canvas,
    };
    GlutWeb.windows[id] = w;
    GlutWeb.place(w, x, y, width, height);
    GlutWeb.listen(id, canvas);
    if (parent) GlutWeb.windows[parent].box.appendChild(box);
    else GlutWeb.container().appendChild(box);
  },

  // A window with a keyboard or special callback becomes a stop of Tab, in
  // the page's order (which is the order of creation): a top-level window
  // as an application, which takes the keys a screen reader would
  // otherwise use, a subwindow (a slider) through its canvas.
  glutWebTakesKeys__deps: ['$GlutWeb'],
  glutWebTakesKeys: function (id) {
    const w = GlutWeb.windows[id];
    if (!w) return;
    if (w.parent) {
      w.canvas.tabIndex = 0;
    } else {
      w.box.tabIndex = 0;
      w.box.setAttribute('role', 'application');
    }
  },

  glutWebPlaceWindow__deps: ['$GlutWeb'],
  glutWebPlaceWindow: function (id, x, y, width, height) {
    GlutWeb.place(GlutWeb.windows[id], x, y, width, height);
  },

  // A window's swap, for the page (its accessibility keeps the sliders'
  // values current from it).
  glutWebSwapped__deps: ['$GlutWeb'],
  glutWebSwapped: function (id) {
    const onSwap = Module['glutOnSwap'];
    if (onSwap) onSwap(id);
  },

  glutWebNoContext__deps: ['$GlutWeb'],
  glutWebNoContext: function (id) {
    GlutWeb.tellContext(id, 'none');
  },

  glutWebGlError__deps: ['$GlutWeb'],
  glutWebGlError: function (code) {
    GlutWeb.errors.push(code);
  },
};

autoAddDeps(LibraryGlutWeb, '$GlutWeb');
mergeInto(LibraryManager.library, LibraryGlutWeb);
