/*
 * Drives the basis dialog through its own widgets and compares the text and layout it produces
 * with exact expectations. Each test opens the dialog over a host window whose space and named
 * points the fixture sets up, types point names into the collector, adds them and presses the info
 * button. The dialog then looks the names up in the host's current space and fills two boxes, one
 * describing the span and one showing its basis matrix. Points have to be in the space before the
 * info button is pressed, because names are checked at that moment and not only when they are
 * collected.
 */
#include <gtest/gtest.h>

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "DialogTesting.h"
#include "ui/BasisDialog.h"
#include "view/Feel.h"

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

class BasisDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.newSpace({1, 1, 1});
        host.addPoint("A1", {1, 0, 0, 0});
        host.addPoint("B1", {0, 1, 0, 0});
        host.addPoint("C1", {0, 0, 1, 0});
    }
    // Lets pending toolkit events run before returning, so the tests click and measure a dialog
    // that has finished opening.
    BasisDialog* open() {
        BasisDialog* dialog = new BasisDialog(host.window());
        settle();
        return dialog;
    }
    // The three steps depend on their order: Add moves the typed names into the collector, and the
    // info button works on what has been collected, not on the input's text.
    void ask(BasisDialog* dialog, const char* typed) {
        dialog->getPointCollector()->getPointsInput()->value(typed);
        click(dialog->getPointCollector()->getAddButton());
        click(dialog->getGetInfoButton());
    }
    DialogHost host;
};

// A point is one column of homogeneous coordinates, so a space with three characteristics gives
// four rows. The specification has one entry fewer than there are points, which leaves it empty
// here.
TEST_F(BasisDialogTest, OnePointIsALinealWithoutSpecificationAndOneColumn) {
    BasisDialog* dialog = open();
    ask(dialog, "A1");
    EXPECT_EQ("Lineal: A1\nSpecification: {}\nBasis:\n", dialog->getInfoText());
    EXPECT_EQ("  1.00\n  0.00\n  0.00\n  0.00\n", dialog->getBasisText());
    EXPECT_STREQ(dialog->getBasisText().c_str(), dialog->getBasisBox()->label());
    EXPECT_STREQ(dialog->getInfoText().c_str(), dialog->getInfoBox()->label());
}

// The names are typed as "B1 A1" but reported as "A1 B1", with A1's coordinates in the first
// column, so typing order does not decide the result. Two points span dimension 1 and carry one
// characteristic. The request also empties the collector, which later tests rely on.
TEST_F(BasisDialogTest, TwoPointsGiveTwoColumnsAndOneCharacteristic) {
    BasisDialog* dialog = open();
    ask(dialog, "B1 A1");
    EXPECT_EQ("Lineal: A1 B1\nSpecification: {1}\nBasis:\n", dialog->getInfoText());
    EXPECT_EQ("  1.00  0.00\n  0.00  1.00\n  0.00  0.00\n  0.00  0.00\n", dialog->getBasisText());
    EXPECT_EQ(1, dialog->getLineal().dimension());
    EXPECT_TRUE(dialog->getPointCollector()->getPoints().empty());
    EXPECT_STREQ("", dialog->getPointCollector()->getFaceOutput()->value());
}

// Replaces the fixture's space, so the points have to be added again. Three points spanning a
// plane in {-1, 0, 1} report its first two characteristics, {-1, 0}.
TEST_F(BasisDialogTest, TheSpecificationFollowsTheSpacesGeometry) {
    host.newSpace({-1, 0, 1});
    host.addPoint("A1", {1, 0, 0, 0});
    host.addPoint("B1", {1, 0.5, 0, 0});
    host.addPoint("C1", {1, 0, 1, 0});
    BasisDialog* dialog = open();
    ask(dialog, "A1 B1 C1");
    EXPECT_EQ("Lineal: A1 B1 C1\nSpecification: {-1, 0}\nBasis:\n", dialog->getInfoText());
}

TEST_F(BasisDialogTest, ASpanTangentToTheAbsoluteIsNamed) {
    host.newSpace({1, -1});
    host.addPoint("A1", {1, 0, 0});
    host.addPoint("B1", {1, 0.5, 0.5});
    BasisDialog* dialog = open();
    ask(dialog, "A1 B1");
    EXPECT_EQ("Lineal: A1 B1\nSpecification: {}\ntangent to the absolute\nBasis:\n", dialog->getInfoText());
    // Asking again in the same dialog shows that the tangent line belongs to one result and is
    // dropped for the next.
    ask(dialog, "A1");
    EXPECT_EQ("Lineal: A1\nSpecification: {}\nBasis:\n", dialog->getInfoText());
}

TEST_F(BasisDialogTest, NothingCollectedChangesNothing) {
    BasisDialog* dialog = open();
    ask(dialog, "A1");
    std::string info = dialog->getInfoText();
    int height = dialog->h();
    // The collector is already empty, since the earlier request consumed A1. This click therefore
    // has no points to work on and must leave both the text and the window height alone.
    click(dialog->getGetInfoButton());
    EXPECT_EQ(info, dialog->getInfoText());
    EXPECT_EQ(height, dialog->h());
}

TEST_F(BasisDialogTest, NamesTheReplacedSpaceNoLongerHoldsAreLeftOut) {
    BasisDialog* dialog = open();
    dialog->getPointCollector()->getPointsInput()->value("A1 B1");
    click(dialog->getPointCollector()->getAddButton());
    // Both names were valid when collected. The new space holds only A1, so B1 drops out of the
    // answer without spoiling the rest.
    host.newSpace({1, 1, 1});
    host.addPoint("A1", {1, 0, 0, 0});
    click(dialog->getGetInfoButton());
    EXPECT_EQ("Lineal: A1\nSpecification: {}\nBasis:\n", dialog->getInfoText());
    dialog->getPointCollector()->getPointsInput()->value("A1");
    click(dialog->getPointCollector()->getAddButton());
    // This space has no points at all, so the collected A1 is unknown and the previous description
    // stays on show.
    host.newSpace({1, 1});
    click(dialog->getGetInfoButton());
    EXPECT_EQ("Lineal: A1\nSpecification: {}\nBasis:\n", dialog->getInfoText()) << "nothing known: unchanged";
}

TEST_F(BasisDialogTest, LayoutBeforeAndAfterGetInfo) {
    BasisDialog* dialog = open();
    ConstructChooser* collector = dialog->getPointCollector();
    EXPECT_STREQ("Basis", dialog->label());
    EXPECT_EQ(315, dialog->w());
    EXPECT_EQ(180, dialog->h());
    EXPECT_EQ(Rect({5, 5, 305, 100}), rectOf(collector));
    EXPECT_EQ(Rect({5, 110, 305, 30}), rectOf(dialog->getGetInfoButton()));
    EXPECT_EQ(Rect({5, 140, 305, 0}), rectOf(dialog->getInfoBox()));
    EXPECT_EQ(Rect({5, 140, 305, 0}), rectOf(dialog->getBasisBox()));
    // The button is centred with integer division: (315 - 120) / 2 gives 97.
    EXPECT_EQ(Rect({97, 145, 120, 30}), rectOf(dialog->getCloseButton()));
    EXPECT_LE(labelWidth(dialog->getGetInfoButton()), 305);
    EXPECT_EQ(FL_COURIER, dialog->getBasisBox()->labelfont());

    // Both requests go to the same dialog, so the second pass also checks that positions are
    // worked out afresh and do not add up from one result to the next.
    for (const char* typed : {"A1", "A1 B1 C1"}) {
        ask(dialog, typed);
        int w = 0, h = 0;
        dialog->getBasisBox()->measure_label(w, h);
        int widest = std::max(w, 305);
        // Whichever is narrower, the 305-pixel controls or the matrix, gets centred. A matrix 405
        // wide gives dx = 50, dy = 0 and a window of 415; one 205 wide gives dx = 0, dy = 50 and a
        // window of 315.
        int dx = w - 305 > 1 ? (w - 305) / 2 : 0;
        int dy = 305 - w > 1 ? (305 - w) / 2 : 0;
        SCOPED_TRACE(typed);
        EXPECT_EQ(widest + 10, dialog->w());
        // The matrix starts at 205, below the 60-pixel description. Under it come a 5-pixel gap,
        // the 30-pixel button and a 5-pixel margin, which makes 245 + h in all.
        EXPECT_EQ(100 + h + 145, dialog->h());
        EXPECT_EQ(Rect({5 + dx, 5, 305, 100}), rectOf(collector));
        EXPECT_EQ(Rect({5 + dx, 110, 305, 30}), rectOf(dialog->getGetInfoButton()));
        EXPECT_EQ(Rect({5, 145, widest, 60}), rectOf(dialog->getInfoBox()));
        EXPECT_EQ(Rect({5 + dy, 205, w, h}), rectOf(dialog->getBasisBox()));
        EXPECT_EQ(Rect({(dialog->w() - 120) / 2, dialog->h() - 35, 120, 30}), rectOf(dialog->getCloseButton()));
        int iw = 0, ih = 0;
        dialog->getInfoBox()->measure_label(iw, ih);
        EXPECT_LE(iw, widest) << "the description fits its box's width";
        EXPECT_LE(ih, 60) << "and its height";
        std::vector<Fl_Widget*> widgets = {collector, dialog->getGetInfoButton(), dialog->getInfoBox(),
                                           dialog->getBasisBox(), dialog->getCloseButton()};
        for (size_t a = 0; a < widgets.size(); ++a) {
            // Starting b after a compares each pair once and never a widget with itself.
            for (size_t b = a + 1; b < widgets.size(); ++b) EXPECT_FALSE(overlaps(rectOf(widgets[a]), rectOf(widgets[b])));
        }
    }
}

}  // namespace
