/*
 * Checks dense vectors and column-major matrices against small results worked out by hand, mostly
 * with tolerance 0 because small integers are exact in double. Much of the checking is on bad
 * input: indices out of range, negative sizes, null arrays and misfitting shapes must give zeros
 * or empty objects. The tests build their own values and need no order among themselves. The last
 * one changes the locale of the whole process and must put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <cmath>
#include <limits>

#include "geometry/GeometryCases.h"
#include "geometry/Matrix.h"

namespace vorlakine {
namespace {

// Streams format numbers through the numpunct facet of their locale, so installing this one makes
// newly created streams write 0,5 for 0.5.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

using testing::columnsOf;
using testing::matricesNear;
using testing::vectorOf;
using testing::vectorsNear;

const double nan = std::numeric_limits<double>::quiet_NaN();

// Reading at index 3 or -1 of a length 3 vector yields 0.0. A unit vector whose index lies outside
// keeps its length but holds only zeros.
TEST(RealVector, BuildsAndReadsSafely) {
    const double values[] = {1.0, 2.0, 3.0};
    const RealVector v = makeVector(3, values);
    EXPECT_EQ(v.length(), 3);
    EXPECT_EQ(v.vectorGet(2), 3.0);
    EXPECT_EQ(v.vectorGet(3), 0.0);
    EXPECT_EQ(v.vectorGet(-1), 0.0);
    EXPECT_EQ(RealVector(-1, values).length(), 0);
    EXPECT_EQ(RealVector(2, nullptr).length(), 0);
    EXPECT_TRUE(vectorsNear(zeros(2), vectorOf({0, 0}), 0));
    EXPECT_EQ(zeros(-3).length(), 0);
    EXPECT_TRUE(vectorsNear(unitVector(3, 1), vectorOf({0, 1, 0}), 0));
    EXPECT_TRUE(vectorsNear(unitVector(3, 5), vectorOf({0, 0, 0}), 0));
    EXPECT_TRUE(vectorsNear(unitVector(3, -1), vectorOf({0, 0, 0}), 0));
    double out[3] = {};
    v.copyTo(out);
    EXPECT_EQ(out[1], 2.0);
}

// The test is exact, with no tolerance: -0.0 compares equal to 0.0, 1e-300 does not, and NaN
// equals nothing. The empty vector counts as zero because it has no entry that differs.
TEST(RealVector, IsZeroOnlyWhenEveryEntryIsZero) {
    EXPECT_TRUE(RealVector().isZero());
    EXPECT_TRUE(vectorOf({0.0, -0.0}).isZero());
    EXPECT_FALSE(vectorOf({0.0, 1e-300}).isZero());
    EXPECT_FALSE(vectorOf({0.0, nan}).isZero());
}

// Missing entries count as 0, so (1, 2) - (10, 20, 30) ends in 0 - 30 = -30. The last check shows
// that the operand itself stays unchanged.
TEST(RealVector, ArithmeticPadsTheShorterOperand) {
    const RealVector a = vectorOf({1, 2}), b = vectorOf({10, 20, 30});
    EXPECT_TRUE(vectorsNear(sum(a, b), vectorOf({11, 22, 30}), 0));
    EXPECT_TRUE(vectorsNear(difference(a, b), vectorOf({-9, -18, -30}), 0));
    EXPECT_TRUE(vectorsNear(difference(b, a), vectorOf({9, 18, 30}), 0));
    EXPECT_TRUE(vectorsNear(a.scaled(-2), vectorOf({-2, -4}), 0));
    EXPECT_TRUE(vectorsNear(a, vectorOf({1, 2}), 0));
}

TEST(RealVector, AppliesTheUpperLeftBlockToTheFirstFourEntries) {
    Matrix m = Matrix::identity(5);
    m = Matrix(m, Matrix(0, 5), Matrix(5, 0), Matrix());
    // Read four at a time these are columns. They exchange entries 0 and 1 and double entry 2, so
    // (1, 2, 3, 4, 5) becomes (2, 1, 6, 4, 5), the fifth entry being out of reach.
    const double swap[] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    const Matrix swapAndDouble(4, 4, swap);
    EXPECT_TRUE(vectorsNear(vectorOf({1, 2, 3, 4, 5}).applyTo4(swapAndDouble), vectorOf({2, 1, 6, 4, 5}), 0));
    // With fewer than four entries the vector comes back as it was; it is not padded to four.
    EXPECT_TRUE(vectorsNear(vectorOf({1, 2, 3}).applyTo4(swapAndDouble), vectorOf({1, 2, 3}), 0));
}

// Entry (r, c) of this 2 by 3 matrix is values[2 * c + r], so get(0, 2) reads values[4] = 5. A row
// or column outside the matrix reads as zeros of the usual length.
TEST(Matrix, BuildsColumnMajorAndReadsSafely) {
    const double values[] = {1, 2, 3, 4, 5, 6};
    const Matrix m(2, 3, values);
    EXPECT_EQ(m.get(1, 0), 2.0);
    EXPECT_EQ(m.get(0, 2), 5.0);
    EXPECT_EQ(m.get(-1, 0), 0.0);
    EXPECT_EQ(m.get(2, 0), 0.0);
    EXPECT_EQ(m.get(0, 3), 0.0);
    EXPECT_TRUE(vectorsNear(m.column(1), vectorOf({3, 4}), 0));
    EXPECT_TRUE(vectorsNear(m.column(3), vectorOf({0, 0}), 0));
    EXPECT_TRUE(vectorsNear(m.row(1), vectorOf({2, 4, 6}), 0));
    EXPECT_TRUE(vectorsNear(m.row(-1), vectorOf({0, 0, 0}), 0));
    double out[6] = {};
    m.copyTo(out);
    EXPECT_EQ(out[5], 6.0);
    // A negative dimension becomes 0 by itself; the other one is kept.
    EXPECT_EQ(Matrix(-2, 3).rows(), 0);
    EXPECT_EQ(Matrix(-2, 3).cols(), 3);
    // Too many entries to address: a defined empty matrix rather than an overflow.
    const Matrix huge(1 << 20, 1 << 20);
    // 2^20 * 2^20 = 2^40 entries, which a 32-bit count cannot hold; both dimensions drop to 0.
    EXPECT_EQ(huge.rows(), 0);
    EXPECT_EQ(huge.cols(), 0);
    EXPECT_EQ(Matrix(2, 2, static_cast<const double*>(nullptr)).get(1, 1), 0.0);
}

// The longest vector sets the other dimension, here 3, and (1, 2) is read as (1, 2, 0). The same
// two vectors serve as rows and then as columns, so the expected indices are simply exchanged.
TEST(Matrix, FromRowsAndColumnsPadShortVectors) {
    const RealVector rows[] = {vectorOf({1, 2}), vectorOf({3, 4, 5})};
    const Matrix byRows = Matrix::fromRows(2, rows);
    EXPECT_EQ(byRows.rows(), 2);
    EXPECT_EQ(byRows.cols(), 3);
    EXPECT_EQ(byRows.get(0, 2), 0.0);
    EXPECT_EQ(byRows.get(1, 2), 5.0);
    const Matrix byColumns = Matrix::fromColumns(2, rows);
    EXPECT_EQ(byColumns.rows(), 3);
    EXPECT_EQ(byColumns.cols(), 2);
    EXPECT_EQ(byColumns.get(2, 0), 0.0);
    EXPECT_EQ(byColumns.get(2, 1), 5.0);
    EXPECT_EQ(Matrix::fromColumns(-1, rows).cols(), 0);
    EXPECT_EQ(Matrix::fromRows(2, nullptr).rows(), 0);
}

// The inner dimensions must agree: 2x3 times 2x3 gives the 0x0 matrix, while 3x2 times 2x4 gives
// 3x4. Callers recognise a misfit by the empty result.
TEST(Matrix, MultipliesOnlyFittingDimensions) {
    const Matrix a(2, 3), b(2, 3), c(3, 2), d(2, 4);
    EXPECT_EQ((a * b).rows(), 0);
    EXPECT_EQ((a * b).cols(), 0);
    EXPECT_EQ((c * d).rows(), 3);
    EXPECT_EQ((c * d).cols(), 4);
    const Matrix m = columnsOf({vectorOf({1, 3}), vectorOf({2, 4})});  // rows (1, 2), (3, 4)
    EXPECT_TRUE(matricesNear(m * m, columnsOf({vectorOf({7, 15}), vectorOf({10, 22})}), 0));
    EXPECT_TRUE(vectorsNear(m * vectorOf({1, 1}), vectorOf({3, 7}), 0));
    EXPECT_EQ((m * vectorOf({1, 1, 1})).length(), 0);
    EXPECT_TRUE(matricesNear(-m, columnsOf({vectorOf({-1, -3}), vectorOf({-2, -4})}), 0));
}

// The split position is clamped to 0..3 rows and 0..4 columns, so (5, 9) puts everything in the
// top left block and (-2, -1) everything in the bottom right.
TEST(Matrix, BlocksSplitAndRejoin) {
    const double values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Matrix a(3, 4, values);
    struct Case {
        int r, s, topRows, leftCols;
    } cases[] = {{1, 2, 1, 2}, {0, 0, 0, 0}, {3, 4, 3, 4}, {5, 9, 3, 4}, {-2, -1, 0, 0}, {2, 1, 2, 1}};
    for (const Case& c : cases) {
        Matrix tl, bl, tr, br;
        // Blocks go column by column: top left, bottom left, top right, bottom right. The joining
        // constructor takes the same order, and swapping two of them would break the round trip.
        a.split(c.r, c.s, tl, bl, tr, br);
        EXPECT_EQ(tl.rows(), c.topRows);
        EXPECT_EQ(tl.cols(), c.leftCols);
        EXPECT_EQ(br.rows(), 3 - c.topRows);
        EXPECT_EQ(br.cols(), 4 - c.leftCols);
        EXPECT_TRUE(matricesNear(Matrix(tl, bl, tr, br), a, 0)) << c.r << " " << c.s;
    }
    // Blocks that do not fit give the empty matrix.
    const Matrix bad(Matrix(2, 2), Matrix(1, 3), Matrix(2, 1), Matrix(1, 1));
    // The left blocks disagree, with 2 columns above and 3 below, although the row counts fit.
    EXPECT_EQ(bad.rows(), 0);
    EXPECT_EQ(bad.cols(), 0);
}

// Twice the 4x4 identity doubles rows 0 to 3 of the 5x5 identity and leaves the fifth at 1. A
// matrix with only three rows is returned unchanged.
TEST(Matrix, LeftMultiply4MovesOnlyTheFirstFourRows) {
    const double twice[] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2};
    const Matrix m(4, 4, twice);
    const Matrix five = Matrix::identity(5).leftMultiply4(m);
    EXPECT_EQ(five.get(3, 3), 2.0);
    EXPECT_EQ(five.get(4, 4), 1.0);
    const Matrix three = Matrix::identity(3);
    EXPECT_TRUE(matricesNear(three.leftMultiply4(m), three, 0));
}

// A matrix that is not square gives 0, and the empty one gives 1, the empty product. Exchanging
// rows flips the sign, hence -1 for the swap matrix; (2, 1), (1, 3) gives 2 * 3 - 1 * 1 = 5.
TEST(Matrix, DeterminantEliminatesWithPartialPivoting) {
    struct Case {
        Matrix m;
        double expected;
    } cases[] = {
        {Matrix(2, 3), 0.0},
        {Matrix(), 1.0},
        {columnsOf({vectorOf({0, 1}), vectorOf({1, 0})}), -1.0},
        {columnsOf({vectorOf({2, 1}), vectorOf({1, 3})}), 5.0},
        {columnsOf({vectorOf({1e-15, 0}), vectorOf({0, 1})}), 0.0},
        {columnsOf({vectorOf({1e-14, 0}), vectorOf({0, 1})}), 1e-14},
        {columnsOf({vectorOf({1, 2, 3}), vectorOf({4, 5, 6}), vectorOf({7, 8, 10})}), -3.0},
        {columnsOf({vectorOf({1, 2}), vectorOf({2, 4})}), 0.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.m.determinant(), c.expected, 1e-12) << c.m.toString();
}

// Entries are right-aligned in six characters with two decimals and no separator, and each row
// ends in a newline. Six is a minimum: -1234.50 takes eight characters and is not cut.
TEST(Matrix, TextHasFixedFieldsOfSix) {
    EXPECT_EQ(Matrix::identity(2).toString(), "  1.00  0.00\n  0.00  1.00\n");
    const Matrix wide = columnsOf({vectorOf({-1234.5}), vectorOf({0.004})});
    EXPECT_EQ(wide.toString(), "-1234.50  0.00\n");
    EXPECT_EQ(Matrix().toString(), "");
}

// Matrices are shown and compared as text: the locale's decimal comma must not leak in.
TEST(Matrix, TextIgnoresTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale changes nothing, so leaving the test here needs no restoring.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "LOCPATH must hold de_DE.UTF-8";
    // A stream locale with a decimal comma, as a program that adopted the user's locale has.
    std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    const std::string text = columnsOf({vectorOf({0.5})}).toString();
    // Must precede the setlocale call below: making the named classic locale global also sets the
    // C locale to "C", which would undo the saved one.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "  0.50\n");
}

} // namespace
} // namespace vorlakine
