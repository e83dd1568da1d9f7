/*
 * Copies a model into a new one, leaving out chosen points and the faces on them. When there is no
 * space, or none of the given names is stored, withoutPoints returns a plain copy; otherwise it
 * adds the kept points, then the kept faces, and last lets keepGroup advance the letter group.
 */
#include "model/RemovePoints.h"

#include <algorithm>
#include <vector>

namespace vorlakine {

namespace {

// New groups raise the registry as they raised the original's, so that names handed out
// after the removal start where they would have started before it.
void keepGroup(const Space& original, Space& rebuilt) {
    const auto groupOf = [](const Space& s) {
        return NameFactory::indexOf(s.names().currentPointName().getLetters());
    };
    for (int group = groupOf(rebuilt); group < groupOf(original); group = groupOf(rebuilt)) {
        rebuilt.newGroup();
        // Gives up once newGroup no longer raises the index, since the loop would otherwise never
        // end.
        if (groupOf(rebuilt) <= group) break;
    }
}

}  // namespace

Space withoutPoints(const Space& space, const FaceName& points) {
    std::vector<PointName> removed(points.getPoints());
    // isRemoved uses a binary search, which works only on a sorted list.
    std::sort(removed.begin(), removed.end());
    const auto isRemoved = [&](const PointName& p) { return std::binary_search(removed.begin(), removed.end(), p); };
    const GLContainer& store = space.getContainer();
    const auto isStored = [&](const PointName& p) { return store.hasPoint(p); };
    if (space.dimension() == 0 || std::none_of(removed.begin(), removed.end(), isStored)) return space;

    Space rebuilt(space.getChars(), space.getColor());
    const int n = space.dimension() + 1;
    store.forEachPoint([&](const PointName& name, const double* coordinates) {
        if (!isRemoved(name))
            rebuilt.addPointNamed(Point::fromNormalised(space.getChars(), RealVector(n, coordinates)), name);
    });
    store.forEachFace([&](const FaceCorners& corners, const Color& color) {
        std::vector<PointName> names;
        for (std::size_t i = 0; i < corners.size(); ++i) names.push_back(corners[i]);
        if (std::none_of(names.begin(), names.end(), isRemoved)) rebuilt.addFace(FaceName(std::move(names)), color);
    });
    // Comes after the points because addPointNamed registers their names in rebuilt, and the
    // groups are compared as they stand then.
    keepGroup(space, rebuilt);
    return rebuilt;
}

}  // namespace vorlakine
