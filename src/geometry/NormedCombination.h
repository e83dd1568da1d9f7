#ifndef VORLAKINE_GEOMETRY_NORMEDCOMBINATION_H
#define VORLAKINE_GEOMETRY_NORMEDCOMBINATION_H

// Residuals that have no norm one by one may still span a direction that has one: a vector that
// occupies a coordinate infinitely more significant than a base has no norm there, while a
// difference of two such vectors that clears that coordinate may; and a sum of null vectors is
// not null where their product is not 0. A span that gave up on such residuals would depend on
// the order of its points, since in another order the same direction comes as one point.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/AnchorList.h"
#include "geometry/Compensated.h"
#include "geometry/MetricKernel.h"
#include "geometry/Tolerances.h"

namespace vorlakine {
namespace spanning {
namespace {

// The eigenvector of the largest eigenvalue of the symmetric k x k matrix g (row-major, destroyed)
// into e, by cyclic Jacobi rotations; returns that eigenvalue.
inline double largestEigen(double* g, int k, double* e) {
    ScratchBuffer<17 * 17> q(static_cast<std::size_t>(k) * k);
    for (int i = 0; i < k; ++i) q[static_cast<std::size_t>(i) * k + i] = 1.0;
    auto at = [&](int i, int j) -> double& { return g[static_cast<std::size_t>(i) * k + j]; };
    for (int sweep = 0; sweep < 60; ++sweep) {
        double off = 0.0, diagonal = 0.0;
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j) (i == j ? diagonal : off) += at(i, j) * at(i, j);
        if (off <= tolerance::offDiagonal * diagonal || off == 0.0) break;
        for (int p = 0; p < k; ++p)
            for (int r = p + 1; r < k; ++r) {
                if (at(p, r) == 0.0) continue;
                const double theta = (at(r, r) - at(p, p)) / (2.0 * at(p, r));
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int i = 0; i < k; ++i) {
                    const double gp = at(i, p), gr = at(i, r);
                    at(i, p) = c * gp - s * gr;
                    at(i, r) = s * gp + c * gr;
                }
                for (int i = 0; i < k; ++i) {
                    const double gp = at(p, i), gr = at(r, i);
                    at(p, i) = c * gp - s * gr;
                    at(r, i) = s * gp + c * gr;
                }
                for (int i = 0; i < k; ++i) {
                    double* row = q.data() + static_cast<std::size_t>(i) * k;
                    const double qp = row[p], qr = row[r];
                    row[p] = c * qp - s * qr;
                    row[r] = s * qp + c * qr;
                }
            }
    }
    int best = 0;
    for (int i = 1; i < k; ++i)
        if (at(i, i) > at(best, best)) best = i;
    for (int i = 0; i < k; ++i) e[i] = q[static_cast<std::size_t>(i) * k + best];
    return at(best, best);
}

// The norm of x at base with compensated products, and the sum of its terms' magnitudes.
inline double combinedNorm(const MetricTable& metric, const double* x, int base, double& terms) {
    const int n = metric.coordinates();
    const double* w = metric.weightsAt(base);
    CompensatedSum sum;
    terms = 0.0;
    for (int i = 0; i < n; ++i) {
        if (w[i] == 0.0) continue;
        sum.addProduct(w[i] * x[i], x[i]);
        terms += std::fabs(x[i] * x[i]);
    }
    return sum.value();
}

// A combination of the count residuals (n entries each, residual j at j * n; each orthogonal to
// the frame whose anchors are given) that has a norm at the first free base where one has, into
// out with its largest entry 1; false where none has. At each base the residuals are first
// combined to clear the coordinates of coefficient 0 before it, which would leave the product
// undefined; of what is left, the direction of the largest norm is that of the largest
// eigenvalue of their Gram matrix there.
inline bool normedCombination(const MetricTable& metric, const double* residuals, int count,
                              const AnchorList& anchors, double* out) {
    const int n = metric.coordinates();
    ScratchBuffer<17 * 17> e(static_cast<std::size_t>(count) * n, false), g(static_cast<std::size_t>(count) * count, false);
    ScratchBuffer<17, int> active(static_cast<std::size_t>(count), false);
    ScratchBuffer<17> weights(static_cast<std::size_t>(count), false);
    auto row = [&](int j) { return e.data() + static_cast<std::size_t>(j) * n; };
    // Each vector at its largest entry 1; false for a zero vector.
    auto unit = [&](double* x) {
        double largest = 0.0;
        for (int i = 0; i < n; ++i) largest = std::max(largest, std::fabs(x[i]));
        if (!(largest > 0.0) || !std::isfinite(largest)) return false;
        for (int i = 0; i < n; ++i) x[i] /= largest;
        return true;
    };
    for (int base = 0; base < n && base < static_cast<int>(anchors.size()); ++base) {
        if (anchors[base] != -1) continue;
        std::copy_n(residuals, static_cast<std::size_t>(count) * n, e.data());
        int k = 0;
        for (int j = 0; j < count; ++j)
            if (unit(row(j))) active[k++] = j;
        const double* w = metric.weightsAt(base);
        for (int i = 0; i < base && k > 0; ++i) {
            if (w[i] != 0.0) continue;
            int pivot = 0;
            for (int a = 1; a < k; ++a)
                if (std::fabs(row(active[a])[i]) > std::fabs(row(active[pivot])[i])) pivot = a;
            const double* p = row(active[pivot]);
            if (std::fabs(p[i]) <= tolerance::occupancy) {
                for (int a = 0; a < k; ++a) row(active[a])[i] = 0.0;
                continue;
            }
            int kept = 0;
            for (int a = 0; a < k; ++a) {
                if (a == pivot) continue;
                double* x = row(active[a]);
                const double f = x[i] / p[i];
                for (int r = 0; r < n; ++r) {
                    const double d = x[r] - f * p[r];
                    // What cancels to within the rounding of its parts is no entry.
                    x[r] = std::fabs(d) <= tolerance::reducedEntry * (std::fabs(x[r]) + std::fabs(f * p[r])) ? 0.0 : d;
                }
                x[i] = 0.0;
                if (unit(x)) active[kept++] = active[a];
            }
            k = kept;
        }
        if (k == 0) continue;
        for (int a = 0; a < k; ++a)
            for (int b = 0; b < k; ++b) {
                CompensatedSum sum;
                for (int i = 0; i < n; ++i)
                    if (w[i] != 0.0) sum.addProduct(w[i] * row(active[a])[i], row(active[b])[i]);
                g[static_cast<std::size_t>(a) * k + b] = sum.value();
            }
        if (!(largestEigen(g.data(), k, weights.data()) > 0.0)) continue;
        std::fill_n(out, n, 0.0);
        for (int a = 0; a < k; ++a)
            for (int i = 0; i < n; ++i) out[i] += weights[a] * row(active[a])[i];
        if (!unit(out)) continue;
        double terms = 0.0;
        const double norm = combinedNorm(metric, out, base, terms);
        if (norm > tolerance::null * terms) return true;
    }
    return false;
}

} // namespace
} // namespace spanning
} // namespace vorlakine

#endif
