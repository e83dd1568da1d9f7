#ifndef VORLAKINE_MODEL_REMOVEPOINTS_H
#define VORLAKINE_MODEL_REMOVEPOINTS_H

#include "model/Names.h"
#include "model/Space.h"

namespace vorlakine {

// The model without the named points and without every face on one of them. The space is
// built again from what stays, through its own operations: the same characteristics and
// colour, the points under their names with their coordinates as stored, the faces with their
// colours, each list in its order, and the registry in the same letter group. Names that are
// no point of the space are ignored; a face that waits for a missing point stays unless it
// names a removed one.
Space withoutPoints(const Space& space, const FaceName& points);

}  // namespace vorlakine

#endif
