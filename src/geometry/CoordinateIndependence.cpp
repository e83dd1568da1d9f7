#include "geometry/CoordinateIndependence.h"

#include <cmath>
#include <cstddef>

#include "geometry/MetricKernel.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

namespace {

constexpr std::size_t inlineCoordinates = 17;

// The n vectors (n coordinates each) of the columns of a, then of b; none where the shapes do
// not make n of them.
struct Columns {
    const Matrix& a;
    const Matrix& b;
    int n;
    bool square() const { return a.cols() + b.cols() == n && a.rows() == n && b.rows() == n; }
    const double* operator()(int j) const {
        return j < a.cols() ? a.values().data() + static_cast<std::size_t>(j) * n
                            : b.values().data() + static_cast<std::size_t>(j - a.cols()) * n;
    }
};

Columns columnsOf(const Matrix& a, const Matrix& b) { return {a, b, a.rows()}; }

// The 2x2 minor of vectors x and y at rows i and j.
double minor(const double* x, const double* y, int i, int j) { return x[i] * y[j] - x[j] * y[i]; }

// The determinant of n vectors of n coordinates, n from 1 to 4, by their 2x2 minors.
double smallDeterminant(const double* const* x, int n) {
    switch (n) {
    case 1: return x[0][0];
    case 2: return minor(x[0], x[1], 0, 1);
    case 3: {
        const double *p = x[0], *q = x[1], *r = x[2];
        return p[0] * minor(q, r, 1, 2) - p[1] * minor(q, r, 0, 2) + p[2] * minor(q, r, 0, 1);
    }
    default: {
        const double *p = x[0], *q = x[1], *r = x[2], *s = x[3];
        return minor(p, q, 0, 1) * minor(r, s, 2, 3) - minor(p, q, 0, 2) * minor(r, s, 1, 3) +
               minor(p, q, 0, 3) * minor(r, s, 1, 2) + minor(p, q, 1, 2) * minor(r, s, 0, 3) -
               minor(p, q, 1, 3) * minor(r, s, 0, 2) + minor(p, q, 2, 3) * minor(r, s, 0, 1);
    }
    }
}

} // namespace

bool independentByGramSchmidt(const Matrix& a, const Matrix& b) {
    const Columns x = columnsOf(a, b);
    if (!x.square()) return false;
    const int n = x.n;
    // The residuals stay unnormalised, each with the inverse of its squared length.
    ScratchBuffer<inlineCoordinates * inlineCoordinates> q(static_cast<std::size_t>(n) * n, false);
    ScratchBuffer<inlineCoordinates> inverse(static_cast<std::size_t>(n), false);
    for (int j = 0; j < n; ++j) {
        double* v = q.data() + static_cast<std::size_t>(j) * n;
        const double* xj = x(j);
        double length = 0.0;
        for (int r = 0; r < n; ++r) {
            v[r] = xj[r];
            length += xj[r] * xj[r];
        }
        for (int i = 0; i < j; ++i) {
            const double* e = q.data() + static_cast<std::size_t>(i) * n;
            double t = 0.0;
            for (int r = 0; r < n; ++r) t += v[r] * e[r];
            t *= inverse[i];
            for (int r = 0; r < n; ++r) v[r] -= t * e[r];
        }
        double rest = 0.0;
        for (int r = 0; r < n; ++r) rest += v[r] * v[r];
        if (!(rest > tolerance::apart * tolerance::apart * length) || !std::isfinite(length)) return false;
        inverse[j] = 1.0 / rest;
    }
    return true;
}

// The squared determinant over the product of the squared lengths is the product of the relative
// squared residuals of Gram-Schmidt, each at most 1: where it keeps the fraction apart (not
// squared), so does every residual, a million times the margin Gram-Schmidt asks for, and its
// rounding there is far below that. The determinant's own rounding is a few units in the last
// place of the product of the lengths.
bool clearlyIndependent(const Matrix& a, const Matrix& b) {
    const Columns x = columnsOf(a, b);
    const int n = x.n;
    if (!x.square() || n < 1 || n > 4) return false;
    const double* v[4];
    double lengths = 1.0;
    for (int j = 0; j < n; ++j) {
        v[j] = x(j);
        double length = 0.0;
        for (int r = 0; r < n; ++r) length += v[j][r] * v[j][r];
        lengths *= length;
    }
    const double determinant = smallDeterminant(v, n);
    return std::isfinite(lengths) && determinant * determinant > tolerance::apart * lengths;
}

// The determinant takes a few products at once, where Gram-Schmidt waits on every reduction
// before the next: for two lines of 3-space that wait was a tenth of their measure.
bool independentApart(const Matrix& a, const Matrix& b) {
    return clearlyIndependent(a, b) || independentByGramSchmidt(a, b);
}

} // namespace vorlakine
