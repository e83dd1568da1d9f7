// The window base: placement beside the parent, the centred Close button, closing
// together with the parent, and the name display of dialogs that name points.
#include <gtest/gtest.h>

#include <memory>

#include <FL/Fl_Return_Button.H>

#include "model/GLContainer.h"
#include "ui/Look.h"
#include "ui/Shell.h"
#include "view/Feel.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

class TestDialog : public Look {
public:
    TestDialog(Look* parent, int w, int h, bool showsNames) : Look(parent, w, h, "Dialog", showsNames)
    {
        end();
        show();
    }
};

class LookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shell.reset(new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), "", 0));
        shell->position(40, 30);
        testing::settle();
        GLContainer::setShowNames(false);
    }
    void TearDown() override
    {
        dialogs.clear();
        shell.reset();
        testing::settle();
    }
    TestDialog* open(Look* parent, int w, int h, bool names)
    {
        dialogs.emplace_back(new TestDialog(parent, w, h, names));
        testing::settle();
        return dialogs.back().get();
    }

    std::unique_ptr<Shell> shell;
    std::vector<std::unique_ptr<TestDialog>> dialogs;
};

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

TEST_F(LookTest, ADialogThatNamesPointsShowsNamesWhileItIsOpen)
{
    TestDialog* quiet = open(shell.get(), 200, 100, false);
    EXPECT_FALSE(GLContainer::getShowNames());
    TestDialog* naming = open(shell.get(), 200, 100, true);
    EXPECT_TRUE(GLContainer::getShowNames());
    quiet->hide();
    EXPECT_TRUE(GLContainer::getShowNames());
    naming->hide();   // as the window frame's close does
    EXPECT_FALSE(GLContainer::getShowNames());
    GLContainer::setShowNames(true);
    naming->hide();   // hidden again: switched off again
    EXPECT_FALSE(GLContainer::getShowNames());
}

TEST_F(LookTest, AWindowWithoutParentIsNeitherMovedNorTouchesTheNames)
{
    TestDialog* alone = open(nullptr, 200, 100, true);
    EXPECT_EQ(alone->getParent(), nullptr);
    EXPECT_EQ(alone->parentView(), nullptr);
    EXPECT_FALSE(GLContainer::getShowNames());
    alone->hide();
    EXPECT_FALSE(GLContainer::getShowNames());
}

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
    dialogs.erase(dialogs.begin());
    EXPECT_TRUE(shell->getChildren().empty());
    EXPECT_EQ(grandchild->getParent(), nullptr);
    shell->hide();
}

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
