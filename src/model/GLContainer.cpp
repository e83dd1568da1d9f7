#include "model/GLContainer.h"

#include <algorithm>
#include <utility>

namespace vorlakine {

namespace {

std::size_t hashOf(const FaceName& name) { return FaceNameHash()(name); }

// Most stored faces are not asked for: one bit per slot of a power-of-two table (at least 16 slots
// per hash), small enough to stay in cache, says so for most of them at once.
class HashFilter {
public:
    template <typename Hashed>
    explicit HashFilter(const std::vector<Hashed>& hashed) {
        while ((std::size_t{1} << bits) < 16 * hashed.size()) ++bits;
        words.assign(((std::size_t{1} << bits) + 63) / 64, 0);
        for (const Hashed& entry : hashed) {
            const std::size_t slot = slotOf(entry.hash);
            words[slot / 64] |= std::uint64_t{1} << (slot % 64);
        }
    }
    bool mayHold(std::size_t hash) const {
        const std::size_t slot = slotOf(hash);
        return (words[slot / 64] >> (slot % 64)) & 1u;
    }

private:
    std::size_t slotOf(std::size_t hash) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9e3779b97f4a7c15ull) >> (64 - bits));
    }
    unsigned bits = 6;
    std::vector<std::uint64_t> words;
};

}  // namespace

bool GLContainer::showNames = false;

GLContainer::GLContainer() = default;

GLContainer::GLContainer(const CharsVector& chars, const Color& color) : chars(chars), color(color) {
    updateCopies();
    updateWeights();
    faces.resize(static_cast<std::size_t>(dimension()) + 1);
}

GLContainer::GLContainer(const GLContainer& other) { copyFrom(other); }

GLContainer& GLContainer::operator=(const GLContainer& other) {
    if (this == &other) return *this;
    clear();
    copyFrom(other);
    return *this;
}

GLContainer::GLContainer(GLContainer&& other) noexcept : GLContainer() { swap(other); }

GLContainer& GLContainer::operator=(GLContainer&& other) noexcept {
    // What this container held leaves with the temporary.
    GLContainer taken(std::move(other));
    swap(taken);
    return *this;
}

GLContainer::~GLContainer() { clear(); }

void GLContainer::swap(GLContainer& other) noexcept {
    using std::swap;
    swap(chars, other.chars);
    swap(color, other.color);
    swap(doubled, other.doubled);
    swap(copies, other.copies);
    swap(productsFromVertices, other.productsFromVertices);
    swap(vertexWeights, other.vertexWeights);
    swap(pointCapacity, other.pointCapacity);
    swap(dotCapacity, other.dotCapacity);
    swap(segmentCapacity, other.segmentCapacity);
    swap(triangleCapacity, other.triangleCapacity);
    swap(pointVertices, other.pointVertices);
    swap(dotVertices, other.dotVertices);
    swap(dotColors, other.dotColors);
    swap(segmentVertices, other.segmentVertices);
    swap(segmentColors, other.segmentColors);
    swap(triangleVertices, other.triangleVertices);
    swap(triangleColors, other.triangleColors);
    swap(points, other.points);
    swap(vertexSlots, other.vertexSlots);
    swap(faces, other.faces);
    swap(writes, other.writes);
    swap(missingPoints, other.missingPoints);
}

void GLContainer::copyFrom(const GLContainer& other) {
    chars = other.chars;
    color = other.color;
    doubled = other.doubled;
    copies = other.copies;
    productsFromVertices = other.productsFromVertices;
    vertexWeights = other.vertexWeights;
    // The copied store keeps every position, so the corners stay valid as they are.
    points = other.points;
    vertexSlots.assign(points.size(), 0);
    faces = other.faces;
    reservePoints();
    updatePointVertices();
    reserveFaces(-1);
    for (int k = 0; k < listCount(); ++k) updateFaces(k, faces[static_cast<std::size_t>(k)].entries.size());
}

void GLContainer::clear() {
    for (FaceList& list : faces) {
        list.entries.clear();
        list.corners.clear();
        list.lookup.clear();
        list.indexed = false;
    }
    points.clear();
    vertexSlots.clear();
    missingPoints.clear();
    freeArrays();
}

void GLContainer::freeArrays() {
    for (ClientArray* array : {&pointVertices, &dotVertices, &dotColors, &segmentVertices, &segmentColors,
                               &triangleVertices, &triangleColors})
        array->reset();
    pointCapacity = dotCapacity = segmentCapacity = triangleCapacity = 0;
}

void GLContainer::updateCopies() {
    // The running products are the coefficients of x1, x2, ... relative to x0: some +1 before
    // any 0 means an elliptic direction, where x and -x are drawn apart.
    doubled = false;
    int product = 1;
    for (const Chars& k : chars.values()) {
        product *= k.value();
        if (product == 1) {
            doubled = true;
            break;
        }
        if (product == 0) break;
    }
    copies = doubled ? 2 : 1;
}

int GLContainer::listOf(std::size_t size) const {
    if (faces.empty() || size == 0) return -1;
    return static_cast<int>(std::min(size, faces.size())) - 1;
}

const std::vector<face>& GLContainer::faceList(int which) const {
    static const std::vector<face> none;
    if (which < 0 || which >= listCount()) return none;
    return faces[static_cast<std::size_t>(which)].entries;
}

std::size_t GLContainer::faceCount() const {
    std::size_t total = 0;
    for (const FaceList& list : faces) total += list.entries.size();
    return total;
}

PointName GLContainer::addPoint(const Point& point, bool alsoFace, const Color& dotColor, const PointName& name) {
    return addPoint(Point(point), alsoFace, dotColor, name);
}

PointName GLContainer::addPoint(Point&& point, bool alsoFace, const Color& dotColor, const PointName& name) {
    // insert leaves point as it is when the name is held.
    const std::size_t position = points.insert(name, std::move(point));
    if (position == PointStore::none) {
        points.pointAt(points.find(name)) = std::move(point);
        rewriteAll();
    } else {
        vertexSlots.push_back(position);
        if (reservePoints())
            updatePointVertices();
        else
            writePoint(position, position);
        if (missingPoints.erase(name) > 0)
            for (int k = 0; k < listCount(); ++k) updateFaces(k, faces[static_cast<std::size_t>(k)].entries.size());
    }
    if (alsoFace) addFace(FaceName(name), dotColor);
    return name;
}

void GLContainer::addFace(const FaceName& names, const Color& faceColor) { addFace(FaceName(names), faceColor); }

void GLContainer::addFace(FaceName&& names, const Color& faceColor) {
    const int d = listOf(names.size());
    if (d < 0) return;
    appendFace(d, face{std::move(names), faceColor});
    // After a growth the faces before the new one are in the new arrays as written; they count
    // as written again.
    if (reserveFaces(d)) writes += faces[static_cast<std::size_t>(d)].entries.size() - 1;
    updateFaces(d, 1);
}

void GLContainer::appendFace(int which, face f) {
    FaceList& list = faces[static_cast<std::size_t>(which)];
    list.corners.push_back(which < 3 ? cornersOf(f.name) : Corners{});
    list.entries.push_back(std::move(f));
    if (list.indexed) list.lookup.emplace(hashOf(list.entries.back().name), list.entries.size() - 1);
}

long GLContainer::findFace(int which, const FaceName& name) const {
    if (which < 0 || which >= listCount()) return -1;
    const FaceList& list = faces[static_cast<std::size_t>(which)];
    if (!list.indexed) {
        list.lookup.clear();
        list.lookup.reserve(list.entries.size());
        for (std::size_t i = 0; i < list.entries.size(); ++i) list.lookup.emplace(hashOf(list.entries[i].name), i);
        list.indexed = true;
    }
    long found = -1;
    auto range = list.lookup.equal_range(hashOf(name));
    for (auto it = range.first; it != range.second; ++it) {
        const long position = static_cast<long>(it->second);
        if ((found < 0 || position < found) && list.entries[it->second].name == name) found = position;
    }
    return found;
}

std::vector<std::pair<int, long>> GLContainer::findFaces(const FaceNameList& names, bool consume) const {
    // The requests sorted by the hash of their name; one pass over the stored faces hands each
    // face to the first request of its name still open (with consume), or to all of them.
    struct Request {
        std::size_t hash;
        std::size_t index;
        const FaceName* name;
        bool operator<(const Request& other) const {
            return hash != other.hash ? hash < other.hash : index < other.index;
        }
    };
    std::vector<std::pair<int, long>> found;
    std::vector<Request> requests;
    found.reserve(names.size());
    requests.reserve(names.size());
    for (const FaceName& name : names) {
        found.emplace_back(listOf(name.size()), -1);
        if (found.back().first >= 0) requests.push_back(Request{hashOf(name), found.size() - 1, &name});
    }
    std::sort(requests.begin(), requests.end());
    const HashFilter filter(requests);
    std::size_t open = requests.size();
    for (int k = 0; k < listCount() && open > 0; ++k) {
        const std::vector<face>& entries = faces[static_cast<std::size_t>(k)].entries;
        for (std::size_t i = 0; i < entries.size() && open > 0; ++i) {
            const std::size_t hash = hashOf(entries[i].name);
            if (!filter.mayHold(hash)) continue;
            auto r = std::lower_bound(requests.begin(), requests.end(), Request{hash, 0, nullptr});
            for (; r != requests.end() && r->hash == hash; ++r) {
                std::pair<int, long>& answer = found[r->index];
                if (answer.second >= 0 || *r->name != entries[i].name) continue;
                answer.second = static_cast<long>(i);
                --open;
                if (consume) break;
            }
        }
    }
    return found;
}

void GLContainer::compact(int which, const std::vector<bool>& gone) {
    FaceList& list = faces[static_cast<std::size_t>(which)];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (gone[i]) continue;
        if (kept != i) {
            list.entries[kept] = std::move(list.entries[i]);
            list.corners[kept] = list.corners[i];
        }
        ++kept;
    }
    if (kept == list.entries.size()) return;
    list.entries.resize(kept);
    list.corners.resize(kept);
    list.lookup.clear();
    list.indexed = false;
}

void GLContainer::removeFaces(FaceNameList& names) {
    std::vector<std::vector<bool>> gone(faces.size());
    for (std::size_t k = 0; k < faces.size(); ++k) gone[k].assign(faces[k].entries.size(), false);
    for (const auto& found : findFaces(names, true))
        if (found.second >= 0) gone[static_cast<std::size_t>(found.first)][static_cast<std::size_t>(found.second)] = true;
    names.clear();
    for (int k = 0; k < listCount(); ++k) {
        compact(k, gone[static_cast<std::size_t>(k)]);
        updateFaces(k, faces[static_cast<std::size_t>(k)].entries.size());
    }
}

void GLContainer::extractFaces(GLContainer& out, FaceNameList& names, bool keep) {
    if (&out == this) {
        names.clear();
        return;
    }
    // Arrays out still holds are freed, or a second extraction into it would lose them.
    out.freeArrays();
    out.chars = chars;
    out.updateCopies();
    out.updateWeights();
    out.color = color;
    out.faces.resize(faces.size());

    std::vector<std::vector<bool>> gone(faces.size());
    for (std::size_t k = 0; k < faces.size(); ++k) gone[k].assign(faces[k].entries.size(), false);
    for (const auto& position : findFaces(names, !keep)) {
        if (position.second < 0) continue;
        const int d = position.first;
        const face& found = faces[static_cast<std::size_t>(d)].entries[static_cast<std::size_t>(position.second)];
        for (const PointName& p : found.name.getPoints()) {
            const Point* stored = findPoint(p);
            if (stored) out.storePoint(p, *stored);
        }

        out.appendFace(d, found);
        if (!keep) gone[static_cast<std::size_t>(d)][static_cast<std::size_t>(position.second)] = true;
    }
    names.clear();

    out.reservePoints();
    out.updatePointVertices();
    for (int m = 0; m < listCount(); ++m) {
        out.reserveFaces(m);
        out.updateFaces(m, out.faces[static_cast<std::size_t>(m)].entries.size());
        if (!keep) {
            compact(m, gone[static_cast<std::size_t>(m)]);
            updateFaces(m, faces[static_cast<std::size_t>(m)].entries.size());
        }
    }
}

void GLContainer::merge(GLContainer& other) {
    if (&other == this) return;
    for (std::size_t i = 0; i < other.points.size(); ++i)
        storePoint(other.points.nameAt(i), std::move(other.points.pointAt(i)));
    reservePoints();
    updatePointVertices();
    for (const FaceList& list : other.faces)
        for (const face& f : list.entries) {
            const int d = listOf(f.name.size());
            if (d >= 0) appendFace(d, f);
        }
    for (int k = 0; k < listCount(); ++k) {
        reserveFaces(k);
        updateFaces(k, faces[static_cast<std::size_t>(k)].entries.size());
    }
    other.clear();
}

void GLContainer::rotate(const Rotation& rotation) {
    if (points.empty()) return;
    for (std::size_t i = 0; i < points.size(); ++i) points.pointAt(i) = Point(rotation, points.pointAt(i));
    rewriteAll();
}

void GLContainer::setPoints(const PointNameList& names, const std::vector<Point>& newPoints) {
    // One cursor on newPoints: names without a stored point are skipped, and a point of other
    // characteristics stops the walk where it is.
    std::size_t cursor = 0;
    for (const PointName& name : names) {
        if (cursor >= newPoints.size()) break;
        const std::size_t stored = points.find(name);
        if (stored == PointStore::none) continue;
        if (!newPoints[cursor].characteristics().sameChars(chars)) continue;
        points.pointAt(stored) = newPoints[cursor];
        ++cursor;
    }
    rewriteAll();
}

void GLContainer::rewriteAll() {
    reservePoints();
    updatePointVertices();
    for (int k = 0; k < listCount(); ++k) updateFaces(k, faces[static_cast<std::size_t>(k)].entries.size());
}

PointNameList GLContainer::pointNames() const {
    PointNameList names;
    names.reserve(points.size());
    for (std::uint32_t position : points.byName()) names.push_back(points.nameAt(position));
    return names;
}

bool GLContainer::storePoint(const PointName& name, Point point) {
    const std::size_t position = points.insert(name, std::move(point));
    if (position == PointStore::none) return false;
    vertexSlots.push_back(position);
    return true;
}

const Point* GLContainer::findPoint(const PointName& name) const {
    const std::size_t position = points.find(name);
    return position == PointStore::none ? nullptr : &points.pointAt(position);
}

bool GLContainer::hasPoint(const PointName& name) const { return findPoint(name) != nullptr; }

Point GLContainer::getPoint(const PointName& name) const {
    const Point* stored = findPoint(name);
    return stored ? *stored : Point(chars);
}

bool GLContainer::hasFace(const FaceName& name) const { return findFace(listOf(name.size()), name) >= 0; }

Color GLContainer::faceColor(const FaceName& name) const {
    const int d = listOf(name.size());
    const long position = findFace(d, name);
    if (position < 0) return Color();
    return faces[static_cast<std::size_t>(d)].entries[static_cast<std::size_t>(position)].color;
}

FaceNameList GLContainer::selectFaces(const FaceName& pattern, int mode) const {
    FaceNameList selected;
    for (const FaceList& list : faces)
        for (const face& f : list.entries)
            if (f.name.matches(pattern, mode)) selected.push_back(f.name);
    return selected;
}

void GLContainer::toggleNames() { showNames = !showNames; }
void GLContainer::setShowNames(bool show) { showNames = show; }
bool GLContainer::getShowNames() { return showNames; }

}  // namespace vorlakine
