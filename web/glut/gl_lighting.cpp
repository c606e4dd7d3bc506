// Fixed-function lighting (gl_lighting.h): glNormal, glLight, glMaterial,
// glLightModel, glColorMaterial and glShadeModel on the current window's
// state, and the colour that a lit vertex takes.
#include "gl_lighting.h"
#include "gl_errors.h"
#include "gl_state.h"

#include <GL/gl.h>
#include <cmath>
#include <cstring>

// Keeps the lights, materials and lighting switches of the current window and works out from them,
// on the CPU, the colour of a lit vertex. The integer and single-value setters funnel into the
// float vector ones, which check the names and store the values. A light's position and spot
// direction pass through the modelview when they are given, while a vertex and its normal pass
// through the one current when _glLitColour runs, so the order of matrix and light calls matters.
// The sum is then made in eye coordinates, and no result is kept between vertices.
static void _glSet4(GLfloat *to, GLfloat a, GLfloat b, GLfloat c, GLfloat d)
{
    to[0] = a;
    to[1] = b;
    to[2] = c;
    to[3] = d;
}

static void _glMaterialReset(GlMaterial &m)
{
    _glSet4(m.ambient, 0.2f, 0.2f, 0.2f, 1.0f);
    _glSet4(m.diffuse, 0.8f, 0.8f, 0.8f, 1.0f);
    _glSet4(m.specular, 0.0f, 0.0f, 0.0f, 1.0f);
    _glSet4(m.emission, 0.0f, 0.0f, 0.0f, 1.0f);
    m.shininess = 0.0f;
}

// Assigning GlLighting() zeroes every field, so only defaults other than zero are set below; the
// switches, the spot exponent and the linear and quadratic attenuation rely on that.
void _glLightingReset(GlLighting &lighting)
{
    lighting = GlLighting();
    lighting.colourMaterialFace = GL_FRONT_AND_BACK;
    lighting.colourMaterialMode = GL_AMBIENT_AND_DIFFUSE;
    lighting.shadeModel = GL_SMOOTH;
    _glSet4(lighting.modelAmbient, 0.2f, 0.2f, 0.2f, 1.0f);
    for (int i = 0; i < glLights; i++) {
        GlLight &light = lighting.lights[i];
        GLfloat on = i == 0 ? 1.0f : 0.0f; // light 0 is white, the others black
        _glSet4(light.ambient, 0.0f, 0.0f, 0.0f, 1.0f);
        _glSet4(light.diffuse, on, on, on, 1.0f);
        _glSet4(light.specular, on, on, on, 1.0f);
        // A w of 0 makes this a direction, not a place: the light shines from +z in eye
        // coordinates, the viewer's side.
        _glSet4(light.position, 0.0f, 0.0f, 1.0f, 0.0f);
        light.spotDirection[2] = -1.0f;
        // Exactly 180 is the value that _glLitColour takes to mean "no spot".
        light.spotCutoff = 180.0f;
        // With the other two terms at zero this gives a factor of 1 / 1 at any distance; a zero
        // here would divide by zero.
        light.attenuation[0] = 1.0f;
    }
    _glMaterialReset(lighting.front);
    _glMaterialReset(lighting.back);
}

// False comes back both for a capability that is not a lighting one and when there is no current
// window.
bool _glLightingCapability(GLenum capability, bool on)
{
    if (!_glState)
        return false;
    GlLighting &l = _glState->lighting;
    // The light enums are consecutive: GL_LIGHT0 + 3 is lights[3], and GL_LIGHT0 + 8 falls through
    // to the switch and is refused.
    if (capability >= GL_LIGHT0 && capability < GL_LIGHT0 + glLights) {
        l.lights[capability - GL_LIGHT0].enabled = on;
        return true;
    }
    switch (capability) {
    case GL_LIGHTING:
        l.enabled = on;
        return true;
    // Both names share one flag, so disabling either of them switches off normalising for both.
    case GL_NORMALIZE:
    case GL_RESCALE_NORMAL:
        l.normalize = on;
        return true;
    case GL_COLOR_MATERIAL:
        l.colourMaterial = on;
        return true;
    default:
        return false;
    }
}

// Mirrors the cases of _glLightingCapability; a capability added to one needs its case in the
// other.
bool _glLightingEnabled(GLenum capability)
{
    if (!_glState)
        return false;
    const GlLighting &l = _glState->lighting;
    if (capability >= GL_LIGHT0 && capability < GL_LIGHT0 + glLights)
        return l.lights[capability - GL_LIGHT0].enabled;
    switch (capability) {
    case GL_LIGHTING:
        return l.enabled;
    case GL_NORMALIZE:
    case GL_RESCALE_NORMAL:
        return l.normalize;
    case GL_COLOR_MATERIAL:
        return l.colourMaterial;
    default:
        return false;
    }
}

// v = m * (x, y, z, w) for the modelview `m`, column by column.
static void _glTransformPoint(const GLfloat *m, const GLfloat *p, GLfloat *out)
{
    // The matrix is column-major, so m[12 + row] is the translation and p[3] scales it: a point
    // with w = 0 is turned and scaled but not moved. `out` must not overlap `p`, which is read
    // again for each row.
    for (int row = 0; row < 4; row++)
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row] * p[3];
}

// A normal into eye coordinates: times the inverse transpose of the
// modelview's upper 3 x 3.
static void _glTransformNormal(const GLfloat *m, const GLfloat *n, GLfloat *out)
{
    // the upper 3 x 3, a[row][column]
    GLfloat a[3][3];
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++)
            a[row][column] = m[column * 4 + row];
    // its cofactors make the inverse transpose, times 1 / determinant
    GLfloat c[3][3];
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++) {
            // Taking the next two indices cyclically builds the cofactor's sign in. For row 0,
            // column 1 this gives a[1][2] * a[2][0] - a[1][0] * a[2][2], with no separate minus
            // needed.
            int r1 = (row + 1) % 3, r2 = (row + 2) % 3;
            int c1 = (column + 1) % 3, c2 = (column + 2) % 3;
            c[row][column] = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
        }
    GLfloat determinant = a[0][0] * c[0][0] + a[0][1] * c[0][1] + a[0][2] * c[0][2];
    // A singular modelview, such as one scaled by 0, yields a zero normal instead of infinities.
    // For a uniform scale of 2 the cofactors are 4 and the determinant 8, so (0, 0, 1) becomes (0,
    // 0, 0.5): normals shrink as the object grows, unless GL_NORMALIZE is on.
    GLfloat scale = determinant != 0.0f ? 1.0f / determinant : 0.0f;
    for (int row = 0; row < 3; row++)
        out[row] = (c[row][0] * n[0] + c[row][1] * n[1] + c[row][2] * n[2]) * scale;
}

static GLfloat _glDot(const GLfloat *a, const GLfloat *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

static void _glNormalise(GLfloat *v)
{
    GLfloat length = std::sqrt(_glDot(v, v));
    // A zero vector is left as it is, since dividing by its length would give NaN.
    if (length > 0.0f)
        for (int i = 0; i < 3; i++)
            v[i] /= length;
}

// Clamps before scaling, as converting an out-of-range float to a byte is undefined. Rounds to
// nearest: 0.04 becomes 10.2 and then 10.
static GLubyte _glLitByte(GLfloat value)
{
    GLfloat clamped = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    return GLubyte(std::nearbyint(clamped * 255.0f));
}

// Reads `state` without changing it. `vertex` holds four floats and `colour` receives four bytes.
void _glLitColour(const GlState &state, const GLfloat *vertex, GLubyte *colour)
{
    const GlLighting &l = state.lighting;
    const GLfloat *modelview = _glTop(state, 0).m;
    GLfloat eye[4], normal[3];
    _glTransformPoint(modelview, vertex, eye);
    _glTransformNormal(modelview, state.normal, normal);
    if (l.normalize)
        _glNormalise(normal);
    // A copy, so that the current colour can replace parts of it below while the stored material
    // stays untouched.
    GlMaterial m = l.front;
    if (l.colourMaterial && l.colourMaterialFace != GL_BACK) {
        GLenum mode = l.colourMaterialMode;
        if (mode == GL_AMBIENT || mode == GL_AMBIENT_AND_DIFFUSE)
            std::memcpy(m.ambient, state.colour, sizeof m.ambient);
        if (mode == GL_DIFFUSE || mode == GL_AMBIENT_AND_DIFFUSE)
            std::memcpy(m.diffuse, state.colour, sizeof m.diffuse);
        if (mode == GL_SPECULAR)
            std::memcpy(m.specular, state.colour, sizeof m.specular);
        if (mode == GL_EMISSION)
            std::memcpy(m.emission, state.colour, sizeof m.emission);
    }
    GLfloat sum[3];
    // The part that needs no light. With the default material and model it is 0 + 0.2 * 0.2 = 0.04
    // for each component.
    for (int c = 0; c < 3; c++)
        sum[c] = m.emission[c] + m.ambient[c] * l.modelAmbient[c];
    GLfloat position[3] = {eye[0], eye[1], eye[2]};
    // Brings the point back to w = 1 so that distances are true ones; w = 0 has no such point and
    // is kept undivided.
    if (eye[3] != 0.0f && eye[3] != 1.0f)
        for (GLfloat &part : position)
            part /= eye[3];
    for (const GlLight &light : l.lights) {
        if (!light.enabled)
            continue;
        GLfloat toLight[3];
        GLfloat factor = 1.0f; // attenuation times the spot's
        // A non-zero w is a light at a place, with attenuation and perhaps a cone; w = 0 is a
        // direction, whose factor stays 1.
        if (light.position[3] != 0.0f) {
            for (int c = 0; c < 3; c++)
                toLight[c] = light.position[c] / light.position[3] - position[c];
            GLfloat distance = std::sqrt(_glDot(toLight, toLight));
            // Needs the distance taken before `toLight` is normalised. With attenuation (1, 0,
            // 0.25) at distance 2 the factor is 1 / (1 + 0 + 1) = 0.5.
            factor = 1.0f / (light.attenuation[0] + light.attenuation[1] * distance +
                             light.attenuation[2] * distance * distance);
            _glNormalise(toLight);
            if (light.spotCutoff != 180.0f) {
                GLfloat direction[3] = {light.spotDirection[0], light.spotDirection[1],
                                        light.spotDirection[2]};
                _glNormalise(direction);
                // `toLight` runs from vertex to light and the spot's direction runs away from the
                // light, so the minus gives the cosine of the angle off the cone's axis.
                GLfloat cosine = -_glDot(toLight, direction);
                // A smaller cosine is a wider angle. For a cutoff of 45 degrees the limit is about
                // 0.707: 0.6 is outside and gets nothing, while 0.8 with exponent 2 keeps 0.64 of
                // the light.
                if (cosine < std::cos(light.spotCutoff * GLfloat(M_PI) / 180.0f))
                    factor = 0.0f;
                else
                    factor *= std::pow(cosine, light.spotExponent);
            }
        } else {
            for (int c = 0; c < 3; c++)
                toLight[c] = light.position[c];
            _glNormalise(toLight);
        }
        // Outside the cone the light adds nothing at all, not even its ambient part.
        if (factor == 0.0f)
            continue;
        GLfloat diffuse = _glDot(normal, toLight);
        GLfloat specular = 0.0f;
        // A surface turned away from the light gets neither diffuse nor specular, but still the
        // light's ambient.
        if (diffuse > 0.0f) {
            GLfloat half[3];
            // The eye is the origin in eye coordinates, so the way to it is minus the position.
            // Without a local viewer the way to the eye is taken as (0, 0, 1) for every vertex.
            if (l.localViewer) {
                GLfloat toEye[3] = {-position[0], -position[1], -position[2]};
                _glNormalise(toEye);
                for (int c = 0; c < 3; c++)
                    half[c] = toLight[c] + toEye[c];
            } else {
                half[0] = toLight[0];
                half[1] = toLight[1];
                half[2] = toLight[2] + 1.0f;
            }
            _glNormalise(half);
            GLfloat cosine = _glDot(normal, half);
            // Shininess is the exponent that narrows the highlight: a cosine of 0.9 gives about
            // 0.35 at 10, and any positive cosine gives 1 at 0.
            if (cosine > 0.0f)
                specular = m.shininess == 0.0f ? 1.0f : std::pow(cosine, m.shininess);
        } else {
            diffuse = 0.0f;
        }
        // The sum may pass 1 while lights are added; clamping waits for _glLitByte, so the order
        // of the lights does not cause early saturation.
        for (int c = 0; c < 3; c++)
            sum[c] += factor *
                      (m.ambient[c] * light.ambient[c] + diffuse * m.diffuse[c] * light.diffuse[c] +
                       specular * m.specular[c] * light.specular[c]);
    }
    for (int c = 0; c < 3; c++)
        colour[c] = _glLitByte(sum[c]);
    // Alpha comes from the material's diffuse alone, or from the current colour's alpha where that
    // replaced it; lights do not alter it.
    colour[3] = _glLitByte(m.diffuse[3]);
}

// The calls.

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    // Stored as given, in object coordinates and at any length; _glLitColour transforms it for
    // each vertex.
    if (!_glState)
        return;
    _glState->normal[0] = x;
    _glState->normal[1] = y;
    _glState->normal[2] = z;
}

void glNormal3fv(const GLfloat *v) { glNormal3f(v[0], v[1], v[2]); }
void glNormal3d(GLdouble x, GLdouble y, GLdouble z)
{
    glNormal3f(GLfloat(x), GLfloat(y), GLfloat(z));
}
void glNormal3dv(const GLdouble *v) { glNormal3d(v[0], v[1], v[2]); }

// How many values parameter `name` takes; 0 for one that is not a light's.
static int _glLightValues(GLenum name)
{
    // The count doubles as the test of the name, and it tells glLightf and glLightiv how much may
    // be read. A new parameter needs its case here and in glLightfv.
    switch (name) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
        return 4;
    case GL_SPOT_DIRECTION:
        return 3;
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
        return 1;
    default:
        return 0;
    }
}

void glLightfv(GLenum which, GLenum name, const GLfloat *values)
{
    if (!_glState || !values)
        return;
    // Must come before the array is indexed and before the switch, whose default case takes any
    // remaining name.
    if (which < GL_LIGHT0 || which >= GL_LIGHT0 + glLights || !_glLightValues(name)) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    GlLight &light = _glState->lighting.lights[which - GL_LIGHT0];
    const GLfloat *modelview = _glTop(*_glState, 0).m;
    switch (name) {
    case GL_AMBIENT:
        std::memcpy(light.ambient, values, sizeof light.ambient);
        break;
    case GL_DIFFUSE:
        std::memcpy(light.diffuse, values, sizeof light.diffuse);
        break;
    case GL_SPECULAR:
        std::memcpy(light.specular, values, sizeof light.specular);
        break;
    case GL_POSITION:
        // Fixed in eye coordinates by the modelview of this moment: (0, 0, 0, 1) under a
        // translation by (0, 0, -5) is stored as (0, 0, -5, 1), and later matrix changes do not
        // move it.
        _glTransformPoint(modelview, values, light.position);
        break;
    case GL_SPOT_DIRECTION: {
        // The w of 0 keeps the modelview's translation out of a direction; only the first three
        // results are stored.
        GLfloat direction[4] = {values[0], values[1], values[2], 0.0f}, eye[4];
        _glTransformPoint(modelview, direction, eye);
        std::memcpy(light.spotDirection, eye, sizeof light.spotDirection);
        break;
    }
    case GL_SPOT_EXPONENT:
        light.spotExponent = values[0];
        break;
    case GL_SPOT_CUTOFF:
        light.spotCutoff = values[0];
        break;
    case GL_CONSTANT_ATTENUATION:
        light.attenuation[0] = values[0];
        break;
    case GL_LINEAR_ATTENUATION:
        light.attenuation[1] = values[0];
        break;
    // Only GL_QUADRATIC_ATTENUATION gets here, the other names having been refused above.
    default:
        light.attenuation[2] = values[0];
        break;
    }
}

void glLightf(GLenum which, GLenum name, GLfloat value)
{
    // Names that take several values are refused, since glLightfv would read past the single float
    // it is handed.
    if (_glLightValues(name) != 1) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    glLightfv(which, name, &value);
}

void glLighti(GLenum which, GLenum name, GLint value) { glLightf(which, name, GLfloat(value)); }

void glLightiv(GLenum which, GLenum name, const GLint *values)
{
    int count = _glLightValues(name);
    if (!values || !count) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    GLfloat converted[4];
    // Colours map the integer range onto -1 to 1, so 2147483647 becomes 1.0; positions, directions
    // and the single values convert as they are, 5 to 5.0.
    bool colour = name == GL_AMBIENT || name == GL_DIFFUSE || name == GL_SPECULAR;
    for (int i = 0; i < count; i++)
        converted[i] = colour ? GLfloat(values[i]) / 2147483647.0f : GLfloat(values[i]);
    glLightfv(which, name, converted);
}

static void _glMaterialOne(GlMaterial &m, GLenum name, const GLfloat *values)
{
    switch (name) {
    case GL_AMBIENT:
        std::memcpy(m.ambient, values, sizeof m.ambient);
        break;
    case GL_DIFFUSE:
        std::memcpy(m.diffuse, values, sizeof m.diffuse);
        break;
    case GL_AMBIENT_AND_DIFFUSE:
        std::memcpy(m.ambient, values, sizeof m.ambient);
        std::memcpy(m.diffuse, values, sizeof m.diffuse);
        break;
    case GL_SPECULAR:
        std::memcpy(m.specular, values, sizeof m.specular);
        break;
    case GL_EMISSION:
        std::memcpy(m.emission, values, sizeof m.emission);
        break;
    // Stands for GL_SHININESS alone, as glMaterialfv lets no unknown name through.
    default:
        m.shininess = values[0];
        break;
    }
}

void glMaterialfv(GLenum face, GLenum name, const GLfloat *values)
{
    if (!_glState || !values)
        return;
    bool known = name == GL_AMBIENT || name == GL_DIFFUSE || name == GL_AMBIENT_AND_DIFFUSE ||
                 name == GL_SPECULAR || name == GL_EMISSION || name == GL_SHININESS;
    if (!known || (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK)) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    // Both ends are allowed; a refused value leaves the old shininess in place.
    if (name == GL_SHININESS && (values[0] < 0.0f || values[0] > 128.0f)) {
        _glError(GL_INVALID_VALUE);
        return;
    }
    GlLighting &l = _glState->lighting;
    // Each test excludes the opposite face, so GL_FRONT_AND_BACK passes both and sets the two
    // materials alike.
    if (face != GL_BACK)
        _glMaterialOne(l.front, name, values);
    if (face != GL_FRONT)
        _glMaterialOne(l.back, name, values);
}

void glMaterialf(GLenum face, GLenum name, GLfloat value)
{
    if (name != GL_SHININESS) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    glMaterialfv(face, name, &value);
}

void glMateriali(GLenum face, GLenum name, GLint value) { glMaterialf(face, name, GLfloat(value)); }

void glLightModelfv(GLenum name, const GLfloat *values)
{
    if (!_glState || !values)
        return;
    GlLighting &l = _glState->lighting;
    switch (name) {
    case GL_LIGHT_MODEL_AMBIENT:
        std::memcpy(l.modelAmbient, values, sizeof l.modelAmbient);
        break;
    case GL_LIGHT_MODEL_LOCAL_VIEWER:
        l.localViewer = values[0] != 0.0f;
        break;
    case GL_LIGHT_MODEL_TWO_SIDE:
        l.twoSide = values[0] != 0.0f;
        break;
    default:
        _glError(GL_INVALID_ENUM);
        break;
    }
}

void glLightModelf(GLenum name, GLfloat value)
{
    // The ambient takes four values, and only one is at hand here.
    if (name == GL_LIGHT_MODEL_AMBIENT) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    glLightModelfv(name, &value);
}

void glLightModeli(GLenum name, GLint value) { glLightModelf(name, GLfloat(value)); }

// Only records the choice; it acts in _glLitColour once GL_COLOR_MATERIAL is enabled.
void glColorMaterial(GLenum face, GLenum mode)
{
    if (!_glState)
        return;
    _glState->lighting.colourMaterialFace = face;
    _glState->lighting.colourMaterialMode = mode;
}

void glShadeModel(GLenum mode)
{
    if (!_glState)
        return;
    if (mode != GL_FLAT && mode != GL_SMOOTH) {
        _glError(GL_INVALID_ENUM);
        return;
    }
    _glState->lighting.shadeModel = mode;
}
