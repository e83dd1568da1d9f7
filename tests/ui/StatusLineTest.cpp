// What the status line and the title say, for the facts a main window gives them.
#include <gtest/gtest.h>

#include "view/ViewTesting.h"
#include "model/Names.h"
#include "ui/PointText.h"
#include "app/PathPrefix.h"
#include "ui/StatusLine.h"

namespace vorlakine {
namespace {

// Checks the exact wording of three texts: the status line, the point under the pointer and the
// window title. The status line is driven by a table of facts; the other two are checked by direct
// calls. Texts are compared whole, so a changed separator or order fails too.
struct StatusCase {
    const char* name;
    StatusFacts facts;
    const char* text;
};

TEST(StatusLineTest, TheLineSaysTheFileTheChangesTheSpaceAndWhatADragDoes)
{
    testing::defaultTexts();
    // A dimension of 0 gives the "No space" text. A plane has no use for the right button, and a
    // line has no wheel part at all. A point text goes first and takes the place of the drag and
    // wheel hints.
    const StatusCase cases[] = {
        {"no space", {"", false, 0, "", false, false, ""}, "No space: open a model or create a new space"},
        {"new space", {"", true, 3, "{1, 1, 1}", false, false, ""},
         "not saved  \u00b7  unsaved changes  \u00b7  3D {1, 1, 1}  \u00b7  drag: left moves, right turns  \u00b7  "
         "wheel: moves in depth"},
        {"saved file", {"/m/cube.vknp", false, 4, "{1, 0, -1, 1}", false, false, ""},
         "cube.vknp  \u00b7  4D {1, 0, -1, 1}  \u00b7  drag: left moves, right turns  \u00b7  wheel: moves in depth"},
        {"ctrl swaps", {"c.vkn", false, 3, "{1, 1, 1}", true, false, ""},
         "c.vkn  \u00b7  3D {1, 1, 1}  \u00b7  drag: left turns, right moves  \u00b7  wheel: moves in depth"},
        {"shift reverses", {"c.vkn", true, 3, "{1, 1, 1}", true, true, ""},
         "c.vkn  \u00b7  unsaved changes  \u00b7  3D {1, 1, 1}  \u00b7  drag: left turns, right moves, reversed  \u00b7  "
         "wheel: moves in depth"},
        {"plane", {"p.vkn", false, 2, "{1, 1}", false, false, ""},
         "p.vkn  \u00b7  2D {1, 1}  \u00b7  drag: left moves, right nothing  \u00b7  wheel: turns"},
        {"line", {"l.vkn", false, 1, "{-1}", false, false, ""}, "l.vkn  \u00b7  1D {-1}  \u00b7  drag: left moves, right nothing"},
        {"pointer on a point", {"c.vkn", true, 3, "{1, 1, 1}", true, false, "point A1: (1.0000, 0.0000)"},
         "point A1: (1.0000, 0.0000)  \u00b7  c.vkn  \u00b7  unsaved changes  \u00b7  3D {1, 1, 1}"},
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(statusText(c.facts), c.text) << c.name;
}

TEST(StatusLineTest, APointReadsWithItsNameAndFourDecimalsWithoutNegativeZeros)
{
    testing::defaultTexts();
    // At four decimals -0.00004 rounds to zero and must lose its minus sign, while -12.34567
    // rounds to -12.3457.
    const double x[] = {0.8, -0.6, -0.00004, 1e-9, -12.34567};
    EXPECT_EQ(coordinatesText(x, 5), "(0.8000, -0.6000, 0.0000, 0.0000, -12.3457)");
    // The count decides how much of the array is read, so zero leaves bare parentheses.
    EXPECT_EQ(coordinatesText(x, 0), "()");
    EXPECT_EQ(pointStatusText(PointName("AB", 12), x, 2), "point AB12: (0.8000, -0.6000)");
    // A default name means no point, so the coordinates passed along are ignored.
    EXPECT_EQ(pointStatusText(PointName(), x, 2), "");
}

TEST(StatusLineTest, TheTitleNamesTheFileBeforeTheSpace)
{
    EXPECT_EQ(windowTitle("/home/u/cube.vknp", "Space 3D: {1, 1, 1}"), "cube.vknp \u2014 Space 3D: {1, 1, 1}");
    EXPECT_EQ(windowTitle("", "Space 3D: {1, 1, 1}"), "Space 3D: {1, 1, 1}");
    // Nothing follows the last slash, so the name is empty.
    EXPECT_EQ(fileNameOf("a/b/"), "");
    EXPECT_EQ(fileNameOf("plain.vkn"), "plain.vkn");
}

} // namespace
} // namespace vorlakine
