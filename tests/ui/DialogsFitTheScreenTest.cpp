// Every dialog of the main window keeps inside a 1280x1024 screen in every dimension up to
// the largest, after the steps that make it grow (many rows, a computed basis, a long list).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Scroll.H>

#include "geometry/Point.h"
#include "model/Names.h"
#include "ui/BasisDialog.h"
#include "ui/ConstructChooser.h"
#include "ui/ConstructDialog.h"
#include "ui/FaceChooser.h"
#include "ui/LinealChooser.h"
#include "ui/MeasureDialog.h"
#include "ui/Shell.h"
#include "ui/SpaceDialog.h"
#include "ui/TransformDialog.h"
#include "view/Feel.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

// The screen the test server was started with.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 1024;

// Fixture that gives a test its own main window. SetUp records the usable screen size in W and H,
// simplexSpace fills the window's space, and expectInside measures a dialog against W and H.
class DialogsFitTheScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shell.reset(new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), "", 0));
        testing::settle();
        int X = 0, Y = 0;
        // W and H are filled here and checked at once, because expectInside compares with them: on
        // a screen of another size the limits would mean something else. The position of the work
        // area goes into X and Y and is not used further.
        Fl::screen_work_area(X, Y, W, H, shell->x(), shell->y());
        ASSERT_EQ(W, screenWidth);
        ASSERT_EQ(H, screenHeight);
    }
    void TearDown() override
    {
        // The window is hidden and the pending events are handled while the Shell still exists;
        // the object goes last.
        shell->hide();
        testing::settle();
        shell.reset();
    }

    // A space of this dimension with the corners of its coordinate simplex as points
    // A0 ... An and every edge from A0 as a face.
    void simplexSpace(int n)
    {
        Feel* view = shell->view();
        // One characteristic of 1 per dimension, while a point has one coordinate more. For n = 2
        // the space is {1, 1} and the points are A0 = (1, 0, 0), A1 = (0, 1, 0) and A2 = (0, 0,
        // 1).
        view->newSpace(CharsVector(std::vector<int>(static_cast<std::size_t>(n), 1)), Color(0, 0, 0, 255));
        for (int i = 0; i <= n; ++i) {
            std::vector<double> coords(static_cast<std::size_t>(n + 1), 0.0);
            coords[static_cast<std::size_t>(i)] = 1.0;
            view->addPoint(Point(view->getChars(), RealVector(coords)), false, Color(255, 0, 0, 255),
                           PointName("A", i));
        }
        // Starts at 1, since A0 is the common end: n + 1 points give n edges, for n = 2 "A0 A1"
        // and "A0 A2".
        for (int i = 1; i <= n; ++i)
            view->addFace(FaceName("A0 A" + std::to_string(i)), Color(0, 0, 255, 255));
        testing::settle();
    }

    // Relies on a newly opened dialog being the last child of the shell, so it must be asked right
    // after opening and before another dialog opens.
    Look* newest() const { return shell->getChildren().back(); }

    void expectInside(Look* dialog, const std::string& what)
    {
        testing::settle();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(dialog->shown()) << what;
        // The decorated size includes the borders and title bar of the window manager; the
        // difference is what the frame adds to the widget's own size. It is 0 when there is no
        // frame.
        const int frameW = dialog->decorated_w() - dialog->w();
        const int frameH = dialog->decorated_h() - dialog->h();
        EXPECT_GE(dialog->x(), 0) << what;
        EXPECT_GE(dialog->y(), 0) << what;
        EXPECT_LE(dialog->x() + dialog->w() + frameW, W) << what << ": " << dialog->w() << " wide";
        EXPECT_LE(dialog->y() + dialog->h() + frameH, H) << what << ": " << dialog->h() << " high";
    }

    static void collect(ConstructChooser* collector, const std::string& names)
    {
        // Fills the input and calls the add step directly, so no button press has to be simulated.
        collector->getPointsInput()->value(names.c_str());
        collector->addPoints();
    }

    std::unique_ptr<Shell> shell;
    int W = 0;
    int H = 0;
};

TEST_F(DialogsFitTheScreenTest, EveryDialogAtEveryStepInTheLargestAndSmallDimensions)
{
    using Step = std::function<void(Look*)>;
    // A step that does nothing. An empty std::function would throw when called, so dialogs that do
    // not grow get this one and the loop needs no test.
    const Step none = [](Look*) {};
    struct Case {
        const char* name;
        std::function<void()> open;
        Step grow;
    };
    // The open steps capture by reference and run later, inside the loop, when the simplex space
    // of that round is in place. The grow steps cast to the dialog class that their own open step
    // creates, so the two must stay paired.
    const std::vector<Case> cases = {
        {"New Space", [&] { shell->openSpaceDialog(); },
         [](Look* d) { static_cast<SpaceDialog*>(d)->setDimension(maxDimension); }},
        {"Add", [&] { shell->openConstructDialog(); }, none},
        {"Remove", [&] { shell->openRemoveDialog(); }, none},
        {"Transform", [&] { shell->openTransformDialog(); },
         [](Look* d) {
             FaceChooser* faces = static_cast<TransformDialog*>(d)->getFaceChooser();
             faces->selectMode(PatternSubset);
             faces->getPatternInput()->value("");
             faces->applyPattern(false);
         }},
        {"Basis", [&] { shell->openBasisDialog(); },
         [](Look* d) {
             BasisDialog* basis = static_cast<BasisDialog*>(d);
             collect(basis->getPointCollector(), "A0 A1 A2");
             basis->getInfo();
         }},
        {"Measure", [&] { shell->openMeasureDialog(); },
         [](Look* d) {
             // Both lineals come from the same collector: it is filled and stored as lineal 0,
             // filled again and stored as lineal 1. Both must be set before calculate.
             MeasureDialog* measure = static_cast<MeasureDialog*>(d);
             collect(measure->getPointCollector(), "A0 A1 A2");
             measure->setLineal(0);
             collect(measure->getPointCollector(), "A1 A2 A3");
             measure->setLineal(1);
             measure->calculate();
         }},
        {"Settings", [&] { shell->openConfigDialog(); }, none},
        {"Export", [&] { shell->exportCommand(); }, none},
        {"State matrix", [&] { shell->viewCommand('o'); }, none},
        {"Projection matrix", [&] { shell->viewCommand('p'); }, none},
        {"About", [&] { shell->aboutCommand(); }, none},
    };
    // Each round builds a new space in the same shell and checks a dialog twice, as opened and
    // after its grow step.
    for (int n : {2, 30, maxDimension}) {
        simplexSpace(n);
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + " in dimension " + std::to_string(n);
            c.open();
            Look* dialog = newest();
            expectInside(dialog, what);
            c.grow(dialog);
            expectInside(dialog, what + ", grown");
        }
        // Every dialog stays open: the last ones opened beside or below the others.
        for (Look* dialog : shell->getChildren())
            dialog->hide();
        // Lets the hiding take effect before the next round opens its dialogs.
        testing::settle();
    }
}

// Where rows scroll, the last of them can be brought into view, and it is the last row.
TEST_F(DialogsFitTheScreenTest, TheLastRowScrollsIntoView)
{
    // The largest dimension gives the longest lists, so that the rows do not fit and have to
    // scroll.
    simplexSpace(maxDimension);
    auto expectReachable = [](Fl_Scroll* scroll, Fl_Widget* last, const std::string& what) {
        testing::settle();
        // Without this the check would also pass for a list that fits and never needs to scroll.
        EXPECT_GT(last->y() + last->h(), scroll->y() + scroll->h()) << what << ": below the visible part at first";
        // A visible horizontal bar covers the bottom of the scroll area, so its height is taken
        // off.
        const int bar = scroll->hscrollbar.visible() ? scroll->hscrollbar.h() : 0;
        const int visibleBottom = scroll->y() + scroll->h() - bar;
        // Moves the contents up by the distance from the last row's bottom to the visible bottom.
        // With an area from 100 to 300, no bar and a row from 480 to 500, it scrolls by 200 and
        // the row lands at 280 to 300.
        scroll->scroll_to(0, scroll->yposition() + last->y() + last->h() - visibleBottom);
        // A row shows whole; a basis taller than the area shows its last line.
        EXPECT_GE(last->y(), std::min(scroll->y(), scroll->y() + scroll->h() - last->h())) << what;
        EXPECT_LE(last->y() + last->h(), scroll->y() + scroll->h()) << what;
    };
    shell->openSpaceDialog();
    SpaceDialog* space = static_cast<SpaceDialog*>(newest());
    space->setDimension(maxDimension);
    expectReachable(space->getRowsScroll(), space->getRow(maxDimension - 1), "New Space");
    // Rows are counted from 0 and labels from 1, so the row at maxDimension - 1 carries the number
    // maxDimension.
    EXPECT_STREQ(space->getRow(maxDimension - 1)->label(), ("k" + std::to_string(maxDimension)).c_str());

    shell->openTransformDialog();
    LinealChooser* turn = static_cast<TransformDialog*>(newest())->getTransformChooser();
    // A space has one axis more than dimensions, numbered from 0. The last button therefore has
    // index maxDimension, and its label is that same number. ASSERT, because the lines below use
    // that index.
    ASSERT_EQ(turn->axisCount(), maxDimension + 1);
    expectReachable(turn->getRowsScroll(), turn->getAxisButton(maxDimension), "Transform");
    EXPECT_STREQ(turn->getAxisButton(maxDimension)->label(), std::to_string(maxDimension).c_str());

    shell->openBasisDialog();
    BasisDialog* basis = static_cast<BasisDialog*>(newest());
    collect(basis->getPointCollector(), "A0 A1");
    basis->getInfo();
    // The basis is one box and not a list of rows, so the box itself serves as the last widget.
    expectReachable(basis->getBasisScroll(), basis->getBasisBox(), "Basis");
}

} // namespace
} // namespace vorlakine
