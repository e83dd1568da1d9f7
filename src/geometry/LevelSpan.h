#ifndef VORLAKINE_GEOMETRY_LEVELSPAN_H
#define VORLAKINE_GEOMETRY_LEVELSPAN_H

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/BasisFrame.h"
#include "geometry/MetricKernel.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

// A degenerate metric falls into levels, separated by its parabolic entries; every coordinate of
// a level is infinitely more significant than those of the levels after it. The residual of a
// vector against a frame is 0 in such a level exactly where the vector's part there lies in the
// span of the frame's columns anchored there. The metric reduction cannot tell: the columns can
// be far from orthonormal as coordinate vectors (boosted by the hyperbolic entries of a level),
// the rounding of the coefficients spreads over them, and a false part left there would outweigh
// every later level. As a question about plain coordinate vectors it is well conditioned.

// Whether the entries start ... end - 1 of x lie within bound of the span of the same entries of
// the frame's columns anchored there (plain Gram-Schmidt, twice).
inline bool withinLevelSpan(const double* x, const BasisFrame& f, int start, int end, double bound) {
    const int width = end - start;
    constexpr std::size_t inlineCoordinates = BasisFrame::inlineCoordinates;
    ScratchBuffer<inlineCoordinates * inlineCoordinates> basis(static_cast<std::size_t>(width) * f.size(), false);
    ScratchBuffer<inlineCoordinates> rest(static_cast<std::size_t>(width), false);
    std::copy_n(x + start, width, rest.data());
    auto reduce = [&](double* v, int count) {
        for (int pass = 0; pass < 2; ++pass)
            for (int c = 0; c < count; ++c) {
                const double* b = basis.data() + static_cast<std::size_t>(c) * width;
                double t = 0.0;
                for (int i = 0; i < width; ++i) t += v[i] * b[i];
                for (int i = 0; i < width; ++i) v[i] -= t * b[i];
            }
    };
    auto length = [&](const double* v) {
        double sum = 0.0;
        for (int i = 0; i < width; ++i) sum += v[i] * v[i];
        return std::sqrt(sum);
    };
    int count = 0;
    for (int j = 0; j < f.size(); ++j) {
        if (f.anchor(j) < start || f.anchor(j) >= end) continue;
        double* e = basis.data() + static_cast<std::size_t>(count) * width;
        std::copy_n(f.column(j) + start, width, e);
        reduce(e, count);
        const double l = length(e);
        if (!(l > 0.0)) continue;
        for (int i = 0; i < width; ++i) e[i] /= l;
        ++count;
    }
    reduce(rest.data(), count);
    return length(rest.data()) <= bound;
}

// Clears the part of the residual x of a vector against the frame f in every level but the last
// where it lies within rounding of the frame's span there: within tolerance::levelSpan of the
// largest of sizes (what the entries of x are made of) in that level.
inline void clearLevelsWithinSpan(const MetricTable& metric, const BasisFrame& f, double* x, const double* sizes) {
    const int n = metric.coordinates(), significant = std::min(metric.significant(), n);
    for (int start = 0; start < significant;) {
        int end = start + 1;
        while (end < n && metric.weightsAt(end - 1)[end] != 0.0) ++end;
        double made = 0.0;
        bool occupied = false;
        for (int i = start; i < end; ++i) {
            made = std::max(made, std::fabs(sizes[i]));
            occupied |= x[i] != 0.0;
        }
        if (occupied && withinLevelSpan(x, f, start, end, tolerance::levelSpan * made)) std::fill(x + start, x + end, 0.0);
        start = end;
    }
}

} // namespace vorlakine

#endif
