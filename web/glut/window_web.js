// The page's side of how a window shows (screen.cpp): shown or hidden, its
// pointer's look, and full screen.
//
// Full screen asks the browser for it on the window's box; when the
// browser refuses (it may, without a user's gesture) the box fills the
// page instead.  Either way the window takes the new size as a reshape,
// and gets its old size back when full screen ends (Escape, or the
// browser's own way out).

const LibraryGlutScreen = {
  $GlutScreen__deps: ['$GlutWeb'],
  $GlutScreen: {
    full: 0, // the window in full screen or filling the page, 0 for none
    before: null, // its size before: [width, height]

    enter: function (id) {
      const w = GlutWeb.windows[id];
      if (!w || GlutScreen.full === id) return;
      GlutScreen.full = id;
      GlutScreen.before = [w.width, w.height];
      w.box.classList.add('glut-full-screen');
      const fill = function () {
        w.box.style.position = 'fixed';
        w.box.style.left = w.box.style.top = '0';
        w.box.style.zIndex = '900';
        _glutWebReshape(id, window.innerWidth, window.innerHeight);
      };
      if (w.box.requestFullscreen) {
        w.box.requestFullscreen().then(function () {
          _glutWebReshape(id, screen.width, screen.height);
        }, fill);
      } else {
        fill();
      }
    },

    leave: function () {
      const id = GlutScreen.full;
      const w = GlutWeb.windows[id];
      if (!w) return;
      GlutScreen.full = 0;
      w.box.classList.remove('glut-full-screen');
      w.box.style.position = w.box.style.left = w.box.style.top = w.box.style.zIndex = '';
      if (document.fullscreenElement === w.box) document.exitFullscreen();
      _glutWebReshape(id, GlutScreen.before[0], GlutScreen.before[1]);
    },

    listen: function () {
      document.addEventListener('fullscreenchange', function () {
        const w = GlutWeb.windows[GlutScreen.full];
        if (w && document.fullscreenElement !== w.box && w.box.style.position !== 'fixed')
          GlutScreen.leave();
      });
      document.addEventListener('keydown', function (event) {
        const w = GlutWeb.windows[GlutScreen.full];
        if (w && event.key === 'Escape' && w.box.style.position === 'fixed') GlutScreen.leave();
      });
      document.addEventListener('visibilitychange', function () {
        _glutWebPageHidden(document.hidden ? 1 : 0);
      });
    },
  },

  glutWebShowWindow__deps: ['$GlutScreen'],
  glutWebShowWindow: function (id, shown) {
    const w = GlutWeb.windows[id];
    if (w) w.box.style.display = shown ? '' : 'none';
  },

  glutWebSetCursor__deps: ['$GlutScreen'],
  glutWebSetCursor: function (id, cursor) {
    const w = GlutWeb.windows[id];
    // on the box, whose subwindows' boxes inherit it
    if (w) w.box.style.cursor = UTF8ToString(cursor);
  },

  glutWebFullScreen__deps: ['$GlutScreen'],
  glutWebFullScreen: function (id, full) {
    if (full) GlutScreen.enter(id);
    else GlutScreen.leave();
  },
};

autoAddDeps(LibraryGlutScreen, '$GlutScreen');
mergeInto(LibraryManager.library, LibraryGlutScreen);
