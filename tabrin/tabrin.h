// The box linkage editor's model, drawing, pointer and keyboard handling, shared by
// its main() and its tests.
#pragma once

// World: x 0..20 left to right, y 0..10 bottom to top, stretched to the window.
const int worldWidth = 20;
const int worldHeight = 10;
const int boxCount = 6; // boxes 1..6; entry 0 of every table is a sentinel

extern int windowHeight;                // main window height in pixels, 0 until the first reshape
extern int windowWidth;                 // main window width in pixels, 0 until the first reshape
extern float boxLength[boxCount + 1];   // width of each box in world units
extern float boxColor[boxCount + 1][3]; // colour of each box, the key of picking
extern float boxHorz[boxCount + 1];     // offset from the parent's left edge
extern int boxNumber;                   // box found by the last press, 0 for none
extern int mouseDownX;                  // pointer x at the last press or motion event
extern int selectedBox;                 // box the keyboard has selected, 0 for none

// Drawing (boxes.cpp).
void drawBox(int boxNumber);
void box1();
void box2();
void box3();
void box4();
void box5();
void box6();
void drawScene(); // the whole picture into the current draw buffer, no swap
void display();
void reshape(int width, int height);

// Pointer handling (picking.cpp).
int boxOfColour(const float rgb[3]);
float worldMovement(int pixels, int width);
void keepInRoom(int box);
int boxParent(int box); // the box that `box` stands on, 0 for box 1 and for no box
void mouse(int button, int state, int x, int y);
void motion(int x, int y);

// Keyboard handling (keyboard.cpp).
int nextBox(int box, int direction); // 1..6 after (+1) or before (-1) `box`, round; from 0: 1 or 6
void keyboard(unsigned char key, int x, int y);
void special(int key, int x, int y);
void drawSelection(); // the selected box's outline over the picture; nothing with none
