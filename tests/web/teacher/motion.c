/* Passive motion, motion and the mouse: a dot follows the pointer, green
 * while no button is held and red during a drag. */
#include <GL/glut.h>
#include <stdio.h>

/* The mouse callbacks keep the pointer's position and button state in these shared variables,
   print a flushed trace line and ask for a redisplay, and display draws from the variables alone.
   The dot starts at (-10, -10), so its square spans -14 to -6 and stays out of view until a motion
   callback moves it. */
static int dot_x = -10, dot_y = -10, dragging = 0;

static void display(void)
{
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (dragging)
        glColor3f(1.0f, 0.2f, 0.2f);
    else
        glColor3f(0.2f, 1.0f, 0.2f);
    glRectf((float)(dot_x - 4), (float)(dot_y - 4), (float)(dot_x + 4), (float)(dot_y + 4));
    glutSwapBuffers();
}

static void reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    /* Bottom and top are swapped so that y grows downwards, as in GLUT's mouse coordinates, and
       the dot needs no conversion. */
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
}

static void follow(const char *what, int x, int y)
{
    printf("%s %d %d\n", what, x, y);
    fflush(stdout);
    dot_x = x;
    dot_y = y;
    glutPostRedisplay();
}

static void passive(int x, int y) { follow("passive", x, y); }
static void motion(int x, int y) { follow("motion", x, y); }

static void mouse(int button, int state, int x, int y)
{
    /* A press changes the colour only; dot_x and dot_y wait for the next motion report. */
    dragging = state == GLUT_DOWN;
    printf("mouse %d %s at %d %d\n", button, dragging ? "down" : "up", x, y);
    fflush(stdout);
    glutPostRedisplay();
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(200, 150);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Teacher motion");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutPassiveMotionFunc(passive);
    glutMotionFunc(motion);
    glutMouseFunc(mouse);
    glutMainLoop();
    return 0;
}
