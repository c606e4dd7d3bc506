// GLUT's teapot: the Utah teapot, Newell's Bezier patches, evaluated on a
// grid as GL's two-dimensional evaluators would (glMap2, glEvalMesh2 with
// automatic normals), and drawn with glBegin and glEnd.
//
// The teapot's body, lid and rim are surfaces of revolution, each a
// profile of four control points swept round in four quarters; its handle
// and spout are two halves each, mirrored in the plane y = 0.  The patch
// data is the published teapot's, a quarter or a half of each piece, the
// rest its mirror images.  Seen from the front the teapot stands with its
// lid up (y), its spout to the right (x), halfway between its bottom and
// the top of its knob at the origin; `size` scales it, on the vertices
// themselves, so that its normals stay of unit length.
#include <GL/gl.h>
#include <GL/glut.h>
#include <cmath>

namespace {

struct Point {
    double x, y, z;
};

// Profiles of the pieces that turn round the axis: four points each,
// (radius, height), from the first row of the patch to the last.
struct Profile {
    double r[4], z[4];
    double sweep; // the second control point's share of the radius
};

const Profile turnedPieces[] = {
    {{1.4, 1.3375, 1.4375, 1.5}, {2.4, 2.53125, 2.53125, 2.4}, 0.56}, // rim
    {{1.5, 1.75, 2.0, 2.0}, {2.4, 1.875, 1.35, 0.9}, 0.56},           // body, upper
    {{2.0, 2.0, 1.5, 1.5}, {0.9, 0.45, 0.225, 0.15}, 0.56},           // body, lower
    {{0.0, 0.8, 0.0, 0.2}, {3.15, 3.15, 2.85, 2.7}, 0.5625},          // lid, knob
    {{0.2, 0.4, 1.3, 1.3}, {2.7, 2.55, 2.55, 2.4}, 0.56},             // lid
    {{1.5, 1.5, 1.425, 0.0}, {0.15, 0.075, 0.0, 0.0}, 0.56},          // bottom
};

// The handle and the spout, the halves at y <= 0: rows of four points.
const Point handleAndSpout[4][4][4] = {
    // handle, upper
    {{{-1.6, 0, 2.025}, {-1.6, -0.3, 2.025}, {-1.5, -0.3, 2.25}, {-1.5, 0, 2.25}},
     {{-2.3, 0, 2.025}, {-2.3, -0.3, 2.025}, {-2.5, -0.3, 2.25}, {-2.5, 0, 2.25}},
     {{-2.7, 0, 2.025}, {-2.7, -0.3, 2.025}, {-3.0, -0.3, 2.25}, {-3.0, 0, 2.25}},
     {{-2.7, 0, 1.8}, {-2.7, -0.3, 1.8}, {-3.0, -0.3, 1.8}, {-3.0, 0, 1.8}}},
    // handle, lower
    {{{-2.7, 0, 1.8}, {-2.7, -0.3, 1.8}, {-3.0, -0.3, 1.8}, {-3.0, 0, 1.8}},
     {{-2.7, 0, 1.575}, {-2.7, -0.3, 1.575}, {-3.0, -0.3, 1.35}, {-3.0, 0, 1.35}},
     {{-2.5, 0, 1.125}, {-2.5, -0.3, 1.125}, {-2.65, -0.3, 0.9375}, {-2.65, 0, 0.9375}},
     {{-2.0, 0, 0.9}, {-2.0, -0.3, 0.9}, {-1.9, -0.3, 0.6}, {-1.9, 0, 0.6}}},
    // spout, lower
    {{{1.7, 0, 1.425}, {1.7, -0.66, 1.425}, {1.7, -0.66, 0.6}, {1.7, 0, 0.6}},
     {{2.6, 0, 1.425}, {2.6, -0.66, 1.425}, {3.1, -0.66, 0.825}, {3.1, 0, 0.825}},
     {{2.3, 0, 2.1}, {2.3, -0.25, 2.1}, {2.4, -0.25, 2.025}, {2.4, 0, 2.025}},
     {{2.7, 0, 2.4}, {2.7, -0.25, 2.4}, {3.3, -0.25, 2.4}, {3.3, 0, 2.4}}},
    // spout, upper
    {{{2.7, 0, 2.4}, {2.7, -0.25, 2.4}, {3.3, -0.25, 2.4}, {3.3, 0, 2.4}},
     {{2.8, 0, 2.475}, {2.8, -0.25, 2.475}, {3.525, -0.25, 2.49375}, {3.525, 0, 2.49375}},
     {{2.9, 0, 2.475}, {2.9, -0.15, 2.475}, {3.45, -0.15, 2.5125}, {3.45, 0, 2.5125}},
     {{2.8, 0, 2.4}, {2.8, -0.15, 2.4}, {3.2, -0.15, 2.4}, {3.2, 0, 2.4}}},
};

// The cubic Bernstein weights at t, and their derivatives.
void bernstein(double t, double *b, double *d)
{
    double s = 1.0 - t;
    b[0] = s * s * s;
    b[1] = 3.0 * t * s * s;
    b[2] = 3.0 * t * t * s;
    b[3] = t * t * t;
    d[0] = -3.0 * s * s;
    d[1] = 3.0 * s * s - 6.0 * t * s;
    d[2] = 6.0 * t * s - 3.0 * t * t;
    d[3] = 3.0 * t * t;
}

// The patch's point at (u, v), and the normal there: the cross product of
// the derivatives along u and along v (u runs along a row, v from row to
// row), normalised.
Point point(const Point (&patch)[4][4], double u, double v, Point *normal)
{
    double bu[4], du[4], bv[4], dv[4];
    bernstein(u, bu, du);
    bernstein(v, bv, dv);
    Point p = {0, 0, 0}, pu = {0, 0, 0}, pv = {0, 0, 0};
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++) {
            const Point &c = patch[row][column];
            double w = bv[row] * bu[column], wu = bv[row] * du[column], wv = dv[row] * bu[column];
            p = {p.x + w * c.x, p.y + w * c.y, p.z + w * c.z};
            pu = {pu.x + wu * c.x, pu.y + wu * c.y, pu.z + wu * c.z};
            pv = {pv.x + wv * c.x, pv.y + wv * c.y, pv.z + wv * c.z};
        }
    Point n = {pu.y * pv.z - pu.z * pv.y, pu.z * pv.x - pu.x * pv.z, pu.x * pv.y - pu.y * pv.x};
    double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    *normal = length > 0.0 ? Point{n.x / length, n.y / length, n.z / length} : Point{0, 0, 0};
    return p;
}

// The point at (u, v) and its normal to GL.  Where a row shrinks to a
// point (the knob's top, the bottom's middle) the derivative along u
// vanishes, and the normal is the one next to it, a step into the patch.
void evaluate(const Point (&patch)[4][4], double u, double v, double scale)
{
    Point n;
    Point p = point(patch, u, v, &n);
    if (n.x == 0.0 && n.y == 0.0 && n.z == 0.0)
        point(patch, u, v < 0.5 ? v + 1e-3 : v - 1e-3, &n);
    // the patches' z up is the teapot's y
    glNormal3d(n.x, n.z, -n.y);
    glVertex3d(p.x * scale, (p.z - 1.575) * scale, -p.y * scale);
}

// A patch on a grid of `grid` steps each way: quad strips for a solid
// teapot, lines along u and along v for a wire one.
void drawPatch(const Point (&patch)[4][4], int grid, bool solid, double scale)
{
    double step = 1.0 / grid;
    if (solid) {
        for (int j = 0; j < grid; j++) {
            glBegin(GL_QUAD_STRIP);
            for (int i = 0; i <= grid; i++) {
                evaluate(patch, j * step, i * step, scale);
                evaluate(patch, (j + 1) * step, i * step, scale);
            }
            glEnd();
        }
        return;
    }
    for (int i = 0; i <= grid; i++) {
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j <= grid; j++)
            evaluate(patch, i * step, j * step, scale);
        glEnd();
    }
    for (int j = 0; j <= grid; j++) {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= grid; i++)
            evaluate(patch, i * step, j * step, scale);
        glEnd();
    }
}

// A patch and its mirror images: in y (its rows' order reversed, so that
// the mirrored patch faces outwards too), and when `four`, in x and in both.
void drawMirrored(const Point (&patch)[4][4], bool four, int grid, bool solid, double scale)
{
    const double signs[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int m = 0; m < (four ? 4 : 2); m++) {
        double sx = signs[m][0], sy = signs[m][1];
        bool reverse = sx * sy < 0.0;
        Point copy[4][4];
        for (int row = 0; row < 4; row++)
            for (int column = 0; column < 4; column++) {
                const Point &c = patch[row][reverse ? 3 - column : column];
                copy[row][column] = {c.x * sx, c.y * sy, c.z};
            }
        drawPatch(copy, grid, solid, scale);
    }
}

void teapot(GLdouble size, int grid, bool solid)
{
    for (const Profile &piece : turnedPieces) {
        Point patch[4][4];
        for (int row = 0; row < 4; row++) {
            double r = piece.r[row], z = piece.z[row], k = piece.sweep * r;
            patch[row][0] = {r, 0.0, z};
            patch[row][1] = {r, -k, z};
            patch[row][2] = {k, -r, z};
            patch[row][3] = {0.0, -r, z};
        }
        drawMirrored(patch, true, grid, solid, 0.5 * size);
    }
    for (const auto &patch : handleAndSpout)
        drawMirrored(patch, false, grid, solid, 0.5 * size);
}

} // namespace

void glutWireTeapot(GLdouble size) { teapot(size, 10, false); }
void glutSolidTeapot(GLdouble size) { teapot(size, 7, true); }
