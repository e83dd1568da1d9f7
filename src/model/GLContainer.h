#ifndef VORLAKINE_MODEL_GLCONTAINER_H
#define VORLAKINE_MODEL_GLCONTAINER_H

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/Chars.h"
#include "geometry/Point.h"
#include "geometry/Transform.h"
#include "model/Color.h"
#include "model/DrawStyle.h"
#include "model/Names.h"
#include "model/PointStore.h"

namespace vorlakine {

// The corners of a stored face, read where the store holds them.
class FaceCorners {
public:
    explicit FaceCorners(const FaceName& name) : name(&name) {}
    std::size_t size() const { return name->getPoints().size(); }
    const PointName& operator[](std::size_t i) const { return name->getPoints()[i]; }

private:
    const FaceName* name;
};

// The render store of a model: its points by name, its faces by size, and beside them the
// OpenGL client arrays from which the whole model is drawn with a handful of array draws.
//
// Where the metric is elliptic in some direction every point is drawn twice, as x and as -x
// (doubled), and the corners of segments and triangles take the signs that keep their
// pairwise relative products non-negative.
//
// A face that names a point the container does not hold is kept (listed, removed, moved and
// saved like any other) but not drawn: its slots hold no vertex and the transparent colour,
// until the missing point arrives.
class GLContainer {
public:
    // The slot steps in which the arrays grow at first: points or dots, segment vertices and
    // triangle vertices per copy. Every later growth at least doubles an array.
    static constexpr int pointStep = 100;
    static constexpr int dotStep = 100;
    static constexpr int segmentStep = 200;
    static constexpr int triangleStep = 300;

    // The marker and name colour of a container that no space has given one.
    static Color defaultColor() { return Color(128, 128, 128, 255); }

    // No characteristics, grey, no face lists.
    GLContainer();
    // dimension + 1 empty face lists; nothing allocated yet.
    GLContainer(const CharsVector& chars, const Color& color);
    GLContainer(const GLContainer& other);
    GLContainer& operator=(const GLContainer& other);
    // Takes over other's points, faces and arrays as they are; other is left as GLContainer().
    GLContainer(GLContainer&& other) noexcept;
    GLContainer& operator=(GLContainer&& other) noexcept;
    virtual ~GLContainer();

    // Every list emptied (their number stays), all points removed, all arrays freed.
    void clear();

    // Stores the point under name (and, with alsoFace, the dot {name} in dotColor); returns the
    // name. A name already in use has its point replaced.
    PointName addPoint(const Point& point, bool alsoFace, const Color& dotColor, const PointName& name);
    // The same, taking over the point's storage.
    PointName addPoint(Point&& point, bool alsoFace, const Color& dotColor, const PointName& name);
    // Appends the face to the list of its size; an empty name, or a container without face
    // lists, stores nothing.
    void addFace(const FaceName& names, const Color& color);
    // The same, taking over the name's storage.
    void addFace(FaceName&& names, const Color& color);
    // Removes the first stored face of each name; consumes the list.
    void removeFaces(FaceNameList& names);
    // Copies the named faces and the points they use into out (rebuilt on these
    // characteristics) and, unless keep, removes them here; consumes the list.
    void extractFaces(GLContainer& out, FaceNameList& names, bool keep);
    // Moves all of other's points and faces in (a point name held by both keeps this
    // container's point); other is left empty.
    void merge(GLContainer& other);
    // Every point p becomes Point(rotation, p).
    void rotate(const Rotation& rotation);
    // Replaces stored points by name, walking both lists together (see the notes at the
    // definition); points of other characteristics are not taken.
    void setPoints(const PointNameList& names, const std::vector<Point>& newPoints);

    PointNameList pointNames() const;
    bool hasPoint(const PointName& name) const;
    // The stored point, or the origin of the space.
    Point getPoint(const PointName& name) const;
    bool hasFace(const FaceName& name) const;
    // The colour of the first stored face of that name, or opaque black.
    Color faceColor(const FaceName& name) const;
    // All faces matching the pattern, list 0 first, each list in order.
    FaceNameList selectFaces(const FaceName& pattern, int mode) const;

    // Walks over the whole model in place, for writers: every point by name (ascending) as
    // visit(const PointName&, const double* coordinates), dimension() + 1 of them; every face
    // list by list, each in order (as selectFaces gives them), as
    // visit(const FaceCorners&, const Color&).
    template <typename Visit>
    void forEachPoint(Visit&& visit) const {
        for (std::uint32_t position : points.byName())
            visit(points.nameAt(position), points.pointAt(position).coordinates().values().data());
    }
    template <typename Visit>
    void forEachFace(Visit&& visit) const {
        for (const auto& list : faces)
            for (const face& f : list.entries) visit(FaceCorners(f.name), f.color);
    }

    // Triangles, segments, dots and, while the name display is on, the point markers and
    // names, in the given style. Leaves the OpenGL state as it found it.
    void draw(const DrawStyle& style = DrawStyle()) const;

    // The name display, shared by all containers.
    static void toggleNames();
    static void setShowNames(bool show);
    static bool getShowNames();

    const CharsVector& getChars() const { return chars; }
    const Color& getColor() const { return color; }
    int dimension() const { return chars.charsSize(); }
    bool isDoubled() const { return doubled; }
    int getCopies() const { return copies; }
    // The list a face of this many points belongs to; -1 when there is none.
    int listOf(std::size_t size) const;
    int listCount() const { return static_cast<int>(faces.size()); }
    // The faces of one list in list order (an empty list for one that does not exist).
    const std::vector<face>& faceList(int which) const;
    std::size_t faceCount() const;
    std::size_t pointCount() const { return points.size(); }
    // The stored points themselves, for walks over all of them without copies.
    const PointStore& storedPoints() const { return points; }

    // The arrays as OpenGL gets them, for checks and for other drawers.
    int getPointCapacity() const { return pointCapacity; }
    int getDotCapacity() const { return dotCapacity; }
    int getSegmentCapacity() const { return segmentCapacity; }
    int getTriangleCapacity() const { return triangleCapacity; }
    const double* getPointVertices() const { return pointVertices.data(); }
    const double* faceVertices(int which) const;
    const double* faceColors(int which) const;
    // Face slots written since construction: shows which operations rewrite whole lists.
    std::uint64_t faceWrites() const { return writes; }

private:
    // An array OpenGL reads from. Not cleared on allocation: every slot that is drawn is
    // written first. Held through the C allocator so that growing a large array can move its
    // pages instead of copying them.
    class ClientArray {
    public:
        ClientArray() = default;
        ClientArray(const ClientArray&) = delete;
        ClientArray& operator=(const ClientArray&) = delete;
        ClientArray(ClientArray&& other) noexcept : values(other.values) { other.values = nullptr; }
        ClientArray& operator=(ClientArray&& other) noexcept {
            std::swap(values, other.values);
            return *this;
        }
        ~ClientArray() { reset(); }
        const double* data() const { return values; }
        double* data() { return values; }
        void allocate(std::size_t count);
        // A larger array that starts with all the values of this one.
        void grow(std::size_t count);
        void reset();

    private:
        double* values = nullptr;
    };

    // The store positions of a face's drawn corners, kept beside it so that rewriting a list
    // looks up no names; PointStore::none where the point is missing.
    using Corners = std::array<std::size_t, 3>;
    // Names to positions, built on the first single lookup after a change: loading and building
    // pay nothing for it, and removal and extraction work in one pass without it.
    using Lookup = std::unordered_multimap<std::size_t, std::size_t>;
    struct FaceList {
        std::vector<face> entries;
        std::vector<Corners> corners;
        mutable Lookup lookup;
        mutable bool indexed = false;
    };

    void updateCopies();
    bool reservePoints();
    void updatePointVertices();
    bool reserveFaces(int which);
    void updateFaces(int which, std::size_t count);
    void rewriteAll();

    void writePoint(std::size_t position, std::size_t slot);
    void writeFace(int which, std::size_t position);
    Corners cornersOf(const FaceName& name) const;
    bool resolve(const FaceName& name, std::size_t needed, Corners& corners) const;
    void writeDot(std::size_t position, const Corners& corners, const Color& color);
    void writeSegment(std::size_t position, const Corners& corners, const Color& color);
    void writeTriangle(std::size_t position, const Corners& corners, const Color& color);
    void writeUndrawn(int which, std::size_t position);
    // The plus vertex of a stored point, as written into the point array.
    const double* vertexOf(std::size_t position) const;
    // The relative product at coordinate 0 of two stored points.
    double relativeProduct(std::size_t p, std::size_t q) const;
    void updateWeights();

    // Stores a point under a name not held yet; false if the name is held.
    bool storePoint(const PointName& name, Point point);
    const Point* findPoint(const PointName& name) const;
    void appendFace(int which, face f);
    // Position of the first stored face of that name in its list, or -1.
    long findFace(int which, const FaceName& name) const;
    // For each name, in order, the position of the first stored face of that name, or -1;
    // with consume, a face found once is not found again. One pass over the lists.
    std::vector<std::pair<int, long>> findFaces(const FaceNameList& names, bool consume) const;
    void compact(int which, const std::vector<bool>& gone);
    void freeArrays();
    void copyFrom(const GLContainer& other);
    void swap(GLContainer& other) noexcept;

    void drawMarkers(const DrawStyle& style) const;
    void drawNames(const DrawStyle& style) const;

    CharsVector chars;
    Color color = defaultColor();
    bool doubled = false;
    int copies = 1;
    int pointCapacity = 0;
    int dotCapacity = 0;
    int segmentCapacity = 0;
    int triangleCapacity = 0;
    ClientArray pointVertices;
    ClientArray dotVertices, segmentVertices, triangleVertices;
    ClientArray dotColors, segmentColors, triangleColors;
    PointStore points;
    // Where each stored point's vertices are in the point array, by store position.
    std::vector<std::size_t> vertexSlots;
    // The coefficients of x0 ... x3 relative to x0 where all coordinates are in the vertex (up
    // to three dimensions), so that the sign choices read only the point array.
    bool productsFromVertices = false;
    std::array<double, 4> vertexWeights{};
    std::vector<FaceList> faces;

    std::uint64_t writes = 0;
    // Names that faces wait for: adding one of these points redraws the faces.
    std::set<PointName> missingPoints;

    static bool showNames;
};

}  // namespace vorlakine

#endif
