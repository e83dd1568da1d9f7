// The client arrays of a GLContainer: their sizes and the vertices and colours written into them.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <limits>

#include "model/GLContainer.h"

namespace vorlakine {

namespace {

constexpr std::size_t slotSize = 4;

// The first allocation takes the fixed step; every later one at least doubles, so that adding
// n elements one by one rewrites O(n) slots in all instead of O(n^2 / step).
int grownCapacity(long long stepped, int previous) {
    const long long wanted = std::max(stepped, 2LL * previous);
    return static_cast<int>(std::min<long long>(wanted, std::numeric_limits<int>::max()));
}

std::size_t slotsOf(int capacity, int copies) {
    return static_cast<std::size_t>(capacity) * static_cast<std::size_t>(copies) * slotSize;
}

void negate(const double in[4], double out[4]) {
    for (std::size_t i = 0; i < slotSize; ++i) out[i] = -in[i];
}

}  // namespace

void GLContainer::ClientArray::allocate(std::size_t count) {
    reset();
    grow(count);
}

void GLContainer::ClientArray::grow(std::size_t count) {
    void* larger = count > std::numeric_limits<std::size_t>::max() / sizeof(double)
                       ? nullptr
                       : std::realloc(values, std::max<std::size_t>(count, 1) * sizeof(double));
    if (!larger) throw std::bad_alloc();
    values = static_cast<double*>(larger);
}

void GLContainer::ClientArray::reset() {
    std::free(values);
    values = nullptr;
}

bool GLContainer::reservePoints() {
    const long long m = static_cast<long long>(points.size());
    int previous = 0;
    if (pointCapacity > 0 && (pointCapacity < m || m == 0)) {
        previous = pointCapacity;
        pointVertices.reset();
        pointCapacity = 0;
    }
    if (pointCapacity >= m) return false;
    pointCapacity = grownCapacity((m + pointStep - 1) / pointStep * pointStep, previous);
    pointVertices.allocate(slotsOf(pointCapacity, copies));
    return true;
}

void GLContainer::updatePointVertices() {
    std::size_t j = 0;
    for (std::uint32_t position : points.byName()) writePoint(position, j++);
}

void GLContainer::writePoint(std::size_t position, std::size_t slot) {
    vertexSlots[position] = slot;
    double* out = pointVertices.data() + slot * static_cast<std::size_t>(copies) * slotSize;
    points.pointAt(position).glVertex(out);
    // The opposite vertex from the one just read, not from the point a second time.
    if (doubled) negate(out, out + slotSize);
}

const double* GLContainer::vertexOf(std::size_t position) const {
    return pointVertices.data() + vertexSlots[position] * static_cast<std::size_t>(copies) * slotSize;
}

void GLContainer::updateWeights() {
    // The coefficient of x(i) relative to x0 is k0 k1 ... k(i-1).
    const int n = dimension();
    productsFromVertices = n <= 3;
    vertexWeights = {1.0, 0.0, 0.0, 0.0};
    int w = 1;
    for (int i = 1; i <= n && i < 4; ++i) {
        w *= chars.charsAt(i - 1).value();
        vertexWeights[static_cast<std::size_t>(i)] = w;
    }
}

bool GLContainer::reserveFaces(int which) {
    if (which < 0) {
        bool any = false;
        for (int k = 0; k < 3; ++k) any = reserveFaces(k) || any;
        return any;
    }
    if (which > 2 || which >= listCount()) return false;
    struct Arrays {
        int& capacity;
        ClientArray& vertices;
        ClientArray& colors;
        long long step;
    };
    Arrays arrays = which == 0   ? Arrays{dotCapacity, dotVertices, dotColors, dotStep}
                    : which == 1 ? Arrays{segmentCapacity, segmentVertices, segmentColors, segmentStep}
                                 : Arrays{triangleCapacity, triangleVertices, triangleColors, triangleStep};
    const long long count = static_cast<long long>(faces[static_cast<std::size_t>(which)].entries.size());
    const long long needed = count * (which + 1);
    if (arrays.capacity > 0 && count == 0) {
        arrays.vertices.reset();
        arrays.colors.reset();
        arrays.capacity = 0;
    }
    if (arrays.capacity >= needed) return false;
    // Growing arrays take the slots already written along: they hold what rewriting the faces
    // would write again, since every change to a written face rewrites its list at once.
    const int previous = arrays.capacity;
    arrays.capacity = grownCapacity(count / 100 * arrays.step + arrays.step, previous);
    arrays.vertices.grow(slotsOf(arrays.capacity, copies));
    arrays.colors.grow(slotsOf(arrays.capacity, copies));
    return true;
}

void GLContainer::updateFaces(int which, std::size_t count) {
    if (which < 0 || which > 2 || which >= listCount()) return;
    const std::size_t size = faces[static_cast<std::size_t>(which)].entries.size();
    count = std::min(count, size);
    for (std::size_t i = size; i-- > size - count;) writeFace(which, i);
}

GLContainer::Corners GLContainer::cornersOf(const FaceName& name) const {
    Corners corners{};
    corners.fill(PointStore::none);
    for (std::size_t i = 0; i < corners.size() && i < name.size(); ++i) corners[i] = points.find(name.getPoints()[i]);
    return corners;
}

// Looks up the corners that were missing; true when all needed ones are there.
bool GLContainer::resolve(const FaceName& name, std::size_t needed, Corners& corners) const {
    if (name.size() < needed) return false;
    bool complete = true;
    for (std::size_t i = 0; i < needed; ++i) {
        if (corners[i] == PointStore::none) corners[i] = points.find(name.getPoints()[i]);
        complete = complete && corners[i] != PointStore::none;
    }
    return complete;
}

void GLContainer::writeFace(int which, std::size_t position) {
    ++writes;
    FaceList& list = faces[static_cast<std::size_t>(which)];
    const face& f = list.entries[position];
    Corners& corners = list.corners[position];
    if (!resolve(f.name, static_cast<std::size_t>(which) + 1, corners)) {
        for (const PointName& p : f.name.getPoints())
            if (!findPoint(p)) missingPoints.insert(p);
        writeUndrawn(which, position);
        return;
    }
    switch (which) {
        case 0: writeDot(position, corners, f.color); break;
        case 1: writeSegment(position, corners, f.color); break;
        default: writeTriangle(position, corners, f.color); break;
    }
}

namespace {

struct Slots {
    double* vertices;
    double* colors;
    void put(std::size_t slot, const double vertex[4], const double color[4]) const {
        std::copy(vertex, vertex + slotSize, vertices + slot * slotSize);
        std::copy(color, color + slotSize, colors + slot * slotSize);
    }
};

}  // namespace

// Spaces of up to three dimensions have all coordinates of a point in its vertex (x1, x2, x3,
// x0): the product is summed from the point array, term by term as the metric does.
double GLContainer::relativeProduct(std::size_t p, std::size_t q) const {
    const Point& a = points.pointAt(p);
    const Point& b = points.pointAt(q);
    const int n = dimension();
    if (!productsFromVertices || a.coordinates().length() != n + 1 || b.coordinates().length() != n + 1)
        return chars.relativeProduct(a.coordinates(), b.coordinates(), 0);
    const double* u = vertexOf(p);
    const double* v = vertexOf(q);
    double sum = vertexWeights[0] * (u[3] * v[3]);
    for (std::size_t i = 1; i < 4; ++i) sum += vertexWeights[i] * (u[i - 1] * v[i - 1]);
    return sum;
}

void GLContainer::writeDot(std::size_t position, const Corners& corners, const Color& faceColor) {
    const Slots slots{dotVertices.data(), dotColors.data()};
    double v[4], minus[4], col[4];
    std::copy_n(vertexOf(corners[0]), slotSize, v);
    faceColor.toGL(col);
    const std::size_t b = position * static_cast<std::size_t>(copies);
    slots.put(b, v, col);
    if (!doubled) return;
    negate(v, minus);
    slots.put(b + 1, minus, col);
}

void GLContainer::writeSegment(std::size_t position, const Corners& corners, const Color& faceColor) {
    const Slots slots{segmentVertices.data(), segmentColors.data()};
    double v0[4], v1[4], m0[4], m1[4], col[4];
    std::copy_n(vertexOf(corners[0]), slotSize, v0);
    std::copy_n(vertexOf(corners[1]), slotSize, v1);
    negate(v0, m0);
    negate(v1, m1);
    faceColor.toGL(col);
    const std::size_t b = 2 * position * static_cast<std::size_t>(copies);
    if (!doubled) {
        slots.put(b, v0, col);
        slots.put(b + 1, v1, col);
        return;
    }
    // The short one of the two segments between the points, and its opposite copy.
    const bool flip = relativeProduct(corners[0], corners[1]) < 0;
    slots.put(b, v0, col);
    slots.put(b + 1, flip ? m1 : v1, col);
    slots.put(b + 2, m0, col);
    slots.put(b + 3, flip ? v1 : m1, col);
}

void GLContainer::writeTriangle(std::size_t position, const Corners& corners, const Color& faceColor) {
    const Slots slots{triangleVertices.data(), triangleColors.data()};
    double v[3][4], col[4];
    for (std::size_t corner = 0; corner < 3; ++corner) std::copy_n(vertexOf(corners[corner]), slotSize, v[corner]);
    const double p01 = relativeProduct(corners[0], corners[1]);
    const double p02 = relativeProduct(corners[0], corners[2]);
    const double p12 = relativeProduct(corners[1], corners[2]);
    // No choice of signs makes such a triangle short: it is not drawn at all.
    const Color drawn = p01 * p02 * p12 < 0 ? Color(0, 0, 0, 0) : faceColor;
    int flipped = -1;
    if (p01 * p02 * p12 < 0 || (p01 >= 0 && p02 >= 0 && p12 >= 0))
        flipped = -1;
    else if (p01 >= 0)
        flipped = 2;
    else if (p02 >= 0)
        flipped = 1;
    else
        flipped = 0;

    drawn.toGL(col);
    const std::size_t b = 3 * position * static_cast<std::size_t>(copies);
    if (doubled && flipped >= 0) negate(v[flipped], v[flipped]);
    for (std::size_t corner = 0; corner < 3; ++corner) slots.put(b + corner, v[corner], col);
    if (!doubled) return;
    for (std::size_t corner = 0; corner < 3; ++corner) {
        double minus[4];
        negate(v[corner], minus);
        slots.put(b + 3 + corner, minus, col);
    }
}

void GLContainer::writeUndrawn(int which, std::size_t position) {
    ClientArray& vertices = which == 0 ? dotVertices : (which == 1 ? segmentVertices : triangleVertices);
    ClientArray& colors = which == 0 ? dotColors : (which == 1 ? segmentColors : triangleColors);
    const std::size_t perFace = static_cast<std::size_t>(which + 1) * static_cast<std::size_t>(copies) * slotSize;
    std::fill_n(vertices.data() + position * perFace, perFace, 0.0);
    std::fill_n(colors.data() + position * perFace, perFace, 0.0);
}

const double* GLContainer::faceVertices(int which) const {
    switch (which) {
        case 0: return dotVertices.data();
        case 1: return segmentVertices.data();
        case 2: return triangleVertices.data();
        default: return nullptr;
    }
}

const double* GLContainer::faceColors(int which) const {
    switch (which) {
        case 0: return dotColors.data();
        case 1: return segmentColors.data();
        case 2: return triangleColors.data();
        default: return nullptr;
    }
}

}  // namespace vorlakine
