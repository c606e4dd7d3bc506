/* text: GLUT's bitmap fonts, each a line of text at a raster position in a
   window's pixels, a string of two lines placed by a perspective, and a
   line of stroke text under a matrix.
   At the start it prints each font's length of the sample string, its
   height and the width of a few characters (a control character and two
   beyond ASCII among them); each reshape prints its size. */
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <stdio.h>

static const unsigned char sample[] = "Sphinx of black quartz, judge my vow!";

static void *const fonts[] = {GLUT_BITMAP_8_BY_13,        GLUT_BITMAP_9_BY_15,
                              GLUT_BITMAP_TIMES_ROMAN_10, GLUT_BITMAP_TIMES_ROMAN_24,
                              GLUT_BITMAP_HELVETICA_10,   GLUT_BITMAP_HELVETICA_12,
                              GLUT_BITMAP_HELVETICA_18};
static const char *const names[] = {"8_BY_13",        "9_BY_15",      "TIMES_ROMAN_10",
                                    "TIMES_ROMAN_24", "HELVETICA_10", "HELVETICA_12",
                                    "HELVETICA_18"};
enum { fontCount = sizeof fonts / sizeof fonts[0] };

static int width = 1, height = 1;

static void reshape(int w, int h)
{
    width = w;
    height = h;
    printf("We got a \"reshape(%d, %d)\" event\n", w, h);
    fflush(stdout);
    glViewport(0, 0, w, h);
}

static void display(void)
{
    int i;
    const char *c;
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    /* each font on a line of its own, in window pixels */
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (i = 0; i < fontCount; i++) {
        glColor3f(1.0f, 1.0f - 0.1f * (float)i, 0.3f + 0.1f * (float)i);
        glRasterPos2i(10, height - 24 - 30 * i);
        glutBitmapString(fonts[i], sample);
    }
    /* a raster position left of the window is invalid: nothing is drawn
       from it, not even where the string would come into the window */
    glColor3f(1.0f, 0.0f, 0.0f);
    glRasterPos2i(-40, 60);
    glutBitmapString(GLUT_BITMAP_9_BY_15, (const unsigned char *)"not drawn at all");

    /* character by character, from a point between pixels */
    glColor3f(0.4f, 1.0f, 0.4f);
    glRasterPos2f(10.5f, 20.25f);
    for (c = "glutBitmapCharacter 0123456789"; *c; c++)
        glutBitmapCharacter(GLUT_BITMAP_9_BY_15, *c);

    /* a raster position placed by a perspective and a turned view */
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50.0, (double)width / height, 1.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 4.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glRotatef(20.0f, 0.0f, 0.0f, 1.0f);
    glColor3f(0.6f, 0.8f, 1.0f);
    glRasterPos3f(0.3f, -0.6f, 0.5f);
    glutBitmapString(GLUT_BITMAP_HELVETICA_12, (const unsigned char *)"two lines\nof text");

    /* stroke text, scaled down and turned */
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(220.0f, 30.0f, 0.0f);
    glRotatef(10.0f, 0.0f, 0.0f, 1.0f);
    glScalef(0.15f, 0.15f, 0.15f);
    glColor3f(1.0f, 0.5f, 0.5f);
    glutStrokeString(GLUT_STROKE_MONO_ROMAN, (const unsigned char *)"MONO 42");
    glutSwapBuffers();
}

int main(int argc, char **argv)
{
    int i;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(400, 300);
    glutInitWindowPosition(60, 60);
    glutCreateWindow("Text");
    for (i = 0; i < fontCount; i++)
        printf(
            "%s: length %d, height %d, widths of i W space %d %d %d, of 0 1 128 233 %d %d %d %d\n",
            names[i], glutBitmapLength(fonts[i], sample), glutBitmapHeight(fonts[i]),
            glutBitmapWidth(fonts[i], 'i'), glutBitmapWidth(fonts[i], 'W'),
            glutBitmapWidth(fonts[i], ' '), glutBitmapWidth(fonts[i], 0),
            glutBitmapWidth(fonts[i], 1), glutBitmapWidth(fonts[i], 128),
            glutBitmapWidth(fonts[i], 233));
    printf("MONO_ROMAN: length %d, height %.2f, widths of i W %d %d\n",
           glutStrokeLength(GLUT_STROKE_MONO_ROMAN, sample),
           glutStrokeHeight(GLUT_STROKE_MONO_ROMAN), glutStrokeWidth(GLUT_STROKE_MONO_ROMAN, 'i'),
           glutStrokeWidth(GLUT_STROKE_MONO_ROMAN, 'W'));
    fflush(stdout);
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
