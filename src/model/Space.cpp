#include "model/Space.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vorlakine {

Space::Space() : registry(&container) {}

Space::Space(const CharsVector& chars, const Color& color)
    : registry(&container), chars(chars), color(color), container(chars, color.contrast()) {}

Space::Space(const Space& other)
    : registry(other.registry), chars(other.chars), color(other.color), container(other.container) {
    registry.bind(&container);
}

Space::Space(Space&& other) noexcept
    : registry(std::move(other.registry)), chars(std::move(other.chars)), color(other.color),
      container(std::move(other.container)) {
    registry.bind(&container);
    other.registry.bind(&other.container);
}

Space& Space::operator=(Space other) noexcept {
    registry = std::move(other.registry);
    chars = std::move(other.chars);
    color = other.color;
    container = std::move(other.container);
    registry.bind(&container);
    return *this;
}

// The store copies the coordinates into its own array: a point is never copied whole.
void Space::addPoint(const Point& point, bool alsoFace, const Color& dotColor, PointName& name) {
    if (!addPointNamed(point, name)) {
        name = registry.nextPointName();
        if (!name.isValid()) return;
        container.addPoint(point, false, dotColor, name);
    }
    // A dot of that name may already be stored (a face read before its point): keep just one.
    if (alsoFace) container.addNewFace(FaceName(name), dotColor);
}

bool Space::addPointNamed(const Point& point, const PointName& name) {
    if (!name.isValid() || !container.addNewPoint(point, name)) return false;
    registry.registerPointName(name);
    return true;
}

void Space::addFace(const FaceName& f, const Color& faceColor) { container.addFaceOnce(f, faceColor, true); }

void Space::merge(GLContainer& other) {
    if (&other == &container) return;
    // Every point of other comes in as a new point; the faces follow their points' new names.
    std::map<PointName, PointName> fresh;
    for (const PointName& old : other.pointNames()) {
        PointName name = registry.nextPointName();
        if (!name.isValid()) break;
        fresh.emplace(old, name);
        container.addPoint(other.getPoint(old), false, Color(), name);
    }
    if (container.listCount() > 0)
        other.forEachFace([&](const FaceCorners& corners, const Color& c) {
            std::vector<PointName> mapped;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                auto to = fresh.find(corners[i]);
                if (to != fresh.end()) mapped.push_back(to->second);
            }
            std::stable_sort(mapped.begin(), mapped.end());
            // Faces that end up with one name are taken once.
            if (!mapped.empty()) container.addNewFace(FaceName(std::move(mapped)), c);
        });
    other.clear();
}

}  // namespace vorlakine
