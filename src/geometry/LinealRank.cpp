#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/Lineal.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

namespace {

double squaredLength(const std::vector<double>& v) {
    double length = 0.0;
    for (double x : v) length += x * x;
    return length;
}

} // namespace

// Gram-Schmidt with column pivoting on the points as unit coordinate vectors: the largest residual
// is taken first, so that the rank does not depend on the order of the points. Taken in the order
// given, a point that is nearly a combination of two others (one of them with a tiny weight)
// leaves a tiny residual whose normalisation blows its rounding up into a false direction for the
// points after it.
int coordinateRank(const Matrix& points) {
    std::vector<std::vector<double>> rest;
    std::vector<double> lengths;
    for (int j = 0; j < points.cols(); ++j) {
        std::vector<double> v = points.column(j).values();
        double largest = 0.0;
        for (double x : v) largest = std::max(largest, std::fabs(x));
        if (!(largest > 0.0) || !std::isfinite(largest)) continue;
        // At its largest entry 1 first, so that the squares neither overflow nor vanish.
        for (double& x : v) x /= largest;
        const double scale = 1.0 / std::sqrt(squaredLength(v));
        for (double& x : v) x *= scale;
        rest.push_back(std::move(v));
        lengths.push_back(1.0);
    }
    int rank = 0;
    while (!rest.empty()) {
        const std::size_t pivot =
            static_cast<std::size_t>(std::max_element(lengths.begin(), lengths.end()) - lengths.begin());
        if (!(lengths[pivot] > tolerance::rank * tolerance::rank)) break;
        std::vector<double> b = std::move(rest[pivot]);
        const double scale = 1.0 / std::sqrt(lengths[pivot]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pivot));
        lengths.erase(lengths.begin() + static_cast<std::ptrdiff_t>(pivot));
        for (double& x : b) x *= scale;
        ++rank;
        // Twice, so that the residuals stay orthogonal to b to rounding; the second pass also
        // takes their new lengths.
        for (std::size_t j = 0; j < rest.size(); ++j) {
            std::vector<double>& v = rest[j];
            for (int pass = 0; pass < 2; ++pass) {
                double t = 0.0;
                for (std::size_t i = 0; i < v.size(); ++i) t += v[i] * b[i];
                double length = 0.0;
                for (std::size_t i = 0; i < v.size(); ++i) {
                    v[i] -= t * b[i];
                    length += v[i] * v[i];
                }
                lengths[j] = length;
            }
        }
    }
    return rank;
}

bool spanTouchesAbsolute(const CharsVector& chars, const Matrix& points) {
    if (points.rows() != chars.charsSize() + 1) return false;
    return coordinateRank(points) > Lineal(chars, points).dimension() + 1;
}

} // namespace vorlakine
