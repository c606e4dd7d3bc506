// GLUT's shapes: the cube, the sphere, the cone and the torus, each wire
// and solid, centred on the origin with its axis along z.  Each is drawn
// through the GL calls a program makes (glBegin, glNormal, glVertex,
// glEnd), so that the lights, the frame record and the draws treat them
// as any other blocks.  A wire shape is its lines of latitude and
// longitude; a solid shape is triangle strips (so that each triangle of a
// flat-shaded one takes its own last vertex's colour, as the desktop's do)
// with the normals that lighting needs.
#include <GL/gl.h>
#include <GL/glut.h>
#include <cmath>
#include <vector>

// The cosines and sines of `n` equal steps round a full circle (or half of
// one), n + 1 of them, the last the first again.
static void _glutCircle(int n, bool half, std::vector<double> &cosines, std::vector<double> &sines)
{
    cosines.assign(size_t(n) + 1, 0.0);
    sines.assign(size_t(n) + 1, 0.0);
    double step = (half ? M_PI : 2.0 * M_PI) / n;
    for (int i = 0; i <= n; i++) {
        cosines[size_t(i)] = std::cos(step * i);
        sines[size_t(i)] = std::sin(step * i);
    }
    if (!half) {
        cosines[size_t(n)] = cosines[0];
        sines[size_t(n)] = sines[0];
    }
}

// The cube.

static const GLdouble _glutCubeNormals[6][3] = {{1, 0, 0},  {0, 1, 0},  {0, 0, 1},
                                                {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
// Each face's corners, counter-clockwise seen from outside, as signs.
static const int _glutCubeFaces[6][4][3] = {
    {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
    {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}},
    {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
    {{-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}},
    {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}},
};

static void _glutCube(GLdouble size, GLenum mode)
{
    GLdouble half = size / 2.0;
    for (int f = 0; f < 6; f++) {
        glBegin(mode);
        glNormal3dv(_glutCubeNormals[f]);
        for (const int *corner : _glutCubeFaces[f])
            glVertex3d(corner[0] * half, corner[1] * half, corner[2] * half);
        glEnd();
    }
}

void glutWireCube(GLdouble size) { _glutCube(size, GL_LINE_LOOP); }
void glutSolidCube(GLdouble size) { _glutCube(size, GL_QUADS); }

// The sphere: `slices` round the z axis, `stacks` from the pole at +z to
// the one at -z.

static void _glutSpherePoint(GLdouble radius, double c1, double s1, double c2, double s2)
{
    GLdouble x = c1 * s2, y = s1 * s2, z = c2;
    glNormal3d(x, y, z);
    glVertex3d(x * radius, y * radius, z * radius);
}

void glutWireSphere(GLdouble radius, GLint slices, GLint stacks)
{
    if (slices < 1 || stacks < 1)
        return;
    std::vector<double> c1, s1, c2, s2;
    _glutCircle(slices, false, c1, s1);
    _glutCircle(stacks, true, c2, s2);
    for (int i = 1; i < stacks; i++) {
        glBegin(GL_LINE_LOOP);
        for (int j = 0; j < slices; j++)
            _glutSpherePoint(radius, c1[size_t(j)], s1[size_t(j)], c2[size_t(i)], s2[size_t(i)]);
        glEnd();
    }
    for (int j = 0; j < slices; j++) {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= stacks; i++)
            _glutSpherePoint(radius, c1[size_t(j)], s1[size_t(j)], c2[size_t(i)], s2[size_t(i)]);
        glEnd();
    }
}

void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    if (slices < 1 || stacks < 1)
        return;
    std::vector<double> c1, s1, c2, s2;
    _glutCircle(slices, false, c1, s1);
    _glutCircle(stacks, true, c2, s2);
    for (int i = 0; i < stacks; i++) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= slices; j++) {
            _glutSpherePoint(radius, c1[size_t(j)], s1[size_t(j)], c2[size_t(i)], s2[size_t(i)]);
            _glutSpherePoint(radius, c1[size_t(j)], s1[size_t(j)], c2[size_t(i) + 1],
                             s2[size_t(i) + 1]);
        }
        glEnd();
    }
}

// The cone: its base a circle of radius `base` at z = 0, its tip at
// z = `height`; `stacks` rings up its side.

void glutWireCone(GLdouble base, GLdouble height, GLint slices, GLint stacks)
{
    if (slices < 1 || stacks < 1)
        return;
    std::vector<double> c, s;
    _glutCircle(slices, false, c, s);
    GLdouble side = std::sqrt(height * height + base * base);
    GLdouble nz = base / side, nr = height / side;
    for (int i = 0; i < stacks; i++) {
        GLdouble z = height * i / stacks, r = base * (stacks - i) / stacks;
        glBegin(GL_LINE_LOOP);
        for (int j = 0; j < slices; j++) {
            glNormal3d(c[size_t(j)] * nr, s[size_t(j)] * nr, nz);
            glVertex3d(c[size_t(j)] * r, s[size_t(j)] * r, z);
        }
        glEnd();
    }
    glBegin(GL_LINES);
    for (int j = 0; j < slices; j++) {
        glNormal3d(c[size_t(j)] * nr, s[size_t(j)] * nr, nz);
        glVertex3d(c[size_t(j)] * base, s[size_t(j)] * base, 0.0);
        glVertex3d(0.0, 0.0, height);
    }
    glEnd();
}

void glutSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks)
{
    if (slices < 1 || stacks < 1)
        return;
    std::vector<double> c, s;
    _glutCircle(slices, false, c, s);
    GLdouble side = std::sqrt(height * height + base * base);
    GLdouble nz = base / side, nr = height / side;
    // the base, facing down
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0.0, 0.0, -1.0);
    glVertex3d(0.0, 0.0, 0.0);
    for (int j = slices; j >= 0; j--)
        glVertex3d(c[size_t(j)] * base, s[size_t(j)] * base, 0.0);
    glEnd();
    for (int i = 0; i < stacks; i++) {
        GLdouble z0 = height * i / stacks, r0 = base * (stacks - i) / stacks;
        GLdouble z1 = height * (i + 1) / stacks, r1 = base * (stacks - i - 1) / stacks;
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= slices; j++) {
            glNormal3d(c[size_t(j)] * nr, s[size_t(j)] * nr, nz);
            glVertex3d(c[size_t(j)] * r1, s[size_t(j)] * r1, z1);
            glVertex3d(c[size_t(j)] * r0, s[size_t(j)] * r0, z0);
        }
        glEnd();
    }
}

// The torus: a tube of radius `innerRadius` round a circle of radius
// `outerRadius` about the z axis; `sides` round the tube, `rings` round the
// axis.

static void _glutTorusPoint(GLdouble inner, GLdouble outer, double cr, double sr, double cs,
                            double ss)
{
    glNormal3d(cr * cs, sr * cs, ss);
    GLdouble distance = outer + inner * cs;
    glVertex3d(cr * distance, sr * distance, inner * ss);
}

void glutWireTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings)
{
    if (sides < 1 || rings < 1)
        return;
    std::vector<double> cr, sr, cs, ss;
    _glutCircle(rings, false, cr, sr);
    _glutCircle(sides, false, cs, ss);
    for (int r = 0; r < rings; r++) {
        glBegin(GL_LINE_LOOP);
        for (int s = 0; s < sides; s++)
            _glutTorusPoint(innerRadius, outerRadius, cr[size_t(r)], sr[size_t(r)], cs[size_t(s)],
                            ss[size_t(s)]);
        glEnd();
    }
    for (int s = 0; s < sides; s++) {
        glBegin(GL_LINE_LOOP);
        for (int r = 0; r < rings; r++)
            _glutTorusPoint(innerRadius, outerRadius, cr[size_t(r)], sr[size_t(r)], cs[size_t(s)],
                            ss[size_t(s)]);
        glEnd();
    }
}

void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings)
{
    if (sides < 1 || rings < 1)
        return;
    std::vector<double> cr, sr, cs, ss;
    _glutCircle(rings, false, cr, sr);
    _glutCircle(sides, false, cs, ss);
    for (int s = 0; s < sides; s++) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int r = 0; r <= rings; r++) {
            _glutTorusPoint(innerRadius, outerRadius, cr[size_t(r)], sr[size_t(r)],
                            cs[size_t(s) + 1], ss[size_t(s) + 1]);
            _glutTorusPoint(innerRadius, outerRadius, cr[size_t(r)], sr[size_t(r)], cs[size_t(s)],
                            ss[size_t(s)]);
        }
        glEnd();
    }
}
