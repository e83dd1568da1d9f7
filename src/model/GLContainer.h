#ifndef VORLAKINE_MODEL_GLCONTAINER_H
#define VORLAKINE_MODEL_GLCONTAINER_H

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/Chars.h"
#include "geometry/Point.h"
#include "geometry/Transform.h"
#include "model/Color.h"
#include "model/DrawStyle.h"
#include "model/FaceTable.h"
#include "model/Names.h"
#include "model/PointTable.h"

namespace vorlakine {

// The corners of a stored face by name, for walks over all faces.
class FaceCorners {
public:
    std::size_t size() const { return names.size(); }
    const PointName& operator[](std::size_t i) const { return names[i]; }

private:
    friend class GLContainer;
    std::vector<PointName> names;
};

// What storing a face did.
enum class FaceAdded {
    added,
    waiting,       // stored, naming a point not stored yet: drawn once the point arrives
    missingPoint,  // not stored: it names a point not stored
    repeat,        // not stored: a face of that name is
    noList,        // not stored: an empty name, or a store without face lists
};

// The render store of a model: its points by name, its faces by size, and beside them the
// OpenGL client arrays from which the whole model is drawn with a handful of array draws; the
// arrays are a cache, brought up to date when next used (DEVELOPERS.md tells the design).
// Where the metric is elliptic in some direction every point is drawn twice, as x and as -x,
// and segment and triangle corners take the signs that keep their pairwise relative products
// non-negative. A face naming a point not stored is kept (listed, removed, moved and saved
// like any other) but drawn blank until the point arrives; removed faces leave blank slots
// too, until their list is compacted.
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
    GLContainer() = default;
    // dimension + 1 empty face lists; nothing allocated yet.
    GLContainer(const CharsVector& chars, const Color& color);
    // The copy takes the tables as they are, with room sized for what it holds.
    GLContainer(const GLContainer& other);
    // Takes over other's points, faces and arrays as they are; other is left as GLContainer().
    GLContainer(GLContainer&& other) noexcept;
    // A copy or a move, as other was made; what this container held leaves with it.
    GLContainer& operator=(GLContainer other) noexcept;
    virtual ~GLContainer() = default;

    // Every list emptied (their number stays), all points removed, all arrays freed.
    void clear();
    // Room for this many points (tables and marker array) at once, for readers of large
    // files: what grows by doubling otherwise holds up to twice what it needs.
    void reservePointRoom(std::size_t count);

    // Stores the point under name (and, with alsoFace, the dot {name} in dotColor); returns the
    // name. A name already in use has its point replaced. Coordinates beyond dimension() + 1
    // are dropped and missing ones are 0.
    PointName addPoint(const Point& point, bool alsoFace, const Color& dotColor, const PointName& name);
    // Appends the face to the list of its size; an empty name, or a container without face
    // lists, stores nothing.
    void addFace(const FaceName& names, const Color& color);
    // The same unless a face of that name is stored (one search for both); true when added.
    bool addNewFace(const FaceName& names, const Color& color);
    // The same, looking each name up once, for readers: a face naming a point not stored yet
    // waits for it when mayWait, and is not stored otherwise.
    FaceAdded addFaceOnce(const FaceName& names, const Color& color, bool mayWait);
    // Stores the point only under a name no stored point has (one search); true when stored.
    bool addNewPoint(const Point& point, const PointName& name);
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
        for (std::uint32_t position : points.byName()) visit(points.nameAt(position), points.coordinatesAt(position));
    }
    template <typename Visit>
    void forEachFace(Visit&& visit) const {
        FaceCorners corners;
        for (const FaceTable& list : faces)
            for (std::uint32_t slot = 0; slot < list.slots(); ++slot) {
                if (!list.isLive(slot)) continue;
                namesOf(list, slot, corners.names);
                visit(static_cast<const FaceCorners&>(corners), list.colorAt(slot));
            }
    }

    // Triangles, segments, dots and, while the name display is on, the markers and names of
    // the points that some stored face uses, in the given style. Leaves the OpenGL state as it found it.
    void draw(const DrawStyle& style = DrawStyle()) const;

    // The name display, shared by all containers.
    static void toggleNames() { showNames = !showNames; }
    static void setShowNames(bool show) { showNames = show; }
    static bool getShowNames() { return showNames; }

    const CharsVector& getChars() const { return chars; }
    const Color& getColor() const { return color; }
    int dimension() const { return chars.charsSize(); }
    bool isDoubled() const { return doubled; }
    int getCopies() const { return copies; }
    // The list a face of this many points belongs to; -1 when there is none.
    int listOf(std::size_t size) const;
    int listCount() const { return static_cast<int>(faces.size()); }
    // The faces of one list in list order (none for a list that does not exist).
    std::vector<face> faceList(int which) const;
    std::size_t faceCount() const;
    std::size_t pointCount() const { return points.count(); }
    // Stored points that some stored face uses: those with a marker and a name.
    std::size_t usedPointCount() const;

    // The arrays as OpenGL gets them, for checks and for other drawers: four floats per vertex
    // (x1, x2, x3, x0), four bytes per colour, copies() vertices per point and per face corner.
    // The face arrays hold faceSlots(which) blocks, blank ones included.
    int getPointCapacity() const { return pointCapacity; }
    int getDotCapacity() const { return faceCapacity(0); }
    int getSegmentCapacity() const { return faceCapacity(1); }
    int getTriangleCapacity() const { return faceCapacity(2); }
    const float* getPointVertices() const { return syncPoints(); }
    const float* faceVertices(int which) const;
    const std::uint8_t* faceColors(int which) const;
    std::size_t faceSlots(int which) const;

private:
    static constexpr std::size_t noSlot = static_cast<std::size_t>(-1);
    struct ClientArrays {
        int capacity = 0;  // vertices per copy
        std::size_t written = 0;  // the leading face slots that are up to date
        std::size_t firstWaiting = noSlot;  // the first written face blank for want of a point
        std::vector<float> vertices;
        std::vector<std::uint8_t> colors;
    };

    void updateCopies();
    void adopt(const CharsVector& newChars, const Color& newColor);
    void fitLists();
    std::vector<double> fitted(const RealVector& coordinates) const;
    std::uint32_t enter(const PointName& name);
    // Stores the coordinates unless a point of that name is stored; true when stored.
    bool putIfFree(const PointName& name, const double* coordinates);
    FaceAdded storeFace(const FaceName& name, const Color& faceColor, bool onlyNew, bool mayWait);
    // The positions of the names (none for a name never entered).
    void positionsOf(const FaceName& name, std::vector<std::uint32_t>& run) const;
    bool allPresent(const std::vector<std::uint32_t>& run) const;
    static bool holdsRun(const FaceTable& list, std::uint32_t slot, const std::vector<std::uint32_t>& run);
    void namesOf(const FaceTable& list, std::uint32_t slot, std::vector<PointName>& out) const;
    FaceName faceNameOf(const FaceTable& list, std::uint32_t slot) const;
    // The list and slot of the first stored face of a name (slot FaceTable::none if none), and
    // the hash of the name, which is the hash the face was stored under.
    struct FoundFace {
        int list;
        std::uint32_t slot;
        std::uint64_t hash;
    };
    FoundFace findFace(const FaceName& name) const;
    void removeAt(const FoundFace& found);
    void countUses() const;
    void compactTouched(const std::vector<bool>& touched);

    bool reservePoints();
    // The marker array, written in full when it is used and not up to date.
    const float* syncPoints() const;
    void updatePointVertices() const;
    void writePoint(std::uint32_t position, std::size_t slot) const;
    void reserveFaces(int which) const;
    void rebuildArrays();
    void rewriteAll();
    // Writes the faces added or rewritten since the arrays were last used.
    void syncArrays() const;
    int faceCapacity(int which) const;
    // Writes the face's slots; false (and blank slots) when a drawn corner is missing.
    bool writeFace(int which, std::uint32_t slot) const;
    void writeBlank(int which, std::uint32_t slot) const;
    // The faces from the first one drawn blank for want of a point are written anew when next
    // needed: a point arrived that some face names.
    void revisitWaiting();
    void vertexOf(std::uint32_t position, float out[4]) const;
    double relativeProduct(std::uint32_t p, std::uint32_t q) const;
    void swap(GLContainer& other) noexcept;

    // After countUses().
    bool isUsed(std::uint32_t position) const { return points.isPresent(position) && faceUses[position] > 0; }
    void drawMarkers(const DrawStyle& style) const;
    void drawNames(const DrawStyle& style) const;

    CharsVector chars;
    Color color = defaultColor();
    bool doubled = false;
    int copies = 1;
    PointTable points{1};
    std::vector<FaceTable> faces;
    int pointCapacity = 0;
    // Like the face arrays, a cache written when used: only the names display draws it.
    mutable std::vector<float> pointVertices;
    mutable bool pointsWritten = false;
    // Where each present point's vertices are in the point array, by position.
    mutable std::vector<std::uint32_t> pointSlots;
    // By position, the corners of stored faces that name it, counted when next asked for after
    // a change: a point no face uses keeps its place in the model and in files but shows
    // neither marker nor name.
    mutable std::vector<std::uint32_t> faceUses;
    mutable bool usesCounted = false;
    // A cache of the face tables, written when first used after a change (a draw, a look at
    // the arrays), so that loading a model and copying one write none of it.
    mutable std::array<ClientArrays, 3> arrays;
    // The positions of the face being stored or looked up, kept so that no call allocates.
    mutable std::vector<std::uint32_t> lookupRun;

    static bool showNames;
};

}  // namespace vorlakine

#endif
