#include "model/Space.h"

#include <map>
#include <utility>

namespace vorlakine {

Space::Space(const CharsVector& chars, const Color& color)
    : chars(chars), color(color), container(chars, color.contrast()) {}

void Space::newGroup() { registry.newGroup(); }

void Space::addPoint(const Point& point, bool alsoFace, const Color& dotColor, PointName& name) {
    addPoint(Point(point), alsoFace, dotColor, name);
}

void Space::addPoint(Point&& point, bool alsoFace, const Color& dotColor, PointName& name) {
    if (!name.isValid() || container.hasPoint(name))
        name = registry.nextPointName();
    else
        registry.registerPointName(name);
    if (!name.isValid()) return;
    // A dot of that name may already be stored (a face read before its point): keep just one.
    const bool newDot = alsoFace && !registry.hasFaceName(FaceName(name)) && container.listCount() > 0;
    if (newDot) registry.registerFaceName(FaceName(name));
    container.addPoint(std::move(point), newDot, dotColor, name);
}

void Space::addFace(const FaceName& f, const Color& faceColor) {
    if (f.empty() || container.listCount() == 0) return;
    if (registry.registerNewFaceName(f)) container.addFace(f, faceColor);
}

void Space::addFace(FaceName&& f, const Color& faceColor) {
    if (f.empty() || container.listCount() == 0) return;
    if (registry.registerNewFaceName(f)) container.addFace(std::move(f), faceColor);
}

void Space::removeFaces(FaceNameList& names) {
    for (const FaceName& f : names) registry.unregisterFaceName(f);
    container.removeFaces(names);
}

FaceNameList Space::selectFaces(const FaceName& pattern, int mode) const {
    return container.selectFaces(pattern, mode);
}

Point Space::getPoint(const PointName& name) const { return container.getPoint(name); }

PointNameList Space::pointNames() const { return container.pointNames(); }

Color Space::faceColor(const FaceName& f) const { return container.faceColor(f); }

FaceName Space::knownPoints(const FaceName& f) const { return registry.knownPoints(f); }

void Space::extractFaces(GLContainer& out, FaceNameList& names, bool keep) {
    if (&out == &container) {
        names.clear();
        return;
    }
    if (!keep)
        for (const FaceName& f : names) registry.unregisterFaceName(f);
    container.extractFaces(out, names, keep);
}

void Space::merge(GLContainer& other) {
    if (&other == &container) return;
    // Every point of other comes in as a new point; the faces follow their points' new names.
    std::map<PointName, PointName> fresh;
    GLContainer renamed(other.getChars(), other.getColor());
    for (const PointName& old : other.pointNames()) {
        const PointName name = registry.nextPointName();
        if (!name.isValid()) break;
        fresh.emplace(old, name);
        renamed.addPoint(other.getPoint(old), false, Color(), name);
    }
    const int lists = container.listCount() > 0 ? other.listCount() : 0;
    for (int k = 0; k < lists; ++k) {
        for (const face& f : other.faceList(k)) {
            std::vector<PointName> mapped;
            for (const PointName& p : f.name.getPoints()) {
                auto to = fresh.find(p);
                mapped.push_back(to == fresh.end() ? PointName() : to->second);
            }
            const FaceName name = registry.knownPoints(FaceName(mapped));
            // Two faces that end up with one name would leave the registry and the store apart.
            if (name.empty() || registry.hasFaceName(name)) continue;
            registry.registerFaceName(name);
            renamed.addFace(name, f.color);
        }
    }
    other.clear();
    container.merge(renamed);
}

}  // namespace vorlakine
