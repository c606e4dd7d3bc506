/* Every key callback, with the modifiers held, on a window that ignores a
 * held key's repeats until the key r makes it report them. */
#include <GL/glut.h>
#include <stdio.h>

static void display(void)
{
    glClearColor(0.3f, 0.5f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

static void report(const char *what, int key, int x, int y)
{
    printf("%s %d at %d %d modifiers %d\n", what, key, x, y, glutGetModifiers());
    fflush(stdout);
}

static void keyDown(unsigned char key, int x, int y)
{
    report("key down", key, x, y);
    if (key == 'r')
        glutIgnoreKeyRepeat(0);
}
static void keyUp(unsigned char key, int x, int y) { report("key up", key, x, y); }
static void specialDown(int key, int x, int y) { report("special down", key, x, y); }
static void specialUp(int key, int x, int y) { report("special up", key, x, y); }

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(160, 120);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Teacher keys");
    glutDisplayFunc(display);
    glutKeyboardFunc(keyDown);
    glutKeyboardUpFunc(keyUp);
    glutSpecialFunc(specialDown);
    glutSpecialUpFunc(specialUp);
    glutIgnoreKeyRepeat(1);
    glutMainLoop();
    return 0;
}
