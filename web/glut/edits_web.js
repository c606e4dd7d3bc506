// The page's side of the edits (edits.cpp): a window's table of edits
// written into the program's memory, and which of them took effect.
//
// Module.glutSetEdits(id, edits, stepTo) gives window `id` its edits, each
// {operation: 'arguments' | 'mute' | 'swap', name, place, args, partner}
// (names as the record gives them, place a list of indices), and the call
// its frame is drawn up to (-1 for all of it); the window is drawn again.
// Module.glutEditsApplied(id, count) tells, for each of the first `count`
// edits, whether it took effect in the window's last display; the page's
// Module.glutEditsShown(id), when set, is told after each display with
// edits.

const LibraryGlutEdits = {
  $GlutEdits__postset:
    "Module['glutSetEdits'] = GlutEdits.set; Module['glutEditsApplied'] = GlutEdits.applied;",
  $GlutEdits__deps: ['$GlutWeb', 'glutWebEditBuffer', 'glutWebSetEdits', 'glutWebEditApplied'],
  $GlutEdits: {
    operations: { arguments: 1, mute: 2, swap: 3 },

    kindOf: function (name) {
      const kind = GlutWeb.contract.call.names.indexOf(name);
      if (kind < 1) throw new Error('No call is named ' + name + '.');
      return kind;
    },

    set: function (id, edits, stepTo) {
      const numbers = [];
      edits.forEach(function (edit) {
        const operation = GlutEdits.operations[edit.operation];
        if (!operation) throw new Error('No edit does ' + edit.operation + '.');
        const args = edit.args || [];
        numbers.push(
          operation,
          GlutEdits.kindOf(edit.name),
          edit.partner ? GlutEdits.kindOf(edit.partner) : 0,
          args[0] || 0,
          args[1] || 0,
          args[2] || 0,
          args[3] || 0,
          edit.place.length,
        );
        edit.place.forEach(function (index) {
          numbers.push(index);
        });
      });
      const at = _glutWebEditBuffer(numbers.length) >> 3;
      HEAPF64.set(numbers, at);
      _glutWebSetEdits(id, at << 3, edits.length, stepTo === undefined ? -1 : stepTo);
    },

    applied: function (id, count) {
      const out = [];
      for (let n = 0; n < count; n++) out.push(!!_glutWebEditApplied(id, n));
      return out;
    },
  },

  glutEditsWebShown__deps: ['$GlutEdits'],
  glutEditsWebShown: function (id) {
    const shown = Module['glutEditsShown'];
    if (shown) shown(id);
  },
};

autoAddDeps(LibraryGlutEdits, '$GlutEdits');
mergeInto(LibraryManager.library, LibraryGlutEdits);
