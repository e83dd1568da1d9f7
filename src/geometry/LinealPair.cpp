#include "geometry/Lineal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/MetricKernel.h"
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

// Zassenhaus-style: b's vectors are reduced against a growing basis P while Q tracks the
// part of each reduction that comes from a; what b contributes nothing new to lies in both.
void joinAndMeet(const Lineal& a, const Lineal& b, Lineal& join, Lineal& meet) {
    if (!a.chars.sameChars(b.chars)) return;
    // The vectors of the lineal with fewer of them are reduced against the other's: a point far
    // out reduced against a line keeps its size, while the line's vectors reduced against the
    // point would be differences of products of its size.
    if (b.basis.cols() > a.basis.cols()) {
        joinAndMeet(b, a, join, meet);
        return;
    }
    const CharsVector& chars = a.chars;
    const int n = coordinateCount(chars);
    const std::shared_ptr<const MetricTable> table = MetricTable::of(chars);
    const MetricTable& metric = *table;
    SpanFrame p(n), q(n);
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
        ReductionRounding rounding(n);
        double scale = reduce(metric, v.data(), std::max(1.0, largestOf(v.data(), n)), p, anchors, sizes.data(),
                              subtracted, w.data(), &q, &rounding);
        // Where the reduction cancelled most of v, the rounding of the large terms spoils
        // its orthogonality to the basis; a second pass restores it ("twice is enough"),
        // while the rounding left in v stays that of the first.
        const double left = largestOf(v.data(), n);
        if (left < 0.1 * scale && left > tolerance::reducedEntry * scale)
            reduce(metric, v.data(), scale, p, anchors, sizes.data(), subtracted, w.data(), &q, &rounding);
        if (vanishes(v.data(), n, sizes.data(), rounding.carried.data(), scale)) {
            // A common vector that is null up to its rounding lies on the absolute: it has no
            // unit vector, and a norm of rounding would blow it up to a false point.
            if (!nullWithinRounding(metric, w.data()))
                std::copy(w.begin(), w.end(), x.begin() + static_cast<size_t>(j) * n);
            continue;
        }
        dropRounding(metric, v.data(), sizes.data(), subtracted);
        double norm = 0.0;
        const int h = normableAnchorOf(metric, v.data(), anchors, scale, norm, rounding.moved.data());
        if (h == -1 || !anchorColumn(metric, v.data(), norm, largestOf(sizes.data(), n), p, anchors, h)) continue;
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

} // namespace vorlakine
