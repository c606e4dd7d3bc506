// The page's side of the frame record (capture.cpp): whether the page wants
// displays recorded, and a window's last frame read out of the program's
// memory as plain JavaScript objects, at the offsets the contract gives.
//
// The page sets Module.glutCapture = {enabled, onFrame(id)} before the
// program starts; onFrame is told of each recorded display, and
// Module.glutCapturedFrame(id) reads the last one of window `id`.  Reading
// copies the frame, so it stays as it was while the program draws on.

const LibraryGlutCapture = {
  $GlutCapture__postset: "Module['glutCapturedFrame'] = GlutCapture.read;",
  $GlutCapture__deps: ['$GlutWeb'],
  $GlutCapture: {
    frames: {}, // by window: where its last frame lies in memory

    // One recorded call out of memory, as the contract lays it out.
    readCall: function (at, matrices, vertices) {
      const layout = GlutWeb.contract.call;
      const int = function (field, i) {
        return HEAP32[((at + layout[field]) >> 2) + (i || 0)];
      };
      const kind = int('kind');
      const args = [];
      for (let a = 0; a < layout.arguments[kind]; a++) {
        args.push(HEAPF64[((at + layout.args) >> 3) + a]);
      }
      const modelview = int('modelview'),
        projection = int('projection');
      const call = {
        name: layout.names[kind],
        args: args,
        mode: int('mode'),
        viewport: [int('viewport', 0), int('viewport', 1), int('viewport', 2), int('viewport', 3)],
        modelview: matrices.subarray(modelview * 16, modelview * 16 + 16),
        projection: matrices.subarray(projection * 16, projection * 16 + 16),
      };
      if (kind == layout.draw) {
        const first = int('first'),
          kept = int('kept'),
          colour = (at + layout.colour) >> 2;
        call.primitive = int('primitive');
        call.count = int('count');
        call.colour = Array.from(HEAPF32.subarray(colour, colour + 4));
        call.vertices = vertices.subarray(first * 3, (first + kept) * 3);
      }
      return call;
    },

    read: function (id) {
      const where = GlutCapture.frames[id];
      if (!where) return null;
      const matrices = HEAPF32.slice(
        where.matrices >> 2,
        (where.matrices >> 2) + where.matrixCount * 16,
      );
      const vertices = HEAPF32.slice(
        where.vertices >> 2,
        (where.vertices >> 2) + where.vertexCount * 3,
      );
      const calls = [];
      for (let i = 0; i < where.count; i++) {
        calls.push(
          GlutCapture.readCall(where.calls + i * GlutWeb.contract.call.size, matrices, vertices),
        );
      }
      return {
        window: id,
        width: where.width,
        height: where.height,
        serial: where.serial,
        truncated: where.truncated,
        calls: calls,
      };
    },
  },

  glutCaptureWebWanted__deps: ['$GlutCapture'],
  glutCaptureWebWanted: function () {
    const capture = Module['glutCapture'];
    return capture && capture['enabled'] ? 1 : 0;
  },

  glutCaptureWebFrame__deps: ['$GlutCapture'],
  glutCaptureWebFrame: function (
    id,
    calls,
    count,
    vertices,
    vertexCount,
    matrices,
    matrixCount,
    width,
    height,
    truncated,
  ) {
    const old = GlutCapture.frames[id];
    GlutCapture.frames[id] = {
      calls: calls,
      count: count,
      vertices: vertices,
      vertexCount: vertexCount,
      matrices: matrices,
      matrixCount: matrixCount,
      width: width,
      height: height,
      truncated: !!truncated,
      serial: old ? old.serial + 1 : 1,
    };
    const capture = Module['glutCapture'];
    if (capture && capture['onFrame']) capture['onFrame'](id);
  },
};

autoAddDeps(LibraryGlutCapture, '$GlutCapture');
mergeInto(LibraryManager.library, LibraryGlutCapture);
