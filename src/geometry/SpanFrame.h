#ifndef VORLAKINE_GEOMETRY_SPANFRAME_H
#define VORLAKINE_GEOMETRY_SPANFRAME_H

// The one modified Gram-Schmidt engine of the lineals: vectors reduced against a frame of
// relatively orthonormal columns, each anchored at the first coordinate where its norm is
// positive, with the rounding of every entry tracked so that what is only rounding is dropped.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <vector>

#include "geometry/AnchorList.h"
#include "geometry/Chars.h"
#include "geometry/Compensated.h"
#include "geometry/DoublePair.h"
#include "geometry/Matrix.h"
#include "geometry/MetricKernel.h"
#include "geometry/NormedCombination.h"
#include "geometry/Tolerances.h"

namespace vorlakine {
namespace spanning {
// Each source file gets its own copy, so that the compiler may inline the steps into the one
// loop that calls them, as it does for functions of a single file.
namespace {

inline int coordinateCount(const CharsVector& chars) { return chars.charsSize() + 1; }

inline bool allFinite(const double* x, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i])) return false;
    return true;
}

// Scaling a point changes nothing projectively; it keeps squares of extreme coordinates
// from overflowing or vanishing. Ordinary coordinates are left exactly as given.
inline void tameMagnitude(double* x, int n, double& largest) {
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
template <std::size_t Entries, class T = double>
struct FixedStorage {
    explicit FixedStorage(std::size_t, bool = false) {}
    T* data() { return values.data(); }
    const T* data() const { return values.data(); }
    T& operator[](std::size_t i) { return values[i]; }
    T operator[](std::size_t i) const { return values[i]; }
    std::array<T, Entries> values;
};

// One working vector of the coordinates: a plain array where their count is known at compile
// time (Fixed), else inline storage for the spaces most work happens in.
template <int Fixed, class T = double>
using WorkVector = std::conditional_t<Fixed == 0, ScratchBuffer<17, T>, FixedStorage<static_cast<std::size_t>(Fixed), T>>;

// Vectors anchored so far, column a anchored at coordinate a, with the largest entry of
// each column (the size of what subtracting it can leave behind as rounding).
// Each column is also kept multiplied by the coefficients of its anchor, so that most
// relative products with it are plain dot products.
// Fixed, when not 0, is the number of coordinates known at compile time: the loops over the
// few coordinates of small spaces then cost no more than their arithmetic. Columns is where the
// columns live: a vector that a Matrix can take over, or storage on the stack for a frame that is
// only worked on. Columns not anchored are zeros.
template <int Fixed = 0, class Columns = std::vector<double>>
struct SpanFrame {
    explicit SpanFrame(int count)
        : n(Fixed ? Fixed : count), columns(static_cast<size_t>(n) * n),
          weighted(static_cast<size_t>(n) * n, false), scales(n, false), built(n, false) {}
    int size() const { return Fixed ? Fixed : n; }
    double* column(int a) { return columns.data() + static_cast<size_t>(a) * size(); }
    const double* column(int a) const { return columns.data() + static_cast<size_t>(a) * size(); }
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
        // One pass for both sums, each in coordinate order; the products two at a time.
        terms = 0.0;
        double sum = 0.0;
        int i = 0;
        for (; i + 2 <= count; i += 2) {
            const pairs::Pair x = pairs::load(v + i) * pairs::load(c + i), m = pairs::magnitude(x);
            sum += x[0];
            terms += m[0];
            sum += x[1];
            terms += m[1];
        }
        if (i < count) {
            const double x = v[i] * c[i];
            terms += std::fabs(x);
            sum += x;
        }
        if (!metric.plainAt(a)) {
            const MetricTable::Occupancy occupancy = metric.occupancyAt(v, column(a), a);
            if (occupancy == MetricTable::Occupancy::both) return 0.0;
            if (occupancy == MetricTable::Occupancy::unbounded) return metric.product(v, column(a), a);
        }
        return sum;
    }
    // Fixed counts keep the working columns in plain arrays.
    template <std::size_t Entries, std::size_t Inline>
    using Storage = std::conditional_t<Fixed == 0, ScratchBuffer<Inline>, FixedStorage<Entries>>;
    int n;
    Columns columns;
    Storage<static_cast<std::size_t>(Fixed) * Fixed, 17 * 17> weighted;
    Storage<static_cast<std::size_t>(Fixed), 17> scales;
    // In a frame whose columns all come through anchorColumn (ordered), the coordinates of the
    // columns in the order they were made: a reduction subtracts them in that order, since each
    // column is orthogonal only to those made before it (relative products at different bases are
    // not symmetric), and a later column may take an earlier coordinate. Reductions in a frame
    // whose owner anchors columns itself go in coordinate order.
    bool ordered = false;
    int builtCount = 0;
    // The size of the rounding a column carries of its own: that of its largest entry for a
    // column made by arithmetic, none for the one taken as given (the one point of a pair in the
    // pair reduction), whose entries are what is measured.
    int givenColumn = -1;
    double roundingOf(int a) const { return a == givenColumn ? 0.0 : scales[a]; }
    std::conditional_t<Fixed == 0, ScratchBuffer<17, int>, FixedStorage<static_cast<std::size_t>(Fixed), int>> built;
};

// What the rounding of a reduction amounts to beyond the sizes, for the decisions that need it.
// moved grows by each entry and what each step subtracts from it, with the column's own
// rounding: their rounding is spread over v, while that of a coefficient only shifts v along a
// column that the later ones are orthogonal to. carried grows by the rounding of the earlier
// subtractions carried through each column: a column of large entries (the unit vector of a
// lineal nearly tangent to the absolute) multiplies it by up to the square of its entries;
// relatively orthogonal columns do not compound it.
struct ReductionRounding {
    explicit ReductionRounding(int n) : carried(n), moved(n) {}
    ScratchBuffer<17> carried, moved;
};

// v less t times column, with the rounding this leaves in each entry added to its size: that of
// the coefficient (terms, the magnitude of what the product summed) and that which the column's
// own entries carry (floor). The three arrays never overlap, so the entries go in any order.
template <int Fixed>
[[gnu::always_inline]] inline void subtractColumn(double* __restrict__ v, double* __restrict__ sizes,
                                                  const double* __restrict__ column, double t, double terms,
                                                  double floor, int count) {
    using namespace pairs;
    const int n = Fixed ? Fixed : count;
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const Pair c = load(column + i);
        store(v + i, load(v + i) - both(t) * c);
        store(sizes + i, load(sizes + i) + (both(terms) * magnitude(c) + both(floor)));
    }
    if (i < n) {
        const double c = column[i];
        v[i] -= t * c;
        sizes[i] += terms * std::fabs(c) + floor;
    }
}

// The modified Gram-Schmidt step of the orthogonalisations: v reduced in turn against the
// columns of the frame, each relative to its anchor; tracked follows along with the columns
// of trackedWork. Returns the largest magnitude involved, the scale of the rounding left in
// v; it is at least 1, the size of the unit vectors the orthogonalisations work on, so that
// a vector made only of rounding stays negligible. sizes[i] grows by the magnitude of what is
// subtracted from entry i (with the rounding of the coefficient), the scale of its rounding;
// subtracted becomes the largest vector subtracted.
// rounding, where given, follows what the sizes do not tell (below).
// Whether it is followed is known at compile time, so that the plain reduction stays as small as
// it was without it.
template <int Fixed, class Columns, class TrackedColumns = Columns, class Rounding = std::nullptr_t>
double reduce(const MetricTable& metric, double* v, double scale, const SpanFrame<Fixed, Columns>& frame,
              const AnchorList& anchors, double* sizes, double& subtracted, double* tracked = nullptr,
              const SpanFrame<Fixed, TrackedColumns>* trackedWork = nullptr, Rounding rounding = nullptr) {
    const int n = frame.size();
    const int* anchored = anchors.begin();
    const int steps = frame.ordered ? frame.builtCount : n;
    for (int step = 0; step < steps; ++step) {
        const int a = frame.ordered ? frame.built[step] : step;
        if (anchored[a] == -1) continue;
        const double* column = frame.column(a);
        double terms = 0.0;
        const double t = frame.productWith(metric, v, a, terms);
        if (t == 0.0) continue;
        // The column's entries carry rounding of their own, of the size of its largest entry,
        // which the coefficient carries into v: every column but one taken as given, which only
        // the traced reduction (the pair's) knows of.
        constexpr bool traced = !std::is_same<Rounding, std::nullptr_t>::value;
        const double own = traced ? frame.roundingOf(a) : frame.scales[a];
        if constexpr (traced) {
            const double* weighted = frame.weighted.data() + static_cast<size_t>(a) * n;
            double through = 0.0;
            for (int i = 0; i < n; ++i) through += std::fabs(weighted[i]) * rounding->moved[i];
            for (int i = 0; i < n; ++i) {
                rounding->carried[i] += through * std::fabs(column[i]);
                rounding->moved[i] += std::fabs(v[i]) + std::fabs(t) * (std::fabs(column[i]) + own);
            }
        }
        scale = std::max(scale, std::fabs(t) * frame.scales[a]);
        subtracted = std::max(subtracted, std::fabs(t) * own);
        subtractColumn<Fixed>(v, sizes, column, t, terms, std::fabs(t) * (tolerance::columnRounding * own), n);
        if (tracked) {
            const double* follower = trackedWork->column(a);
            for (int i = 0; i < n; ++i) tracked[i] -= t * follower[i];
        }
    }
    return scale;
}

// The whole vector is rounding: each entry against what it is made of, with the rounding carried
// into it, and against the scale of the reduction (the largest vector involved, at least the unit
// vectors the reductions work on, or 0 where only what v is made of counts).
inline bool vanishes(const double* v, int n, const double* sizes, const double* carried, double scale) {
    for (int i = 0; i < n; ++i)
        if (std::fabs(v[i]) > tolerance::reducedEntry * std::max(sizes[i] + carried[i], scale)) return false;
    return true;
}

// Entries within the rounding of the reduction become exact zeros: in a degenerate metric a
// coordinate falsely occupied by rounding would deny the vector its norm at a later base,
// and a norm made of rounding would be blown up to a false direction.
// Each entry is compared with what it is made of (sizes) and with the largest vector subtracted
// from v, whose rounding spreads over every entry; not with v's own largest entry, so that a
// point of coordinates (1: 1e12: 0) keeps its 1. Returns the largest entry kept; made, where
// given, receives the largest of the sizes, found in the same pass.
template <int Fixed = 0>
[[gnu::always_inline]] inline double dropRounding(const MetricTable& metric, double* v, const double* sizes,
                                                  double subtracted, double* made = nullptr) {
    using namespace pairs;
    const int n = Fixed ? Fixed : metric.coordinates();
    const int significant = std::min(metric.significant(), n);
    auto fractionAt = [&](int i) { return i < significant ? tolerance::occupancy : tolerance::reducedEntry; };
    // Two entries at a time. The running maxima ignore a NaN entry, as largestOf's do, so that
    // the halves' maxima make the whole one; a dropped entry adds a 0, which changes neither.
    // v is written only where a dropped entry is not +0 already, which is rare: what follows
    // reads v without waiting for the comparisons. The bits of the dropped entries tell it.
    Pair largest = both(0.0), largestSize = both(0.0);
    const Pair least = both(subtracted);
    PairMask droppedBits = {0, 0};
    auto droppedAt = [&](int i) {
        const Pair fraction = {fractionAt(i), fractionAt(i + 1)};
        return magnitude(load(v + i)) <= fraction * larger(load(sizes + i), least);
    };
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const PairMask dropped = droppedAt(i);
        droppedBits |= reinterpret_cast<PairMask>(load(v + i)) & dropped;
        largestSize = larger(largestSize, magnitude(load(sizes + i)));
        largest = larger(largest, magnitude(keptOrZero(~dropped, load(v + i))));
    }
    if ((droppedBits[0] | droppedBits[1]) != 0)
        for (int j = 0; j + 2 <= n; j += 2) store(v + j, keptOrZero(~droppedAt(j), load(v + j)));
    double last = 0.0, lastSize = 0.0;
    if (i < n) {
        lastSize = std::fabs(sizes[i]);
        if (!(std::fabs(v[i]) <= fractionAt(i) * std::max(sizes[i], subtracted)))
            last = std::fabs(v[i]);
        else if (!(v[i] == 0.0 && !std::signbit(v[i])))  // dropped, and not +0 already
            v[i] = 0.0;
    }
    if (made) *made = std::max(std::max(largestSize[0], largestSize[1]), lastSize);
    return std::max(std::max(largest[0], largest[1]), last);
}

// As metric.product(u, v, base) for a base among the coordinates, with the sum over a
// count known at compile time when Fixed is not 0.
template <int Fixed>
[[gnu::always_inline]] inline double productAt(const MetricTable& metric, const double* u, const double* v, int base) {
    if (Fixed == 0) return metric.product(u, v, base);
    if (!metric.plainAt(base)) {
        const MetricTable::Occupancy occupancy = metric.occupancyAt(u, v, base);
        if (occupancy == MetricTable::Occupancy::both) return 0.0;
        if (occupancy == MetricTable::Occupancy::unbounded) return metric.product(u, v, base);
    }
    const double* w = metric.weightsAt(base);
    double sum = 0.0;
    int i = 0;
    for (; i + 2 <= Fixed; i += 2) {
        const pairs::Pair x = pairs::load(w + i) * (pairs::load(u + i) * pairs::load(v + i));
        sum += x[0];
        sum += x[1];
    }
    if (i < Fixed) sum += w[i] * (u[i] * v[i]);
    return sum;
}

// The relative norm of v at base with compensated products.
inline double compensatedNorm(const MetricTable& metric, const double* v, int base) {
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
inline bool nullWithinRounding(const MetricTable& metric, const double* v) {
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

// The first free coordinate at which v can be normed: its norm there is above the span
// tolerance, relative to the scale of the reduction. Its norm is left in norm.
// moved, where given, is what a reduction made each entry of v of: a norm within its rounding
// is no norm, and v, a light-like direction, has no unit vector.
template <int Fixed = 0>
[[gnu::always_inline]] inline int normableAnchorOf(const MetricTable& metric, const double* v, const AnchorList& anchors,
                     double scale, double& norm, const double* moved = nullptr) {
    // Where the reduction's rounding is followed entry by entry (moved), that decides alone: the
    // scale would take a separation far below the largest coordinate for rounding.
    const double tolerance = moved ? 0.0 : tolerance::span * scale * scale;
    // A fixed count is the metric's, which is the anchors' count as well.
    const int n = Fixed ? Fixed : std::min(metric.coordinates(), static_cast<int>(anchors.size()));
    for (int a = 0; a < n; ++a) {
        if (anchors[a] != -1) continue;
        norm = productAt<Fixed>(metric, v, v, a);
        // Far from the origin or near the absolute the norm is a small difference of large
        // squares, which a plain sum gets wrong; compensated products keep it.
        if (std::fabs(norm) < tolerance::cancellation * scale * scale) norm = compensatedNorm(metric, v, a);
        if (!(norm > tolerance && norm > 0.0)) continue;
        if (moved) {
            const double* w = metric.weightsAt(a);
            double terms = 0.0;
            for (int i = 0; i < n; ++i) terms += std::fabs(w[i] * v[i]) * moved[i];
            if (!(norm > tolerance::reducedNorm * terms)) continue;
        }
        return a;
    }
    return -1;
}

inline int normableAnchor(const CharsVector& chars, const RealVector& v, const AnchorList& anchors) {
    if (v.length() != coordinateCount(chars)) return -1;
    double norm = 0.0;
    return normableAnchorOf(*MetricTable::of(chars), v.values().data(), anchors,
                            std::max(1.0, largestOf(v.values().data(), v.length())), norm);
}

// A vector already of norm 1 up to the rounding of its terms (a point as the model holds it) is
// kept exactly: rescaling a point near the absolute would move it. The terms are at most n times
// the square of v's largest entry (entry, where known), so that a norm further from 1 than that
// allows needs no sum of them.
template <int Fixed>
[[gnu::always_inline]] inline double unitScale(const MetricTable& metric, const double* v, double norm, double entry,
                                               int a, int count) {
    const int n = Fixed ? Fixed : count;
    if (std::fabs(norm - 1.0) > tolerance::unitNorm * (2.0 * n) * (entry * entry)) return 1.0 / std::sqrt(norm);
    double terms = 0.0;
    const double* w = metric.weightsAt(a);
    for (int i = 0; i < n; ++i) terms += std::fabs(w[i]) * v[i] * v[i];
    return std::fabs(norm - 1.0) <= tolerance::unitNorm * terms ? 1.0 : 1.0 / std::sqrt(norm);
}

// column = s v, and weighted the same multiplied by the coefficients w; none of them overlap.
template <int Fixed>
[[gnu::always_inline]] inline void scaleColumn(double* __restrict__ column, double* __restrict__ weighted,
                                               const double* __restrict__ v, const double* __restrict__ w, double s,
                                               int count) {
    using namespace pairs;
    const int n = Fixed ? Fixed : count;
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const Pair c = load(v + i) * both(s);
        store(column + i, c);
        store(weighted + i, load(w + i) * c);
    }
    if (i < n) {
        const double c = v[i] * s;
        column[i] = c;
        weighted[i] = w[i] * c;
    }
}

// Stores v with norm 1 at a as column a and takes the anchor; false (and nothing taken)
// when the norm cannot be inverted. largest is the magnitude v is made of: its largest entry,
// or for a reduced vector the largest of what its entries were made of, since the rounding
// of a difference stays when the norming blows the difference up. entry, where known, is the
// largest magnitude of v's own entries.
template <int Fixed, class Columns>
[[gnu::always_inline]] inline bool anchorColumn(const MetricTable& metric, const double* v, double norm, double largest,
                  SpanFrame<Fixed, Columns>& frame, AnchorList& anchors, int a,
                  double entry = std::numeric_limits<double>::infinity()) {
    const int n = frame.size();
    const double s = unitScale<Fixed>(metric, v, norm, entry, a, n);
    if (!std::isfinite(s)) return false;
    scaleColumn<Fixed>(frame.column(a), frame.weighted.data() + static_cast<size_t>(a) * n, v, metric.weightsAt(a), s, n);
    frame.scales[a] = largest * s;
    if (frame.ordered) frame.built[frame.builtCount++] = a;
    anchors[a] = a;
    return true;
}

// addToFrame where most of v or of its norm cancelled, so that what is left may be no more than
// the rounding of the reduction: the reduction of given is done again following its rounding
// (the same arithmetic, so the same v). It is rarely taken and kept out of line, so that the
// compiler still folds the steps of the plain path into one loop.
template <int Fixed, class Columns>
[[gnu::noinline]] int addToFrameTraced(const MetricTable& metric, const double* given, double* v, double scale,
                     SpanFrame<Fixed, Columns>& frame, AnchorList& anchors) {
    const int n = frame.size();
    WorkVector<Fixed> sizes(n, false);
    std::copy_n(given, n, v);
    for (int i = 0; i < n; ++i) sizes[i] = std::fabs(v[i]);
    double subtracted = 0.0;
    ReductionRounding rounding(n);
    scale = reduce(metric, v, scale, frame, anchors, sizes.data(), subtracted, nullptr,
                   static_cast<const SpanFrame<Fixed, Columns>*>(nullptr), &rounding);
    // Relative to what v is made of alone: a point's own size says nothing about its rounding.
    if (vanishes(v, n, sizes.data(), rounding.carried.data(), 0.0)) {
        std::fill_n(v, n, 0.0);
        return -1;
    }
    double made = 0.0;
    const double largest = dropRounding<Fixed>(metric, v, sizes.data(), subtracted, &made);
    if (largest == 0.0) return -1;
    double norm = 0.0;
    const int a = normableAnchorOf<Fixed>(metric, v, anchors, scale, norm, rounding.moved.data());
    return (a != -1 && anchorColumn(metric, v, norm, made, frame, anchors, a, largest)) ? a : -1;
}

// Reduces given (finite, scale its largest entry but at least 1) against the frame into v, drops
// the rounding and anchors what is left; the anchor or -1. v is left as what is left of given:
// all 0 where it lay in the frame's span. given stays as it was, for the traced path.
template <int Fixed, class Columns>
int addToFrame(const MetricTable& metric, const double* given, double* v, double scale,
               SpanFrame<Fixed, Columns>& frame, AnchorList& anchors) {
    const int n = frame.size();
    WorkVector<Fixed> sizes(n, false);
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const pairs::Pair x = pairs::load(given + i);
        pairs::store(v + i, x);
        pairs::store(sizes.data() + i, pairs::magnitude(x));
    }
    if (i < n) {
        v[i] = given[i];
        sizes[i] = std::fabs(given[i]);
    }
    double subtracted = 0.0;
    const double reduced = reduce(metric, v, scale, frame, anchors, sizes.data(), subtracted);
    double made = 0.0;
    const double largest = dropRounding<Fixed>(metric, v, sizes.data(), subtracted, &made);
    if (largest == 0.0) return -1;
    double norm = 0.0;
    int a = -1;
    // One call of the traced path, kept out of the plain one's loop.
    const bool cancelled = largest < tolerance::cancellation * made ||
        ((a = normableAnchorOf<Fixed>(metric, v, anchors, reduced, norm)) != -1 &&
         norm < tolerance::cancellation * reduced * reduced);
    if (cancelled) return addToFrameTraced(metric, given, v, scale, frame, anchors);
    return (a != -1 && anchorColumn(metric, v, norm, made, frame, anchors, a, largest)) ? a : -1;
}

// x = point, n entries, returning the largest magnitude. A count known at compile time copies
// without a call, two at a time, with a running maximum for each half that ignores a NaN entry,
// as largestOf does. Out of spanInto's lambda, so that the count is a constant and not read
// through the lambda's reference at every step.
template <int Fixed>
[[gnu::always_inline]] inline double copyEntries(const double* __restrict__ point, double* __restrict__ x, int count) {
    const int n = Fixed ? Fixed : count;
    pairs::Pair halves = pairs::both(0.0);
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const pairs::Pair y = pairs::load(point + i);
        pairs::store(x + i, y);
        halves = pairs::larger(halves, pairs::magnitude(y));
    }
    double largest = std::max(halves[0], halves[1]);
    if (i < n) {
        x[i] = point[i];
        largest = std::max(largest, std::fabs(point[i]));
    }
    return largest;
}

// The columns of points (count of them, rows entries each; longer ones are never anchored,
// shorter ones count as padded with zeros) orthonormalised into frame, at most limit of them.
// Returns how many were anchored.
template <int Fixed, class Columns>
int spanInto(const MetricTable& metric, const double* points, int rows, int count, int limit,
             SpanFrame<Fixed, Columns>& frame, AnchorList& anchors) {
    const int n = frame.size();
    WorkVector<Fixed> given(n, false), left(n, false);
    double* const v = left.data();
    const int columnCount = rows <= n ? count : 0;
    // Point p as a vector of n coordinates; false for a point with a non-finite coordinate.
    auto load = [&](int p, double* x, double& largest) {
        const double* point = points + static_cast<size_t>(p) * rows;
        if (rows == n) {
            largest = copyEntries<Fixed>(point, x, n);
        } else {
            std::copy_n(point, rows, x);
            std::fill(x + rows, x + n, 0.0);
            largest = largestOf<Fixed>(x, n);
        }
        return std::isfinite(largest);
    };
    // Anchored, waiting (what is left of it has no norm yet) or dropped (it lies in the span, now
    // and as the span grows, or it adds nothing at all).
    enum class Tried { anchored, waiting, dropped };
    auto tryPoint = [&](int p) {
        double largest = 0.0;
        if (!load(p, given.data(), largest) || largest == 0.0) return Tried::dropped;
        tameMagnitude(given.data(), n, largest);
        if (addToFrame(metric, given.data(), v, std::max(1.0, largest), frame, anchors) != -1) return Tried::anchored;
        return largestOf<Fixed>(v, n) == 0.0 ? Tried::dropped : Tried::waiting;
    };
    // Two points whose residuals are null one by one still span a line with a norm where the
    // residuals' product is not 0 (the line crosses the absolute): their sum or their difference
    // has a norm, of one sign or the other. Each is taken at its largest entry 1.
    auto tryPair = [&](int p, int q, double sign, double* other) {
        double lp = 0.0, lq = 0.0;
        double* x = given.data();
        if (!load(p, x, lp) || !load(q, other, lq) || lp == 0.0 || lq == 0.0) return false;
        for (int i = 0; i < n; ++i) x[i] = x[i] / lp + sign * (other[i] / lq);
        const double largest = largestOf<Fixed>(x, n);
        return largest > 0.0 && addToFrame(metric, x, v, std::max(1.0, largest), frame, anchors) != -1;
    };
    // A point whose residual found no anchor may find one once later points have taken theirs:
    // such points are tried again until a pass anchors nothing, so that the span does not depend
    // on the order of the points.
    // Few points ever wait: the list takes memory only for them.
    std::vector<int> waiting;
    int found = 0;
    auto retryWaiting = [&] {
        for (bool progress = true; progress && found < limit && !waiting.empty();) {
            progress = false;
            for (std::size_t w = 0; w < waiting.size() && found < limit;) {
                const Tried tried = tryPoint(waiting[w]);
                if (tried == Tried::waiting) {
                    ++w;
                    continue;
                }
                if (tried == Tried::anchored) {
                    ++found;
                    progress = true;
                }
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(w));
            }
        }
    };
    auto pairWaiting = [&] {
        WorkVector<Fixed> other(n, false);
        for (std::size_t i = 0; i < waiting.size(); ++i)
            for (std::size_t j = i + 1; j < waiting.size(); ++j)
                for (double sign : {1.0, -1.0})
                    if (tryPair(waiting[i], waiting[j], sign, other.data())) return true;
        return false;
    };
    for (int p = 0; p < columnCount && found < limit; ++p) {
        const Tried tried = tryPoint(p);
        if (tried == Tried::anchored)
            ++found;
        else if (tried == Tried::waiting)
            waiting.push_back(p);
    }
    if (found > 0) retryWaiting();
    // What is left of the waiting points, reduced against the frame as it now is, combined into
    // a direction that has a norm where pairs of the points have none.
    auto combineWaiting = [&] {
        const std::size_t count = waiting.size();
        std::vector<double> residuals(count * static_cast<std::size_t>(n));
        for (std::size_t w = 0; w < count; ++w) {
            if (tryPoint(waiting[w]) == Tried::anchored) return true;
            std::copy_n(v, n, residuals.data() + w * static_cast<std::size_t>(n));
        }
        double* x = given.data();
        if (!normedCombination(metric, residuals.data(), static_cast<int>(count), anchors, x)) return false;
        return addToFrame(metric, x, v, 1.0, frame, anchors) != -1;
    };
    // The pair takes the place of one of its points, which the retry then finds again.
    while (found < limit && waiting.size() >= 2 && (pairWaiting() || combineWaiting())) {
        ++found;
        retryWaiting();
    }
    return found;
}

inline std::vector<RealVector> unflatten(const std::vector<double>& flat, int n) {
    std::vector<RealVector> columns;
    for (size_t j = 0; j * n < flat.size(); ++j)
        columns.emplace_back(std::vector<double>(flat.begin() + j * n, flat.begin() + (j + 1) * n));
    return columns;
}

inline int anchorAt(const AnchorList& anchors, int i) {
    return (i >= 0 && i < static_cast<int>(anchors.size())) ? anchors[i] : -1;
}

} // namespace
} // namespace spanning
} // namespace vorlakine

#endif
