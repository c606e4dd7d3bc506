/* What glutGet and glutDeviceGet report about a window, printed on the key
 * q; the key f asks for full screen, and every reshape is printed. */
#include <GL/glut.h>
#include <stdio.h>

/* Opens a window with known settings and a two-entry menu, then prints what GLUT reports about
   them when q is pressed. Choosing a menu entry has no effect. */
static void menu(int value) { (void)value; }

static void display(void)
{
    glClearColor(0.4f, 0.2f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

static void reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    printf("reshape %d %d\n", width, height);
    fflush(stdout);
}

static void query(void)
{
    /* These queries read the current window, which during a keyboard callback is the one that
       received the key. */
    printf("window %d %d size %d %d\n", glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y),
           glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    /* GLUT gives a top-level window the parent 0, and no subwindow is created here, so both
       numbers should be 0. */
    printf("parent %d children %d\n", glutGet(GLUT_WINDOW_PARENT),
           glutGet(GLUT_WINDOW_NUM_CHILDREN));
    /* These are the values main requested before creating the window, so they stay 220 by 140 even
       when full screen changes the size printed above. */
    printf("init %d %d size %d %d mode %d\n", glutGet(GLUT_INIT_WINDOW_X),
           glutGet(GLUT_INIT_WINDOW_Y), glutGet(GLUT_INIT_WINDOW_WIDTH),
           glutGet(GLUT_INIT_WINDOW_HEIGHT), glutGet(GLUT_INIT_DISPLAY_MODE));
    printf("double %d rgba %d red %d green %d blue %d\n", glutGet(GLUT_WINDOW_DOUBLEBUFFER),
           glutGet(GLUT_WINDOW_RGBA), glutGet(GLUT_WINDOW_RED_SIZE),
           glutGet(GLUT_WINDOW_GREEN_SIZE), glutGet(GLUT_WINDOW_BLUE_SIZE));
    printf("elapsed %d cursor %d menu items %d\n", glutGet(GLUT_ELAPSED_TIME),
           glutGet(GLUT_WINDOW_CURSOR), glutGet(GLUT_MENU_NUM_ITEMS));
    /* the number of mouse buttons is the X server's on the desktop */
    printf("keyboard %d mouse %d\n", glutDeviceGet(GLUT_HAS_KEYBOARD),
           glutDeviceGet(GLUT_HAS_MOUSE));
    /* glutMainLoop keeps running, so without the flush, output into a pipe could sit in the
       buffer. */
    fflush(stdout);
}

static void keyboard(unsigned char key, int x, int y)
{
    (void)x;
    (void)y;
    if (key == 'q')
        query();
    else if (key == 'f')
        glutFullScreen();
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(220, 140);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Teacher query");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSetCursor(GLUT_CURSOR_CROSSHAIR);
    /* The new menu becomes the current one, so the entries and the button attachment below apply
       to it. */
    glutCreateMenu(menu);
    glutAddMenuEntry("One", 1);
    glutAddMenuEntry("Two", 2);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMainLoop();
    return 0;
}
