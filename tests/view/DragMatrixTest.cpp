// The drag motions are motions of the space's own geometry: they keep its metric
// form, they are undone by the opposite drag, and light-like drags stay finite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "view/DragMatrix.h"

namespace vorlakine {
namespace {

// Multiplies out the drag matrices and checks them against the geometry they must respect. All 27
// signatures go through the form chosen for their screen plane, and each matrix must keep the
// metric form and have determinant 1. Separate tests fix the choice of the form, the undoing of a
// drag, one translation entry by entry, and the two delicate inputs: light-like drags and no
// movement.
struct Drag {
    long dx, dy;
};

// Horizontal, vertical, oblique, both light-like diagonals, and steep ones.
const std::vector<Drag> drags = {{10, 0}, {-7, 0}, {0, 9}, {0, -4}, {6, 3},  {-5, 2},
                                 {3, 3},  {-4, 4}, {5, -5}, {2, 7}, {-1, -8}, {40, -25}};

CharsVector signature(int k0, int k1, int k2)
{
    const int values[3] = {k0, k1, k2};
    return CharsVector(3, values);
}

// The metric form of x0 ... x3 in the view's space: 1, K01, K02, K03.
Matrix metricForm(const CharsVector& chars)
{
    // The array starts as zeros, and 5 * i hits the diagonal of a 4 by 4 matrix: 0, 5, 10 and 15.
    double d[16] = {};
    for (int i = 0; i < 4; ++i)
        d[5 * i] = chars.charsProduct(0, i).value();
    return Matrix(4, 4, d);
}

Matrix transposed(const Matrix& m)
{
    Matrix t(m.cols(), m.rows());
    // Entry (i, j) goes to index j + 4 * i, which is row j of column i when the array is read
    // column by column.
    std::vector<double> values(16);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            values[j + 4 * i] = m.get(i, j);
    return Matrix(4, 4, values.data());
}

void expectNear(const Matrix& actual, const Matrix& expected, double tolerance, const std::string& what)
{
    // The sizes are checked first, because the loops read a fixed 4 by 4 block.
    ASSERT_EQ(actual.rows(), 4) << what;
    ASSERT_EQ(actual.cols(), 4) << what;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.get(i, j), expected.get(i, j), tolerance) << what << " entry (" << i << ", " << j << ")";
}

// One signature runs 2 roles, 12 drags and 2 values of sigma, 48 matrices in all, so a failure
// message has to name the exact combination.
std::string describe(const CharsVector& chars, DragRole role, const Drag& drag, int sigma)
{
    return chars.charsToString() + (role == DragRole::primary ? " primary" : " secondary") + " drag (" +
           std::to_string(drag.dx) + ", " + std::to_string(drag.dy) + ") sigma " + std::to_string(sigma);
}

class EverySignature : public ::testing::TestWithParam<int> {
protected:
    CharsVector chars() const
    {
        // The parameter is read as three base-3 digits, each shifted to -1, 0 or 1. Code 5 gives
        // (1, 0, -1), 0 gives (-1, -1, -1) and 26 gives (1, 1, 1).
        const int code = GetParam();
        return signature(code % 3 - 1, (code / 3) % 3 - 1, code / 9 - 1);
    }
};

TEST_P(EverySignature, DragsKeepTheMetricFormAndAreProperMotions)
{
    const CharsVector viewChars = chars();
    const PlaneChars planes = PlaneChars::of(viewChars);
    const DragMatrixForm form = dragMatrixFormFor(planes.k12);
    const Matrix g = metricForm(viewChars);
    for (DragRole role : {DragRole::primary, DragRole::secondary})
        for (const Drag& drag : drags)
            for (int sigma : {1, -1}) {
                const Matrix m = form(role, drag.dx, drag.dy, sigma, planes);
                const std::string what = describe(viewChars, role, drag, sigma);
                // A matrix that keeps g in this product preserves the measure between points.
                expectNear(transposed(m) * g * m, g, 1e-12, what);
                // Where g has zeros on its diagonal, the check above leaves some entries free. The
                // determinant also rules out reflections and stretching.
                EXPECT_NEAR(m.determinant(), 1.0, 1e-12) << what;
            }
}

// The end of the range is excluded, so the codes run from 0 to 26, one for each of the 3 * 3 * 3
// signatures.
INSTANTIATE_TEST_SUITE_P(ViewSignatures, EverySignature, ::testing::Range(0, 27));

TEST(DragMatrix, OppositeDragsUndoEachOtherInEllipticSpace)
{
    const PlaneChars planes = PlaneChars::of(signature(1, 1, 1));
    for (DragRole role : {DragRole::primary, DragRole::secondary})
        for (const Drag& drag : drags) {
            const Matrix there = ellipticDragMatrix(role, drag.dx, drag.dy, 1, planes);
            const Matrix back = ellipticDragMatrix(role, -drag.dx, -drag.dy, 1, planes);
            // A sigma of -1 must equal a drag with both signs turned, so Shift needs no form of
            // its own.
            const Matrix reversed = ellipticDragMatrix(role, drag.dx, drag.dy, -1, planes);
            const std::string what = describe(signature(1, 1, 1), role, drag, 1);
            expectNear(back * there, Matrix::identity(4), 1e-12, what + " then back");
            expectNear(reversed, back, 1e-12, what + " with Shift");
        }
}

TEST(DragMatrix, PrimaryDragLeftInEuclideanSpaceIsATranslationAlongX1)
{
    const CharsVector euclidean = signature(0, 1, 1);
    const PlaneChars planes = PlaneChars::of(euclidean);
    // Only the first characteristic is zero in Euclidean space. Its screen plane is still
    // elliptic, which makes this the form to test.
    ASSERT_EQ(dragMatrixFormFor(planes.k12), ellipticDragMatrix);
    const Matrix m = ellipticDragMatrix(DragRole::primary, 10, 0, 1, planes);
    // A dx of 10 becomes -0.1, a hundredth per unit with the sign reversed. All other entries are
    // those of the identity.
    double expected[16] = {1, -0.1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expectNear(m, Matrix(4, 4, expected), 1e-15, "translation");
}

TEST(DragMatrix, TheScreenPlaneChoosesTheForm)
{
    EXPECT_EQ(dragMatrixFormFor(Chars(1)), ellipticDragMatrix);
    EXPECT_EQ(dragMatrixFormFor(Chars(0)), parabolicDragMatrix);
    EXPECT_EQ(dragMatrixFormFor(Chars(-1)), hyperbolicDragMatrix);
}

TEST(DragMatrix, LightLikeDragsInAHyperbolicScreenPlaneStayFinite)
{
    // The middle characteristic is -1 in all three, which makes the screen plane hyperbolic; the
    // outer ones vary around it.
    for (const CharsVector& chars : {signature(1, -1, 1), signature(-1, -1, -1), signature(1, -1, -1)}) {
        const PlaneChars planes = PlaneChars::of(chars);
        ASSERT_EQ(planes.k12.value(), -1);
        for (long d : {1L, 3L, 250L})
            for (long sign : {1L, -1L})
                for (DragRole role : {DragRole::primary, DragRole::secondary}) {
                    const Matrix m = hyperbolicDragMatrix(role, d, sign * d, 1, planes);
                    for (double entry : m.values())
                        EXPECT_TRUE(std::isfinite(entry)) << describe(chars, role, {d, sign * d}, 1);
                    // A light-like step still moves: it is not the identity.
                    EXPECT_GT(std::fabs(m.get(3, 1)) + std::fabs(m.get(1, 0)), 0.0);
                }
    }
}

TEST(DragMatrix, ADragThatDidNotMoveIsTheIdentity)
{
    const PlaneChars planes = PlaneChars::of(signature(1, 1, 1));
    // All three forms are tried with the same planes, because a drag of zero length must not
    // depend on the geometry. The tolerance of 0 demands exact equality.
    for (DragMatrixForm form : {ellipticDragMatrix, parabolicDragMatrix, hyperbolicDragMatrix})
        for (DragRole role : {DragRole::primary, DragRole::secondary})
            expectNear(form(role, 0, 0, 1, planes), Matrix::identity(4), 0.0, "still");
}

} // namespace
} // namespace vorlakine
