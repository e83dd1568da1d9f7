#ifndef VORLAKINE_GEOMETRY_PAIRDECOMPOSITION_H
#define VORLAKINE_GEOMETRY_PAIRDECOMPOSITION_H

#include "geometry/BasisFrame.h"

namespace vorlakine {

class Lineal;
class MetricTable;

// Join, meet and the parts of two lineals orthogonal to the meet, as frames on the stack: what
// decomposePair gives as lineals, for the measure, which needs no lineal of its own.
struct PairDecomposition {
    explicit PairDecomposition(int coordinates)
        : join(coordinates), meet(coordinates), remainderA(coordinates), remainderB(coordinates) {}
    BasisFrame join, meet, remainderA, remainderB;
};

// a and b must be lineals of the space whose relative products metric tabulates. General takes
// the engine for any number of coordinates, which the engines specialised for small spaces must
// agree with.
void decompose(const MetricTable& metric, const Lineal& a, const Lineal& b, PairDecomposition& parts,
               bool general = false);

} // namespace vorlakine

#endif
