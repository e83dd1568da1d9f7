/*
 * Opens the new-space dialog on a test main window and drives it by typing, clicking and key
 * presses, then checks its rows, its layout and the space it creates. A typed dimension only
 * changes the spinner; Change turns it into rows, and Select builds the space from those rows. The
 * tests follow that order and look at the host's view to see whether a space was replaced. Limits,
 * refused input and ways of leaving without a choice are covered as well.
 */
#include <gtest/gtest.h>

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>

#include "DialogTesting.h"
#include "ui/NumberField.h"
#include "ui/SpaceDialog.h"
#include "view/Feel.h"

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

class SpaceDialogTest : public ::testing::Test {
protected:
    // Pending events are handled before the dialog is returned, so tests see it shown and laid
    // out.
    SpaceDialog* open() {
        SpaceDialog* dialog = new SpaceDialog(host.window());
        settle();
        return dialog;
    }
    // Child 0 of the spinner is its text field. Setting the field's text runs no callback, so the
    // callback is called by hand to make the spinner read it; only then does Change see the new
    // number.
    void change(SpaceDialog* dialog, const char* typed) {
        Fl_Input* input = static_cast<Fl_Input*>(dialog->getDimensionSpinner()->child(0));
        input->value(typed);
        input->do_callback();
        click(dialog->getChangeButton());
    }
    // A missing row or one without a chosen item gives an empty text, as a std::string must not be
    // built from a null pointer.
    std::string rowText(SpaceDialog* dialog, int i) {
        Fl_Choice* row = dialog->getRow(i);
        return row && row->text() ? row->text() : "";
    }
    DialogHost host;
};

TEST_F(SpaceDialogTest, WithoutASpaceShowsNoRowsAndCannotSelect) {
    SpaceDialog* dialog = open();
    EXPECT_STREQ("New Space", dialog->label());
    EXPECT_EQ(0, dialog->getDimensionSpinner()->value());
    EXPECT_EQ(0, dialog->rowCount());
    EXPECT_STREQ("Select", dialog->getSelectButton()->label());
    EXPECT_FALSE(dialog->getSelectButton()->active());
    // The height agrees with the layout test's formula for no rows and a collapsed colour chooser:
    // 30 * 0 + 30 + 85 = 115.
    EXPECT_EQ(315, dialog->w());
    EXPECT_EQ(115, dialog->h());
}

TEST_F(SpaceDialogTest, StartsWithTheShownCharacteristicsAndBlack) {
    host.newSpace({1, 0, -1}, Color(10, 20, 30, 255));
    SpaceDialog* dialog = open();
    ASSERT_EQ(3, dialog->rowCount());
    const char* expected[] = {"1 (Elliptic)", "0 (Parabolic)", "-1 (Hyperbolic)"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("k" + std::to_string(i + 1), dialog->getRow(i)->label());
        EXPECT_EQ(expected[i], rowText(dialog, i));
        // The size of an FLTK menu includes its end marker, hence the minus one.
        EXPECT_EQ(3, dialog->getRow(i)->size() - 1) << "three items";
    }
    // The characteristics are taken from the shown space but its colour, 10, 20, 30 here, is not.
    EXPECT_EQ(Color(0, 0, 0, 255), dialog->getColorChooser()->getColor());
    EXPECT_TRUE(dialog->getSelectButton()->active());
    EXPECT_EQ(3, dialog->getDimensionSpinner()->value());
}

TEST_F(SpaceDialogTest, ChangingTheDimensionKeepsSurvivingRowsAndAddsEllipticOnes) {
    host.newSpace({1, 0, -1});
    SpaceDialog* dialog = open();
    change(dialog, "5");
    ASSERT_EQ(5, dialog->rowCount());
    // The first three rows keep 1, 0, -1 and the two added ones start at 1. Shrinking to 2 then
    // drops rows from the end.
    EXPECT_EQ(charsFromInts(5, std::vector<int>{1, 0, -1, 1, 1}.data()), dialog->chosenChars());
    EXPECT_EQ("k5", std::string(dialog->getRow(4)->label()));
    change(dialog, "2");
    ASSERT_EQ(2, dialog->rowCount());
    EXPECT_EQ(charsFromInts(2, std::vector<int>{1, 0}.data()), dialog->chosenChars());
    settle();
    // Counts the pack's widgets as well, since the row count alone would not show a removed row
    // still sitting there.
    EXPECT_EQ(2, dialog->getCharacteristicsPack()->children()) << "removed rows leave the pack";
}

TEST_F(SpaceDialogTest, NegativeDimensionBecomesZeroAndDeactivatesSelect) {
    host.newSpace({1, 1});
    SpaceDialog* dialog = open();
    // Sets the number directly, past the text field, so Change itself has to turn it into 0. The
    // second half sends the same number through the field.
    dialog->getDimensionSpinner()->value(-4);  // as if the range allowed it
    click(dialog->getChangeButton());
    EXPECT_EQ(0, dialog->getDimensionSpinner()->value());
    EXPECT_EQ(0, dialog->rowCount());
    EXPECT_FALSE(dialog->getSelectButton()->active());
    change(dialog, "-4");
    EXPECT_EQ(0, dialog->getDimensionSpinner()->value());
    EXPECT_EQ(0, dialog->rowCount());
}

TEST_F(SpaceDialogTest, TheDimensionStopsAtTheProgramLimitWithoutWrappingRound) {
    SpaceDialog* dialog = open();
    Fl_Spinner* spinner = dialog->getDimensionSpinner();
    EXPECT_EQ(0, spinner->minimum());
    EXPECT_EQ(maxDimension, spinner->maximum());
    change(dialog, "2");
    // The refused entry must leave both the earlier value and its two rows in place, and the next
    // valid entry must clear the refusal.
    change(dialog, "1000");
    // A dimension beyond the limit is refused, not quietly taken as the limit.
    EXPECT_EQ(2, spinner->value());
    EXPECT_TRUE(showsRefusal(spinner));
    EXPECT_EQ(2, dialog->rowCount());
    change(dialog, std::to_string(maxDimension).c_str());
    EXPECT_FALSE(showsRefusal(spinner));
    EXPECT_EQ(maxDimension, spinner->value());
    EXPECT_EQ(maxDimension, dialog->rowCount());
    // A spinner that wraps would jump from the limit to 0 here, and from 0 to the limit at the
    // down arrow below.
    click(spinner->child(1));  // the up arrow at the limit
    EXPECT_EQ(maxDimension, spinner->value());
    // Key presses go to the widget with the focus, so the text field takes it first.
    spinner->child(0)->take_focus();
    pressKey(dialog, FL_Up);  // the arrow key steps like the arrow button
    EXPECT_EQ(maxDimension, spinner->value());
    change(dialog, "0");
    click(spinner->child(2));  // the down arrow at 0
    EXPECT_EQ(0, spinner->value());
    click(spinner->child(1));
    EXPECT_EQ(1, spinner->value());
}

TEST_F(SpaceDialogTest, SelectCreatesTheSpaceOfTheRowsShownNotOfTheSpinner) {
    SpaceDialog* dialog = open();
    change(dialog, "3");
    // Items stand in the order 1, 0, -1. Row 1 at item 2 gives -1, row 2 at item 1 gives 0, and
    // the untouched row 0 stays 1.
    dialog->getRow(1)->value(2);
    dialog->getRow(2)->value(1);
    Fl_Input* input = static_cast<Fl_Input*>(dialog->getDimensionSpinner()->child(0));
    // The 7 reaches the spinner but Change is not clicked, so three rows remain and the space must
    // have three dimensions.
    input->value("7");
    input->do_callback();
    dialog->getColorChooser()->setColor(Color(0, 0, 64, 255));
    click(dialog->getSelectButton());
    EXPECT_EQ(charsFromInts(3, std::vector<int>{1, -1, 0}.data()), host.view()->getChars());
    EXPECT_EQ(Color(0, 0, 64, 255), host.view()->getSpace().getColor());
    EXPECT_FALSE(dialog->shown());
}

TEST_F(SpaceDialogTest, ReturnSelectsOnlyWhenThereAreRows) {
    host.newSpace({1, 1});
    SpaceDialog* dialog = open();
    change(dialog, "0");
    pressKey(dialog, FL_Enter, "\r");
    EXPECT_TRUE(dialog->shown()) << "Select is inactive without rows";
    change(dialog, "1");
    // Item 1 is the characteristic 0, which differs from the old space's 1, 1 and so shows that a
    // new space was made.
    dialog->getRow(0)->value(1);
    pressKey(dialog, FL_Enter, "\r");
    EXPECT_FALSE(dialog->shown());
    EXPECT_EQ(charsFromInts(1, std::vector<int>{0}.data()), host.view()->getChars());
}

TEST_F(SpaceDialogTest, CancelAndClosingTheWindowLeaveTheSpaceAlone) {
    host.newSpace({0, 1}, Color(1, 2, 3, 255));
    // The point tells an untouched space from one created again with the same characteristics,
    // which would be empty.
    host.addPoint("A1", {1, 3, 4});
    for (int way = 0; way < 2; ++way) {
        SpaceDialog* dialog = open();
        change(dialog, "4");
        if (way == 0) click(dialog->getCancelButton());
        else dialog->do_callback();  // what the window manager's close does
        EXPECT_FALSE(dialog->shown()) << way;
        EXPECT_EQ(charsFromInts(2, std::vector<int>{0, 1}.data()), host.view()->getChars()) << way;
        EXPECT_EQ(1u, host.view()->getSpace().pointNames().size()) << way;
    }
}

// FLTK's label() keeps the pointer without copying the text, so label strings must stay where they
// are as rows are added. Every label is read again after each growth, the early ones included.
TEST_F(SpaceDialogTest, RowLabelsSurviveManyRowsBeingAdded) {
    SpaceDialog* dialog = open();
    for (const char* n : {"1", "2", "9", "17", "40"}) {
        change(dialog, n);
        for (int i = 0; i < dialog->rowCount(); ++i) {
            ASSERT_EQ("k" + std::to_string(i + 1), std::string(dialog->getRow(i)->label())) << n;
        }
    }
}

// Everything below the colour chooser shifts with its height hc, and the bottom buttons also with
// the rows. Three rows with hc = 30 give a height of 90 + 30 + 85 = 205 and buttons at y = 170,
// which leaves 5 pixels under them.
TEST_F(SpaceDialogTest, LayoutFollowsTheTableForEveryRowCountAndColourState) {
    host.newSpace({1, 1, 1});
    SpaceDialog* dialog = open();
    for (int expanded = 0; expanded < 2; ++expanded) {
        int hc = expanded ? 30 + ColorChooser::extraHeight : 30;
        for (const char* typed : {"0", "1", "3", "6"}) {
            change(dialog, typed);
            int n = dialog->rowCount();
            SCOPED_TRACE(std::string("rows ") + typed + (expanded ? " expanded" : ""));
            EXPECT_EQ(315, dialog->w());
            EXPECT_EQ(30 * n + hc + 85, dialog->h());
            EXPECT_EQ(Rect({50, 5, 260, hc}), rectOf(dialog->getColorChooser()));
            EXPECT_EQ(Rect({65, hc + 10, 120, 30}), rectOf(dialog->getDimensionSpinner()));
            EXPECT_EQ(Rect({190, hc + 10, 120, 30}), rectOf(dialog->getChangeButton()));
            EXPECT_EQ(Rect({190, 30 * n + hc + 50, 120, 30}), rectOf(dialog->getCancelButton()));
            EXPECT_EQ(Rect({65, 30 * n + hc + 50, 120, 30}), rectOf(dialog->getSelectButton()));
            std::vector<Fl_Widget*> widgets = {dialog->getColorChooser(), dialog->getDimensionSpinner(),
                                               dialog->getChangeButton(), dialog->getCancelButton(),
                                               dialog->getSelectButton()};
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(Rect({65, hc + 45 + 30 * i, 245, 30}), rectOf(dialog->getRow(i)));
                // The choice starts at x = 65 and its label is drawn to the left, so a wider label
                // would be cut off at the window's edge.
                EXPECT_LE(labelWidth(dialog->getRow(i)), 65) << "row label left of the choice";
                widgets.push_back(dialog->getRow(i));
            }
            // Compares each pair once; six rows and five fixed widgets make 55 pairs.
            for (size_t a = 0; a < widgets.size(); ++a) {
                for (size_t b = a + 1; b < widgets.size(); ++b) {
                    EXPECT_FALSE(overlaps(rectOf(widgets[a]), rectOf(widgets[b]))) << a << " " << b;
                }
            }
        }
        // Expands the chooser after the collapsed pass, so the second pass meets the larger hc.
        if (!expanded) click(dialog->getColorChooser()->getColorBox());
    }
    for (Fl_Widget* button : {static_cast<Fl_Widget*>(dialog->getChangeButton()), static_cast<Fl_Widget*>(dialog->getCancelButton()),
                              static_cast<Fl_Widget*>(dialog->getSelectButton())}) {
        EXPECT_LE(labelWidth(button), button->w()) << button->label();
    }
    EXPECT_LE(labelWidth(dialog->getDimensionSpinner()), 65) << "Dim: left of the spinner";
    EXPECT_LE(labelWidth(dialog->getColorChooser()->getPreviewBox()),
              dialog->getColorChooser()->getPreviewBox()->w());
    // The last change left six rows, so row 0 exists; each of its three texts must fit the width
    // of 245 with 20 pixels to spare.
    for (int i = 0; i < 3; ++i) {
        dialog->getRow(0)->value(i);
        EXPECT_LE(textWidth(dialog->getRow(0)->text(), FL_HELVETICA, FL_NORMAL_SIZE) + 20, 245);
    }
}

}  // namespace
