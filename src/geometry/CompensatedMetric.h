#ifndef VORLAKINE_GEOMETRY_COMPENSATEDMETRIC_H
#define VORLAKINE_GEOMETRY_COMPENSATEDMETRIC_H

#include <cmath>
#include <memory>

#include "geometry/Chars.h"
#include "geometry/Compensated.h"
#include "geometry/MetricKernel.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

// The relative products of the space as a measure takes them: compensated, on vectors whose
// rounding has been cleared to exact zeros (so that a coordinate is occupied or not without a
// tolerance).
class CompensatedMetric {
public:
    explicit CompensatedMetric(const CharsVector& chars)
        : table(MetricTable::of(chars)), n(table->coordinates()), everyWeight(table->significant() == 0) {}
    int size() const { return n; }
    const MetricTable& kernel() const { return *table; }
    // The coefficient of coordinate i relative to base: 1, -1 or 0.
    int weight(int base, int i) const { return static_cast<int>(table->weightsAt(base)[i]); }
    // Without a parabolic entry the coefficients relative to any base are those relative to
    // coordinate 0 times that base's own: every relative product is the one at 0 times sign(base),
    // to the last bit (negating every term negates a compensated sum exactly).
    bool uniform() const { return everyWeight; }
    int sign(int base) const { return weight(0, base); }

    // False where a coordinate infinitely more significant than the base is occupied by both.
    bool product(const double* u, const double* v, int base, CompensatedSum& sum) const {
        const double* w = table->weightsAt(base);
        if (everyWeight) {
            for (int i = 0; i < n; ++i) sum.addProduct(w[i] * u[i], v[i]);
            return true;
        }
        for (int i = 0; i < n; ++i) {
            if (w[i] == 0.0) {
                if (i < base && u[i] != 0.0 && v[i] != 0.0) return false;
                continue;
            }
            sum.addProduct(w[i] * u[i], v[i]);
        }
        return true;
    }
    double product(const double* u, const double* v, int base) const {
        CompensatedSum sum;
        return product(u, v, base, sum) ? sum.value() : 0.0;
    }
    // The first coordinate other than taken at which x, a vector as given (its entries are not
    // results of cancellation), has a positive relative norm, or -1.
    int anchorOf(const double* x, int taken = -1) const {
        for (int a = 0; a < n; ++a) {
            if (a == taken) continue;
            CompensatedSum sum;
            if (product(x, x, a, sum) && sum.value() > tolerance::given * sum.terms()) return a;
        }
        return -1;
    }
    // Whether x occupies a coordinate infinitely more significant than base.
    bool occupiesBefore(const double* x, int base) const {
        const double* w = table->weightsAt(base);
        for (int i = 0; i < base; ++i)
            if (w[i] == 0.0 && x[i] != 0.0) return true;
        return false;
    }
    // The first coordinate of the level of x's first occupied coordinate (levels are separated
    // by the parabolic entries), or n for a zero vector.
    int levelOf(const double* x) const {
        int first = 0;
        while (first < n && x[first] == 0.0) ++first;
        if (first == n) return n;
        while (first > 0 && weight(first - 1, first) != 0) --first;
        return first;
    }
    // The product within one level: the coordinates from start on that it can see.
    double levelProduct(const double* u, const double* v, int start) const {
        if (start >= n) return 0.0;
        const double* w = table->weightsAt(start);
        CompensatedSum sum;
        if (everyWeight) {
            for (int i = start; i < n; ++i) sum.addProduct(w[i] * u[i], v[i]);
            return sum.value();
        }
        for (int i = start; i < n; ++i)
            if (w[i] != 0.0) sum.addProduct(w[i] * u[i], v[i]);
        return sum.value();
    }

private:
    std::shared_ptr<const MetricTable> table;
    int n;
    // No coefficient is 0, relative to any base.
    bool everyWeight;
};

} // namespace vorlakine

#endif
