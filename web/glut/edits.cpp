// The page's edits of a window's frame (edits.h): each window's table of
// edits, the place in the tree of each call as it comes, and the decision,
// call by call, whether it does its work and with what arguments.
//
// A place is the call's index among the calls of its level, one index a
// level from the top: a glPushMatrix opens a level for the calls after it,
// and its glPopMatrix is back on the push's level, next to it (the push at
// [4] has the calls [4, 0], [4, 1] ... and its pop is [5]).  The places count the
// calls that the record keeps, so the page finds the same places in the
// record of the frame.
//
// A swap holds its first call back until the next call arrives: when that
// is the partner at the next place, the partner runs, then the held call;
// anything else lets the held call run first, and the swap is unapplied.
#include "edits.h"
#include "capture.h"
#include "gl_state.h"
#include "glut_internal.h"

#include <GL/gl.h>
#include <cstddef>
#include <cstring>
#include <emscripten.h>
#include <vector>

extern "C" {
// The page's side, in edits_web.js: window `id`'s display with edits is done.
void glutEditsWebShown(int id);
}

struct Edit {
    int operation;          // an EditOperation
    int kind;               // the call's CaptureKind
    int partner;            // a swap: the kind of the call after it
    GLfloat args[4];        // the arguments an editArguments gives
    std::vector<int> place; // where the call stands in the tree
    bool applied;           // it took effect in the window's last display
};

struct WindowEdits {
    std::vector<Edit> edits;
    int stepTo = -1; // the frame drawn up to this call (its index), -1 all of it
};

static std::vector<WindowEdits> _edits; // by window identifier - 1

static int _editRun = 0;                  // the window whose callback is edited, 0 none
static bool _editDisplay = false;         // the callback is its display
static WindowEdits *_editTable = nullptr; // that window's edits
static std::vector<int> _editLevels;      // the place of the next call
static int _editIndex = 0;                // calls made so far in the callback
static std::vector<bool> _editPushes[3];  // each stack's open pushes: whether muted

// A call held back by a swap.
static bool _editHeld = false;
static int _editHeldKind = 0;
static GLfloat _editHeldArgs[4];
static int _editHeldIndex = 0;
static std::vector<int> _editHeldPlace;
static Edit *_editHeldEdit = nullptr;

static std::vector<int> _editPlace; // the place of the call being decided

static bool _editOn(void) { return _editRun != 0 && _editRun == _glutCurrent && _glState; }

// The place that the next call of `kind` takes.
static const std::vector<int> &_editPlaceOf(int kind)
{
    _editPlace = _editLevels;
    if (kind == capturePopMatrix && _editPlace.size() > 1) {
        _editPlace.pop_back();
        _editPlace.back()++; // the push's place, then one on
    }
    return _editPlace;
}

void _glutEditPlaced(int kind)
{
    if (!_editOn())
        return;
    _editIndex++;
    if (kind == capturePushMatrix) {
        _editLevels.push_back(0); // the push keeps its place on its level until its pop
    } else if (kind == capturePopMatrix && _editLevels.size() > 1) {
        _editLevels.pop_back();
        _editLevels.back() += 2; // past the push and the pop
    } else {
        _editLevels.back()++;
    }
}

// The edit of `operation` on the call of `kind` at `place`, marked as
// applied; null when there is none.
static Edit *_editFind(int operation, int kind, const std::vector<int> &place)
{
    for (Edit &edit : _editTable->edits)
        if (edit.operation == operation && edit.kind == kind && edit.place == place) {
            if (_editDisplay && operation != editSwap)
                edit.applied = true;
            return &edit;
        }
    return nullptr;
}

// Whether the call about to come is left out by stepping.
static bool _editStepped(void)
{
    return _editTable->stepTo >= 0 && _editIndex > _editTable->stepTo;
}

void _glutEditFlush(void)
{
    if (!_editHeld || !_editOn())
        return;
    _editHeld = false;
    _glMatrixApply(_editHeldKind, _editHeldArgs);
    _glutCaptureRetake(_editHeldIndex);
}

bool _glutEditMatrix(int kind, GLfloat *args)
{
    if (!_editOn())
        return true;
    const std::vector<int> &place = _editPlaceOf(kind);
    bool muted = _editFind(editMute, kind, place) != nullptr || _editStepped();
    if (args) {
        if (const Edit *change = _editFind(editArguments, kind, place))
            std::memcpy(args, change->args, sizeof change->args);
    }
    if (_editHeld) {
        std::vector<int> next = _editHeldPlace;
        next.back()++;
        if (!muted && args && kind == _editHeldEdit->partner && place == next) {
            // the partner first, then the call held back
            _editHeld = false;
            _glMatrixApply(kind, args);
            _glMatrixApply(_editHeldKind, _editHeldArgs);
            _glutCaptureRetake(_editHeldIndex);
            if (_editDisplay)
                _editHeldEdit->applied = true;
            return false;
        }
        _glutEditFlush();
    }
    if (muted)
        return false;
    if (args) {
        if (Edit *swap = _editFind(editSwap, kind, place)) {
            _editHeld = true;
            _editHeldKind = kind;
            std::memcpy(_editHeldArgs, args, sizeof _editHeldArgs);
            _editHeldIndex = _editIndex;
            _editHeldPlace = place;
            _editHeldEdit = swap;
            return false;
        }
    }
    return true;
}

bool _glutEditPush(void)
{
    if (!_editOn())
        return true;
    _glutEditFlush();
    bool muted =
        _editFind(editMute, capturePushMatrix, _editPlaceOf(capturePushMatrix)) || _editStepped();
    _editPushes[_glState->mode].push_back(muted);
    return !muted;
}

bool _glutEditPop(void)
{
    if (!_editOn())
        return true;
    _glutEditFlush();
    std::vector<bool> &pushes = _editPushes[_glState->mode];
    if (pushes.empty())
        return true; // a push from before the callback
    bool muted = pushes.back();
    pushes.pop_back();
    return !muted;
}

bool _glutEditBlock(void)
{
    if (!_editOn())
        return true;
    _glutEditFlush();
    return !_editFind(editMute, captureDraw, _editPlaceOf(captureDraw)) && !_editStepped();
}

void _glutEditBegin(int id, bool display)
{
    _editRun = 0;
    _editTable = nullptr;
    _editHeld = false;
    if (id < 1 || size_t(id) > _edits.size())
        return;
    WindowEdits &table = _edits[size_t(id - 1)];
    if (table.edits.empty() && table.stepTo < 0)
        return;
    _editRun = id;
    _editDisplay = display;
    _editTable = &table;
    _editLevels.assign(1, 0);
    _editIndex = 0;
    for (std::vector<bool> &pushes : _editPushes)
        pushes.clear();
    if (display)
        for (Edit &edit : table.edits)
            edit.applied = false;
}

void _glutEditEnd(void)
{
    _glutEditFlush();
    if (_editRun && _editDisplay)
        glutEditsWebShown(_editRun);
    _editRun = 0;
    _editTable = nullptr;
}

// The page's side (edits_web.js).
extern "C" {
// Room for the page to write a table of `count` numbers into.
EMSCRIPTEN_KEEPALIVE double *glutWebEditBuffer(int count)
{
    static std::vector<double> buffer;
    buffer.assign(size_t(count > 0 ? count : 1), 0.0);
    return buffer.data();
}

// Window `id`'s edits become the `count` ones in `table`, each written as
// operation, kind, partner, four arguments, the place's length and the
// place; `stepTo` the call the frame is drawn up to, -1 for all of it.  The
// window is drawn again with them.
EMSCRIPTEN_KEEPALIVE void glutWebSetEdits(int id, const double *table, int count, int stepTo)
{
    GlutWindow *window = _glutWindow(id);
    if (!window)
        return;
    if (_edits.size() < size_t(id))
        _edits.resize(size_t(id));
    WindowEdits &edits = _edits[size_t(id - 1)];
    edits.edits.clear();
    edits.stepTo = stepTo;
    const double *at = table;
    for (int i = 0; i < count; i++) {
        Edit edit = {};
        edit.operation = int(at[0]);
        edit.kind = int(at[1]);
        edit.partner = int(at[2]);
        for (int a = 0; a < 4; a++)
            edit.args[a] = GLfloat(at[3 + a]);
        int length = int(at[7]);
        edit.place.assign(at + 8, at + 8 + length);
        at += 8 + length;
        edits.edits.push_back(edit);
    }
    window->redisplay = true;
    _glutRequestFrame();
}

// Whether edit `n` of window `id` took effect in its last display.
EMSCRIPTEN_KEEPALIVE int glutWebEditApplied(int id, int n)
{
    if (id < 1 || size_t(id) > _edits.size())
        return 0;
    const std::vector<Edit> &edits = _edits[size_t(id - 1)].edits;
    return n >= 0 && size_t(n) < edits.size() && edits[size_t(n)].applied ? 1 : 0;
}
}
