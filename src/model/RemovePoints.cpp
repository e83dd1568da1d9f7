#include "model/RemovePoints.h"

#include <algorithm>
#include <vector>

namespace vorlakine {

namespace {

class RemovedNames {
public:
    explicit RemovedNames(const FaceName& points) : names(points.getPoints())
    {
        std::sort(names.begin(), names.end());
    }

    bool contains(const PointName& name) const { return std::binary_search(names.begin(), names.end(), name); }

    template <typename Corners>
    bool touches(const Corners& corners) const
    {
        for (std::size_t i = 0; i < corners.size(); ++i)
            if (contains(corners[i]))
                return true;
        return false;
    }

private:
    std::vector<PointName> names;
};

// New groups raise the registry as they raised the original's, so that names handed out
// after the removal start where they would have started before it.
void keepGroup(const Space& original, Space& rebuilt)
{
    const int wanted = NameFactory::indexOf(original.names().currentPointName().getLetters());
    for (int group = NameFactory::indexOf(rebuilt.names().currentPointName().getLetters()); group < wanted;) {
        rebuilt.newGroup();
        const int raised = NameFactory::indexOf(rebuilt.names().currentPointName().getLetters());
        if (raised <= group)
            break;
        group = raised;
    }
}

} // namespace

Space withoutPoints(const Space& space, const FaceName& points)
{
    const RemovedNames removed(points);
    bool any = false;
    for (const PointName& name : points.getPoints())
        any = any || space.getContainer().hasPoint(name);
    if (!any || space.dimension() == 0)
        return space;

    Space rebuilt(space.getChars(), space.getColor());
    const int n = space.dimension() + 1;
    space.getContainer().forEachPoint([&](const PointName& name, const double* coordinates) {
        if (removed.contains(name))
            return;
        PointName stored = name;
        rebuilt.addPoint(Point::fromNormalised(space.getChars(), RealVector(n, coordinates)), false, Color(), stored);
    });
    space.getContainer().forEachFace([&](const FaceCorners& corners, const Color& color) {
        if (removed.touches(corners))
            return;
        std::vector<PointName> names;
        names.reserve(corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i)
            names.push_back(corners[i]);
        rebuilt.addFace(FaceName(std::move(names)), color);
    });
    keepGroup(space, rebuilt);
    return rebuilt;
}

}  // namespace vorlakine
