/*
 * Checks how a Point turns given coordinates into one fixed representative: scaled by the norm of
 * its signature, with the first nonzero coordinate positive, or the origin where that can't be
 * done. The later tests rely on that form: normalising again must change nothing, the vertex
 * output reorders it, and a move by a matrix has its sign settled anew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry/GeometryCases.h"
#include "geometry/Point.h"

namespace vorlakine {
namespace {

using testing::charsOf;
using testing::vectorOf;
using testing::vectorsNear;

TEST(Point, NormalisesToUnitNormWithAPositiveLeadingCoordinate) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each coordinate of a unit vector with two equal entries. The huge and tiny rows expect it
    // although 1e200 squared overflows a double and 1e-200 squared underflows to zero.
    const double h = std::sqrt(0.5);
    struct Case {
        const char* name;
        CharsVector chars;
        // For {-1, 1}, (2, 1, 1) has the square 4 - 1 - 1 = 2 and is divided by the root of 2. (1,
        // 1, 0) gives 0 and (1, 2, 0) gives -3; neither has a real unit form, so the origin is
        // expected.
        RealVector given, expected;
    } cases[] = {
        {"elliptic scale", charsOf({1, 1}), vectorOf({2, 0, 0}), vectorOf({1, 0, 0})},
        {"elliptic sign", charsOf({1, 1}), vectorOf({-3, 0, 4}), vectorOf({0.6, 0, -0.8})},
        {"leading zero", charsOf({1, 1}), vectorOf({0, -3, 4}), vectorOf({0, 0.6, -0.8})},
        {"euclidean", charsOf({0, 1}), vectorOf({2, 4, 6}), vectorOf({1, 2, 3})},
        {"euclidean at infinity", charsOf({0, 1}), vectorOf({0, 1, 0}), vectorOf({1, 0, 0})},
        {"hyperbolic", charsOf({-1, 1}), vectorOf({2, 1, 1}), vectorOf({std::sqrt(2.0), h, h})},
        {"hyperbolic on the absolute", charsOf({-1, 1}), vectorOf({1, 1, 0}), vectorOf({1, 0, 0})},
        {"hyperbolic outer", charsOf({-1, 1}), vectorOf({1, 2, 0}), vectorOf({1, 0, 0})},
        {"wrong length", charsOf({1, 1}), vectorOf({1, 2}), vectorOf({1, 0, 0})},
        {"zero", charsOf({1, 1}), vectorOf({0, 0, 0}), vectorOf({1, 0, 0})},
        {"not a number", charsOf({1, 1}), vectorOf({nan, 1, 0}), vectorOf({1, 0, 0})},
        {"infinite", charsOf({1, 1}), vectorOf({inf, 0, 0}), vectorOf({1, 0, 0})},
        {"huge", charsOf({1, 1}), vectorOf({1e200, -1e200, 0}), vectorOf({h, -h, 0})},
        {"tiny", charsOf({1, 1}), vectorOf({1e-200, 1e-200, 0}), vectorOf({h, h, 0})},
    };
    for (const Case& c : cases) {
        const Point p(c.chars, c.given);
        EXPECT_TRUE(vectorsNear(p.getCoords(), c.expected, 1e-15)) << c.name;
        // The signature must survive even where the coordinates were replaced by the origin.
        EXPECT_TRUE(p.getChars().sameChars(c.chars)) << c.name;
    }
}

// A model read back from a file builds its points from the stored coordinates again.
TEST(Point, NormalisingTwiceKeepsTheExactCoordinates) {
    std::mt19937 rng(29);
    std::uniform_real_distribution<double> small(-0.3, 0.3);
    for (const CharsVector& k : testing::allSignatures(3))
        for (int trial = 0; trial < 20; ++trial) {
            // The ranges keep the square positive in every signature: at worst 0.7 squared less
            // three times 0.3 squared, 0.49 - 0.27 = 0.22. No point falls back to the origin,
            // which would make the comparison trivial.
            const Point once(k, vectorOf({1 + small(rng), small(rng), small(rng), small(rng)}));
            const Point twice(k, once.getCoords());
            EXPECT_EQ(twice.getCoords().values(), once.getCoords().values()) << k.charsToString();
        }
}

TEST(Point, OriginAndEmptyPoint) {
    EXPECT_TRUE(vectorsNear(Point(charsOf({0, -1, 1})).getCoords(), vectorOf({1, 0, 0, 0}), 0));
    EXPECT_EQ(Point().getCoords().length(), 0);
    EXPECT_EQ(Point().getChars().charsSize(), 0);
}

TEST(Point, GraphicsVertexPutsCoordinateZeroLast) {
    const Point p(charsOf({0, 1}), vectorOf({1, 2, 3}));
    // Four doubles are written even for a plane: (1, 2, 3) becomes (2, 3, 0, 1), with a zero in
    // the unused third place.
    double v[4];
    p.glVertex(v);
    EXPECT_EQ(v[0], 2.0);
    EXPECT_EQ(v[1], 3.0);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_EQ(v[3], 1.0);
    p.glVertexOpposite(v);
    EXPECT_EQ(v[0], -2.0);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_EQ(v[3], -1.0);
}

TEST(Point, MovedByAMatrixKeepsItsScaleAndFixesItsSign) {
    const CharsVector k = charsOf({0, 1, 1, 1});
    const Point p(k, vectorOf({1, 1, 2, 3, 4}));
    const Point moved(p, -Matrix::identity(4));
    // -I on the first four coordinates: the fifth stays, and the sign is fixed by negating all.
    EXPECT_TRUE(vectorsNear(moved.getCoords(), vectorOf({1, 1, 2, 3, -4}), 0));
    // Here the matrix is larger than the point. (1, 0, 0) turns into (-1, 0, 0), and fixing the
    // sign brings it back.
    const Point three(Point(charsOf({1, 1}), vectorOf({1, 0, 0})), -Matrix::identity(4));
    EXPECT_TRUE(vectorsNear(three.getCoords(), vectorOf({1, 0, 0}), 0));
}

} // namespace
} // namespace vorlakine
