// Real key presses (XTest through the X server) on a main window: Escape must never
// close it, wherever the pointer is and whichever widget holds the keyboard focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl.H>

#include "app/Config.h"
#include "app/Dictionary.h"
#include "model/GLContainer.h"
#include "ui/InfoDialog.h"
#include "ui/Shell.h"
#include "view/Feel.h"
#include "view/ViewTesting.h"

#include <FL/x.H>  // Xlib after gtest: its Bool macro breaks testing::Bool
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vorlakine {
namespace {

// Lets the toolkit take every event the server has for it, a few rounds over.
void drain()
{
    for (int round = 0; round < 20; ++round) {
        XSync(fl_display, False);
        while (Fl::wait(0.01) > 0) {
        }
    }
}

void pointAt(Fl_Window* window, int x, int y)
{
    XTestFakeMotionEvent(fl_display, -1, window->x_root() + x, window->y_root() + y, CurrentTime);
    drain();
}

void press(KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(fl_display, symbol);
    XTestFakeKeyEvent(fl_display, code, True, CurrentTime);
    XTestFakeKeyEvent(fl_display, code, False, CurrentTime);
    drain();
}

class ShellKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        GLContainer::setShowNames(false);
    }

    void TearDown() override
    {
        for (auto& shell : shells)
            shell->hide();
        drain();
    }

    Shell* open(const std::string& path = "", int argIndex = 0)
    {
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shells.emplace_back(new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), path, argIndex));
        testing::settle();
        drain();
        return shells.back().get();
    }

    Shell* openModel()
    {
        const std::string path = testing::testHome() + "shell-keys-line.vkn";
        std::ofstream(path, std::ios::binary) << "# VKN model\n"
                                                 "RGBA = (0, 0, 64, 255); Space = {1, 1, 1}\n"
                                                 "Point A0 = (1: 0: 0: -1)\nPoint A1 = (1: 0.5: 0: -1)\n"
                                                 "RGBA = (255, 0, 0, 255); Face A0 A1\n";
        return open(path, 1);
    }

    std::vector<std::unique_ptr<Shell>> shells;
};

struct PointerPlace {
    const char* where;
    int x, y;
};

const PointerPlace places[] = {{"over the view", 250, 275}, {"over the panel", 565, 500}};

TEST_F(ShellKeysTest, EscapeLeavesAnEmptyMainWindowOpen)
{
    for (const PointerPlace& place : places) {
        SCOPED_TRACE(place.where);
        Shell* shell = open();
        ASSERT_TRUE(shell->shown());
        pointAt(shell, place.x, place.y);
        press(XK_Escape);
        EXPECT_TRUE(shell->shown());
        EXPECT_TRUE(shell->visible());
        shell->hide();
        drain();
    }
}

TEST_F(ShellKeysTest, EscapeLeavesAMainWindowWithAModelOpen)
{
    for (const PointerPlace& place : places) {
        SCOPED_TRACE(place.where);
        Shell* shell = openModel();
        ASSERT_EQ(shell->view()->getChars().charsSize(), 3);
        pointAt(shell, place.x, place.y);
        press(XK_Escape);
        EXPECT_TRUE(shell->shown());
        EXPECT_TRUE(shell->visible());
        shell->hide();
        drain();
    }
}

std::vector<double> stateOf(Shell* shell)
{
    const double* matrix = shell->view()->getStateMatrix();
    return std::vector<double>(matrix, matrix + 16);
}

struct MovingKey {
    const char* name;
    KeySym symbol;
    bool shift;
};

// A window that was hidden under the pointer (a dialog closed by Escape) leaves the toolkit
// without a widget under the mouse until the pointer moves: Escape must still not close.
TEST_F(ShellKeysTest, EscapeWithNothingBelowTheMouseLeavesTheMainWindowOpen)
{
    Shell* shell = openModel();
    pointAt(shell, 250, 275);
    Fl::belowmouse(nullptr);
    press(XK_Escape);
    EXPECT_TRUE(shell->visible());
}

// A new user opens a model and steps with the keys before clicking anything.
TEST_F(ShellKeysTest, StepKeysMoveAFreshWindowBeforeAnyClick)
{
    const MovingKey keys[] = {{"Right", XK_Right, false}, {"Up", XK_Up, false}, {"+", XK_equal, true},
                              {"-", XK_minus, false}};
    for (const PointerPlace& place : places)
        for (const MovingKey& moving : keys) {
            SCOPED_TRACE(std::string(place.where) + ", key " + moving.name);
            Shell* shell = openModel();
            pointAt(shell, place.x, place.y);
            const std::vector<double> before = stateOf(shell);
            const KeyCode shiftCode = XKeysymToKeycode(fl_display, XK_Shift_L);
            if (moving.shift)
                XTestFakeKeyEvent(fl_display, shiftCode, True, CurrentTime);
            press(moving.symbol);
            if (moving.shift)
                XTestFakeKeyEvent(fl_display, shiftCode, False, CurrentTime);
            drain();
            EXPECT_NE(stateOf(shell), before);
            shell->hide();
            drain();
        }
}

// A dialog of the main window still closes on Escape, and only the dialog.
TEST_F(ShellKeysTest, EscapeOverADialogClosesOnlyTheDialog)
{
    Shell* shell = openModel();
    Shell::warnNoSpace(shell);
    InfoDialog* dialog = nullptr;
    for (Look* child : shell->getChildren())
        if (InfoDialog* info = dynamic_cast<InfoDialog*>(child))
            dialog = info;
    ASSERT_NE(dialog, nullptr);
    testing::settle();
    drain();
    ASSERT_TRUE(dialog->shown());
    pointAt(dialog, dialog->w() / 2, 5);
    press(XK_Escape);
    EXPECT_FALSE(dialog->visible());
    EXPECT_TRUE(shell->visible());
}

}  // namespace
}  // namespace vorlakine
