/*
 * Holds coordinate vectors and dense matrices in flat arrays of doubles and does their arithmetic.
 * Sizes that do not fit, indices outside and null pointers raise no error: they give an empty
 * result, zeros or the operand unchanged, so callers have to check the dimensions themselves where
 * that matters. The size check sits in the matrix constructors, and the factories loop over the
 * stored counts instead of the requested ones, so that a refused size leaves them nothing to fill.
 * Results are built in fresh storage, apart from the scaling of a temporary vector.
 */
#include "geometry/Matrix.h"
#include "geometry/Tolerances.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "geometry/NumberText.h"

namespace vorlakine {

RealVector::RealVector(int count, const double* values) {
    if (count > 0 && values) entries.assign(values, values + count);
}

RealVector::RealVector(std::vector<double> values) : entries(std::move(values)) {}

RealVector makeVector(int count, const double* values) { return RealVector(count, values); }

RealVector zeros(int n) { return RealVector(std::vector<double>(n > 0 ? n : 0, 0.0)); }

// An index outside 0 ... n - 1 gives the zero vector of length n.
RealVector unitVector(int n, int i) {
    std::vector<double> e(n > 0 ? n : 0, 0.0);
    if (i >= 0 && i < n) e[i] = 1.0;
    return RealVector(std::move(e));
}

bool RealVector::isZero() const {
    return std::all_of(entries.begin(), entries.end(), [](double x) { return x == 0.0; });
}

// The copy is a temporary, so the call picks the overload for rvalues below and does not recurse.
RealVector RealVector::scaled(double x) const& { return RealVector(*this).scaled(x); }

// Changes the entries in place and then moves them out, so the vector it was called on must not be
// read for its old value afterwards.
RealVector RealVector::scaled(double x) && {
    for (double& e : entries) e *= x;
    return std::move(*this);
}

// Reads through vectorGet, whose 0.0 beyond the end does the padding: (1, 2) and (3) with sign -1
// give (-2, 2).
static RealVector combined(const RealVector& a, const RealVector& b, double sign) {
    std::vector<double> out(std::max(a.length(), b.length()), 0.0);
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
        out[i] = a.vectorGet(i) + sign * b.vectorGet(i);
    return RealVector(std::move(out));
}

RealVector sum(const RealVector& a, const RealVector& b) { return combined(a, b, 1.0); }
RealVector difference(const RealVector& a, const RealVector& b) { return combined(a, b, -1.0); }

RealVector RealVector::applyTo4(const Matrix& m) const {
    if (length() < 4) return *this;
    // The copy keeps entries 4 and up, and the sums read the old entries while the new ones go
    // into out; writing in place would feed finished results into the later rows.
    std::vector<double> out(entries);
    for (int i = 0; i < 4; ++i) {
        double s = 0.0;
        for (int j = 0; j < 4; ++j) s += m.get(i, j) * entries[j];
        out[i] = s;
    }
    return RealVector(std::move(out));
}

// The caller provides room for length() doubles; no count is passed to check against.
void RealVector::copyTo(double* out) const {
    if (out) std::copy(entries.begin(), entries.end(), out);
}

Matrix::Matrix(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    // Entry (i, j) is addressed as i + j * rows in a signed 32-bit number.
    if (static_cast<long long>(rows) * cols > INT_MAX) return;
    // Set only once the size is accepted; a refused one, such as 50000 x 50000 with its 2.5
    // billion entries, keeps both counts at their initial 0.
    rowCount = rows;
    colCount = cols;
    data.assign(static_cast<size_t>(rows) * cols, 0.0);
}

Matrix::Matrix(int rows, int cols, const double* values) : Matrix(rows, cols) {
    // The length comes from data, not from the arguments, so nothing is read from values when the
    // size was refused.
    if (values) std::copy(values, values + data.size(), data.begin());
}

Matrix::Matrix(int rows, int cols, std::vector<double>&& values) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (static_cast<long long>(rows) * cols > INT_MAX) return;
    rowCount = rows;
    colCount = cols;
    const size_t count = static_cast<size_t>(rows) * cols;
    // On a mismatch the caller's vector is left untouched, since it is moved from only in the
    // first branch.
    if (values.size() == count)
        data = std::move(values);
    else
        data.assign(count, 0.0);
}

Matrix::Matrix(const Matrix& topLeft, const Matrix& bottomLeft, const Matrix& topRight,
               const Matrix& bottomRight) {
    // Blocks without rows or columns must match too: a 2x0 block at the top left still needs two
    // rows at the top right.
    if (topLeft.rows() != topRight.rows() || bottomLeft.rows() != bottomRight.rows() ||
        topLeft.cols() != bottomLeft.cols() || topRight.cols() != bottomRight.cols())
        return;
    const int r = topLeft.rows();
    const int s = topLeft.cols();
    *this = Matrix(r + bottomLeft.rows(), s + topRight.cols());
    for (int j = 0; j < colCount; ++j)
        for (int i = 0; i < rowCount; ++i) {
            // With a 2x3 block at the top left, entry (2, 4) lies past both borders and is read
            // from bottomRight at (0, 1).
            const Matrix& block = j < s ? (i < r ? topLeft : bottomLeft)
                                        : (i < r ? topRight : bottomRight);
            data[i + j * rowCount] = block.get(i < r ? i : i - r, j < s ? j : j - s);
        }
}

Matrix Matrix::identity(int n) {
    Matrix m(n, n);
    // Runs to m.rows() and not to n: for n = 46341 the square exceeds the index range, m is 0x0
    // and there is no diagonal to write.
    for (int i = 0; i < m.rows(); ++i) m.data[i + i * m.rowCount] = 1.0;
    return m;
}

// The longest vector sets the other dimension of the matrix, so no entry is cut off and the
// shorter vectors are filled up by vectorGet.
static int longestOf(int count, const RealVector* vectors) {
    int longest = 0;
    for (int i = 0; i < count; ++i) longest = std::max(longest, vectors[i].length());
    return longest;
}

Matrix Matrix::fromRows(int count, const RealVector* rowVectors) {
    if (count <= 0 || !rowVectors) return Matrix();
    Matrix m(count, longestOf(count, rowVectors));
    for (int j = 0; j < m.cols(); ++j)
        for (int i = 0; i < m.rows(); ++i) m.data[i + j * m.rowCount] = rowVectors[i].vectorGet(j);
    return m;
}

Matrix Matrix::fromColumns(int count, const RealVector* columnVectors) {
    if (count <= 0 || !columnVectors) return Matrix();
    Matrix m(longestOf(count, columnVectors), count);
    for (int j = 0; j < m.cols(); ++j)
        for (int i = 0; i < m.rows(); ++i)
            m.data[i + j * m.rowCount] = columnVectors[j].vectorGet(i);
    return m;
}

Matrix Matrix::fromRows(const std::vector<RealVector>& rowVectors) {
    return fromRows(static_cast<int>(rowVectors.size()), rowVectors.data());
}

Matrix Matrix::fromColumns(const std::vector<RealVector>& columnVectors) {
    return fromColumns(static_cast<int>(columnVectors.size()), columnVectors.data());
}

static Matrix blockOf(const Matrix& a, int firstRow, int rows, int firstCol, int cols) {
    Matrix block(rows, cols);
    std::vector<double> values(static_cast<size_t>(block.rows()) * block.cols());
    for (int j = 0; j < block.cols(); ++j)
        for (int i = 0; i < block.rows(); ++i)
            values[i + j * block.rows()] = a.get(firstRow + i, firstCol + j);
    return Matrix(block.rows(), block.cols(), values.data());
}

void Matrix::split(int r, int s, Matrix& topLeft, Matrix& bottomLeft, Matrix& topRight,
                   Matrix& bottomRight) const {
    // Counts outside the matrix are clamped to it, so that the blocks always rebuild it.
    const int top = std::clamp(r, 0, rowCount);
    const int left = std::clamp(s, 0, colCount);
    // All four blocks are cut before any output is assigned, because an output may be this very
    // matrix; assigning at once would change the source of the remaining blocks.
    Matrix tl = blockOf(*this, 0, top, 0, left);
    Matrix bl = blockOf(*this, top, rowCount - top, 0, left);
    Matrix tr = blockOf(*this, 0, top, left, colCount - left);
    Matrix br = blockOf(*this, top, rowCount - top, left, colCount - left);
    topLeft = std::move(tl);
    bottomLeft = std::move(bl);
    topRight = std::move(tr);
    bottomRight = std::move(br);
}

double Matrix::get(int i, int j) const {
    if (i < 0 || i >= rowCount || j < 0 || j >= colCount) return 0.0;
    return data[i + j * rowCount];
}

RealVector Matrix::column(int j) const {
    // Still rowCount long, so that the result fits wherever a real column would.
    if (j < 0 || j >= colCount) return zeros(rowCount);
    const double* first = data.data() + static_cast<size_t>(j) * rowCount;
    return RealVector(std::vector<double>(first, first + rowCount));
}

RealVector Matrix::row(int i) const {
    if (i < 0 || i >= rowCount) return zeros(colCount);
    std::vector<double> out(colCount);
    for (int j = 0; j < colCount; ++j) out[j] = data[i + j * rowCount];
    return RealVector(std::move(out));
}

Matrix Matrix::operator*(const Matrix& b) const {
    if (colCount != b.rowCount) return Matrix();
    Matrix product(rowCount, b.colCount);
    // The innermost loop runs down a column of both the left factor and the product, which are
    // contiguous in memory; column j of the product is built as a sum of columns of the left
    // factor weighted by b's entries.
    for (int j = 0; j < b.colCount; ++j)
        for (int k = 0; k < colCount; ++k) {
            const double bkj = b.data[k + j * b.rowCount];
            for (int i = 0; i < rowCount; ++i)
                product.data[i + j * rowCount] += data[i + k * rowCount] * bkj;
        }
    return product;
}

Matrix Matrix::operator-() const {
    Matrix negated(*this);
    for (double& x : negated.data) x = -x;
    return negated;
}

RealVector Matrix::operator*(const RealVector& v) const {
    if (colCount != v.length()) return RealVector();
    std::vector<double> out(rowCount, 0.0);
    for (int j = 0; j < colCount; ++j)
        for (int i = 0; i < rowCount; ++i) out[i] += data[i + j * rowCount] * v.values()[j];
    return RealVector(std::move(out));
}

Matrix Matrix::leftMultiply4(const Matrix& m) const {
    // Rows from 4 on are kept by this copy, and the sums below read data, which stays unchanged
    // while out is written.
    Matrix out(*this);
    if (rowCount < 4) return out;
    for (int j = 0; j < colCount; ++j)
        for (int i = 0; i < 4; ++i) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += m.get(i, k) * data[k + j * rowCount];
            out.data[i + j * rowCount] = s;
        }
    return out;
}

// Gaussian elimination on columns with partial pivoting; ties keep the earlier column.
double Matrix::determinant() const {
    // An empty matrix is square and passes: the loop does not run and the result is the empty
    // product 1.0.
    if (rowCount != colCount) return 0.0;
    const int n = rowCount;
    std::vector<double> c(data);
    auto at = [&](int col, int i) -> double& { return c[i + static_cast<size_t>(col) * n]; };
    double det = 1.0;
    for (int f = 0; f < n; ++f) {
        double pivot = at(f, f);
        int p = f;
        // Looks along row f over the columns not yet used. For rows (0, 2) and (3, 4) the columns
        // are swapped, which makes det -1; the pivots 2 and 3 then give -6.
        for (int i = f + 1; i < n; ++i)
            if (std::fabs(at(i, f)) > std::fabs(pivot)) {
                pivot = at(i, f);
                p = i;
            }
        // The bound is absolute, not relative to the size of the entries. It also keeps the
        // division by the pivot below away from zero.
        if (std::fabs(pivot) < tolerance::pivot) return 0.0;
        if (p != f) {
            for (int i = 0; i < n; ++i) std::swap(at(f, i), at(p, i));
            det = -det;
        }
        // Subtracting a multiple of one column from another leaves the determinant as it is, so
        // once row f is cleared to the right the result is the product of the pivots, with the
        // sign of the swaps.
        for (int col = f + 1; col < n; ++col) {
            const double factor = at(col, f) / pivot;
            for (int i = 0; i < n; ++i) at(col, i) -= factor * at(f, i);
        }
        det *= pivot;
    }
    return det;
}

void Matrix::copyTo(double* out) const {
    if (out) std::copy(data.begin(), data.end(), out);
}

std::string Matrix::toString() const {
    std::string text;
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 0; j < colCount; ++j) text += fixedText(data[i + j * rowCount], 2, 6);
        text += '\n';
    }
    return text;
}

} // namespace vorlakine
