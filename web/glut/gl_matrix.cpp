// The matrix stacks: glMatrixMode, the loads, pushes and pops, the
// transformations and the projections, and GLU's gluOrtho2D, gluPerspective
// and gluLookAt, on the current window's stacks.
//
// The arithmetic is single precision, in the order a desktop GL does it, so
// that a vertex lands on the same pixel as on the desktop: each
// transformation builds its matrix in floats and multiplies the current one
// by it, summing the products left to right.  Every call reports to the
// frame record (capture.h) after it has changed the matrix, and asks the
// page's edits (edits.h) first whether and how it does its work.
#include "capture.h"
#include "edits.h"
#include "gl_errors.h"
#include "gl_state.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>
#include <cstring>

// Holds the current window's state and works on the top matrix of the stack that glMatrixMode
// selected: 0 modelview, 1 projection, 2 texture. A public transformation asks the edit hook,
// changes the matrix through a static helper, which gives the stack a new version number, and then
// reports the caller's own arguments. The GLU views build a matrix and hand it to the glMult and
// glTranslate calls, which do the asking and reporting for them. Matrices are column-major, and
// each new one is multiplied on the right, so the last transformation given is the first that a
// vertex meets.
GlState *_glState = nullptr;

// One counter serves all windows and stacks, so two changes do not share a number until it wraps
// around.
static unsigned _glMatrixChanges = 0; // every change of any matrix, counted

static const GlMatrix glIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

void _glStateReset(GlState &state, int width, int height)
{
    state = GlState();
    // Each stack starts with one matrix and never drops below it, which _glTop and
    // _glCurrentMatrix need, as back() on an empty vector is undefined.
    for (std::vector<GlMatrix> &stack : state.stacks)
        stack.assign(1, glIdentity);
    // New numbers rather than zeros, so that a reset matrix cannot be mistaken for one seen before
    // the reset.
    for (unsigned &version : state.version)
        version = ++_glMatrixChanges;
    for (GLfloat &part : state.colour)
        part = 1.0f;
    // The corner, elements 0 and 1, stays at the zero that GlState() gave; the scissor box below
    // relies on the same.
    state.viewport[2] = width;
    state.viewport[3] = height;
    state.scissor[2] = width;
    state.scissor[3] = height;
    state.clearDepth = 1.0f;
    state.lineWidth = 1.0f;
    state.pointSize = 1.0f;
    state.blendSource = GL_ONE;
    state.blendDestination = GL_ZERO;
    state.depthFunction = GL_LESS;
    state.depthMask = GL_TRUE;
    state.cullFace = GL_BACK;
    state.frontFace = GL_CCW;
    state.rasterPosition[0] = 0.0f; // the window's lower-left corner, valid, white
    state.rasterValid = true;
    for (GLfloat &part : state.rasterColour)
        part = 1.0f;
    // The default normal is (0, 0, 1), its other parts being zero already.
    state.normal[2] = 1.0f;
    _glLightingReset(state.lighting);
}

unsigned _glNewMatrixVersion(void) { return ++_glMatrixChanges; }

// The reference points into a vector, so it holds only until that stack is next pushed, popped or
// reset.
const GlMatrix &_glTop(const GlState &state, int mode) { return state.stacks[mode].back(); }

// Dereferences _glState unchecked; callers must have made sure that there is a current window.
static GlMatrix &_glCurrentMatrix(void) { return _glState->stacks[_glState->mode].back(); }

// Has to follow every change of the current matrix. The version belongs to the stack, not to the
// single matrix on it.
static void _glChanged(void) { _glState->version[_glState->mode] = ++_glMatrixChanges; }

// m = m * b, column by column.
static void _glMultiply(GlMatrix &m, const GLfloat *b)
{
    // Built apart from `m`, because each row of `m` is read again for all four columns; writing in
    // place would spoil the later ones.
    GlMatrix product;
    for (int column = 0; column < 4; column++)
        for (int row = 0; row < 4; row++)
            product.m[column * 4 + row] =
                m.m[row] * b[column * 4] + m.m[4 + row] * b[column * 4 + 1] +
                m.m[8 + row] * b[column * 4 + 2] + m.m[12 + row] * b[column * 4 + 3];
    m = product;
}

// The current matrix becomes itself times `b`.
static void _glTransform(const GLfloat *b)
{
    _glMultiply(_glCurrentMatrix(), b);
    _glChanged();
}

void glMatrixMode(GLenum mode)
{
    if (!_glState)
        return;
    // Runs while the old mode is still selected, and before the new one is checked.
    _glutEditFlush();
    switch (mode) {
    case GL_MODELVIEW:
        _glState->mode = 0;
        break;
    case GL_PROJECTION:
        _glState->mode = 1;
        break;
    case GL_TEXTURE:
        _glState->mode = 2;
        break;
    default:
        // The mode stays as it was, and the call is not reported.
        _glError(GL_INVALID_ENUM);
        return;
    }
    _glutCaptureMatrixMode(mode);
}

void glLoadIdentity(void)
{
    if (!_glState)
        return;
    // When the hook declines, the matrix and its version stay, but the call is reported all the
    // same; the other matrix calls follow this pattern.
    if (_glutEditMatrix(captureLoadIdentity, nullptr)) {
        _glCurrentMatrix() = glIdentity;
        _glChanged();
    }
    _glutCaptureMatrix(captureLoadIdentity);
}

void glPushMatrix(void)
{
    if (!_glState)
        return;
    if (!_glutEditPush()) {
        _glutCaptureCall(capturePushMatrix);
        return;
    }
    static const size_t depths[3] = {glModelviewDepth, glProjectionDepth, glTextureDepth};
    std::vector<GlMatrix> &stack = _glState->stacks[_glState->mode];
    // The size includes the matrix the stack began with, so a depth of N allows N - 1 pushes. An
    // overflow leaves the stack alone and is not reported.
    if (stack.size() >= depths[_glState->mode]) {
        _glError(GL_STACK_OVERFLOW);
        return;
    }
    // The new top equals the old one, so no new version is needed. Pushing a vector's own element
    // is allowed even when the vector has to grow.
    stack.push_back(stack.back());
    _glutCaptureCall(capturePushMatrix);
}

void glPopMatrix(void)
{
    if (!_glState)
        return;
    if (!_glutEditPop()) {
        _glutCaptureMatrix(capturePopMatrix);
        return;
    }
    std::vector<GlMatrix> &stack = _glState->stacks[_glState->mode];
    // The last matrix is never popped, which keeps back() valid.
    if (stack.size() <= 1) {
        _glError(GL_STACK_UNDERFLOW);
        return;
    }
    stack.pop_back();
    // The matrix uncovered may differ from the one removed, so the stack needs a new version.
    _glChanged();
    _glutCaptureMatrix(capturePopMatrix);
}

void glLoadMatrixf(const GLfloat *matrix)
{
    if (!_glState || !matrix)
        return;
    if (_glutEditMatrix(captureLoadMatrix, nullptr)) {
        // Copies all sixteen floats, so the caller's array may change afterwards.
        std::memcpy(_glCurrentMatrix().m, matrix, sizeof(GlMatrix::m));
        _glChanged();
    }
    _glutCaptureMatrix(captureLoadMatrix);
}

void glMultMatrixf(const GLfloat *matrix)
{
    if (!_glState || !matrix)
        return;
    // The current matrix goes on the left: current = current * matrix.
    if (_glutEditMatrix(captureMultMatrix, nullptr))
        _glTransform(matrix);
    _glutCaptureMatrix(captureMultMatrix);
}

static void _glFloats(const GLdouble *matrix, GLfloat *out)
{
    for (int i = 0; i < 16; i++)
        out[i] = GLfloat(matrix[i]);
}

void glLoadMatrixd(const GLdouble *matrix)
{
    if (!matrix)
        return;
    GLfloat m[16];
    _glFloats(matrix, m);
    // Goes on as the float call, so the hook and the record see captureLoadMatrix for both forms.
    glLoadMatrixf(m);
}

void glMultMatrixd(const GLdouble *matrix)
{
    if (!matrix)
        return;
    GLfloat m[16];
    _glFloats(matrix, m);
    glMultMatrixf(m);
}

// The translation changes the last column only: each of its rows gains the
// row's first three entries times (x, y, z).
static void _glTranslate(GLfloat x, GLfloat y, GLfloat z)
{
    // Same result as a full multiplication by a translation matrix. After a scale by 2,
    // translating by x = 3 adds 2 * 3 = 6 to m[12]. The old m[12 + row] is added last, which keeps
    // the order of summing.
    GLfloat *m = _glCurrentMatrix().m;
    for (int row = 0; row < 4; row++)
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    _glChanged();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!_glState)
        return;
    // The hook gets the array and the helper reads it afterwards, so values changed there take
    // effect, while the report below still carries the caller's own. The fourth entry is padding
    // to the size that a rotation needs.
    GLfloat a[4] = {GLfloat(x), GLfloat(y), GLfloat(z), 0};
    if (_glutEditMatrix(captureTranslate, a))
        _glTranslate(a[0], a[1], a[2]);
    _glutCaptureMatrix(captureTranslate, x, y, z);
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    if (!_glState)
        return;
    GLfloat a[4] = {GLfloat(x), GLfloat(y), GLfloat(z), 0};
    if (_glutEditMatrix(captureTranslated, a))
        _glTranslate(a[0], a[1], a[2]);
    // Reports the doubles as given, not the floats that were used.
    _glutCaptureMatrix(captureTranslated, x, y, z);
}

// The rotation by `angle` degrees about (x, y, z): about an axis itself
// when the vector is one, else about the vector made unit length.  The sine
// and cosine are taken in double precision, then kept as floats.
static void _glRotate(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    GLfloat s = GLfloat(std::sin(double(angle) * M_PI / 180.0));
    GLfloat c = GLfloat(std::cos(double(angle) * M_PI / 180.0));
    GlMatrix r = glIdentity;
    GLfloat *m = r.m;
    // Turns row and column into the column-major index: at(0, 1) is m[4].
    auto at = [m](int row, int column) -> GLfloat & { return m[column * 4 + row]; };
    // On an exact axis only the sign of the component counts, not its length, and no rounding from
    // a square root gets in. By 90 degrees about +z, m[1] is 1 and m[4] is -1, so (1, 0, 0) goes
    // to (0, 1, 0) within rounding; about -z the sines swap signs.
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        at(0, 0) = c;
        at(1, 1) = c;
        at(0, 1) = z < 0.0f ? s : -s;
        at(1, 0) = z < 0.0f ? -s : s;
    } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
        at(0, 0) = c;
        at(2, 2) = c;
        at(0, 2) = y < 0.0f ? -s : s;
        at(2, 0) = y < 0.0f ? s : -s;
    } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
        at(1, 1) = c;
        at(2, 2) = c;
        at(1, 2) = x < 0.0f ? s : -s;
        at(2, 1) = x < 0.0f ? -s : s;
    } else {
        GLfloat length = std::sqrt(x * x + y * y + z * z);
        // Only slanted vectors are tested here: (0.00003, 0.00003, 0) is too short and does
        // nothing, while (0.00003, 0, 0) has already been taken as the x axis. Returning here also
        // leaves the version unchanged.
        if (length <= 1.0e-4f)
            return; // no axis: the matrix stays as it is
        x /= length;
        y /= length;
        z /= length;
        GLfloat xx = x * x, yy = y * y, zz = z * z, xy = x * y, yz = y * z, zx = z * x;
        // The usual axis and angle formula: `cc` weighs the products of the axis's parts, the
        // cosine is added on the diagonal, and the sine terms have opposite signs across it.
        GLfloat xs = x * s, ys = y * s, zs = z * s, cc = 1.0f - c;
        at(0, 0) = (cc * xx) + c;
        at(0, 1) = (cc * xy) - zs;
        at(0, 2) = (cc * zx) + ys;
        at(1, 0) = (cc * xy) + zs;
        at(1, 1) = (cc * yy) + c;
        at(1, 2) = (cc * yz) - xs;
        at(2, 0) = (cc * zx) - ys;
        at(2, 1) = (cc * yz) + xs;
        at(2, 2) = (cc * zz) + c;
    }
    _glTransform(m);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    if (!_glState)
        return;
    GLfloat a[4] = {angle, x, y, z};
    if (_glutEditMatrix(captureRotate, a))
        _glRotate(a[0], a[1], a[2], a[3]);
    _glutCaptureMatrix(captureRotate, angle, x, y, z);
}

void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z)
{
    if (!_glState)
        return;
    GLfloat a[4] = {GLfloat(angle), GLfloat(x), GLfloat(y), GLfloat(z)};
    if (_glutEditMatrix(captureRotated, a))
        _glRotate(a[0], a[1], a[2], a[3]);
    _glutCaptureMatrix(captureRotated, angle, x, y, z);
}

static void _glScale(GLfloat x, GLfloat y, GLfloat z)
{
    // Scales the first three columns and leaves the fourth, so a translation already in the matrix
    // keeps its size.
    GLfloat *m = _glCurrentMatrix().m;
    for (int row = 0; row < 4; row++) {
        m[row] *= x;
        m[4 + row] *= y;
        m[8 + row] *= z;
    }
    _glChanged();
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!_glState)
        return;
    GLfloat a[4] = {GLfloat(x), GLfloat(y), GLfloat(z), 0};
    if (_glutEditMatrix(captureScale, a))
        _glScale(a[0], a[1], a[2]);
    _glutCaptureMatrix(captureScale, x, y, z);
}

void glScaled(GLdouble x, GLdouble y, GLdouble z)
{
    if (!_glState)
        return;
    GLfloat a[4] = {GLfloat(x), GLfloat(y), GLfloat(z), 0};
    if (_glutEditMatrix(captureScaled, a))
        _glScale(a[0], a[1], a[2]);
    _glutCaptureMatrix(captureScaled, x, y, z);
}

// A box of the world onto the viewport's cube, its bounds taken as floats.
static bool _glOrtho(GLfloat left, GLfloat right, GLfloat bottom, GLfloat top, GLfloat near,
                     GLfloat far)
{
    // Compared as floats, after narrowing: 16777216 and 16777217 differ as doubles but are equal
    // here, and would divide by zero below.
    if (left == right || bottom == top || near == far) {
        _glError(GL_INVALID_VALUE);
        return false;
    }
    GLfloat m[16] = {};
    // For left 0 and right 640, m[0] is 0.003125 and m[12] is -1, so x = 0 lands on -1 and x = 640
    // on 1.
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (far - near);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(far + near) / (far - near);
    m[15] = 1.0f;
    _glTransform(m);
    return true;
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near,
             GLdouble far)
{
    if (!_glState)
        return;
    // If the hook declines, the multiplication is skipped and the call reported; otherwise it is
    // reported only when _glOrtho accepted the bounds.
    if (!_glutEditMatrix(captureOrtho, nullptr) ||
        _glOrtho(GLfloat(left), GLfloat(right), GLfloat(bottom), GLfloat(top), GLfloat(near),
                 GLfloat(far)))
        _glutCaptureMatrix(captureOrtho, left, right, bottom, top, near, far);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    if (!_glState)
        return;
    if (!_glutEditMatrix(captureOrtho2D, nullptr) ||
        _glOrtho(GLfloat(left), GLfloat(right), GLfloat(bottom), GLfloat(top), -1.0f, 1.0f))
        _glutCaptureMatrix(captureOrtho2D, left, right, bottom, top);
}

void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near,
               GLdouble far)
{
    if (!_glState)
        return;
    GLfloat l = GLfloat(left), r = GLfloat(right), b = GLfloat(bottom), t = GLfloat(top);
    GLfloat n = GLfloat(near), f = GLfloat(far);
    // Checked before the hook is asked, so bad bounds raise the error whatever the hook would
    // answer. Both distances must be positive, though near may exceed far.
    if (n <= 0.0f || f <= 0.0f || l == r || b == t || n == f) {
        _glError(GL_INVALID_VALUE);
        return;
    }
    GLfloat m[16] = {};
    m[0] = (2.0f * n) / (r - l);
    m[5] = (2.0f * n) / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    // Puts -z into w, and the later division by w makes distant things smaller. With n = 1 and f =
    // 3, m[10] is -2 and m[14] is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    m[11] = -1.0f;
    m[14] = -(2.0f * f * n) / (f - n);
    if (_glutEditMatrix(captureMultMatrix, nullptr))
        _glTransform(m);
    _glutCaptureMatrix(captureMultMatrix);
}

// A perspective of `fovy` degrees vertically, worked out in double
// precision as GLU does; nothing for an empty one.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble near, GLdouble far)
{
    // Half the angle, in radians: a `fovy` of 90 gives 45 degrees and a cotangent of 1.
    double radians = fovy / 2.0 * M_PI / 180.0;
    double depth = far - near;
    double sine = std::sin(radians);
    // Each of these would be a divisor below. The return raises no error and reports nothing.
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0)
        return;
    double cotangent = std::cos(radians) / sine;
    GLdouble m[16] = {};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(far + near) / depth;
    m[11] = -1.0;
    m[14] = -2.0 * near * far / depth;
    // Narrows to floats only now, and leaves the check for a window, the hook and the report to
    // the call.
    glMultMatrixd(m);
}

// The eye at `eye` looking at `centre`, `up` upwards, in floats as GLU does.
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
               GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    // Subtracted as doubles and only then narrowed, so that an eye and centre far from the origin
    // but close together keep their difference.
    GLfloat forward[3] = {GLfloat(centreX - eyeX), GLfloat(centreY - eyeY),
                          GLfloat(centreZ - eyeZ)};
    GLfloat up[3] = {GLfloat(upX), GLfloat(upY), GLfloat(upZ)};
    auto normalise = [](GLfloat *v) {
        GLfloat length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // A zero vector, as when the eye is at the centre, stays zero instead of turning into NaN.
        if (length == 0.0f)
            return;
        for (int i = 0; i < 3; i++)
            v[i] /= length;
    };
    auto cross = [](const GLfloat *a, const GLfloat *b, GLfloat *out) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    normalise(forward);
    GLfloat side[3];
    cross(forward, up, side);
    normalise(side);
    // The given `up` need not be at right angles to the view; this replaces it with one that is,
    // of unit length because `side` and `forward` are.
    cross(side, forward, up);
    // Written column by column, so the rows are side, up and minus forward: the view runs along
    // -z. Looking from (0, 0, 5) at the origin with y up gives the identity here.
    GLfloat m[16] = {side[0], up[0], -forward[0], 0, side[1], up[1], -forward[1], 0,
                     side[2], up[2], -forward[2], 0, 0,       0,     0,           1};
    glMultMatrixf(m);
    // Comes after the rotation in the calls, and so acts on a vertex before it: the eye moves to
    // the origin first. The hook and the record see two calls, a multiplication and a translation.
    glTranslated(-eyeX, -eyeY, -eyeZ);
}

// Applies a transformation straight to the current matrix, with neither hook nor report, but with
// a new version. It needs a current window; `args` holds four floats for a rotation and three
// otherwise, and other kinds are ignored.
void _glMatrixApply(int kind, const GLfloat *args)
{
    switch (kind) {
    case captureTranslate:
    case captureTranslated:
        _glTranslate(args[0], args[1], args[2]);
        break;
    case captureRotate:
    case captureRotated:
        _glRotate(args[0], args[1], args[2], args[3]);
        break;
    case captureScale:
    case captureScaled:
        _glScale(args[0], args[1], args[2]);
        break;
    default:
        break;
    }
}
