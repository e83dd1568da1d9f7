/*
 * Runs the measure dialog as a user would: points are collected by name, assigned to one of two
 * lineals, and measured with the calculate button. The result text is compared with values known
 * from plane and space geometry, for parabolic, elliptic and light-like cases. The lineals are
 * held as names that are looked up again at each calculation, so replacing the space changes what
 * is measured. Other tests cover the text formatting, the layout before and after a result, and
 * the name display.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "DialogTesting.h"
#include "model/GLContainer.h"
#include "geometry/Measure.h"
#include "ui/MeasureDialog.h"
#include "view/Feel.h"

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

class MeasureDialogTest : public ::testing::Test {
protected:
    MeasureDialog* open() {
        MeasureDialog* dialog = new MeasureDialog(host.window());
        settle();
        return dialog;
    }
    // Add moves the typed names into the collection, and the set button hands the collection to
    // lineal 0 or 1 and clears it. Both clicks are needed in this order, since the set button
    // takes what is collected and not what is typed.
    void assign(MeasureDialog* dialog, const char* typed, int which) {
        dialog->getPointCollector()->getPointsInput()->value(typed);
        click(dialog->getPointCollector()->getAddButton());
        click(dialog->getSetButton(which));
    }
    // The Euclidean plane with the origin A1 and the point B1 at distance 5.
    MeasureDialog* euclideanExample() {
        // The space comes before its points, because a new space starts without the old ones. The
        // first coordinate is the homogeneous one, so B1 lies at (3, 4), and its distance from A1
        // is sqrt(9 + 16) = 5.
        host.newSpace({0, 1});
        host.addPoint("A1", {1, 0, 0});
        host.addPoint("B1", {1, 3, 4});
        MeasureDialog* dialog = open();
        assign(dialog, "A1", 0);
        assign(dialog, "B1", 1);
        return dialog;
    }
    DialogHost host;
};

// In the parabolic case the distance is a length without an upper bound, so its complement reads
// as infinity. The label of the result box has to match the text that the dialog returns.
TEST_F(MeasureDialogTest, EuclideanDistanceOfTwoPoints) {
    MeasureDialog* dialog = euclideanExample();
    EXPECT_STREQ("A1", dialog->getLinealOutput(0)->value());
    EXPECT_STREQ("B1", dialog->getLinealOutput(1)->value());
    EXPECT_TRUE(dialog->getPointCollector()->getPoints().empty()) << "assigning clears the collection";
    click(dialog->getCalculateButton());
    EXPECT_EQ("Measure between lineals\n"
              "Direct:         5.000000\n"
              "Complementary:  infinity\n"
              "Characteristic: 0 (Parabolic)",
              dialog->getResultText());
    EXPECT_STREQ(dialog->getResultText().c_str(), dialog->getResultBox()->label());
}

// The vectors (1, 0, 0) and (1, 1, 0) enclose a quarter of pi, 0.785398. Its complement to half of
// pi is the same number.
TEST_F(MeasureDialogTest, EllipticPointsGiveAnAngleAndItsComplement) {
    host.newSpace({1, 1});
    host.addPoint("A1", {1, 0, 0});
    host.addPoint("B1", {1, 1, 0});
    MeasureDialog* dialog = open();
    assign(dialog, "A1", 0);
    assign(dialog, "B1", 1);
    click(dialog->getCalculateButton());
    EXPECT_EQ("Measure between lineals\n"
              "Direct:         0.785398\n"
              "Complementary:  0.785398\n"
              "Characteristic: 1 (Elliptic)",
              dialog->getResultText());
}

// Skew lines of Euclidean space: a fourth line with their distance and their angle.
TEST_F(MeasureDialogTest, SkewLinesShowTheirPrincipalMeasures) {
    useEnglishTexts();
    host.newSpace({0, 1, 1});
    host.addPoint("A1", {1, 0, 0, 0});
    host.addPoint("B1", {1, 1, 0, 0});
    host.addPoint("C1", {1, 0, 0, 0.8});
    host.addPoint("D1", {1, std::cos(0.6), std::sin(0.6), 0.8});
    MeasureDialog* dialog = open();
    // The first line runs along the x axis at height 0, the second at height 0.8 in a direction
    // turned by 0.6. The common perpendicular joins A1 and C1, so the principal measures are the
    // distance 0.8 and the angle 0.6.
    assign(dialog, "A1 B1", 0);
    assign(dialog, "C1 D1", 1);
    click(dialog->getCalculateButton());
    EXPECT_EQ("Measure between lineals\n"
              "Direct:         0.800000\n"
              "Complementary:  infinity\n"
              "Characteristic: 0 (Parabolic)\n"
              "Principal:      0.800000 (parabolic), 0.600000 (elliptic)",
              dialog->getResultText());
    // Only the second lineal is replaced. The line through A1 and C1 meets the first line in A1 at
    // a right angle, half of pi or 1.570796, which leaves 0 as the complement. The fourth line of
    // the result has to disappear again.
    assign(dialog, "A1 C1", 1);
    click(dialog->getCalculateButton());
    EXPECT_EQ("Measure between lineals\n"
              "Direct:         1.570796\n"
              "Complementary:  0.000000\n"
              "Characteristic: 1 (Elliptic)",
              dialog->getResultText())
        << "a right angle";
}

// A light-like line of the plane {1, -1}: its two points are at distance 0, and the lineal they
// span cannot hold the line, so it is not measured.
TEST_F(MeasureDialogTest, PointsOnALightLikeLine) {
    useEnglishTexts();
    host.newSpace({1, -1});
    host.addPoint("A1", {1, 0, 0});
    // The step from A1 is (0.5, 0.5), and under the signs of this plane its square is 0.25 - 0.25
    // = 0. The two points differ, yet their distance is 0.
    host.addPoint("B1", {1, 0.5, 0.5});
    MeasureDialog* dialog = open();
    assign(dialog, "A1", 0);
    assign(dialog, "B1", 1);
    click(dialog->getCalculateButton());
    EXPECT_EQ("Measure between lineals\nDirect:         0.000000\nComplementary:  infinity\nCharacteristic: 0 (Parabolic)",
              dialog->getResultText());
    // The same two points as one lineal lead to texts in place of all three numbers, so the user
    // does not read a wrong value as a measure.
    assign(dialog, "A1 B1", 1);
    click(dialog->getCalculateButton());
    EXPECT_EQ("Measure between lineals\nDirect:         unmeasurable\nComplementary:  unmeasurable\nCharacteristic: undefined",
              dialog->getResultText());
}

TEST_F(MeasureDialogTest, ValuesAndCharacteristicsHaveTheirTexts) {
    useEnglishTexts();
    open();  // translates the texts
    // The special values are recognised by exact comparison: a number just 0.125 above
    // Measure::infinity is printed as a number. The infinity and NaN of floating-point arithmetic
    // map to the same words. Values that round to zero lose their sign, so -1e-8 does not become
    // -0.000000.
    const std::pair<double, const char*> values[] = {
        {Measure::infinity, "infinity"}, {Measure::undefined, "undefined"}, {Measure::unmeasurable, "unmeasurable"},
        {0.7, "0.700000"},
        {1.5707963267948966, "1.570796"}, {0.0, "0.000000"}, {-0.5, "-0.500000"}, {123456.0, "123456.000000"},
        {Measure::infinity + 0.125, "100000000000000.125000"}, {HUGE_VAL, "infinity"}, {std::nan(""), "undefined"},
        {-0.0, "0.000000"}, {-1e-8, "0.000000"}};
    for (const auto& v : values) EXPECT_EQ(v.second, MeasureDialog::formatValue(v.first)) << v.first;
    // Only 1, 0, -1 and the marker for undefined have a text, and other characteristics give an
    // empty string.
    const std::pair<int, const char*> chars[] = {
        {1, "1 (Elliptic)"}, {0, "0 (Parabolic)"}, {-1, "-1 (Hyperbolic)"},
        {Measure::undefinedCharacteristic, "undefined"}, {5, ""}, {-3, ""}};
    for (const auto& c : chars) EXPECT_EQ(c.second, MeasureDialog::formatCharacteristic(c.first)) << c.first;
}

TEST_F(MeasureDialogTest, NumbersUseAPointInAGermanLocale) {
    open();
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied into a string, because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    std::string saved = old ? old : "C";
    // The last argument 0 keeps a LOCPATH that is already set in the environment.
    setenv("LOCPATH", VORLAKINE_BINARY_DIR "/locale", 0);
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "de_DE.UTF-8"));
    // Makes sure that the comma is really in force, as the test would otherwise pass without
    // proving anything.
    ASSERT_STREQ(",", std::localeconv()->decimal_point);
    std::string text = MeasureDialog::formatValue(0.7);
    // The old locale comes back before the text is checked, so a mismatch does not leave the comma
    // in force for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ("0.700000", text);
}

// Setting a lineal with nothing collected empties it. Calculating then changes nothing, and the
// earlier result stays in place.
TEST_F(MeasureDialogTest, AnEmptyLinealKeepsThePreviousResult) {
    MeasureDialog* dialog = euclideanExample();
    click(dialog->getCalculateButton());
    std::string before = dialog->getResultText();
    click(dialog->getSetButton(0));  // with nothing collected
    EXPECT_STREQ("", dialog->getLinealOutput(0)->value());
    click(dialog->getCalculateButton());
    EXPECT_EQ(before, dialog->getResultText());
}

// The dialog keeps the names A1 and B1 when the space is replaced. B1 finds no point in the new
// space, so its lineal is empty and the result text stays as empty as it was at the start. Once a
// new B1 exists at (0, 2), the same names give the distance 2 without another assignment.
TEST_F(MeasureDialogTest, NamesTheReplacedSpaceNoLongerHoldsAreNotMeasuredAsTheOrigin) {
    MeasureDialog* dialog = euclideanExample();
    host.newSpace({0, 1});
    host.addPoint("A1", {1, 0, 0});
    click(dialog->getCalculateButton());
    EXPECT_EQ("", dialog->getResultText()) << "B1 is gone: lineal 2 is empty";
    host.addPoint("B1", {1, 0, 2});
    click(dialog->getCalculateButton());
    EXPECT_NE(std::string::npos, dialog->getResultText().find("Direct:         2.000000"));
}

TEST_F(MeasureDialogTest, LayoutBeforeAndAfterACalculation) {
    MeasureDialog* dialog = euclideanExample();
    ConstructChooser* collector = dialog->getPointCollector();
    EXPECT_STREQ("Measure", dialog->label());
    EXPECT_EQ(315, dialog->w());
    EXPECT_EQ(255, dialog->h());
    EXPECT_EQ(Rect({130, 5, 180, 15}), rectOf(dialog->getLinealOutput(0)));
    EXPECT_EQ(Rect({130, 25, 180, 15}), rectOf(dialog->getLinealOutput(1)));
    EXPECT_EQ(Rect({5, 45, 305, 100}), rectOf(collector));
    EXPECT_EQ(Rect({5, 150, 150, 30}), rectOf(dialog->getSetButton(0)));
    EXPECT_EQ(Rect({160, 150, 150, 30}), rectOf(dialog->getSetButton(1)));
    EXPECT_EQ(Rect({5, 185, 305, 30}), rectOf(dialog->getCalculateButton()));
    // The box has height 0 until there is a result, so the close button can start at the same y
    // without covering anything.
    EXPECT_EQ(Rect({5, 220, 405, 0}), rectOf(dialog->getResultBox())) << "wider than the window, but empty";
    EXPECT_EQ(Rect({97, 220, 120, 30}), rectOf(dialog->getCloseButton()));
    for (int which = 0; which < 2; ++which) {
        EXPECT_LE(labelWidth(dialog->getLinealOutput(which)), 130 - 5);
        EXPECT_LE(labelWidth(dialog->getSetButton(which)), 150);
    }
    EXPECT_LE(labelWidth(dialog->getCalculateButton()), 305);

    click(dialog->getCalculateButton());
    int w = 0, h = 0;
    dialog->getResultBox()->measure_label(w, h);
    // At most one of the two shifts is above 0. A result 345 wide makes the dialog 355 wide and
    // moves the controls right by u = 20, while a result 265 wide is itself moved by v = 20 and
    // the controls stay.
    int u = w - 305 > 1 ? (w - 305) / 2 : 0;
    int v = 305 - w > 1 ? (305 - w) / 2 : 0;
    EXPECT_EQ(std::max(w, 305) + 10, dialog->w());
    // The result box gets 90 pixels in place of 0: 220 + 90 + 5 puts the close button at 315, and
    // its 30 pixels plus a margin of 5 make 350.
    EXPECT_EQ(350, dialog->h());
    EXPECT_EQ(Rect({u + 130, 5, 180, 15}), rectOf(dialog->getLinealOutput(0)));
    EXPECT_EQ(Rect({u + 5, 45, 305, 100}), rectOf(collector));
    EXPECT_EQ(Rect({u + 130, 45, 180, 30}), rectOf(collector->getFaceOutput())) << "the collector's parts move along";
    EXPECT_EQ(Rect({u + 5, 150, 150, 30}), rectOf(dialog->getSetButton(0)));
    EXPECT_EQ(Rect({u + 160, 150, 150, 30}), rectOf(dialog->getSetButton(1)));
    EXPECT_EQ(Rect({u + 5, 185, 305, 30}), rectOf(dialog->getCalculateButton()));
    EXPECT_EQ(Rect({v + 5, 220, w, 90}), rectOf(dialog->getResultBox()));
    EXPECT_EQ(Rect({(dialog->w() - 120) / 2, 315, 120, 30}), rectOf(dialog->getCloseButton()));
    EXPECT_LE(h, 90) << "four lines fit the result box";
    std::vector<Fl_Widget*> widgets = {dialog->getLinealOutput(0), dialog->getLinealOutput(1), collector,
                                       dialog->getSetButton(0), dialog->getSetButton(1), dialog->getCalculateButton(),
                                       dialog->getResultBox(), dialog->getCloseButton()};
    // Compares each pair once. This runs after the calculation, when the result box has its full
    // height and could cover the close button.
    for (size_t a = 0; a < widgets.size(); ++a) {
        for (size_t b = a + 1; b < widgets.size(); ++b) EXPECT_FALSE(overlaps(rectOf(widgets[a]), rectOf(widgets[b])));
    }
}

// The names are switched off beforehand, so that seeing them on is the work of the opened dialog
// and closing has a known state to return to.
TEST_F(MeasureDialogTest, OpeningShowsNamesAndClosingHidesThem) {
    host.newSpace({1, 1});
    GLContainer::setShowNames(false);
    MeasureDialog* dialog = open();
    EXPECT_TRUE(GLContainer::getShowNames());
    click(dialog->getCloseButton());
    EXPECT_FALSE(GLContainer::getShowNames());
    EXPECT_FALSE(dialog->shown());
}

}  // namespace
