// The orbit scene's drawing functions, for velmora's tests.  Each draws its
// body (or ring) centred on the current origin in the current frame and
// leaves the frame unchanged and its colour current.
#pragma once

void sun();
void planet();
void moon1();
void moon2();
void satellite();
void orbit(float radius);
