// The page's side of the frame record (capture.cpp): whether the page wants
// displays recorded, the emulation's state when one starts, and a window's
// last frame read out of the program's memory as plain JavaScript objects.
//
// The page sets Module.glutCapture = {enabled, onFrame(id)} before the
// program starts; onFrame is told of each recorded display, and
// Module.glutCapturedFrame(id) reads the last one of window `id`.  Reading
// copies the frame, so it stays as it was while the program draws on.

var LibraryGlutCapture = {
  $GlutCapture__postset: "Module['glutCapturedFrame'] = GlutCapture.read;",
  $GlutCapture__deps: ['$GLImmediate'],
  $GlutCapture: {
    frames: {}, // by window: where its last frame lies in memory

    // Call names by the numbers capture.cpp records them with.
    names: [null, 'glViewport', 'glClear', 'glClearColor', 'glLineWidth', 'glMatrixMode',
            'glLoadIdentity', 'glPushMatrix', 'glPopMatrix', 'glTranslatef', 'glTranslated',
            'glRotatef', 'glRotated', 'glScalef', 'glScaled', 'glOrtho', 'gluOrtho2D',
            'glLoadMatrixf', 'glMultMatrixf', 'glBegin'],
    // How many arguments each shows.
    counts: [0, 4, 1, 4, 1, 1, 0, 0, 0, 3, 3, 4, 4, 3, 3, 6, 4, 0, 0, 1],
    callSize: 112, // bytes per recorded call, as capture.cpp lays it out

    read: function(id) {
      var where = GlutCapture.frames[id];
      if (!where) return null;
      var matrices = HEAPF32.slice(where.matrices >> 2, (where.matrices >> 2) + where.matrixCount * 16);
      var vertices = HEAPF32.slice(where.vertices >> 2, (where.vertices >> 2) + where.vertexCount * 3);
      var calls = [];
      for (var i = 0; i < where.count; i++) {
        var at = where.calls + i * GlutCapture.callSize, words = at >> 2;
        var kind = HEAP32[words + 16];
        var args = [];
        for (var a = 0; a < GlutCapture.counts[kind]; a++) args.push(HEAPF64[(at >> 3) + a]);
        var modelview = HEAP32[words + 20], projection = HEAP32[words + 21];
        var call = {
          name: GlutCapture.names[kind], args: args, mode: HEAP32[words + 22],
          viewport: [HEAP32[words + 23], HEAP32[words + 24], HEAP32[words + 25], HEAP32[words + 26]],
          modelview: matrices.subarray(modelview * 16, modelview * 16 + 16),
          projection: matrices.subarray(projection * 16, projection * 16 + 16)
        };
        if (kind == 19) {
          var first = HEAP32[words + 18], kept = HEAP32[words + 27];
          call.primitive = HEAP32[words + 17];
          call.count = HEAP32[words + 19];
          call.colour = [HEAPF32[words + 12], HEAPF32[words + 13], HEAPF32[words + 14],
                         HEAPF32[words + 15]];
          call.vertices = vertices.subarray(first * 3, (first + kept) * 3);
        }
        calls.push(call);
      }
      return {window: id, width: where.width, height: where.height, serial: where.serial,
              truncated: where.truncated, calls: calls};
    }
  },

  glutCaptureWebWanted__deps: ['$GlutCapture'],
  glutCaptureWebWanted: function() {
    var capture = Module['glutCapture'];
    return capture && capture['enabled'] ? 1 : 0;
  },

  // The emulation's matrix mode (as capture.cpp numbers them), current
  // colour and the viewport, as the window being drawn has them.
  // The viewport as the window keeps it (glut_web.js), not read back from GL.
  glutCaptureWebState__deps: ['$GlutCapture', '$GlutWeb'],
  glutCaptureWebState: function(mode, colour, viewport) {
    var current = GLImmediate.currentMatrix;
    HEAP32[mode >> 2] = current < 2 ? current : 2;
    HEAPF32.set(GLImmediate.clientColor, colour >> 2);
    var w = GlutWeb.windows[GlutWeb.current];
    HEAP32.set(w ? w.state.viewport : GLctx.getParameter(GLctx.VIEWPORT), viewport >> 2);
  },

  glutCaptureWebFrame__deps: ['$GlutCapture'],
  glutCaptureWebFrame: function(id, calls, count, vertices, vertexCount, matrices, matrixCount,
                                width, height, truncated) {
    var old = GlutCapture.frames[id];
    GlutCapture.frames[id] = {
      calls: calls, count: count, vertices: vertices, vertexCount: vertexCount,
      matrices: matrices, matrixCount: matrixCount, width: width, height: height,
      truncated: !!truncated, serial: old ? old.serial + 1 : 1
    };
    var capture = Module['glutCapture'];
    if (capture && capture['onFrame']) capture['onFrame'](id);
  }
};

autoAddDeps(LibraryGlutCapture, '$GlutCapture');
mergeInto(LibraryManager.library, LibraryGlutCapture);
