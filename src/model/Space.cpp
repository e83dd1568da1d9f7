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

void Space::newGroup() { registry.newGroup(); }

// The store copies the coordinates into its own array: a point is never copied whole.
void Space::addPoint(const Point& point, bool alsoFace, const Color& dotColor, PointName& name) {
    if (!name.isValid() || container.hasPoint(name))
        name = registry.nextPointName();
    else
        registry.registerPointName(name);
    if (!name.isValid()) return;
    // A dot of that name may already be stored (a face read before its point): keep just one.
    const bool newDot = alsoFace && container.listCount() > 0 && !container.hasFace(FaceName(name));
    container.addPoint(point, newDot, dotColor, name);
}

bool Space::addPointNamed(const Point& point, const PointName& name) {
    if (!name.isValid() || !container.addNewPoint(point, name)) return false;
    registry.registerPointName(name);
    return true;
}

void Space::addFace(const FaceName& f, const Color& faceColor) { container.addFaceOnce(f, faceColor, true); }

void Space::removeFaces(FaceNameList& names) { container.removeFaces(names); }

FaceNameList Space::selectFaces(const FaceName& pattern, int mode) const {
    return container.selectFaces(pattern, mode);
}

Point Space::getPoint(const PointName& name) const { return container.getPoint(name); }

PointNameList Space::pointNames() const { return container.pointNames(); }

Color Space::faceColor(const FaceName& f) const { return container.faceColor(f); }

FaceName Space::knownPoints(const FaceName& f) const { return registry.knownPoints(f); }

void Space::extractFaces(GLContainer& out, FaceNameList& names, bool keep) { container.extractFaces(out, names, keep); }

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
    const int lists = container.listCount() > 0 ? other.listCount() : 0;
    for (int k = 0; k < lists; ++k) {
        for (const face& f : other.faceList(k)) {
            std::vector<PointName> mapped;
            for (const PointName& p : f.name.getPoints()) {
                auto to = fresh.find(p);
                if (to != fresh.end()) mapped.push_back(to->second);
            }
            std::stable_sort(mapped.begin(), mapped.end());
            // Faces that end up with one name are taken once.
            if (!mapped.empty()) container.addNewFace(FaceName(std::move(mapped)), f.color);
        }
    }
    other.clear();
}

}  // namespace vorlakine
