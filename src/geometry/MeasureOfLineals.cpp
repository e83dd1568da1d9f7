// The measure of two lineals: both are reduced to their parts orthogonal to the meet, each basis
// vector u of the first part is split into its projection p onto the second part and the
// residual q, and the line through p and q decides the kind of the measure.
#include "geometry/Measure.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/BasisFrame.h"
#include "geometry/Compensated.h"
#include "geometry/CompensatedMetric.h"
#include "geometry/CoordinateIndependence.h"
#include "geometry/GivenPoints.h"
#include "geometry/LevelSpan.h"
#include "geometry/Lineal.h"
#include "geometry/MetricKernel.h"
#include "geometry/MeasureSplit.h"
#include "geometry/PairDecomposition.h"
#include "geometry/Tolerances.h"

namespace vorlakine {
namespace measuring {

namespace {


Measure undefinedRightAngle() { return Measure::of(Measure::undefined, 0.0, Measure::undefinedCharacteristic); }


// The hyperbolic measure atanh(small/large) with large^2 - small^2 = difference: near 1 the
// quotient has lost the digits that the difference of the squares still holds.
double hyperbolicValue(double small, double large, double difference) {
    const double r = small / large;
    if (r < 0.5) return std::atanh(r);
    return std::log(small + large) - 0.5 * std::log(difference);
}

// What the products t_i t_j G_ij leave out where t carries a low part: the rounding of each
// t_i t_j and the cross terms with low, to first order. Out of line: the plain split has none.
[[gnu::noinline]] void addLowParts(const Split& s, const double* products, CompensatedSum& a) {
    const std::size_t m = s.columns;
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < m; ++j) {
            const double product = products[i * m + j];
            if (s.t[i] == 0.0 || s.t[j] == 0.0 || std::isnan(product)) continue;
            const double rounding = std::fma(s.t[i], s.t[j], -(s.t[i] * s.t[j]));
            a.addProduct(rounding + 2.0 * s.t[i] * s.low[j], product);
        }
}

// The relative norm of p at base from the coefficients, which carry the digits that the
// entries of p, sums of large nearly cancelling terms, would lose; false where p cannot be
// normed at base (it occupies a coordinate infinitely more significant).
[[gnu::always_inline]] inline bool projectionNorm(const Metric& g, const Split& s, const Frame& f, int base, double& norm,
                                                  double& terms) {
    if (g.occupiesBefore(s.p, base)) return false;
    f.tabulate(base);
    CompensatedSum a;
    terms = 0.0;
    const std::size_t m = f.size();
    const double* t = s.t;
    const double* products = f.productsAt(base);
    const double* productTerms = f.termsAt(base);
    for (std::size_t i = 0; i < m; ++i) {
        if (t[i] == 0.0) continue;
        for (std::size_t j = 0; j < m; ++j) {
            const double product = products[i * m + j];
            if (t[j] == 0.0 || std::isnan(product)) continue;
            a.addProduct(t[i] * t[j], product);
            terms += std::fabs(t[i] * t[j]) * productTerms[i * m + j];
        }
    }
    if (s.corrected()) addLowParts(s, products, a);
    norm = a.value();
    return true;
}

// The first base at which p has a norm, which is left in norm.
int projectionAnchor(const Metric& g, const Split& s, const Frame& f, double& norm) {
    if (g.uniform()) {
        double atZero = 0.0, terms = 0.0;
        projectionNorm(g, s, f, 0, atZero, terms);
        for (int a = 0; a < g.size(); ++a)
            if (g.sign(a) * atZero > tolerance::given * terms) {
                norm = g.sign(a) * atZero;
                return a;
            }
        return -1;
    }
    for (int a = 0; a < g.size(); ++a) {
        double terms = 0.0;
        if (projectionNorm(g, s, f, a, norm, terms) && norm > tolerance::given * terms) return a;
    }
    return -1;
}

// Whether every coordinate that counts at base is 0 in x.
bool seesNothing(const Metric& g, const double* x, int base) {
    for (int i = 0; i < g.size(); ++i)
        if (g.weight(base, i) != 0 && x[i] != 0.0) return false;
    return true;
}

// The relative norm of q at base: from its entries where they decide it, else as u's norm less
// p's (q is orthogonal to p), which does not suffer from the rounding of q's entries; 0 where
// neither rises above its rounding. False where q cannot be normed at base.
// A known norm (not NaN) stands for the one from the entries.
bool residualNorm(const Metric& g, const double* u, const Split& s, const Frame& f, int base, double& norm,
                  double known) {
    CompensatedSum direct;
    if (std::isnan(known) && !g.product(s.q, s.q, base, direct)) return false;
    double bound = 0.0;
    const double* w = g.kernel().weightsAt(base);
    for (int i = 0; i < g.size(); ++i) bound += std::fabs(w[i] * s.q[i]) * s.size[i];
    norm = std::isnan(known) ? direct.value() : known;
    if (std::fabs(norm) > tolerance::entry * bound) return true;
    // Where q has no entry the base sees, the split has found u's part there to lie in the
    // frame's: u's norm less p's would be the rounding of both.
    if (!g.uniform() && seesNothing(g, s.q, base)) {
        norm = 0.0;
        return true;
    }
    CompensatedSum whole;
    double along = 0.0, terms = 0.0;
    if (g.product(u, u, base, whole) && projectionNorm(g, s, f, base, along, terms)) {
        const double rest = whole.value() - along;
        if (std::fabs(rest) > tolerance::product * (std::fabs(whole.value()) + std::fabs(along))) {
            norm = rest;
            return true;
        }
    }
    norm = 0.0;
    return true;
}

// known: the norm at coordinate 0 where it is known, else NaN; exact where it needs no test
// against q's rounding.
int residualAnchor(const Metric& g, const double* u, const Split& s, const Frame& f, int taken, double& norm,
                   double known, bool exact) {
    if (g.uniform()) {
        double atZero = known;
        if (!exact) residualNorm(g, u, s, f, 0, atZero, known);
        for (int a = 0; a < g.size(); ++a)
            if (a != taken && g.sign(a) * atZero > 0.0) {
                norm = g.sign(a) * atZero;
                return a;
            }
        return -1;
    }
    for (int a = 0; a < g.size(); ++a) {
        if (a == taken) continue;
        if (residualNorm(g, u, s, f, a, norm, std::nan("")) && norm > 0.0) return a;
    }
    return -1;
}

Measure noNaN(Measure m) {
    if (std::isnan(m.getDirect()) || std::isnan(m.getComplementary()))
        return Measure::of(Measure::undefined, Measure::undefined, Measure::undefinedCharacteristic);
    return m;
}

} // namespace

Measure rightAngle(const Metric& g, const double* u, const double* partners, std::size_t count) {
    const int au = g.anchorOf(u);
    if (au == -1 || count == 0) return undefinedRightAngle();
    const std::size_t n = static_cast<std::size_t>(g.size());
    int kind = 2;
    for (std::size_t j = 0; j < count; ++j) {
        const int aw = g.anchorOf(partners + j * n, au);
        if (aw == -1) return undefinedRightAngle();
        const int k = g.weight(std::min(au, aw), std::max(au, aw));
        if (kind != 2 && k != kind) return undefinedRightAngle();
        kind = k;
    }
    switch (kind) {
    case 1: return Measure::of(M_PI / 2, 0.0, 1);
    case 0: return Measure::of(Measure::infinity, 0.0, 0);
    case -1: return Measure::of(Measure::unmeasurable, 0.0, -1);
    default: return undefinedRightAngle();
    }
}

namespace {

// Whether the entries of some column, times its coefficient, go beyond tolerance::farColumn.
bool projectsLargeTerms(const Frame& f, const double* t, int n) {
    for (std::size_t j = 0; j < f.size(); ++j) {
        const double* column = f.column(j);
        const double bound = tolerance::farColumn / std::fabs(t[j]);
        for (int i = 0; i < n; ++i)
            if (std::fabs(column[i]) > bound) return true;
    }
    return false;
}

// The columns are orthogonal only to their rounding, which the projection carries times its
// terms: where they are large (a far point against a line) that is far more than the measure's
// digits, and so is the rounding of t itself (its terms times 1e-16). u less every column's part
// is taken again with compensated products, so that it holds what t missed, and projected once
// more: the corrections go into t and what t cannot hold of them into low.
void projectAgain(const Metric& g, const Frame& f, const double* u, double* rest, double* t, double* low) {
    const int n = g.size();
    const std::size_t m = f.size();
    std::fill_n(low, m, 0.0);
    low[m] = 1.0;
    for (int i = 0; i < n; ++i) {
        CompensatedSum left;
        left.addProduct(u[i], 1.0);
        for (std::size_t j = 0; j < m; ++j) left.subtractProduct(t[j], f.column(j)[i]);
        rest[i] = left.value();
    }
    for (std::size_t j = 0; j < m; ++j) {
        const double* column = f.column(j);
        CompensatedSum sum;
        if (t[j] == 0.0 || !g.product(rest, column, f.anchor(j), sum)) continue;
        const double correction = sum.value() / f.norm(j);
        const double corrected = t[j] + correction, added = corrected - t[j];
        low[j] = (t[j] - (corrected - added)) + (correction - added);
        t[j] = corrected;
        for (int i = 0; i < n; ++i) rest[i] = std::fma(-correction, column[i], rest[i]);
    }
}

// p from the coefficients (with their low parts where the projection was taken twice) and q as u
// less p, with the magnitude each entry of q is made of.
template <bool withLow>
[[gnu::always_inline]] inline void partsOf(const Metric& g, const double* u, const Frame& f, const Split& s) {
    const int n = g.size();
    const std::size_t m = f.size();
    const double* t = s.t;
    const double* columns = m > 0 ? f.column(0) : nullptr;
    double* p = s.p;
    double* q = s.q;
    double* sizes = s.size;
    for (int i = 0; i < n; ++i) {
        CompensatedSum along;
        double size = std::fabs(u[i]);
        for (std::size_t j = 0; j < m; ++j) {
            const double c = columns[j * n + i];
            along.addProduct(t[j], c);
            if constexpr (withLow) along.addProduct(s.low[j], c);
            size += std::fabs(t[j] * c);
        }
        p[i] = along.value();
        const double d = u[i] - p[i];
        q[i] = std::fabs(d) <= tolerance::entry * size ? 0.0 : d;
        sizes[i] = size;
    }
}

// Out of line: the plain split compiles as it would without it.
[[gnu::noinline]] void partsWithLowOf(const Metric& g, const double* u, const Frame& f, const Split& s) {
    partsOf<true>(g, u, f, s);
}

} // namespace

// Into s, made for f.
void splitInto(const Metric& g, const double* u, const Frame& f, const Split& s, bool given) {
    const int n = g.size();
    std::fill_n(s.t, f.size(), 0.0);
    s.low[f.size()] = 0.0;
    // Each coefficient from what is left of u after the earlier columns: in a degenerate metric
    // a column is orthogonal to the earlier ones only at their anchors, not at its own.
    Vector restBuffer(n, false);
    double* rest = restBuffer.data();
    // u itself until a column is taken out of it.
    const double* left = u;
    double* t = s.t;
    const std::size_t m = f.size();
    for (std::size_t j = 0; j < m; ++j) {
        const double* column = f.column(j);
        CompensatedSum sum;
        if (!g.product(left, column, f.anchor(j), sum)) continue;
        if (std::fabs(sum.value()) <= tolerance::product * sum.terms()) continue;
        t[j] = sum.value() / f.norm(j);
        // What is left after the last column is not needed.
        if (j + 1 < m) {
            for (int i = 0; i < n; ++i) rest[i] = std::fma(-t[j], column[i], left[i]);
            left = rest;
        }
    }
    if (m > 1 && projectsLargeTerms(f, t, n)) {
        projectAgain(g, f, u, rest, t, s.low);
        partsWithLowOf(g, u, f, s);
    } else {
        partsOf<false>(g, u, f, s);
    }
    // A point as given against another: their minors hold q without the rounding cleared above.
    if (given && m == 1 && f.frame().given() && t[0] != 0.0 && g.kernel().plainAt(f.anchor(0)) &&
        givenResidual(g.kernel().weightsAt(f.anchor(0)), f.column(0), u, n, s.q, s.size))
        return;
    if (!g.uniform()) clearLevelsWithinSpan(g.kernel(), f.frame(), s.q, s.size);
}


// Where the projection was taken twice its coefficients are large, and the norm of p they give
// carries 1e-16 of their squares times the columns' products, which can be far more than q's
// entries (exact but for their own rounding) leave in the norm of q, or far less (where q's
// entries cancel). The one of a and b with the larger rounding is taken from the other through
// their relation with u's norm, as the plain measure does by their sizes alone.
[[gnu::noinline]] void fromTheBetterOne(const Metric& g, const Split& s, const Frame& f, int ap, int aq, int k,
                                        double norm, double& a, double& b) {
    const double* products = f.productsAt(ap);
    double ofA = 0.0, ofB = 0.0;
    for (std::size_t i = 0; i < s.columns; ++i)
        for (std::size_t j = 0; j < s.columns; ++j)
            if (!std::isnan(products[i * s.columns + j])) ofA += std::fabs(s.t[i] * s.t[j] * products[i * s.columns + j]);
    const double* w = g.kernel().weightsAt(aq);
    for (int i = 0; i < g.size(); ++i) ofB += std::fabs(w[i] * s.q[i]) * s.size[i];
    // The relation: norm = a + k b where p is anchored first, k a + b where q is.
    const bool fromA = ofA <= ofB;
    if (ap < aq) {
        if (fromA) b = k * (norm - a);
        else a = norm - k * b;
    } else {
        if (fromA) b = norm - k * a;
        else a = k * (norm - b);
    }
}

// The measure of u, split as s.
Single single(const Metric& g, const double* u, const Split& s, const Frame& f, double residual, bool exact) {
    if (!s.projects()) return {rightAngle(g, u, f.column(0), f.size()), false};
    // u lies in the second part: nothing to measure.
    if (s.lies()) return {Measure(), false};
    double a = 0.0, b = 0.0;
    const int ap = projectionAnchor(g, s, f, a);
    if (ap == -1) return {Measure(), false};
    const int aq = residualAnchor(g, u, s, f, ap, b, residual, exact);
    // q is not zero but null everywhere: the line through p and q touches the absolute.
    if (aq == -1) return {Measure::of(0.0, Measure::infinity, 0), ap == 0};
    const int low = std::min(ap, aq);
    const int k = g.weight(low, std::max(ap, aq));
    // u's own norm is the relation a + k b (or k a + b) without the cancellation between them.
    const double norm = g.product(u, u, low);
    if (k != 0 && s.corrected()) {
        fromTheBetterOne(g, s, f, ap, aq, k, norm, a, b);
    } else {
        if (k != 0 && ap < aq && std::fabs(a) >= 2 * std::fabs(norm)) b = k * (norm - a);
        if (k != 0 && aq < ap && std::fabs(b) >= 2 * std::fabs(norm)) a = k * (norm - b);
    }
    const double A = std::sqrt(a), B = std::sqrt(b);
    const bool point = ap == 0;
    switch (k) {
    case 1: return {noNaN(Measure::elliptic(A, B)), point};
    case 0:
        if (ap < aq) return {noNaN(Measure::of(B / A, Measure::infinity, 0)), point};
        return {noNaN(Measure::of(Measure::infinity, A / B, 0)), point};
    default: {
        // Which of a and b is larger is the sign of u's norm, a - b or b - a, even where a and b
        // are too large for their difference of 1 to show.
        const double aOverB = ap < aq ? norm : -norm;
        if (aOverB > 0.0) return {noNaN(Measure::of(hyperbolicValue(B, A, std::fabs(norm)), Measure::unmeasurable, -1)), point};
        if (aOverB < 0.0) return {noNaN(Measure::of(Measure::unmeasurable, hyperbolicValue(A, B, std::fabs(norm)), -1)), point};
        return {Measure::of(Measure::infinity, Measure::infinity, -1), point};
    }
    }
}

} // namespace measuring

namespace {

using namespace measuring;

Single single(const Metric& g, const double* u, const Frame& f, bool given) {
    SplitStorage storage(1, f.size(), g.size());
    const Split s = storage[0];
    splitInto(g, u, f, s, given);
    // Two points as given: the residual's norm from their minors, which keep the digits its
    // entries lose far from the origin.
    if (given && g.uniform() && f.size() == 1 && f.frame().given()) {
        const double known = givenResidualNorm(g.kernel().weightsAt(0), f.column(0), u, g.size());
        if (!std::isnan(known)) return single(g, u, s, f, known, true);
    }
    return single(g, u, s, f);
}

// The join has as many dimensions as the two bases span as coordinate vectors: what the pair lost
// was lost in the meet, not in the join (as far from the origin, where rounding can hide a
// direction of the join).
bool joinKeepsEveryDirection(const Lineal& l1, const Lineal& l2, int joinDimension) {
    std::vector<RealVector> columns;
    for (const Lineal* l : {&l1, &l2})
        for (int j = 0; j <= l->dimension(); ++j) columns.push_back(l->basisVector(j));
    return coordinateRank(Matrix::fromColumns(columns)) == joinDimension + 1;
}

// Whether the basis vectors of a and b, n coordinates each, are as many as the coordinates and
// independent with room to spare: the lineals then span the whole space and meet nowhere, each
// is its own part orthogonal to the (empty) meet, and no lost direction can hide on the absolute.
// Only independence counts, whatever the metric.
bool spanTheSpaceApart(const Metric& g, const Lineal& a, const Lineal& b) {
    const Matrix& A = a.basisColumns();
    const Matrix& B = b.basisColumns();
    return A.rows() == g.size() && independentApart(A, B);
}

// The basis of a lineal as a frame: its columns are relatively orthonormal and in anchor order.
void frameOf(const Lineal& l, BasisFrame& out) {
    const int n = out.coordinates();
    const AnchorList& anchors = l.anchorList();
    const double* columns = l.basisColumns().values().data();
    for (int a = 0; a < n; ++a)
        if (anchors[a] != -1) out.append(columns + static_cast<std::size_t>(anchors[a]) * n, a);
}

// The measure of the parts r1 and r2 of a pair, each orthogonal to its meet.
Measure measureOfParts(const Metric& g, const BasisFrame* r1, const BasisFrame* r2) {
    if (r1->dimension() < 0) return Measure();
    // Of two lineals of one dimension the one whose remainder is anchored first comes first, so
    // that the result does not depend on the order they are given in.
    if (r1->dimension() == r2->dimension() && r2->firstAnchor() < r1->firstAnchor()) std::swap(r1, r2);
    const Frame f2(g, *r2);
    if (r1->size() == 0) return Measure();
    if (r1->size() == 1) return single(g, r1->column(0), f2, r1->given()).measure;
    return principalMeasures(g, *r1, f2);
}

Measure measureOf(const Lineal& l1, const Lineal& l2, bool general) {
    const CharsVector& chars = l1.characteristics();
    if (!chars.sameChars(l2.characteristics())) return Measure();
    if (l2.dimension() < l1.dimension()) return measureOf(l2, l1, general);
    if (l1.dimension() < 0) return Measure();
    const Metric g(chars);
    if (!general && spanTheSpaceApart(g, l1, l2)) {
        BasisFrame r1(g.size()), r2(g.size());
        frameOf(l1, r1);
        frameOf(l2, r2);
        return measureOfParts(g, &r1, &r2);
    }
    PairDecomposition parts(g.size());
    decompose(g.kernel(), l1, l2, parts);
    // The meet lost a common direction that has no norm: the lineals meet on the absolute, at
    // angle 0, and span a parabolic pencil.
    if (l1.dimension() + l2.dimension() - parts.join.dimension() > parts.meet.dimension() &&
        joinKeepsEveryDirection(l1, l2, parts.join.dimension()))
        return Measure::of(0.0, Measure::infinity, 0);
    return measureOfParts(g, &parts.remainderA, &parts.remainderB);
}

} // namespace

Measure measure(const Lineal& l1, const Lineal& l2) { return measureOf(l1, l2, false); }

Measure measureGenerally(const Lineal& l1, const Lineal& l2) { return measureOf(l1, l2, true); }

Measure measureOfPoints(const CharsVector& chars, const Matrix& points1, const Matrix& points2) {
    if (spanTouchesAbsolute(chars, points1) || spanTouchesAbsolute(chars, points2))
        return Measure::of(Measure::unmeasurable, Measure::unmeasurable, Measure::undefinedCharacteristic);
    return measure(Lineal(chars, points1), Lineal(chars, points2));
}

} // namespace vorlakine
