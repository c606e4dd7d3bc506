/* The entry and visibility callbacks of a window and of its subwindow,
 * which the key h hides and shows. */
#include <GL/glut.h>
#include <stdio.h>

static int main_window, sub_window;
static int sub_hidden = 0;

static void display(void)
{
    glClearColor(0.2f, 0.2f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

static void display_sub(void)
{
    glClearColor(0.8f, 0.5f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

/* What each window was last told; freeglut on X tells each crossing, and
 * a subwindow's hiding, twice, so the program reports the changes. */
static int inside[3], shown[3];

static void entry(int state)
{
    int window = glutGetWindow();
    if (inside[window] == state + 1)
        return;
    inside[window] = state + 1;
    printf("entry %d %s\n", window, state == GLUT_ENTERED ? "entered" : "left");
    fflush(stdout);
}

static void visibility(int state)
{
    int window = glutGetWindow();
    if (shown[window] == state + 1)
        return;
    shown[window] = state + 1;
    printf("visibility %d %s\n", window, state == GLUT_VISIBLE ? "visible" : "not visible");
    fflush(stdout);
}

static void keyboard(unsigned char key, int x, int y)
{
    (void)x;
    (void)y;
    if (key != 'h')
        return;
    sub_hidden = !sub_hidden;
    glutSetWindow(sub_window);
    if (sub_hidden)
        glutHideWindow();
    else
        glutShowWindow();
    glutSetWindow(main_window);
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(200, 160);
    glutInitWindowPosition(100, 100);
    main_window = glutCreateWindow("Teacher entry");
    glutDisplayFunc(display);
    glutEntryFunc(entry);
    glutVisibilityFunc(visibility);
    glutKeyboardFunc(keyboard);
    sub_window = glutCreateSubWindow(main_window, 100, 40, 80, 80);
    glutDisplayFunc(display_sub);
    glutEntryFunc(entry);
    glutVisibilityFunc(visibility);
    glutMainLoop();
    return 0;
}
