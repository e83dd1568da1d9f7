#ifndef VORLAKINE_MODEL_SPACE_H
#define VORLAKINE_MODEL_SPACE_H

#include "geometry/Chars.h"
#include "geometry/Point.h"
#include "model/Color.h"
#include "model/GLContainer.h"
#include "model/NameFactory.h"
#include "model/Names.h"

namespace vorlakine {

// The model the user builds: a Cayley-Klein space, its colour, its named points and the faces
// spanned by them. The render store holds the names; the registry reads them from there and
// hands out fresh ones.
class Space {
public:
    // No space yet: dimension 0, black, nothing stored.
    Space();
    // A new empty space; names and point markers are drawn in the contrast of its colour.
    Space(const CharsVector& chars, const Color& color);
    // The registry of a copy reads the copy's store.
    Space(const Space& other);
    Space(Space&& other) noexcept;
    Space& operator=(Space other) noexcept;

    int dimension() const { return chars.charsSize(); }
    const CharsVector& getChars() const { return chars; }
    const Color& getColor() const { return color; }

    // Names handed out afterwards start in the next letter group.
    void newGroup() { registry.newGroup(); }
    // Stores the point under name, or under a fresh name when name is not a usable point name
    // or is taken; name becomes the name used. When no fresh name is left (the registry is
    // exhausted) nothing is stored and name becomes the invalid name.
    void addPoint(const Point& point, bool alsoFace, const Color& dotColor, PointName& name);
    // Stores the point under name only when it is a usable point name no point has (one search).
    bool addPointNamed(const Point& point, const PointName& name);
    // Nothing for an empty or already stored face name, or while there is no space.
    void addFace(const FaceName& f, const Color& color);
    // The same, saying what it did, for readers: one search of each name (see GLContainer).
    FaceAdded addFaceOnce(const FaceName& f, const Color& color, bool mayWait) {
        return container.addFaceOnce(f, color, mayWait);
    }
    // Room for this many points at once (see GLContainer::reservePointRoom).
    void reservePointRoom(std::size_t count) { container.reservePointRoom(count); }
    // Removes the named faces; consumes the list.
    void removeFaces(FaceNameList& names) { container.removeFaces(names); }
    // The faces matching the pattern, by size, each size in insertion order.
    FaceNameList selectFaces(const FaceName& pattern, int mode) const { return container.selectFaces(pattern, mode); }
    // The stored point, or the origin of the space.
    Point getPoint(const PointName& name) const { return container.getPoint(name); }
    // Ascending.
    PointNameList pointNames() const { return container.pointNames(); }
    // The colour of the face, or opaque black.
    Color faceColor(const FaceName& f) const { return container.faceColor(f); }
    // The names of f that are points of this space, ascending.
    FaceName knownPoints(const FaceName& f) const { return registry.knownPoints(f); }
    // Whether every name of f is a point of this space (knownPoints without building it).
    bool hasAllPoints(const FaceName& f) const { return registry.hasAllPoints(f); }
    // Lifts copies of the named faces and of their points into out; unless keep, the faces
    // leave this space (their points stay). Consumes the list.
    void extractFaces(GLContainer& out, FaceNameList& names, bool keep) { container.extractFaces(out, names, keep); }
    // Takes over other's points under fresh names and its faces renamed to match; other is
    // left empty. Faces whose renamed name is empty or already stored are not taken.
    void merge(GLContainer& other);
    void draw(const DrawStyle& style = DrawStyle()) const { container.draw(style); }

    const NameFactory& names() const { return registry; }
    const GLContainer& getContainer() const { return container; }

private:
    NameFactory registry;
    CharsVector chars;
    Color color;
    GLContainer container;
};

}  // namespace vorlakine

#endif
