#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"

namespace vorlakine {
namespace {

using testing::charsOf;
using testing::columnsOf;
using testing::matricesNear;
using testing::sameUpToSign;
using testing::vectorOf;
using testing::vectorsNear;

std::vector<int> anchorsOf(const Lineal& l) {
    // There is one entry per coordinate: the column anchored there, or -1 for none. The filler -7
    // is neither, so an entry that getAnchors left unwritten would show up.
    std::vector<int> anchors(l.getChars().charsSize() + 1, -7);
    l.getAnchors(anchors.data());
    return anchors;
}

// A vector belongs to the lineal when decompose leaves no residual. The bound is absolute, so it
// suits vectors with entries of about size 1.
bool liesIn(const Lineal& l, const RealVector& v) {
    RealVector p, r;
    l.decompose(v, p, r);
    for (double x : r.values())
        if (std::fabs(x) > 1e-9) return false;
    return true;
}

// Column j has norm 1 at its anchor and every later column is orthogonal to it there.
::testing::AssertionResult relativelyOrthonormal(const Lineal& l) {
    const CharsVector k = l.getChars();
    const std::vector<int> anchors = anchorsOf(l);
    // Turns the anchors round, from a column per coordinate to a coordinate per column: {0, -1, 1,
    // -1} becomes {0, 2}.
    std::vector<int> anchorOfColumn(l.dimension() + 1, -1);
    int previous = -1;
    for (int i = 0; i < static_cast<int>(anchors.size()); ++i) {
        if (anchors[i] == -1) continue;
        // Walking up the coordinates must meet columns 0, 1, 2 and so on without a gap, which is
        // what anchor order means.
        if (anchors[i] != previous + 1)
            return ::testing::AssertionFailure() << "columns not in anchor order at " << i;
        previous = anchors[i];
        anchorOfColumn[anchors[i]] = i;
    }
    // For an empty lineal both sides are -1, and the loops below have nothing to check.
    if (previous != l.dimension()) return ::testing::AssertionFailure() << "anchors do not cover the basis";
    for (int j = 0; j <= l.dimension(); ++j) {
        const RealVector bj = l.basisVector(j);
        const double norm = k.relativeProduct(bj, bj, anchorOfColumn[j]);
        if (std::fabs(norm - 1.0) > 1e-9)
            return ::testing::AssertionFailure() << "column " << j << " has norm " << norm;
        // Just the later columns are measured at the anchor of the earlier one. The reverse is not
        // required, since the product relative to another anchor can differ.
        for (int later = j + 1; later <= l.dimension(); ++later) {
            const double product = k.relativeProduct(l.basisVector(later), bj, anchorOfColumn[j]);
            if (std::fabs(product) > 1e-9)
                return ::testing::AssertionFailure() << "columns " << j << ", " << later << ": " << product;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Lineal, DependentPointsAddNothing) {
    const CharsVector k = charsOf({1, 1});
    const RealVector a = vectorOf({1, 0, 0}), b = vectorOf({0.6, 0.8, 0});
    EXPECT_EQ(Lineal(k, columnsOf({a, b, a})).dimension(), 1);
    EXPECT_EQ(Lineal(k, columnsOf({a, a})).dimension(), 0);
    // The third point is a + 3b, which lies on the line through the first two.
    EXPECT_EQ(Lineal(k, columnsOf({a, b, sum(a, b.scaled(3))})).dimension(), 1);
    EXPECT_EQ(Lineal(k, Matrix()).dimension(), -1);
    EXPECT_EQ(Lineal().dimension(), -1);
    EXPECT_EQ(Lineal().specification().charsSize(), 0);
    EXPECT_EQ(Lineal(k).dimension(), -1);
    EXPECT_EQ(anchorsOf(Lineal(k)), (std::vector<int>{-1, -1, -1}));
}

TEST(Lineal, EuclideanLineIsAnchoredAtTheOriginAndAtInfinity) {
    const CharsVector k = charsOf({0, 1});
    // The second point minus the first is (0, 3, 4), of length 5, which gives the direction (0,
    // 0.6, 0.8). With coordinate 0 empty it is a point at infinity and is anchored at coordinate
    // 1. The characteristic between the two anchors is 0.
    const Lineal l(k, columnsOf({vectorOf({1, 0, 0}), vectorOf({1, 3, 4})}));
    EXPECT_EQ(anchorsOf(l), (std::vector<int>{0, 1, -1}));
    EXPECT_TRUE(vectorsNear(l.basisVector(0), vectorOf({1, 0, 0}), 1e-15));
    EXPECT_TRUE(vectorsNear(l.basisVector(1), vectorOf({0, 0.6, 0.8}), 1e-15));
    EXPECT_EQ(l.specification().charsToString(), "{0}");
}

TEST(Lineal, IdealPointIsAnchoredWhereItsNormIsPositive) {
    const CharsVector k = charsOf({-1, 1});
    const RealVector ideal = vectorOf({0, 1, 0});
    // Relative to coordinate 0 the vector (0, 1, 0) has norm -1, relative to coordinate 1 it has
    // norm 1, so the anchor is 1. Building from a matrix and from a single vector must agree.
    for (const Lineal& l : {Lineal(k, columnsOf({ideal})), Lineal(k, ideal)}) {
        EXPECT_EQ(anchorsOf(l), (std::vector<int>{-1, 0, -1}));
        EXPECT_TRUE(vectorsNear(l.basisVector(0), ideal, 0));
    }
    // No coordinate gives the null vector a positive norm.
    const Lineal null(k, vectorOf({1, 1, 0}));
    // The dimension is 0 although the basis vector is empty, so for a lineal built from one vector
    // the dimension alone does not prove that there are coordinates to read.
    EXPECT_EQ(null.dimension(), 0);
    EXPECT_EQ(null.basisVector(0).length(), 0);
}

TEST(Lineal, FirstNonzeroEntryOfTheFirstColumnIsPositive) {
    const Lineal l(charsOf({1, 1}), columnsOf({vectorOf({-1, 0, 0}), vectorOf({0, 1, 0})}));
    EXPECT_TRUE(vectorsNear(l.basisVector(0), vectorOf({1, 0, 0}), 0));
    // The sign is changed for the basis as a whole: making the first column positive turns the
    // second one from (0, 1, 0) into (0, -1, 0).
    EXPECT_TRUE(vectorsNear(l.basisVector(1), vectorOf({0, -1, 0}), 0));
}

TEST(Lineal, SpecificationIsTheCharacteristicBetweenAnchors) {
    // Each entry expected is the product of the characteristics between neighbouring anchors. In
    // {1, -1, 1} the anchors 0, 2, 3 give 1 * -1 = -1 and then 1. In {1, 0, -1} the anchors 0 and
    // 3 give 0. A point has one anchor and so no entry.
    struct Case {
        CharsVector chars;
        std::vector<RealVector> points;
        const char* expected;
    } cases[] = {
        {charsOf({-1, 1}), {vectorOf({1, 0, 0}), vectorOf({1, 0.5, 0})}, "{-1}"},
        {charsOf({0, 1}), {vectorOf({0, 1, 0}), vectorOf({0, 0, 1})}, "{1}"},
        {charsOf({0, 1}), {vectorOf({1, 0, 0}), vectorOf({1, 1, 1})}, "{0}"},
        {charsOf({1, -1, 1}), {vectorOf({1, 0, 0, 0}), vectorOf({0, 0, 1, 0}), vectorOf({0, 0, 0, 1})}, "{-1, 1}"},
        {charsOf({1, 0, -1}), {vectorOf({1, 0, 0, 0}), vectorOf({0, 0, 0, 1})}, "{0}"},
        {charsOf({1, 1}), {vectorOf({1, 0, 0})}, "{}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lineal(c.chars, Matrix::fromColumns(c.points)).specification().charsToString(), c.expected);
}

TEST(Lineal, CoordinateLinealsIgnoreRepeatedAndForeignAxes) {
    const CharsVector k = charsOf({1, 0, -1});
    const int all[] = {0, 1, 2, 3};
    EXPECT_TRUE(matricesNear(Lineal(k, 3, all).getBasis(), Matrix::identity(4), 0));
    const int messy[] = {2, 0, 2, 9, -1};
    // With a count of 4 the trailing -1 is not read. Of 2, 0, 2, 9 the repeated 2 and the 9 are
    // dropped, and axis 0 becomes column 0 although axis 2 was named first.
    const Lineal l(k, 4, messy);
    EXPECT_EQ(l.dimension(), 1);
    EXPECT_EQ(anchorsOf(l), (std::vector<int>{0, -1, 1, -1}));
    EXPECT_TRUE(vectorsNear(l.basisVector(1), unitVector(4, 2), 0));
    EXPECT_EQ(Lineal(k, 2, nullptr).dimension(), -1);
    // With a bare number in place of an array, the lineal is the one point on that axis. The space
    // has coordinates 0 to 3, so 4 and -1 below give the empty lineal.
    const Lineal unit(k, 2);
    EXPECT_EQ(anchorsOf(unit), (std::vector<int>{-1, -1, 0, -1}));
    EXPECT_EQ(Lineal(k, 4).dimension(), -1);
    EXPECT_EQ(Lineal(k, -1).dimension(), -1);
}

// Lineals of every signature of dimension 3, from proper points and points at infinity.
TEST(Lineal, BasisIsRelativelyOrthonormalAndSpansItsPoints) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> any(-1.0, 1.0);
    for (const CharsVector& k : testing::allSignatures(3))
        for (int count = 1; count <= 4; ++count)
            for (bool atInfinity : {false, true}) {
                std::vector<RealVector> points;
                for (int p = 0; p < count; ++p) {
                    RealVector x = testing::randomProperCoords(k, rng);
                    // Every second point gets a 0 in coordinate 0. The proper point drawn before
                    // it has then advanced the engine all the same.
                    if (atInfinity && p % 2 == 1) x = vectorOf({0, any(rng), any(rng), any(rng)});
                    points.push_back(x);
                }
                const Lineal l(k, Matrix::fromColumns(points));
                SCOPED_TRACE(k.charsToString() + " count " + std::to_string(count));
                // There are at most four points in four coordinates, and random ones are
                // independent in practice, so each adds a dimension.
                EXPECT_EQ(l.dimension(), count - 1);
                EXPECT_TRUE(relativelyOrthonormal(l));
                for (const RealVector& x : points) EXPECT_TRUE(liesIn(l, x));
            }
}

// The largest space the program accepts, beyond the sizes kept on the stack.
TEST(Lineal, WorksUpToTheLargestDimension) {
    std::mt19937 rng(13);
    for (int first : {1, 0, -1}) {
        std::vector<int> values(maxDimension, 1);
        values[0] = first;
        // The 0 halfway makes the basis take anchors on both sides of a parabolic step; with first
        // = 0 there are two such steps.
        values[maxDimension / 2] = 0;
        const CharsVector k(values);
        std::vector<RealVector> points;
        // One point more than the dimension, as many as there are coordinates, is needed to span
        // the whole space.
        for (int p = 0; p <= maxDimension; ++p) points.push_back(testing::randomProperCoords(k, rng));
        const Lineal l(k, Matrix::fromColumns(points));
        EXPECT_EQ(l.dimension(), maxDimension) << first;
        EXPECT_TRUE(relativelyOrthonormal(l)) << first;
    }
}

TEST(Lineal, DroppedResidualLeavesItsCoordinateFree) {
    // In the Minkowski plane the direction (0, 1, 0) has a positive norm only at coordinate 1.
    const CharsVector k = charsOf({0, -1});
    // The second point leaves a residual of 1e-15, which is dropped as dependent. If it still
    // claimed coordinate 1, the direction (0, 1, 0) left by the third point would find no anchor,
    // and the dimension would stay 0.
    const Lineal l(k, columnsOf({vectorOf({1, 0, 0}), vectorOf({1, 1e-15, 0}), vectorOf({1, 1, 0})}));
    EXPECT_EQ(l.dimension(), 1);
    EXPECT_EQ(anchorsOf(l), (std::vector<int>{0, 1, -1}));
}

TEST(Lineal, UnusablePointsAreDroppedAndExtremeOnesKept) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CharsVector k = charsOf({1, 1});
    const Lineal l(k, columnsOf({vectorOf({1, 0, 0}), vectorOf({nan, 1, 0}), vectorOf({0, inf, 0})}));
    EXPECT_EQ(l.dimension(), 0);
    // The square of 1e200 overflows and the square of 1e-200 underflows to 0, so both survive only
    // if they are scaled before their norm is taken.
    const Lineal extreme(k, columnsOf({vectorOf({1e200, 0, 0}), vectorOf({0, 1e-200, 0})}));
    EXPECT_EQ(extreme.dimension(), 1);
    EXPECT_TRUE(matricesNear(extreme.getBasis(), columnsOf({unitVector(3, 0), unitVector(3, 1)}), 1e-15));
    // Points of the wrong length: longer ones are never anchored, shorter ones padded.
    EXPECT_EQ(Lineal(k, Matrix(4, 2, std::vector<double>{1, 0, 0, 0, 0, 1, 0, 0})).dimension(), -1);
    // With a 0 appended the columns become (1, 0, 0) and (0, 1, 0), which span a line.
    EXPECT_EQ(Lineal(k, Matrix(2, 2, std::vector<double>{1, 0, 0, 1})).dimension(), 1);
}

TEST(Lineal, DecomposeSplitsIntoProjectionAndResidual) {
    const CharsVector k = charsOf({1, 1});
    const Lineal line(k, columnsOf({vectorOf({1, 0, 0}), vectorOf({0, 1, 0})}));
    RealVector p, r;
    line.decompose(vectorOf({1, 2, 3}), p, r);
    EXPECT_TRUE(vectorsNear(p, vectorOf({1, 2, 0}), 1e-15));
    EXPECT_TRUE(vectorsNear(r, vectorOf({0, 0, 3}), 1e-15));
    // An empty lineal has nothing to project onto, so the whole vector is residual.
    Lineal(k).decompose(vectorOf({1, 2, 3}), p, r);
    EXPECT_TRUE(p.isZero());
    EXPECT_TRUE(vectorsNear(r, vectorOf({1, 2, 3}), 0));
    RealVector v = vectorOf({1, 2, 3});
    // The vector is input and projection at once, so it must be read in full before the projection
    // is written.
    line.decompose(v, v, r);
    EXPECT_TRUE(vectorsNear(v, vectorOf({1, 2, 0}), 1e-15));
}

TEST(Lineal, ComplementIsOrthogonalAndFillsTheSpace) {
    std::mt19937 rng(5);
    for (const CharsVector& k : testing::allSignatures(3))
        for (int count = 1; count <= 3; ++count) {
            std::vector<RealVector> points;
            for (int p = 0; p < count; ++p) points.push_back(testing::randomProperCoords(k, rng));
            const Lineal l(k, Matrix::fromColumns(points));
            const Lineal c = l.complement();
            SCOPED_TRACE(k.charsToString() + " count " + std::to_string(count));
            // The points take count of the four coordinates and the complement takes the other 4 -
            // count, which as a projective dimension is 3 - count.
            EXPECT_EQ(c.dimension(), 3 - count);
            EXPECT_TRUE(relativelyOrthonormal(c));
            Lineal join, meet;
            joinAndMeet(l, c, join, meet);
            EXPECT_EQ(join.dimension(), 3);
            EXPECT_EQ(meet.dimension(), -1);
            // After a characteristic 0 the later coordinates weigh 0 relative to coordinate 0, and
            // the product would say nothing about them. The check is therefore kept to signatures
            // in which no coordinate drops out.
            if (k.charsProduct(0, 3).value() != 0) {
                for (int i = 0; i <= l.dimension(); ++i)
                    for (int j = 0; j <= c.dimension(); ++j)
                        EXPECT_NEAR(k.relativeProduct(l.basisVector(i), c.basisVector(j), 0), 0.0, 1e-12);
            }
        }
}

TEST(Lineal, ComplementOfTheEuclideanOriginIsTheLineAtInfinity) {
    const CharsVector k = charsOf({0, 1});
    const Lineal c = Lineal(k, vectorOf({1, 0, 0})).complement();
    // The origin occupies coordinate 0, so the complement is anchored at 1 and 2. Its own
    // characteristic is the 1 between them: the directions of the Euclidean plane form an elliptic
    // line.
    EXPECT_EQ(anchorsOf(c), (std::vector<int>{-1, 0, 1}));
    EXPECT_TRUE(matricesNear(c.getBasis(), columnsOf({unitVector(3, 1), unitVector(3, 2)}), 1e-15));
    EXPECT_EQ(c.specification().charsToString(), "{1}");
}

TEST(Lineal, CanonicalSpansTheSameLineal) {
    const CharsVector k = charsOf({-1, 1, 1});
    const Lineal l(k, columnsOf({vectorOf({1, 0.2, 0.1, 0}), vectorOf({1, -0.3, 0.2, 0.1})}));
    const Lineal c = l.canonical();
    EXPECT_EQ(c.dimension(), 1);
    EXPECT_TRUE(relativelyOrthonormal(c));
    // Together with the equal dimension, having each basis vector inside l proves that both are
    // the same lineal; the columns themselves may differ.
    for (int j = 0; j <= c.dimension(); ++j) EXPECT_TRUE(liesIn(l, c.basisVector(j)));
}

TEST(Lineal, CompletedFrameExtendsTheBasis) {
    const CharsVector k = charsOf({0, 1});
    const Lineal point(k, vectorOf({1, 2, 3}));
    // Relative to coordinate 0 the point has norm 1 + 0 * (4 + 9) = 1 and stays as it is. Axes 1
    // and 2 fill the free coordinates unchanged, because their product with the point also has
    // weight 0 there.
    EXPECT_TRUE(matricesNear(point.completed().getBasis(),
                             columnsOf({vectorOf({1, 2, 3}), unitVector(3, 1), unitVector(3, 2)}), 1e-15));
    // An empty lineal still gets a whole frame.
    EXPECT_TRUE(matricesNear(Lineal(k).completed().getBasis(), Matrix::identity(3), 0));
    const Lineal whole(k, Matrix::identity(3));
    EXPECT_TRUE(matricesNear(whole.completed().getBasis(), Matrix::identity(3), 0));
}

TEST(Lineal, JoinAndMeetOfTheEllipticPlane) {
    const CharsVector k = charsOf({1, 1});
    Lineal join, meet;
    joinAndMeet(Lineal(k, vectorOf({1, 0, 0})), Lineal(k, vectorOf({0.6, 0.8, 0})), join, meet);
    EXPECT_EQ(join.dimension(), 1);
    EXPECT_EQ(meet.dimension(), -1);
    EXPECT_TRUE(liesIn(join, vectorOf({0, 1, 0})));

    const Lineal l1(k, columnsOf({vectorOf({1, 0, 0}), vectorOf({0, 1, 0})}));
    // This line contains (0, 1, 1) - (0, 0, 1) = (0, 1, 0), which is also in l1 and is therefore
    // the meet.
    const Lineal l2(k, columnsOf({vectorOf({0, 1, 1}), vectorOf({0, 0, 1})}));
    joinAndMeet(l1, l2, join, meet);
    EXPECT_EQ(join.dimension(), 2);
    ASSERT_EQ(meet.dimension(), 0);
    EXPECT_TRUE(sameUpToSign(meet.basisVector(0), vectorOf({0, 1, 0}), 1e-12));

    joinAndMeet(l1, l1, join, meet);
    EXPECT_EQ(join.dimension(), 1);
    EXPECT_EQ(meet.dimension(), 1);
}

TEST(Lineal, PairsOfDifferentSpacesLeaveTheOutputs) {
    const Lineal elliptic(charsOf({1, 1}), vectorOf({1, 0, 0}));
    const Lineal euclidean(charsOf({0, 1}), vectorOf({1, 0, 0}));
    // Comes from a third space, so an output that was written would show by its characteristics.
    const Lineal marker(charsOf({1}), vectorOf({1, 0}));
    Lineal join = marker, meet = marker, ra = marker, rb = marker;
    joinAndMeet(elliptic, euclidean, join, meet);
    decomposePair(elliptic, euclidean, join, ra, meet, rb);
    for (const Lineal& l : {join, meet, ra, rb}) EXPECT_TRUE(l.getChars().sameChars(charsOf({1})));
}

TEST(Lineal, RemainderIsThePartOrthogonalToTheOther) {
    const CharsVector k = charsOf({-1, 1});
    const RealVector a = vectorOf({1, 0, 0}), b = vectorOf({1, 0.5, 0});
    const Lineal line(k, columnsOf({a, b}));
    const Lineal rest = remainder(line, Lineal(k, a));
    ASSERT_EQ(rest.dimension(), 0);
    // Taking a out of b leaves (0, 0.5, 0), normalised to length 1. The sign is left open because
    // it carries no meaning for a point.
    EXPECT_TRUE(sameUpToSign(rest.basisVector(0), vectorOf({0, 1, 0}), 1e-12));
    Lineal join, ra, meet, rb;
    decomposePair(line, Lineal(k, b), join, ra, meet, rb);
    // The point b lies on the line, so it is the whole meet. One point of the line is left over,
    // and nothing of b.
    EXPECT_EQ(meet.dimension(), 0);
    EXPECT_EQ(ra.dimension(), 0);
    EXPECT_EQ(rb.dimension(), -1);
    // The point orthogonal to b is proportional to (0.5, 1, 0), as 0.5 * 1 - 1 * 0.5 = 0.
    EXPECT_NEAR(k.relativeProduct(ra.basisVector(0), b, 0), 0.0, 1e-12);
}

TEST(Lineal, GramOfAnOrthonormalBasisIsTheIdentity) {
    const CharsVector k = charsOf({-1, 1});
    const Lineal l(k, columnsOf({vectorOf({1, 0.3, 0}), vectorOf({1, 0, 0.4}), vectorOf({0, 0, 1})}));
    // Each column is measured at its own anchor, where its norm is 1. Relative to coordinate 0
    // alone the signature {-1, 1} would put -1 on the diagonal for the later columns.
    EXPECT_TRUE(matricesNear(l.gram(), Matrix::identity(3), 1e-12));
    // Not normalised and, relative to different anchors, not symmetric.
    const Matrix g = gramMatrix(charsOf({0, 1}), columnsOf({vectorOf({2, 1, 0}), vectorOf({0, 3, 0})}));
    // Row i is measured at the anchor of column i. Row 0 at coordinate 0 gives 2 * 2 = 4 and 2 * 0
    // = 0; row 1 at coordinate 1 gives 1 * 3 = 3 and 3 * 3 = 9.
    EXPECT_TRUE(matricesNear(g, columnsOf({vectorOf({4, 3}), vectorOf({0, 9})}), 0));
    // The null vector (1, 1, 0) has no anchor to be measured at, so the result is empty.
    EXPECT_EQ(gramMatrix(k, columnsOf({vectorOf({1, 1, 0})})).rows(), 0);
}

TEST(Lineal, GraphicsOrderPutsCoordinateZeroLast) {
    const CharsVector k = charsOf({1, 1, 1});
    const double values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Moving the identity basis by a matrix gives that matrix itself as basis, without normalising
    // it, so the numbers 1 to 16 can be followed to their places.
    const Lineal l(Lineal(k, Matrix::identity(4)), Matrix(4, 4, values));
    double gl[16];
    l.toGLMatrix(gl);
    // Rows and columns both go in the order 1, 2, 3, 0, and the array is filled column by column:
    // index 3 is row 0 of basis column 1, index 12 is row 1 of basis column 0.
    EXPECT_EQ(gl[0], l.getBasis().get(1, 1));
    EXPECT_EQ(gl[3], l.getBasis().get(0, 1));
    EXPECT_EQ(gl[12], l.getBasis().get(1, 0));
    EXPECT_EQ(gl[15], l.getBasis().get(0, 0));
    double v[4];
    l.basisVectorGL(v, 2);
    // Column 2 is (9, 10, 11, 12), so its entry 1 comes first and its entry 0, the 9, comes last.
    EXPECT_EQ(v[0], 10.0);
    EXPECT_EQ(v[3], 9.0);
    // Moved by a matrix whose first column turns negative: negated as a whole.
    const Lineal flipped(Lineal(k, Matrix::identity(4)), -Matrix::identity(4));
    EXPECT_TRUE(matricesNear(flipped.getBasis(), Matrix::identity(4), 0));
}

} // namespace
} // namespace vorlakine

namespace vorlakine {
namespace {

// The engines specialised for 2 ... 9 coordinates give what the general engine gives, for every
// kind of point set: proper points, dependent ones, points at infinity and ideal points.
TEST(Lineal, EverySizeSpecialisedEngineAgreesWithTheGeneralOne) {
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> kind(-1, 1);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    for (int coordinates = 2; coordinates <= 9; ++coordinates)
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<int> k(coordinates - 1);
            for (int& c : k) c = kind(rng);
            const CharsVector chars(k);
            std::vector<RealVector> points;
            // There are as many points as coordinates, so a trial without a repeated point can
            // span the whole space.
            for (int p = 0; p < coordinates; ++p) {
                std::vector<double> x(coordinates);
                for (double& e : x) e = entry(rng);
                if (p % 3 == 0) x[0] = 1.0 + std::fabs(x[0]);  // mostly proper
                // This comes after the line above and wins at p = 3, where both apply. From four
                // coordinates on, a trial thus holds a dependent point, and point 0 exists by
                // then.
                if (p % 4 == 3) x = points[0].values();       // a repeated point
                points.push_back(RealVector(x));
            }
            const Matrix m = Matrix::fromColumns(points);
            const Lineal fast(chars, m), general = Lineal::spannedGenerally(chars, m);
            SCOPED_TRACE(chars.charsToString());
            // Stops here on a difference, because anchors and bases of different size cannot be
            // compared entry by entry.
            ASSERT_EQ(fast.dimension(), general.dimension());
            std::vector<int> a(coordinates), b(coordinates);
            fast.getAnchors(a.data());
            general.getAnchors(b.data());
            EXPECT_EQ(a, b);
            // The tolerance leaves room for little more than the last bits of entries near 1, so
            // reordering the arithmetic in one engine alone can break the agreement.
            EXPECT_TRUE(testing::matricesNear(fast.getBasis(), general.getBasis(), 1e-15));
        }
}

} // namespace
} // namespace vorlakine
