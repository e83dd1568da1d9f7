/*
 * Builds the inputs that the geometry tests share, and compares their results within a tolerance.
 * The random helpers draw from the generator the caller passes in and advance it, so a case is
 * fixed by the seed together with the order of the calls before it. The comparisons return gtest
 * assertion results, so a failed expectation prints both operands; those that accept either sign
 * try the plain comparison twice.
 */
#include "geometry/GeometryCases.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vorlakine::testing {

CharsVector charsOf(std::initializer_list<int> values) { return CharsVector(std::vector<int>(values)); }

RealVector vectorOf(std::initializer_list<double> values) { return RealVector(std::vector<double>(values)); }

Matrix columnsOf(std::initializer_list<RealVector> columns) {
    return Matrix::fromColumns(std::vector<RealVector>(columns));
}

// Counts through the 3^n codes and reads each in base 3, lowest digit first, with digits 0, 1, 2
// standing for 1, 0, -1. For n = 2, code 5 has the digits 2 and 1 and gives {-1, 0}. With n = 0
// the result is one empty signature.
std::vector<CharsVector> allSignatures(int n) {
    std::vector<CharsVector> all;
    int count = 1;
    for (int i = 0; i < n; ++i) count *= 3;
    for (int code = 0; code < count; ++code) {
        std::vector<int> values;
        for (int i = 0, c = code; i < n; ++i, c /= 3) values.push_back(1 - c % 3);
        all.push_back(CharsVector(values));
    }
    return all;
}

// Uses only letters, digits and underscores and is never empty, so it can serve as a gtest
// parameter name: {-1, 1, 0} gives m1_p1_0.
std::string signatureName(const CharsVector& chars) {
    std::string name;
    for (int i = 0; i < chars.charsSize(); ++i) {
        const int k = chars.charsAt(i).value();
        name += (i ? "_" : "") + std::string(k > 0 ? "p1" : (k < 0 ? "m1" : "0"));
    }
    return name.empty() ? "none" : name;
}

RealVector randomProperCoords(const CharsVector& chars, std::mt19937& rng) {
    std::uniform_real_distribution<double> small(-0.5, 0.5);
    // Coordinate 0 stays 1 and the others are at most 0.5 / sqrt(n + 1) in size, so their squares
    // sum to less than 1/4. A form with coefficients -1, 0 or 1 after a leading 1 thus stays above
    // 3/4, whatever the signs.
    std::vector<double> x(chars.charsSize() + 1, 1.0);
    for (size_t i = 1; i < x.size(); ++i) x[i] = small(rng) / std::sqrt(double(x.size()));
    return RealVector(x);
}

Transform randomMotion(const CharsVector& chars, std::mt19937& rng, int rotations) {
    const int n = chars.charsSize();
    std::uniform_int_distribution<int> coordinate(0, n);
    std::uniform_real_distribution<double> angle(-2.0, 2.0);
    Transform t(chars);
    // Without n > 0 the loop would never end: the sole coordinate 0 would be drawn for both axes
    // each time. A draw of equal axes is repeated and not counted.
    for (int r = 0; r < rotations && n > 0;) {
        int a = coordinate(rng), b = coordinate(rng);
        if (a == b) continue;
        if (a > b) std::swap(a, b);
        t = compose(Transform(chars, a, b, angle(rng)), t);
        ++r;
    }
    return t;
}

static std::string text(const RealVector& v) {
    std::ostringstream out;
    out << "(";
    for (int i = 0; i < v.length(); ++i) out << (i ? ", " : "") << v.vectorGet(i);
    return out.str() + ")";
}

::testing::AssertionResult vectorsNear(const RealVector& a, const RealVector& b, double tolerance) {
    if (a.length() != b.length())
        return ::testing::AssertionFailure() << "lengths differ: " << text(a) << " vs " << text(b);
    // The negated <= makes a NaN difference fail, where a plain > would let it pass.
    for (int i = 0; i < a.length(); ++i)
        if (!(std::fabs(a.vectorGet(i) - b.vectorGet(i)) <= tolerance))
            return ::testing::AssertionFailure() << text(a) << " vs " << text(b);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameUpToSign(const RealVector& a, const RealVector& b, double tolerance) {
    // The sign is flipped for the whole vector, not per entry: (1, -1) matches (-1, 1) but not (1,
    // 1).
    if (vectorsNear(a, b, tolerance) || vectorsNear(a, b.scaled(-1.0), tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text(a) << " is not +-" << text(b);
}

::testing::AssertionResult matricesNear(const Matrix& a, const Matrix& b, double tolerance) {
    if (a.rows() != b.rows() || a.cols() != b.cols())
        return ::testing::AssertionFailure() << "dimensions differ: " << a.rows() << "x" << a.cols()
                                             << " vs " << b.rows() << "x" << b.cols();
    for (int j = 0; j < a.cols(); ++j)
        for (int i = 0; i < a.rows(); ++i)
            if (!(std::fabs(a.get(i, j) - b.get(i, j)) <= tolerance))
                return ::testing::AssertionFailure() << "entry (" << i << ", " << j << "):\n"
                                                     << a.toString() << "vs\n" << b.toString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult plusOrMinusIdentity(const Matrix& m, double tolerance) {
    // A matrix that is not square fails on the dimension check against this identity.
    const Matrix id = Matrix::identity(m.rows());
    if (matricesNear(m, id, tolerance) || matricesNear(m, -id, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not +-identity:\n" << m.toString();
}

Transform gentleMotion(const CharsVector& k, std::mt19937& rng) {
    const int n = k.charsSize();
    std::uniform_int_distribution<int> coordinate(0, n);
    std::uniform_real_distribution<double> angle(-1.0, 1.0);
    Transform t(k);
    // Makes two rotations per dimension, six for n = 3; with n = 0 the bound is 0 and the identity
    // is left.
    for (int r = 0; r < 2 * n;) {
        int a = coordinate(rng), b = coordinate(rng);
        if (a == b) continue;
        if (a > b) std::swap(a, b);
        t = compose(Transform(k, a, b, angle(rng)), t);
        ++r;
    }
    return t;
}

bool hasEntry(const CharsVector& chars, int value) {
    for (const Chars& c : chars.values())
        if (c.value() == value) return true;
    return false;
}

bool specialValue(double x) {
    return x == Measure::infinity || x == Measure::undefined || x == Measure::unmeasurable;
}

namespace {

bool sameValues(const Measure& x, const Measure& y, double relative) {
    // Special values must match exactly. Otherwise the tolerance is absolute up to size 1 and
    // relative above: with 1e-9, a = 0.01 allows 1e-9 and a = 500 allows 5e-7.
    auto close = [&](double a, double b) {
        if (specialValue(a) || specialValue(b)) return a == b;
        return std::fabs(a - b) <= relative * std::max(1.0, std::fabs(a));
    };
    return x.getCharacteristic() == y.getCharacteristic() && close(x.getDirect(), y.getDirect()) &&
           close(x.getComplementary(), y.getComplementary());
}

} // namespace

::testing::AssertionResult sameMeasure(const Measure& x, const Measure& y, double relative, int digits) {
    // Equal sizes are required first, so indexing y by x's count stays in range. Principal
    // measures are compared in their order.
    bool same = sameValues(x, y, relative) && x.principal().size() == y.principal().size();
    for (std::size_t i = 0; same && i < x.principal().size(); ++i)
        same = sameValues(x.principal()[i], y.principal()[i], relative);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n" << x.toString(digits) << "\nagainst\n" << y.toString(digits);
}

} // namespace vorlakine::testing
