// What the benchmark measures: each program beside its floor, the drag
// path through each kind of window and the trace lines it gives, and the
// pixels of a first frame.
#include "bench.h"

#include <algorithm>

#ifndef GYROLET_PATH
// A path given by the build takes precedence over this fallback, and likewise for the two below.
#define GYROLET_PATH ""
#endif
#ifndef VELMORA_PATH
#define VELMORA_PATH ""
#endif
#ifndef TABRIN_PATH
#define TABRIN_PATH ""
#endif

// Within a pair the program comes first and its floor second. The shape picks the drag path, the
// expected lines and the first-frame pixels, so both halves of a pair must have the same one.
std::vector<Pair> pairs()
{
    // Both viewer floors share this window entry and one executable; the argument tells them
    // apart. The subjects keep the pointer, so the entry must outlive them.
    const ProgramEntry *floor = &programEntry("floor");
    return {
        {{"gyrolet",
          GYROLET_PATH,
          {},
          &programEntry("gyrolet"),
          viewerShape,
          "display",
          "_gluiDisplay"},
         {"floor gyrolet",
          FLOOR_PATH,
          {"gyrolet"},
          floor,
          viewerShape,
          "display",
          "sliderDisplay"}},
        {{"velmora",
          VELMORA_PATH,
          {},
          &programEntry("velmora"),
          viewerShape,
          "display",
          "_gluiDisplay"},
         {"floor velmora",
          FLOOR_PATH,
          {"velmora"},
          floor,
          viewerShape,
          "display",
          "sliderDisplay"}},
        {{"tabrin", TABRIN_PATH, {}, &programEntry("tabrin"), boxShape, "display", ""},
         {"floor boxes",
          FLOOR_BOXES_PATH,
          {},
          &programEntry("floor_boxes"),
          boxShape,
          "display",
          ""}},
    };
}

// A viewer's px counts from the left edge of the slider, a box program's from the left edge of the
// window. The height is fixed, so drags are purely horizontal.
void rootOf(const Instance &in, int px, int &rootX, int &rootY)
{
    const ProgramEntry &window = *in.subject->window;
    if (in.subject->shape == viewerShape) {
        rootX = window.left + sliderLeft + px;
        rootY = window.top + sliderMiddle;
    } else {
        rootX = window.left + px;
        rootY = window.top + boxRowY;
    }
}

std::string knobLine(int knob) { return sliderLine(1, kitFraction(knob, trackLength)); }

std::string dragLine(const Instance &in, int px)
{
    if (in.subject->shape == boxShape)
        return motionLine(px, boxRowY);
    // The offset carries over where the press caught the knob: with an offset of 2, px 100 puts it
    // at 102. Beyond either end of the track it stays at the end.
    int knob = std::clamp(px + in.knobOffset, knobLowest, knobLowest + knobSpan);
    return knobLine(knob);
}

// Moves the stored pointer by one pixel, so call it exactly once for each motion sent. At the high
// end the next point is high - 1.
int nextPoint(Instance &in)
{
    int low = in.subject->shape == viewerShape ? viewerLow : boxLow;
    int high = in.subject->shape == viewerShape ? viewerHigh : boxHigh;
    // A press may start outside the range, as after a hold that left the knob at the track's end;
    // comparing with >= and <= steers it back.
    if (in.pointerX >= high)
        in.direction = -1;
    else if (in.pointerX <= low)
        in.direction = 1;
    in.pointerX += in.direction;
    return in.pointerX;
}

// White where the scene has nothing, and the face of slider 1's track
// (viewers) or box 1 (tabrin).
bool firstFrameShown(Instance &in)
{
    // Reading from the root window works before the program's own window has been looked up, which
    // start does only afterwards.
    Window root = DefaultRootWindow(in.x->display);
    const ProgramEntry &window = *in.subject->window;
    int left = window.left, top = window.top;
    Rgb white{255, 255, 255};
    if (in.subject->shape == viewerShape) {
        int ox = left + 250, oy = top + 320; // the world's origin
        Rgb track = rgbOf(kitColour::trackFace);
        return near(in.x->pixel(root, ox, oy), white) &&
               near(in.x->pixel(root, ox + 1, oy), white) &&
               near(in.x->pixel(root, left + sliderLeft + 300, top + sliderMiddle), track) &&
               near(in.x->pixel(root, left + sliderLeft + 300, top + 70), track);
    }
    // White alone would also match a cleared window, so box 1's red is required too.
    return near(in.x->pixel(root, left + 700, top + 100), white) &&
           near(in.x->pixel(root, left + 701, top + 100), white) &&
           near(in.x->pixel(root, left + 100, top + 380), rgbOf(1, 0, 0));
}
