#include "geometry/Lineal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/BasisFrame.h"
#include "geometry/GivenPoints.h"
#include "geometry/LevelSpan.h"
#include "geometry/MetricKernel.h"
#include "geometry/PairDecomposition.h"
#include "geometry/SpanFrame.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

using namespace spanning;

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

namespace {

// The working frames of the pair live on the stack for small spaces, as the lineals' bases do not;
// Fixed is the number of coordinates when known at compile time, as in the spans of lineals.
template <int Fixed>
using StackFrame = SpanFrame<Fixed, ScratchBuffer<BasisFrame::inlineCoordinates * BasisFrame::inlineCoordinates>>;
using Coordinates = ScratchBuffer<BasisFrame::inlineCoordinates>;

bool allZero(const double* x, int count) {
    return std::all_of(x, x + count, [](double e) { return e == 0.0; });
}

// Column k of a basis as n coordinates, padded with zeros as the orthogonalisations pad.
void readColumn(const Matrix& basis, int k, int n, double* out) {
    if (basis.rows() == n && k >= 0 && k < basis.cols()) {
        std::copy_n(basis.values().data() + static_cast<size_t>(k) * n, n, out);
        return;
    }
    for (int r = 0; r < n; ++r) out[r] = basis.get(r, k);
}

// Two points as given, joined through their minors (GivenPoints.h) into the frame's columns
// (zeros) and common. False, with nothing written, unless both are points whose product at the
// first one's anchor is the plain weighted sum: the general reduction takes the rest. Out of
// line, so that the general reduction stays as the compiler makes it.
[[gnu::noinline]] bool reduceGivenPoints(const MetricTable& metric, const Lineal& a, const Lineal& b, double* columns,
                                         double* common) {
    const Matrix &A = a.basisColumns(), &B = b.basisColumns();
    const int n = metric.coordinates();
    if (A.cols() != 1 || B.cols() != 1 || A.rows() != n || B.rows() != n) return false;
    const AnchorList& anchored = a.anchorList();
    const int i = static_cast<int>(std::find(anchored.begin(), anchored.end(), 0) - anchored.begin());
    return joinGivenPoints(metric, A.values().data(), i, B.values().data(), columns, common);
}

// Whether v, reduced twice against the frame's columns, is only the rounding of its reductions.
// The bound that the reduction carries adds each column's share of the rounding up by magnitude;
// but what the first pass left along the columns the second has taken out, and what remains is
// the rounding seen through the projector onto the columns' complement, whose entries cancel
// where the columns' own do not (a line far from the origin that passes near it: its unit
// vectors have entries near e^r, its projector entries of the size of the line's nearest point).
// The projector is summed before its magnitude is taken.
template <int Fixed, class Columns>
bool vanishesThroughProjector(const SpanFrame<Fixed, Columns>& p, const AnchorList& anchors,
                                                const double* v, const double* sizes, const double* moved,
                                                double scale) {
    const int n = p.size();
    Coordinates carried(n, false);
    for (int i = 0; i < n; ++i) {
        double through = 0.0;
        for (int k = 0; k < n; ++k) {
            double entry = 0.0;
            for (int a = 0; a < n; ++a)
                if (anchors[a] != -1) entry += p.column(a)[i] * p.weighted[static_cast<size_t>(a) * n + k];
            through += std::fabs(entry) * moved[k];
        }
        carried[i] = through;
    }
    return vanishes(v, n, sizes, carried.data(), scale);
}

// Whether v, taken for common by the plain bound, is: only where it was reduced twice does the
// projector's bound apply.
template <int Fixed, class Columns>
[[gnu::noinline]] bool commonAfterAll(const SpanFrame<Fixed, Columns>& p, const AnchorList& anchors, const double* v,
                                      const double* sizes, const double* moved, double scale, bool twice) {
    return !twice || vanishesThroughProjector(p, anchors, v, sizes, moved, scale);
}

// Zassenhaus-style: b's vectors are reduced against a growing basis p while q tracks the part
// of each reduction that comes from a; what b contributes nothing new to lies in both and becomes
// column j of common. The vectors of the lineal with fewer of them are reduced against the
// other's: a point far out reduced against a line keeps its size, while the line's vectors
// reduced against the point would be differences of products of its size.
template <int Fixed, class Columns>
void reduceJointly(const MetricTable& metric, const Lineal& a, const Lineal& b, SpanFrame<Fixed, Columns>& p,
                   double* common) {
    if (b.basisColumns().cols() > a.basisColumns().cols()) {
        reduceJointly(metric, b, a, p, common);
        return;
    }
    const int n = p.size();
    StackFrame<Fixed> q(n);
    AnchorList anchors(n, -1);
    // The one column of a point is the point as given, or scaled, which rounds each entry by a
    // part of itself only: no rounding of its largest entry spreads over the others, so that a
    // separation of 1e-18 of the coordinates stays one. The columns of a larger lineal are made
    // by arithmetic.
    const bool aGiven = a.basisColumns().cols() == 1, bGiven = b.basisColumns().cols() == 1;
    for (int i = 0; i < n; ++i) {
        const int k = anchorAt(a.anchorList(), i);
        if (k == -1) continue;
        readColumn(a.basisColumns(), k, n, p.column(i));
        std::copy_n(p.column(i), n, q.column(i));
        p.scales[i] = largestOf(p.column(i), n);
        if (aGiven) p.givenColumn = i;
        p.weigh(metric, i);
        anchors[i] = i;
    }
    Coordinates v(n, false), w(n, false), sizes(n, false);
    for (int j = 0; j < n; ++j) {
        const int e = anchorAt(b.anchorList(), j);
        if (e == -1) continue;
        readColumn(b.basisColumns(), e, n, v.data());
        if (!allFinite(v.data(), n)) continue;
        std::fill_n(w.data(), n, 0.0);
        for (int r = 0; r < n; ++r) sizes[r] = std::fabs(v[r]);
        double subtracted = 0.0;
        ReductionRounding rounding(n);
        const double magnitude = std::max(1.0, largestOf(v.data(), n)), own = bGiven ? 0.0 : magnitude;
        double scale =
            reduce(metric, v.data(), magnitude, p, anchors, sizes.data(), subtracted, w.data(), &q, &rounding);
        // Where the reduction cancelled most of v, the rounding of the large terms spoils
        // its orthogonality to the basis; a second pass restores it ("twice is enough"),
        // while the rounding left in v stays that of the first.
        const double left = largestOf(v.data(), n);
        const bool again = left < 0.1 * scale && left > tolerance::reducedEntry * scale;
        if (again) reduce(metric, v.data(), scale, p, anchors, sizes.data(), subtracted, w.data(), &q, &rounding);
        // Against what v is made of and the rounding its own entries and the columns carry.
        if (vanishes(v.data(), n, sizes.data(), rounding.carried.data(), std::max(own, subtracted)) &&
            commonAfterAll(p, anchors, v.data(), sizes.data(), rounding.moved.data(), std::max(own, subtracted), again)) {
            // A common vector that is null up to its rounding lies on the absolute: it has no
            // unit vector, and a norm of rounding would blow it up to a false point.
            if (!nullWithinRounding(metric, w.data())) std::copy_n(w.data(), n, common + static_cast<size_t>(j) * n);
            continue;
        }
        dropRounding<Fixed>(metric, v.data(), sizes.data(), subtracted);
        double norm = 0.0;
        const int h = normableAnchorOf<Fixed>(metric, v.data(), anchors, scale, norm, rounding.moved.data());
        if (h == -1 || !anchorColumn(metric, v.data(), norm, largestOf<Fixed>(sizes.data(), n), p, anchors, h))
            continue;
        const double s = 1.0 / std::sqrt(norm);
        for (int r = 0; r < n; ++r) q.column(h)[r] = w[r] * s;
    }
}

// The span of count points of rows entries each, at most limit of them, in anchor order and
// with the sign a lineal's basis has.
template <int Fixed>
void spanFrame(const MetricTable& metric, const double* points, int rows, int count, int limit, BasisFrame& out) {
    const int n = out.coordinates();
    StackFrame<Fixed> frame(n);
    frame.ordered = true;
    AnchorList anchors(n, -1);
    spanInto(metric, points, rows, count, limit, frame, anchors);
    for (int a = 0; a < n; ++a)
        if (anchors[a] != -1) out.append(frame.column(a), a);
    out.fixSign();
}

// v less its projection onto the frame, as Lineal::decompose gives the residual: what the
// subtractions leave within their rounding is no part of it, since in a coordinate the residual
// should not occupy it would deny the residual its norm.
template <int Fixed>
void residualOf(const MetricTable& metric, const BasisFrame& f, const double* v, double* rest) {
    const int n = f.coordinates();
    std::copy_n(v, n, rest);
    if (f.size() == 0 || !allFinite(v, n)) return;
    Coordinates sizes(n, false);
    for (int r = 0; r < n; ++r) sizes[r] = std::fabs(rest[r]);
    double subtracted = 0.0;
    for (int j = 0; j < f.size(); ++j) {
        const double* column = f.column(j);
        const int i = f.anchor(j);
        const double t = productAt<Fixed>(metric, rest, column, i);
        const double* w = metric.weightsAt(i);
        double terms = 0.0;
        for (int r = 0; r < n; ++r) terms += std::fabs(w[r] * column[r] * rest[r]);
        if (t != 0.0) subtracted = std::max(subtracted, std::fabs(t) * largestOf<Fixed>(column, n));
        for (int r = 0; r < n; ++r) {
            rest[r] -= t * column[r];
            sizes[r] += terms * std::fabs(column[r]);
        }
    }
    dropRounding<Fixed>(metric, rest, sizes.data(), subtracted);
    clearLevelsWithinSpan(metric, f, rest, sizes.data());
}

// The part of a orthogonal to the meet m, which lies in a: it has exactly dim a - dim m
// dimensions. The meet carries the rounding of its reduction, so the residuals of a's
// vectors that should vanish may come out just above the tolerance; the largest residuals
// are taken first and only as many as the dimensions left.
template <int Fixed>
void residualsByLength(const MetricTable& metric, const Lineal& a, const BasisFrame& m, BasisFrame& out) {
    const int n = m.coordinates(), count = a.dimension() + 1;
    if (count <= 0 || a.basisColumns().rows() > n) return;
    ScratchBuffer<BasisFrame::inlineCoordinates * BasisFrame::inlineCoordinates> rests(
        static_cast<size_t>(count) * n, false), sorted(static_cast<size_t>(count) * n, false);
    Coordinates v(n, false), largest(count, false);
    ScratchBuffer<BasisFrame::inlineCoordinates, int> order(count, false);
    for (int j = 0; j < count; ++j) {
        readColumn(a.basisColumns(), j, n, v.data());
        double* rest = rests.data() + static_cast<size_t>(j) * n;
        residualOf<Fixed>(metric, m, v.data(), rest);
        double l = 0.0;
        for (int r = 0; r < n; ++r) l = std::max(l, std::fabs(rest[r]));
        largest[j] = l;
        order[j] = j;
    }
    // Stable: of residuals of one length the earlier comes first.
    for (int j = 1; j < count; ++j)
        for (int i = j; i > 0 && largest[order[i]] > largest[order[i - 1]]; --i) std::swap(order[i], order[i - 1]);
    for (int j = 0; j < count; ++j)
        std::copy_n(rests.data() + static_cast<size_t>(order[j]) * n, n, sorted.data() + static_cast<size_t>(j) * n);
    spanFrame<Fixed>(metric, sorted.data(), n, count, a.dimension() - m.dimension(), out);
}

template <int Fixed>
void decomposeWith(const MetricTable& metric, const Lineal& a, const Lineal& b, PairDecomposition& parts) {
    const int n = parts.join.coordinates();
    StackFrame<Fixed> p(n);
    ScratchBuffer<BasisFrame::inlineCoordinates * BasisFrame::inlineCoordinates> common(static_cast<size_t>(n) * n);
    if (!reduceGivenPoints(metric, a, b, p.columns.data(), common.data())) reduceJointly(metric, a, b, p, common.data());
    // The frame's columns are relatively orthonormal, yet spanning them again may keep fewer: a
    // join tangent to the absolute.
    spanFrame<Fixed>(metric, p.columns.data(), n, n, n, parts.join);
    // Zero vectors span nothing.
    if (!allZero(common.data(), n * n)) spanFrame<Fixed>(metric, common.data(), n, n, n, parts.meet);
    residualsByLength<Fixed>(metric, a, parts.meet, parts.remainderA);
    residualsByLength<Fixed>(metric, b, parts.meet, parts.remainderB);
    markGivenPoint(a, parts.remainderA);
    markGivenPoint(b, parts.remainderB);
}

} // namespace

// The lineals' join and meet come from the same reduction as the measure's.
void joinAndMeet(const Lineal& a, const Lineal& b, Lineal& join, Lineal& meet) {
    if (!a.chars.sameChars(b.chars)) return;
    const CharsVector& chars = a.chars;
    const int n = coordinateCount(chars);
    SpanFrame<> p(n);
    std::vector<double> common(static_cast<size_t>(n) * n, 0.0);
    const std::shared_ptr<const MetricTable> metric = MetricTable::of(chars);
    if (!reduceGivenPoints(*metric, a, b, p.columns.data(), common.data())) reduceJointly(*metric, a, b, p, common.data());
    Lineal joined(chars, Matrix(n, n, std::move(p.columns)));
    Lineal met(chars, Matrix(n, n, std::move(common)));
    join = std::move(joined);
    meet = std::move(met);
}

void decompose(const MetricTable& metric, const Lineal& a, const Lineal& b, PairDecomposition& parts, bool general) {
    switch (general ? 0 : parts.join.coordinates()) {
    case 2: decomposeWith<2>(metric, a, b, parts); break;
    case 3: decomposeWith<3>(metric, a, b, parts); break;
    case 4: decomposeWith<4>(metric, a, b, parts); break;
    case 5: decomposeWith<5>(metric, a, b, parts); break;
    case 6: decomposeWith<6>(metric, a, b, parts); break;
    case 7: decomposeWith<7>(metric, a, b, parts); break;
    case 8: decomposeWith<8>(metric, a, b, parts); break;
    case 9: decomposeWith<9>(metric, a, b, parts); break;
    default: decomposeWith<0>(metric, a, b, parts); break;
    }
}

void decomposePair(const Lineal& a, const Lineal& b, Lineal& join, Lineal& remainderA,
                   Lineal& meet, Lineal& remainderB) {
    if (!a.chars.sameChars(b.chars)) return;
    PairDecomposition parts(coordinateCount(a.chars));
    decompose(*MetricTable::of(a.chars), a, b, parts);
    // Each frame as a lineal of the space: its columns, each anchored where the frame says.
    auto linealOf = [&](const BasisFrame& f) {
        Lineal l(a.chars);
        if (f.size() == 0) return l;
        const int n = f.coordinates();
        for (int j = 0; j < f.size(); ++j) l.anchors[f.anchor(j)] = j;
        l.basis = Matrix(n, f.size(), f.column(0));
        return l;
    };
    join = linealOf(parts.join);
    meet = linealOf(parts.meet);
    remainderA = linealOf(parts.remainderA);
    remainderB = linealOf(parts.remainderB);
}

} // namespace vorlakine
