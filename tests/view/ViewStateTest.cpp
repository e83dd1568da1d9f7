// The view's state without a window: where every view starts, and the steps of the keys and
// drags that the window and the companion share.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "geometry/Transform.h"
#include "view/ViewState.h"

namespace vorlakine {
namespace {

CharsVector chars(std::vector<int> values) { return CharsVector(values); }

// A point (x0, x1, x2, x3) in the eye's coordinates, (x, y, z, w) through the state matrix.
std::array<double, 4> inEye(const ViewState& view, std::array<double, 4> x)
{
    const double v[4] = {x[1], x[2], x[3], x[0]};
    std::array<double, 4> eye = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            eye[row] += view.matrix()[row + 4 * column] * v[column];
    return eye;
}

// Whether a point lies in front of the eye and inside the 60 degree field of view.
bool inView(const ViewState& view, std::array<double, 4> x)
{
    const std::array<double, 4> eye = inEye(view, x);
    const double depth = -eye[2] / eye[3];
    const double half = std::tan(std::acos(-1.0) / 6);
    return eye[3] > 0 && depth > 0.01 && std::fabs(eye[0] / eye[2]) < half && std::fabs(eye[1] / eye[2]) < half;
}

struct Geometry {
    int k;
    double cos, sin;  // of the measure 0.5 in this geometry
};

TEST(ViewStateTest, AViewOfASolidSpaceStartsBackAlongX3)
{
    for (const Geometry& g : {Geometry{1, std::cos(0.5), std::sin(0.5)}, Geometry{0, 1, 0.5},
                              Geometry{-1, std::cosh(0.5), std::sinh(0.5)}}) {
        SCOPED_TRACE(g.k);
        const ViewState view(chars({g.k, 1, 1}));
        // The eye in the state's basis: the origin moved the start distance along -x3.
        const std::array<double, 4> origin = inEye(view, {1, 0, 0, 0});
        EXPECT_DOUBLE_EQ(origin[0], 0);
        EXPECT_DOUBLE_EQ(origin[1], 0);
        EXPECT_LT(origin[2], 0);
        EXPECT_TRUE(inView(view, {1, 0, 0, 0})) << "the first point of a new space";
        EXPECT_TRUE(inView(view, {g.cos, 0, 0, -g.sin})) << "along -x3";
        // A point at measure 0.5 along x1 or x2 from the origin, once in the eye's own plane, is
        // in front of the eye; in the Euclidean and the hyperbolic space inside the field of
        // view, in the elliptic one just beside it (33 degrees off the axis).
        for (const std::array<double, 4>& beside : {std::array<double, 4>{g.cos, g.sin, 0, 0},
                                                    std::array<double, 4>{g.cos, 0, -g.sin, 0}}) {
            const std::array<double, 4> eye = inEye(view, beside);
            EXPECT_GT(eye[3], 0);
            EXPECT_LT(eye[2] / eye[3], -0.5);
            if (g.k <= 0) {
                EXPECT_TRUE(inView(view, beside));
            }
        }
    }
    // The distance is the space's own: a step of 1 along x3 in the Euclidean space.
    const ViewState euclidean(chars({0, 1, 1}));
    const std::array<double, 4> origin = inEye(euclidean, {1, 0, 0, 0});
    EXPECT_NEAR(-origin[2] / origin[3], ViewState::startDistance, 1e-12);
}

TEST(ViewStateTest, ThePlaneAndTheLineStartAtTheCoordinateFrame)
{
    for (const std::vector<int>& signature : {std::vector<int>{1, 1}, {-1}, {0, 1}}) {
        const ViewState view(chars(signature));
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(view.matrix()[i], i % 5 == 0 ? 1.0 : 0.0);
    }
}

TEST(ViewStateTest, ResetReturnsToTheStartAfterAnyMoves)
{
    ViewState view(chars({-1, 1, 1, 1}));
    const ViewState fresh(chars({-1, 1, 1, 1}));
    view.press(ViewKey::left);
    view.press(ViewKey::plus);
    view.dragPointer(true, 12, -5);
    view.dragPointer(false, 7, 7);
    ASSERT_NE(std::vector<double>(view.matrix(), view.matrix() + 16),
              std::vector<double>(fresh.matrix(), fresh.matrix() + 16));
    view.reset();
    EXPECT_EQ(std::vector<double>(view.matrix(), view.matrix() + 16),
              std::vector<double>(fresh.matrix(), fresh.matrix() + 16));
}

TEST(ViewStateTest, KeysFollowTheViewsKeyTable)
{
    struct Case {
        std::vector<int> space;
        ViewKey key;
        bool used;
    } cases[] = {{{1}, ViewKey::left, true},  {{1}, ViewKey::up, false},    {{1}, ViewKey::plus, false},
                 {{1, 1}, ViewKey::down, true}, {{1, 1}, ViewKey::minus, true}, {{1, 1, 1}, ViewKey::plus, true}};
    for (const Case& c : cases) {
        ViewState view(chars(c.space));
        const std::vector<double> before(view.matrix(), view.matrix() + 16);
        EXPECT_EQ(view.press(c.key), c.used);
        EXPECT_EQ(std::vector<double>(view.matrix(), view.matrix() + 16) != before, c.used);
    }
    // In the plane "+" turns from x1 to x2; in space it steps along x3.
    const ViewState plane(chars({1, 1}));
    EXPECT_EQ(plane.keyMatrix(ViewKey::plus).values(), Transform(plane.getViewChars(), 1, 2, 0.1).getMatrix().values());
    const ViewState solid(chars({1, 1, 1}));
    EXPECT_EQ(solid.keyMatrix(ViewKey::plus).values(), Transform(solid.getViewChars(), 3, 0.1).getMatrix().values());
}

TEST(ViewStateTest, KeysAreNamedAsInTheKeyTable)
{
    ViewKey key = ViewKey::left;
    const std::pair<const char*, ViewKey> names[] = {{"Left", ViewKey::left}, {"Right", ViewKey::right},
                                                     {"Up", ViewKey::up},     {"Down", ViewKey::down},
                                                     {"+", ViewKey::plus},    {"-", ViewKey::minus}};
    for (const auto& name : names) {
        ASSERT_TRUE(viewKeyNamed(name.first, key)) << name.first;
        EXPECT_EQ(key, name.second);
    }
    for (const char* unknown : {"left", "", "Left*2", "PageUp", "*"})
        EXPECT_FALSE(viewKeyNamed(unknown, key)) << unknown;
}

TEST(ViewStateTest, PointerDragsFollowTheWindowsRules)
{
    // A secondary drag needs three dimensions, a vertical one two; no motion, no step.
    ViewState plane(chars({1, 1}));
    EXPECT_FALSE(plane.dragPointer(false, 10, 0));
    EXPECT_FALSE(plane.dragPointer(true, 0, 0));
    EXPECT_TRUE(plane.dragPointer(true, 0, 10));
    ViewState line(chars({-1}));
    EXPECT_FALSE(line.dragPointer(true, 0, 10));
    EXPECT_TRUE(line.dragPointer(true, 10, 10));
    // A drag to the left in Euclidean space translates along x1 by 0.01 a pixel: the pointer
    // moving by -10 is the window's dx = last - new = +10.
    ViewState euclidean(chars({0, 1, 1}));
    const ViewState fresh(chars({0, 1, 1}));
    ASSERT_TRUE(euclidean.dragPointer(true, -10, 0));
    EXPECT_NEAR(euclidean.matrix()[12] - fresh.matrix()[12], -0.1, 1e-12);
    // Elliptic drags there and back cancel.
    ViewState elliptic(chars({1, 1, 1}));
    const ViewState start(chars({1, 1, 1}));
    elliptic.dragPointer(true, 17, -9);
    elliptic.dragPointer(true, -17, 9);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(elliptic.matrix()[i], start.matrix()[i], 1e-12);
}

} // namespace
} // namespace vorlakine
