// A user's work, end to end: the main window opens a model file, and the real
// pointer and keyboard of the X server (XTest) open the transform dialog, select a
// face by pattern, start, hold the spinner's arrow, and stop. The turned face must
// then be in the space under new point names, and on the screen.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "FaceTesting.h"
#include "ui/TransformDialog.h"

#include <FL/Fl_Group.H>

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace vorlakine {
namespace {

using facetesting::allFaces;
using facetesting::settle;
using facetesting::texts;

using Lines = std::vector<std::string>;

constexpr int faceRed = 255;

// Runs the event loop for a while: the toolkit's own timers (the arrow's
// auto-repeat) fire as they do for a user.
void pump(double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        XSync(fl_display, False);
        Fl::wait(0.01);
    }
}

int rootX(const Fl_Widget* widget)
{
    const Fl_Window* top = widget->top_window();
    return top->x() + (widget == top ? 0 : widget->x());
}

int rootY(const Fl_Widget* widget)
{
    const Fl_Window* top = widget->top_window();
    return top->y() + (widget == top ? 0 : widget->y());
}

void pointAt(const Fl_Widget* widget, int dx, int dy)
{
    XTestFakeMotionEvent(fl_display, -1, rootX(widget) + dx, rootY(widget) + dy, 0);
    pump(0.05);
}

void button(bool down)
{
    XTestFakeButtonEvent(fl_display, 1, down ? True : False, 0);
    pump(0.05);
}

void clickOn(const Fl_Widget* widget)
{
    pointAt(widget, widget->w() / 2, widget->h() / 2);
    button(true);
    button(false);
}

void key(KeySym symbol, bool shifted)
{
    const KeyCode shift = XKeysymToKeycode(fl_display, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(fl_display, symbol);
    if (shifted)
        XTestFakeKeyEvent(fl_display, shift, True, 0);
    XTestFakeKeyEvent(fl_display, code, True, 0);
    XTestFakeKeyEvent(fl_display, code, False, 0);
    if (shifted)
        XTestFakeKeyEvent(fl_display, shift, False, 0);
    pump(0.02);
}

// Types capitals, digits and blanks (the pointer must be over the window: the focus
// follows it without a window manager).
void type(const std::string& text)
{
    for (char c : text) {
        if (c == ' ')
            key(XK_space, false);
        else if (c >= 'A' && c <= 'Z')
            key(XK_a + (c - 'A'), true);
        else
            key(XK_0 + (c - '0'), false);
    }
}

struct RedPixels {
    int count = 0;
    double x = 0, y = 0;  // centroid, relative to the view's centre, y up
    std::vector<bool> mask;

    int outside(const RedPixels& other) const
    {
        int n = 0;
        for (std::size_t i = 0; i < mask.size() && i < other.mask.size(); ++i)
            n += mask[i] && !other.mask[i] ? 1 : 0;
        return n;
    }
};

// The face's pure red, read back from the screen where the view shows it.
RedPixels redOnScreen(const Feel* view)
{
    RedPixels red;
    XImage* image = XGetImage(fl_display, RootWindow(fl_display, fl_screen), rootX(view), rootY(view),
                              view->w(), view->h(), AllPlanes, ZPixmap);
    if (image == nullptr)
        return red;
    red.mask.assign(static_cast<std::size_t>(view->w() * view->h()), false);
    for (int y = 0; y < view->h(); ++y)
        for (int x = 0; x < view->w(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            if (((p >> 16) & 0xff) == faceRed && ((p >> 8) & 0xff) == 0 && (p & 0xff) == 0) {
                red.mask[static_cast<std::size_t>(y * view->w() + x)] = true;
                ++red.count;
                red.x += x - view->w() / 2.0;
                red.y += view->h() / 2.0 - y;
            }
        }
    XDestroyImage(image);
    if (red.count > 0) {
        red.x /= red.count;
        red.y /= red.count;
    }
    return red;
}

std::string writeModel()
{
    const std::string path = std::string(std::getenv("HOME")) + "/end-to-end-triangle.vkn";
    std::ofstream out(path);
    out << "# VKN model\n\n"
           "RGBA = (20, 20, 30, 255); Space = {0, 1}\n\n"
           "Point A0 = (1.000000: 0.300000: 0.200000)\n"
           "Point A1 = (1.000000: 0.700000: 0.200000)\n"
           "Point A2 = (1.000000: 0.500000: 0.600000)\n"
           "Point A3 = (1.000000: -0.500000: -0.500000)\n"
           "Point A4 = (1.000000: -0.200000: -0.600000)\n\n"
           "RGBA = (255, 0, 0, 255); Face A0 A1 A2\n"
           "RGBA = (0, 255, 0, 255); Face A3 A4\n";
    return path;
}

TEST(TransformEndToEndSerialTest, AUserTurnsAFaceOfAnOpenedModel)
{
    const std::string path = writeModel();
    static char program[] = "vorlakine-test";
    static char* argv[] = {program, nullptr};
    Shell* shell = new Shell(1, argv, facetesting::testConfig(), facetesting::testDictionary(), path, 1);
    pump(0.5);
    Feel* view = shell->view();
    ASSERT_EQ(texts(allFaces(view)), (Lines{"A3 A4", "A0 A1 A2"}));
    const RedPixels before = redOnScreen(view);
    ASSERT_GT(before.count, 100) << "the triangle is not on the screen";

    const std::size_t dialogsBefore = shell->getChildren().size();
    Fl_Widget* transformButton = nullptr;
    for (int i = 0; i < shell->toolPanel()->children(); ++i) {
        Fl_Widget* child = shell->toolPanel()->child(i);
        if (child->label() != nullptr && Shell::text("SHELL_TRANSFORM") == child->label())
            transformButton = child;
    }
    ASSERT_NE(transformButton, nullptr);
    clickOn(transformButton);
    pump(0.3);
    ASSERT_EQ(shell->getChildren().size(), dialogsBefore + 1);
    TransformDialog* dialog = dynamic_cast<TransformDialog*>(shell->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    FaceChooser* faces = dialog->getFaceChooser();

    clickOn(faces->getPatternInput());
    type("A2 A0 A1");
    clickOn(faces->getAddButton());
    ASSERT_EQ(texts(faces->getFaces()), (Lines{"A0 A1 A2"}));
    clickOn(dialog->getStartButton());
    ASSERT_FALSE(dialog->isIdle());
    LinealChooser* turns = dialog->getTransformChooser();
    clickOn(turns->getAxisButton(1));
    clickOn(turns->getAxisButton(2));

    // Hold the up arrow: the toolkit repeats the step while the button is down.
    Fl_Spinner* spinner = turns->getMeasureSpinner();
    pointAt(spinner, spinner->w() - spinner->h() / 4 - 1, spinner->h() / 4);
    button(true);
    pump(1.2);
    button(false);
    pump(0.2);
    const double angle = spinner->value();
    const int steps = static_cast<int>(std::lround(angle / 0.05));
    EXPECT_GE(steps, 3) << "holding the arrow repeats the step";
    EXPECT_NEAR(angle, 0.05 * steps, 1e-9);
    // While running, the view draws the turned copy on top of the space.
    const RedPixels running = redOnScreen(view);
    EXPECT_GT(running.outside(before), 200) << "the turned copy is not on the screen";

    clickOn(dialog->getStopButton());
    pump(0.3);
    EXPECT_TRUE(dialog->isIdle());

    // In the space: the turned face on three new points, the original gone.
    EXPECT_EQ(texts(allFaces(view)), (Lines{"A3 A4", "A5 A6 A7"}));
    const Rotation r(view->getChars(), 1, 2, angle);
    const char* originals[] = {"A0", "A1", "A2"};
    for (int i = 0; i < 3; ++i) {
        const RealVector expected = Point(r, view->getPoint(PointName::parse(originals[i]))).getCoords();
        const RealVector actual = view->getPoint(PointName("A", 5 + i)).getCoords();
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual.vectorGet(c), expected.vectorGet(c), 1e-9) << "A" << 5 + i;
    }

    // On the screen: the red triangle turned about the origin by the same measure.
    view->redraw();
    pump(0.3);
    const RedPixels after = redOnScreen(view);
    EXPECT_GT(after.count, before.count / 2);
    EXPECT_GT(after.outside(before), 200);
    const double turnedBy = std::atan2(after.y, after.x) - std::atan2(before.y, before.x);
    EXPECT_NEAR(std::fabs(turnedBy), angle, 0.05);
    EXPECT_NEAR(std::hypot(after.x, after.y), std::hypot(before.x, before.y), 5.0);

    dialog->hide();
    delete dialog;
    shell->hide();
    delete shell;
    settle();
    std::remove(path.c_str());
}

}  // namespace
}  // namespace vorlakine
