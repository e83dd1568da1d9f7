// A long seeded run of random user actions across every dialog of a main window on
// a model of a few hundred faces: after every action the name registry and the
// render store must name the same faces, every face's points must be stored, and
// at the end the render stores' arrays must equal those rebuilt from scratch.

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tabs.H>

#include "FaceTesting.h"
#include "model/GLContainer.h"
#include "ui/BasisDialog.h"
#include "ui/ColorChooser.h"
#include "ui/ConfigDialog.h"
#include "ui/ConstructChooser.h"
#include "ui/ConstructDialog.h"
#include "ui/InfoDialog.h"
#include "ui/Question.h"
#include "ui/MeasureDialog.h"
#include "ui/RemoveDialog.h"
#include "ui/SpaceDialog.h"
#include "ui/TransformDialog.h"

namespace vorlakine {
namespace {

using facetesting::click;
using facetesting::clickAt;
using facetesting::settle;
using facetesting::typeInto;

// modelFaces counts the addFace calls of one seeding, not distinct faces, since random picks can
// name the same points twice. A third of it, 100, is also the face count below which the run seeds
// again.
constexpr int actionCount = 10000;
constexpr int modelPoints = 60;
constexpr int modelFaces = 300;

// A user who lets unsaved changes go when a new space replaces them.
int discardChanges(const Question& question)
{
    // A question with three answers gets 2 and any other gets 0, so the run has a fixed reply and
    // draws no random number for it.
    return question.answers.size() == 3 ? 2 : 0;
}

// Picks a directory half of the time, as a user of the chooser might.
class CoinChooser : public DirectoryChooser {
public:
    // Holds the fixture's generator by reference, so its draws belong to the same seeded sequence
    // as the actions. The generator must outlive the chooser.
    explicit CoinChooser(std::mt19937& random) : random(random) {}
    bool choose(const std::string&, const std::string&, std::string& directory) override
    {
        // On false the caller's directory string is left as it was.
        if (random() % 2 == 0)
            return false;
        // The second number is drawn only after a yes, giving a name from /soak/picked0 to
        // /soak/picked9.
        directory = "/soak/picked" + std::to_string(random() % 10);
        return true;
    }

private:
    std::mt19937& random;
};

// The count is in array elements, not points or faces. The comparison is exact, with no tolerance,
// so both arrays must hold identical values in identical order. A failed ASSERT leaves only this
// helper, and the caller goes on with its next array.
template <typename Element>
void expectSameArrays(const Element* actual, const Element* rebuilt, std::size_t count, const char* what)
{
    // Must come before the null checks, as a store with nothing in it may have no array to point
    // to.
    if (count == 0)
        return;
    ASSERT_NE(actual, nullptr) << what;
    ASSERT_NE(rebuilt, nullptr) << what;
    EXPECT_TRUE(std::equal(actual, actual + count, rebuilt)) << what;
}

// The arrays a store keeps up to date step by step equal those its copy builds anew.
void expectArraysAsRebuilt(const GLContainer& store)
{
    const GLContainer copy(store);
    const std::size_t copies = static_cast<std::size_t>(store.getCopies());
    // Each point takes four elements in each copy: 60 points in 2 copies make 480 elements.
    expectSameArrays(store.getPointVertices(), copy.getPointVertices(), store.pointCount() * copies * 4,
                     "point vertices");
    const char* names[] = {"dots", "segments", "triangles"};
    // Stops at three because there are three labels, or sooner if the store has fewer lists.
    for (int which = 0; which < 3 && which < store.listCount(); ++which) {
        // List number which holds faces of which + 1 points. Ten triangles (which = 2) in 2 copies
        // make 10 * 3 * 2 * 4 = 240 elements, and colours are compared over the same length.
        const std::size_t count = store.faceList(which).size() * (which + 1) * copies * 4;
        expectSameArrays(store.faceVertices(which), copy.faceVertices(which), count, names[which]);
        expectSameArrays(store.faceColors(which), copy.faceColors(which), count, names[which]);
    }
}

// Holds the generator, the dialogs in use and the weighted choices within each dialog. Every
// random decision draws from the one generator, so adding, removing or reordering a draw changes
// all that follows in the run.
class SoakTest : public facetesting::FaceWorld {
protected:
    SoakTest() : FaceWorld({1, 1, 1}), random(20261221), chooser(random) {}

    void SetUp() override
    {
        FaceWorld::SetUp();
        setQuestionAsker(discardChanges);
        // The configuration object is shared with other tests and settingsAction can change it, so
        // both paths are kept before the first action.
        savedI18n = facetesting::testConfig().getI18nPath();
        savedDoc = facetesting::testConfig().getDocPath();
        seedModel();
    }

    void TearDown() override
    {
        setQuestionAsker(nullptr);
        // Every dialog the run opened is a child of the main window.
        std::vector<Look*> opened = shell->getChildren();
        // Walks a copy of the child list, so deleting a dialog cannot disturb the loop if that
        // also takes it off the main window's own list.
        for (Look* dialog : opened) {
            dialog->hide();
            delete dialog;
        }
        // Restored once the dialogs are gone, so none of them can write a path afterwards.
        facetesting::testConfig().setI18nPath(savedI18n);
        facetesting::testConfig().setDocPath(savedDoc);
        FaceWorld::TearDown();
    }

    // Gives 0 to n - 1. The argument must be positive, because n = 0 would divide by zero; callers
    // picking from a list check that it is not empty or have just filled it.
    int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    double between(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(random);
    }

    // Adds to whatever the space already holds and reads the dimension from the current view, so
    // it serves the first model, a new space and a refill alike.
    void seedModel()
    {
        const int n = view->getChars().charsSize();
        for (int i = 0; i < modelPoints; ++i) {
            // A point has n + 1 coordinates, the first fixed at 1 and the others drawn from -0.6
            // up to 0.6. From three dimensions on, the third drawn one is moved down by 1, to
            // between -1.6 and -0.4.
            std::vector<double> coords = {1};
            for (int c = 1; c <= n; ++c)
                coords.push_back(between(-0.6, 0.6));
            if (n >= 3)
                coords[3] -= 1;
            view->addPoint(Point(view->getChars(), RealVector(coords)), false, Color(), PointName());
        }
        // Read after the points are added, so the list cannot be empty, and on a refill new faces
        // can also join older points.
        const PointNameList names = view->getSpace().pointNames();
        for (int i = 0; i < modelFaces; ++i) {
            std::vector<PointName> picked;
            // At most four points, and no more than n + 1: a space of dimension 1 gets faces of
            // one or two points.
            const int size = 1 + below(std::min(4, n + 1));
            for (int k = 0; k < size; ++k)
                picked.push_back(names[below(static_cast<int>(names.size()))]);
            // Sorting puts repeated picks side by side, which std::unique needs. Picks B, A, B
            // become A, B, so a face may have fewer points than size but never none.
            std::sort(picked.begin(), picked.end());
            picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
            view->addFace(FaceName(picked), Color(below(256), below(256), below(256), 255));
        }
    }

    // A few names of the space, sometimes one it does not hold, in any order.
    std::string somePattern()
    {
        const PointNameList names = view->getSpace().pointNames();
        std::string text;
        // One pattern in ten starts with no names, the others have one to three, repeats possible.
        const int count = below(10) == 0 ? 0 : 1 + below(3);
        for (int i = 0; i < count && !names.empty(); ++i)
            text += names[below(static_cast<int>(names.size()))].toString() + " ";
        // Drawn apart from the count, so the unknown name can also stand alone.
        if (below(8) == 0)
            text += "ZZ99";
        return text;
    }

    // Takes the pointer by reference so that a new dialog is stored in the fixture's field. A
    // dialog that is no longer shown is replaced rather than shown again, and the old object is
    // not deleted here. The field must be null or point to a living dialog, since shown() is
    // called on it.
    template <typename Dialog, typename... Args>
    Dialog* shownOrNew(Dialog*& dialog, Args... args)
    {
        if (dialog == nullptr || !dialog->shown())
            dialog = new Dialog(shell, args...);
        return dialog;
    }

    // Clicks near the right edge, in the upper or lower part, to hit the up or down arrow. With h
    // = 30 the click lands at x = w - 8 and y = 7 or 23.
    void stepSpinner(Fl_Spinner* spinner)
    {
        const int h = spinner->h();
        clickAt(spinner, spinner->w() - h / 4 - 1, below(2) == 0 ? h / 4 : h - h / 4);
    }

    // Mode and pattern are set before the button that acts on them is clicked. Removing is chosen
    // one time in three.
    void useFaceChooser(FaceChooser* faces)
    {
        click(faces->getModeButton(below(FaceChooser::modeCount)));
        typeInto(faces->getPatternInput(), somePattern());
        click(below(3) == 0 ? faces->getRemoveButton() : faces->getAddButton());
    }

    // Half of the calls step the measure, a third choose an axis and a sixth reset.
    void useLinealChooser(LinealChooser* lineal)
    {
        switch (below(6)) {
        case 0:
        case 1: click(lineal->getAxisButton(below(lineal->axisCount()))); break;
        case 5: click(lineal->getResetButton()); break;
        default: stepSpinner(lineal->getMeasureSpinner()); break;
        }
    }

    // A collapsed chooser has no spinner to click, so three calls in four then do nothing.
    void useColorChooser(ColorChooser* colors)
    {
        if (below(4) == 0)
            click(colors->getToggleButton());
        else if (colors->isExpanded())
            stepSpinner(colors->getSpinner(below(4)));
    }

    void useCollector(ConstructChooser* collector)
    {
        typeInto(collector->getPointsInput(), somePattern());
        click(below(4) == 0 ? collector->getRemoveButton() : collector->getAddButton());
    }

    void removeAction()
    {
        RemoveDialog* dialog = shownOrNew(removeDialog);
        if (below(10) == 0)
            click(dialog->getRemoveSelectedButton());
        else
            useFaceChooser(dialog->getFaceChooser());
    }

    // The dialog's state decides the choices: idle, it mostly picks faces; running, it mostly
    // changes the transformation. Each state has its own way out, so the run keeps moving between
    // them.
    void transformAction()
    {
        TransformDialog* dialog = shownOrNew(transformDialog);
        if (dialog->isIdle()) {
            switch (below(8)) {
            case 0:
                click(dialog->getStartButton());
                // Counted only if the dialog really left the idle state, as a click on Start may
                // not begin anything. Stops are counted the same way, by the state after the
                // click.
                starts += dialog->isIdle() ? 0 : 1;
                break;
            case 1: click(dialog->getKeepOriginalButton()); break;
            case 2: click(dialog->getCloseButton()); break;
            default: useFaceChooser(dialog->getFaceChooser()); break;
            }
            return;
        }
        switch (below(12)) {
        case 0:
            click(dialog->getStopButton());
            stops += dialog->isIdle() ? 1 : 0;
            break;
        case 1: click(dialog->getStartButton()); break;  // inactive while running
        case 2: dialog->do_callback(); break;            // closed by the window manager
        default: useLinealChooser(dialog->getTransformChooser()); break;
        }
    }

    // The tab is brought to the front before its widgets are clicked, because Fl_Tabs hides the
    // other tabs' children. The colour chooser is used under whichever tab is in front.
    void constructAction()
    {
        ConstructDialog* dialog = shownOrNew(constructDialog);
        switch (below(8)) {
        case 0:
            dialog->getTabs()->value(dialog->getPointsTab());
            click(dialog->getAddPointButton());
            break;
        case 1:
            dialog->getTabs()->value(dialog->getPointsTab());
            if (below(4) == 0)
                click(dialog->getNewGroupButton());
            else
                click(dialog->getAlsoFaceButton());
            break;
        case 2:
            dialog->getTabs()->value(dialog->getPointsTab());
            useLinealChooser(dialog->getPointChooser());
            break;
        case 3: useColorChooser(dialog->getColorChooser()); break;
        case 4:
            dialog->getTabs()->value(dialog->getFacesTab());
            click(dialog->getAddFaceButton());
            break;
        default:
            dialog->getTabs()->value(dialog->getFacesTab());
            useCollector(dialog->getFaceBuilder());
            break;
        }
    }

    void calculateAction()
    {
        if (below(2) == 0) {
            BasisDialog* dialog = shownOrNew(basisDialog);
            if (below(3) == 0)
                click(dialog->getGetInfoButton());
            else
                useCollector(dialog->getPointCollector());
            return;
        }
        MeasureDialog* dialog = shownOrNew(measureDialog);
        switch (below(5)) {
        case 0: click(dialog->getSetButton(below(2))); break;
        case 1: click(dialog->getCalculateButton()); break;
        default: useCollector(dialog->getPointCollector()); break;
        }
    }

    // The configuration and chooser are passed on only when a new dialog is built. Typed paths end
    // in a slash while those from the chooser do not, so both forms get entered.
    void settingsAction()
    {
        ConfigDialog* dialog = shownOrNew(configDialog, &facetesting::testConfig(),
                                          static_cast<DirectoryChooser*>(&chooser));
        switch (below(5)) {
        case 0: click(dialog->getAcceptButton()); break;
        case 1: click(dialog->getDeclineButton()); break;
        case 2: click(dialog->getChooseButton(below(2))); break;
        default:
            typeInto(below(2) == 0 ? dialog->getI18nInput() : dialog->getDocInput(),
                     "/soak/typed" + std::to_string(below(10)) + "/");
        }
    }

    // Rarely: a new space of a random signature, seeded again as a model of its own.
    void newSpaceAction()
    {
        SpaceDialog* dialog = shownOrNew(spaceDialog);
        if (below(4) == 0) {
            click(dialog->getCancelButton());
            return;
        }
        // Setting the value runs no callback; the rows follow only from the click on Change, which
        // must come before they are filled in.
        dialog->getDimensionSpinner()->value(1 + below(4));
        click(dialog->getChangeButton());
        for (int i = 0; i < dialog->rowCount(); ++i)
            dialog->getRow(i)->value(below(3));
        click(dialog->getSelectButton());
        // Seeds only a space without points, so a selection that left the old model in place does
        // not add to it.
        if (view->getSpace().pointNames().empty())
            seedModel();
    }

    void warningAction()
    {
        Shell::warnNoSpace(shell);
        // Relies on the warning being the newest, and so the last, child of the main window.
        click(shell->getChildren().back()->getCloseButton());
    }

    // Both lists are sorted because the comparison depends on order. A failed ASSERT only returns
    // from here, so the test loop has to look for fatal failures itself.
    void expectModelInStep(int step)
    {
        const Space& space = view->getSpace();
        FaceNameList registered = space.names().registeredFaceNames();
        // The empty name is contained in every face, so the subset pattern asks for all stored
        // faces.
        FaceNameList stored = space.selectFaces(FaceName(), PatternSubset);
        registered.sort();
        stored.sort();
        ASSERT_TRUE(registered == stored) << "after action " << step << ": " << registered.size()
                                          << " registered, " << stored.size() << " stored";
        for (const FaceName& f : stored)
            for (const PointName& p : f.getPoints())
                ASSERT_TRUE(space.getContainer().hasPoint(p))
                    << "after action " << step << ": face " << f.toString() << " lacks " << p.toString();
    }

    // Declared before the chooser, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    std::mt19937 random;
    CoinChooser chooser;
    int starts = 0, stops = 0;
    std::string savedI18n, savedDoc;
    // Null until an action first needs the dialog, which lets the test check at the end that each
    // kind was opened.
    RemoveDialog* removeDialog = nullptr;
    TransformDialog* transformDialog = nullptr;
    ConstructDialog* constructDialog = nullptr;
    BasisDialog* basisDialog = nullptr;
    MeasureDialog* measureDialog = nullptr;
    ConfigDialog* configDialog = nullptr;
    SpaceDialog* spaceDialog = nullptr;
};

TEST_F(SoakTest, RandomActionsAcrossEveryDialogKeepTheModelConsistent)
{
    // Weights: the dialogs that change the model most are used most.
    const std::vector<std::pair<int, std::function<void()>>> actions = {
        {30, [this] { transformAction(); }},
        {20, [this] { removeAction(); }},
        {25, [this] { constructAction(); }},
        {12, [this] { calculateAction(); }},
        {5, [this] { settingsAction(); }},
        {1, [this] { warningAction(); }},
    };
    // The weights add up to 93. A pick of 55 passes the first two entries, 55 - 30 - 20 = 5, and 5
    // is below 25, so constructAction runs.
    int total = 0;
    for (const auto& action : actions)
        total += action.first;

    int newSpaces = 0;
    for (int step = 0; step < actionCount; ++step) {
        // About ten of the 10000 steps come here, and the count includes those that end in Cancel.
        if (below(1000) == 0) {
            newSpaceAction();
            ++newSpaces;
        } else {
            int pick = below(total);
            for (const auto& action : actions) {
                if (pick < action.first) {
                    action.second();
                    break;
                }
                pick -= action.first;
            }
        }
        if (step % 1000 == 0)
            settle();  // draw now and then, overlay included
        // Removals outpace the construct dialog: the user brings in more model now and then.
        if (view->getSpace().getContainer().faceCount() < modelFaces / 3)
            seedModel();
        // Comes after any refill, so seeding is checked as well. Stopping at the first fatal
        // failure keeps the message on the action that caused it.
        expectModelInStep(step);
        if (HasFatalFailure())
            return;
    }
    settle();
    // The run reached what it means to exercise: every dialog, many transformations.
    for (const Look* dialog : std::vector<const Look*>{removeDialog, transformDialog, constructDialog,
                                                        basisDialog, measureDialog, configDialog,
                                                        spaceDialog})
        EXPECT_NE(dialog, nullptr);
    EXPECT_GT(newSpaces, 0);
    EXPECT_GT(starts, 10);
    EXPECT_GT(stops, 10);
    RecordProperty("starts", starts);
    RecordProperty("stops", stops);
    RecordProperty("faces", static_cast<int>(view->getSpace().getContainer().faceCount()));
    RecordProperty("points", static_cast<int>(view->getSpace().getContainer().pointCount()));
    // Without faces the face array checks would pass without comparing anything.
    EXPECT_GT(view->getSpace().getContainer().faceCount(), 0u);
    expectArraysAsRebuilt(view->getSpace().getContainer());
    // Needed although checked above, since EXPECT_NE lets the test go on with a null pointer.
    if (transformDialog != nullptr)
        expectArraysAsRebuilt(transformDialog->getOverlay());
}

}  // namespace
}  // namespace vorlakine
