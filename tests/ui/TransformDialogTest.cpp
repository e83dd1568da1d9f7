// The transform dialog of a real main window: faces lifted by "Start", turned by
// the lineal chooser's spinner arrows clicked through the toolkit, and handed back
// to the space by "Stop" or by closing.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "DialogTesting.h"
#include "FaceTesting.h"
#include "geometry/Lineal.h"
#include "geometry/Transform.h"
#include "model/GLContainer.h"
#include "ui/TransformDialog.h"

namespace vorlakine {
namespace {

using facetesting::addFace;
using facetesting::addPoint;
using facetesting::allFaces;
using facetesting::click;
using facetesting::clickAt;
using facetesting::settle;
using facetesting::texts;
using facetesting::typeInto;

using Lines = std::vector<std::string>;

// Drives a transform dialog through whole cycles: select a face, press "Start", mark two axes,
// step the spinner, then stop, reset or close. While it runs, the turned copies live in the
// dialog's overlay, and the tests compare them with points turned here by the same rotation.
// Afterwards they check the faces and points of the space, and that its registry agrees with its
// render store. Further tests cover replacing or saving the space in the middle of a turn, and the
// layout of the dialog.
void expectSamePoint(const Point& actual, const Point& expected, const std::string& what,
                     double tolerance = 1e-12)
{
    const RealVector a = actual.getCoords(), e = expected.getCoords();
    // Unequal lengths end this helper before the loop can read past the shorter vector. The
    // calling test still goes on.
    ASSERT_EQ(a.length(), e.length()) << what;
    for (int i = 0; i < a.length(); ++i)
        EXPECT_NEAR(a.vectorGet(i), e.vectorGet(i), tolerance) << what << ", coordinate " << i;
}

class TransformDialogTest : public facetesting::FaceWorld {
protected:
    // Three characteristics make a space with axes 0 to 3, so points here have four coordinates
    // and the chooser has four rows.
    TransformDialogTest() : FaceWorld({1, 1, 1}) {}

    void SetUp() override
    {
        FaceWorld::SetUp();
        addPoint(view, "A1", {1, 0.3, 0.1, -0.6});
        addPoint(view, "B1", {1, -0.2, 0.4, -0.7});
        addPoint(view, "C1", {1, 0.1, -0.3, -0.5});
        // D1 is the last name in use, so the points that "Stop" creates are expected from D2 on.
        // The edge C1 D1 shares C1 with the triangle, which shows whether lifting one face
        // disturbs the other.
        addPoint(view, "D1", {1, 0.5, 0.5, -0.9});
        addFace(view, "A1 B1 C1", Color(255, 0, 0, 255));
        addFace(view, "C1 D1", Color(0, 255, 0, 255));
        // Names start switched off, so a test can tell that opening the dialog turns them on and
        // closing it turns them off again.
        GLContainer::setShowNames(false);
    }

    TransformDialog* openDialog() { return keep(new TransformDialog(shell)); }

    // Leaves the face in the chooser's list, which is what "Start" lifts. It works only while the
    // dialog is idle, because the face chooser is inactive during a turn.
    void select(TransformDialog* dialog, const std::string& pattern)
    {
        FaceChooser* chooser = dialog->getFaceChooser();
        click(chooser->getModeButton(Exact));
        typeInto(chooser->getPatternInput(), pattern);
        click(chooser->getAddButton());
    }

    // The two marked axes span the plane of the turn. The marks outlast a "Stop": the second cycle
    // below steps again without marking them anew.
    void markAxes(TransformDialog* dialog, int a, int b)
    {
        click(dialog->getTransformChooser()->getAxisButton(a));
        click(dialog->getTransformChooser()->getAxisButton(b));
    }

    // One click on an arrow of the "Measure:" spinner: one step, as a short press does.
    void step(TransformDialog* dialog, bool up, int times = 1)
    {
        Fl_Spinner* spinner = dialog->getTransformChooser()->getMeasureSpinner();
        const int h = spinner->h();
        // The arrows sit at the right edge, one above the other. With a height of 24 the click
        // lands 7 pixels from the right edge, at y 6 for up and y 18 for down.
        for (int i = 0; i < times; ++i)
            clickAt(spinner, spinner->w() - h / 4 - 1, up ? h / 4 : h - h / 4);
        settle();
    }

    // p turned `steps` times by the step of the spinner in the plane of axes 1 and 2.
    Point turned(const std::string& name, int steps) const
    {
        // Axes 1 and 2 and the measure 0.05 must match what markAxes and one spinner step do in
        // the dialog, or the expected points drift from the real ones.
        const Rotation r(view->getChars(), 1, 2, 0.05);
        // The start position is read from the space at the time of the call. This works during a
        // turn because the original points stay there unmoved, even when their face has been
        // lifted out.
        Point p = view->getPoint(PointName::parse(name));
        // Steps are applied one after another, as the dialog receives them. Zero steps return the
        // original point.
        for (int i = 0; i < steps; ++i)
            p = Point(r, p);
        return p;
    }

    // The copies keep the names of their originals while they are in the overlay, so both sides
    // can be looked up by the same name. New names are given only at "Stop".
    void expectOverlayTurned(const TransformDialog* dialog, const Lines& names, int steps)
    {
        for (const std::string& name : names)
            expectSamePoint(dialog->getOverlay().getPoint(PointName::parse(name)), turned(name, steps),
                            name + " after " + std::to_string(steps) + " steps");
    }

    // The registry and the render store name the same faces.
    void expectRegistryInStep() const
    {
        FaceNameList registered = view->getSpace().names().registeredFaceNames();
        FaceNameList stored = allFaces(view);
        // Both lists are sorted because only their contents have to agree, not the order in which
        // each side keeps them.
        registered.sort();
        stored.sort();
        EXPECT_EQ(texts(registered), texts(stored));
    }
};

TEST_F(TransformDialogTest, StartLiftsCopiesThatTheSpinnerArrowsTurn)
{
    TransformDialog* dialog = openDialog();
    select(dialog, "A1 B1 C1");
    click(dialog->getStartButton());
    settle();
    ASSERT_FALSE(dialog->isIdle());
    // The empty name with PatternSubset serves to list whatever faces the overlay holds.
    EXPECT_EQ(texts(dialog->getOverlay().selectFaces(FaceName(), PatternSubset)), (Lines{"A1 B1 C1"}));
    // Only the corners of the chosen face are copied; D1 is not among them.
    EXPECT_EQ(dialog->getOverlay().pointCount(), 3u);
    expectOverlayTurned(dialog, {"A1", "B1", "C1"}, 0);
    // During a turn the selection must not change and the dialog must not be closed by its button,
    // so just "Stop" and the transform chooser stay usable.
    EXPECT_FALSE(dialog->getFaceChooser()->active());
    EXPECT_FALSE(dialog->getCloseButton()->active());
    EXPECT_FALSE(dialog->getStartButton()->active());
    EXPECT_TRUE(dialog->getStopButton()->active());
    EXPECT_TRUE(dialog->getTransformChooser()->active());

    markAxes(dialog, 1, 2);
    step(dialog, true, 3);
    EXPECT_NEAR(dialog->getTransformChooser()->getMeasureSpinner()->value(), 0.15, 1e-12);
    expectOverlayTurned(dialog, {"A1", "B1", "C1"}, 3);
    // A step down applies the opposite rotation: 0.15 goes back to 0.10, so the copies must match
    // two steps up.
    step(dialog, false);
    expectOverlayTurned(dialog, {"A1", "B1", "C1"}, 2);
    // Without "Keep original" the turned faces left the space at the start; their points stay.
    EXPECT_EQ(texts(allFaces(view)), (Lines{"C1 D1"}));
    // A1 and B1 now belong to no face, yet all four points remain. Closing the dialog needs them
    // to put the face back, and turned reads them too.
    EXPECT_EQ(view->getSpace().pointNames().size(), 4u);
}

TEST_F(TransformDialogTest, KeptOriginalsStayInTheSpaceWhileTheCopiesTurn)
{
    TransformDialog* dialog = openDialog();
    select(dialog, "A1 B1 C1");
    // This has to be chosen before "Start", since that is when the originals leave the space.
    click(dialog->getKeepOriginalButton());
    click(dialog->getStartButton());
    markAxes(dialog, 1, 2);
    step(dialog, true, 2);
    // The edge is listed before the triangle although the triangle was added first, so expected
    // lists in these tests do not follow the order of adding.
    EXPECT_EQ(texts(allFaces(view)), (Lines{"C1 D1", "A1 B1 C1"}));
    expectOverlayTurned(dialog, {"A1", "B1", "C1"}, 2);
}

// The faces are the complete expected content of the space after "Stop", in the order allFaces
// gives them.
struct StopCase {
    bool keepOriginal;
    Lines faces;
};

TEST_F(TransformDialogTest, StopAddsTheTurnedCopiesUnderNewNames)
{
    for (const StopCase& c : {StopCase{false, {"C1 D1", "D2 D3 D4"}},
                              StopCase{true, {"C1 D1", "A1 B1 C1", "D2 D3 D4"}}}) {
        SCOPED_TRACE(c.keepOriginal ? "keeping the original" : "moving the original");
        // The framework prepares the fixture once per test, not per case. Rebuilding the world
        // here frees the names D2 to D4, which the previous case has used up.
        TearDown();
        SetUp();
        TransformDialog* dialog = openDialog();
        select(dialog, "A1 B1 C1");
        if (c.keepOriginal)
            click(dialog->getKeepOriginalButton());
        click(dialog->getStartButton());
        markAxes(dialog, 1, 2);
        step(dialog, true, 3);
        // Taken before "Stop", so the expected positions come from the space as it was during the
        // turn.
        const Point a = turned("A1", 3), b = turned("B1", 3), cc = turned("C1", 3);
        click(dialog->getStopButton());
        settle();

        EXPECT_TRUE(dialog->isIdle());
        FaceNameList faces = allFaces(view);
        EXPECT_EQ(texts(faces), c.faces);
        // New names follow the order of the corners: A1 becomes D2, B1 becomes D3 and C1 becomes
        // D4.
        expectSamePoint(view->getPoint(PointName("D", 2)), a, "D2");
        expectSamePoint(view->getPoint(PointName("D", 3)), b, "D3");
        expectSamePoint(view->getPoint(PointName("D", 4)), cc, "D4");
        // Four old points and three new ones. The count is the same in both cases, because moving
        // a face takes away the face but not its points.
        EXPECT_EQ(view->getSpace().pointNames().size(), 7u);
        expectRegistryInStep();
        // The overlay and the selection are both empty and the controls are swapped back, so the
        // next cycle starts from nothing.
        EXPECT_EQ(dialog->getOverlay().pointCount(), 0u);
        EXPECT_TRUE(dialog->getFaceChooser()->getFaces().empty());
        EXPECT_TRUE(dialog->getFaceChooser()->active());
        EXPECT_TRUE(dialog->getCloseButton()->active());
        EXPECT_FALSE(dialog->getTransformChooser()->active());
        // The chooser keeps the accumulated transformation.
        EXPECT_NEAR(dialog->getTransformChooser()->getMeasureSpinner()->value(), 0.15, 1e-12);
    }
}

TEST_F(TransformDialogTest, ResetPutsTheCopyBackAndShowsTheIdentity)
{
    TransformDialog* dialog = openDialog();
    select(dialog, "A1 B1 C1");
    click(dialog->getStartButton());
    markAxes(dialog, 1, 2);
    step(dialog, true, 4);
    click(dialog->getTransformChooser()->getResetButton());
    settle();
    expectOverlayTurned(dialog, {"A1", "B1", "C1"}, 0);
    // Each entry takes six characters with two decimals, so a row of four is 24 characters long.
    // The identity must replace the turn of 0.20 that the four steps had built up.
    const Lines identity = {"  1.00  0.00  0.00  0.00", "  0.00  1.00  0.00  0.00",
                            "  0.00  0.00  1.00  0.00", "  0.00  0.00  0.00  1.00"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(dialog->getTransformChooser()->getRowBox(i)->label(), identity[i].c_str());
    // A reset takes back the turn but does not end it: the copies are still lifted and can be
    // turned again.
    EXPECT_FALSE(dialog->isIdle());
}

TEST_F(TransformDialogTest, ASecondCycleTurnsItsOwnSelection)
{
    TransformDialog* dialog = openDialog();
    select(dialog, "A1 B1 C1");
    click(dialog->getStartButton());
    markAxes(dialog, 1, 2);
    step(dialog, true, 2);
    click(dialog->getStopButton());

    select(dialog, "C1 D1");
    click(dialog->getStartButton());
    settle();
    ASSERT_FALSE(dialog->isIdle());
    EXPECT_EQ(texts(dialog->getOverlay().selectFaces(FaceName(), PatternSubset)), (Lines{"C1 D1"}));
    // The measure still stands at 0.10 from the first cycle. The new copies must turn by this one
    // step of 0.05 only, not by the accumulated 0.15.
    step(dialog, true);
    expectOverlayTurned(dialog, {"C1", "D1"}, 1);
    click(dialog->getStopButton());
    settle();
    // The first cycle used D2 to D4, so the edge gets D5 and D6. The triangle from that cycle is
    // left as it was.
    EXPECT_EQ(texts(allFaces(view)), (Lines{"D5 D6", "D2 D3 D4"}));
    expectSamePoint(view->getPoint(PointName("D", 6)), turned("D1", 1), "D6");
    expectRegistryInStep();
}

TEST_F(TransformDialogTest, ASecondStartWhileRunningLosesNoCopies)
{
    TransformDialog* dialog = openDialog();
    select(dialog, "A1 B1 C1");
    click(dialog->getStartButton());
    markAxes(dialog, 1, 2);
    step(dialog, true);
    click(dialog->getStartButton());  // inactive while running
    dialog->start();                  // and ignored when reached all the same
    settle();
    // A restart would have set the copies back or lifted nothing, as the face has already left the
    // space. One step still showing proves that the first run goes on.
    expectOverlayTurned(dialog, {"A1", "B1", "C1"}, 1);
    click(dialog->getStopButton());
    EXPECT_EQ(texts(allFaces(view)), (Lines{"C1 D1", "D2 D3 D4"}));
    expectRegistryInStep();
}

// Every way the dialog can leave the screen while running abandons the turn: the faces are
// back where they were, and nothing new entered the space.
TEST_F(TransformDialogTest, ClosingWhileRunningPutsTheFacesBack)
{
    const char* ways[] = {"window close request", "main window closed", "hidden", "Escape"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        TearDown();
        SetUp();
        TransformDialog* dialog = openDialog();
        // SetUp switched the names off, so it is the opening of the dialog that shows them.
        EXPECT_TRUE(GLContainer::getShowNames());
        select(dialog, "A1 B1 C1");
        click(dialog->getStartButton());
        markAxes(dialog, 1, 2);
        step(dialog, true, 3);
        // Makes sure the face is really out of the space; otherwise finding it there later would
        // prove nothing.
        ASSERT_EQ(texts(allFaces(view)), (Lines{"C1 D1"}));
        // As a std::string the comparisons below test the text; on plain pointers they would
        // compare addresses.
        const std::string chosen = way;
        if (chosen == "window close request")
            dialog->do_callback();  // what the toolkit does when the window manager closes it
        else if (chosen == "main window closed")
            shell->hide();
        else if (chosen == "hidden")
            dialog->hide();
        else
            dialogtesting::pressKey(dialog, FL_Escape, "\x1b");
        settle();
        EXPECT_TRUE(dialog->isIdle());
        EXPECT_EQ(texts(allFaces(view)), (Lines{"C1 D1", "A1 B1 C1"}));
        // Still the four original points: an abandoned turn must not leave D2 to D4 behind.
        EXPECT_EQ(view->getSpace().pointNames().size(), 4u);
        expectSamePoint(view->getPoint(PointName("C", 1)), turned("C1", 0), "C1");
        EXPECT_EQ(dialog->getOverlay().pointCount(), 0u);
        if (chosen != "Escape") {
            EXPECT_FALSE(dialog->shown());
            EXPECT_FALSE(GLContainer::getShowNames());
        } else {
            // Escape abandons the turn and leaves the dialog open for the next one.
            EXPECT_TRUE(dialog->shown());
            EXPECT_TRUE(dialog->getStartButton()->active());
        }
        expectRegistryInStep();
    }
}

struct ReplacementCase {
    const char* what;
    std::vector<int> chars;
    bool stepAfter;  // a spinner step, else "Stop", follows the replacement
};

// Rotations of the old space never reach a new one, nor do its points.
TEST_F(TransformDialogTest, ASpaceReplacedWhileRunningReceivesNothing)
{
    // The case of equal signatures matters because comparing characteristics alone could not tell
    // the new space from the old one. With {1, -1} the sizes differ as well: three coordinates
    // instead of four.
    const ReplacementCase cases[] = {
        {"other signature, then a step", {1, -1}, true},
        {"other signature, then Stop", {1, -1}, false},
        {"same signature, then a step", {1, 1, 1}, true},
        {"same signature, then Stop", {1, 1, 1}, false},
    };
    for (const ReplacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        TransformDialog* dialog = openDialog();
        select(dialog, "A1 B1 C1");
        click(dialog->getStartButton());
        markAxes(dialog, 1, 2);
        step(dialog, true);
        view->newSpace(CharsVector(c.chars), Color(0, 0, 0, 255));
        // The dialog belonged to the old model: it closed with it.
        EXPECT_FALSE(dialog->shown());
        EXPECT_TRUE(dialog->isIdle());
        // The dialog is hidden by now, so its handlers are called directly, as a late event would
        // reach them. The rotation uses the chooser's own signature to fit its dimension.
        if (c.stepAfter)
            dialog->linealRotated(Rotation(dialog->getTransformChooser()->getChars(), 1, 2, 0.05));
        else
            dialog->stop();
        settle();
        EXPECT_TRUE(dialog->isIdle());
        // Neither the turned copies nor the originals being put back may end up in the new space.
        EXPECT_TRUE(view->getSpace().pointNames().empty());
        EXPECT_TRUE(allFaces(view).empty());
        EXPECT_EQ(dialog->getOverlay().pointCount(), 0u);
    }
}

TEST_F(TransformDialogTest, StartOnASpaceOfAnotherSignatureClosesTheDialog)
{
    TransformDialog* dialog = openDialog();
    // The dialog was opened for four coordinates, while this space has two characteristics and so
    // three coordinates. The name A1 exists in both, so the name alone cannot reveal the change.
    view->newSpace(CharsVector(std::vector<int>{0, 1}), Color(0, 0, 0, 255));
    addPoint(view, "A1", {1, 0.1, 0.2});
    addFace(view, "A1");
    select(dialog, "A1");
    click(dialog->getStartButton());
    settle();
    EXPECT_TRUE(dialog->isIdle());
    EXPECT_FALSE(dialog->shown());
    // The face and its single point are untouched: "Start" has lifted nothing.
    EXPECT_EQ(texts(allFaces(view)), (Lines{"A1"}));
    EXPECT_EQ(view->getSpace().pointNames().size(), 1u);
}

TEST_F(TransformDialogTest, AModelSavedWhileRunningHoldsTheLiftedFaces)
{
    TransformDialog* dialog = openDialog();
    select(dialog, "A1 B1 C1");
    click(dialog->getStartButton());
    markAxes(dialog, 1, 2);
    step(dialog, true, 2);
    // Needs HOME in the environment, since the path is built from it.
    const std::string path = std::string(std::getenv("HOME")) + "/transform-while-running.vkn";
    ASSERT_TRUE(view->save(path, false).saved());

    // Reading the file back in a second window tests what was written, not what the first window
    // holds in memory.
    Shell* other = facetesting::openShell({});
    other->view()->load(path);
    // The triangle is only in the overlay when the file is saved, yet it must be in the file, and
    // at its original place rather than turned by 0.10.
    EXPECT_EQ(texts(allFaces(other->view())), (Lines{"C1 D1", "A1 B1 C1"}));
    expectSamePoint(other->view()->getPoint(PointName("A", 1)), view->getPoint(PointName("A", 1)), "A1",
                    1e-6);  // as precise as the text format writes
    // This window was not passed to keep, so the test hides and deletes it itself.
    other->hide();
    delete other;
    std::remove(path.c_str());
}

TEST_F(TransformDialogTest, LaysOutAFourRowChooserBelowTheFaces)
{
    TransformDialog* dialog = openDialog();
    EXPECT_STREQ(dialog->label(), "Transform");
    LinealChooser* chooser = dialog->getTransformChooser();
    FaceChooser* faces = dialog->getFaceChooser();
    ASSERT_EQ(chooser->axisCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::string(chooser->getRowBox(i)->label()).size(), 24u);
    EXPECT_STREQ(chooser->label(), "Transform");
    EXPECT_STREQ(faces->getScroll()->label(), "Faces to transform");
    EXPECT_STREQ(dialog->getStartButton()->label(), "Start");
    EXPECT_STREQ(dialog->getStopButton()->label(), "Stop");
    EXPECT_STREQ(dialog->getKeepOriginalButton()->label(), "Keep original");
    EXPECT_FALSE(chooser->active());
    EXPECT_FALSE(dialog->getKeepOriginalButton()->value());
    EXPECT_TRUE(dialog->isIdle());
    facetesting::expectLabelInside(dialog->getKeepOriginalButton(), 20);
    facetesting::expectLabelInside(dialog->getStartButton());
    facetesting::expectLabelInside(dialog->getStopButton());

    // Run before and after a face is selected, because the face chooser grows with its list and
    // everything below it has to move down.
    auto checkLayout = [&] {
        const int wide = std::max(chooser->w(), faces->w());
        EXPECT_EQ(dialog->w(), wide + 10);
        // The transform chooser starts 90 below the faces and "Close" sits 35 above the bottom
        // edge. That puts "Close" at both heights plus 105, so the two stay apart as long as the
        // face chooser starts no lower than 15.
        EXPECT_EQ(dialog->h(), faces->h() + chooser->h() + 140);
        const int facesBottom = faces->y() + faces->h();
        EXPECT_EQ(dialog->getKeepOriginalButton()->y(), facesBottom + 5);
        EXPECT_EQ(dialog->getStartButton()->y(), facesBottom + 40);
        EXPECT_EQ(dialog->getStopButton()->y(), facesBottom + 40);
        EXPECT_EQ(dialog->getStopButton()->x(), dialog->getStartButton()->w() + 10);
        EXPECT_EQ(chooser->y(), facesBottom + 90);
        EXPECT_EQ(dialog->getCloseButton()->y(), dialog->h() - 35);
        EXPECT_LE(chooser->y() + chooser->h(), dialog->getCloseButton()->y());
    };
    checkLayout();
    select(dialog, "A1 B1 C1");
    EXPECT_GT(faces->h(), 150);
    checkLayout();
}

// Whichever chooser is wider sets the width; the other is centred above or below it.
TEST_F(TransformDialogTest, CentresTheNarrowerChooserInEveryDimension)
{
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("dimension " + std::to_string(n));
        view->newSpace(CharsVector(std::vector<int>(n, 1)), Color(0, 0, 0, 255));
        // A new dialog is needed for each space, as its chooser has one row per coordinate: n
        // characteristics give n + 1.
        TransformDialog* dialog = openDialog();
        const LinealChooser* lineal = dialog->getTransformChooser();
        const FaceChooser* faces = dialog->getFaceChooser();
        EXPECT_EQ(lineal->axisCount(), n + 1);
        const int wide = std::max(lineal->w(), faces->w());
        EXPECT_EQ(dialog->w(), wide + 10);
        for (const Fl_Widget* chooser : {static_cast<const Fl_Widget*>(lineal),
                                         static_cast<const Fl_Widget*>(faces)}) {
            EXPECT_GE(chooser->x(), 5);
            // One extra pixel is allowed because centring divides whole pixels.
            EXPECT_LE(chooser->x() + chooser->w(), dialog->w() - 5 + 1);
            EXPECT_NEAR(chooser->x() + chooser->w() / 2.0, dialog->w() / 2.0, 1.5);
        }
        // Two equal buttons share the width less a gap of 5, and an odd pixel stays free on the
        // right. With wide at 300 the dialog is 310, each button 147, and "Stop" ends at 304
        // instead of 305.
        EXPECT_EQ(dialog->getStopButton()->x() + dialog->getStopButton()->w(), dialog->w() - 5 - (wide - 5) % 2);
        dialog->hide();
    }
}

TEST_F(TransformDialogTest, TheMainWindowsTransformCommandOpensOne)
{
    const std::size_t before = shell->getChildren().size();
    shell->transformCommand();
    settle();
    ASSERT_EQ(shell->getChildren().size(), before + 1);
    // The newest child is last in the list. The cast gives null for any other kind of window,
    // which the next check catches before the pointer is used.
    TransformDialog* dialog = dynamic_cast<TransformDialog*>(shell->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    keep(dialog);
    EXPECT_TRUE(dialog->shown());
    EXPECT_TRUE(GLContainer::getShowNames());
}

}  // namespace
}  // namespace vorlakine
