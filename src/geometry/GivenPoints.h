#ifndef VORLAKINE_GEOMETRY_GIVENPOINTS_H
#define VORLAKINE_GEOMETRY_GIVENPOINTS_H

// Two points as the model holds them are exact doubles, not results of arithmetic: no rounding of
// a reduction spreads over their entries. The residual of one against the other follows from
// their 2x2 minors, each exact up to its own last bit, so that points whose coordinates differ in
// the last bits still span a line, and only the same projective point leaves nothing.

#include <cmath>

#include "geometry/Compensated.h"

namespace vorlakine {

// xj yr - yj xr to about a unit in its own last place: both products are split exactly, so the
// minor of two parallel vectors is an exact 0.
inline double minorOf(double xj, double yr, double yj, double xr) {
    const double p = xj * yr, q = yj * xr;
    return (p - q) + (std::fma(xj, yr, -p) - std::fma(yj, xr, -q));
}

// The residual r = y - (<y,x> / <x,x>) x of y against x for the coefficients w of a base at which
// the product is the plain weighted sum, as sum_j w_j x_j (x_j y_k - y_j x_k) / <x,x>, with the
// magnitude each entry is made of in made (the scale of its rounding). False, and nothing
// written, where x has no norm there or an entry overflows.
inline bool givenResidual(const double* w, const double* x, const double* y, int n, double* r, double* made) {
    CompensatedSum xx;
    for (int i = 0; i < n; ++i)
        if (w[i] != 0.0) xx.addProduct(w[i] * x[i], x[i]);
    const double norm = xx.value();
    if (norm == 0.0 || !std::isfinite(norm)) return false;
    constexpr int inlineCount = 17;
    double rest[inlineCount], size[inlineCount];
    if (n > inlineCount) return false;
    for (int k = 0; k < n; ++k) {
        CompensatedSum sum;
        for (int j = 0; j < n; ++j)
            if (w[j] != 0.0 && j != k) sum.addProduct(w[j] * x[j], minorOf(x[j], y[k], y[j], x[k]));
        rest[k] = sum.value() / norm;
        size[k] = sum.terms() / std::fabs(norm);
        if (!std::isfinite(rest[k]) || !std::isfinite(size[k])) return false;
    }
    for (int k = 0; k < n; ++k) {
        r[k] = rest[k];
        made[k] = size[k];
    }
    return true;
}

} // namespace vorlakine

#endif
