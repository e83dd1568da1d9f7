#ifndef VORLAKINE_GEOMETRY_COMPENSATED_H
#define VORLAKINE_GEOMETRY_COMPENSATED_H

#include <cmath>

namespace vorlakine {

// A sum of products accumulated with its rounding error (each product split exactly by fma,
// each addition by Knuth's two-sum), so that a result much smaller than its terms, as the
// relative norm of a point near the absolute or far from the origin, keeps its digits.
class CompensatedSum {
public:
    void addProduct(double x, double y) {
        const double p = x * y;
        const double e = std::fma(x, y, -p);
        add(p);
        error += e;
        magnitude += std::fabs(p);
    }
    void subtractProduct(double x, double y) { addProduct(-x, y); }
    double value() const { return sum + error; }
    // The sum of the terms' magnitudes: the scale against which the value is rounding or not.
    double terms() const { return magnitude; }

private:
    void add(double x) {
        const double s = sum + x;
        const double z = s - sum;
        error += (sum - (s - z)) + (x - z);
        sum = s;
    }
    double sum = 0.0;
    double error = 0.0;
    double magnitude = 0.0;
};

} // namespace vorlakine

#endif
