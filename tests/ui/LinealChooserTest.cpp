/*
 * Drives a lineal chooser inside a shown dialog and checks its rows of coordinates, axis marks,
 * measure spinner and layout. The fixture makes the space first, since the number of rows follows
 * from it, then builds the chooser and lets the window settle. Axis clicks pick the plane of a
 * turn, and the spinner then turns the lineal by the change since the last measure. An accepted
 * turn shows in the row texts, in the chooser's lineal and at the listener, so the tests compare
 * these with one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <FL/Fl.H>

#include "DialogTesting.h"
#include "geometry/Transform.h"
#include "ui/LinealChooser.h"

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

// Keeps the turns in the order they arrive, so a test can tell how many were accepted, by which
// angle and between which axes. A refused or ignored turn shows as a missing entry.
class RecordingListener : public LinealChangeListener {
public:
    void linealReset() override { ++resets; }
    void linealRotated(const Rotation& rotation) override { rotations.push_back(rotation); }
    int resets = 0;
    std::vector<Rotation> rotations;
};

class LinealChooserTest : public ::testing::Test {
protected:
    // The chooser has to be created between the Look constructor and end(), because FLTK adds new
    // widgets to the group that is still open. The axes come by value, so their array is writable
    // and stays alive through the constructor. The dialog is kept in the fixture for tests that
    // build several in a row and hide each one.
    LinealChooser* build(const std::vector<int>& chars, int dimension, std::vector<int> axes,
                         LinealChangeListener* listener = nullptr) {
        host.newSpace(chars);
        dialog = new Look(host.window(), 600, 600, "Probe", false);
        LinealChooser* chooser = new LinealChooser(dimension, axes.data(), 20, 30, "Lineal", listener);
        dialog->end();
        dialog->show();
        settle();
        return chooser;
    }
    // Dimension 0 with the single axis 0 gives the point E0, whose row for axis 0 starts at 1.00
    // and whose other rows start at 0.00.
    LinealChooser* point(const std::vector<int>& chars, LinealChangeListener* listener = nullptr) {
        return build(chars, 0, {0}, listener);
    }
    std::string row(LinealChooser* chooser, int i) { return chooser->getRowBox(i)->label(); }
    void toggle(LinealChooser* chooser, int axis) { click(chooser->getAxisButton(axis)); }
    // Setting a spinner's value in code does not run its callback, so the callback is called by
    // hand to act as a user's entry.
    void spin(LinealChooser* chooser, double value) {
        chooser->getMeasureSpinner()->value(value);
        chooser->getMeasureSpinner()->do_callback();
    }
    // Collects by axis number, not by click order: the clicks 2, 0 give {0, 2}.
    std::vector<int> marked(LinealChooser* chooser) {
        std::vector<int> on;
        for (int i = 0; i < chooser->axisCount(); ++i) {
            if (chooser->getAxisButton(i)->value()) on.push_back(i);
        }
        return on;
    }

    DialogHost host;
    Look* dialog = nullptr;
};

// Two characteristics make three axes, hence three rows. Each number takes six characters, which
// puts two blanks before 1.00. The height is 15 * 3 + 70 = 115.
TEST_F(LinealChooserTest, ThePointE0OfAPlaneShowsThreeRightAlignedRows) {
    LinealChooser* chooser = point({1, 1});
    ASSERT_EQ(3, chooser->axisCount());
    EXPECT_EQ("  1.00", row(chooser, 0));
    EXPECT_EQ("  0.00", row(chooser, 1));
    EXPECT_EQ("  0.00", row(chooser, 2));
    EXPECT_EQ(240, chooser->w());
    EXPECT_EQ(115, chooser->h());
    EXPECT_FALSE(chooser->getMeasureSpinner()->active());
    EXPECT_STREQ("Lineal", chooser->label());
}

// A third mark drops the oldest one, and a click on a marked axis removes its mark. With the
// clicks 0, 1, 0, 2 the second 0 leaves only 1, and 2 then joins it, so nothing has to be dropped.
// Low and high are the two marked axes in ascending order, and both are -1 while fewer than two
// are marked.
TEST_F(LinealChooserTest, MarkingKeepsTheTwoLastAxes) {
    struct Case {
        std::vector<int> clicks;
        std::vector<int> marked;
        int low, high;
        bool active;
    };
    const Case cases[] = {
        {{1}, {1}, -1, -1, false},
        {{2, 0}, {0, 2}, 0, 2, true},
        {{0, 1, 2}, {1, 2}, 1, 2, true},
        {{0, 1, 3, 2}, {2, 3}, 2, 3, true},
        {{0, 1, 1}, {0}, -1, -1, false},
        {{0, 1, 0}, {1}, -1, -1, false},
        {{0, 1, 0, 2}, {1, 2}, 1, 2, true},
        {{2, 2, 1, 3}, {1, 3}, 1, 3, true},
    };
    for (const Case& c : cases) {
        LinealChooser* chooser = point({1, 1, 1});
        // The spinner starts inactive. Switching it on first makes the cases that expect false
        // prove that the chooser switches it off, and not merely that it was never switched on.
        chooser->getMeasureSpinner()->activate();
        for (int axis : c.clicks) toggle(chooser, axis);
        std::string trace;
        for (int axis : c.clicks) trace += std::to_string(axis) + " ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(c.marked, marked(chooser));
        EXPECT_EQ(c.low, chooser->getLow());
        EXPECT_EQ(c.high, chooser->getHigh());
        EXPECT_EQ(c.active, chooser->getMeasureSpinner()->active() != 0);
        EXPECT_EQ(0, chooser->getMeasureSpinner()->value());
        // The next pass builds another dialog and overwrites the pointer, so this one is hidden
        // while it can still be reached.
        dialog->hide();
    }
}

// The spinner shows a total, while the chooser turns by differences: 0.5 and then 0.0 give the
// angles 0.5 and -0.5, which cancel out. After the first turn the rows hold cos 0.5 = 0.88 and sin
// 0.5 = 0.48. The sign of the sine is left open, as it depends on the sense of the turn.
TEST_F(LinealChooserTest, SpinnerDifferencesTurnTheLinealAndTurningBackRestoresIt) {
    RecordingListener listener;
    LinealChooser* chooser = point({1, 1}, &listener);
    toggle(chooser, 0);
    toggle(chooser, 1);
    spin(chooser, 0.5);
    EXPECT_EQ("  0.88", row(chooser, 0));
    EXPECT_TRUE(row(chooser, 1) == "  0.48" || row(chooser, 1) == " -0.48") << row(chooser, 1);
    spin(chooser, 0.0);
    EXPECT_EQ("  1.00", row(chooser, 0));
    EXPECT_EQ("  0.00", row(chooser, 1));
    ASSERT_EQ(2u, listener.rotations.size());
    EXPECT_DOUBLE_EQ(0.5, listener.rotations[0].getAngle());
    EXPECT_DOUBLE_EQ(-0.5, listener.rotations[1].getAngle());
    EXPECT_EQ(0, listener.rotations[0].getFirst());
    EXPECT_EQ(1, listener.rotations[0].getSecond());
    RealVector p = chooser->getLineal().basisVector(0);
    EXPECT_NEAR(1.0, p.vectorGet(0), 1e-12);
    EXPECT_NEAR(0.0, p.vectorGet(1), 1e-12);
}

TEST_F(LinealChooserTest, EachArrowStepTurnsByTheSpinnerStepInTheSpacesGeometry) {
    struct Case {
        int k;
        double x0, x1;  // the point after four steps of 0.05, that is 0.2
    };
    // The first characteristic rules the plane of axes 0 and 1. A point moved by t from E0 lies at
    // (cos t, sin t) for 1, at (1, t) for 0 and at (cosh t, sinh t) for -1.
    const Case cases[] = {{1, std::cos(0.2), std::sin(0.2)},
                          {0, 1.0, 0.2},
                          {-1, std::cosh(0.2), std::sinh(0.2)}};
    for (const Case& c : cases) {
        RecordingListener listener;
        LinealChooser* chooser = point({c.k, 1}, &listener);
        toggle(chooser, 0);
        toggle(chooser, 1);
        // Child 1 of an FLTK spinner is its up button, so this takes the path of a user's click on
        // the arrow, unlike spin().
        for (int i = 0; i < 4; ++i) click(chooser->getMeasureSpinner()->child(1));
        ASSERT_EQ(4u, listener.rotations.size()) << c.k;
        for (const Rotation& r : listener.rotations) EXPECT_NEAR(0.05, r.getAngle(), 1e-12) << c.k;
        RealVector p = chooser->getLineal().basisVector(0);
        // Scaling makes the first coordinates equal before the second ones are compared. For
        // characteristic 0, a point (2, 0.4) gives the scale 2 and 0.4 / 2 = 0.2. The absolute
        // value below leaves the sense of the turn open.
        double scale = p.vectorGet(0) / c.x0;  // the point is homogeneous: compare directions
        EXPECT_NEAR(c.x1, std::fabs(p.vectorGet(1) / scale), 1e-9) << c.k;
        EXPECT_NEAR(0.2, chooser->getMeasureSpinner()->value(), 1e-9);
        dialog->hide();
    }
}

TEST_F(LinealChooserTest, ChangingTheAxesRestartsTheMeasureWithoutTurning) {
    RecordingListener listener;
    LinealChooser* chooser = point({1, 1, 1}, &listener);
    toggle(chooser, 0);
    toggle(chooser, 1);
    spin(chooser, 0.3);
    std::string turned = row(chooser, 1);
    toggle(chooser, 2);  // now 1 and 2
    EXPECT_EQ(0, chooser->getMeasureSpinner()->value());
    EXPECT_EQ(turned, row(chooser, 1));
    spin(chooser, 0.1);
    ASSERT_EQ(2u, listener.rotations.size());
    EXPECT_NEAR(0.1, listener.rotations[1].getAngle(), 1e-12) << "counted from 0 again";
    EXPECT_EQ(1, listener.rotations[1].getFirst());
    EXPECT_EQ(2, listener.rotations[1].getSecond());
}

// The lineal spans the whole space here, so its four rows form the identity matrix at the start
// and again after the reset. The reset also puts the measure back to 0 but leaves the marks, so
// the same two axes can be turned again at once.
TEST_F(LinealChooserTest, ResetRestoresTheIdentityOfTheWholeSpaceAndTellsTheListener) {
    RecordingListener listener;
    LinealChooser* chooser = build({1, -1, 1}, 3, {0, 1, 2, 3}, &listener);
    EXPECT_EQ("  1.00  0.00  0.00  0.00", row(chooser, 0));
    toggle(chooser, 1);
    toggle(chooser, 3);
    spin(chooser, 0.7);
    EXPECT_NE("  0.00  1.00  0.00  0.00", row(chooser, 1));
    click(chooser->getResetButton());
    EXPECT_EQ(1, listener.resets);
    EXPECT_EQ(0, chooser->getMeasureSpinner()->value());
    EXPECT_EQ("  0.00  1.00  0.00  0.00", row(chooser, 1));
    EXPECT_EQ("  0.00  0.00  0.00  1.00", row(chooser, 3));
    EXPECT_EQ((std::vector<int>{1, 3}), marked(chooser)) << "the marks stay";
}

TEST_F(LinealChooserTest, AHyperbolicTurnThatWouldOverflowIsRefused) {
    RecordingListener listener;
    LinealChooser* chooser = point({-1, 1}, &listener);
    toggle(chooser, 0);
    toggle(chooser, 1);
    // An ordinary turn comes first, so that the refusals below have a state other than the start
    // to preserve.
    spin(chooser, 2.0);
    std::string turned = row(chooser, 0);
    // The hyperbolic functions leave the range of a double at arguments a little above 710, and
    // the first entry already asks for a turn by 1000 - 2 = 998. Each refusal puts the spinner
    // back to 2.0, so the next value is counted from there again.
    for (double huge : {1000.0, -1e6, 1e100}) {
        spin(chooser, huge);
        EXPECT_EQ(turned, row(chooser, 0)) << huge;
        EXPECT_EQ(0, chooser->getLineal().dimension()) << "still a point";
        EXPECT_EQ(2.0, chooser->getMeasureSpinner()->value()) << "the spinner shows the last measure";
    }
    EXPECT_EQ(1u, listener.rotations.size()) << "refused turns are not reported";
    // Turns by 0 - 2 = -2. This leads back to E0 only if the refused entries changed neither the
    // lineal nor the remembered measure.
    spin(chooser, 0.0);
    EXPECT_EQ("  1.00", row(chooser, 0)) << "turning back still undoes the accepted turn";
}

// Calling the callback directly works on an inactive widget too, so the chooser itself has to
// check that two axes are marked.
TEST_F(LinealChooserTest, IgnoresTheSpinnerWithFewerThanTwoAxes) {
    RecordingListener listener;
    LinealChooser* chooser = point({1, 1}, &listener);
    toggle(chooser, 1);
    spin(chooser, 0.5);
    EXPECT_TRUE(listener.rotations.empty());
    EXPECT_EQ("  1.00", row(chooser, 0));
}

TEST_F(LinealChooserTest, LayoutFollowsTheTableAndReportsWhatDoesNotFit) {
    struct Case {
        std::vector<int> chars;
        int dimension;
    };
    // The cases range from a table narrow enough for the minimum width to a wide one, and to 13
    // rows whose last labels have two digits.
    const Case cases[] = {{{1, 1}, 0}, {{1, 0, -1}, 3}, {std::vector<int>(6, 1), 6}, {std::vector<int>(12, 1), 0}};
    for (const Case& c : cases) {
        std::vector<int> axes;
        for (int i = 0; i <= c.dimension; ++i) axes.push_back(i);
        LinealChooser* chooser = build(c.chars, c.dimension, axes);
        int n = static_cast<int>(c.chars.size());
        int m = LinealChooser::rowWidth(c.dimension);
        // Courier gives each character the same width, so any character can stand for the six of
        // each column.
        EXPECT_EQ(m, textWidth(std::string(static_cast<size_t>(6 * (c.dimension + 1)), '#').c_str(), FL_COURIER,
                               FL_NORMAL_SIZE));
        // The width is the row width plus 30 but at least 240, and both rules meet at m = 210. For
        // two characteristics the height is 15 * 3 + 70 = 115, which ends the chooser at y = 145,
        // exactly where the reset button ends.
        int W = m <= 209 ? 240 : m + 30;
        SCOPED_TRACE("n " + std::to_string(n) + " d " + std::to_string(c.dimension));
        EXPECT_EQ(Rect({20, 30, W, 15 * (n + 1) + 70}), rectOf(chooser));
        for (int i = 0; i <= n; ++i) {
            EXPECT_EQ(Rect({35, 30 + 15 * i, 15, 15}), rectOf(chooser->getAxisButton(i)));
            EXPECT_EQ(Rect({50, 30 + 15 * i, m, 15}), rectOf(chooser->getRowBox(i)));
            EXPECT_EQ(FL_COURIER, chooser->getRowBox(i)->labelfont());
            const Fl_Box* box = chooser->getRowBox(i);
            const Fl_Scroll* rows = chooser->getRowsScroll();
            EXPECT_LE(box->x() + 3 + labelWidth(box), rows->x() + rows->w()) << "the row's text is not cut";
            EXPECT_EQ(std::to_string(i), chooser->getAxisButton(i)->label());
            EXPECT_LE(labelWidth(chooser->getRowBox(i)), m);
            // Axis labels stand in the 15-pixel margin: one digit fits, two do not
            // (reported, the sizes are kept).
            if (i < 10) {
                EXPECT_LE(labelWidth(chooser->getAxisButton(i)), 15) << i;
            }
        }
        EXPECT_EQ(Rect({145, 30 + 15 * (n + 1) + 5, 120, 30}), rectOf(chooser->getMeasureSpinner()));
        EXPECT_EQ(Rect({145, 30 + 15 * (n + 1) + 40, 120, 30}), rectOf(chooser->getResetButton()));
        EXPECT_LE(labelWidth(chooser->getMeasureSpinner()), 125) << "Measure: left of the spinner";
        EXPECT_LE(labelWidth(chooser->getResetButton()), 120);
        EXPECT_FALSE(overlaps(rectOf(chooser->getMeasureSpinner()), rectOf(chooser->getResetButton())));
        EXPECT_FALSE(overlaps(rectOf(chooser->getRowBox(n)), rectOf(chooser->getMeasureSpinner())));
        dialog->hide();
    }
}

}  // namespace
