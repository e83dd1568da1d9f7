// The face chooser inside a dialog of a real main window: patterns typed, modes
// and pattern buttons clicked through the toolkit, the list read back.

#include <string>
#include <vector>

#include <FL/Fl.H>

#include "FaceTesting.h"
#include "model/GLContainer.h"
#include "ui/FaceChooser.h"
#include "ui/Look.h"

namespace vorlakine {
namespace {

using facetesting::addFace;
using facetesting::addPoint;
using facetesting::click;
using facetesting::settle;
using facetesting::texts;
using facetesting::typeInto;

using Lines = std::vector<std::string>;

// A dialog of the main window holding only a face chooser.
class FaceChooserTest : public facetesting::FaceWorld {
protected:
    FaceChooserTest() : FaceWorld({1, 1, 1}) {}

    void SetUp() override
    {
        // The base class opens the window and sets view, which the points and faces below need.
        FaceWorld::SetUp();
        // The letter spreads the points: A1 gets 0 as its second coordinate, B1 0.1, C1 0.2 and D1
        // 0.3. No one-point faces are made here, so D1 below is the only one.
        for (const char* name : {"A1", "B1", "C1", "D1"})
            addPoint(view, name, {1, 0.1 * (name[0] - 'A'), 0.2, -0.5});
        // The order here differs from the order of the list, which puts smaller faces first and
        // then goes by name: D1 is added last but is listed first.
        for (const char* f : {"A1 B1", "A1 C1", "B1 C1", "A1 B1 C1", "C1 D1", "D1"})
            addFace(view, f);
        chooser = open(600);
    }

    // Opens one more dialog with its own chooser; the budget is both the height of the dialog and
    // the height the chooser may use. The chooser is made between the dialog's constructor and
    // end(), while the dialog is the current group, and so becomes its child and is deleted with
    // it. keep() hands the dialog to TearDown.
    FaceChooser* open(int budget)
    {
        Look* dialog = keep(new Look(shell, 260, budget, "Faces", false));
        FaceChooser* made = new FaceChooser(budget, 5, 5, "Faces to test");
        dialog->end();
        dialog->show();
        settle();
        return made;
    }

    // Works the chooser as a user would. Mode and pattern have to be set before the button is
    // clicked, because the button acts on what they hold at that moment. It uses the chooser
    // field, so a test that opens another one must assign it first.
    void apply(const std::string& pattern, int mode, bool remove)
    {
        click(chooser->getModeButton(mode));
        typeInto(chooser->getPatternInput(), pattern);
        click(remove ? chooser->getRemoveButton() : chooser->getAddButton());
        settle();
    }

    Lines selection() const { return texts(chooser->getFaces()); }

    FaceChooser* chooser = nullptr;
};

struct PatternCase {
    const char* pattern;
    int mode;
    Lines expected;
};

TEST_F(FaceChooserTest, AddsTheFacesOfTheSpaceThatMatchInEachMode)
{
    // Exact wants the same set of names, PatternSubset a face that holds all names of the pattern,
    // PatternSuperset a face with no name outside it, and PatternIntersects at least one shared
    // name. "A1" in Exact mode finds nothing because there is no one-point face A1. The empty
    // pattern is a subset of every face but shares a name with none, and "a1 x" gives the same
    // list as the empty pattern.
    const PatternCase cases[] = {
        {"A1", Exact, {}},
        {"A1", PatternSubset, {"A1 B1", "A1 C1", "A1 B1 C1"}},
        {"A1 B1 C1", PatternSuperset, {"A1 B1", "A1 C1", "B1 C1", "A1 B1 C1"}},
        {"C1 D1", PatternSuperset, {"D1", "C1 D1"}},
        {"B1", PatternIntersects, {"A1 B1", "B1 C1", "A1 B1 C1"}},
        {"C1,A1", Exact, {"A1 C1"}},
        {"A1 Z9", PatternSubset, {}},               // a name of no point matches no face name
        {"", PatternSubset, {"D1", "A1 B1", "A1 C1", "B1 C1", "C1 D1", "A1 B1 C1"}},
        {"a1 x", PatternSubset, {"D1", "A1 B1", "A1 C1", "B1 C1", "C1 D1", "A1 B1 C1"}},
        {"", Exact, {}},
        {"", PatternSuperset, {}},
        {"", PatternIntersects, {}},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(std::string("pattern '") + c.pattern + "' mode " + std::to_string(c.mode));
        // Adding extends the list, so without this the faces of the previous case would still be
        // in it.
        chooser->clear();
        apply(c.pattern, c.mode, false);
        EXPECT_EQ(chooser->getMode(), c.mode);
        EXPECT_EQ(selection(), c.expected);
        std::string listed;
        // Each line ends in a newline, the last one too, so an empty selection gives an empty
        // text.
        for (const std::string& line : c.expected)
            listed += line + "\n";
        EXPECT_EQ(chooser->getListText(), listed);
        EXPECT_STREQ(chooser->getListBox()->label(), listed.c_str());
    }
}

TEST_F(FaceChooserTest, RepeatedAndOverlappingPatternsListEachFaceOnceInOrder)
{
    apply("A1", PatternSubset, false);
    apply("A1", PatternSubset, false);
    EXPECT_EQ(selection(), (Lines{"A1 B1", "A1 C1", "A1 B1 C1"}));
    // C1 is in four faces, two of them already listed. B1 C1 and C1 D1 are put in at their sorted
    // places, not at the end, which makes five.
    apply("C1", PatternIntersects, false);
    EXPECT_EQ(selection(), (Lines{"A1 B1", "A1 C1", "B1 C1", "C1 D1", "A1 B1 C1"}));
}

TEST_F(FaceChooserTest, MinusPatternDropsTheSelectedFacesThatMatch)
{
    apply("", PatternSubset, false);
    // B1 is in three of the six faces: A1 B1, B1 C1 and A1 B1 C1. The other three stay.
    apply("B1", PatternIntersects, true);
    EXPECT_EQ(selection(), (Lines{"D1", "A1 C1", "C1 D1"}));
    // Dropping never adds, and a pattern matching nothing keeps the list.
    apply("B1 C1", Exact, true);
    EXPECT_EQ(selection(), (Lines{"D1", "A1 C1", "C1 D1"}));
    apply("", PatternSubset, true);
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(chooser->getListText(), "");
    // Without text the list takes no height, and what is left is the fixed part of the chooser.
    EXPECT_EQ(chooser->getScroll()->h(), 0);
    EXPECT_EQ(chooser->h(), FaceChooser::fixedHeight);
}

TEST_F(FaceChooserTest, ModeButtonsActAsOneRadioGroup)
{
    for (int pressed = 0; pressed < FaceChooser::modeCount; ++pressed) {
        for (int again = 0; again < 2; ++again) {  // the second press hits the pressed button
            click(chooser->getModeButton(pressed));
            EXPECT_EQ(chooser->getMode(), pressed);
            // The mode number is also the index of its button, and exactly that one may be on; a
            // second press must not switch it off.
            for (int m = 0; m < FaceChooser::modeCount; ++m)
                EXPECT_EQ(chooser->getModeButton(m)->value(), m == pressed ? 1 : 0)
                    << "pressed " << pressed << ", button " << m;
        }
    }
}

TEST_F(FaceChooserTest, ThePatternStaysAfterUse)
{
    apply("A1 B1", Exact, false);
    EXPECT_STREQ(chooser->getPatternInput()->value(), "A1 B1");
    EXPECT_EQ(selection(), (Lines{"A1 B1"}));
}

TEST_F(FaceChooserTest, StartsEmptyInExactModeWithTheLayoutOfAnEmptyList)
{
    FaceChooser* fresh = open(600);
    EXPECT_EQ(fresh->getMode(), Exact);
    EXPECT_EQ(fresh->getModeButton(Exact)->value(), 1);
    EXPECT_TRUE(fresh->getFaces().empty());
    EXPECT_EQ(fresh->w(), 245);
    EXPECT_EQ(fresh->h(), 150);
    // Positions are taken relative to the chooser's corner, so its place in the dialog does not
    // matter. The two columns fill the width: 120 + 5 + 120 = 245.
    const int x = fresh->x(), y = fresh->y();
    // All four numbers go into one vector, so a failure prints the whole rectangle.
    auto at = [](const Fl_Widget* w) { return std::vector<int>{w->x(), w->y(), w->w(), w->h()}; };
    EXPECT_EQ(at(fresh->getScroll()), (std::vector<int>{x, y + 15, 245, 0}));
    EXPECT_EQ(at(fresh->getPatternInput()), (std::vector<int>{x + 125, y + 20, 120, 30}));
    for (int m = 0; m < FaceChooser::modeCount; ++m)
        EXPECT_EQ(at(fresh->getModeButton(m)), (std::vector<int>{x, y + 55 + 15 * m, 245, 15}));
    EXPECT_EQ(at(fresh->getAddButton()), (std::vector<int>{x, y + 120, 120, 30}));
    EXPECT_EQ(at(fresh->getRemoveButton()), (std::vector<int>{x + 125, y + 120, 120, 30}));
    EXPECT_STREQ(fresh->getScroll()->label(), "Faces to test");
    EXPECT_STREQ(fresh->getPatternInput()->label(), "Pattern:");
    EXPECT_STREQ(fresh->getModeButton(PatternIntersects)->label(), "Pattern intersects");
    EXPECT_STREQ(fresh->getAddButton()->label(), "+ Pattern");
    EXPECT_STREQ(fresh->getRemoveButton()->label(), "- Pattern");

    // The pattern label has the 125 pixels from the chooser's left edge to the input.
    facetesting::expectLabelLeftOf(fresh->getPatternInput(), x);
    for (int m = 0; m < FaceChooser::modeCount; ++m)
        facetesting::expectLabelInside(fresh->getModeButton(m), 20);
    facetesting::expectLabelInside(fresh->getAddButton());
    facetesting::expectLabelInside(fresh->getRemoveButton());
    EXPECT_LE(facetesting::labelWidth(fresh->getScroll()), 245);
}

// The limit is the budget less 155, but at least 60: 400 gives 245, 215 gives exactly 60, and 214
// would give 59 and is raised to 60.
struct BudgetCase {
    int budget;
    int limit;
};

// The list grows with its text until the limit of its height budget, then scrolls.
TEST_F(FaceChooserTest, ListGrowsUpToTheLimitOfItsBudgetThenScrolls)
{
    // Here each point also gets its one-point face, so E0 to E39 can be listed one per line.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "E" + std::to_string(i);
        addPoint(view, name, {1, 0.01 * i, 0, -0.5}, true);
    }
    for (const BudgetCase c : {BudgetCase{200, 60}, BudgetCase{214, 60}, BudgetCase{215, 60},
                               BudgetCase{400, 245}}) {
        SCOPED_TRACE("budget " + std::to_string(c.budget));
        chooser = open(c.budget);
        EXPECT_EQ(chooser->getMaxListHeight(), c.limit);
        apply("E1", Exact, false);
        // The height of a line depends on the font, so it is read from the chooser and the checks
        // below build on it.
        const int oneLine = chooser->getScroll()->h();
        EXPECT_GT(oneLine, 0);
        EXPECT_LT(oneLine, c.limit);
        EXPECT_EQ(chooser->h(), oneLine + 150);
        EXPECT_EQ(chooser->getPatternInput()->y(), chooser->y() + 15 + oneLine + 5);
        // Fl_Scroll decides while drawing whether its scrollbar shows, so it has to be drawn
        // before the bar is checked.
        chooser->window()->redraw();
        settle();
        EXPECT_FALSE(chooser->getScroll()->scrollbar.visible());

        // As a superset the pattern matches the one-point faces E0 to E22. E1 is listed already
        // and is not repeated, so there are 23 lines.
        apply("E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 E10 E11 E12 E13 E14 E15 E16 E17 E18 E19 E20 E21 E22",
              PatternSuperset, false);
        EXPECT_EQ(chooser->getFaces().size(), 23u);
        EXPECT_EQ(chooser->getScroll()->h(), c.limit);
        // The box keeps the full height of its text while the scroll area around it stays at the
        // limit.
        EXPECT_GT(chooser->getListBox()->h(), c.limit);
        EXPECT_EQ(chooser->h(), c.limit + 150);
        // The buttons stand 120 below the top when the list is empty, which is 15 + 105, and move
        // down by the height of the list.
        EXPECT_EQ(chooser->getAddButton()->y(), chooser->y() + 15 + c.limit + 105);
        chooser->window()->redraw();
        settle();
        EXPECT_TRUE(chooser->getScroll()->scrollbar.visible());
    }
}

}  // namespace
}  // namespace vorlakine
