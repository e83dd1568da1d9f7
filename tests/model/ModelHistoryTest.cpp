// Undo and redo through a seeded run of random edits: after every undo the model is the one
// before the edit (points, faces, colours, drawing arrays), and the change flag follows the
// saved state.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "model/LiveTransform.h"
#include "model/ModelHistory.h"
#include "model/Space.h"

namespace vorlakine {
namespace {

const CharsVector chars3(std::vector<int>{1, -1, 1});

// Seventeen significant digits tell any two different finite doubles apart, so equal text means
// equal values and the pictures can be compared as strings. The longest such number takes 24
// characters, well within the buffer.
std::string number(double x)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", x);
    return buffer;
}

// A null array gives just its label, whatever the count. The label and the line end keep the
// numbers of neighbouring arrays from running together.
template <typename Element>
void appendArray(std::string& out, const char* what, const Element* values, std::size_t count)
{
    out += what;
    for (std::size_t i = 0; i < count && values; ++i)
        out += " " + number(static_cast<double>(values[i]));
    out += "\n";
}

// The list at index which holds faces of which + 1 corners, and each corner takes four numbers per
// copy. Five edges (index 1) in two copies give 5 * 2 * 2 * 4 = 80 numbers, for vertices and
// colours alike. Three lists are enough for this test, as someFace draws at most three corners.
std::string arraysOf(const GLContainer& store)
{
    std::string out;
    const std::size_t copies = static_cast<std::size_t>(store.getCopies());
    appendArray(out, "points", store.getPointVertices(), store.pointCount() * copies * 4);
    for (int which = 0; which < 3 && which < store.listCount(); ++which) {
        const std::size_t count = store.faceList(which).size() * (which + 1) * copies * 4;
        appendArray(out, "vertices", store.faceVertices(which), count);
        appendArray(out, "colours", store.faceColors(which), count);
    }
    return out;
}

// Everything a user can tell apart: the points with their coordinates, the faces in drawing
// order with their colours, and what the render store draws.
std::string picture(const Space& space)
{
    std::string out = space.getChars().charsToString() + "\n";
    space.getContainer().forEachPoint([&](const PointName& name, const double* coords) {
        out += name.toString();
        for (int i = 0; i <= space.dimension(); ++i)
            out += " " + number(coords[i]);
        out += "\n";
    });
    space.getContainer().forEachFace([&](const FaceCorners& corners, const Color& color) {
        for (std::size_t i = 0; i < corners.size(); ++i)
            out += corners[i].toString() + " ";
        out += std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
               std::to_string(color.blue()) + "," + std::to_string(color.alpha()) + "\n";
    });
    return out + arraysOf(space.getContainer());
}

// The arrays kept up to date edit by edit equal those a copy builds anew.
void expectArraysAsRebuilt(const Space& space, const std::string& when)
{
    const GLContainer rebuilt(space.getContainer());
    EXPECT_EQ(arraysOf(space.getContainer()), arraysOf(rebuilt)) << when;
}

// One generator feeds all choices, so an extra draw anywhere changes the rest of the run. The
// order in which the arguments of a call are drawn is left to the compiler, so a seed need not
// give the same edits in another build.
class RandomEditor {
public:
    explicit RandomEditor(unsigned seed) : random(seed) {}

    // Gives 0 to n - 1. The argument must be positive, as the remainder by zero is undefined.
    int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    Color color() { return Color(below(256), below(256), below(256), 128 + below(128)); }

    Point point()
    {
        std::uniform_real_distribution<double> coordinate(-0.6, 0.6);
        return Point(chars3, RealVector(std::vector<double>{1, coordinate(random), coordinate(random), coordinate(random)}));
    }

    // Draws one to three corners and may draw the same point twice. In a space without points the
    // loop never runs, which also keeps below() from being called with 0, and the empty face name
    // is returned.
    FaceName someFace(const Space& space)
    {
        const PointNameList names = space.pointNames();
        std::vector<PointName> corners;
        const int size = 1 + below(3);
        for (int i = 0; i < size && !names.empty(); ++i)
            corners.push_back(names[static_cast<std::size_t>(below(static_cast<int>(names.size())))]);
        FaceName f;
        for (const PointName& p : corners)
            f = unite(f, FaceName(p));
        return f;
    }

    // Takes a stored face with a chance of one in four, so the list is often empty and the removal
    // or transformation built on it may change nothing.
    FaceNameList someStoredFaces(const Space& space)
    {
        FaceNameList stored = space.selectFaces(FaceName(), PatternSubset);
        FaceNameList chosen;
        for (const FaceName& f : stored)
            if (below(4) == 0)
                chosen.push_back(f);
        return chosen;
    }

    // One change of the model, as the program's dialogs make them.
    void edit(Space& space)
    {
        // Two of the five draws add a point, and one each adds a face, removes faces or runs a
        // transformation.
        switch (below(5)) {
        case 0:
        case 1: {
            PointName name;
            space.addPoint(point(), below(2) == 0, color(), name);
            break;
        }
        case 2:
            space.addFace(someFace(space), color());
            break;
        case 3: {
            FaceNameList names = someStoredFaces(space);
            space.removeFaces(names);
            break;
        }
        default: {
            // A whole transformation counts as one edit: it starts, turns by 0.05 to 0.25 and
            // commits within this case. The model handed back in before is dropped, because the
            // test has made its own copy ahead of the edit.
            LiveTransform live;
            live.start(space, someStoredFaces(space), below(2) == 0);
            live.rotate(Rotation(chars3, 1, 2, 0.05 * (1 + below(5))));
            Space before;
            live.commit(space, before);
        }
        }
    }

private:
    std::mt19937 random;
};

// The vectors before and after mirror the two sides of the history as text. An undo moves a
// picture from before to after, a redo moves it back, and a new edit empties after.
TEST(ModelHistory, EveryUndoGivesBackTheModelBeforeTheEditAndRedoTheOneAfter)
{
    RandomEditor editor(20261221);
    Space space(chars3, Color(0, 0, 32, 255));
    ModelHistory history;
    // The pictures of the models the undo steps lead back to, newest last.
    std::vector<std::string> before;
    std::vector<std::string> after;
    int undos = 0, redos = 0;
    for (int step = 0; step < 800; ++step) {
        const std::string when = "step " + std::to_string(step);
        const int choice = editor.below(10);
        // Six of ten draws edit, three undo and one redoes. With nothing to undo the step is
        // always an edit, so before.back() below never meets an empty vector.
        if (choice < 6 || !history.canUndo()) {
            const std::string was = picture(space);
            // Copied ahead of the edit because record takes the model as it was before the change.
            Space copy = space;
            editor.edit(space);
            if (picture(space) == was)
                continue;  // an edit that changed nothing is no step
            history.record(std::move(copy));
            before.push_back(was);
            after.clear();
            // Past its bound the history lets the oldest step go.
            if (before.size() > history.undoCount())
                before.erase(before.begin());
        } else if (choice < 9) {
            // Taken before undo overwrites the space: this is the picture a later redo has to
            // bring back.
            const std::string was = picture(space);
            ASSERT_TRUE(history.undo(space)) << when;
            // Comparing inside ASSERT_TRUE keeps the two long pictures out of the failure message.
            ASSERT_TRUE(picture(space) == before.back()) << when << ": undo";
            before.pop_back();
            after.push_back(was);
            ++undos;
        } else if (history.canRedo()) {
            const std::string was = picture(space);
            ASSERT_TRUE(history.redo(space)) << when;
            ASSERT_TRUE(picture(space) == after.back()) << when << ": redo";
            after.pop_back();
            before.push_back(was);
            ++redos;
        }
        ASSERT_EQ(before.size(), history.undoCount()) << when;
        expectArraysAsRebuilt(space, when);
        // The helper above uses EXPECT, which lets the run go on; this stops it at the first step
        // that went wrong.
        ASSERT_FALSE(HasFailure());
    }
    // Guards the test itself: a run that hardly undid or redid anything would pass without showing
    // much.
    EXPECT_GT(undos, 50);
    EXPECT_GT(redos, 10);
    while (history.canUndo()) {
        ASSERT_TRUE(history.undo(space));
        ASSERT_TRUE(picture(space) == before.back()) << "undoing all, " << before.size() << " left";
        before.pop_back();
    }
    EXPECT_TRUE(before.empty());
}

TEST(ModelHistory, TheChangeFlagFollowsTheSavedState)
{
    Space space(chars3, Color(0, 0, 0, 255));
    ModelHistory history;
    EXPECT_FALSE(history.changed());
    // Makes exactly one undo step per call, so the checks below can be followed by counting steps.
    auto addPoint = [&] {
        Space was = space;
        PointName name;
        space.addPoint(Point(chars3, RealVector(std::vector<double>{1, 0.1, 0.2, 0.3})), true,
                       Color(255, 0, 0, 255), name);
        history.record(std::move(was));
    };
    addPoint();
    EXPECT_TRUE(history.changed());
    history.undo(space);
    EXPECT_FALSE(history.changed()) << "undone back to the state opened";
    history.redo(space);
    EXPECT_TRUE(history.changed());
    // The saved state now lies one step deep; the undos and redos below move around that place.
    history.markSaved();
    EXPECT_FALSE(history.changed());
    addPoint();
    EXPECT_TRUE(history.changed());
    history.undo(space);
    EXPECT_FALSE(history.changed()) << "undone back to the state saved";
    // Two steps after the second addPoint, one after the first undo, none now: the model lies one
    // step before the saved one.
    history.undo(space);
    EXPECT_TRUE(history.changed()) << "before the save";
    history.redo(space);
    EXPECT_FALSE(history.changed());
    // A new edit after an undo can never lead back to the saved state by redo.
    history.undo(space);
    addPoint();
    EXPECT_FALSE(history.canRedo());
    // The history is one step deep again, just as at the save, but that step is another edit.
    // Comparing depths alone would wrongly report no change.
    EXPECT_TRUE(history.changed());
    // Drops the steps and takes the present model as the unchanged one.
    history.forget();
    EXPECT_FALSE(history.changed());
    EXPECT_FALSE(history.canUndo());
    // Sets the flag although there is no step to undo.
    history.markUnsaved();
    EXPECT_TRUE(history.changed());
}

TEST(ModelHistory, KeepsAtMostItsBoundOfStepsAndAlwaysTheLatest)
{
    Space space(chars3, Color(0, 0, 0, 255));
    ModelHistory history;
    // Twenty steps more than the history holds, each adding one point, so the number of points
    // left tells how far the undos reached.
    for (std::size_t i = 0; i < ModelHistory::mostSteps + 20; ++i) {
        Space was = space;
        PointName name;
        space.addPoint(Point(chars3, RealVector(std::vector<double>{1, 0.01 * i, 0, 0})), false,
                       Color(255, 0, 0, 255), name);
        history.record(std::move(was));
    }
    EXPECT_EQ(history.undoCount(), ModelHistory::mostSteps);
    int undone = 0;
    // undo returns false once no step is left, which ends the loop.
    while (history.undo(space))
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(ModelHistory::mostSteps));
    EXPECT_EQ(space.pointNames().size(), 20u) << "the oldest steps went first";
    // The empty model opened at the start went with the oldest steps, so undoing to the end no
    // longer reaches an unchanged state.
    EXPECT_TRUE(history.changed());
}

}  // namespace
}  // namespace vorlakine
