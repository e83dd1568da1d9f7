/*
 * Counts the linearly independent columns of a matrix by plain Euclidean orthogonalisation, and
 * compares that count with the dimension a Lineal built from the same points reports.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/Lineal.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

int coordinateRank(const Matrix& points) {
    std::vector<std::vector<double>> basis;
    for (int j = 0; j < points.cols(); ++j) {
        std::vector<double> v = points.column(j).values();
        double length = 0.0;
        for (double x : v) length += x * x;
        if (!(length > 0.0) || !std::isfinite(length)) continue;
        // The second pass removes what rounding in the first left along the earlier basis vectors.
        for (int pass = 0; pass < 2; ++pass)
            for (const std::vector<double>& b : basis) {
                double t = 0.0;
                for (std::size_t i = 0; i < v.size(); ++i) t += v[i] * b[i];
                for (std::size_t i = 0; i < v.size(); ++i) v[i] -= t * b[i];
            }
        double rest = 0.0;
        for (double x : v) rest += x * x;
        // Both sides are squared lengths, so the test is relative: scaling a column by 1000 does
        // not change whether it counts.
        if (rest <= tolerance::rank * tolerance::rank * length) continue;
        for (double& x : v) x /= std::sqrt(rest);
        basis.push_back(std::move(v));
    }
    return static_cast<int>(basis.size());
}

bool spanTouchesAbsolute(const CharsVector& chars, const Matrix& points) {
    if (points.rows() != chars.charsSize() + 1) return false;
    return coordinateRank(points) > Lineal(chars, points).dimension() + 1;
}

} // namespace vorlakine
