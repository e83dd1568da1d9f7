#ifndef VORLAKINE_GEOMETRY_MATRIX_H
#define VORLAKINE_GEOMETRY_MATRIX_H

#include <string>
#include <vector>

namespace vorlakine {

class Matrix;

// A coordinate vector x0 ... xn, or a column of a matrix. Operations return new values.
class RealVector {
public:
    RealVector() = default;
    // Copies count values; a negative count or a null pointer gives the empty vector.
    RealVector(int count, const double* values);
    explicit RealVector(std::vector<double> values);

    int length() const { return static_cast<int>(entries.size()); }
    // Entry i, or 0.0 outside the vector.
    double vectorGet(int i) const {
        return i >= 0 && i < length() ? entries[static_cast<std::size_t>(i)] : 0.0;
    }
    bool isZero() const;
    RealVector scaled(double x) const&;
    // The same, reusing this vector's storage.
    RealVector scaled(double x) &&;
    // Entries 0 ... 3 replaced by m's upper-left 4x4 block applied to them.
    RealVector applyTo4(const Matrix& m) const;
    void copyTo(double* out) const;

    const std::vector<double>& values() const { return entries; }

private:
    std::vector<double> entries;
};

RealVector makeVector(int count, const double* values);
RealVector zeros(int n);
RealVector unitVector(int n, int i);
// Entry-wise; the shorter operand counts as padded with zeros.
RealVector sum(const RealVector& a, const RealVector& b);
RealVector difference(const RealVector& a, const RealVector& b);

// A dense column-major matrix: entry (i, j) is element i + j * rows.
class Matrix {
public:
    Matrix() = default;
    // Negative counts count as 0; a matrix whose entries could not be indexed by a
    // signed 32-bit number is 0x0.
    Matrix(int rows, int cols);
    // rows * cols values in column-major order; a null pointer gives zeros.
    Matrix(int rows, int cols, const double* values);
    // Takes over rows * cols values in column-major order; zeros when the count differs.
    Matrix(int rows, int cols, std::vector<double>&& values);
    // Block matrix, blocks listed column by column; 0x0 when the blocks do not fit.
    Matrix(const Matrix& topLeft, const Matrix& bottomLeft, const Matrix& topRight,
           const Matrix& bottomRight);

    static Matrix identity(int n);
    // Missing entries of shorter vectors are 0.0.
    static Matrix fromRows(int count, const RealVector* rowVectors);
    static Matrix fromColumns(int count, const RealVector* columnVectors);
    static Matrix fromRows(const std::vector<RealVector>& rowVectors);
    static Matrix fromColumns(const std::vector<RealVector>& columnVectors);

    // The inverse of the block constructor: blocks of r rows and s columns at the top left.
    void split(int r, int s, Matrix& topLeft, Matrix& bottomLeft, Matrix& topRight,
               Matrix& bottomRight) const;

    int rows() const { return rowCount; }
    int cols() const { return colCount; }
    // Entry (i, j), or 0.0 outside the matrix.
    double get(int i, int j) const;
    RealVector column(int j) const;
    RealVector row(int i) const;

    // 0x0 when the dimensions do not fit.
    Matrix operator*(const Matrix& b) const;
    Matrix operator-() const;
    // The empty vector when the length does not fit.
    RealVector operator*(const RealVector& v) const;

    // Rows 0 ... 3 replaced by m's upper-left 4x4 block applied to them.
    Matrix leftMultiply4(const Matrix& m) const;
    double determinant() const;
    void copyTo(double* out) const;
    // Each entry fixed with 2 decimals in a field of width 6, one line per row.
    std::string toString() const;

    const std::vector<double>& values() const { return data; }

private:
    int rowCount = 0;
    int colCount = 0;
    std::vector<double> data;
};

} // namespace vorlakine

#endif
