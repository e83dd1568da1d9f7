// A user's work from an empty main window, only through the X server: pointer
// clicks and typed keys (XTest) create a hyperbolic 3-space, add three points and
// the triangle through them, measure two of the points and ask for the basis of
// the triangle's plane. The main window is
// built as the program's start-up builds it; the result is read from the
// dialog and from the pixels of the view on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tabs.H>

#include "app/Config.h"
#include "app/Dictionary.h"
#include "geometry/Lineal.h"
#include "geometry/Measure.h"
#include "ui/BasisDialog.h"
#include "ui/ConstructDialog.h"
#include "ui/MeasureDialog.h"
#include "ui/Shell.h"
#include "ui/SpaceDialog.h"
#include "view/Feel.h"

#include <FL/x.H>  // Xlib after gtest: its Bool macro breaks testing::Bool
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace vorlakine;

namespace {

// Loops until the time is up because Fl::wait returns as soon as it has handled something, which
// may be long before the awaited effect.
void pump(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) Fl::wait(0.02);
}

void sync() {
    // XSync returns once the server has processed the requests, but the program still has to
    // handle the resulting events, hence the pump. False keeps the queued events; True would throw
    // them away.
    XSync(fl_display, False);
    pump(0.25);
}

// The widget's centre in root coordinates.
void rootCentre(Fl_Widget* widget, int& x, int& y) {
    // A widget's position is relative to its window, so it is added to the window's root position.
    // A window given as the widget already is that position and adds 0.
    Fl_Window* window = widget->as_window() ? widget->as_window() : widget->window();
    x = window->x_root() + (widget->as_window() ? 0 : widget->x()) + widget->w() / 2;
    y = window->y_root() + (widget->as_window() ? 0 : widget->y()) + widget->h() / 2;
}

void clickRoot(int x, int y) {
    // The pointer is moved and the program given time to notice before the button goes down, so
    // the press finds the widget already under the pointer. The -1 stands for the screen the
    // pointer is on.
    XTestFakeMotionEvent(fl_display, -1, x, y, CurrentTime);
    XSync(fl_display, False);
    pump(0.05);
    XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(fl_display, 1, False, CurrentTime);
    sync();
}

void clickOn(Fl_Widget* widget) {
    int x, y;
    rootCentre(widget, x, y);
    clickRoot(x, y);
}

// Sends the click and all keys without running the event loop in between. A pump after the click
// would enter the menu's own loop and not come back to send the keys. The last argument of each
// call is a delay in milliseconds that spaces the events out: three keys take 100 + 3 * (200 + 50)
// = 850.
void clickThenKeys(Fl_Widget* widget, std::initializer_list<KeySym> keys) {
    int x, y;
    rootCentre(widget, x, y);
    XTestFakeMotionEvent(fl_display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(fl_display, 1, False, 100);
    for (KeySym symbol : keys) {
        KeyCode code = XKeysymToKeycode(fl_display, symbol);
        XTestFakeKeyEvent(fl_display, code, True, 200);
        XTestFakeKeyEvent(fl_display, code, False, 50);
    }
    sync();
}

// Shift is pressed before the key and released after it, because a keycode stands for the physical
// key and the server works out the capital from the held modifier.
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

// Handles capitals, digits, full stop, minus and space; any other character, lower case included,
// is skipped without notice. Letter and digit keysyms are consecutive, so 'C' is XK_A + 2.
void typeText(const std::string& text) {
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') key(XK_A + (c - 'A'), true);
        else if (c >= '0' && c <= '9') key(XK_0 + (c - '0'));
        else if (c == '.') key(XK_period);
        else if (c == '-') key(XK_minus);
        else if (c == ' ') key(XK_space);
    }
    sync();
}

// Clicks into the field, empties it with the keyboard and types the text.
void retype(Fl_Widget* field, const std::string& text) {
    clickOn(field);
    // End puts the cursor behind the text so that Backspace can reach all of it. Twelve presses
    // clear up to twelve characters, more than the texts typed in this test; extra presses on an
    // empty field do nothing.
    key(XK_End);
    for (int i = 0; i < 12; ++i) key(XK_BackSpace);
    typeText(text);
}

// Finds the button by its exact label, so it depends on the English texts. Returns null if no
// button matches, and clickOn() does not accept null.
Fl_Button* panelButton(Shell* shell, const char* label) {
    Fl_Group* panel = shell->toolPanel();
    for (int i = 0; i < panel->children(); ++i) {
        Fl_Button* button = dynamic_cast<Fl_Button*>(panel->child(i));
        if (button && button->label() && std::string(button->label()) == label) return button;
    }
    return nullptr;
}

template <class Dialog>
Dialog* newestDialog(Shell* shell) {
    // Waits up to 40 * 0.05 = 2 seconds for a dialog to be listed. The wait ends as soon as the
    // shell has any child, so an earlier dialog should be closed first. The result is null if
    // there is none or if the newest is of another type.
    for (int i = 0; i < 40 && shell->getChildren().empty(); ++i) pump(0.05);
    return shell->getChildren().empty() ? nullptr : dynamic_cast<Dialog*>(shell->getChildren().back());
}

// Pixels of the view as the screen shows them that are plainly red.
int redPixels(Feel* view) {
    // XGetImage reads what is on the screen, so the view is redrawn and given time to appear
    // first. A failed capture returns -1, which differs from a picture without red.
    view->redraw();
    pump(0.3);
    XImage* image = XGetImage(fl_display, fl_xid(view), 0, 0, view->w(), view->h(), AllPlanes, ZPixmap);
    if (!image) return -1;
    int count = 0;
    for (int y = 0; y < view->h(); ++y) {
        for (int x = 0; x < view->w(); ++x) {
            unsigned long p = XGetPixel(image, x, y);
            // Takes the pixel value as 8 bits each of red, green and blue, with red highest.
            int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Comparing with the other channels lets shaded red count too: (200, 60, 60) passes
            // because 200 > 180, while (180, 60, 60) does not. The lower bound leaves out nearly
            // black pixels.
            if (r > 60 && r > 3 * g && r > 3 * b) ++count;
        }
    }
    XDestroyImage(image);
    return count;
}

std::string fixed6(double x) {
    std::ostringstream out;
    // The classic locale ensures a decimal point and no digit grouping whatever the global locale
    // is, so 0.5 becomes "0.500000".
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(6) << x;
    return out.str();
}

TEST(DialogsEndToEnd, HyperbolicTriangleBuiltAndMeasuredThroughTheWindow) {
    // Set before the configuration and dictionary are made, since the test finds buttons by their
    // English labels.
    setenv("LANG", "C", 1);
    Config config(VORLAKINE_BINARY_DIR "/Vorlakine.app/Contents/MacOS/Vorlakine");
    Dictionary dictionary(config);
    char program[] = "Vorlakine";
    char* argv[] = {program, nullptr};
    Shell* shell = new Shell(1, argv, config, dictionary, "", 0);
    shell->wait_for_expose();
    pump(0.5);
    Feel* view = shell->view();
    ASSERT_TRUE(view->getChars().charsSize() == 0);

    // New: a space of dimension 3 whose first characteristic is hyperbolic.
    clickOn(panelButton(shell, "New"));
    SpaceDialog* space = newestDialog<SpaceDialog>(shell);
    ASSERT_NE(nullptr, space);
    // Child 0 of an FLTK spinner is its text field; the spinner's other children are the arrow
    // buttons.
    retype(space->getDimensionSpinner()->child(0), "3");
    clickOn(space->getChangeButton());
    ASSERT_EQ(3, space->rowCount());
    // The choice's menu runs a loop of its own until it closes: the keys that pick
    // the item are queued together with the click that opens it.
    clickThenKeys(space->getRow(0), {XK_Down, XK_Down, XK_Return});
    ASSERT_EQ(2, space->getRow(0)->value()) << "k1 chosen hyperbolic from its menu";
    clickOn(space->getSelectButton());
    ASSERT_EQ("{-1, 1, 1}", view->getChars().charsToString());
    EXPECT_STREQ("Space 3D: {-1, 1, 1}", shell->label());

    // Add: three points turned away from the eye, then the triangle through them.
    clickOn(panelButton(shell, "Add"));
    ConstructDialog* construct = newestDialog<ConstructDialog>(shell);
    ASSERT_NE(nullptr, construct);
    LinealChooser* chooser = construct->getPointChooser();
    Fl_Widget* measureField = chooser->getMeasureSpinner()->child(0);
    // The second click on axis 3, and later on axis 1, releases it for the next axis. The turns
    // therefore run in the planes of axes 0 and 3, then 0 and 1, then 0 and 2. Each starts where
    // the last one ended, which gives three different points.
    clickOn(chooser->getAxisButton(0));
    clickOn(chooser->getAxisButton(3));
    retype(measureField, "-1");
    clickOn(construct->getAddPointButton());
    clickOn(chooser->getAxisButton(3));
    clickOn(chooser->getAxisButton(1));
    retype(measureField, "0.3");
    clickOn(construct->getAddPointButton());
    clickOn(chooser->getAxisButton(1));
    clickOn(chooser->getAxisButton(2));
    retype(measureField, "0.3");
    clickOn(construct->getAddPointButton());
    ASSERT_EQ(3u, view->getSpace().pointNames().size());
    // The dots are red as well, so their pixels are counted first and the triangle has to add well
    // over that number.
    int dotsOnly = redPixels(view);

    Fl_Tabs* tabs = construct->getTabs();
    // A tab's label is not a widget with a position of its own. The loop therefore moves right in
    // steps of 3 pixels, halfway down the strip of 30, and asks which tab lies there. The click
    // lands 8 pixels further in, away from the label's edge.
    for (int x = tabs->x(); x < tabs->x() + tabs->w(); x += 3) {
        if (tabs->which(x, tabs->y() + 15) == construct->getFacesTab()) {
            clickRoot(construct->x_root() + x + 8, construct->y_root() + tabs->y() + 15);
            break;
        }
    }
    ASSERT_EQ(construct->getFacesTab(), tabs->value()) << "the Faces tab was clicked";
    retype(construct->getFaceBuilder()->getPointsInput(), "A0 A1 A2");
    clickOn(construct->getFaceBuilder()->getAddButton());
    EXPECT_STREQ("A0 A1 A2", construct->getFaceBuilder()->getFaceOutput()->value());
    clickOn(construct->getAddFaceButton());
    EXPECT_STREQ("", construct->getFaceBuilder()->getFaceOutput()->value()) << "the collection is emptied";
    FaceName triangle(std::string("A0 A1 A2"));
    // The colour chooser was left alone, so the face takes its initial red.
    EXPECT_EQ(Color(255, 0, 0, 255), view->getSpace().faceColor(triangle));
    EXPECT_EQ(1u, view->selectFaces(triangle, Exact).size());
    int withTriangle = redPixels(view);
    EXPECT_GT(withTriangle, dotsOnly + 1000) << "the red triangle fills part of the view";
    // Takes a screenshot only if the import command is installed. The picture is for people to
    // look at; no check depends on it.
    if (std::system("command -v import >/dev/null 2>&1") == 0) {
        std::system("import -window root " VORLAKINE_BINARY_DIR "/dialogs1-end-to-end.png");
    }
    clickOn(construct->getCloseButton());

    // Measure A0 against A1.
    clickOn(panelButton(shell, "Measure"));
    MeasureDialog* measure = newestDialog<MeasureDialog>(shell);
    ASSERT_NE(nullptr, measure);
    ConstructChooser* collector = measure->getPointCollector();
    retype(collector->getPointsInput(), "A0");
    clickOn(collector->getAddButton());
    // Moves the collected names into the first lineal. The second output is later expected to hold
    // A1 alone, so setting also has to empty the collection.
    clickOn(measure->getSetButton(0));
    retype(collector->getPointsInput(), "A1");
    clickOn(collector->getAddButton());
    clickOn(measure->getSetButton(1));
    clickOn(measure->getCalculateButton());
    EXPECT_STREQ("A0", measure->getLinealOutput(0)->value());
    EXPECT_STREQ("A1", measure->getLinealOutput(1)->value());

    RealVector a = view->getPoint(PointName("A", 0)).getCoords();
    RealVector b = view->getPoint(PointName("A", 1)).getCoords();
    // Works out the expected distance independently of the dialog. With a first characteristic of
    // -1, the product of two points is x0*y0 minus the other three products, and its inverse
    // hyperbolic cosine is the distance. A point with itself gives 1, hence distance 0.
    double form = a.vectorGet(0) * b.vectorGet(0);
    for (int i = 1; i <= 3; ++i) form -= a.vectorGet(i) * b.vectorGet(i);
    std::string text = measure->getResultText();
    EXPECT_EQ(0u, text.find("Measure between lineals\nDirect:         " + fixed6(std::acosh(form)) + "\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\nCharacteristic: -1 (Hyperbolic)")) << text;
    clickOn(measure->getCloseButton());

    // Basis of the triangle's plane.
    clickOn(panelButton(shell, "Basis"));
    BasisDialog* basis = newestDialog<BasisDialog>(shell);
    ASSERT_NE(nullptr, basis);
    // Typed in reverse to show that the lineal lists its points in sorted order.
    retype(basis->getPointCollector()->getPointsInput(), "A2 A1 A0");
    clickOn(basis->getPointCollector()->getAddButton());
    clickOn(basis->getGetInfoButton());
    EXPECT_EQ("Lineal: A0 A1 A2\nSpecification: {-1, 1}\nBasis:\n", basis->getInfoText());
    // Three points span a plane, which has dimension 2 and so two characteristics and 2 + 1 = 3
    // basis vectors. The text ends after its heading, so the columns are counted through the
    // lineal.
    EXPECT_EQ(3, basis->getLineal().dimension() + 1) << "three basis columns";
    clickOn(basis->getCloseButton());
    shell->hide();
    // Lets the remaining window events run while the configuration and dictionary, local to this
    // test, still exist.
    pump(0.2);
}

}  // namespace
