#include "geometry/Lineal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "geometry/Compensated.h"
#include "geometry/MetricKernel.h"
#include "geometry/RealEigenvalues.h"
#include "geometry/SpanFrame.h"
#include "geometry/Tolerances.h"
#include "geometry/Transform.h"

namespace vorlakine {

using namespace spanning;

Lineal::Lineal(const CharsVector& chars)
    : anchors(coordinateCount(chars), -1), chars(chars) {}

// Modified Gram-Schmidt with relative products, on one buffer: column a of work holds the
// vector anchored at coordinate a.
Lineal::Lineal(const CharsVector& chars, const Matrix& points) : Lineal(chars) {
    span(points, coordinateCount(chars));
}

namespace {

// A basis (count entries, its first column the first n) and its negation are the same lineal:
// the one whose first nonzero entry is positive is kept. A NaN also ends the search, without
// negation.
void flipToPositive(double* basis, int n, size_t count) {
    for (int i = 0; i < n; ++i) {
        const double x = basis[i];
        if (x == 0.0) continue;
        if (x < 0.0)
            for (size_t e = 0; e < count; ++e) basis[e] = -basis[e];
        return;
    }
}

// How far beyond its unit norm at base a point's coordinates go: its largest entry against the
// root of its norm there (about cosh r for a point r from the origin of a hyperbolic space);
// infinite where it has no norm there.
double scaleAt(const MetricTable& metric, const double* point, int n, int base) {
    const double norm = compensatedNorm(metric, point, base);
    if (!(norm > 0.0)) return std::numeric_limits<double>::infinity();
    return largestOf(point, n) / std::sqrt(norm);
}

// The point of the span of m independent points (n coordinates each) nearest the origin of base:
// the projection of the base's unit vector, as a combination of the points themselves. So it lies
// in their span to the rounding of its terms, whatever the rounding of the coefficients (that
// only moves it along the span); its scale counts those terms against its norm. False where the
// points' Gram matrix at base is singular (a degenerate form there) or the point has no norm.
bool nearestTheOrigin(const MetricTable& metric, const double* points, int n, int m, int base,
                      std::vector<double>& point, double& scale) {
    if (!metric.plainAt(base)) return false;
    const double* w = metric.weightsAt(base);
    std::vector<double> gram(static_cast<std::size_t>(m) * m), coefficients(m);
    for (int i = 0; i < m; ++i) {
        const double* p = points + static_cast<std::size_t>(i) * n;
        coefficients[i] = w[base] * p[base];
        for (int j = 0; j < m; ++j) {
            const double* q = points + static_cast<std::size_t>(j) * n;
            CompensatedSum sum;
            for (int r = 0; r < n; ++r) sum.addProduct(w[r] * p[r], q[r]);
            gram[static_cast<std::size_t>(i) * m + j] = sum.value();
        }
    }
    if (!solveLinear(gram, coefficients, m, 1)) return false;
    point.assign(n, 0.0);
    std::vector<double> terms(n, 0.0);
    for (int j = 0; j < m; ++j)
        for (int r = 0; r < n; ++r) {
            const double x = coefficients[j] * points[static_cast<std::size_t>(j) * n + r];
            point[r] += x;
            terms[r] += std::fabs(x);
        }
    const double norm = compensatedNorm(metric, point.data(), base);
    if (!(norm > 0.0)) return false;
    scale = largestOf(terms.data(), n) / std::sqrt(norm);
    return std::isfinite(scale);
}

// The first column and one after it both exceed their unit norm by far: the later columns are as
// large as the point the span started at (in a Euclidean space, where they are directions, they
// are not).
template <int Fixed, class Columns>
bool startsFar(const SpanFrame<Fixed, Columns>& frame) {
    if (frame.builtCount < 2 || !(frame.scales[frame.built[0]] > tolerance::farColumn)) return false;
    for (int k = 1; k < frame.builtCount; ++k)
        if (frame.scales[frame.built[k]] > tolerance::farColumn) return true;
    return false;
}

// A unit vector orthogonal to a point r from the origin has entries near e^r: started at a far
// point, a lineal's later columns are as large, and their rounding moves the lineal near the
// origin by about 1e-16 e^(2r) (a line through points 14 and 2 from the origin, started at the
// far one, is 1e-6 off the points). The span starts again at the given point nearest the origin
// (the first of equals) or, where that is far as well and the points are independent, at the
// lineal's own point nearest the origin, so that the columns are of that point's size. Kept only
// where it spans the same anchors.
template <int Fixed, class Columns>
[[gnu::noinline]] void startNearestTheOrigin(const MetricTable& metric, const Matrix& points, int limit,
                                             SpanFrame<Fixed, Columns>& frame, AnchorList& anchors) {
    const int n = frame.size(), count = points.cols(), base = frame.built[0], kept = frame.builtCount;
    if (points.rows() != n) return;
    const double* given = points.values().data();
    auto pointAt = [&](int p) { return given + static_cast<std::size_t>(p) * n; };
    int nearest = 0;
    double least = std::numeric_limits<double>::infinity();
    for (int p = 0; p < count; ++p) {
        const double largest = largestOf(pointAt(p), n);
        if (!(largest > tolerance::smallestMagnitude && largest < tolerance::largestMagnitude)) return;
        const double scale = scaleAt(metric, pointAt(p), n, base);
        if (scale < least) {
            least = scale;
            nearest = p;
        }
    }
    // The start, then the given points in their order (but the one that starts).
    std::vector<double> start;
    double scale = 0.0;
    const bool foot = least > tolerance::farColumn && count == kept &&
                      nearestTheOrigin(metric, given, n, count, base, start, scale) && scale < least;
    if (!foot) {
        if (nearest == 0) return;
        start.assign(pointAt(nearest), pointAt(nearest + 1));
    }
    for (int p = 0; p < count; ++p)
        if (foot || p != nearest) start.insert(start.end(), pointAt(p), pointAt(p + 1));
    SpanFrame<Fixed, Columns> other(n);
    other.ordered = true;
    AnchorList otherAnchors(n, -1);
    const int starts = static_cast<int>(start.size()) / n;
    if (spanInto(metric, start.data(), n, starts, foot ? kept : limit, other, otherAnchors) != kept) return;
    for (int a = 0; a < n; ++a)
        if ((anchors[a] == -1) != (otherAnchors[a] == -1)) return;
    frame = other;
    anchors = otherAnchors;
}

// The columns of points orthonormalised into a frame of n = Fixed (or metric) coordinates,
// at most limit of them; the basis with its columns sorted by anchor and the sign a lineal's
// basis has. The frame is worked on in stack storage for spaces of up to 16 dimensions; the
// basis takes exactly the columns kept.
template <int Fixed>
Matrix spannedBasis(const MetricTable& metric, const Matrix& points, int limit, AnchorList& anchors) {
    const int n = Fixed ? Fixed : metric.coordinates();
    // Only anchored columns are read, so the columns start uncleared where their count is known.
    using Columns = std::conditional_t<Fixed == 0, ScratchBuffer<17 * 17>,
                                       FixedStorage<static_cast<std::size_t>(Fixed) * Fixed>>;
    SpanFrame<Fixed, Columns> frame(n);
    frame.ordered = true;
    spanInto(metric, points.values().data(), points.rows(), points.cols(), limit, frame, anchors);
    if (startsFar(frame)) startNearestTheOrigin(metric, points, limit, frame, anchors);
    double* const work = frame.columns.data();
    int kept = 0;
    for (int a = 0; a < n; ++a) {
        if (anchors[a] == -1) continue;
        if (kept != a) std::copy_n(work + static_cast<size_t>(a) * n, n, work + static_cast<size_t>(kept) * n);
        anchors[a] = kept++;
    }
    if (kept == 0) return Matrix();
    const size_t count = static_cast<size_t>(kept) * n;
    flipToPositive(work, n, count);
    return Matrix(n, kept, std::vector<double>(work, work + count));
}

} // namespace

Lineal Lineal::spannedGenerally(const CharsVector& chars, const Matrix& points) {
    Lineal l(chars);
    l.span(points, coordinateCount(chars), true);
    return l;
}

void Lineal::span(const Matrix& points, int limit, bool general) {
    const std::shared_ptr<const MetricTable> table = MetricTable::of(chars);
    const MetricTable& metric = *table;
    switch (general ? 0 : metric.coordinates()) {
    case 2: basis = spannedBasis<2>(metric, points, limit, anchors); break;
    case 3: basis = spannedBasis<3>(metric, points, limit, anchors); break;
    case 4: basis = spannedBasis<4>(metric, points, limit, anchors); break;
    case 5: basis = spannedBasis<5>(metric, points, limit, anchors); break;
    case 6: basis = spannedBasis<6>(metric, points, limit, anchors); break;
    case 7: basis = spannedBasis<7>(metric, points, limit, anchors); break;
    case 8: basis = spannedBasis<8>(metric, points, limit, anchors); break;
    case 9: basis = spannedBasis<9>(metric, points, limit, anchors); break;
    default: basis = spannedBasis<0>(metric, points, limit, anchors); break;
    }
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
    if (point.length() == coordinateCount(chars)) span(Matrix::fromColumns({point}), 1);
    // A point without a unit vector keeps its one (empty) column, as callers count on.
    if (basis.cols() == 0) basis = Matrix(0, 1);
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
        const double x = basis.values()[i];
        // A NaN also ends the search, without negation.
        if (x != 0.0) {
            if (x < 0.0) basis = -basis;
            return;
        }
    }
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
    const int n = static_cast<int>(anchors.size());
    if (v.length() <= n && basis.rows() == n && allFinite(v.values().data(), v.length())) {
        // The same reduction on one buffer: v (padded with zeros, as the reduction pads it)
        // against the basis vector anchored at each coordinate in turn.
        const std::shared_ptr<const MetricTable> table = MetricTable::of(chars);
        std::vector<double> rest(v.values());
        rest.resize(n, 0.0);
        ScratchBuffer<17> sizes(n, false);
        for (int r = 0; r < n; ++r) sizes[r] = std::fabs(rest[r]);
        double subtracted = 0.0;
        for (int i = 0; i < n; ++i) {
            if (anchors[i] == -1) continue;
            const double* column = basis.values().data() + static_cast<size_t>(anchors[i]) * n;
            const double t = table->product(rest.data(), column, i);
            const double* w = table->weightsAt(i);
            double terms = 0.0;
            for (int r = 0; r < n; ++r) terms += std::fabs(w[r] * column[r] * rest[r]);
            if (t != 0.0) subtracted = std::max(subtracted, std::fabs(t) * largestOf(column, n));
            for (int r = 0; r < n; ++r) {
                rest[r] -= t * column[r];
                sizes[r] += terms * std::fabs(column[r]);
            }
        }
        // What the subtractions leave within their rounding is no part of the residual: in a
        // coordinate the residual should not occupy it would deny the residual its norm.
        dropRounding(*table, rest.data(), sizes.data(), subtracted);
        std::vector<double> along(n);
        for (int r = 0; r < n; ++r) along[r] = v.vectorGet(r) - rest[r];
        projection = RealVector(std::move(along));
        residual = RealVector(std::move(rest));
        return;
    }
    // A vector of another space, or one that cannot be reduced, keeps all of itself as residual.
    projection = zeros(v.length());
    residual = v;
}

// Each free coordinate gets a filler from the unit vectors, its own first, reduced against the
// frame so far and normed at that coordinate.
Lineal Lineal::completed() const {
    Lineal frame(*this);
    // Compared with the coordinate count, not the rows, so that an empty lineal still
    // gets a whole frame.
    const int n = static_cast<int>(anchors.size());
    if (frame.basis.cols() >= n) return frame;
    const std::shared_ptr<const MetricTable> table = MetricTable::of(chars);
    const MetricTable& metric = *table;
    SpanFrame<> work(n);
    AnchorList taken(n, -1);
    for (int i = 0; i < n; ++i) {
        const int k = anchorAt(anchors, i);
        if (k == -1) continue;
        for (int r = 0; r < n; ++r) work.column(i)[r] = basis.get(r, k);
        work.scales[i] = largestOf(work.column(i), n);
        work.weigh(metric, i);
        taken[i] = i;
    }
    ScratchBuffer<17> v(n), sizes(n);
    for (int i = 0; i < n; ++i) {
        if (taken[i] != -1) continue;
        for (int j = 0; j < n; ++j) {
            const int e = j == 0 ? i : (j <= i ? j - 1 : j);
            std::fill_n(v.data(), n, 0.0);
            std::fill_n(sizes.data(), n, 0.0);
            v[e] = sizes[e] = 1.0;
            double subtracted = 0.0;
            reduce(metric, v.data(), 1.0, work, taken, sizes.data(), subtracted);
            const double norm = productAt<0>(metric, v.data(), v.data(), i);
            if (norm > tolerance::span &&
                anchorColumn(metric, v.data(), norm, largestOf(v.data(), n), work, taken, i))
                break;
        }
    }
    frame.anchors = AnchorList(n, -1);
    for (int i = 0; i < n; ++i) frame.anchors[i] = taken[i] == -1 ? -1 : i;
    frame.basis = Matrix(n, n, std::move(work.columns));
    frame.fixSign();
    return frame;
}

// Orthonormalises the projections (or the residuals) of the coordinate unit vectors
// until wanted vectors are found.
Lineal Lineal::orthogonalPart(bool projected, int wanted) const {
    Lineal part(chars);
    const int n = coordinateCount(chars);
    const std::shared_ptr<const MetricTable> table = MetricTable::of(chars);
    const MetricTable& metric = *table;
    SpanFrame frame(n);
    std::vector<double> left(n);
    int found = 0;
    for (int j = 0; j < n && found < wanted; ++j) {
        RealVector along, rest;
        decompose(unitVector(n, j), along, rest);
        std::vector<double> r = (projected ? along : rest).values();
        r.resize(n, 0.0);
        if (!allFinite(r.data(), n)) continue;
        // The rounding of the decomposition is that of the unit vector.
        if (addToFrame(metric, r.data(), left.data(), std::max(1.0, largestOf(r.data(), n)), frame, part.anchors) != -1)
            ++found;
    }
    part.basis = Matrix::fromColumns(unflatten(frame.columns, n));
    part.compact();
    part.fixSign();
    return part;
}

Lineal Lineal::complement() const {
    return orthogonalPart(false, coordinateCount(chars) - basis.cols());
}

Lineal Lineal::canonical() const { return orthogonalPart(true, basis.cols()); }

} // namespace vorlakine
