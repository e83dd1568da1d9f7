// The view in a real X server with Mesa: projection, OpenGL state, title,
// keys, wheel, drags and what reaches the pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include <FL/Fl_Box.H>

#include "geometry/Point.h"
#include "geometry/Transform.h"
#include "io/SpaceFile.h"
#include "model/GLContainer.h"
#include "view/Feel.h"
#include "view/ViewState.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

using testing::Frame;

// Lets a test write a signature as a braced list, for example chars({1, -1}).
CharsVector chars(std::vector<int> values) { return CharsVector(values); }

// A view that keeps the last frame it drew, read from the back buffer before the swap.
class CapturingFeel : public Feel {
public:
    CapturingFeel(int w, int h) : Feel(0, 0, w, h) {}
    void draw() override
    {
        // The read has to follow the base drawing inside the same draw(): FLTK swaps the buffers
        // once draw() returns, and the content of the back buffer is undefined after that.
        Feel::draw();
        frame.read(w(), h());
        // Lets a test make sure that a draw has happened before it trusts the pixels in frame.
        ++frames;
    }
    Frame frame;
    int frames = 0;
};

// Owns the views a test opens and gives the tests three sources to compare: the view's own state
// matrix, the matrices in its OpenGL context, and the pixels of its last frame.
class FeelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The texts and the show-names switch are not tied to a view, so both are set before each
        // test; a value left by an earlier test would change the drawn frames.
        testing::defaultTexts();
        GLContainer::setShowNames(false);
    }
    void TearDown() override
    {
        // The windows are hidden and the pending events handled while the view objects still
        // exist; the vector frees them later, with the fixture.
        for (auto& view : views)
            view->hide();
        testing::settle();
    }

    // Returns a view that is already on the screen. The fixture keeps ownership, and the pointer
    // stays valid until the end of the test even if more views are made, because a growing vector
    // moves only the unique_ptrs.
    CapturingFeel* makeView(int w = 300, int h = 300)
    {
        views.emplace_back(new CapturingFeel(w, h));
        testing::showAndSettle(views.back().get());
        return views.back().get();
    }

    static Frame drawNow(CapturingFeel* view)
    {
        // redraw() only marks the window as damaged; Fl::flush() then draws it at once, which runs
        // CapturingFeel::draw() and refills frame. The view must be shown, and the result is a
        // copy that later draws leave alone.
        view->redraw();
        Fl::flush();
        return view->frame;
    }

    static std::vector<double> glMatrix(Feel* view, GLenum which)
    {
        // glGetDoublev answers for the current context, which may belong to another view. The 16
        // entries come in column order, so 12, 13 and 14 are the translation part.
        view->make_current();
        std::vector<double> m(16);
        glGetDoublev(which, m.data());
        return m;
    }

    static std::vector<double> state(const Feel* view)
    {
        // Copies the 16 entries, so that a saved state can be compared after the view has moved
        // on.
        return std::vector<double>(view->getStateMatrix(), view->getStateMatrix() + 16);
    }

    static std::vector<double> identity()
    {
        return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    }

    // Where a view of the view's space starts: a fixed distance back along x3 in three
    // dimensions and more, the coordinate frame in the plane and on the line.
    static std::vector<double> start(const Feel* view)
    {
        // A fresh ViewState with the same characteristics serves as the reference, so the tests
        // need not repeat the starting distance as a number.
        const ViewState fresh(view->getChars());
        return std::vector<double>(fresh.matrix(), fresh.matrix() + 16);
    }

    std::vector<std::unique_ptr<CapturingFeel>> views;
};

void expectMatrixNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance)
{
    // A size mismatch ends this helper before the loop can read past the shorter vector. The
    // calling test still goes on, since ASSERT leaves only the function it stands in.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

// No newSpace() call comes before the checks: the widget colour must fill the window, the key must
// be reported as unused, and the drag must leave the matrix at the identity.
TEST_F(FeelTest, AViewWithoutModelDrawsItsBackgroundAndLeavesEventsToTheToolkit)
{
    CapturingFeel* view = makeView(100, 80);
    view->color(fl_rgb_color(10, 120, 200));
    const Frame frame = drawNow(view);
    ASSERT_GT(view->frames, 0);
    // The middle of the 100 by 80 window.
    const unsigned char* pixel = frame.at(50, 40);
    EXPECT_EQ(pixel[0], 10);
    EXPECT_EQ(pixel[1], 120);
    EXPECT_EQ(pixel[2], 200);
    EXPECT_EQ(testing::sendKey(view, FL_Left, ""), 0);
    testing::sendDrag(view, 50, 40, 20, 40, 1);
    EXPECT_EQ(state(view), identity());
}

// m0 and m5 are the expected x and y scales of the projection, 2 / (right - left) and 2 / (top -
// bottom). For {1, -1} at 400 by 200 the box is 4 wide and 2 high, which gives 0.5 and 1.0.
struct ProjectionCase {
    std::vector<int> signature;
    int width, height;
    double m0, m5;
};

class ProjectionTest : public FeelTest, public ::testing::WithParamInterface<ProjectionCase> {};

// The shorter window side keeps its extent and the longer one grows with the shape, so the picture
// is not stretched. For {1} at 400 by 200, x runs from -1 to 1 and y from -0.5 to 0.5, hence the
// scales 1.0 and 2.0.
TEST_P(ProjectionTest, OrthographicBoxesFollowTheWindowShape)
{
    const ProjectionCase& c = GetParam();
    CapturingFeel* view = makeView(c.width, c.height);
    view->newSpace(chars(c.signature), Color(0, 0, 0, 255));
    drawNow(view);
    const std::vector<double> p = glMatrix(view, GL_PROJECTION_MATRIX);
    EXPECT_NEAR(p[0], c.m0, 1e-6);
    EXPECT_NEAR(p[5], c.m5, 1e-6);
    EXPECT_NEAR(p[10], -1.0, 1e-9);   // near -1, far 1
    // An orthographic matrix leaves w at 1; a perspective one would have 0 here.
    EXPECT_NEAR(p[15], 1.0, 1e-9);
}

// x from -2 to 2 gives a scale of 0.5, and so on.
INSTANTIATE_TEST_SUITE_P(Boxes, ProjectionTest,
                         ::testing::Values(ProjectionCase{{1, -1}, 400, 200, 0.5, 1.0},
                                           ProjectionCase{{1, -1}, 200, 400, 1.0, 0.5},
                                           ProjectionCase{{1}, 400, 200, 1.0, 2.0},
                                           ProjectionCase{{0}, 200, 400, 1.0, 0.5}),
                         [](const ::testing::TestParamInfo<ProjectionCase>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores; the first case becomes Dimension2In400x200.
                             return "Dimension" + std::to_string(info.param.signature.size()) + "In" +
                                    std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(FeelTest, ASolidSpaceIsSeenInPerspective)
{
    CapturingFeel* view = makeView(400, 200);
    view->newSpace(chars({1, 1, 1}), Color(0, 0, 0, 255));
    drawNow(view);
    const std::vector<double> p = glMatrix(view, GL_PROJECTION_MATRIX);
    // The cotangent of half the vertical field of view: 60 degrees in all, so f is about 1.732.
    const double f = 1.0 / std::tan(M_PI / 6.0);
    EXPECT_NEAR(p[5], f, 1e-6);
    // The x scale is divided by the window's aspect ratio, 400 / 200 = 2.
    EXPECT_NEAR(p[0], f / 2.0, 1e-6);
    // Entries 10 and 14 follow from the near plane at 0.01 and the far plane at 100: about -1.0002
    // and -0.0200.
    EXPECT_NEAR(p[10], (100.0 + 0.01) / (0.01 - 100.0), 1e-6);
    EXPECT_NEAR(p[14], 2.0 * 100.0 * 0.01 / (0.01 - 100.0), 1e-6);
    // Puts the negated eye depth into w, which makes the later division by w shrink distant
    // things.
    EXPECT_NEAR(p[11], -1.0, 1e-9);
}

// Dimension 3 needs depth, light and blending, while dimension 2 must have them off. Line
// smoothing, line width, matrix mode and shade model are expected to be the same in both.
TEST_F(FeelTest, TheFixedFunctionStateFollowsTheDimension)
{
    for (bool solid : {true, false}) {
        SCOPED_TRACE(solid ? "dimension 3" : "dimension 2");
        // Each pass opens a view of its own, so the flat pass does not inherit settings from the
        // solid one's context.
        CapturingFeel* view = makeView(120, 120);
        view->newSpace(solid ? chars({1, 1, 1}) : chars({1, 1}), Color(0, 0, 0, 255));
        drawNow(view);
        view->make_current();
        for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_BLEND, GL_COLOR_MATERIAL, GL_LIGHT0})
            EXPECT_EQ(glIsEnabled(capability) == GL_TRUE, solid) << "capability " << capability;
        EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
        GLfloat lineWidth = 0;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        EXPECT_FLOAT_EQ(lineWidth, 2.0f);
        GLint value = 0;
        glGetIntegerv(GL_MATRIX_MODE, &value);
        // The drawing has to leave the modelview matrix selected, so that matrix calls made
        // afterwards do not change the projection.
        EXPECT_EQ(value, GL_MODELVIEW);
        glGetIntegerv(GL_SHADE_MODEL, &value);
        EXPECT_EQ(value, GL_SMOOTH);
        // The remaining settings belong to depth, blending and light, which are off in dimension
        // 2.
        if (!solid)
            continue;
        glGetIntegerv(GL_DEPTH_FUNC, &value);
        EXPECT_EQ(value, GL_LEQUAL);
        glGetIntegerv(GL_BLEND_SRC, &value);
        EXPECT_EQ(value, GL_SRC_ALPHA);
        glGetIntegerv(GL_BLEND_DST, &value);
        EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
        glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
        EXPECT_EQ(value, GL_NICEST);
        // Each light query writes four floats, though only one component of each colour is
        // compared below.
        GLfloat light[4];
        glGetLightfv(GL_LIGHT0, GL_AMBIENT, light);
        EXPECT_FLOAT_EQ(light[0], 0.2f);
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, light);
        EXPECT_FLOAT_EQ(light[1], 0.7f);
        glGetLightfv(GL_LIGHT0, GL_SPECULAR, light);
        EXPECT_FLOAT_EQ(light[2], 1.0f);
        glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &value);
        EXPECT_EQ(value, GL_AMBIENT_AND_DIFFUSE);
    }
}

// The view works with three characteristics and the state with at least three. A shorter signature
// is filled up with 1, so {0, 1} becomes {0, 1, 1}; of {1, -1, 0, 1, 1} the view takes the first
// three and the state keeps all five. The title shows the signature as it was given.
struct SignatureCase {
    std::vector<int> space;
    std::string viewChars, stateChars, title;
};

class AdoptionTest : public FeelTest, public ::testing::WithParamInterface<SignatureCase> {};

TEST_P(AdoptionTest, ASpaceSetsTheViewAndStateCharacteristicsAndTheTitle)
{
    const SignatureCase& c = GetParam();
    CapturingFeel* view = makeView(100, 100);
    view->newSpace(chars(c.space), Color(1, 2, 3, 255));
    EXPECT_EQ(view->getViewChars().charsToString(), c.viewChars);
    EXPECT_EQ(view->getStateChars().charsToString(), c.stateChars);
    EXPECT_STREQ(view->label(), c.title.c_str());
    EXPECT_STREQ(view->iconlabel(), c.title.c_str());
    // A new space puts the view at its starting place, compared exactly because no move has been
    // applied yet.
    EXPECT_EQ(state(view), start(view));
    EXPECT_EQ(view->getClearColor(), Color(1, 2, 3, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, AdoptionTest,
    ::testing::Values(SignatureCase{{0, 1}, "{0, 1, 1}", "{0, 1, 1}", "Space 2D: {0, 1}"},
                      SignatureCase{{1, -1}, "{1, -1, 1}", "{1, -1, 1}", "Space 2D: {1, -1}"},
                      SignatureCase{{1, 1, 1}, "{1, 1, 1}", "{1, 1, 1}", "Space 3D: {1, 1, 1}"},
                      SignatureCase{{1, -1, 0, 1, 1}, "{1, -1, 0}", "{1, -1, 0, 1, 1}",
                                    "Space 5D: {1, -1, 0, 1, 1}"}),
    [](const ::testing::TestParamInfo<SignatureCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(FeelTest, AddingATakenNameThroughTheViewStoresAFreshOne)
{
    CapturingFeel* view = makeView(100, 100);
    view->newSpace(chars({1, 1}), Color(0, 0, 0, 255));
    const PointName c5("C", 5);
    // A point has one coordinate more than the space has dimensions: three numbers for {1, 1}.
    const Point point(chars({1, 1}), RealVector({1.0, 0.2, 0.1}));
    view->addPoint(point, false, Color(255, 0, 0, 255), c5);
    // The same name again: the second point must be kept as C6 and must neither replace C5 nor be
    // dropped.
    view->addPoint(point, false, Color(255, 0, 0, 255), c5);
    const PointNameList names = view->getSpace().pointNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.front(), PointName("C", 5));
    EXPECT_EQ(names.back(), PointName("C", 6));
    // The renaming concerns the stored point only; the caller's name keeps its number.
    EXPECT_EQ(c5, PointName("C", 5));
}

std::string writeFile(const std::string& name, const std::string& content)
{
    // The name is appended directly, so testHome() has to end with a separator.
    const std::string path = testing::testHome() + name;
    // Binary mode writes the bytes unchanged, and the temporary stream closes at the end of the
    // statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The model the loading tests start from: a space with its own colour, two points and one face.
// Their checks repeat its colour and its point names, so a change here has to be carried over to
// them.
const char* const squareModel =
    "# VKN model\n"
    "RGBA = (0, 0, 64, 255); Space = {1, 1}\n"
    "Point A0 = (1: 0: 0)\nPoint A1 = (1: 0.5: 0)\n"
    "RGBA = (255, 0, 0, 255); Face A0 A1\n";

// Each bad input is tried on a view that already holds a model. Dimension, points, colour and
// title are checked after every attempt, so a load that clears the old model before it knows the
// new one is readable would fail here.
TEST_F(FeelTest, LoadingSomethingThatIsNoModelLeavesTheViewAsItWas)
{
    CapturingFeel* view = makeView(100, 100);
    view->load(writeFile("feel-square.vkn", squareModel));
    ASSERT_EQ(view->getSpace().dimension(), 2);
    ASSERT_STREQ(view->label(), "Space 2D: {1, 1}");
    // The two strings with explicit lengths, 10 and 11 bytes, are not cut at a zero byte. The last
    // two entries are a path with no file and the directory itself, which on Linux can be opened
    // for reading but not read.
    const std::vector<std::string> bad = {
        writeFile("feel-junk.vkn", std::string("\x01\x02junk\xff\0zz", 10)),
        writeFile("feel-empty.vknp", ""),
        writeFile("feel-broken-space.vkn", "# VKN model\nSpace={1, 1}\n"),
        writeFile("feel-truncated.vknp", std::string("\033VORLAKINE\x03", 11)),
        testing::testHome() + "does-not-exist.vkn",
        testing::testHome()};
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        view->load(path);
        // The same input through the overload that takes an open stream; for the missing file
        // fopen() returns null, so that overload gets a null pointer as well.
        view->load(std::fopen(path.c_str(), "rb"));
        EXPECT_EQ(view->getSpace().dimension(), 2);
        EXPECT_EQ(view->getSpace().pointNames().size(), 2u);
        EXPECT_EQ(view->getSpace().getColor(), Color(0, 0, 64, 255));
        EXPECT_STREQ(view->label(), "Space 2D: {1, 1}");
    }
    view->load(static_cast<FILE*>(nullptr));
    EXPECT_EQ(view->getSpace().dimension(), 2);
}

// A text model without a Space statement adds to the model present; a binary model replaces it.
TEST_F(FeelTest, OnlyATextModelWithoutASpaceAddsToTheModelPresent)
{
    CapturingFeel* view = makeView(100, 100);
    view->load(writeFile("feel-square.vkn", squareModel));
    view->load(writeFile("feel-more.vkn", "# VKN model\nPoint B0 = (1: 0: 0.5)\n"));
    // The names of the first file stay in front and B0 joins them; the colour also stays, since
    // the second file sets none.
    EXPECT_EQ(view->getSpace().pointNames(), (PointNameList{PointName("A", 0), PointName("A", 1), PointName("B", 0)}));
    EXPECT_EQ(view->getSpace().getColor(), Color(0, 0, 64, 255));

    Space other(CharsVector(std::vector<int>{1, 1}), Color(9, 9, 9, 255));
    PointName c5("C", 5);
    other.addPoint(Point(other.getChars()), false, Color(), c5);
    const std::string binary = testing::testHome() + "feel-other.vknp";
    ASSERT_TRUE(saveSpaceToPath(other, binary, true));
    view->load(binary);
    // Only C5 is left, so A0, A1 and B0 are gone; a load that merged the two models would list all
    // four.
    EXPECT_EQ(view->getSpace().pointNames(), (PointNameList{c5}));
    EXPECT_EQ(view->getSpace().getColor(), Color(9, 9, 9, 255));
    // The square's face A0 A1 has to disappear along with its points.
    EXPECT_TRUE(view->getSpace().selectFaces(FaceName(), PatternSubset).empty());
}

struct KeyCase {
    std::vector<int> space;
    int key;
    const char* text;
    bool used;
    int entry;      // GL matrix entry the step moves (-1: none)
    double sign;    // its sign after the step
};

class KeyTest : public FeelTest, public ::testing::WithParamInterface<KeyCase> {};

// The matrix a key case names, built from the rotations themselves.
Matrix stepMatrixOf(const CharsVector& viewChars, const KeyCase& c)
{
    const double sign = c.sign;
    // Entry 1 stands for a turn in the plane of x1 and x2, and entries 12 to 14 for axes 1 to 3,
    // hence entry - 11: entry 13 with sign -1 is a move of -0.1 along axis 2. Cases with entry -1
    // name no step and must not get here.
    if (c.entry == 1)
        return Transform(viewChars, 1, 2, sign * 0.1).getMatrix();
    return Transform(viewChars, c.entry - 11, sign * 0.1).getMatrix();
}

// The expected step is checked in two stages: first that the reference matrix moves the named
// entry the right way, then that the view's state equals a fresh ViewState with that step applied.
TEST_P(KeyTest, KeysStepThroughTheSpace)
{
    const KeyCase& c = GetParam();
    CapturingFeel* view = makeView(100, 100);
    view->newSpace(chars(c.space), Color(0, 0, 0, 255));
    EXPECT_EQ(testing::sendKey(view, c.key, c.text) != 0, c.used);
    const std::vector<double> m = state(view);
    // An unused key has to leave the view exactly at its start, and there is no step to compare.
    if (c.entry < 0) {
        EXPECT_EQ(m, start(view));
        return;
    }
    // The step as it acts on the coordinate frame, then carried to where the view starts.
    Lineal coordinates(view->getStateChars(), 3, std::vector<int>{0, 1, 2, 3}.data());
    double stepped[16];
    Lineal(coordinates, stepMatrixOf(view->getViewChars(), c)).toGLMatrix(stepped);
    // The step is a rotation by 0.1 in these spaces, so the entry is sin 0.1, about 0.0998, and
    // not 0.1 itself.
    EXPECT_NEAR(std::fabs(stepped[c.entry]), std::sin(0.1), 1e-9);
    // The product is positive only if the entry has the expected sign, which catches a key that
    // steps the wrong way.
    EXPECT_GT(stepped[c.entry] * c.sign, 0.0);
    ViewState expected(view->getChars());
    expected.apply(stepMatrixOf(view->getViewChars(), c));
    // Both sides are computed in double precision, which allows 1e-12. The comparison with the
    // context below is looser, because OpenGL may keep its matrices in single precision.
    expectMatrixNear(m, std::vector<double>(expected.matrix(), expected.matrix() + 16), 1e-12);
    // What the view loaded is what it keeps.
    expectMatrixNear(glMatrix(view, GL_MODELVIEW_MATRIX), m, 1e-6);
}

// Entry 12, 13, 14: the motion of the origin along x1, x2, x3; entry 1: a turn from x1 to x2.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(KeyCase{{1, 1, 1}, FL_Left, "", true, 12, -1}, KeyCase{{1, 1, 1}, FL_Right, "", true, 12, 1},
                      KeyCase{{1, 1, 1}, FL_Up, "", true, 13, 1}, KeyCase{{1, 1, 1}, FL_Down, "", true, 13, -1},
                      KeyCase{{1, 1, 1}, '=', "+", true, 14, 1}, KeyCase{{1, 1, 1}, '-', "-", true, 14, -1},
                      KeyCase{{1, 1, 1, -1}, FL_KP + '+', "+", true, 14, 1},
                      KeyCase{{1, 1}, '=', "+", true, 1, 1}, KeyCase{{1, 1}, '-', "-", true, 1, -1},
                      KeyCase{{1}, FL_Right, "", true, 12, 1}, KeyCase{{1}, FL_Up, "", false, -1, 0},
                      KeyCase{{1}, '=', "+", false, -1, 0}, KeyCase{{1, 1, 1}, 'x', "x", false, -1, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        const KeyCase& c = info.param;
        // Keys are told apart by code first and by text afterwards, so '=' and the keypad plus are
        // both called Plus; the index at the end keeps such names unique.
        const std::string key = c.key == FL_Left ? "Left" : c.key == FL_Right ? "Right" : c.key == FL_Up ? "Up"
                              : c.key == FL_Down ? "Down" : c.text[0] == '+' ? "Plus" : c.text[0] == '-' ? "Minus" : "Other";
        return key + "InDimension" + std::to_string(c.space.size()) + "_" + std::to_string(info.index);
    });

TEST_F(FeelTest, KeysWithCtrlAreLeftToTheMenu)
{
    CapturingFeel* view = makeView(100, 100);
    view->newSpace(chars({1, 1, 1}), Color(0, 0, 0, 255));
    EXPECT_EQ(view->handle(FL_KEYDOWN), 0);
    // Without Ctrl the same key with the text "+" would move the view; a result of 0 passes the
    // event on, so that a menu shortcut can use it.
    EXPECT_EQ(testing::sendKey(view, '=', "+", FL_CTRL | FL_SHIFT), 0);
    EXPECT_EQ(testing::sendKey(view, 'o', "o", FL_CTRL), 0);
    EXPECT_EQ(state(view), start(view));
}

// On the line the wheel does nothing, in the plane it turns from x1 to x2, and in dimension 3 it
// moves along x3. The entry numbers have the same meaning as in KeyCase.
TEST_F(FeelTest, TheWheelMovesInDepthOrTurns)
{
    struct WheelCase {
        std::vector<int> space;
        int entry;
    };
    for (const WheelCase& c : {WheelCase{{1}, -1}, WheelCase{{1, 1}, 1}, WheelCase{{1, 1, 1}, 14}}) {
        CapturingFeel* view = makeView(100, 100);
        view->newSpace(chars(c.space), Color(0, 0, 0, 255));
        // The event counts as used in each of the three spaces, even on the line where nothing
        // moves.
        EXPECT_EQ(testing::sendWheel(view, 50, 50, 2), 1);
        const std::vector<double> m = state(view);
        if (c.entry < 0) {
            EXPECT_EQ(m, start(view));
        } else {
            ViewState expected(view->getChars());
            // A wheel amount of 2 makes a step of 0.06, which is 0.03 a unit.
            expected.apply(c.entry == 1 ? Transform(view->getViewChars(), 1, 2, 0.06).getMatrix()
                                        : Transform(view->getViewChars(), 3, 0.06).getMatrix());
            expectMatrixNear(m, std::vector<double>(expected.matrix(), expected.matrix() + 16), 1e-12);
        }
    }
}

struct DragCase {
    int button, state;
    bool primary, secondary;
};

class DragRolesTest : public FeelTest, public ::testing::WithParamInterface<DragCase> {};

// A push alone settles the kind of drag and its direction, and the release ends it. Both come at
// the same point with no motion between them, so the test is about the roles and not about
// movement.
TEST_P(DragRolesTest, ButtonsAndCtrlChooseTheDrag)
{
    const DragCase& c = GetParam();
    CapturingFeel* view = makeView(100, 100);
    view->newSpace(chars({1, 1, 1}), Color(0, 0, 0, 255));
    testing::sendMouse(view, FL_PUSH, 50, 50, c.button, c.state);
    EXPECT_EQ(view->isPrimaryDrag(), c.primary);
    EXPECT_EQ(view->isSecondaryDrag(), c.secondary);
    // Shift reverses the direction without changing which kind of drag it is.
    EXPECT_EQ(view->getDirection(), (c.state & FL_SHIFT) ? -1 : 1);
    testing::sendMouse(view, FL_RELEASE, 50, 50, c.button, c.state);
    EXPECT_FALSE(view->isPrimaryDrag() || view->isSecondaryDrag());
}

// Ctrl swaps the roles of buttons 1 and 3; the middle button starts neither drag.
INSTANTIATE_TEST_SUITE_P(Roles, DragRolesTest,
                         ::testing::Values(DragCase{1, 0, true, false}, DragCase{3, 0, false, true},
                                           DragCase{1, FL_CTRL, false, true}, DragCase{3, FL_CTRL, true, false},
                                           DragCase{2, 0, false, false}, DragCase{1, FL_SHIFT, true, false}),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                             const DragCase& c = info.param;
                             return "Button" + std::to_string(c.button) + (c.state & FL_CTRL ? "Ctrl" : "") +
                                    (c.state & FL_SHIFT ? "Shift" : "");
                         });

TEST_F(FeelTest, ADragLeftInEuclideanSpaceTranslatesAlongX1)
{
    CapturingFeel* view = makeView(100, 100);
    for (int shift : {0, FL_SHIFT}) {
        // Setting the space again brings the one view back to its start, so the pass with Shift
        // does not add to the pass without.
        view->newSpace(chars({0, 1, 1}), Color(0, 0, 0, 255));
        testing::sendDrag(view, 60, 50, 50, 50, 1, shift);
        const std::vector<double> m = state(view);
        // Ten pixels in a view 100 wide make 0.1. The first characteristic is 0, so the move is a
        // plain translation: the entry is exactly the step, and the diagonal entries checked below
        // stay 1.
        EXPECT_NEAR(m[12], shift ? 0.1 : -0.1, 1e-12);
        EXPECT_NEAR(m[15], 1.0, 1e-12);
        EXPECT_NEAR(m[0], 1.0, 1e-12);
    }
}

TEST_F(FeelTest, DragsThatTheDimensionCannotShowDoNothing)
{
    CapturingFeel* view = makeView(100, 100);
    view->newSpace(chars({1, 1}), Color(0, 0, 0, 255));
    // The secondary drag has no effect in the plane, although the pointer moves both ways.
    testing::sendDrag(view, 50, 50, 20, 30, 3);
    EXPECT_EQ(state(view), identity());
    view->newSpace(chars({-1}), Color(0, 0, 0, 255));
    // On the line a purely vertical drag moves nothing; the drag below differs only by 5 pixels
    // sideways, and that is enough to move the view.
    testing::sendDrag(view, 50, 50, 50, 10, 1);
    EXPECT_EQ(state(view), identity());
    testing::sendDrag(view, 50, 50, 45, 10, 1);
    EXPECT_NE(state(view), identity());
}

// The moves mix keys, both drags and the wheel in a space with a negative characteristic, so the
// reset has to bring the view back from a matrix built up in several ways.
TEST_F(FeelTest, ResetReturnsToTheStartAfterAnyMoves)
{
    CapturingFeel* view = makeView(100, 100);
    view->newSpace(chars({1, -1, 1}), Color(0, 0, 0, 255));
    testing::sendKey(view, FL_Left, "");
    testing::sendKey(view, '=', "+");
    testing::sendDrag(view, 50, 50, 20, 35, 1);
    testing::sendDrag(view, 50, 50, 40, 40, 3);   // light-like
    testing::sendWheel(view, 50, 50, -3);
    ASSERT_NE(state(view), start(view));
    // A matrix with NaN entries would also pass the inequality above, as NaN equals nothing, so
    // each entry is tested on its own.
    for (double entry : state(view))
        ASSERT_TRUE(std::isfinite(entry));
    EXPECT_EQ(testing::sendShortcut(view, 'r'), 1);
    // Exact equality: the start is set anew, since undoing the moves one by one would leave
    // rounding errors.
    EXPECT_EQ(state(view), start(view));
    expectMatrixNear(glMatrix(view, GL_MODELVIEW_MATRIX), start(view), 1e-6);
}

TEST_F(FeelTest, TheStateAndProjectionKeysHandTheirMatricesToTheWindow)
{
    CapturingFeel* view = makeView(100, 100);
    view->newSpace(chars({1, 1, 1}), Color(0, 0, 0, 255));
    // Without a window to show them the keys are still the view's, and nothing opens.
    const int windowsBefore = testing::shownWindowCount();
    // The key counts as used even though no matrix shower has been set.
    EXPECT_EQ(view->shortcut('o'), 1);
    testing::settle();
    EXPECT_EQ(testing::shownWindowCount(), windowsBefore);

    std::vector<std::pair<std::string, std::string>> shown;
    // Stores each heading and matrix text, so the test can check the content and the order of the
    // calls.
    view->setMatrixShower([&](const std::string& heading, const Matrix& m) { shown.emplace_back(heading, m.toString()); });
    const std::string identityText = "  1.00  0.00  0.00  0.00\n  0.00  1.00  0.00  0.00\n"
                                     "  0.00  0.00  1.00  0.00\n  0.00  0.00  0.00  1.00\n";
    EXPECT_EQ(view->shortcut('o'), 1);
    EXPECT_EQ(view->shortcut('p'), 1);
    // A key that is not a shortcut returns 0 and must not reach the shower, which is why exactly
    // two entries are expected below.
    EXPECT_EQ(view->shortcut('x'), 0);
    testing::settle();
    EXPECT_EQ(testing::shownWindowCount(), windowsBefore);
    // The state's basis is orthonormal wherever the view stands: its Gram matrix is the
    // identity; the basis itself is the frame a fixed distance back along x3.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, " State matrix:\n");
    EXPECT_EQ(shown[0].second, identityText);
    EXPECT_EQ(shown[1].first, " Projection matrix:\n");
    // The texts carry two decimals, so this comparison is only as fine as the printed matrix.
    EXPECT_EQ(shown[1].second, view->getState().getBasis().toString());
    EXPECT_NE(shown[1].second, identityText);
}

// The eye starts back along x3 looking along -x3: a red triangle through the origin, across
// the line of sight, lies before it.
void addRedTriangle(Feel* view)
{
    const CharsVector space = view->getChars();
    // The leading 1 is the homogeneous coordinate; the last coordinate, x3, is 0 for all three
    // corners, which puts the triangle in the plane through the origin.
    const double corners[3][4] = {{1, -0.5, -0.5, 0}, {1, 0.5, -0.5, 0}, {1, 0.0, 0.5, 0}};
    FaceName triangle;
    for (int i = 0; i < 3; ++i) {
        // The points become A0, A1 and A2 and have to exist under these names before the face
        // A0A1A2 refers to them.
        view->addPoint(Point(space, RealVector(4, corners[i])), false, Color(0, 0, 0, 255), PointName("A", i));
    }
    view->addFace(FaceName("A0A1A2"), Color(255, 0, 0, 255));
}

// Counts clearly red pixels and not one exact value, since light and smoothing change the shade.
// (120, 20, 20) counts, as 120 is above 80 and above 2 * 20 + 30 = 70; white does not, as 255 is
// below 540.
int redPixels(const Frame& frame)
{
    int n = 0;
    for (size_t i = 0; i + 2 < frame.rgb.size(); i += 3)
        if (frame.rgb[i] > 80 && frame.rgb[i] > 2 * frame.rgb[i + 1] + 30 && frame.rgb[i] > 2 * frame.rgb[i + 2] + 30)
            ++n;
    return n;
}

TEST_F(FeelTest, TheModelReachesThePixelsAndMovesWithADrag)
{
    CapturingFeel* view = makeView(200, 200);
    view->newSpace(chars({1, 1, 1}), Color(0, 0, 255, 255));
    addRedTriangle(view);
    const Frame before = drawNow(view);
    EXPECT_GT(redPixels(before), 500);
    EXPECT_EQ(before.at(2, 2)[2], 255);   // the space's colour behind the model
    testing::sendDrag(view, 100, 100, 60, 100, 1);
    const Frame moved = drawNow(view);
    EXPECT_FALSE(moved == before);
    EXPECT_GT(redPixels(moved), 100);
    view->shortcut('r');
    // After the reset the frame must match the first one byte for byte, so nothing of the drag may
    // stay behind in the state or in the context.
    EXPECT_TRUE(drawNow(view) == before);
}

TEST_F(FeelTest, RegisteredContainersAreDrawnOnTopUntilRemoved)
{
    CapturingFeel* view = makeView(200, 200);
    view->newSpace(chars({1, 1, 1}), Color(0, 0, 0, 255));
    const Frame empty = drawNow(view);
    // The view is handed the address of this local container, so the container has to be removed
    // from the view before the test ends.
    GLContainer extra(view->getChars(), Color(255, 255, 255, 255));
    const double corners[3][4] = {{1, -0.5, -0.5, 0}, {1, 0.5, -0.5, 0}, {1, 0.0, 0.5, 0}};
    for (int i = 0; i < 3; ++i)
        extra.addPoint(Point(view->getChars(), RealVector(4, corners[i])), false, Color(), PointName("A", i));
    extra.addFace(FaceName("A0A1A2"), Color(255, 0, 0, 255));
    view->addContainer(&extra);
    // Registering the same container twice must count once: the single removal below is enough to
    // bring back the empty frame.
    view->addContainer(&extra);
    EXPECT_GT(redPixels(drawNow(view)), 500);
    view->removeContainer(&extra);
    EXPECT_TRUE(drawNow(view) == empty);
}

TEST_F(FeelTest, AViewNotYetOnTheScreenTakesASpaceAndMovesWithoutAContext)
{
    // makeView() would show the window at once, so this view is built by hand and still put into
    // views for the clean-up.
    views.emplace_back(new CapturingFeel(120, 120));
    CapturingFeel* view = views.back().get();
    view->newSpace(chars({1, 1, 1}), Color(0, 0, 255, 255));
    addRedTriangle(view);
    // With no context to load it into, the move can only go into the view's state; the first draw
    // has to bring it, the model and the new size to OpenGL.
    view->applyMatrix(Transform(view->getViewChars(), 1, 0.05).getMatrix());
    view->resize(0, 0, 200, 200);
    const std::vector<double> moved = state(view);
    ASSERT_NE(moved, start(view));
    testing::showAndSettle(view);
    const Frame frame = drawNow(view);
    expectMatrixNear(glMatrix(view, GL_MODELVIEW_MATRIX), moved, 1e-6);
    EXPECT_GT(redPixels(frame), 500);
    EXPECT_EQ(frame.width, 200);
}

TEST_F(FeelTest, EachViewsCallsLandInItsOwnContext)
{
    CapturingFeel* flat = makeView(120, 100);
    CapturingFeel* solid = makeView(100, 120);
    flat->newSpace(chars({1, 1}), Color(0, 0, 0, 255));
    solid->newSpace(chars({1, 1, 1}), Color(0, 0, 0, 255));
    drawNow(flat);
    drawNow(solid);
    // The key goes to flat while solid's context is current, so the view must switch contexts
    // before it loads its matrix; otherwise solid's modelview matrix would change.
    testing::sendKey(flat, FL_Right, "");   // solid's context was current last
    solid->make_current();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    expectMatrixNear(glMatrix(solid, GL_MODELVIEW_MATRIX), start(solid), 1e-6);
    flat->make_current();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    expectMatrixNear(glMatrix(flat, GL_MODELVIEW_MATRIX), state(flat), 1e-6);
    // In the plane the start is the identity, so a different state shows that the key really moved
    // flat.
    EXPECT_NE(state(flat), identity());
}

} // namespace
} // namespace vorlakine
