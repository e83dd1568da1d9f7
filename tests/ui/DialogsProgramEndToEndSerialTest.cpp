// The real program, started under the test's X server with no file, driven only
// through its windows with pointer clicks and typed keys (XTest): a hyperbolic
// 3-space, three points, the triangle through them, the measure of two points.
// The positions to click come from twins of the same dialogs built in this
// process; the measure text is checked by comparing the program's result box on
// the screen with the twin's, which shows the text computed here.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tabs.H>

#include "DialogTesting.h"
#include "geometry/Lineal.h"
#include "geometry/Transform.h"
#include "ui/ConstructDialog.h"
#include "ui/MeasureDialog.h"
#include "ui/Shell.h"
#include "ui/SpaceDialog.h"
#include "view/Feel.h"

#include <FL/x.H>  // Xlib after gtest: its Bool macro breaks testing::Bool
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

// Keeps handling this process's own events while time passes, in waits of at most 20 ms, so that
// the twins can draw and react. A plain sleep would leave them frozen.
void pump(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) Fl::wait(0.02);
}

// A top-level window of the program on the screen, found by its title.
struct ScreenWindow {
    Window id = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// Asks the server again about every 0.1 s until the title appears or the patience runs out; then
// the result has id 0, which callers test. It looks at direct children of the root window and not
// deeper.
ScreenWindow findWindow(const std::string& title, double patience = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
    while (std::chrono::steady_clock::now() < end) {
        Window root = DefaultRootWindow(fl_display), parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(fl_display, root, &root, &parent, &children, &count);
        ScreenWindow found;
        for (unsigned i = 0; i < count && !found.id; ++i) {
            char* name = nullptr;
            XWindowAttributes a;
            // The order matters: the name is compared after it was fetched and is not null, and
            // the attributes are read for a match. The map state excludes windows that exist but
            // are not on the screen, such as a hidden one with the same title.
            if (XFetchName(fl_display, children[i], &name) && name && title == name &&
                XGetWindowAttributes(fl_display, children[i], &a) && a.map_state == IsViewable) {
                // The position is relative to the parent. The parent here is the root window, so x
                // and y are screen coordinates, as the fake pointer events need them.
                found = {children[i], a.x, a.y, a.width, a.height};
            }
            if (name) XFree(name);
        }
        if (children) XFree(children);
        if (found.id) return found;
        pump(0.1);
    }
    return ScreenWindow();
}

// An empty result means that the window has no title.
std::string titleOf(Window id) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(fl_display, id, &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

// XSync makes sure that the server has taken the fake events. The program then handles them in its
// own time and sends nothing back to this test, so a fixed wait follows.
void settleProgram() {
    XSync(fl_display, False);
    pump(0.35);
}

void clickAt(const ScreenWindow& window, int x, int y) {
    // The pointer arrives first, with a short wait, so that the program knows which widget is
    // under it before the button goes down. The -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(fl_display, -1, window.x + x, window.y + y, CurrentTime);
    XSync(fl_display, False);
    pump(0.05);
    XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(fl_display, 1, False, CurrentTime);
    settleProgram();
}

void clickOn(const ScreenWindow& window, const Rect& r) { clickAt(window, r.x + r.w / 2, r.y + r.h / 2); }

// Fake events carry key codes and not characters: 'A' and 'a' share a key, and Shift held around
// the press makes the capital.
void key(KeySym symbol, bool shift = false) {
    KeyCode shiftCode = XKeysymToKeycode(fl_display, XK_Shift_L);
    KeyCode code = XKeysymToKeycode(fl_display, symbol);
    if (shift) XTestFakeKeyEvent(fl_display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(fl_display, code, True, CurrentTime);
    XTestFakeKeyEvent(fl_display, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(fl_display, shiftCode, False, CurrentTime);
    XSync(fl_display, False);
    pump(0.03);
}

// Replaces the field's text: the caret goes to the end, and 12 backspaces delete what is there. An
// old text of more than 12 characters would keep its beginning.
void typeInto(const ScreenWindow& window, const Rect& field, const std::string& text) {
    clickAt(window, field.x + 20, field.y + field.h / 2);
    key(XK_End);
    for (int i = 0; i < 12; ++i) key(XK_BackSpace);
    // Handles capitals, digits, point, minus and blank; another character, such as a small letter,
    // is skipped without notice. Key symbols of letters and digits are consecutive, so 'C' becomes
    // XK_A + 2.
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') key(XK_A + (c - 'A'), true);
        else if (c >= '0' && c <= '9') key(XK_0 + (c - '0'));
        else if (c == '.') key(XK_period);
        else if (c == '-') key(XK_minus);
        else if (c == ' ') key(XK_space);
    }
    settleProgram();
}

// Pixels of a window region, marked where they are dark (text) or plainly red.
std::vector<bool> pixelMask(Window id, const Rect& r, bool red) {
    // Filled row by row, so pixel (x, y) is at y * r.w + x. The test relies on this when it cuts
    // the result box out of a whole window.
    std::vector<bool> mask;
    XImage* image = XGetImage(fl_display, id, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                              AllPlanes, ZPixmap);
    // An unreadable region gives an empty mask, which counts as 0 marked pixels.
    if (!image) return mask;
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            // Assumes 8 bits per channel with red on top, as on a 24-bit display.
            int cr = (p >> 16) & 0xff, cg = (p >> 8) & 0xff, cb = p & 0xff;
            // Red must exceed three times green and three times blue: (200, 30, 30) counts, since
            // 200 > 90, but (200, 80, 80) does not, since 200 < 240. Dark means that the three
            // channels are below 90.
            mask.push_back(red ? (cr > 60 && cr > 3 * cg && cr > 3 * cb) : (cr < 90 && cg < 90 && cb < 90));
        }
    }
    XDestroyImage(image);
    return mask;
}

int count(const std::vector<bool>& mask) {
    int n = 0;
    for (bool b : mask) n += b;
    return n;
}

// The points the run constructs, turned here by the same rotations: e0 by -1 in
// plane 0-3, then by 0.3 in plane 0-1, then by 0.3 in plane 0-2.
std::vector<RealVector> constructedPoints(const CharsVector& chars) {
    const int origin[] = {0};
    Lineal point(chars, 0, origin);
    std::vector<RealVector> points;
    const int planes[][2] = {{0, 3}, {0, 1}, {0, 2}};
    const double measures[] = {-1.0, 0.3, 0.3};
    for (int i = 0; i < 3; ++i) {
        // Each turn starts from the point before it and not from e0, so the order of the planes
        // matters and must match the order of the clicks in the test.
        point = Lineal(Rotation(chars, planes[i][0], planes[i][1], measures[i]), point);
        points.push_back(point.basisVector(0));
    }
    return points;
}

TEST(DialogsProgramEndToEnd, TheProgramBuildsAndMeasuresAHyperbolicTriangle) {
    Fl::scheme("plastic");  // as the program's main window does
    // Twins of the program's dialogs give the places to click.
    DialogHost twinHost;
    // The same space as the program will have, so that the axis buttons of the twins agree with
    // its dialogs in number and place.
    twinHost.newSpace({-1, 1, 1});
    SpaceDialog* spaceTwin = new SpaceDialog(twinHost.window());
    Rect dimensionField = rectOf(spaceTwin->getDimensionSpinner()->child(0));
    Rect changeButton = rectOf(spaceTwin->getChangeButton());
    // The places are read in the state in which they will be clicked: the dimension field and the
    // change button before the dimension is set, the first row and the select button after it.
    spaceTwin->setDimension(3);
    Rect firstRow = rectOf(spaceTwin->getRow(0));
    Rect selectButton = rectOf(spaceTwin->getSelectButton());
    spaceTwin->hide();
    ConstructDialog* constructTwin = new ConstructDialog(twinHost.window());
    LinealChooser* chooser = constructTwin->getPointChooser();
    std::vector<Rect> axis;
    for (int i = 0; i < 4; ++i) axis.push_back(rectOf(chooser->getAxisButton(i)));
    Rect measureField = rectOf(chooser->getMeasureSpinner()->child(0));
    Rect addPoint = rectOf(constructTwin->getAddPointButton());
    Fl_Tabs* tabs = constructTwin->getTabs();
    int facesTabX = -1;
    // Searches the strip of tabs from the left in steps of 2 pixels, 15 below its top, for the
    // first point that belongs to the faces tab. Another 8 pixels lead away from the tab's edge.
    // The start value -1 remains if nothing is found.
    for (int x = tabs->x(); x < tabs->x() + tabs->w() && facesTabX < 0; x += 2) {
        if (tabs->which(x, tabs->y() + 15) == constructTwin->getFacesTab()) facesTabX = x + 8;
    }
    ASSERT_GE(facesTabX, 0);
    Rect namesField = rectOf(constructTwin->getFaceBuilder()->getPointsInput());
    Rect addNames = rectOf(constructTwin->getFaceBuilder()->getAddButton());
    Rect addFace = rectOf(constructTwin->getAddFaceButton());
    constructTwin->hide();
    MeasureDialog* measureTwin = new MeasureDialog(twinHost.window());
    Rect collectorField = rectOf(measureTwin->getPointCollector()->getPointsInput());
    Rect collectorAdd = rectOf(measureTwin->getPointCollector()->getAddButton());
    Rect setOne = rectOf(measureTwin->getSetButton(0));
    Rect setTwo = rectOf(measureTwin->getSetButton(1));
    Rect calculate = rectOf(measureTwin->getCalculateButton());
    measureTwin->hide();
    // The twins must be off the screen before the program starts, or they could cover its windows
    // and take the clicks meant for them.
    twinHost.window()->hide();
    pump(0.3);
    // The main window has no twin, so its panel buttons are found by offsets from the layout
    // constants of Shell.
    const int panel = Shell::panelX + Shell::widgetWidth / 2;
    const int newY = Shell::menuHeight + 45, addY = Shell::menuHeight + 180, measureY = Shell::menuHeight + 350;

    pid_t program = fork();
    ASSERT_GE(program, 0);
    // The child shares the parent's X connection until exec replaces it, so it does nothing with
    // the display here. LANG is set because the test looks for the English titles.
    if (program == 0) {
        setenv("LANG", "C", 1);
        const char* path = VORLAKINE_BINARY_DIR "/Vorlakine.app/Contents/MacOS/Vorlakine";
        execl(path, path, static_cast<char*>(nullptr));
        // Reached when execl fails. _exit skips the exit handlers and buffers copied from the test
        // process; 127 is the shell's code for a command that cannot be run.
        _exit(127);
    }
    ScreenWindow main = findWindow("No Space", 15.0);
    ASSERT_NE(0u, main.id) << "the program shows its main window";
    pump(0.5);

    clickAt(main, panel, newY);
    ScreenWindow space = findWindow("New Space");
    ASSERT_NE(0u, space.id);
    typeInto(space, dimensionField, "3");
    clickOn(space, changeButton);
    // The choice's menu is a window of its own: the keys go with the click.
    XTestFakeMotionEvent(fl_display, -1, space.x + firstRow.x + firstRow.w / 2, space.y + firstRow.y + 15, CurrentTime);
    // The last argument is a delay in milliseconds, so the whole sequence is handed over without a
    // pause in this process: release after 100, then three keys at 350 apiece, 1150 in all.
    XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(fl_display, 1, False, 100);
    for (KeySym k : {XK_Down, XK_Down, XK_Return}) {
        XTestFakeKeyEvent(fl_display, XKeysymToKeycode(fl_display, k), True, 300);
        XTestFakeKeyEvent(fl_display, XKeysymToKeycode(fl_display, k), False, 50);
    }
    settleProgram();
    pump(0.5);
    clickOn(space, selectButton);
    pump(0.5);
    // The title confirms the dimension and the signs of the chosen characteristics before the rest
    // builds on them.
    EXPECT_EQ("Space 3D: {-1, 1, 1}", titleOf(main.id));

    clickAt(main, panel, addY);
    ScreenWindow add = findWindow("Add");
    ASSERT_NE(0u, add.id);
    const Rect view{0, Shell::menuHeight, Shell::viewSize, Shell::viewSize};
    // Red pixels before there is any point. The later counts are compared with this one, so red
    // that belongs to the view itself does no harm.
    int nothing = count(pixelMask(main.id, view, true));
    // Axes 0 and 3 with measure -1: the first turn of constructedPoints. The clicks and that table
    // must be changed together.
    clickOn(add, axis[0]);
    clickOn(add, axis[3]);
    typeInto(add, measureField, "-1");
    clickOn(add, addPoint);
    // A second click on an axis releases it, and axis 0 stays chosen: the plane goes from 0-3 to
    // 0-1 here and to 0-2 for the third point.
    clickOn(add, axis[3]);
    clickOn(add, axis[1]);
    typeInto(add, measureField, "0.3");
    clickOn(add, addPoint);
    clickOn(add, axis[1]);
    clickOn(add, axis[2]);
    typeInto(add, measureField, "0.3");
    clickOn(add, addPoint);
    int dots = count(pixelMask(main.id, view, true));
    EXPECT_GT(dots, nothing) << "three red dots";
    clickAt(add, facesTabX, tabs->y() + 15);
    typeInto(add, namesField, "A0 A1 A2");
    clickOn(add, addNames);
    clickOn(add, addFace);
    pump(0.5);
    int triangle = count(pixelMask(main.id, view, true));
    // The margin of 1000 pixels is there to tell a filled triangle from a few more dots or thin
    // lines.
    EXPECT_GT(triangle, dots + 1000) << "the red triangle fills part of the view";
    // Keeps a picture of the screen when the import tool is installed; the result of the test does
    // not depend on it.
    if (std::system("command -v import >/dev/null 2>&1") == 0) {
        std::system("import -window root " VORLAKINE_BINARY_DIR "/dialogs1-program.png");
    }

    clickAt(main, panel, measureY);
    ScreenWindow measure = findWindow("Measure");
    ASSERT_NE(0u, measure.id);
    typeInto(measure, collectorField, "A0");
    clickOn(measure, collectorAdd);
    clickOn(measure, setOne);
    typeInto(measure, collectorField, "A1");
    clickOn(measure, collectorAdd);
    clickOn(measure, setTwo);
    clickOn(measure, calculate);
    pump(0.5);
    XWindowAttributes grown;
    XGetWindowAttributes(fl_display, measure.id, &grown);
    EXPECT_EQ(350, grown.height) << "the window grew with its text";
    // Read before any window of this process can cover it.
    const Rect whole{0, 0, grown.width, grown.height};
    // The whole window is read, because the place of the result box is known only after the twin
    // has calculated.
    std::vector<bool> shownWindow = pixelMask(measure.id, whole, false);

    // The same measure in the twin, from the points turned here.
    CharsVector chars = charsFromInts(3, std::vector<int>{-1, 1, 1}.data());
    std::vector<RealVector> points = constructedPoints(chars);
    twinHost.window()->show();
    for (int i = 0; i < 3; ++i) {
        std::vector<double> c = points[i].values();
        twinHost.addPoint("A" + std::to_string(i), c);
    }
    measureTwin = new MeasureDialog(twinHost.window());
    measureTwin->getLinealOutput(0)->value("A0");
    measureTwin->getLinealOutput(1)->value("A1");
    measureTwin->calculate();
    // The form x0*y0 - x1*y1 - x2*y2 - x3*y3 of two points is the hyperbolic cosine of their
    // distance. For (1, 0, 0, 0) and (cosh 1, 0, 0, sinh 1) it is 1.543, and acosh gives 1. This
    // checks the twin's text independently of the dialog's own calculation.
    double form = points[0].vectorGet(0) * points[1].vectorGet(0);
    for (int i = 1; i <= 3; ++i) form -= points[0].vectorGet(i) * points[1].vectorGet(i);
    EXPECT_NE(std::string::npos, measureTwin->getResultText().find("Direct:         " +
                                                                    MeasureDialog::formatValue(std::acosh(form))));
    // With equal widths the twin's rectangle fits the program's window and can be used to cut from
    // it.
    EXPECT_EQ(grown.width, measureTwin->w());
    Rect result = rectOf(measureTwin->getResultBox());
    std::vector<bool> shown;
    for (int y = result.y; y < result.y + result.h; ++y) {
        for (int x = result.x; x < result.x + result.w; ++x) {
            // The step from one row to the next is the width of the whole window: at a width of
            // 400, pixel (10, 2) is at 810.
            shown.push_back(shownWindow[static_cast<size_t>(y * grown.width + x)]);
        }
    }

    // The program ends before the twin is read, so that none of its windows covers the twin;
    // waitpid makes sure that it is gone.
    kill(program, SIGTERM);
    int status = 0;
    waitpid(program, &status, 0);
    measureTwin->wait_for_expose();
    pump(0.5);
    std::vector<bool> expected = pixelMask(fl_xid(measureTwin), result, false);
    // The loop below uses one index for both masks, so unequal sizes must stop the test here.
    ASSERT_EQ(expected.size(), shown.size());
    // Two blank boxes would also be equal; this requires real text in the comparison.
    EXPECT_GT(count(expected), 200) << "the twin shows its text";
    int differences = 0;
    for (size_t i = 0; i < expected.size(); ++i) differences += expected[i] != shown[i];
    EXPECT_EQ(0, differences) << "the program's result box shows: " << measureTwin->getResultText();
    measureTwin->hide();
}

}  // namespace
