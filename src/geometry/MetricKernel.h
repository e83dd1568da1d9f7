#ifndef VORLAKINE_GEOMETRY_METRICKERNEL_H
#define VORLAKINE_GEOMETRY_METRICKERNEL_H

#include <vector>

#include "geometry/Chars.h"

namespace vorlakine {

// The relative scalar product on raw coordinate arrays of n+1 entries each, so that the
// orthogonalisations need not copy vectors; CharsVector::relativeProduct checks the
// lengths and calls this.
double relativeProductOf(const CharsVector& chars, const double* u, const double* v,
                         int base);

// The same products with the coefficients of every base tabulated once, for the
// orthogonalisations that take many of them.
class MetricTable {
public:
    explicit MetricTable(const CharsVector& chars);
    int coordinates() const { return n; }
    double product(const double* u, const double* v, int base) const;

private:
    int n;
    std::vector<double> weights;  // weights[base * n + i] = charsProduct(base, i)
};

} // namespace vorlakine

#endif
