/*
 * Checks rotations, matrix transforms, inverses and reflections in spaces whose signature mixes
 * elliptic (1), parabolic (0) and hyperbolic (-1) characteristics. Fixed cases have results known
 * in closed form; the parameterised suite draws motions from seeded generators and compares
 * different routes to one result: a Rotation applied directly, its matrix, and compose. A point
 * and its negative stand for the same point, so many comparisons accept either sign. The tests
 * share no state: a generator lives in the test that uses it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Measure.h"
#include "geometry/Transform.h"

namespace vorlakine {
namespace {

using testing::charsOf;
using testing::columnsOf;
using testing::matricesNear;
using testing::plusOrMinusIdentity;
using testing::sameUpToSign;
using testing::vectorOf;
using testing::vectorsNear;

Matrix rowsOf(std::initializer_list<RealVector> rows) { return Matrix::fromRows(std::vector<RealVector>(rows)); }

// A plane is kept only when 0 <= first < second <= dimension. Three characteristics give
// coordinates 0 to 3, so {0, 3} stays, while {1, 4}, the reversed {2, 1} and the degenerate {1, 1}
// become (0, 0). The angle is stored even then, so a nonzero angle does not prove that a rotation
// turns anything.
TEST(Rotation, StoresAnInvalidPlaneAsZeroZero) {
    const CharsVector k = charsOf({1, 1, 1});
    struct Case {
        int first, second, storedFirst, storedSecond;
    } cases[] = {{2, 1, 0, 0}, {1, 4, 0, 0}, {0, 3, 0, 3}, {-1, 2, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 2}};
    for (const Case& c : cases) {
        const Rotation r(k, c.first, c.second, 0.5);
        EXPECT_EQ(r.getFirst(), c.storedFirst);
        EXPECT_EQ(r.getSecond(), c.storedSecond);
        EXPECT_EQ(r.getAngle(), 0.5);
    }
    // Without a signature the first index is -1; with a signature but no plane it is 0.
    // RotationWithoutAPlaneIsTheIdentity relies on this difference.
    EXPECT_EQ(Rotation().getFirst(), -1);
    EXPECT_EQ(Rotation(k).getSecond(), 0);
    EXPECT_EQ(Rotation(k).getAngle(), 0.0);
}

TEST(Transform, RotationMatricesOfTheThreeGeometries) {
    // The form with one axis turns in the plane (0, axis). In a parabolic plane the angle enters
    // as a plain shift: the 2 sits in row 1, column 0, and takes the origin (1, 0, 0) to (1, 2,
    // 0).
    EXPECT_TRUE(matricesNear(Transform(charsOf({0, 1}), 1, 2.0).getMatrix(),
                             rowsOf({vectorOf({1, 0, 0}), vectorOf({2, 1, 0}), vectorOf({0, 0, 1})}), 0));
    const double ch = std::cosh(1.0), sh = std::sinh(1.0);
    EXPECT_TRUE(matricesNear(Transform(charsOf({-1, 1}), 1, 1.0).getMatrix(),
                             rowsOf({vectorOf({ch, sh, 0}), vectorOf({sh, ch, 0}), vectorOf({0, 0, 1})}), 1e-15));
    // With both coordinates named, a positive angle turns from the first towards the second: a
    // quarter turn takes (0, 1, 0) to (0, 0, 1).
    const Matrix quarter = Transform(charsOf({1, 1}), 1, 2, M_PI / 2).getMatrix();
    EXPECT_TRUE(vectorsNear(quarter * vectorOf({0, 1, 0}), vectorOf({0, 0, 1}), 1e-15));
    EXPECT_TRUE(vectorsNear(Transform(charsOf({0, 1})).getMatrix() * vectorOf({1, 2, 3}), vectorOf({1, 2, 3}), 0));
}

TEST(Transform, RotatesPointsAndLinealsAsItsMatrixDoes) {
    const RealVector origin = vectorOf({1, 0, 0});
    struct Case {
        CharsVector chars;
        double angle;
        RealVector expected;
    } cases[] = {
        {charsOf({0, 1}), 2.0, vectorOf({1, 2, 0})},
        {charsOf({-1, 1}), 1.0, vectorOf({std::cosh(1.0), std::sinh(1.0), 0})},
        {charsOf({1, 1}), M_PI / 2, vectorOf({0, 1, 0})},
    };
    for (const Case& c : cases) {
        const Rotation r(c.chars, 0, 1, c.angle);
        EXPECT_TRUE(vectorsNear(Point(r, Point(c.chars, origin)).getCoords(), c.expected, 1e-15));
        EXPECT_TRUE(vectorsNear(transformPoint(Transform(r), Point(c.chars, origin)).getCoords(), c.expected, 1e-15));
        const Lineal rotated(r, Lineal(c.chars, origin));
        EXPECT_TRUE(sameUpToSign(rotated.basisVector(0), c.expected, 1e-15));
    }
}

// An invalid plane or no plane at all acts as no rotation on points, lineals and matrices.
TEST(Transform, RotationWithoutAPlaneIsTheIdentity) {
    const CharsVector k = charsOf({1, 0});
    // The characteristic 0 gives the last coordinate weight 0, so this point already has norm 0.36
    // + 0.64 = 1 and an identity can be held to tolerance 0.
    const Point p(k, vectorOf({0.6, 0.8, 0.5}));
    const Lineal l(k, columnsOf({vectorOf({0.6, 0.8, 0}), vectorOf({0, 0, 1})}));
    for (const Rotation& r : {Rotation(k, 2, 1, 0.7), Rotation(k, 1, 1, 0.7), Rotation(k), Rotation()}) {
        EXPECT_TRUE(vectorsNear(Point(r, p).getCoords(), p.getCoords(), 0));
        EXPECT_TRUE(matricesNear(Lineal(r, l).getBasis(), l.getBasis(), 0));
        // Rotation() was given no signature, so there is no 3 by 3 identity to hold it to; its
        // first index -1 keeps it out here.
        if (r.getFirst() >= 0) {
            EXPECT_TRUE(matricesNear(Transform(r).getMatrix(), Matrix::identity(3), 0));
            EXPECT_TRUE(matricesNear(rotatedAfter(r, Transform(k)).getMatrix(), Matrix::identity(3), 0));
            EXPECT_TRUE(matricesNear(rotatedBefore(Transform(k), r).getMatrix(), Matrix::identity(3), 0));
        }
    }
    // A line spanned only by one point gives no plane to rotate in.
    const RealVector q = vectorOf({1, 0, 0});
    EXPECT_TRUE(matricesNear(rotationAlong(k, q, q, 0.4).getMatrix(), Matrix::identity(3), 1e-15));
}

// For operands of different spaces nothing fails: compose hands back its second argument, and
// transformPoint and transformLineal return their object as it was. Within one space, angles in
// the same plane add up: 0.3 + 0.4 = 0.7.
TEST(Transform, ComposesOnlyTransformsOfOneSpace) {
    const Transform a(charsOf({1, 1}), 1, 0.3), b(charsOf({0, 1}), 1, 2.0);
    EXPECT_TRUE(matricesNear(compose(a, b).getMatrix(), b.getMatrix(), 0));
    const Transform c(charsOf({1, 1}), 1, 0.4);
    EXPECT_TRUE(matricesNear(compose(a, c).getMatrix(), Transform(charsOf({1, 1}), 1, 0.7).getMatrix(), 1e-15));
    EXPECT_TRUE(vectorsNear(transformPoint(a, Point(charsOf({0, 1}))).getCoords(), vectorOf({1, 0, 0}), 0));
    EXPECT_EQ(transformLineal(a, Lineal(charsOf({0, 1}), 2)).getChars().charsToString(), "{0, 1}");
}

TEST(Transform, InverseOfAnEllipticRotationTurnsBack) {
    const CharsVector k = charsOf({1, 1});
    // The plane (1, 2) leaves coordinate 0 alone, so the leading entry stays 1 and the inverse
    // needs no change of sign.
    EXPECT_TRUE(matricesNear(inverse(Transform(k, 1, 2, 0.6)).getMatrix(), Transform(k, 1, 2, -0.6).getMatrix(), 1e-15));
    // The inverse of the turn by 2 in the plane (0, 1) starts with cos 2 < 0: it comes back negated.
    EXPECT_TRUE(matricesNear(inverse(Transform(k, 0, 1, 2.0)).getMatrix(), -Transform(k, 0, 1, -2.0).getMatrix(), 1e-15));
}

// In {1, 0, 1} the frames of the two blocks used to be sign-fixed apart, giving a reflection.
TEST(Transform, InverseUndoesAMotionWithAParabolicBlock) {
    const Transform t(charsOf({1, 0, 1}), 0, 1, 2.0);
    EXPECT_TRUE(plusOrMinusIdentity(compose(inverse(t), t).getMatrix(), 1e-14));
}

class EverySignature : public ::testing::TestWithParam<CharsVector> {};

TEST_P(EverySignature, MotionsKeepTheRelativeProductOfProperPoints) {
    const CharsVector k = GetParam();
    std::mt19937 rng(41);
    for (int trial = 0; trial < 10; ++trial) {
        const Transform t = testing::randomMotion(k, rng);
        const Point x(k, testing::randomProperCoords(k, rng)), y(k, testing::randomProperCoords(k, rng));
        const double before = k.relativeProduct(x.getCoords(), y.getCoords(), 0);
        const RealVector tx = transformPoint(t, x).getCoords(), ty = transformPoint(t, y).getCoords();
        // transformPoint may give either representative of an image, which can flip the sign of
        // the product, so only absolute values are compared. The bare matrix products in the next
        // check have no such freedom and must keep the sign as well.
        EXPECT_NEAR(std::fabs(k.relativeProduct(tx, ty, 0)), std::fabs(before), 1e-10);
        EXPECT_NEAR(k.relativeProduct(t.getMatrix() * x.getCoords(), t.getMatrix() * y.getCoords(), 0), before, 1e-10);
    }
}

TEST_P(EverySignature, InverseComposesToTheIdentity) {
    const CharsVector k = GetParam();
    std::mt19937 rng(43);
    for (int trial = 0; trial < 10; ++trial) {
        const Transform t = testing::randomMotion(k, rng, 1 + trial);
        EXPECT_TRUE(plusOrMinusIdentity(compose(inverse(t), t).getMatrix(), 1e-10)) << "trial " << trial;
    }
}

TEST_P(EverySignature, ElementaryRotationsAgreeOnPointsLinealsAndMatrices) {
    const CharsVector k = GetParam();
    std::mt19937 rng(47);
    const Transform start = testing::randomMotion(k, rng);
    // The loops visit the six planes with first < second among coordinates 0 to 3; Rotation would
    // drop a reversed pair.
    for (int first = 0; first < 4; ++first)
        for (int second = first + 1; second < 4; ++second) {
            const Rotation r(k, first, second, 0.8);
            const Transform m(r);
            const Point p(k, testing::randomProperCoords(k, rng));
            EXPECT_TRUE(sameUpToSign(Point(r, p).getCoords(), transformPoint(m, p).getCoords(), 1e-14));
            const Lineal l(k, columnsOf({p.getCoords(), testing::randomProperCoords(k, rng)}));
            EXPECT_TRUE(matricesNear(Lineal(r, l).getBasis(), transformLineal(m, l).getBasis(), 1e-12));
            // The order of arguments matters: rotatedAfter matches compose with the rotation on
            // the left, rotatedBefore with the rotation on the right.
            EXPECT_TRUE(matricesNear(rotatedAfter(r, start).getMatrix(), compose(m, start).getMatrix(), 1e-14));
            EXPECT_TRUE(matricesNear(rotatedBefore(start, r).getMatrix(), compose(start, m).getMatrix(), 1e-14));
        }
}

TEST(Transform, InverseInALargeMixedSpace) {
    // The zeros at indices 3 and 12 split the 21 coordinates into blocks 0 to 3, 4 to 12 and 13 to
    // 20, and the -1 at index 7 gives the middle block mixed signs.
    std::vector<int> values(20, 1);
    values[3] = 0;
    values[7] = -1;
    values[12] = 0;
    const CharsVector k(values);
    std::mt19937 rng(59);
    const Transform t = testing::randomMotion(k, rng, 40);
    EXPECT_TRUE(plusOrMinusIdentity(compose(inverse(t), t).getMatrix(), 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Dimension3, EverySignature, ::testing::ValuesIn(testing::allSignatures(3)),
                         [](const auto& info) { return testing::signatureName(info.param); });

// The origin moves along the line to q by the angle: a distance or an angle of the geometry.
TEST(Transform, RotationFromTheOriginMovesAlongTheLine) {
    for (const CharsVector& k : {charsOf({1, 1}), charsOf({0, 1}), charsOf({-1, 1})}) {
        // The norm of q is 1.25, 1 and 0.75 in the three geometries, so it is proper in each. In
        // {0, 1} it lies sqrt(0.09 + 0.16) = 0.5 from the origin, and a move by 0.25 ends halfway,
        // at (1, 0.15, 0.2).
        const RealVector q = vectorOf({1, 0.3, 0.4});
        const Transform t = rotationFromOrigin(k, q, 0.25);
        const Point moved = transformPoint(t, Point(k));
        const Lineal line(k, columnsOf({unitVector(3, 0), q}));
        RealVector along, rest;
        line.decompose(moved.getCoords(), along, rest);
        EXPECT_TRUE(rest.isZero() || vectorsNear(rest, zeros(3), 1e-14)) << k.charsToString();
        const Measure m = measure(Lineal(k, Point(k).getCoords()), Lineal(k, moved.getCoords()));
        EXPECT_NEAR(m.getDirect(), 0.25, 1e-12) << k.charsToString();
        EXPECT_EQ(m.getCharacteristic(), k.charsAt(0).value()) << k.charsToString();
    }
}

TEST(Transform, ReflectionKeepsItsLinealAndIsAnInvolution) {
    const CharsVector k = charsOf({1, 1});
    const Lineal line(k, columnsOf({vectorOf({1, 0, 0}), vectorOf({0, 1, 0})}));
    const Transform r = reflectionIn(line);
    EXPECT_TRUE(sameUpToSign(transformPoint(r, Point(k, vectorOf({0.6, 0.8, 0}))).getCoords(), vectorOf({0.6, 0.8, 0}), 1e-15));
    EXPECT_TRUE(sameUpToSign(transformPoint(r, Point(k, vectorOf({0.6, 0, 0.8}))).getCoords(), vectorOf({0.6, 0, -0.8}), 1e-15));
    for (const CharsVector& s : testing::allSignatures(2)) {
        // Reseeding inside the loop keeps the points drawn for one signature independent of the
        // signatures tried before it.
        std::mt19937 rng(53);
        const Lineal l(s, columnsOf({testing::randomProperCoords(s, rng), testing::randomProperCoords(s, rng)}));
        const Transform reflection = reflectionIn(l);
        EXPECT_TRUE(plusOrMinusIdentity(compose(reflection, reflection).getMatrix(), 1e-12)) << s.charsToString();
        const Point onLine(s, l.basisVector(0));
        EXPECT_TRUE(sameUpToSign(transformPoint(reflection, onLine).getCoords(), onLine.getCoords(), 1e-12)) << s.charsToString();
    }
}

TEST(Transform, FramesReflectionsAndGraphicsLayout) {
    const CharsVector k = charsOf({0, 1, 1});
    // One flag per coordinate: -1 negates it, and 0 leaves it alone, as coordinate 2 shows. A null
    // pointer means no reflection at all; the cast below picks that overload.
    const int flags[] = {1, -1, 0, -1};
    const Matrix d = Transform(k, flags).getMatrix();
    EXPECT_EQ(d.get(1, 1), -1.0);
    EXPECT_EQ(d.get(2, 2), 1.0);
    EXPECT_EQ(d.get(3, 3), -1.0);
    EXPECT_TRUE(matricesNear(Transform(k, static_cast<const int*>(nullptr)).getMatrix(), Matrix::identity(4), 0));
    EXPECT_TRUE(matricesNear(Transform(Lineal(k)).getMatrix(), Matrix::identity(4), 0));
    const Transform moved(Transform(k), -Matrix::identity(4));
    EXPECT_TRUE(matricesNear(moved.getMatrix(), -Matrix::identity(4), 0));
    // The array is column-major with w last. The 2 in row 1, column 0 of the matrix becomes row 0,
    // column 3 once coordinate 0 moves to the end, which is index 3 * 4 + 0 = 12.
    const Transform t(k, 1, 2.0);
    double gl[16];
    t.toGLMatrix(gl);
    // Coordinate 0 is w: the translation along x lands where the graphics library keeps it.
    EXPECT_EQ(gl[12], 2.0);
    EXPECT_EQ(gl[15], 1.0);
    EXPECT_EQ(gl[3], 0.0);
    EXPECT_TRUE(matricesNear(Lineal(t).getBasis(), t.getMatrix(), 1e-15));
}

} // namespace
} // namespace vorlakine
