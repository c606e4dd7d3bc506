// gyrolet and velmora as the user meets them: the real programs on their own
// virtual X server, worked through real X input events (XTest), judged by
// their trace lines and by the pixels on the screen.
#include <gtest/gtest.h> // before any X11 header

#include "program.h"
#include "view_mapping.h"
#include "xdriver.h"
#include "xserver.h"

#include <X11/keysym.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const Rgb white{255, 255, 255};

// One slider dragged 108 pixels to the right from the start of its track,
// which makes its Fraction 108/431 (about a quarter): a point of the member
// it moves, at its new place, and a point of that member at rest, which it
// has left.
struct Drag {
    int slider;
    const char *member;
    Rgb colour;
    Point moved;
    Point vacated;
};

struct Viewer {
    const char *name; // its row in the table of programs
    const char *path;
    Rgb bigRing; // colour of the outline of radius 3 around the origin
    std::vector<Drag> drags;
};

void PrintTo(const Viewer &viewer, std::ostream *out) { *out << viewer.name; }

const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, magenta{255, 0, 255},
    grey = rgbOf(0.7f, 0.7f, 0.7f);

const Viewer viewers[] = {
    {"gyrolet",
     GYROLET_PATH,
     red,
     {
         // Travel: the small ring follows its centre to the top of the large circle.
         {1, "small ring", blue, {-0.0109, 3.75}, {3, 0.75}},
         // Spin: the green ellipse turns up around the travelling point.
         {2, "green ellipse", green, {2.9965, 0.95}, {3.95, 0}},
         {3, "small circle", green, {2.9945, 1.8}, {4.5, 0.3}},
         {4, "magenta ellipse", magenta, {4.4982, 0.5}, {4.8, 0.1}},
     }},
    {"velmora",
     VELMORA_PATH,
     grey,
     {
         {1, "planet", red, {-0.0109, 3.2}, {3.2, 0}},
         {2, "first moon", green, {2.9965, 0.95}, {3.95, 0}},
         // The satellite's inner end covers the second moon's outer side (at
         // rest and moved): probe the moon on its inner side.
         {3, "second moon", blue, {2.9945, 1.4}, {4.4, 0}},
         {4, "satellite", magenta, {4.4982, 0.5}, {4.8, 0.1}},
     }},
};

// The trace line of slider `slider` with its knob at `knob` on the 480-pixel
// track of a 500-pixel window.
std::string knobLine(int slider, int knob) { return sliderLine(slider, kitFraction(knob, 480)); }

// The knob of a slider at the start of its track: slider n's subwindow lies
// at (10, 20 (n - 1)), 20 rows high, and the knob is centred 23 pixels in.
int knobX() { return 10 + kitKnob::lowest; }
int sliderRow(int slider) { return 20 * (slider - 1) + 10; }

// Whether every slider shows at its place in a picture of the main window
// (see RunningViewer::slidersLaidOut).
bool slidersInPlace(const Image &image)
{
    for (int slider = 1; slider <= 4; ++slider) {
        int row = sliderRow(slider);
        Rgb start = image.at(10, row);
        if (near(start, white) || near(start, {0, 0, 0}) ||
            near(image.at(image.width - 11, row), white) || !near(image.at(9, row), white) ||
            !near(image.at(image.width - 10, row), white))
            return false;
    }
    return true;
}

// Pixels in the top 60 rows of a picture of the main window, within 10
// columns of either side, that are not white.
int dirtyMarginsOf(const Image &image)
{
    int dirty = 0;
    for (int row = 0; row < 60 && row < image.height; ++row)
        for (int column = 0; column < 10; ++column)
            dirty += !near(image.at(column, row), white) +
                     !near(image.at(image.width - 1 - column, row), white);
    return dirty;
}

// What is wrong with a picture of the main window that should be whole at
// width x height, or "" (see RunningViewer::pictureFlaws).
std::string flawsOf(const Image &image, int width, int height, Rgb ring)
{
    std::ostringstream flaws;
    if (image.width != width || image.height != height) {
        flaws << " the window is " << image.width << " x " << image.height << ";";
        return flaws.str();
    }
    if (!slidersInPlace(image))
        flaws << " sliders not in place;";
    for (Point p : {Point{-3, 0}, Point{3, 0}, Point{0, 3}, Point{0, -3}})
        if (!showsNear(image, p, ring))
            flaws << " no outline at (" << p.x << ", " << p.y << ");";
    const struct {
        int column, row;
    } corners[] = {{0, 80}, {width - 1, 80}, {0, height - 1}, {width - 1, height - 1}};
    for (auto c : corners)
        if (!near(image.at(c.column, c.row), white))
            flaws << " pixel (" << c.column << ", " << c.row << ") is " << image.at(c.column, c.row)
                  << ";";
    if (dirtyMarginsOf(image) != 0)
        flaws << " margins beside the sliders not white;";
    return flaws.str();
}

// One viewer program started afresh on its own virtual X server, its window
// shown with the first picture and the sliders in place.
class RunningViewer {
protected:
    void start(const Viewer &viewer)
    {
        const ProgramEntry &entry = programEntry(viewer.name);
        program = std::make_unique<Program>(viewer.path, screen.display);
        window = x.findWindow(entry.title);
        ASSERT_NE(window, 0u) << "no window titled " << entry.title;
        ASSERT_TRUE(program->waitForLine(reshapeLine(entry.width, entry.height)))
            << program->linesSince(0);
        ASSERT_TRUE(slidersLaidOut(entry.width)) << "the sliders never took their places";
        ASSERT_TRUE(shows({3, 0}, viewer.bigRing)) << "no first picture";
    }

    // Waits until every slider shows at its place: its track drawn from
    // column 10 (a new window is black until it is drawn) and its subwindow
    // reaching column width - 11 (whose last column the track's bevel may
    // leave in the subwindow's black clear colour), with white beside it.
    bool slidersLaidOut(int width)
    {
        return waitUntil([&] {
            Image image = x.grab(window);
            return image.width == width && slidersInPlace(image);
        });
    }

    // Waits until the picture shows `colour` within a pixel of a world point.
    bool shows(Point world, Rgb colour)
    {
        return waitUntil([&] { return showsNear(x.grab(window), world, colour); });
    }

    // Pixels in the top 60 rows beside the sliders that are not white.
    int dirtyMargins() { return dirtyMarginsOf(x.grab(window)); }

    // What is wrong with the picture of the main window at width x height,
    // or "" once it is whole: the sliders in place, the radius-3 outline
    // around the origin at its four extremes for this size, and the clear
    // colour in every corner of the drawing area and in the margins beside
    // the sliders.  Waits for it within the bound and describes the last
    // picture seen.
    std::string pictureFlaws(int width, int height, Rgb ring)
    {
        std::string flaws;
        waitUntil([&] {
            flaws = flawsOf(x.grab(window), width, height, ring);
            return flaws.empty();
        });
        return flaws;
    }

    // Presses the knob of `slider` at the start of its track, waits for the
    // report (Fraction 0 stays 0) and releases the button.
    bool pressKnob(int slider)
    {
        x.moveTo(window, knobX(), sliderRow(slider));
        x.press();
        bool reported = program->waitForLine(sliderLine(slider, 0.0));
        x.release();
        return reported;
    }

    // Resizes the main window and waits for the trace of its reshape only,
    // not for a picture: the next event can come before the next frame.
    bool resizeTo(int width, int height)
    {
        return x.resize(window, width, height) && program->waitForLine(reshapeLine(width, height));
    }

    VirtualScreen screen;
    XDriver x{screen.display};
    std::unique_ptr<Program> program;
    Window window = 0;
};

class ViewerProgram : public RunningViewer, public testing::TestWithParam<Viewer> {
protected:
    void SetUp() override { start(GetParam()); }
};

struct DragCase {
    const Viewer *viewer;
    const Drag *drag;
};

void PrintTo(const DragCase &c, std::ostream *out)
{
    *out << c.viewer->name << " slider " << c.drag->slider;
}

std::vector<DragCase> dragCases()
{
    std::vector<DragCase> cases;
    for (const Viewer &viewer : viewers)
        for (const Drag &drag : viewer.drags)
            cases.push_back({&viewer, &drag});
    return cases;
}

class SliderDrag : public RunningViewer, public testing::TestWithParam<DragCase> {
protected:
    void SetUp() override { start(*GetParam().viewer); }
};

// From the scene at rest, a drag of one knob by 108 pixels traces the press
// (Fraction unchanged) and the motion (108/431) and moves that slider's
// member, and only the trace lines of that slider come.
TEST_P(SliderDrag, MovesItsMemberAndTracesTheFraction)
{
    const Drag &d = *GetParam().drag;
    size_t first = program->lines.size();
    x.moveTo(window, knobX(), sliderRow(d.slider));
    x.press();
    ASSERT_TRUE(program->waitForLine(sliderLine(d.slider, 0.0))) << program->linesSince(first);
    x.moveTo(window, knobX() + 108, sliderRow(d.slider));
    ASSERT_TRUE(program->waitForLine(knobLine(d.slider, kitKnob::lowest + 108)))
        << program->linesSince(first);
    x.release();
    for (size_t i = first; i < program->lines.size(); ++i)
        EXPECT_EQ(traceName(program->lines[i]), "slider" + std::to_string(d.slider))
            << "line " << program->lines[i];
    EXPECT_TRUE(shows(d.moved, d.colour))
        << d.member << " not moved to (" << d.moved.x << ", " << d.moved.y << ")";
    EXPECT_FALSE(showsNear(x.grab(window), d.vacated, d.colour))
        << d.member << " still at (" << d.vacated.x << ", " << d.vacated.y << ")";
    EXPECT_EQ(dirtyMargins(), 0);
}

// A knob dragged by 108 pixels, the window narrowed to 1 pixel and widened
// again: the scene still shows the member where the drag put it, and the
// knob stands where it stood, where a press reports the same Fraction.
TEST_P(SliderDrag, NarrowingToOnePixelAndBackKeepsSceneAndSliderTogether)
{
    const Drag &d = *GetParam().drag;
    size_t first = program->lines.size();
    x.moveTo(window, knobX(), sliderRow(d.slider));
    x.press();
    x.moveTo(window, knobX() + 108, sliderRow(d.slider));
    ASSERT_TRUE(program->waitForLine(knobLine(d.slider, kitKnob::lowest + 108)))
        << program->linesSince(first);
    x.release();
    ASSERT_TRUE(resizeTo(1, 1)) << program->linesSince(first);
    ASSERT_TRUE(resizeTo(500, 580)) << program->linesSince(first);
    EXPECT_TRUE(shows(d.moved, d.colour))
        << d.member << " not at (" << d.moved.x << ", " << d.moved.y << ") any more";
    // the subwindows take their sizes after the reshape's trace line
    ASSERT_TRUE(slidersLaidOut(500));
    x.moveTo(window, knobX() + 108, sliderRow(d.slider));
    x.press();
    x.release();
    EXPECT_TRUE(program->waitForLine(knobLine(d.slider, kitKnob::lowest + 108)))
        << program->linesSince(first);
}

TEST_P(ViewerProgram, OpensWithTheSceneAtRestBelowWhiteMargins)
{
    const ProgramEntry &entry = programEntry(GetParam().name);
    EXPECT_EQ(program->lines.front(), reshapeLine(entry.width, entry.height));
    int rootX, rootY, width, height;
    x.geometry(window, rootX, rootY, width, height);
    EXPECT_EQ(rootX, entry.left);
    EXPECT_EQ(rootY, entry.top);
    EXPECT_EQ(width, entry.width);
    EXPECT_EQ(height, entry.height);
    // The radius-3 outline around the origin at its four extremes: 50 pixels
    // per unit across and 52 up, the origin at column 250, 320 rows down.
    for (Point p : {Point{-3, 0}, Point{3, 0}, Point{0, 3}, Point{0, -3}})
        EXPECT_TRUE(shows(p, GetParam().bigRing)) << "(" << p.x << ", " << p.y << ")";
    for (const Drag &d : GetParam().drags)
        EXPECT_TRUE(shows(d.vacated, d.colour)) << d.member << " not at rest";
    Image image = x.grab(window);
    EXPECT_TRUE(near(image.at(20, 500), white)) << "background " << image.at(20, 500);
    EXPECT_EQ(dirtyMargins(), 0);
}

TEST_P(ViewerProgram, ReshapeRelaysTheSlidersAndStretchesThePicture)
{
    size_t first = program->lines.size();
    ASSERT_TRUE(x.resize(window, 700, 460));
    ASSERT_TRUE(program->waitForLine(reshapeLine(700, 460))) << program->linesSince(first);
    ASSERT_TRUE(slidersLaidOut(700)) << "the sliders do not reach 10 pixels short of the edge";
    // 70 pixels per unit across and 40 up, the origin at column 350, 260 rows down.
    for (Point p : {Point{-3, 0}, Point{3, 0}, Point{0, 3}, Point{0, -3}})
        EXPECT_TRUE(shows(p, GetParam().bigRing)) << "(" << p.x << ", " << p.y << ")";
    EXPECT_EQ(dirtyMargins(), 0);

    // Everything up to a later event's trace: one reshape line.
    x.moveTo(window, knobX(), sliderRow(1));
    x.press();
    ASSERT_TRUE(program->waitForLine(sliderLine(1, 0.0))) << program->linesSince(first);
    x.release();
    int reshapes = 0;
    for (size_t i = first; i < program->lines.size(); ++i)
        reshapes += traceName(program->lines[i]) == "reshape";
    EXPECT_EQ(reshapes, 1) << program->linesSince(first);
}

// A window too low for a drawing area: the program keeps running, nothing of
// the scene shows beside the sliders, a slider still works, and the picture
// comes back whole when the window grows again.
TEST_P(ViewerProgram, SmallWindowKeepsRunningAndDrawsNoScene)
{
    size_t first = program->lines.size();
    ASSERT_TRUE(x.resize(window, 200, 50));
    ASSERT_TRUE(program->waitForLine(reshapeLine(200, 50))) << program->linesSince(first);
    EXPECT_TRUE(waitUntil([&] {
        Image image = x.grab(window);
        if (image.height != 50)
            return false;
        for (int row = 0; row < 50; ++row)
            for (int column = 0; column < 10; ++column)
                if (!near(image.at(column, row), white) ||
                    !near(image.at(199 - column, row), white))
                    return false;
        return true;
    })) << "the margins of a 200 x 50 window are not white";

    EXPECT_TRUE(pressKnob(1)) << program->linesSince(first);
    ASSERT_TRUE(resizeTo(500, 580)) << program->linesSince(first);
    EXPECT_EQ(pictureFlaws(500, 580, GetParam().bigRing), "") << "after growing again";
    EXPECT_TRUE(program->running());
}

// Resizing as a user dragging the window's border does, with slider presses
// between: each resize follows the trace of the event before it at once, so
// it can come before that event's frame, and each size that is checked must
// come whole, with no part of a frame drawn at an earlier size.  No slider
// subwindow gets narrower on the way to a checked size: that would expose
// the main window and have it drawn again, hiding a stale frame.
TEST_P(ViewerProgram, EveryResizeShowsTheWholePictureAtTheNewSize)
{
    const Rgb ring = GetParam().bigRing;
    size_t first = program->lines.size();
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int slider = (round - 1) % 4 + 1;
        // through a window too low for a drawing area and straight back
        ASSERT_TRUE(resizeTo(200, 50)) << program->linesSince(first);
        ASSERT_TRUE(resizeTo(500, 580)) << program->linesSince(first);
        ASSERT_EQ(pictureFlaws(500, 580, ring), "") << "500 x 580 after 200 x 50";
        // lower after a press, and back after another
        ASSERT_TRUE(pressKnob(slider)) << program->linesSince(first);
        ASSERT_TRUE(resizeTo(500, 320)) << program->linesSince(first);
        ASSERT_EQ(pictureFlaws(500, 320, ring), "") << "500 x 320 after a press";
        ASSERT_TRUE(pressKnob(slider)) << program->linesSince(first);
        ASSERT_TRUE(resizeTo(500, 580)) << program->linesSince(first);
        ASSERT_EQ(pictureFlaws(500, 580, ring), "") << "500 x 580 after a press";
    }
    EXPECT_TRUE(program->running());
}

const Rgb knobFace = rgbOf(kitColour::knobFace);

// One key, the knob position it leaves on a 480-pixel track (19.2 pixels a
// step, truncated), and where the slider's member then is: at rest (a
// Fraction of 0 or 1, no turn or a whole one), moved well away from it
// (turned by about 110 or 280 degrees; an ellipse looks the same turned by
// 180), or too close to tell.
enum Member { atRest, movedAway, tooClose };

struct KeyStep {
    KeySym key;
    const char *name;
    int knob;
    Member member;
};

const KeyStep keySteps[] = {
    {XK_Right, "Right", 42, tooClose},
    {XK_Up, "Up", 61, tooClose},
    {XK_Page_Up, "Page Up", 156, movedAway},
    {XK_End, "End", 454, atRest},
    {XK_Page_Down, "Page Down", 354, movedAway},
    {XK_Left, "Left", 334, tooClose},
    {XK_Down, "Down", 314, tooClose},
    {XK_Home, "Home", 23, atRest},
};

struct KeyCase {
    const Viewer *viewer;
    std::vector<int> sliders;
};

void PrintTo(const KeyCase &c, std::ostream *out) { *out << c.viewer->name; }

class SliderKeys : public RunningViewer, public testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override { start(*GetParam().viewer); }
};

// Real key events with the pointer over a slider, beside its knob, drive it
// to its ends and back: each key traces one line of that slider, the knob
// shows where the key put it, and the member turns with it.  The viewers
// share the shell: gyrolet's four sliders, and one of velmora's.
TEST_P(SliderKeys, DriveEachSliderToItsEndsAndBack)
{
    size_t first = program->lines.size();
    for (int slider : GetParam().sliders) {
        const Drag &d = GetParam().viewer->drags[size_t(slider - 1)];
        x.moveTo(window, 400, sliderRow(slider));
        for (const KeyStep &k : keySteps) {
            SCOPED_TRACE(std::string("slider ") + std::to_string(slider) + ", " + k.name);
            size_t before = program->lines.size();
            x.tap(k.key);
            ASSERT_TRUE(program->waitForLine(knobLine(slider, k.knob)))
                << program->linesSince(first);
            EXPECT_EQ(program->lines.size(), before + 1) << program->linesSince(before);
            EXPECT_TRUE(x.waitForPixel(window, 10 + k.knob + 10, sliderRow(slider), knobFace))
                << "the knob is not at " << k.knob;
            if (k.member == atRest) {
                EXPECT_TRUE(shows(d.vacated, d.colour)) << d.member << " not at rest";
            } else if (k.member == movedAway) {
                EXPECT_TRUE(waitUntil([&] {
                    return !showsNear(x.grab(window), d.vacated, d.colour);
                })) << d.member
                    << " still at rest";
            }
        }
    }
    EXPECT_EQ(pictureFlaws(500, 580, GetParam().viewer->bigRing), "");
    EXPECT_EQ(dirtyMargins(), 0);
}

INSTANTIATE_TEST_SUITE_P(Viewers, SliderKeys,
                         testing::Values(KeyCase{&viewers[0], {1, 2, 3, 4}},
                                         KeyCase{&viewers[1], {3}}),
                         [](const testing::TestParamInfo<KeyCase> &info) {
                             return std::string(info.param.viewer->name);
                         });

INSTANTIATE_TEST_SUITE_P(Viewers, ViewerProgram, testing::ValuesIn(viewers),
                         [](const testing::TestParamInfo<Viewer> &info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Viewers, SliderDrag, testing::ValuesIn(dragCases()),
                         [](const testing::TestParamInfo<DragCase> &info) {
                             return std::string(info.param.viewer->name) + "_slider" +
                                    std::to_string(info.param.drag->slider);
                         });

} // namespace
