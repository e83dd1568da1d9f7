#ifndef VORLAKINE_GEOMETRY_COORDINATEINDEPENDENCE_H
#define VORLAKINE_GEOMETRY_COORDINATEINDEPENDENCE_H

#include "geometry/Matrix.h"

namespace vorlakine {

// Whether the columns of a, then those of b, as many as their rows, are independent as plain
// coordinate vectors with room to spare: Gram-Schmidt in that order leaves each residual the
// fraction apart of its vector's length. False for any other shape and for vectors that are not
// finite. A measure takes two lineals that pass as spanning the space apart.
bool independentApart(const Matrix& a, const Matrix& b);

// The same by Gram-Schmidt alone.
bool independentByGramSchmidt(const Matrix& a, const Matrix& b);

// True only where the vectors (of up to four coordinates) are so clearly independent that
// Gram-Schmidt would say so by a margin far above its rounding; false where it cannot tell.
bool clearlyIndependent(const Matrix& a, const Matrix& b);

} // namespace vorlakine

#endif
