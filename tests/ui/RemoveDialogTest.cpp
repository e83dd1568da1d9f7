// The remove dialog of a real main window: faces chosen by pattern and removed
// with the dialog's button, clicked through the toolkit.

#include <algorithm>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "FaceTesting.h"
#include "model/GLContainer.h"
#include "ui/RemoveDialog.h"

namespace vorlakine {
namespace {

using facetesting::addFace;
using facetesting::addPoint;
using facetesting::allFaces;
using facetesting::click;
using facetesting::settle;
using facetesting::texts;
using facetesting::typeInto;

using Lines = std::vector<std::string>;

// Keeps the order of the space's own name list, so the comparisons check order as well as content.
Lines pointTexts(const Feel* view)
{
    Lines out;
    for (const PointName& name : view->getSpace().pointNames())
        out.push_back(name.toString());
    return out;
}

// Each test starts with three points and three overlapping faces: A1 lies on two of them, B1 on
// all three and C1 on two.
class RemoveDialogTest : public facetesting::FaceWorld {
protected:
    RemoveDialogTest() : FaceWorld({1, 1}) {}

    void SetUp() override
    {
        FaceWorld::SetUp();
        // The letter sets the second coordinate: A1 gets 0, B1 0.2 and C1 0.4, so no two points
        // coincide.
        for (const char* name : {"A1", "B1", "C1"})
            addPoint(view, name, {1, 0.2 * (name[0] - 'A'), 0.3});
        // Each face is its own undo step, and the undo tests below count on that.
        for (const char* f : {"A1 B1", "B1 C1", "A1 B1 C1"})
            addFace(view, f);
    }

    // Works the chooser as a user would. Mode and pattern must both be set before the add button
    // is clicked, since the click is what turns them into a selection.
    void choose(RemoveDialog* dialog, const std::string& pattern, int mode)
    {
        FaceChooser* chooser = dialog->getFaceChooser();
        click(chooser->getModeButton(mode));
        typeInto(chooser->getPatternInput(), pattern);
        click(chooser->getAddButton());
        settle();
    }
};

TEST_F(RemoveDialogTest, RemovesTheSelectedFacesAndKeepsTheirPoints)
{
    RemoveDialog* dialog = keep(new RemoveDialog(shell));
    // A copy taken before the removal, so it cannot change along with the space.
    const PointNameList pointsBefore = view->getSpace().pointNames();
    choose(dialog, "A1", PatternSubset);
    // With this mode the pattern is the subset: the faces that contain A1 are chosen and B1 C1 is
    // left out.
    ASSERT_EQ(texts(dialog->getFaceChooser()->getFaces()), (Lines{"A1 B1", "A1 B1 C1"}));

    click(dialog->getRemoveSelectedButton());
    settle();
    EXPECT_EQ(texts(allFaces(view)), (Lines{"B1 C1"}));
    // The name registry is checked apart from the faces, as a removed face could otherwise leave
    // its name behind.
    EXPECT_EQ(texts(view->getSpace().names().registeredFaceNames()), (Lines{"B1 C1"}));
    EXPECT_EQ(view->getSpace().pointNames(), pointsBefore);
    EXPECT_TRUE(dialog->getFaceChooser()->getFaces().empty());
    EXPECT_EQ(dialog->getFaceChooser()->getListText(), "");
}

// No face is chosen before the click, so the button meets an empty selection and must leave all
// three faces in their order.
TEST_F(RemoveDialogTest, RemovingAnEmptySelectionChangesNothing)
{
    RemoveDialog* dialog = keep(new RemoveDialog(shell));
    click(dialog->getRemoveSelectedButton());
    settle();
    EXPECT_EQ(texts(allFaces(view)), (Lines{"A1 B1", "B1 C1", "A1 B1 C1"}));
}

TEST_F(RemoveDialogTest, FollowsItsListInSizeAndPlacesItsButtons)
{
    RemoveDialog* dialog = keep(new RemoveDialog(shell));
    EXPECT_STREQ(dialog->label(), "Remove");
    EXPECT_EQ(dialog->w(), 255);
    // With an empty list the chooser takes 150 of the 230 and the rows below it 80; the other 85
    // belong to the points field and its button.
    EXPECT_EQ(dialog->h(), 230 + 85);
    EXPECT_STREQ(dialog->getFaceChooser()->getScroll()->label(), "Faces to remove");
    EXPECT_STREQ(dialog->getRemoveSelectedButton()->label(), "Remove selected");
    EXPECT_EQ(dialog->getRemoveSelectedButton()->y(), 160);
    // The points to remove below the faces: a labelled field and its button.
    EXPECT_EQ(dialog->getPointsInput()->y(), 160 + 30 + 5 + 15);
    EXPECT_EQ(dialog->getRemovePointsButton()->y(), dialog->getPointsInput()->y() + 35);
    // From the top: the field is at 210, its button at 245 and this one at 280, which leaves 35
    // pixels to the lower edge at 315.
    EXPECT_EQ(dialog->getCloseButton()->y(), dialog->getRemovePointsButton()->y() + 35);
    EXPECT_STREQ(dialog->getPointsInput()->label(), "Points to remove:");
    EXPECT_STREQ(dialog->getRemovePointsButton()->label(), "Remove with their faces");
    // The button is 120 wide and centred; integer division puts it at 67.
    EXPECT_EQ(dialog->getCloseButton()->x(), (255 - 120) / 2);
    facetesting::expectLabelInside(dialog->getRemoveSelectedButton());
    facetesting::expectLabelInside(dialog->getRemovePointsButton());
    EXPECT_LE(facetesting::labelWidth(dialog->getPointsInput()), dialog->w() - 10);

    // Choosing faces fills the list, so from here on the places are checked relative to the grown
    // chooser.
    choose(dialog, "B1", PatternIntersects);
    FaceChooser* chooser = dialog->getFaceChooser();
    EXPECT_EQ(dialog->w(), 260);
    EXPECT_EQ(dialog->h(), chooser->h() + 80 + 85);
    EXPECT_GT(chooser->h(), 150);
    EXPECT_EQ(dialog->getRemoveSelectedButton()->y(), chooser->y() + chooser->h() + 5);
    EXPECT_EQ(dialog->getRemoveSelectedButton()->w(), chooser->w());
    EXPECT_EQ(dialog->getCloseButton()->x(), (260 - 120) / 2);
    EXPECT_EQ(dialog->getCloseButton()->y(), dialog->h() - 35);
    // The same gap as in the empty dialog, where 30 + 5 + 15 also made 50.
    EXPECT_EQ(dialog->getPointsInput()->y(), dialog->getRemoveSelectedButton()->y() + 50);
    EXPECT_EQ(dialog->getRemovePointsButton()->y(), dialog->getPointsInput()->y() + 35);
}

TEST_F(RemoveDialogTest, ListOfAShortMainWindowStopsAtSixtyFivePixels)
{
    // The window is made low before the dialog is built, so that the dialog finds the height of
    // 300 when it sets its list limit.
    shell->resize(shell->x(), shell->y(), shell->w(), 300);
    settle();
    RemoveDialog* dialog = keep(new RemoveDialog(shell));
    EXPECT_EQ(dialog->getFaceChooser()->getMaxListHeight(), 65);
    for (int i = 0; i < 30; ++i)
        addPoint(view, "D" + std::to_string(i), {1, 0.01 * i, -0.2}, true);
    choose(dialog, "", PatternSubset);
    EXPECT_EQ(dialog->getFaceChooser()->getScroll()->h(), 65);
    // The chooser is 65 + 150 = 215 high, and the 80 and 85 below it are the same as in a tall
    // window: 380 in all.
    EXPECT_EQ(dialog->h(), 65 + 150 + 80 + 85);
}

TEST_F(RemoveDialogTest, RemovesTheNamedPointsWithTheFacesOnThemUndoneAndRedone)
{
    RemoveDialog* dialog = keep(new RemoveDialog(shell));
    choose(dialog, "A1 B1 C1", PatternSuperset);
    typeInto(dialog->getPointsInput(), "C1 Z9");  // Z9 is no point: ignored
    click(dialog->getRemovePointsButton());
    settle();
    // C1 takes both B1 C1 and A1 B1 C1 with it; A1 B1 does not touch it and stays.
    EXPECT_EQ(texts(allFaces(view)), (Lines{"A1 B1"}));
    EXPECT_EQ(pointTexts(view), (Lines{"A1", "B1"}));
    EXPECT_STREQ(dialog->getPointsInput()->value(), "");
    // A selection that named the removed faces is gone with them.
    EXPECT_TRUE(dialog->getFaceChooser()->getFaces().empty());
    EXPECT_TRUE(view->isChanged());

    // One undo brings back the point and both faces, in their old order, so the removal is a
    // single step.
    shell->undoCommand();
    EXPECT_EQ(texts(allFaces(view)), (Lines{"A1 B1", "B1 C1", "A1 B1 C1"}));
    EXPECT_EQ(pointTexts(view), (Lines{"A1", "B1", "C1"}));
    shell->redoCommand();
    EXPECT_EQ(texts(allFaces(view)), (Lines{"A1 B1"}));
    EXPECT_EQ(pointTexts(view), (Lines{"A1", "B1"}));
}

TEST_F(RemoveDialogTest, RemovingNoKnownPointChangesNothingAndAddsNoUndoStep)
{
    RemoveDialog* dialog = keep(new RemoveDialog(shell));
    // Read before the undo below, which would otherwise alter the answer.
    const bool couldUndo = view->canUndo();
    shell->undoCommand();  // the faces of the fixture
    // One step back from the fixture leaves two faces. The redo restores the third, so the dialog
    // acts on the full set.
    const std::size_t facesBefore = allFaces(view).size();
    shell->redoCommand();
    typeInto(dialog->getPointsInput(), "Q5 nothing");
    click(dialog->getRemovePointsButton());
    settle();
    EXPECT_EQ(pointTexts(view), (Lines{"A1", "B1", "C1"}));
    EXPECT_EQ(texts(allFaces(view)), (Lines{"A1 B1", "B1 C1", "A1 B1 C1"}));
    // Undo takes back the fixture's last face, not a removal of nothing.
    ASSERT_TRUE(couldUndo);
    shell->undoCommand();
    // Had the click added an empty step, this undo would have used it up and left three faces
    // instead of two.
    EXPECT_EQ(allFaces(view).size(), facesBefore);
}

TEST_F(RemoveDialogTest, PointsPickedElsewhereJoinThePointsField)
{
    RemoveDialog* dialog = keep(new RemoveDialog(shell));
    typeInto(dialog->getPointsInput(), "C1");
    // Z9 is no point and is dropped, but A1 is enough for a true result. It lands before the C1
    // already typed, so names are not simply appended.
    EXPECT_TRUE(dialog->collectPoints(FaceName(std::string("A1 Z9"))));
    EXPECT_STREQ(dialog->getPointsInput()->value(), "A1 C1");
    // With no known point among the names there is nothing to take, and the result is false.
    EXPECT_FALSE(dialog->collectPoints(FaceName(std::string("Z9"))));
    // A face goes to the chooser's selection, not to the points field.
    EXPECT_TRUE(dialog->collectFace(FaceName(std::string("B1 C1"))));
    EXPECT_EQ(texts(dialog->getFaceChooser()->getFaces()), (Lines{"B1 C1"}));
}

TEST_F(RemoveDialogTest, ShowsNamesWhileOpen)
{
    // The setting is static and shared by all views, so it is put to a known state before the
    // dialog turns it on.
    GLContainer::setShowNames(false);
    RemoveDialog* dialog = keep(new RemoveDialog(shell));
    EXPECT_TRUE(GLContainer::getShowNames());
    click(dialog->getCloseButton());
    settle();
    EXPECT_FALSE(dialog->shown());
    EXPECT_FALSE(GLContainer::getShowNames());
}

TEST_F(RemoveDialogTest, TheMainWindowsRemoveCommandOpensOne)
{
    const std::size_t before = shell->getChildren().size();
    shell->removeCommand();
    settle();
    ASSERT_EQ(shell->getChildren().size(), before + 1);
    // The count has grown by exactly one, and the new dialog is expected at the end of the
    // children.
    RemoveDialog* dialog = dynamic_cast<RemoveDialog*>(shell->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    keep(dialog);
    EXPECT_TRUE(dialog->shown());
}

}  // namespace
}  // namespace vorlakine
