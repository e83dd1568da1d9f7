#pragma once

#include "geometry/Transform.h"

namespace vorlakine {

// What a LinealChooser tells its owner: that its lineal went back to the coordinate
// position, or that it was turned by one rotation.
class LinealChangeListener {
public:
    virtual ~LinealChangeListener() = default;
    virtual void linealReset() = 0;
    virtual void linealRotated(const Rotation& rotation) = 0;
};

}  // namespace vorlakine
