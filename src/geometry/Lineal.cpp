#include "geometry/Lineal.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/MetricKernel.h"
#include "geometry/Transform.h"

namespace vorlakine {

namespace {

// Below this relative norm a vector counts as lying in the span: 1e-14 on the norm.
constexpr double spanTolerance = 1e-28;

int coordinateCount(const CharsVector& chars) { return chars.charsSize() + 1; }

bool allFinite(const double* x, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i])) return false;
    return true;
}

// Scaling a point changes nothing projectively; it keeps squares of extreme coordinates
// from overflowing or vanishing. Ordinary coordinates are left exactly as given.
void tameMagnitude(double* x, int n) {
    double largest = 0.0;
    for (int i = 0; i < n; ++i) largest = std::max(largest, std::fabs(x[i]));
    if (largest == 0.0 || (largest > 1e-100 && largest < 1e100)) return;
    for (int i = 0; i < n; ++i) x[i] /= largest;
}

// The first free coordinate at which v can be normed. A norm within the span tolerance at
// an earlier coordinate is rounding left there by the orthogonalisation; anchored at it,
// v would be normed to nothing (and lost) or blown up to a false direction.
// The tolerance grows with the square of the vector's largest entry: in a degenerate
// metric the coordinates a base does not see may be large.
double normTolerance(const double* v, int n) {
    double largest = 1.0;
    for (int i = 0; i < n; ++i) largest = std::max(largest, std::fabs(v[i]));
    return spanTolerance * largest * largest;
}

int normableAnchor(const CharsVector& chars, const RealVector& v, const std::vector<int>& anchors) {
    const int limit = std::min(v.length(), static_cast<int>(anchors.size()));
    const double tolerance = normTolerance(v.values().data(), v.length());
    for (int i = 0; i < limit; ++i)
        if (anchors[i] == -1 && chars.relativeProduct(v, v, i) > tolerance) return i;
    return -1;
}

int anchorAt(const std::vector<int>& anchors, int i) {
    return (i >= 0 && i < static_cast<int>(anchors.size())) ? anchors[i] : -1;
}

} // namespace

int firstFreeAnchor(const CharsVector& chars, const RealVector& v,
                    const std::vector<int>& anchors) {
    const int limit = std::min(v.length(), static_cast<int>(anchors.size()));
    for (int i = 0; i < limit; ++i)
        if (anchors[i] == -1 && chars.relativeProduct(v, v, i) > 0.0) return i;
    return -1;
}

RealVector normalizedAt(const CharsVector& chars, const RealVector& v, int base) {
    const double q = chars.relativeProduct(v, v, base);
    if (q > spanTolerance) return v.scaled(1.0 / std::sqrt(q));
    return zeros(v.length());
}

RealVector residual(const CharsVector& chars, const RealVector& v,
                    const std::vector<RealVector>& columns) {
    RealVector r = v;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        r = difference(r, columns[i].scaled(chars.relativeProduct(r, columns[i], i)));
    return r;
}

RealVector projection(const CharsVector& chars, const RealVector& v,
                      const std::vector<RealVector>& columns) {
    RealVector p = zeros(v.length());
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        p = sum(p, columns[i].scaled(chars.relativeProduct(v, columns[i], i)));
    return p;
}

Lineal::Lineal(const CharsVector& chars)
    : anchors(coordinateCount(chars), -1), chars(chars) {}

// Modified Gram-Schmidt with relative products, on one buffer: column a of work holds the
// vector anchored at coordinate a.
Lineal::Lineal(const CharsVector& chars, const Matrix& points) : Lineal(chars) {
    const int n = coordinateCount(chars);
    std::vector<double> work(static_cast<size_t>(n) * n, 0.0);
    std::vector<double> v(n);
    // Longer points have relative products of 0 and are never anchored; shorter ones
    // count as padded with zeros.
    const int columnCount = points.rows() <= n ? points.cols() : 0;
    for (int p = 0; p < columnCount; ++p) {
        for (int i = 0; i < n; ++i) v[i] = points.get(i, p);
        // A point with a non-finite coordinate adds nothing.
        if (!allFinite(v.data(), n)) continue;
        tameMagnitude(v.data(), n);
        for (int a = 0; a < n; ++a) {
            if (anchors[a] == -1) continue;
            const double* w = &work[static_cast<size_t>(a) * n];
            const double t = relativeProductOf(chars, v.data(), w, a);
            for (int i = 0; i < n; ++i) v[i] -= t * w[i];
        }
        int anchor = -1;
        double q = 0.0;
        const double tolerance = normTolerance(v.data(), n);
        for (int a = 0; a < n && anchor == -1; ++a) {
            if (anchors[a] != -1) continue;
            q = relativeProductOf(chars, v.data(), v.data(), a);
            // As in normableAnchor: a residual is anchored only where it can be normed, so
            // that one in the span takes no coordinate a later point may need.
            if (q > tolerance) anchor = a;
        }
        if (anchor == -1) continue;
        const double s = 1.0 / std::sqrt(q);
        double* column = &work[static_cast<size_t>(anchor) * n];
        for (int i = 0; i < n; ++i) column[i] = v[i] * s;
        if (!allFinite(column, n)) {
            std::fill(column, column + n, 0.0);
            continue;
        }
        anchors[anchor] = anchor;
    }
    int kept = 0;
    for (int a = 0; a < n; ++a) {
        if (anchors[a] == -1) continue;
        if (kept != a)
            std::copy_n(&work[static_cast<size_t>(a) * n], n, &work[static_cast<size_t>(kept) * n]);
        anchors[a] = kept++;
    }
    work.resize(static_cast<size_t>(kept) * n);
    basis = kept > 0 ? Matrix(n, kept, std::move(work)) : Matrix();
    fixSign();
}

Lineal::Lineal(const CharsVector& chars, int dimension, const int* axes) : Lineal(chars) {
    const int n = coordinateCount(chars);
    std::vector<double> frame(static_cast<size_t>(n) * n, 0.0);
    const long long count = static_cast<long long>(dimension) + 1;
    for (long long t = 0; axes && t < count; ++t)
        if (axes[t] >= 0 && axes[t] < n) frame[axes[t] + static_cast<size_t>(axes[t]) * n] = 1.0;
    basis = Matrix(n, n, std::move(frame));
    compact();
    fixSign();
}

Lineal::Lineal(const CharsVector& chars, const RealVector& point) : Lineal(chars) {
    const int a = firstFreeAnchor(chars, point, anchors);
    if (a != -1) {
        anchors[a] = 0;
        basis = Matrix::fromColumns({normalizedAt(chars, point, a)});
    } else {
        basis = Matrix(0, 1);
    }
    fixSign();
}

Lineal::Lineal(const CharsVector& chars, int coordinate) : Lineal(chars) {
    const int n = coordinateCount(chars);
    if (coordinate < 0 || coordinate >= n) return;
    anchors[coordinate] = 0;
    basis = Matrix::fromColumns({unitVector(n, coordinate)});
    fixSign();
}

Lineal::Lineal(const Lineal& l, const Matrix& m) : Lineal(l) {
    basis = l.basis.leftMultiply4(m);
    fixSign();
}

Lineal::Lineal(const Transform& t) : Lineal(t.getChars(), t.getMatrix()) {}

void Lineal::getAnchors(int* out) const {
    if (out) std::copy(anchors.begin(), anchors.end(), out);
}

CharsVector Lineal::specification() const {
    const int m = basis.cols();
    if (m <= 0) return CharsVector();
    std::vector<Chars> buffer(m, Chars());
    int current = -1;
    for (int i = 0; i < static_cast<int>(anchors.size()) && current < m - 1; ++i) {
        if (anchors[i] >= 0 && anchors[i] < m) {
            current = anchors[i];
            buffer[current] = chars.charsAt(i);
        } else if (current >= 0) {
            buffer[current] = buffer[current] * chars.charsAt(i);
        }
    }
    return CharsVector(m - 1, buffer.data());
}

Matrix Lineal::gram() const { return gramMatrix(chars, basis); }

void Lineal::toGLMatrix(double out[16]) const {
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 4; ++r) out[r + 4 * s] = basis.get((r + 1) % 4, (s + 1) % 4);
}

void Lineal::basisVectorGL(double out[4], int j) const {
    for (int r = 0; r < 4; ++r) out[r] = basis.get((r + 1) % 4, j);
}

void Lineal::fixSign() {
    if (basis.cols() < 1) return;
    for (int i = 0; i < basis.rows(); ++i) {
        const double x = basis.get(i, 0);
        // A NaN also ends the search, without negation.
        if (x != 0.0) {
            if (x < 0.0) basis = -basis;
            return;
        }
    }
}

void Lineal::expand() {
    const int n = static_cast<int>(anchors.size());
    std::vector<RealVector> columns(n, zeros(n));
    for (int i = 0; i < n; ++i) {
        if (anchors[i] == -1) continue;
        columns[i] = basis.column(anchors[i]);
        anchors[i] = i;
    }
    basis = Matrix::fromColumns(columns);
}

void Lineal::compact() {
    const int n = static_cast<int>(anchors.size());
    std::vector<RealVector> kept;
    for (int i = 0; i < n && static_cast<int>(kept.size()) < n; ++i) {
        RealVector column = i < basis.cols() ? basis.column(i) : zeros(basis.rows());
        if (column.isZero()) {
            anchors[i] = -1;
        } else {
            anchors[i] = static_cast<int>(kept.size());
            kept.push_back(std::move(column));
        }
    }
    basis = Matrix::fromColumns(kept);
}

void Lineal::decompose(const RealVector& v, RealVector& projection, RealVector& residual) const {
    if (basis.cols() == 0) {
        // Projection and residual still add up to v.
        RealVector rest = v;
        projection = zeros(v.length());
        residual = std::move(rest);
        return;
    }
    Lineal expanded(*this);
    expanded.expand();
    std::vector<RealVector> columns;
    for (int i = 0; i < expanded.basis.cols(); ++i) columns.push_back(expanded.basis.column(i));
    RealVector rest = vorlakine::residual(chars, v, columns);
    RealVector along = difference(v, rest);
    projection = std::move(along);
    residual = std::move(rest);
}

Lineal Lineal::completed() const {
    Lineal frame(*this);
    // Compared with the coordinate count, not the rows, so that an empty lineal still
    // gets a whole frame.
    const int n = static_cast<int>(anchors.size());
    if (frame.basis.cols() >= n) return frame;
    frame.expand();
    std::vector<RealVector> columns;
    for (int i = 0; i < n; ++i) columns.push_back(frame.basis.column(i));
    for (int i = 0; i < n; ++i) {
        if (!columns[i].isZero()) continue;
        RealVector filler = normalizedAt(chars, vorlakine::residual(chars, unitVector(n, i), columns), i);
        for (int j = 0; j < n && filler.isZero(); ++j)
            if (j != i)
                filler = normalizedAt(chars, vorlakine::residual(chars, unitVector(n, j), columns), i);
        columns[i] = filler;
    }
    frame.basis = Matrix::fromColumns(columns);
    frame.fixSign();
    return frame;
}

// Orthonormalises the projections (or the residuals) of the coordinate unit vectors
// until wanted vectors are found.
Lineal Lineal::orthogonalPart(bool projected, int wanted) const {
    Lineal part(chars);
    const int n = coordinateCount(chars);
    std::vector<RealVector> work(n, zeros(n));
    int found = 0;
    for (int j = 0; j < n && found < wanted; ++j) {
        RealVector along, rest;
        decompose(unitVector(n, j), along, rest);
        RealVector r = vorlakine::residual(chars, projected ? along : rest, work);
        const int a = normableAnchor(chars, r, part.anchors);
        if (a == -1) continue;
        r = normalizedAt(chars, r, a);
        if (r.isZero()) continue;
        work[a] = r;
        part.anchors[a] = a;
        ++found;
    }
    part.basis = Matrix::fromColumns(work);
    part.compact();
    part.fixSign();
    return part;
}

Lineal Lineal::complement() const {
    return orthogonalPart(false, coordinateCount(chars) - basis.cols());
}

Lineal Lineal::canonical() const { return orthogonalPart(true, basis.cols()); }

Lineal remainder(const Lineal& a, const Lineal& b) {
    const int n = coordinateCount(a.chars);
    std::vector<RealVector> vectors(n, zeros(n));
    for (int i = 0; i < n; ++i) {
        const int k = anchorAt(a.anchors, i);
        if (k == -1) continue;
        RealVector along;
        b.decompose(a.basis.column(k), along, vectors[i]);
    }
    return Lineal(a.chars, Matrix::fromColumns(vectors));
}

// Zassenhaus-style: b's vectors are reduced against a growing basis P while Q tracks the
// part of each reduction that comes from a; what b contributes nothing new to lies in both.
void joinAndMeet(const Lineal& a, const Lineal& b, Lineal& join, Lineal& meet) {
    if (!a.chars.sameChars(b.chars)) return;
    const CharsVector& chars = a.chars;
    const int n = coordinateCount(chars);
    std::vector<RealVector> p(n, zeros(n)), q(n, zeros(n)), x(n, zeros(n));
    std::vector<int> anchors(n, -1);
    for (int i = 0; i < n; ++i) {
        const int k = anchorAt(a.anchors, i);
        if (k == -1) continue;
        p[i] = q[i] = a.basis.column(k);
        anchors[i] = i;
    }
    for (int j = 0; j < n; ++j) {
        const int e = anchorAt(b.anchors, j);
        if (e == -1) continue;
        RealVector v = b.basis.column(e);
        RealVector w = zeros(n);
        for (int i = 0; i < n; ++i) {
            const double t = -chars.relativeProduct(p[i], v, i);
            v = sum(v, p[i].scaled(t));
            w = sum(w, q[i].scaled(t));
        }
        const auto& entries = v.values();
        if (std::all_of(entries.begin(), entries.end(), [](double c) { return std::fabs(c) < 1e-14; })) {
            x[j] = w;
            continue;
        }
        const int h = normableAnchor(chars, v, anchors);
        if (h == -1) continue;
        const double s = 1.0 / std::sqrt(chars.relativeProduct(v, v, h));
        // A norm too small to invert leaves nothing usable.
        if (!std::isfinite(s)) continue;
        p[h] = v.scaled(s);
        q[h] = w.scaled(s);
        anchors[h] = h;
    }
    Lineal joined(chars, Matrix::fromColumns(p));
    Lineal common(chars, Matrix::fromColumns(x));
    join = std::move(joined);
    meet = std::move(common);
}

void decomposePair(const Lineal& a, const Lineal& b, Lineal& join, Lineal& remainderA,
                   Lineal& meet, Lineal& remainderB) {
    if (!a.getChars().sameChars(b.getChars())) return;
    Lineal joined, common;
    joinAndMeet(a, b, joined, common);
    Lineal restA = remainder(a, common);
    Lineal restB = remainder(b, common);
    join = std::move(joined);
    meet = std::move(common);
    remainderA = std::move(restA);
    remainderB = std::move(restB);
}

Matrix gramMatrix(const CharsVector& chars, const Matrix& m) {
    std::vector<int> anchors(m.rows(), -1);
    std::vector<RealVector> vectors;
    std::vector<int> bases;
    for (int j = 0; j < m.cols(); ++j) {
        RealVector column = m.column(j);
        const int a = firstFreeAnchor(chars, column, anchors);
        if (a == -1) continue;
        anchors[a] = a;
        vectors.push_back(std::move(column));
        bases.push_back(a);
    }
    const int count = static_cast<int>(vectors.size());
    std::vector<double> g(static_cast<size_t>(count) * count);
    for (int s = 0; s < count; ++s)
        for (int r = 0; r < count; ++r)
            g[r + static_cast<size_t>(s) * count] = chars.relativeProduct(vectors[r], vectors[s], bases[r]);
    return Matrix(count, count, std::move(g));
}

} // namespace vorlakine
