#include "geometry/GivenPoints.h"

#include <algorithm>
#include <cmath>

#include "geometry/BasisFrame.h"
#include "geometry/Compensated.h"
#include "geometry/Lineal.h"
#include "geometry/MetricKernel.h"
#include "geometry/SpanFrame.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

using namespace spanning;

namespace {

// The minor xj yr - yj xr as a head and a tail whose sum holds it to twice the precision of a
// double: both products are split exactly, so the minor of two parallel vectors is an exact 0,
// and its square keeps digits that a sum of such squares cancels.
void minorInTwo(double xj, double yr, double yj, double xr, double& head, double& tail) {
    const double p = xj * yr, q = -(yj * xr);
    const double sum = p + q;
    const double z = sum - p;
    const double rest = ((p - (sum - z)) + (q - z)) + (std::fma(xj, yr, -p) - std::fma(yj, xr, q));
    // Where the products cancel, sum and rest are of one size: renormalised, the tail is below
    // the head's last place and its square can be left out.
    head = sum + rest;
    const double back = head - sum;
    tail = (sum - (head - back)) + (rest - back);
}

// The minor to about a unit in its own last place.
double minorOf(double xj, double yr, double yj, double xr) {
    double head = 0.0, tail = 0.0;
    minorInTwo(xj, yr, yj, xr, head, tail);
    return head;
}

} // namespace

double givenResidualNorm(const double* w, const double* x, const double* y, int n) {
    CompensatedSum xx, gram;
    for (int j = 0; j < n; ++j) {
        if (w[j] == 0.0) continue;
        xx.addProduct(w[j] * x[j], x[j]);
        for (int k = j + 1; k < n; ++k) {
            if (w[k] == 0.0) continue;
            double head = 0.0, tail = 0.0;
            minorInTwo(x[j], y[k], y[j], x[k], head, tail);
            const double weight = w[j] * w[k];
            gram.addProduct(weight * head, head);
            gram.addProduct(2 * weight * head, tail);
        }
    }
    // A determinant within the rounding of its terms is that of points on a line that touches
    // the absolute, or of the same point: left to the residual's own entries.
    const double norm = gram.value() / xx.value();
    if (!std::isfinite(norm) || !(std::fabs(gram.value()) > tolerance::given * gram.terms())) return std::nan("");
    return norm;
}

bool givenResidual(const double* w, const double* x, const double* y, int n, double* r, double* made) {
    CompensatedSum xx;
    for (int i = 0; i < n; ++i)
        if (w[i] != 0.0) xx.addProduct(w[i] * x[i], x[i]);
    const double norm = xx.value();
    constexpr int inlineCount = 17;
    if (norm == 0.0 || !std::isfinite(norm) || n > inlineCount) return false;
    double rest[inlineCount], size[inlineCount];
    for (int k = 0; k < n; ++k) {
        CompensatedSum sum;
        for (int j = 0; j < n; ++j)
            if (w[j] != 0.0 && j != k) sum.addProduct(w[j] * x[j], minorOf(x[j], y[k], y[j], x[k]));
        rest[k] = sum.value() / norm;
        size[k] = sum.terms() / std::fabs(norm);
        if (!std::isfinite(rest[k]) || !std::isfinite(size[k])) return false;
    }
    std::copy_n(rest, n, r);
    std::copy_n(size, n, made);
    return true;
}

bool joinGivenPoints(const MetricTable& metric, const double* x, int base, const double* y, double* columns,
                     double* common) {
    const int n = metric.coordinates();
    if (base < 0 || base >= n || !metric.plainAt(base) || !allFinite(y, n)) return false;
    WorkVector<0> residual(n, false), made(n, false);
    if (!givenResidual(metric.weightsAt(base), x, y, n, residual.data(), made.data())) return false;
    std::copy_n(x, n, columns + static_cast<std::size_t>(base) * n);
    const double* r = residual.data();
    if (!(largestOf(made.data(), n) > tolerance::separation * largestOf(x, n))) {
        std::copy_n(x, n, common);
        return true;
    }
    AnchorList anchors(n, -1);
    anchors[base] = base;
    double norm = 0.0;
    const int h = normableAnchorOf(metric, r, anchors, 1.0, norm, made.data());
    const double s = h == -1 ? 0.0 : 1.0 / std::sqrt(norm);
    if (h != -1 && std::isfinite(s))
        for (int i = 0; i < n; ++i) columns[static_cast<std::size_t>(h) * n + i] = r[i] * s;
    return true;
}

void markGivenPoint(const Lineal& l, BasisFrame& remainder) {
    const Matrix& basis = l.basisColumns();
    const int n = remainder.coordinates();
    if (basis.cols() == 1 && basis.rows() == n && remainder.size() == 1 &&
        std::equal(remainder.column(0), remainder.column(0) + n, basis.values().data()))
        remainder.markGiven();
}

} // namespace vorlakine
