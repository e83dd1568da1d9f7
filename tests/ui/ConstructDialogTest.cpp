/*
 * Operates ConstructDialog's Points and Faces tabs over a live view and checks which names,
 * coordinates and colours arrive in the space. open() creates the space before the dialog, and
 * points() and faces() read from the view, so a test sees what was really added and not what the
 * dialog displays. The host can replace the space while the dialog stays open, and two tests use
 * this to check that stale points and names are refused. The layout test computes each rectangle
 * anew from the number of characteristics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "DialogTesting.h"
#include "model/GLContainer.h"
#include "ui/ConstructDialog.h"
#include "view/Feel.h"

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

class ConstructDialogTest : public ::testing::Test {
protected:
    ConstructDialog* open(const std::vector<int>& chars) {
        // The order matters: the dialog's rows and size follow the characteristics of the space
        // that the view holds when it is built.
        host.newSpace(chars);
        ConstructDialog* dialog = new ConstructDialog(host.window());
        settle();
        return dialog;
    }
    std::vector<PointName> points() const { return host.view()->getSpace().pointNames(); }
    // The empty name is a subset of every face name, so this selects all faces of the space.
    FaceNameList faces() const { return host.view()->selectFaces(FaceName(), PatternSubset); }
    void collect(ConstructDialog* dialog, const char* typed) {
        // The Faces tab has to be in front first, since FLTK sends no clicks to widgets on a
        // hidden tab. Afterwards the names are only collected; a face appears when the test clicks
        // the add button.
        dialog->getTabs()->value(dialog->getFacesTab());
        dialog->getFaceBuilder()->getPointsInput()->value(typed);
        click(dialog->getFaceBuilder()->getAddButton());
    }
    DialogHost host;
};

TEST_F(ConstructDialogTest, AddsTheOriginWithItsDotInRed) {
    ConstructDialog* dialog = open({1, 1, 1});
    EXPECT_STREQ("Add", dialog->label());
    EXPECT_TRUE(GLContainer::getShowNames());
    LinealChooser* chooser = dialog->getPointChooser();
    // Three characteristics give four axes, one row for each coordinate. Nothing has been turned
    // yet, so the point is (1, 0, 0, 0).
    ASSERT_EQ(4, chooser->axisCount());
    EXPECT_STREQ("  1.00", chooser->getRowBox(0)->label());
    EXPECT_STREQ("  0.00", chooser->getRowBox(3)->label());
    EXPECT_EQ(Color(255, 0, 0, 255), dialog->getColorChooser()->getColor());
    EXPECT_TRUE(dialog->getAlsoFaceButton()->value());
    click(dialog->getAddPointButton());
    ASSERT_EQ(1u, points().size());
    EXPECT_EQ("A0", points()[0].toString());
    RealVector p = host.view()->getPoint(points()[0]).getCoords();
    EXPECT_EQ(1.0, p.vectorGet(0));
    // The dot is a face with a single point, added along with it because the also-face button
    // starts switched on.
    ASSERT_EQ(1u, faces().size());
    EXPECT_EQ("A0", faces().front().toString());
    EXPECT_EQ(Color(255, 0, 0, 255), host.view()->getSpace().faceColor(faces().front()));
}

TEST_F(ConstructDialogTest, TurnedPointsWithoutFaceAndGroups) {
    ConstructDialog* dialog = open({1, 1});
    LinealChooser* chooser = dialog->getPointChooser();
    // Switches the button off, so the points come without dots and faces() has to stay empty.
    click(dialog->getAlsoFaceButton());
    EXPECT_FALSE(dialog->getAlsoFaceButton()->value());
    click(chooser->getAxisButton(0));
    click(chooser->getAxisButton(2));
    chooser->getMeasureSpinner()->value(0.5);
    // value() alone runs no callback in FLTK, so the turn has to be triggered by hand.
    chooser->getMeasureSpinner()->do_callback();
    click(dialog->getAddPointButton());
    // The new group moves on to the next letter and starts its numbers at 0 again, hence B0 and
    // not A1 or B1.
    click(dialog->getNewGroupButton());
    click(dialog->getAddPointButton());
    ASSERT_EQ(2u, points().size());
    EXPECT_EQ("A0", points()[0].toString());
    EXPECT_EQ("B0", points()[1].toString()) << "the next group";
    EXPECT_TRUE(faces().empty());
    RealVector p = host.view()->getPoint(points()[1]).getCoords();
    EXPECT_NEAR(std::cos(0.5), p.vectorGet(0), 1e-9) << "the point stays where it was turned to";
    // A turn by 0.5 in the plane of axes 0 and 2 takes (1, 0, 0) to about (0.878, 0, ±0.479). The
    // absolute value leaves the direction of the turn open.
    EXPECT_NEAR(std::sin(0.5), std::fabs(p.vectorGet(2)), 1e-9);
}

TEST_F(ConstructDialogTest, FacesTakeTheCurrentColourAndClearTheCollection) {
    ConstructDialog* dialog = open({1, 1, 1});
    // With dots switched off, the three points add no faces, so the single face counted later must
    // be the triangle.
    click(dialog->getAlsoFaceButton());
    for (int i = 0; i < 3; ++i) click(dialog->getAddPointButton());
    dialog->getColorChooser()->setColor(Color(0, 0, 255, 128));
    collect(dialog, "A2 A0 A1");
    EXPECT_STREQ("A0 A1 A2", dialog->getFaceBuilder()->getFaceOutput()->value());
    click(dialog->getAddFaceButton());
    ASSERT_EQ(1u, faces().size());
    EXPECT_EQ("A0 A1 A2", faces().front().toString());
    EXPECT_EQ(Color(0, 0, 255, 128), host.view()->getSpace().faceColor(faces().front()));
    EXPECT_TRUE(dialog->getFaceBuilder()->getPoints().empty());
    // The first click emptied the collection, so this one has no names to work with and must not
    // add the triangle again or an empty face.
    click(dialog->getAddFaceButton());
    EXPECT_EQ(1u, faces().size()) << "no names: nothing added";
    EXPECT_TRUE(dialog->getFaceBuilder()->getPoints().empty());
}

TEST_F(ConstructDialogTest, AReplacedSpaceNeverReceivesAPointOfTheOldSignature) {
    ConstructDialog* dialog = open({1, 1, 1});
    click(dialog->getAddPointButton());
    // The chooser still holds a point with four coordinates, while the new space with two
    // characteristics needs three. The click must add nothing and leaves the button inactive.
    host.newSpace({-1, -1});
    click(dialog->getAddPointButton());
    EXPECT_TRUE(points().empty());
    EXPECT_FALSE(dialog->getAddPointButton()->active());
    // Returning to the first signature gives an empty space; the refused point must not turn up in
    // it later.
    host.newSpace({1, 1, 1});
    EXPECT_TRUE(points().empty());
}

TEST_F(ConstructDialogTest, AReplacedSpaceNeverReceivesAFaceOfPointsItDoesNotHold) {
    ConstructDialog* dialog = open({1, 1, 1});
    for (int i = 0; i < 2; ++i) click(dialog->getAddPointButton());
    collect(dialog, "A0 A1");
    // The signature is the same as before, so only the names can show that the collection is out
    // of date. A0 exists again but A1 does not, and the whole collection is dropped: no face is
    // made of A0 alone.
    host.newSpace({1, 1, 1});
    host.addPoint("A0", {1, 0, 0, 0});
    click(dialog->getAddFaceButton());
    EXPECT_TRUE(faces().empty());
    EXPECT_TRUE(dialog->getFaceBuilder()->getPoints().empty());
}

TEST_F(ConstructDialogTest, LayoutFollowsTheTableAndSlidesWithTheColourChooser) {
    for (const std::vector<int>& chars : {std::vector<int>{1}, std::vector<int>{1, 1, 1}, std::vector<int>(8, 1)}) {
        ConstructDialog* dialog = open(chars);
        int n = static_cast<int>(chars.size());
        // lw and lh are the size of the point chooser, cw and ch that of the face builder; W and B
        // are the space that fits the larger one. For n = 1, lh is 100 and B is 135; for n = 3
        // they are 130 and 165; for n = 8 they are 205 and 240. W is 305 each time.
        int lw = 240, lh = 15 * (n + 1) + 70, cw = 305, ch = 100;
        int W = std::max(lw, cw), B = std::max(lh + 35, ch);
        SCOPED_TRACE("n " + std::to_string(n));
        EXPECT_EQ(W + 10, dialog->w());
        // From the top: 40 pixels down to the tabs, B + 75 for the tabs, a gap of 5, the close
        // button of 30 and a margin of 5. For n = 1 that makes 290.
        EXPECT_EQ(B + 155, dialog->h());
        EXPECT_EQ(Rect({5, 5, W, 30}), rectOf(dialog->getColorChooser()));
        EXPECT_EQ(Rect({0, 40, W + 10, B + 75}), rectOf(dialog->getTabs()));
        EXPECT_EQ(Rect({0, 70, W + 10, B + 45}), rectOf(dialog->getPointsTab()));
        EXPECT_EQ(Rect({0, 70, W + 10, B + 45}), rectOf(dialog->getFacesTab()));
        // Both tab contents are centred in W by B with integer division, so odd remainders round
        // down: px is (305 - 240) / 2 + 5 = 37. For n = 1, py is 75 and fy below is 17 + 75 = 92.
        int px = (W - lw) / 2 + 5, py = (B - lh - 35) / 2 + 75;
        EXPECT_EQ(Rect({px, py, lw, lh}), rectOf(dialog->getPointChooser()));
        EXPECT_EQ(Rect({px, py + lh - 30, 120, 30}), rectOf(dialog->getNewGroupButton()));
        EXPECT_EQ(Rect({px, py + lh + 5, 245, 30}), rectOf(dialog->getAlsoFaceButton()));
        EXPECT_EQ(Rect({px, py + lh + 40, 245, 30}), rectOf(dialog->getAddPointButton()));
        int fx = (W - cw) / 2 + 5, fy = (B - ch) / 2 + 75;
        EXPECT_EQ(Rect({fx, fy, cw, ch}), rectOf(dialog->getFaceBuilder()));
        EXPECT_EQ(Rect({fx, fy + ch + 5, cw, 30}), rectOf(dialog->getAddFaceButton()));
        EXPECT_EQ(Rect({(W + 10 - 120) / 2, B + 120, 120, 30}), rectOf(dialog->getCloseButton()));
        EXPECT_EQ(dialog->getPointsTab(), dialog->getTabs()->value());
        // New group stands beside the chooser's own Reset, not over it.
        EXPECT_FALSE(overlaps(rectOf(dialog->getNewGroupButton()), rectOf(dialog->getPointChooser()->getResetButton())));
        EXPECT_FALSE(overlaps(rectOf(dialog->getAlsoFaceButton()), rectOf(dialog->getAddPointButton())));
        EXPECT_LE(rectOf(dialog->getAddPointButton()).y + 30, 70 + B + 45) << "inside the tab";
        EXPECT_LE(rectOf(dialog->getAddFaceButton()).y + 30, 70 + B + 45) << "inside the tab";
        for (Fl_Widget* b : {static_cast<Fl_Widget*>(dialog->getNewGroupButton()),
                             static_cast<Fl_Widget*>(dialog->getAddPointButton()),
                             static_cast<Fl_Widget*>(dialog->getAddFaceButton())}) {
            EXPECT_LE(labelWidth(b), b->w()) << b->label();
        }
        EXPECT_LE(labelWidth(dialog->getAlsoFaceButton()) + 25, 245);

        // Clicking the colour box unfolds the chooser by 125 pixels. The window grows by that much
        // and everything below moves down without changing size, so the tabs go from 40 to 165.
        // The second click has to restore the first layout exactly.
        click(dialog->getColorChooser()->getColorBox());
        EXPECT_EQ(B + 155 + 125, dialog->h());
        EXPECT_EQ(Rect({0, 165, W + 10, B + 75}), rectOf(dialog->getTabs()));
        EXPECT_EQ(Rect({px, py + 125, lw, lh}), rectOf(dialog->getPointChooser()));
        EXPECT_EQ(Rect({fx, fy + 125 + ch + 5, cw, 30}), rectOf(dialog->getAddFaceButton()));
        EXPECT_EQ(Rect({(W + 10 - 120) / 2, B + 245, 120, 30}), rectOf(dialog->getCloseButton()));
        click(dialog->getColorChooser()->getColorBox());
        EXPECT_EQ(B + 155, dialog->h());
        EXPECT_EQ(Rect({px, py, lw, lh}), rectOf(dialog->getPointChooser()));
        dialog->hide();
    }
}

}  // namespace
