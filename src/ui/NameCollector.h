#pragma once
// A dialog that takes point or face names picked elsewhere: in the point list or on the view.

#include "model/Names.h"

namespace vorlakine {

class NameCollector {
public:
    // Each true when the names were taken.
    virtual bool collectPoints(const FaceName& points) = 0;
    virtual bool collectFace(const FaceName& face) = 0;

protected:
    ~NameCollector() = default;
};

} // namespace vorlakine
