#ifndef VORLAKINE_GEOMETRY_METRICKERNEL_H
#define VORLAKINE_GEOMETRY_METRICKERNEL_H

#include "geometry/Chars.h"

namespace vorlakine {

// The relative scalar product on raw coordinate arrays of n+1 entries each, so that the
// orthogonalisations need not copy vectors; CharsVector::relativeProduct checks the
// lengths and calls this.
double relativeProductOf(const CharsVector& chars, const double* u, const double* v,
                         int base);

} // namespace vorlakine

#endif
