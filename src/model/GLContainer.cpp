/*
 * Holds the points and faces of a model and keeps the arrays for drawing them in step. A name gets
 * one position in points, with or without coordinates, and a face is a run of such positions in
 * the list for its corner count. Points enter through putIfFree and faces through storeFace;
 * findFace looks faces up and removeAt leaves holes, which compactTouched deals with after a
 * batch. A face may come before its points and waits until putIfFree brings them. Changes to
 * stored coordinates end in rewriteAll.
 */
#include "model/GLContainer.h"

#include <algorithm>
#include <utility>

namespace vorlakine {

bool GLContainer::showNames = false;

// A row has one coordinate more than there are characteristics, since these relate x1, x2, ... to
// x0.
GLContainer::GLContainer(const CharsVector& chars, const Color& color)
    : chars(chars), color(color), points(static_cast<std::size_t>(chars.charsSize()) + 1) {
    updateCopies();
    fitLists();
}

// Use counts, vertices and face arrays are not in the list, so the copy starts with their defaults
// and not with the other's drawing state.
GLContainer::GLContainer(const GLContainer& other)
    : chars(other.chars), color(other.color), doubled(other.doubled), copies(other.copies), points(other.points),
      faces(other.faces), pointSlots(other.pointSlots) {
    reservePoints();
}

// The source is left as a default-constructed container. Being noexcept, a throw from the default
// constructor would end the program.
GLContainer::GLContainer(GLContainer&& other) noexcept : GLContainer() { swap(other); }

// Serves copy and move assignment alike: the argument is built before the swap, so a copy that
// throws leaves this container unchanged.
GLContainer& GLContainer::operator=(GLContainer other) noexcept {
    swap(other);
    return *this;
}

// Moves and assignments rest on this, so a new member that holds state must be added here: faces
// mean nothing without the points their positions refer to. lookupRun is left out because each use
// refills it.
void GLContainer::swap(GLContainer& other) noexcept {
    using std::swap;
    swap(chars, other.chars);
    swap(color, other.color);
    swap(doubled, other.doubled);
    swap(copies, other.copies);
    swap(points, other.points);
    swap(faces, other.faces);
    swap(pointCapacity, other.pointCapacity);
    swap(pointVertices, other.pointVertices);
    swap(pointsWritten, other.pointsWritten);
    swap(pointSlots, other.pointSlots);
    swap(faceUses, other.faceUses);
    swap(usesCounted, other.usesCounted);
    swap(arrays, other.arrays);
}

// Characteristics, colour and the number of lists stay. Every list keeps its run size, and the
// vertices are replaced by a fresh vector so that their storage is given up too.
void GLContainer::clear() {
    for (FaceTable& list : faces) list.clear();
    points.clear();
    pointSlots.clear();
    faceUses.clear();
    usesCounted = false;
    pointCapacity = 0;
    pointVertices = std::vector<float>();
    pointsWritten = false;
    for (ClientArrays& a : arrays) a = ClientArrays();
}

void GLContainer::updateCopies() {
    // The running products are the coefficients of x1, x2, ... relative to x0: some +1 before
    // any 0 means an elliptic direction, where x and -x are drawn apart.
    doubled = false;
    // For {-1, -1} the products are -1 and 1, so doubled is set; for {-1, 0, 1} they are -1 and 0,
    // and the loop ends with a single copy.
    int product = 1;
    for (const Chars& k : chars.values()) {
        product *= k.value();
        if (product == 1) {
            doubled = true;
            break;
        }
        // Every later product would be 0 as well, so no +1 can follow.
        if (product == 0) break;
    }
    copies = doubled ? 2 : 1;
}

// The characteristics are set first because updateCopies reads them. The stored rows then take the
// new length, and the lists are fitted last.
void GLContainer::adopt(const CharsVector& newChars, const Color& newColor) {
    chars = newChars;
    color = newColor;
    updateCopies();
    points.restride(static_cast<std::size_t>(dimension()) + 1);
    fitLists();
}

void GLContainer::fitLists() {
    const std::size_t count = static_cast<std::size_t>(dimension()) + 1;
    faces.resize(count);
    // Every list but the last holds faces of one size; a list of one size that became the last
    // one takes faces of any size from now on.
    for (std::size_t k = 0; k < count; ++k) {
        // With four lists the sizes are 1, 2, 3 and 0, where 0 stands for any size.
        const std::size_t size = k + 1 < count ? k + 1 : 0;
        FaceTable& list = faces[k];
        // A list of any size that still holds faces is left alone even when it is no longer the
        // last, since its runs may differ in length.
        if (list.fixedSize() == size || (list.fixedSize() == 0 && list.size() > 0)) continue;
        FaceTable fitted(list.size() > 0 ? 0 : size);
        // Holes are not carried over, so slots are renumbered. The hash taken from positions must
        // equal the one PointTable::faceHash takes from the name, or findFace would miss the face.
        for (std::uint32_t slot = 0; slot < list.slots(); ++slot)
            if (list.isLive(slot))
                fitted.add(list.cornersAt(slot), list.countAt(slot), list.colorAt(slot),
                           points.faceHash(list.cornersAt(slot), list.countAt(slot)));
        list = std::move(fitted);
    }
}

// With four lists, sizes 1 to 4 give 0 to 3 and a size of 7 also gives 3. An empty name has no
// list and gives -1, which callers must test before indexing.
int GLContainer::listOf(std::size_t size) const {
    if (faces.empty() || size == 0) return -1;
    return static_cast<int>(std::min(size, faces.size())) - 1;
}

std::vector<face> GLContainer::faceList(int which) const {
    std::vector<face> list;
    if (which < 0 || which >= listCount()) return list;
    const FaceTable& table = faces[static_cast<std::size_t>(which)];
    list.reserve(table.size());
    for (std::uint32_t slot = 0; slot < table.slots(); ++slot)
        if (table.isLive(slot)) list.push_back(face{faceNameOf(table, slot), table.colorAt(slot)});
    return list;
}

std::size_t GLContainer::faceCount() const {
    std::size_t total = 0;
    for (const FaceTable& list : faces) total += list.size();
    return total;
}

std::size_t GLContainer::usedPointCount() const {
    // Comes first so that faceUses covers every position before isUsed is asked.
    countUses();
    std::size_t used = 0;
    for (std::uint32_t p = 0; p < points.size(); ++p) used += isUsed(p);
    return used;
}

// Counted when asked for, in one pass over the runs: keeping the count up to date on every
// add and removal would cost one more cache miss per corner for what only the names display
// and the marker count read.
void GLContainer::countUses() const {
    // Positions entered since by points alone are used by no face.
    if (usesCounted) {
        faceUses.resize(points.size(), 0);
        return;
    }
    faceUses.assign(points.size(), 0);
    for (const FaceTable& list : faces)
        for (std::uint32_t slot = 0; slot < list.slots(); ++slot) {
            if (!list.isLive(slot)) continue;
            const std::uint32_t* run = list.cornersAt(slot);
            // A position that occurs twice in one run is counted twice.
            for (std::size_t i = 0; i < list.countAt(slot); ++i) ++faceUses[run[i]];
        }
    usesCounted = true;
}

// Missing coordinates become 0 and surplus ones are cut: with a stride of 4, {1, 2} becomes {1, 2,
// 0, 0}. Callers of put rely on a full row.
std::vector<double> GLContainer::fitted(const RealVector& coordinates) const {
    std::vector<double> row(coordinates.values());
    row.resize(points.stride(), 0.0);
    return row;
}

// Names should be entered through here and not directly in points, so that pointSlots keeps an
// element for every position.
std::uint32_t GLContainer::enter(const PointName& name) {
    const std::uint32_t position = points.enter(name);
    if (pointSlots.size() < points.size()) pointSlots.resize(points.size(), 0);
    return position;
}

PointName GLContainer::addPoint(const Point& point, bool alsoFace, const Color& dotColor, const PointName& name) {
    // A point already present gets the new coordinates instead, and since written vertices may
    // hold the old ones, everything is rewritten.
    if (!addNewPoint(point, name)) {
        points.put(points.find(name), fitted(point.coordinates()).data());
        rewriteAll();
    }
    // The point is in place by now, so its one-corner face need not wait. addFace allows repeats:
    // asking again for the same name adds another such face.
    if (alsoFace) addFace(FaceName(name), dotColor);
    return name;
}

bool GLContainer::addNewPoint(const Point& point, const PointName& name) {
    const RealVector& x = point.coordinates();
    // A point of the right length is passed on as it lies, without the copy that fitted makes.
    if (static_cast<std::size_t>(x.length()) == points.stride()) return putIfFree(name, x.values().data());
    return putIfFree(name, fitted(x).data());
}

bool GLContainer::putIfFree(const PointName& name, const double* coordinates) {
    // The size before entering tells a new name from a waiting one: with 5 positions, a name that
    // gets 5 is new, while one that gets 3 was entered earlier by a face.
    const std::size_t entered = points.size();
    const std::uint32_t position = enter(name);
    if (points.isPresent(position)) return false;
    points.put(position, coordinates);
    // Must follow put, so that count() - 1 is taken with the new point included.
    if (!reservePoints() && pointsWritten) writePoint(position, points.count() - 1);
    // Only a face enters a name without its point: faces drawn blank for want of a point are
    // drawn anew, from the first of them.
    if (position < entered) revisitWaiting();
    return true;
}

void GLContainer::addFace(const FaceName& names, const Color& faceColor) { storeFace(names, faceColor, false, true); }

bool GLContainer::addNewFace(const FaceName& names, const Color& faceColor) {
    const FaceAdded added = storeFace(names, faceColor, true, true);
    return added == FaceAdded::added || added == FaceAdded::waiting;
}

// With mayWait false, a face that lacks a point is refused before any of its names is entered.
FaceAdded GLContainer::addFaceOnce(const FaceName& names, const Color& faceColor, bool mayWait) {
    return storeFace(names, faceColor, true, mayWait);
}

// A name never entered gives none but keeps its place, so run[i] belongs to corner i.
void GLContainer::positionsOf(const FaceName& name, std::vector<std::uint32_t>& run) const {
    run.clear();
    for (const PointName& p : name.getPoints()) run.push_back(points.find(p));
}

bool GLContainer::allPresent(const std::vector<std::uint32_t>& run) const {
    // none is tested first, so that isPresent is asked about entered positions only.
    return std::all_of(run.begin(), run.end(),
                       [&](std::uint32_t p) { return p != PointTable::none && points.isPresent(p); });
}

bool GLContainer::holdsRun(const FaceTable& list, std::uint32_t slot, const std::vector<std::uint32_t>& run) {
    // The counts are compared first because std::equal reads run.size() positions from the slot,
    // which in the list of any size could run past a shorter face. Corners must agree in order.
    return list.countAt(slot) == run.size() && std::equal(run.begin(), run.end(), list.cornersAt(slot));
}

FaceAdded GLContainer::storeFace(const FaceName& name, const Color& faceColor, bool onlyNew, bool mayWait) {
    const int d = listOf(name.size());
    if (d < 0) return FaceAdded::noList;
    // One buffer shared with findFace, saving an allocation per face; neither findFace nor
    // storeFace may be called while this run is in use.
    std::vector<std::uint32_t>& run = lookupRun;
    positionsOf(name, run);
    // Settled before the loop below, which gives missing names a position and so hides that they
    // were unknown. If C is new in the face A B C, the run becomes complete but the face is still
    // reported as waiting.
    const bool complete = allPresent(run);
    if (!complete && !mayWait) return FaceAdded::missingPoint;
    // A name never entered makes the face new; it waits on a position entered for the name.
    for (std::size_t i = 0; i < run.size(); ++i)
        if (run[i] == PointTable::none) run[i] = enter(name.getPoints()[i]);
    FaceTable& list = faces[static_cast<std::size_t>(d)];
    // Without onlyNew no slot ever counts as held, so equal faces are stored side by side.
    const auto held = [&](std::uint32_t slot) { return onlyNew && holdsRun(list, slot, run); };
    if (list.addUnlessHeld(run.data(), run.size(), faceColor, PointTable::faceHash(name), held) == FaceTable::none)
        return FaceAdded::repeat;
    usesCounted = false;
    return complete ? FaceAdded::added : FaceAdded::waiting;
}

// out is resized and not replaced, so a caller going through many faces can reuse its storage.
void GLContainer::namesOf(const FaceTable& list, std::uint32_t slot, std::vector<PointName>& out) const {
    const std::uint32_t* run = list.cornersAt(slot);
    out.resize(list.countAt(slot));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = points.nameAt(run[i]);
}

FaceName GLContainer::faceNameOf(const FaceTable& list, std::uint32_t slot) const {
    std::vector<PointName> names;
    namesOf(list, slot, names);
    return FaceName(std::move(names));
}

GLContainer::FoundFace GLContainer::findFace(const FaceName& name) const {
    const int d = listOf(name.size());
    if (d < 0) return {d, FaceTable::none, 0};
    // The positions are found without waiting for the face's run, which is compared with them;
    // whether their points are present does not matter to the comparison.
    std::vector<std::uint32_t>& run = lookupRun;
    // A name never entered leaves none in the run. storeFace puts no such value in a list, so the
    // comparison fails without a separate check.
    positionsOf(name, run);
    const FaceTable& list = faces[static_cast<std::size_t>(d)];
    const std::uint64_t hash = PointTable::faceHash(name);
    // The lowest matching slot wins, so among equal faces the one stored first is found.
    return {d, list.find(hash, [&](std::uint32_t slot) { return holdsRun(list, slot, run); }), hash};
}

void GLContainer::removeAt(const FoundFace& found) {
    faces[static_cast<std::size_t>(found.list)].remove(found.slot, found.hash);
    usesCounted = false;
    // Only the lists for one to three corners are considered here, and a slot not yet written has
    // nothing to blank.
    if (found.list <= 2 && found.slot < arrays[static_cast<std::size_t>(found.list)].written)
        writeBlank(found.list, found.slot);
}

void GLContainer::removeFaces(FaceNameList& names) {
    std::vector<bool> touched(faces.size(), false);
    // Each entry takes away one face, so a face stored twice goes entirely only if its name is
    // listed twice. Names not found are skipped.
    for (const FaceName& name : names) {
        const FoundFace found = findFace(name);
        if (found.slot == FaceTable::none) continue;
        removeAt(found);
        touched[static_cast<std::size_t>(found.list)] = true;
    }
    names.clear();
    // Left to the end so that a list is compacted at most once per call, however many of its faces
    // go.
    compactTouched(touched);
}

void GLContainer::extractFaces(GLContainer& out, FaceNameList& names, bool keep) {
    if (&out == this) {
        names.clear();
        return;
    }
    // out takes over this space's characteristics and colour before any row is copied, so that
    // both have the same stride.
    out.adopt(chars, color);
    std::vector<bool> touched(faces.size(), false);
    for (const FaceName& name : names) {
        const FoundFace found = findFace(name);
        if (found.slot == FaceTable::none) continue;
        const FaceTable& list = faces[static_cast<std::size_t>(found.list)];
        const std::uint32_t* run = list.cornersAt(found.slot);
        // A point that out already has keeps its coordinates there, and a corner without a point
        // is passed over, so its face waits in out as well. The points also stay in this
        // container.
        for (std::size_t i = 0; i < list.countAt(found.slot); ++i)
            if (points.isPresent(run[i])) out.putIfFree(points.nameAt(run[i]), points.coordinatesAt(run[i]));
        // Name and colour are read from the slot, so this comes before the removal.
        out.addFace(faceNameOf(list, found.slot), list.colorAt(found.slot));
        if (keep) continue;
        removeAt(found);
        touched[static_cast<std::size_t>(found.list)] = true;
    }
    names.clear();
    out.rebuildArrays();
    compactTouched(touched);
}

void GLContainer::merge(GLContainer& other) {
    if (&other == this) return;
    std::vector<double> row(points.stride());
    other.forEachPoint([&](const PointName& name, const double* from) {
        // The row has this container's stride: a row of 3 going into 4 ends in 0, and a longer one
        // is cut.
        std::fill(row.begin(), row.end(), 0.0);
        std::copy_n(from, std::min(row.size(), other.points.stride()), row.begin());
        putIfFree(name, row.data());
    });
    // Faces follow the points, so those with all their points need not wait. addFace does not look
    // for repeats, so a face held by both is stored twice.
    other.forEachFace([&](const FaceCorners& corners, const Color& c) { addFace(FaceName(corners.names), c); });
    other.clear();
    rebuildArrays();
}

void GLContainer::rotate(const Rotation& rotation) {
    if (points.count() == 0) return;
    for (std::uint32_t p = 0; p < points.size(); ++p) {
        if (!points.isPresent(p)) continue;
        // Turned through a Point, as Rotation works on these and not on rows. Faces refer to
        // positions and need no change.
        const Point turned(rotation, getPoint(points.nameAt(p)));
        points.put(p, fitted(turned.coordinates()).data());
    }
    rewriteAll();
}

void GLContainer::setPoints(const PointNameList& names, const std::vector<Point>& newPoints) {
    // One cursor on newPoints: names without a stored point are skipped, and a point of other
    // characteristics stops the walk where it is.
    std::size_t cursor = 0;
    // For names A, B, C with B not stored and new points p, q, A takes p and C takes q.
    for (const PointName& name : names) {
        if (cursor >= newPoints.size()) break;
        const std::uint32_t stored = points.find(name);
        if (stored == PointTable::none || !points.isPresent(stored)) continue;
        if (!newPoints[cursor].characteristics().sameChars(chars)) continue;
        points.put(stored, fitted(newPoints[cursor].coordinates()).data());
        ++cursor;
    }
    rewriteAll();
}

PointNameList GLContainer::pointNames() const {
    PointNameList names;
    names.reserve(points.count());
    for (std::uint32_t position : points.byName()) names.push_back(points.nameAt(position));
    return names;
}

bool GLContainer::hasPoint(const PointName& name) const {
    const std::uint32_t position = points.find(name);
    return position != PointTable::none && points.isPresent(position);
}

Point GLContainer::getPoint(const PointName& name) const {
    const std::uint32_t position = points.find(name);
    // An unknown name and one still waiting for its point both give Point(chars); hasPoint tells
    // them from a stored point.
    if (position == PointTable::none || !points.isPresent(position)) return Point(chars);
    const double* row = points.coordinatesAt(position);
    return Point::fromNormalised(chars, RealVector(std::vector<double>(row, row + points.stride())));
}

bool GLContainer::hasFace(const FaceName& name) const { return findFace(name).slot != FaceTable::none; }

Color GLContainer::faceColor(const FaceName& name) const {
    const FoundFace found = findFace(name);
    // The default is opaque black, which a stored face may also have, so hasFace must be asked
    // where the difference matters.
    if (found.slot == FaceTable::none) return Color();
    return faces[static_cast<std::size_t>(found.list)].colorAt(found.slot);
}

FaceNameList GLContainer::selectFaces(const FaceName& pattern, int mode) const {
    FaceNameList selected;
    forEachFace([&](const FaceCorners& corners, const Color&) {
        FaceName name(corners.names);
        // Every matching face visited adds its own entry, repeats included, which suits
        // removeFaces with its one removal per entry.
        if (name.matches(pattern, mode)) selected.push_back(std::move(name));
    });
    return selected;
}

}  // namespace vorlakine
