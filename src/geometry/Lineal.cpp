#include "geometry/Lineal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "geometry/Compensated.h"
#include "geometry/MetricKernel.h"
#include "geometry/Tolerances.h"
#include "geometry/Transform.h"

namespace vorlakine {

namespace {

int coordinateCount(const CharsVector& chars) { return chars.charsSize() + 1; }

bool allFinite(const double* x, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i])) return false;
    return true;
}

// Scaling a point changes nothing projectively; it keeps squares of extreme coordinates
// from overflowing or vanishing. Ordinary coordinates are left exactly as given.
void tameMagnitude(double* x, int n, double& largest) {
    if (largest == 0.0 || (largest > tolerance::smallestMagnitude && largest < tolerance::largestMagnitude)) return;
    for (int i = 0; i < n; ++i) x[i] /= largest;
    largest = 1.0;
}

// Four running maxima, so that the comparisons need not wait for one another. The maximum
// does not depend on the order, and std::max keeps a running value against a NaN entry
// (as the single running maximum did), so the result is the same.
template <int Fixed = 0>
inline double largestOf(const double* v, int count) {
    const int n = Fixed ? Fixed : count;
    double m0 = 0.0, m1 = 0.0, m2 = 0.0, m3 = 0.0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        m0 = std::max(m0, std::fabs(v[i]));
        m1 = std::max(m1, std::fabs(v[i + 1]));
        m2 = std::max(m2, std::fabs(v[i + 2]));
        m3 = std::max(m3, std::fabs(v[i + 3]));
    }
    for (; i < n; ++i) m0 = std::max(m0, std::fabs(v[i]));
    return std::max(std::max(m0, m1), std::max(m2, m3));
}

// Working storage of a size known at compile time, with the interface of ScratchBuffer; its
// entries are written before they are read.
template <std::size_t Entries>
struct FixedStorage {
    FixedStorage(std::size_t, bool) {}
    double* data() { return values.data(); }
    const double* data() const { return values.data(); }
    double& operator[](std::size_t i) { return values[i]; }
    double operator[](std::size_t i) const { return values[i]; }
    std::array<double, Entries> values;
};

// Vectors anchored so far, column a anchored at coordinate a, with the largest entry of
// each column (the size of what subtracting it can leave behind as rounding).
// Each column is also kept multiplied by the coefficients of its anchor, so that most
// relative products with it are plain dot products.
// Fixed, when not 0, is the number of coordinates known at compile time: the loops over the
// few coordinates of small spaces then cost no more than their arithmetic.
template <int Fixed = 0>
struct Frame {
    explicit Frame(int count)
        : n(Fixed ? Fixed : count), columns(static_cast<size_t>(n) * n, 0.0), weighted(static_cast<size_t>(n) * n, false),
          scales(n, false) {}
    int size() const { return Fixed ? Fixed : n; }
    double* column(int a) { return &columns[static_cast<size_t>(a) * size()]; }
    const double* column(int a) const { return &columns[static_cast<size_t>(a) * size()]; }
    void weigh(const MetricTable& metric, int a) {
        const int count = size();
        const double* w = metric.weightsAt(a);
        const double* c = column(a);
        double* out = weighted.data() + static_cast<size_t>(a) * count;
        for (int i = 0; i < count; ++i) out[i] = w[i] * c[i];
    }
    // As metric.product(v, column(a), a): the coefficient 1, -1 or 0 of a term multiplies
    // exactly, whether it is applied to the entry of the column or to the entries' product.
    // terms receives the sum of the terms' magnitudes, the scale of the product's rounding.
    double productWith(const MetricTable& metric, const double* v, int a, double& terms) const {
        const int count = size();
        const double* c = weighted.data() + static_cast<size_t>(a) * count;
        terms = 0.0;
        for (int i = 0; i < count; ++i) terms += std::fabs(v[i] * c[i]);
        if (!metric.plainAt(a)) {
            const MetricTable::Occupancy occupancy = metric.occupancyAt(v, column(a), a);
            if (occupancy == MetricTable::Occupancy::both) return 0.0;
            if (occupancy == MetricTable::Occupancy::unbounded) return metric.product(v, column(a), a);
        }
        double sum = 0.0;
        for (int i = 0; i < count; ++i) sum += v[i] * c[i];
        return sum;
    }
    // Fixed counts keep the working columns in plain arrays.
    template <std::size_t Entries, std::size_t Inline>
    using Storage = std::conditional_t<Fixed == 0, ScratchBuffer<Inline>, FixedStorage<Entries>>;
    int n;
    std::vector<double> columns;
    Storage<static_cast<std::size_t>(Fixed) * Fixed, 17 * 17> weighted;
    Storage<static_cast<std::size_t>(Fixed), 17> scales;
};

// The modified Gram-Schmidt step of the orthogonalisations: v reduced in turn against the
// columns of the frame, each relative to its anchor; tracked follows along with the columns
// of trackedWork. Returns the largest magnitude involved, the scale of the rounding left in
// v; it is at least 1, the size of the unit vectors the orthogonalisations work on, so that
// a vector made only of rounding stays negligible. sizes[i] grows by the magnitude of what is
// subtracted from entry i (with the rounding of the coefficient), the scale of its rounding;
// subtracted becomes the largest vector subtracted.
template <int Fixed>
double reduce(const MetricTable& metric, double* v, double scale, const Frame<Fixed>& frame,
              const AnchorList& anchors, double* sizes, double& subtracted, double* tracked = nullptr,
              const Frame<Fixed>* trackedWork = nullptr) {
    const int n = frame.size();
    for (int a = 0; a < n; ++a) {
        if (anchors[a] == -1) continue;
        const double* column = frame.column(a);
        double terms = 0.0;
        const double t = frame.productWith(metric, v, a, terms);
        if (t == 0.0) continue;
        scale = std::max(scale, std::fabs(t) * frame.scales[a]);
        subtracted = std::max(subtracted, std::fabs(t) * frame.scales[a]);
        // The column's entries carry rounding of their own, of the size of its largest entry,
        // which the coefficient carries into v.
        const double floor = tolerance::columnRounding * frame.scales[a];
        for (int i = 0; i < n; ++i) {
            v[i] -= t * column[i];
            sizes[i] += terms * std::fabs(column[i]) + std::fabs(t) * floor;
        }
        if (tracked) {
            const double* follower = trackedWork->column(a);
            for (int i = 0; i < n; ++i) tracked[i] -= t * follower[i];
        }
    }
    return scale;
}

// The whole vector is rounding: each entry against what it is made of and against the scale of
// the reduction (the largest vector involved, at least the unit vectors the reductions work on).
bool vanishes(const double* v, int n, const double* sizes, double scale) {
    for (int i = 0; i < n; ++i)
        if (std::fabs(v[i]) > tolerance::reducedEntry * std::max(sizes[i], scale)) return false;
    return true;
}

// Entries within the rounding of the reduction become exact zeros: in a degenerate metric a
// coordinate falsely occupied by rounding would deny the vector its norm at a later base,
// and a norm made of rounding would be blown up to a false direction.
// Each entry is compared with what it is made of (sizes) and with the largest vector subtracted
// from v, whose rounding spreads over every entry; not with v's own largest entry, so that a
// point of coordinates (1: 1e12: 0) keeps its 1. Returns the largest entry kept.
template <int Fixed = 0>
double dropRounding(const MetricTable& metric, double* v, const double* sizes, double subtracted) {
    const int n = Fixed ? Fixed : metric.coordinates();
    for (int i = 0; i < n; ++i) {
        const double size = std::max(sizes[i], subtracted);
        if (std::fabs(v[i]) <= (i < metric.significant() ? tolerance::occupancy : tolerance::reducedEntry) * size) v[i] = 0.0;
    }
    // The entries dropped are zeros now and do not raise the maximum.
    return largestOf<Fixed>(v, n);
}

// The first free coordinate at which v can be normed: its norm there is above the span
// tolerance, relative to the scale of the reduction. Its norm is left in norm.
// As metric.product(u, v, base) for a base among the coordinates, with the sum over a
// count known at compile time when Fixed is not 0.
template <int Fixed>
double productAt(const MetricTable& metric, const double* u, const double* v, int base) {
    if (Fixed == 0) return metric.product(u, v, base);
    if (!metric.plainAt(base)) {
        const MetricTable::Occupancy occupancy = metric.occupancyAt(u, v, base);
        if (occupancy == MetricTable::Occupancy::both) return 0.0;
        if (occupancy == MetricTable::Occupancy::unbounded) return metric.product(u, v, base);
    }
    const double* w = metric.weightsAt(base);
    double sum = 0.0;
    for (int i = 0; i < Fixed; ++i) sum += w[i] * (u[i] * v[i]);
    return sum;
}

// The relative norm of v at base with compensated products.
double compensatedNorm(const MetricTable& metric, const double* v, int base) {
    const int n = metric.coordinates();
    if (!metric.plainAt(base) && metric.occupancyAt(v, v, base) == MetricTable::Occupancy::both) return 0.0;
    const double* w = metric.weightsAt(base);
    CompensatedSum sum;
    for (int i = 0; i < n; ++i)
        if (w[i] != 0.0 && std::isfinite(v[i])) sum.addProduct(w[i] * v[i], v[i]);
    return sum.value();
}

// True when v, a result of arithmetic, has at no coordinate a norm above the rounding of its
// terms.
bool nullWithinRounding(const MetricTable& metric, const double* v) {
    const int n = metric.coordinates();
    for (int a = 0; a < n; ++a) {
        if (!metric.plainAt(a) && metric.occupancyAt(v, v, a) == MetricTable::Occupancy::both) continue;
        const double* w = metric.weightsAt(a);
        double terms = 0.0;
        for (int i = 0; i < n; ++i) terms += std::fabs(w[i]) * v[i] * v[i];
        if (compensatedNorm(metric, v, a) > tolerance::null * terms) return false;
    }
    return true;
}

template <int Fixed = 0>
int normableAnchorOf(const MetricTable& metric, const double* v, const AnchorList& anchors,
                     double scale, double& norm) {
    const double tolerance = tolerance::span * scale * scale;
    // A fixed count is the metric's, which is the anchors' count as well.
    const int n = Fixed ? Fixed : std::min(metric.coordinates(), static_cast<int>(anchors.size()));
    for (int a = 0; a < n; ++a) {
        if (anchors[a] != -1) continue;
        norm = productAt<Fixed>(metric, v, v, a);
        // Far from the origin or near the absolute the norm is a small difference of large
        // squares, which a plain sum gets wrong; compensated products keep it.
        if (std::fabs(norm) < tolerance::cancellation * scale * scale) norm = compensatedNorm(metric, v, a);
        if (norm > tolerance && norm > 0.0) return a;
    }
    return -1;
}

int normableAnchor(const CharsVector& chars, const RealVector& v, const AnchorList& anchors) {
    if (v.length() != coordinateCount(chars)) return -1;
    double norm = 0.0;
    return normableAnchorOf(*MetricTable::of(chars), v.values().data(), anchors,
                            std::max(1.0, largestOf(v.values().data(), v.length())), norm);
}

// Stores v with norm 1 at a as column a and takes the anchor; false (and nothing taken)
// when the norm cannot be inverted. largest is v's largest entry.
template <int Fixed>
bool anchorColumn(const MetricTable& metric, const double* v, double norm, double largest, Frame<Fixed>& frame,
                  AnchorList& anchors, int a) {
    const int n = frame.size();
    // A vector already of norm 1 up to the rounding of its terms (a point as the model holds
    // it) is kept exactly: rescaling a point near the absolute would move it.
    double terms = 0.0;
    const double* w = metric.weightsAt(a);
    for (int i = 0; i < n; ++i) terms += std::fabs(w[i]) * v[i] * v[i];
    const double s = std::fabs(norm - 1.0) <= tolerance::unitNorm * terms ? 1.0 : 1.0 / std::sqrt(norm);
    if (!std::isfinite(s)) return false;
    double* column = frame.column(a);
    for (int i = 0; i < n; ++i) column[i] = v[i] * s;
    frame.scales[a] = largest * s;
    frame.weigh(metric, a);
    anchors[a] = a;
    return true;
}

// Reduces v (finite, scale its largest entry but at least 1) against the frame, drops the
// rounding and anchors what is left; the anchor or -1.
template <int Fixed>
int addToFrame(const MetricTable& metric, double* v, double scale, Frame<Fixed>& frame,
               AnchorList& anchors) {
    const int n = frame.size();
    ScratchBuffer<17> sizes(n, false);
    for (int i = 0; i < n; ++i) sizes[i] = std::fabs(v[i]);
    double subtracted = 0.0;
    scale = reduce(metric, v, scale, frame, anchors, sizes.data(), subtracted);
    const double largest = dropRounding<Fixed>(metric, v, sizes.data(), subtracted);
    if (largest == 0.0) return -1;
    double norm = 0.0;
    const int a = normableAnchorOf<Fixed>(metric, v, anchors, scale, norm);
    return (a != -1 && anchorColumn(metric, v, norm, largest, frame, anchors, a)) ? a : -1;
}

std::vector<RealVector> unflatten(const std::vector<double>& flat, int n) {
    std::vector<RealVector> columns;
    for (size_t j = 0; j * n < flat.size(); ++j)
        columns.emplace_back(std::vector<double>(flat.begin() + j * n, flat.begin() + (j + 1) * n));
    return columns;
}

int anchorAt(const AnchorList& anchors, int i) {
    return (i >= 0 && i < static_cast<int>(anchors.size())) ? anchors[i] : -1;
}

} // namespace

RealVector normalizedAt(const CharsVector& chars, const RealVector& v, int base) {
    const double q = chars.relativeProduct(v, v, base);
    if (q > tolerance::span) return v.scaled(1.0 / std::sqrt(q));
    return zeros(v.length());
}

RealVector residual(const CharsVector& chars, const RealVector& v,
                    const std::vector<RealVector>& columns) {
    RealVector r = v;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        r = difference(r, columns[i].scaled(chars.relativeProduct(r, columns[i], i)));
    return r;
}


Lineal::Lineal(const CharsVector& chars)
    : anchors(coordinateCount(chars), -1), chars(chars) {}

// Modified Gram-Schmidt with relative products, on one buffer: column a of work holds the
// vector anchored at coordinate a.
Lineal::Lineal(const CharsVector& chars, const Matrix& points) : Lineal(chars) {
    span(points, coordinateCount(chars));
}

namespace {

// The columns of points orthonormalised into a frame of n = Fixed (or metric) coordinates,
// at most limit of them; the basis with its columns sorted by anchor.
template <int Fixed>
Matrix spannedBasis(const MetricTable& metric, const Matrix& points, int limit, AnchorList& anchors) {
    const int n = Fixed ? Fixed : metric.coordinates();
    Frame<Fixed> frame(n);
    std::vector<double>& work = frame.columns;
    ScratchBuffer<17> buffer(n, false);
    double* const v = buffer.data();
    // Longer points have relative products of 0 and are never anchored; shorter ones
    // count as padded with zeros.
    const int columnCount = points.rows() <= n ? points.cols() : 0;
    int found = 0;
    const double* given = points.values().data();
    // A point whose residual found no anchor may find one once later points have taken theirs:
    // such points are tried again until a pass anchors nothing, so that the span does not
    // depend on the order of the points.
    std::vector<int> waiting;
    auto tryPoint = [&](int p) {
        const double* point = given + static_cast<size_t>(p) * points.rows();
        if (points.rows() == n) {
            for (int i = 0; i < n; ++i) v[i] = point[i];
        } else {
            std::copy_n(point, points.rows(), v);
            std::fill(v + points.rows(), v + n, 0.0);
        }
        // A point with a non-finite coordinate adds nothing.
        double largest = largestOf<Fixed>(v, n);
        if (!std::isfinite(largest)) return false;
        tameMagnitude(v, n, largest);
        return addToFrame(metric, v, std::max(1.0, largest), frame, anchors) != -1;
    };
    for (int p = 0; p < columnCount && found < limit; ++p) {
        if (tryPoint(p))
            ++found;
        else
            waiting.push_back(p);
    }
    for (bool progress = found > 0; progress && found < limit && !waiting.empty();) {
        progress = false;
        for (std::size_t w = 0; w < waiting.size() && found < limit;) {
            if (tryPoint(waiting[w])) {
                ++found;
                progress = true;
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(w));
            } else {
                ++w;
            }
        }
    }
    int kept = 0;
    for (int a = 0; a < n; ++a) {
        if (anchors[a] == -1) continue;
        if (kept != a)
            std::copy_n(&work[static_cast<size_t>(a) * n], n, &work[static_cast<size_t>(kept) * n]);
        anchors[a] = kept++;
    }
    work.resize(static_cast<size_t>(kept) * n);
    return kept > 0 ? Matrix(n, kept, std::move(work)) : Matrix();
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
    const int a = normableAnchor(chars, point, anchors);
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
        const double x = basis.values()[i];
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
    const std::shared_ptr<const MetricTable> table = MetricTable::of(chars);
    const MetricTable& metric = *table;
    Frame frame(n);
    int found = 0;
    for (int j = 0; j < n && found < wanted; ++j) {
        RealVector along, rest;
        decompose(unitVector(n, j), along, rest);
        std::vector<double> r = (projected ? along : rest).values();
        r.resize(n, 0.0);
        if (!allFinite(r.data(), n)) continue;
        // The rounding of the decomposition is that of the unit vector.
        if (addToFrame(metric, r.data(), std::max(1.0, largestOf(r.data(), n)), frame, part.anchors) != -1) ++found;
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
    const std::shared_ptr<const MetricTable> table = MetricTable::of(chars);
    const MetricTable& metric = *table;
    Frame p(n), q(n);
    std::vector<double> x(static_cast<size_t>(n) * n, 0.0);
    AnchorList anchors(n, -1);
    for (int i = 0; i < n; ++i) {
        const int k = anchorAt(a.anchors, i);
        if (k == -1) continue;
        for (int r = 0; r < n; ++r) p.column(i)[r] = q.column(i)[r] = a.basis.get(r, k);
        p.scales[i] = largestOf(p.column(i), n);
        p.weigh(metric, i);
        anchors[i] = i;
    }
    for (int j = 0; j < n; ++j) {
        const int e = anchorAt(b.anchors, j);
        if (e == -1) continue;
        std::vector<double> v(n), w(n, 0.0), sizes(n);
        for (int r = 0; r < n; ++r) v[r] = b.basis.get(r, e);
        if (!allFinite(v.data(), n)) continue;
        for (int r = 0; r < n; ++r) sizes[r] = std::fabs(v[r]);
        double subtracted = 0.0;
        double scale = reduce(metric, v.data(), std::max(1.0, largestOf(v.data(), n)), p, anchors, sizes.data(),
                              subtracted, w.data(), &q);
        // Where the reduction cancelled most of v, the rounding of the large terms spoils
        // its orthogonality to the basis; a second pass restores it ("twice is enough"),
        // while the rounding left in v stays that of the first.
        const double left = largestOf(v.data(), n);
        if (left < 0.1 * scale && left > tolerance::reducedEntry * scale)
            reduce(metric, v.data(), scale, p, anchors, sizes.data(), subtracted, w.data(), &q);
        if (vanishes(v.data(), n, sizes.data(), scale)) {
            // A common vector that is null up to its rounding lies on the absolute: it has no
            // unit vector, and a norm of rounding would blow it up to a false point.
            if (!nullWithinRounding(metric, w.data()))
                std::copy(w.begin(), w.end(), x.begin() + static_cast<size_t>(j) * n);
            continue;
        }
        const double largest = dropRounding(metric, v.data(), sizes.data(), subtracted);
        double norm = 0.0;
        const int h = normableAnchorOf(metric, v.data(), anchors, scale, norm);
        if (h == -1 || !anchorColumn(metric, v.data(), norm, largest, p, anchors, h)) continue;
        const double s = 1.0 / std::sqrt(norm);
        for (int r = 0; r < n; ++r) q.column(h)[r] = w[r] * s;
    }
    Lineal joined(chars, Matrix(n, n, std::move(p.columns)));
    Lineal common(chars, Matrix(n, n, std::move(x)));
    join = std::move(joined);
    meet = std::move(common);
}

namespace {

// The part of a orthogonal to the meet m, which lies in a: it has exactly dim a - dim m
// dimensions. The meet carries the rounding of its reduction, so the residuals of a's
// vectors that should vanish may come out just above the tolerance; the largest residuals
// are taken first and only as many as the dimensions left.
std::vector<RealVector> residualsByLength(const Lineal& a, const Lineal& m) {
    std::vector<RealVector> rests;
    for (int j = 0; j <= a.dimension(); ++j) {
        RealVector along, rest;
        m.decompose(a.basisVector(j), along, rest);
        rests.push_back(std::move(rest));
    }
    auto largest = [](const RealVector& v) {
        double l = 0.0;
        for (double x : v.values()) l = std::max(l, std::fabs(x));
        return l;
    };
    std::stable_sort(rests.begin(), rests.end(),
                     [&](const RealVector& x, const RealVector& y) { return largest(x) > largest(y); });
    return rests;
}

} // namespace

void decomposePair(const Lineal& a, const Lineal& b, Lineal& join, Lineal& remainderA,
                   Lineal& meet, Lineal& remainderB) {
    if (!a.chars.sameChars(b.chars)) return;
    Lineal joined, common;
    joinAndMeet(a, b, joined, common);
    Lineal restA(a.chars), restB(a.chars);
    restA.span(Matrix::fromColumns(residualsByLength(a, common)), a.dimension() - common.dimension());
    restB.span(Matrix::fromColumns(residualsByLength(b, common)), b.dimension() - common.dimension());
    join = std::move(joined);
    meet = std::move(common);
    remainderA = std::move(restA);
    remainderB = std::move(restB);
}

Matrix gramMatrix(const CharsVector& chars, const Matrix& m) {
    AnchorList anchors(m.rows(), -1);
    std::vector<RealVector> vectors;
    std::vector<int> bases;
    for (int j = 0; j < m.cols(); ++j) {
        RealVector column = m.column(j);
        // Anchored where it can be normed, as in the orthogonalisations: rounding in a
        // coordinate the vector should not occupy would otherwise give it a norm of ~0.
        const int a = normableAnchor(chars, column, anchors);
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
