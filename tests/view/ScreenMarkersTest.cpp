// Finding the point under the pointer: the nearest marker within a few pixels, markers
// projected as OpenGL draws them (read back from the pixels), and the view's own gestures
// through the toolkit's event handling.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry/Point.h"
#include "geometry/Transform.h"
#include "model/GLContainer.h"
#include "view/Feel.h"
#include "view/ScreenMarkers.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

using testing::Frame;

struct NearestCase {
    const char* name;
    std::vector<ScreenMarker> markers;
    double x, y;
    int expected;
};

TEST(ScreenMarkersTest, ThePointerNamesTheNearestMarkerWithinTheRadius)
{
    const std::vector<ScreenMarker> two = {{10, 10, 0}, {20, 10, 1}};
    const NearestCase cases[] = {
        {"no markers", {}, 10, 10, -1},
        {"on a marker", two, 10, 10, 0},
        {"nearer to the second", two, 16, 10, 1},
        {"halfway: the first", two, 15, 10, 0},
        {"at the radius", two, 10, 15, 0},
        {"just beyond it", two, 10, 15.01, -1},
        {"diagonally beyond it", two, 14, 14, -1},
        {"between pixels", {{99.5f, 0.5f, 7}}, 100, 1, 0},
    };
    for (const NearestCase& c : cases)
        EXPECT_EQ(nearestMarker(c.markers, c.x, c.y), c.expected) << c.name;
    EXPECT_EQ(nearestMarker(two, 13, 10, 2.0), -1);
    EXPECT_EQ(nearestMarker(two, 13, 10, 3.0), 0);
}

// A view that keeps the last frame it drew, read from the back buffer before the swap.
class CapturingFeel : public Feel {
public:
    CapturingFeel(int w, int h) : Feel(0, 0, w, h) {}
    void draw() override
    {
        Feel::draw();
        frame.read(w(), h());
    }
    Frame frame;
};

class MarkerViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        GLContainer::setShowNames(false);
    }
    void TearDown() override
    {
        for (auto& view : views)
            view->hide();
        testing::settle();
    }

    CapturingFeel* makeView(int w, int h, const std::vector<int>& signature)
    {
        views.emplace_back(new CapturingFeel(w, h));
        CapturingFeel* view = views.back().get();
        testing::showAndSettle(view);
        view->newSpace(CharsVector(signature), Color(0, 0, 0, 255));
        return view;
    }

    static void addDot(Feel* view, const std::string& name, std::vector<double> coords)
    {
        coords.resize(static_cast<std::size_t>(view->getChars().charsSize()) + 1, 0.0);
        view->addPoint(Point(view->getChars(), RealVector(coords)), true, Color(255, 0, 0, 255),
                       PointName::parse(name));
    }

    static Frame drawNow(CapturingFeel* view)
    {
        view->redraw();
        Fl::flush();
        return view->frame;
    }

    static bool redNear(const Frame& frame, float x, float y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = static_cast<int>(std::floor(x)) + dx, py = static_cast<int>(std::floor(y)) + dy;
                if (px < 0 || py < 0 || px >= frame.width || py >= frame.height)
                    continue;
                const unsigned char* p = frame.at(px, py);
                if (p[0] > 150 && p[1] < 80 && p[2] < 80)
                    return true;
            }
        return false;
    }

    std::vector<std::unique_ptr<CapturingFeel>> views;
};

struct DrawnCase {
    const char* name;
    std::vector<int> signature;
    int width, height;
    std::vector<std::vector<double>> points;
    std::size_t markers;  // how many of them the view shows
};

// Where OpenGL put each dot is where its marker is found: every marker lies on red pixels,
// and red pixels lie only at markers.
TEST_F(MarkerViewTest, MarkersLieWhereOpenGLDrawsThePoints)
{
    const DrawnCase cases[] = {
        {"Euclidean solid", {0, 1, 1}, 200, 150, {{1, 0, 0, 0}, {1, 0.3, 0.2, 0.1}, {1, -0.4, 0.1, -0.3}}, 3},
        {"behind the eye", {0, 1, 1}, 200, 150, {{1, 0.1, 0, 0}, {1, 0, 0, 2}}, 1},
        {"elliptic solid, drawn twice", {1, 1, 1}, 160, 160, {{1, 0.3, 0.2, 0.1}}, 1},
        {"hyperbolic plane, wide", {-1, 1}, 240, 120, {{1, 0.5, 0.3}, {1, -0.6, -0.2}}, 2},
        {"Euclidean plane, tall", {0, 1}, 100, 200, {{1, 0.5, 0.8}, {1, -0.3, -1.5}, {1, 0.2, 3}}, 2},
        {"line", {0}, 200, 80, {{1, 0.5}, {1, -0.25}}, 2},
    };
    for (const DrawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingFeel* view = makeView(c.width, c.height, c.signature);
        for (std::size_t i = 0; i < c.points.size(); ++i)
            addDot(view, "P" + std::to_string(i), c.points[i]);
        const Frame frame = drawNow(view);
        const std::vector<ScreenMarker> markers =
            projectMarkers(view->getSpace(), view->getViewState(), view->w(), view->h());
        std::vector<bool> seen(c.points.size(), false);
        for (const ScreenMarker& m : markers) {
            EXPECT_TRUE(redNear(frame, m.x, m.y)) << "marker of point " << m.point << " at " << m.x << ", " << m.y;
            seen.at(m.point) = true;
        }
        EXPECT_EQ(static_cast<std::size_t>(std::count(seen.begin(), seen.end(), true)), c.markers);
        // No red pixel far from every marker.
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const unsigned char* p = frame.at(x, y);
                if (p[0] > 150 && p[1] < 80 && p[2] < 80) {
                    ASSERT_GE(nearestMarker(markers, x + 0.5, y + 0.5, 6.0), 0) << "red at " << x << ", " << y;
                }
            }
        }
        view->hide();
    }
}

// Where the metric is elliptic the space draws every point as x and as -x: a point the view
// has turned behind it (w < 0, clipped) is seen by its other copy, and picked there.
TEST_F(MarkerViewTest, AnEllipticPointTurnedBehindTheViewIsSeenByItsOtherCopy)
{
    CapturingFeel* view = makeView(200, 200, {1, 1});
    addDot(view, "A1", {0.087, 0.996, 0.0});  // 85 degrees from the origin
    const Point p = view->getPoint(PointName("A", 1));
    double v[4];
    p.glVertex(v);
    // A turn of 60 degrees towards it puts the point behind (145 degrees on) and its other copy
    // 35 degrees on the other side, inside the view's square.
    double w = 1;
    for (double angle : {1.047, -1.047}) {
        view->resetState();
        view->applyMatrix(Transform(view->getViewChars(), 1, angle).getMatrix());
        const double* m = view->getStateMatrix();
        w = m[3] * v[0] + m[7] * v[1] + m[11] * v[2] + m[15] * v[3];
        if (w < 0)
            break;
    }
    ASSERT_LT(w, 0) << "the point itself is behind";
    const Frame frame = drawNow(view);
    const std::vector<ScreenMarker> markers = projectMarkers(view->getSpace(), view->getViewState(), 200, 200);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(redNear(frame, markers[0].x, markers[0].y));
    EXPECT_EQ(view->pointAt(static_cast<int>(markers[0].x), static_cast<int>(markers[0].y)).toString(), "A1");
}

// The gestures of the view as the event loop delivers them.
class GestureTest : public MarkerViewTest {
protected:
    void SetUp() override
    {
        MarkerViewTest::SetUp();
        view = makeView(200, 200, {0, 1, 1});
        addDot(view, "A1", {1, 0, 0, 0});
        addDot(view, "B2", {1, 0.3, 0.2, 0.1});
        drawNow(view);
        view->setPointObserver([this](Feel::PointGesture gesture, const PointName& name) {
            seen.push_back((gesture == Feel::PointGesture::Clicked ? "clicked " : "hovered ") +
                           (name.isValid() ? name.toString() : std::string("nothing")));
        });
    }

    ScreenMarker markerOf(const std::string& name)
    {
        const std::vector<ScreenMarker> markers = projectMarkers(view->getSpace(), view->getViewState(), 200, 200);
        const PointNameList names = view->getSpace().pointNames();
        for (const ScreenMarker& m : markers)
            if (names.at(m.point).toString() == name)
                return m;
        ADD_FAILURE() << "no marker of " << name;
        return {0, 0, 0};
    }

    void moveTo(double x, double y)
    {
        testing::sendMouse(view, FL_MOVE, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), 0);
    }

    CapturingFeel* view = nullptr;
    std::vector<std::string> seen;
};

TEST_F(GestureTest, MovingOntoAMarkerNamesItsPointAndLeavingItNamesNothing)
{
    const ScreenMarker a = markerOf("A1"), b = markerOf("B2");
    moveTo(a.x + 2, a.y - 1);
    EXPECT_EQ(view->hoveredPoint().toString(), "A1");
    moveTo(a.x + 3, a.y);  // still on it: nothing new
    moveTo(b.x, b.y);
    moveTo(b.x + 20, b.y + 20);
    testing::sendMouse(view, FL_ENTER, static_cast<int>(a.x), static_cast<int>(a.y), 0);
    testing::sendMouse(view, FL_LEAVE, 0, 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"hovered A1", "hovered B2", "hovered nothing", "hovered A1",
                                              "hovered nothing"}));
    EXPECT_FALSE(view->hoveredPoint().isValid());
}

TEST_F(GestureTest, AClickWithoutMotionPicksAPointAndADragPicksNone)
{
    const ScreenMarker b = markerOf("B2");
    const int x = static_cast<int>(std::lround(b.x)), y = static_cast<int>(std::lround(b.y));
    testing::sendMouse(view, FL_PUSH, x, y, 1);
    testing::sendMouse(view, FL_RELEASE, x, y, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"clicked B2", "hovered B2"}));

    seen.clear();
    const std::vector<double> before(view->getStateMatrix(), view->getStateMatrix() + 16);
    testing::sendDrag(view, x - 10, y, x, y, 1);  // ends on the marker, but moved
    EXPECT_NE(std::vector<double>(view->getStateMatrix(), view->getStateMatrix() + 16), before);
    for (const std::string& s : seen)
        EXPECT_EQ(s.rfind("clicked", 0), std::string::npos) << s;

    seen.clear();
    testing::sendMouse(view, FL_PUSH, 3, 3, 1);  // nothing there
    testing::sendMouse(view, FL_RELEASE, 3, 3, 1);
    for (const std::string& s : seen)
        EXPECT_EQ(s.rfind("clicked", 0), std::string::npos) << s;
}

// The point under the pointer wears a ring in the names' colour (white on black) on the screen.
TEST_F(GestureTest, ThePointUnderThePointerIsRingedOnTheScreen)
{
    const ScreenMarker b = markerOf("B2");
    auto whiteNear = [&](const Frame& frame) {
        int n = 0;
        for (int y = static_cast<int>(b.y) - 8; y <= static_cast<int>(b.y) + 8; ++y)
            for (int x = static_cast<int>(b.x) - 8; x <= static_cast<int>(b.x) + 8; ++x) {
                const unsigned char* p = frame.at(x, y);
                n += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return n;
    };
    EXPECT_EQ(whiteNear(drawNow(view)), 0);
    moveTo(b.x, b.y);
    Fl::flush();
    const int ringed = whiteNear(view->frame);
    EXPECT_GE(ringed, 40);
    EXPECT_LE(ringed, 11 * 11 - 7 * 7 + 9);
    moveTo(b.x + 40, b.y + 40);
    Fl::flush();
    EXPECT_EQ(whiteNear(view->frame), 0);
}

TEST_F(GestureTest, TheMarkersFollowTheViewAndTheModel)
{
    const ScreenMarker b = markerOf("B2");
    moveTo(b.x, b.y);
    ASSERT_EQ(view->hoveredPoint().toString(), "B2");
    // A step to the side: the point moves away from under the pointer.
    testing::sendKey(view, FL_Left, "");
    EXPECT_FALSE(view->hoveredPoint().isValid());
    EXPECT_EQ(seen.back(), "hovered nothing");
    EXPECT_FALSE(view->pointAt(static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y))).isValid());
    const ScreenMarker moved = markerOf("B2");
    EXPECT_GT(std::fabs(moved.x - b.x), 3.0);
    EXPECT_EQ(view->pointAt(static_cast<int>(std::lround(moved.x)), static_cast<int>(std::lround(moved.y))).toString(),
              "B2");
    // A new model names nothing until the pointer moves again.
    view->newSpace(CharsVector(std::vector<int>{0, 1, 1}), Color(0, 0, 0, 255));
    EXPECT_FALSE(view->hoveredPoint().isValid());
    EXPECT_FALSE(view->pointAt(static_cast<int>(std::lround(moved.x)), static_cast<int>(std::lround(moved.y))).isValid());
}

} // namespace
} // namespace vorlakine
