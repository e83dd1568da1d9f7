/*
 * Drives a ConstructChooser through its own input field and buttons, then reads the collection
 * back as displayed text and as a FaceName. build() makes a space with four named points before it
 * makes the dialog, because typed names count only if the view's space holds such points. add()
 * and remove() both put text in the same field and differ only in the button they press. Two tests
 * skip build(): one needs a dialog whose pixels can be read, the other a dialog with no main
 * window behind it.
 */
#include <gtest/gtest.h>

#include <string>

#include <FL/Fl.H>

#include "DialogTesting.h"
#include "ui/ConstructChooser.h"

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

class ConstructChooserTest : public ::testing::Test {
protected:
    // A chooser in a dialog of the host, whose space has the given characteristics
    // and the points A1, B1, C1, D1.
    ConstructChooser* build(const std::vector<int>& chars) {
        host.newSpace(chars);
        // A point has one coordinate more than the space has characteristics: {1, 1, 1} gives {1,
        // 0, 0, 0}. All four points lie on this one spot, which is enough here because the chooser
        // is tested by names, not positions.
        std::vector<double> origin(chars.size() + 1, 0.0);
        origin[0] = 1.0;
        for (const char* name : {"A1", "B1", "C1", "D1"}) host.addPoint(name, origin);
        dialog = new Look(host.window(), 320, 120, "Probe", false);
        // The chooser becomes a child of the dialog because a new FLTK window stays the current
        // group until end() is called. Creating it after end() would leave it outside the dialog.
        ConstructChooser* chooser = new ConstructChooser(10, 10);
        dialog->end();
        dialog->show();
        settle();
        return chooser;
    }
    void add(ConstructChooser* chooser, const char* typed) {
        // Setting value() replaces the whole text and runs no callback, so nothing is collected
        // until the click.
        chooser->getPointsInput()->value(typed);
        click(chooser->getAddButton());
    }
    void remove(ConstructChooser* chooser, const char* typed) {
        chooser->getPointsInput()->value(typed);
        click(chooser->getRemoveButton());
    }
    // Returned as std::string so that EXPECT_EQ compares characters and not pointers.
    std::string shown(ConstructChooser* chooser) { return chooser->getFaceOutput()->value(); }

    DialogHost host;
    // Set by build() and replaced by each further call; it stays null in tests that make their own
    // dialog.
    Look* dialog = nullptr;
};

TEST_F(ConstructChooserTest, KeepsOnlyNamesOfExistingPointsSorted) {
    ConstructChooser* chooser = build({1, 1, 1});
    // Z9, x7 and a1 name no point of the space and are dropped; a1 shows that case matters.
    add(chooser, "B1 Z9 A1 x7 a1");
    EXPECT_EQ("A1 B1", shown(chooser));
    EXPECT_EQ(FaceName(std::string("A1 B1")), chooser->getPoints());
    EXPECT_STREQ("B1 Z9 A1 x7 a1", chooser->getPointsInput()->value()) << "the typed text stays";
    add(chooser, "B1");
    EXPECT_EQ("A1 B1", shown(chooser)) << "a name already held adds nothing";
}

// The limit is the number of characteristics plus one, but at most three: {1} takes 2 names, {0,
// 1} takes 3 and five characteristics still take 3. Names typed in falling order show that the
// lowest sorted names are kept, not the first typed: "D1 C1 B1 A1" loses D1.
TEST_F(ConstructChooserTest, CollectsASimplexOfTheSpaceAtMostATriangle) {
    struct Case {
        std::vector<int> chars;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {{1}, "C1 B1 A1", "A1 B1"},      // a segment on a line
        {{0, 1}, "D1 C1 B1 A1", "A1 B1 C1"},  // a triangle in the Euclidean plane
        {{1, 1}, "C1 B1 A1", "A1 B1 C1"},
        {{1, 1, 1}, "D1 C1 B1 A1", "A1 B1 C1"},
        {{1, 1, 1, 1, 1}, "D1 C1 B1 A1", "A1 B1 C1"},
    };
    for (const Case& c : cases) {
        ConstructChooser* chooser = build(c.chars);
        add(chooser, c.typed);
        EXPECT_EQ(c.expected, shown(chooser)) << c.chars.size();
        add(chooser, "D1");
        EXPECT_EQ(c.expected, shown(chooser)) << "full: " << c.chars.size();
        dialog->hide();
    }
}

TEST_F(ConstructChooserTest, ReturnInTheFieldAddsRatherThanClosingTheDialog) {
    ConstructChooser* chooser = build({1, 1, 1});
    chooser->getPointsInput()->value("C1");
    // Key events go to the focused widget, so without this the Return would not reach the field.
    chooser->getPointsInput()->take_focus();
    pressKey(dialog, FL_Enter, "\r");
    EXPECT_EQ("C1", shown(chooser));
    EXPECT_TRUE(dialog->shown());
}

TEST_F(ConstructChooserTest, RemovesOnlyCollectedNamesAndClears) {
    ConstructChooser* chooser = build({1, 1, 1});
    add(chooser, "A1 B1");
    // C1 is a point of the space but was not collected, while "nonsense" further down names no
    // point at all; neither changes the collection.
    remove(chooser, "C1");
    EXPECT_EQ("A1 B1", shown(chooser));
    remove(chooser, "A1");
    EXPECT_EQ("B1", shown(chooser));
    remove(chooser, "nonsense");
    EXPECT_EQ("B1", shown(chooser));
    chooser->clear();
    EXPECT_EQ("", shown(chooser));
    EXPECT_TRUE(chooser->getPoints().empty());
}

TEST_F(ConstructChooserTest, TheEmptiedCollectionLeavesNoOldTextBehind) {
    host.newSpace({1, 1, 1});
    host.addPoint("A1", {1, 0, 0, 0});
    host.addPoint("B1", {1, 0, 0, 0});
    // build() is not used because only a ProbeDialog keeps a copy of what it drew.
    ProbeDialog* probe = new ProbeDialog(host.window(), 320, 120);
    ConstructChooser* chooser = new ConstructChooser(10, 10);
    probe->end();
    probe->show();
    probe->wait_for_expose();
    settle();
    Rect text = rectOf(chooser->getFaceOutput());
    text = Rect{text.x + 3, text.y + 3, text.w - 6, text.h - 6};  // inside the frame
    // Only this first drawing is forced for the whole window. After add() and clear() the test
    // calls no redraw(), so the chooser itself has to mark enough as damaged for the old names to
    // disappear.
    probe->redraw();
    probe->drawNow();
    EXPECT_EQ(0, probe->darkPixels(text));
    add(chooser, "A1 B1");
    probe->drawNow();
    EXPECT_GT(probe->darkPixels(text), 20) << "the names are drawn";
    chooser->clear();
    probe->drawNow();
    EXPECT_EQ(0, probe->darkPixels(text)) << "the output has no box of its own to paint over the names";
    probe->hide();
}

TEST_F(ConstructChooserTest, OutsideAMainWindowCollectsNothing) {
    useEnglishTexts();
    Look* lone = new Look(nullptr, 320, 120, "Lone", false);
    ConstructChooser* chooser = new ConstructChooser(10, 10);
    lone->end();
    lone->show();
    // Without a parent there is no view to take points from, so the limit is 0 and even a
    // well-formed name is refused.
    EXPECT_EQ(0, chooser->getMaxPoints());
    chooser->getPointsInput()->value("A1");
    click(chooser->getAddButton());
    EXPECT_TRUE(chooser->getPoints().empty());
    lone->hide();
}

TEST_F(ConstructChooserTest, LayoutFollowsTheTableAndLabelsFit) {
    ConstructChooser* chooser = build({1, 1, 1});
    // The width is two buttons of 150 with a gap of 5, and the height three rows of 30 with two
    // gaps of 5. Both fields start 125 pixels in from the chooser's left edge, which is the room
    // their labels are measured against below.
    EXPECT_EQ(Rect({10, 10, 305, 100}), rectOf(chooser));
    EXPECT_EQ(Rect({135, 10, 180, 30}), rectOf(chooser->getFaceOutput()));
    EXPECT_EQ(Rect({135, 45, 180, 30}), rectOf(chooser->getPointsInput()));
    EXPECT_EQ(Rect({10, 80, 150, 30}), rectOf(chooser->getAddButton()));
    EXPECT_EQ(Rect({165, 80, 150, 30}), rectOf(chooser->getRemoveButton()));
    EXPECT_EQ(FL_BORDER_FRAME, chooser->getFaceOutput()->box());
    EXPECT_STREQ("Face:", chooser->getFaceOutput()->label());
    EXPECT_STREQ("Point(s):", chooser->getPointsInput()->label());
    EXPECT_STREQ("+ Points", chooser->getAddButton()->label());
    EXPECT_STREQ("- Points", chooser->getRemoveButton()->label());
    Fl_Widget* parts[] = {chooser->getFaceOutput(), chooser->getPointsInput(), chooser->getAddButton(),
                          chooser->getRemoveButton()};
    // b starts after a, so the six pairs are each compared once and no part is compared with
    // itself.
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) EXPECT_FALSE(overlaps(rectOf(parts[a]), rectOf(parts[b])));
    }
    EXPECT_LE(labelWidth(chooser->getFaceOutput()), 125);
    EXPECT_LE(labelWidth(chooser->getPointsInput()), 125);
    EXPECT_LE(labelWidth(chooser->getAddButton()), 150);
    EXPECT_LE(labelWidth(chooser->getRemoveButton()), 150);
}

}  // namespace
