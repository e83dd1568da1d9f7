#ifndef VORLAKINE_GEOMETRY_PAIRDECOMPOSITION_H
#define VORLAKINE_GEOMETRY_PAIRDECOMPOSITION_H

#include "geometry/BasisFrame.h"

namespace vorlakine {

class Lineal;
class MetricTable;

// Join, meet and the parts of two lineals orthogonal to the meet, as frames on the stack: what
// decomposePair gives as lineals, for the measure, which needs no lineal of its own.
// A measure asks only for the dimension of the join: its basis is then left empty, and the
// dimension is that of the frame the reduction builds (whose columns are relatively orthonormal,
// so that spanning them again keeps every one).
struct PairDecomposition {
    PairDecomposition(int coordinates, bool joinBasis)
        : join(coordinates), meet(coordinates), remainderA(coordinates), remainderB(coordinates),
          joinBasis(joinBasis) {}
    BasisFrame join, meet, remainderA, remainderB;
    bool joinBasis;
    int joinDimension = -1;
};

// a and b must be lineals of the space whose relative products metric tabulates.
void decompose(const MetricTable& metric, const Lineal& a, const Lineal& b, PairDecomposition& parts);

} // namespace vorlakine

#endif
