/*
 * Draws small GLContainer scenes into a picture and checks its pixels, so that what reaches the
 * screen is tested and not just what the container stores. A test builds a container, sets a
 * ViewState, calls render and then reads the picture with at, or counts changes against an earlier
 * picture with differences. Places to look at are mostly found by sending a point's own vertex
 * through project. The tests share one DrawProbe and the static name display of GLContainer, which
 * the fixture switches off around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <FL/gl.h>

#include "DrawProbe.h"
#include "model/GLContainer.h"

namespace vorlakine {
namespace {

CharsVector K(std::vector<int> values) { return CharsVector(values); }
Point P(const CharsVector& chars, std::vector<double> coords) { return Point(chars, RealVector(coords)); }
FaceName F(const char* text) { return FaceName(std::string(text)); }

const Color green(0, 255, 0, 255);
const Color blue(0, 0, 255, 255);
const Color white(255, 255, 255, 255);
// Faces in this colour leave no pixel, so that only markers and names show.
const Color clear(0, 0, 0, 0);
constexpr int centre = DrawProbe::size / 2;

// The 180-degree turn in the plane of z and w: what lies ahead of the eye goes behind it.
constexpr std::array<double, 16> turnedAround{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1};

// Holds the one DrawProbe of the suite. It exists from the suite's set-up to its tear-down, so
// test bodies use it without a null check.
class ContainerDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { probe = new DrawProbe(); }
    static void TearDownTestSuite() {
        delete probe;
        probe = nullptr;
    }
    // The name display is a static switch, not a property of one container. A test that left it on
    // would change the pictures of the tests after it, hence the reset both before and after.
    void SetUp() override { GLContainer::setShowNames(false); }
    void TearDown() override {
        GLContainer::setShowNames(false);
        // VORLAKINE_SHOTS=DIR keeps the last picture of every test for a person to look at.
        if (const char* dir = std::getenv("VORLAKINE_SHOTS"))
            probe->save(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm");
    }

    // Names A0, A1, ... for the given points; then the faces.
    static GLContainer container(const CharsVector& chars, const std::vector<std::vector<double>>& coords,
                                 const std::vector<std::pair<const char*, Color>>& faces) {
        // Points go in before faces and with false, so that no dots exist beyond those named in
        // faces.
        GLContainer c(chars, white);
        for (std::size_t i = 0; i < coords.size(); ++i)
            c.addPoint(P(chars, coords[i]), false, white, PointName("A", static_cast<int>(i)));
        for (const auto& f : faces) c.addFace(F(f.first), f.second);
        return c;
    }

    static DrawProbe* probe;
};

DrawProbe* ContainerDrawing::probe = nullptr;

TEST_F(ContainerDrawing, ATriangleAppearsInItsColourWhereItsVerticesProject) {
    const CharsVector space = K({1, 1, 1});
    GLContainer c = container(space, {{1, -0.3, -0.2, -1}, {1, 0.3, -0.2, -1}, {1, 0, 0.3, -1}},
                              {{"A0 A1 A2", green}});
    for (bool threeD : {true, false}) {
        SCOPED_TRACE(threeD);
        ViewState state;
        state.perspective = state.depth = state.blend = threeD;
        probe->render({&c}, state);
        double xs[3], ys[3];
        for (int i = 0; i < 3; ++i) {
            double v[4];
            c.getPoint(PointName("A", i)).glVertex(v);
            ASSERT_TRUE(probe->project(v, xs[i], ys[i]));
        }
        // Just inside each corner, and the middle.
        const double cx = (xs[0] + xs[1] + xs[2]) / 3, cy = (ys[0] + ys[1] + ys[2]) / 3;
        EXPECT_TRUE(probe->at(static_cast<int>(cx), static_cast<int>(cy)).near(0, 255, 0));
        for (int i = 0; i < 3; ++i) {
            // One fifth of the way from the corner to the middle: a corner at x = 100 with the
            // middle at 128 gives 105.6, rounded to 106. The corner pixel itself lies on the edge
            // and may or may not be filled.
            const int x = static_cast<int>(std::lround(xs[i] + 0.2 * (cx - xs[i])));
            const int y = static_cast<int>(std::lround(ys[i] + 0.2 * (cy - ys[i])));
            EXPECT_TRUE(probe->at(x, y).near(0, 255, 0)) << "near corner " << i;
        }
        // Outside it: the background.
        EXPECT_TRUE(probe->at(2, 2).near(128, 128, 128));
        EXPECT_TRUE(probe->at(static_cast<int>(cx), static_cast<int>(std::max({ys[0], ys[1], ys[2]})) + 5).near(128, 128, 128));
    }
}

TEST_F(ContainerDrawing, APointBehindTheEyeShowsThroughItsOppositeCopyOnlyWhereDoubled) {
    const struct {
        std::vector<int> chars;
        bool seenTurnedAround;
    } cases[] = {{{1, 1, 1}, true}, {{0, 1, 1}, false}, {{-1, 1, 1}, false}};
    for (const auto& c : cases) {
        const CharsVector chars = K(c.chars);
        SCOPED_TRACE(chars.charsToString());
        GLContainer dot = container(chars, {{1, 0, 0, -0.5}}, {{"A0", green}});
        ViewState state;
        probe->render({&dot}, state);
        EXPECT_TRUE(probe->at(centre, centre).near(0, 255, 0)) << "ahead of the eye";
        // The dot at (0, 0, -0.5, 1), up to scale, is turned to (0, 0, 0.5, -1), behind the eye.
        // Its negated copy, where there is one, is turned to (0, 0, -0.5, 1), the place the dot
        // had before.
        state.modelview = turnedAround;
        probe->render({&dot}, state);
        EXPECT_EQ(probe->at(centre, centre).near(0, 255, 0), c.seenTurnedAround);
        EXPECT_EQ(probe->at(centre, centre).near(128, 128, 128), !c.seenTurnedAround);
    }
}

// Negating a corner changes the sign of two of the three products, so one negative pair is left
// whatever signs are tried. In the plane, (0.1, 1, 0) and (0.1, -0.5, 0.866) give 0.01 - 0.5 =
// -0.49.
TEST_F(ContainerDrawing, ATriangleNoSignsMakeShortIsInvisible) {
    // Its three corners have pairwise negative products; it spans the whole view.
    const std::vector<std::vector<double>> spread = {{0.1, 1, 0, -0.05}, {0.1, -0.5, 0.866, -0.05},
                                                    {0.1, -0.5, -0.866, -0.05}};
    {
        SCOPED_TRACE("flat, without blending or depth");
        const CharsVector plane = K({1, 1});
        GLContainer c = container(plane, {{0.1, 1, 0}, {0.1, -0.5, 0.866}, {0.1, -0.5, -0.866}},
                                  {{"A0 A1 A2", green}});
        ViewState state;
        state.perspective = state.depth = state.blend = false;
        probe->render({&c}, state);
        EXPECT_TRUE(probe->at(centre, centre).near(128, 128, 128));
        EXPECT_TRUE(probe->at(centre + 30, centre - 20).near(128, 128, 128));
    }
    {
        SCOPED_TRACE("in depth: it must not hide what lies behind it");
        const CharsVector space = K({1, 1, 1});
        std::vector<std::vector<double>> points = spread;
        // The far triangle stands at z = -2, the near one at z = -0.05 / 0.1 = -0.5, so the near
        // one would cover the centre if it were visible.
        points.insert(points.end(), {{1, -0.6, -0.5, -2}, {1, 0.6, -0.5, -2}, {1, 0, 0.6, -2}});
        GLContainer c = container(space, points, {{"A0 A1 A2", green}, {"A3 A4 A5", blue}});
        // The order matters: drawn first, the invisible triangle could leave depth values that
        // make the blue one fail the depth test. In the other order the check below would pass
        // even then.
        ASSERT_EQ(c.faceList(2).front().name.toString(), "A0 A1 A2") << "the near one is drawn first";
        for (bool lighting : {false, true}) {
            ViewState state;
            state.lighting = lighting;
            probe->render({&c}, state);
            const Pixel p = probe->at(centre, centre);
            EXPECT_TRUE(p.b > 100 && p.r < 60 && p.g < 60) << p.r << " " << p.g << " " << p.b;
            EXPECT_TRUE(probe->at(10, 10).near(128, 128, 128));
        }
    }
}

TEST_F(ContainerDrawing, AFaceOnAMissingPointIsNotDrawn) {
    const CharsVector plane = K({1, 1});
    GLContainer c = container(plane, {{1, -0.5, -0.5}, {1, 0.5, -0.5}}, {{"A0 A1 Z9", green}, {"Z9", green}});
    ViewState state;
    state.perspective = state.depth = state.blend = false;
    probe->render({&c}, state);
    for (int y = 0; y < DrawProbe::size; y += 7)
        for (int x = 0; x < DrawProbe::size; x += 7) ASSERT_TRUE(probe->at(x, y).near(128, 128, 128)) << x << "," << y;
    // The faces are not added again: the arrival of Z9 alone must complete them. The triangle then
    // has the corners (-0.5, -0.5), (0.5, -0.5) and (0, 0.5), which enclose the centre.
    c.addPoint(P(plane, {1, 0, 0.5}), false, white, PointName("Z", 9));
    probe->render({&c}, state);
    EXPECT_TRUE(probe->at(centre, centre).near(0, 255, 0));
}

// The view asks for lighting, yet segment and dot must come out in nearly their plain colours.
// Afterwards lighting must be on for whatever is drawn next.
TEST_F(ContainerDrawing, SegmentsAndDotsDrawWithoutLightingAndLeaveTheStateAsFound) {
    const CharsVector space = K({1, 1, 1});
    GLContainer c = container(space, {{1, -0.5, 0, -1}, {1, 0.5, 0, -1}, {1, 0, 0.3, -1}},
                              {{"A0 A1", blue}, {"A2", green}});
    ViewState state;
    state.lighting = true;
    probe->render({&c}, state);
    EXPECT_TRUE(probe->at(centre, centre).near(0, 0, 255, 30));
    double v[4], x, y;
    c.getPoint(PointName("A", 2)).glVertex(v);
    ASSERT_TRUE(probe->project(v, x, y));
    EXPECT_TRUE(probe->at(static_cast<int>(x), static_cast<int>(y)).near(0, 255, 0, 30));

    // glIsEnabled answers for the current OpenGL context, so the probe's context has to be current
    // before the state is read.
    probe->make_current();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(ContainerDrawing, NamesAppearOnlyWhileTheNameDisplayIsOn) {
    const CharsVector space = K({1, 1, 1});
    GLContainer c = container(space, {{1, -0.3, 0, -1}}, {{"A0", clear}});
    ViewState state;
    // A clear face on black gives an empty first picture, so later differences can come only from
    // the marker and the name.
    state.background = {0, 0, 0, 1};
    probe->render({&c}, state);
    const std::vector<unsigned char> off = probe->pixels();
    double v[4], x, y;
    c.getPoint(PointName("A", 0)).glVertex(v);
    ASSERT_TRUE(probe->project(v, x, y));
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    // The text starts at the raster position with a blank; the marker sits on the point itself.
    auto textPixels = [&]() { return probe->differences(off, px + 4, py - 4, px + 60, py + 20); };

    GLContainer::setShowNames(true);
    probe->render({&c}, state);
    EXPECT_GT(textPixels(), 10) << "the name is drawn";
    EXPECT_TRUE(probe->at(px, py).near(255, 255, 255)) << "and its marker";
    EXPECT_EQ(probe->differences(off, 0, 0, px - 10, DrawProbe::size), 0) << "nothing left of the point";

    GLContainer::toggleNames();
    EXPECT_FALSE(GLContainer::getShowNames());
    probe->render({&c}, state);
    EXPECT_EQ(textPixels(), 0);
}

TEST_F(ContainerDrawing, ANameIsDrawnWhereItsOwnCopyLies) {
    // Turned around, the point itself lies behind the eye; its opposite copy is in view.
    const CharsVector space = K({1, 1, 1});
    GLContainer c = container(space, {{1, 0, 0, -1}}, {{"A0", clear}});
    ViewState state;
    state.background = {0, 0, 0, 1};
    state.modelview = turnedAround;
    probe->render({&c}, state);
    const std::vector<unsigned char> off = probe->pixels();
    GLContainer::setShowNames(true);
    probe->render({&c}, state);
    EXPECT_GT(probe->differences(off, centre + 4, centre - 4, centre + 60, centre + 20), 10);

    // With {0, 1, 1} there is no opposite copy, so nothing is in view and the whole picture must
    // equal the one taken from c without names.
    GLContainer single = container(K({0, 1, 1}), {{1, 0, 0, -1}}, {{"A0", clear}});
    probe->render({&single}, state);
    EXPECT_EQ(probe->differences(off, 0, 0, DrawProbe::size, DrawProbe::size), 0);
}

// Markers and names show only for points that some stored face uses; the others stay stored.
TEST_F(ContainerDrawing, OnlyPointsOnFacesShowMarkerAndName) {
    const CharsVector space = K({1, 1, 1});
    // A0 left of the centre, A1 right of it; turned around, their opposite copies lie there.
    const std::vector<std::vector<double>> coords = {{1, -0.4, 0, -1}, {1, 0.2, 0, -1}};
    // A case adds faces, removes some and states for A0 and A1 whether marker and name must show.
    // A face uses its points even while it cannot be drawn: A0 Z9 makes A0 show although Z9 is
    // absent.
    const struct {
        const char* what;
        std::vector<const char*> faces;  // all in the transparent colour
        std::vector<const char*> removed;
        bool alsoFace;                   // A1 added with its dot
        bool shows[2];
    } cases[] = {
        {"no face", {}, {}, false, {false, false}},
        {"a segment", {"A0 A1"}, {}, false, {true, true}},
        {"the segment removed", {"A0 A1"}, {"A0 A1"}, false, {false, false}},
        {"a dot keeps its point", {"A0", "A0 A1"}, {"A0 A1"}, false, {true, false}},
        {"one of two equal segments removed", {"A0 A1", "A0 A1"}, {"A0 A1"}, false, {true, true}},
        {"added with its dot", {}, {}, true, {false, true}},
        {"its dot removed", {}, {"A1"}, true, {false, false}},
        {"a face waiting for a missing point", {"A0 Z9"}, {}, false, {true, false}},
    };
    for (const bool turned : {false, true})
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (turned ? ", turned around" : ""));
            GLContainer c(space, white);
            c.addPoint(P(space, coords[0]), false, clear, PointName("A", 0));
            c.addPoint(P(space, coords[1]), k.alsoFace, clear, PointName("A", 1));
            for (const char* f : k.faces) c.addFace(F(f), clear);
            FaceNameList gone;
            for (const char* f : k.removed) gone.push_back(F(f));
            c.removeFaces(gone);
            ASSERT_EQ(c.pointCount(), 2u) << "both points stay stored";

            ViewState state;
            state.background = {0, 0, 0, 1};
            if (turned) state.modelview = turnedAround;
            // The switch is still on from the case before, and the reference picture needs it off.
            GLContainer::setShowNames(false);
            probe->render({&c}, state);
            const std::vector<unsigned char> off = probe->pixels();
            GLContainer::setShowNames(true);
            probe->render({&c}, state);
            for (int i = 0; i < 2; ++i) {
                double v[4], x, y;
                c.getPoint(PointName("A", i)).glVertex(v);
                // The turned view shows the opposite copy, so that is the vertex to project. A0 is
                // (-0.4, 0, -1, 1) up to scale, its copy (0.4, 0, 1, -1), and the turn brings that
                // to (0.4, 0, -1, 1), ahead of the eye.
                if (turned) {
                    for (double& e : v) e = -e;
                }
                ASSERT_TRUE(probe->project(v, x, y));
                const int px = static_cast<int>(x), py = static_cast<int>(y);
                EXPECT_EQ(probe->at(px, py).near(255, 255, 255), k.shows[i]) << "marker of A" << i;
                EXPECT_EQ(probe->differences(off, px + 4, py - 4, px + 40, py + 20) > 10, k.shows[i]) << "name of A" << i;
            }
            if (!k.shows[0] && !k.shows[1]) {
                EXPECT_EQ(probe->differences(off, 0, 0, DrawProbe::size, DrawProbe::size), 0);
            }
        }
}

}  // namespace
}  // namespace vorlakine
