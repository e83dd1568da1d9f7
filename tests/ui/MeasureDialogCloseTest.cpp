#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTesting.h"
#include "ui/MeasureDialog.h"

// Points one unit in the last place of a coordinate apart, measured in the dialog as a user
// measures them: distinct points with the kind of the line that joins them; the same point
// twice reads coincident.

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

class MeasureDialogClose : public ::testing::Test {
protected:
    std::string measured(const char* first, const char* second) {
        MeasureDialog* dialog = new MeasureDialog(host.window());
        settle();
        for (int which : {0, 1}) {
            dialog->getPointCollector()->getPointsInput()->value(which == 0 ? first : second);
            click(dialog->getPointCollector()->getAddButton());
            click(dialog->getSetButton(which));
        }
        click(dialog->getCalculateButton());
        return dialog->getResultText();
    }
    DialogHost host;
};

TEST_F(MeasureDialogClose, PointsApartInTheLastBitTakeTheKindOfTheirLine) {
    struct Case {
        std::vector<int> space;
        const char* lines;
    } cases[] = {
        {{0, 1}, "Complementary:  infinity\nCharacteristic: 0 (Parabolic)"},
        {{-1, 1}, "Complementary:  unmeasurable\nCharacteristic: -1 (Hyperbolic)"},
        {{1, 1}, "Complementary:  1.570796\nCharacteristic: 1 (Elliptic)"},
    };
    useEnglishTexts();
    for (const Case& c : cases) {
        host.newSpace(c.space);
        host.addPoint("A1", {1, 0.3, 0.2});
        host.addPoint("B1", {1, 0.3, 0.20000000000000004});
        EXPECT_EQ(std::string("Measure between lineals\nDirect:         0.000000\n") + c.lines, measured("A1", "B1"));
        EXPECT_EQ("Measure between lineals\nDirect:         0.000000\nComplementary:  undefined\n"
                  "Characteristic: undefined",
                  measured("A1", "A1"));
    }
}

} // namespace
