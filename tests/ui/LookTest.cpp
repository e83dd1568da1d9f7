// The window base: placement beside the parent, the centred Close button, closing
// together with the parent, and the name display of dialogs that name points.
#include <gtest/gtest.h>

#include <memory>

#include <FL/Fl_Return_Button.H>

#include "model/GLContainer.h"
#include "ui/Look.h"
#include "ui/NameDisplay.h"
#include "ui/Shell.h"
#include "view/Feel.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

// Ends the FLTK group first, so widgets created later do not become children of the dialog by
// accident. The optional layout step then sets the final size, and show() comes last because the
// place beside the parent depends on that size.
class TestDialog : public Look {
public:
    // layout runs before the dialog is shown, as a dialog's constructor lays out its widgets.
    TestDialog(Look* parent, int w, int h, bool showsNames, void (*layout)(TestDialog*) = nullptr)
        : Look(parent, w, h, "Dialog", showsNames)
    {
        end();
        if (layout)
            layout(this);
        show();
    }
};

// Gives each test a fresh main window at a known position and owns the dialogs opened from it. The
// expected places are worked out from the main window's position and its width including the
// frame.
class LookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shell.reset(new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), "", 0));
        shell->position(40, 30);
        testing::settle();
        // The name display is static state shared by all tests, so it is put back to off before
        // each one.
        GLContainer::setShowNames(false);
    }
    // Dialogs go before the main window, so each is destroyed while its parent still exists. The
    // last settle() lets pending window work finish before the next test.
    void TearDown() override
    {
        dialogs.clear();
        shell.reset();
        testing::settle();
    }
    // The vector owns the dialog and the caller only borrows the pointer, which stays valid until
    // the entry is erased or TearDown runs.
    TestDialog* open(Look* parent, int w, int h, bool names)
    {
        dialogs.emplace_back(new TestDialog(parent, w, h, names));
        testing::settle();
        return dialogs.back().get();
    }

    std::unique_ptr<Shell> shell;
    std::vector<std::unique_ptr<TestDialog>> dialogs;
};

// The button is 120 wide and centred with integer division: (315 - 120) / 2 = 97. Its top lies 35
// above the lower edge: 255 - 35 = 220. The relation is checked from both sides, as the parent
// lists the dialog and the dialog reports the parent's view.
TEST_F(LookTest, ADialogOpensRightOfItsParentWithACentredCloseButton)
{
    TestDialog* dialog = open(shell.get(), 315, 255, false);
    EXPECT_EQ(dialog->x(), shell->x() + shell->decorated_w());
    EXPECT_EQ(dialog->y(), shell->y());
    EXPECT_EQ(dialog->w(), 315);
    EXPECT_EQ(dialog->h(), 255);
    Fl_Return_Button* close = dialog->getCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->x(), 97);
    EXPECT_EQ(close->y(), 220);
    EXPECT_EQ(close->w(), 120);
    EXPECT_EQ(close->h(), 30);
    EXPECT_STREQ(close->label(), "Close");
    ASSERT_EQ(shell->getChildren().size(), 1u);
    EXPECT_EQ(shell->getChildren()[0], dialog);
    EXPECT_EQ(dialog->parentView(), shell->view());
}

// Each dialog opens right of its parent's open dialogs, else below them; where no spot is
// free, one step down and right per open dialog; never past the screen's edge.
TEST_F(LookTest, DialogsOpenBesideEachOtherAndInsideTheScreen)
{
    int X = 0, Y = 0, W = 0, H = 0;
    Fl::screen_work_area(X, Y, W, H, shell->x(), shell->y());
    // The third and fourth case rely on running out of room at this width, so another screen would
    // make the expected places meaningless.
    ASSERT_EQ(W, 1280) << "the test server's screen";
    const int edge = shell->x() + shell->decorated_w();
    const int frame = shell->decorated_w() - shell->w();
    struct Case {
        int w, h, x, y;
    };
    // Each case meets the dialogs of the earlier ones. The second stands right of the first, 200
    // further on. The fourth finds no free spot, so it goes three steps of 30 down for the three
    // open dialogs, and its x is pulled back until 1200 plus the frame and one pixel fit the
    // screen.
    const Case cases[] = {
        {200, 100, edge, shell->y()},
        {200, 100, edge + 200, shell->y()},
        {500, 300, edge, shell->y() + 100},             // no room right of the others: below them
        {1200, 100, W - 1200 - frame - 1, shell->y() + 3 * 30},   // back inside, with the toolkit's border
    };
    std::vector<TestDialog*> opened;
    for (const Case& c : cases) {
        TestDialog* dialog = open(shell.get(), c.w, c.h, false);
        SCOPED_TRACE(std::to_string(opened.size()));
        EXPECT_EQ(dialog->x(), c.x);
        EXPECT_EQ(dialog->y(), c.y);
        EXPECT_LE(dialog->x() + dialog->w(), X + W);
        for (TestDialog* other : opened)
            EXPECT_FALSE(other->x() == dialog->x() && other->y() == dialog->y()) << "on top of another";
        opened.push_back(dialog);
    }
    // Only the dialog at edge + 200 stays open, so the spot directly at the edge is free. The
    // hidden ones still exist, which shows that open dialogs alone hold a place.
    for (int i : {0, 2, 3})
        opened[static_cast<std::size_t>(i)]->hide();
    EXPECT_EQ(open(shell.get(), 200, 100, false)->x(), edge) << "a closed dialog's place is free again";
    TestDialog* grown = opened[1];
    // At 100 more than the work area's height the dialog cannot fit at all, so its top is put at
    // the upper edge of the area.
    grown->size(300, H + 100);
    grown->relayout();
    EXPECT_EQ(grown->y(), Y) << "a dialog that grew past the bottom moves up";
}

// A dialog whose own layout makes it taller before it is shown is placed at that size.
TEST_F(LookTest, ADialogIsPlacedAtTheSizeItIsShownWith)
{
    const int edge = shell->x() + shell->decorated_w();
    open(shell.get(), 600, 300, false);
    // The layout step makes the dialog 900 high before show(). Had the place been chosen for 200
    // by 100, a spot beside or below the first dialog could have been taken. With one dialog open,
    // the step is 30 right and 30 down.
    dialogs.emplace_back(new TestDialog(shell.get(), 200, 100, false, [](TestDialog* d) {
        d->size(200, 900);   // as New Space grows with its rows
        d->relayout();
    }));
    TestDialog* grown = dialogs.back().get();
    testing::settle();
    EXPECT_EQ(grown->x(), edge + 30) << "no free spot at that size: one step from the main window";
    EXPECT_EQ(grown->y(), shell->y() + 30);
}

// A window narrower than the button gives a negative position, (10 - 120) / 2 = -55, which keeps
// the button centred. For 401 the half pixel is cut off: 281 / 2 = 140. The vertical place is the
// height less 35 in both sizes.
TEST_F(LookTest, RelayoutFollowsTheWindowSizeEvenWhenNarrowerThanTheButton)
{
    TestDialog* dialog = open(nullptr, 10, 135, false);
    EXPECT_EQ(dialog->getCloseButton()->x(), -55);
    EXPECT_EQ(dialog->getCloseButton()->y(), 100);
    dialog->size(401, 300);
    dialog->relayout();
    EXPECT_EQ(dialog->getCloseButton()->x(), 140);
    EXPECT_EQ(dialog->getCloseButton()->y(), 265);
}

// Both ways of closing are tried: the button's own callback, and the Return key sent to a dialog
// that has the focus, which FLTK passes on to its return button.
TEST_F(LookTest, TheCloseButtonAndReturnHideTheDialog)
{
    TestDialog* byButton = open(shell.get(), 200, 100, false);
    byButton->getCloseButton()->do_callback();
    EXPECT_FALSE(byButton->shown());
    TestDialog* byReturn = open(shell.get(), 200, 100, false);
    Fl::focus(byReturn);
    testing::sendKey(byReturn, FL_Enter, "\r");
    EXPECT_FALSE(byReturn->visible());
}

// Naming dialogs are counted, and the names go off when the count reaches 0. Two are open here, so
// hiding the first one twice may lower the count only once; a second decrement would switch the
// names off while the other dialog is still open.
TEST_F(LookTest, NamesShowWhileAnyNamingDialogIsOpen)
{
    TestDialog* quiet = open(shell.get(), 200, 100, false);
    EXPECT_FALSE(GLContainer::getShowNames());
    TestDialog* first = open(shell.get(), 200, 100, true);
    EXPECT_TRUE(GLContainer::getShowNames());
    TestDialog* second = open(shell.get(), 200, 100, true);
    quiet->hide();
    first->hide();   // as the window frame's close does
    EXPECT_TRUE(GLContainer::getShowNames()) << "the other naming dialog is still open";
    first->hide();   // hidden again when its main window closes: told only once
    EXPECT_TRUE(GLContainer::getShowNames());
    second->hide();
    EXPECT_FALSE(GLContainer::getShowNames());
    EXPECT_EQ(NameDisplay::openDialogs(), 0);
}

// The user's own toggle and the naming dialogs: names show while either asks for them.
TEST_F(LookTest, NamesFollowTheOwnToggleOnceTheLastNamingDialogCloses)
{
    struct Case {
        bool ownBefore;
        bool toggledWhileOpen;
        bool shownAfter;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.ownBefore) + " " + std::to_string(c.toggledWhileOpen));
        // No naming dialog is open at this point, so this sets the state that the dialog finds and
        // that counts as the user's own choice.
        GLContainer::setShowNames(c.ownBefore);
        TestDialog* naming = open(shell.get(), 200, 100, true);
        if (c.toggledWhileOpen)
            NameDisplay::toggleOwn();
        EXPECT_TRUE(GLContainer::getShowNames()) << "shown while the dialog is open";
        // A toggle while a dialog is open changes only the own choice, and the names stay on. The
        // choice takes effect when the dialog closes: off before and toggled once gives on
        // afterwards.
        EXPECT_EQ(NameDisplay::ownOn(), c.ownBefore != c.toggledWhileOpen);
        naming->hide();
        EXPECT_EQ(GLContainer::getShowNames(), c.shownAfter);
        NameDisplay::toggleOwn();
        EXPECT_EQ(GLContainer::getShowNames(), !c.shownAfter) << "with no dialog open the toggle acts at once";
    }
}

// The dialog asks for names, but without a parent it does not take part in the name display,
// neither when it opens nor when it closes.
TEST_F(LookTest, AWindowWithoutParentIsNeitherMovedNorTouchesTheNames)
{
    TestDialog* alone = open(nullptr, 200, 100, true);
    EXPECT_EQ(alone->getParent(), nullptr);
    EXPECT_EQ(alone->parentView(), nullptr);
    EXPECT_FALSE(GLContainer::getShowNames());
    alone->hide();
    EXPECT_FALSE(GLContainer::getShowNames());
}

// Closing hides the dialogs but leaves them in the list of children, so one of them can be shown
// again afterwards. Hiding the naming dialog also ends its request for names.
TEST_F(LookTest, ClosingAMainWindowHidesItsDialogsWithoutDestroyingThem)
{
    TestDialog* first = open(shell.get(), 200, 100, true);
    TestDialog* second = open(shell.get(), 200, 100, false);
    ASSERT_TRUE(first->shown() && second->shown());
    shell->do_callback();   // the window frame's close
    testing::settle();
    EXPECT_FALSE(shell->shown());
    EXPECT_FALSE(first->shown());
    EXPECT_FALSE(second->shown());
    EXPECT_FALSE(GLContainer::getShowNames());
    EXPECT_EQ(shell->getChildren().size(), 2u);
    first->show();
    EXPECT_TRUE(first->shown());
}

TEST_F(LookTest, ADeletedDialogLeavesNoDanglingRelatives)
{
    TestDialog* dialog = open(shell.get(), 200, 100, false);
    TestDialog* grandchild = open(dialog, 100, 100, false);
    // Destroys the middle one of three generations. Its parent has to drop it from the list and
    // its child has to forget it, or both would keep a pointer to freed memory. The grandchild
    // itself lives on in the vector.
    dialogs.erase(dialogs.begin());
    EXPECT_TRUE(shell->getChildren().empty());
    EXPECT_EQ(grandchild->getParent(), nullptr);
    // Hiding the main window after the deletion shows that nothing on this path still reaches for
    // the deleted dialog.
    shell->hide();
}

// relayout() has to cope with the missing button. The search through the window's widgets is
// needed besides the getter, since a null getter alone would not reveal a button left in the
// window.
TEST_F(LookTest, AMainWindowHasNoCloseButton)
{
    EXPECT_EQ(shell->getCloseButton(), nullptr);
    testing::settle();   // the deferred deletion has run
    shell->relayout();
    for (int i = 0; i < shell->children(); ++i)
        EXPECT_EQ(dynamic_cast<Fl_Return_Button*>(shell->child(i)), nullptr);
}

} // namespace
} // namespace vorlakine
