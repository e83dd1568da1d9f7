// The client arrays of a GLContainer: their sizes and the vertices and colours written into them.
#include <algorithm>
#include <limits>

#include "geometry/MetricKernel.h"
#include "model/GLContainer.h"

namespace vorlakine {

namespace {

// Keeps flat float and byte arrays in step with the point and face tables, so that the model can
// be drawn from them. Changes to the tables only adjust a capacity or lower a written mark; the
// getters then call syncPoints or syncArrays, which write what is out of date. Each face array has
// a written prefix, and syncing resumes at its end. A face with an absent corner gets a blank
// block, and the first such slot is remembered so that revisitWaiting can wind the prefix back to
// it. Room must be reserved before any block is written, because the writers do not check bounds.
constexpr std::size_t slotSize = 4;

// The first allocation takes the fixed step; every later one at least doubles, so that adding
// n elements one by one copies O(n) slots in all.
int grownCapacity(long long stepped, int previous) {
    // Worked out in long long, so doubling a large capacity cannot overflow before the result is
    // cut to the int range.
    const long long wanted = std::max(stepped, 2LL * previous);
    return static_cast<int>(std::min<long long>(wanted, std::numeric_limits<int>::max()));
}

// Capacity counts vertices per copy, while the result counts array elements: 300 vertices in 2
// copies take 300 * 2 * 4 = 2400 floats, and as many colour bytes.
std::size_t slotsOf(int capacity, int copies) {
    return static_cast<std::size_t>(capacity) * static_cast<std::size_t>(copies) * slotSize;
}

void negate(const float in[4], float out[4]) {
    for (std::size_t i = 0; i < slotSize; ++i) out[i] = -in[i];
}

// Each step is the corners of 100 faces, 100 * (which + 1). faceCapacityFor relies on this ratio
// to give enough room.
constexpr int faceSteps[3] = {GLContainer::dotStep, GLContainer::segmentStep, GLContainer::triangleStep};

// Rounds up to whole steps: 101 points give 200, and 201 points after a capacity of 200 give 400,
// since doubling exceeds the rounded 300.
int pointCapacityFor(std::size_t count, int previous) {
    const long long m = static_cast<long long>(count);
    return grownCapacity((m + GLContainer::pointStep - 1) / GLContainer::pointStep * GLContainer::pointStep, previous);
}

// Always leaves room beyond the given slots: 250 triangles give 2 * 300 + 300 = 900 vertices,
// enough for 300 faces.
int faceCapacityFor(int which, std::size_t slots, int previous) {
    const long long step = faceSteps[which];
    return grownCapacity(static_cast<long long>(slots) / 100 * step + step, previous);
}

// Borrows raw pointers into the arrays, so it must be made after they have grown and dropped
// before they grow again. Slots here count vertices, not faces.
struct Slots {
    float* vertices;
    std::uint8_t* colors;
    std::uint8_t color[4];
    Slots(float* vertices, std::uint8_t* colors, const Color& c)
        : vertices(vertices), colors(colors),
          color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                static_cast<std::uint8_t>(c.blue()), static_cast<std::uint8_t>(c.alpha())} {}
    void put(std::size_t slot, const float vertex[4]) const {
        std::copy(vertex, vertex + slotSize, vertices + slot * slotSize);
        std::copy(color, color + slotSize, colors + slot * slotSize);
    }
};

}  // namespace

// Only settles the capacity and drops the old buffer; syncPoints allocates the new one. With no
// points left the capacity falls to 0 and the result is false, as it is when the room already
// suffices.
bool GLContainer::reservePoints() {
    const std::size_t m = points.count();
    int previous = 0;
    if (pointCapacity > 0 && (static_cast<std::size_t>(pointCapacity) < m || m == 0)) {
        previous = pointCapacity;
        pointCapacity = 0;
        pointVertices = std::vector<float>();
        pointsWritten = false;
    }
    if (static_cast<std::size_t>(pointCapacity) >= m) return false;
    pointCapacity = pointCapacityFor(m, previous);
    pointVertices = std::vector<float>();
    pointsWritten = false;
    return true;
}

const float* GLContainer::syncPoints() const {
    if (!pointsWritten) {
        // The capacity must already cover every present point, since writePoint does not check.
        // Unused room stays zero.
        pointVertices.assign(slotsOf(pointCapacity, copies), 0.0f);
        updatePointVertices();
        pointsWritten = true;
    }
    return pointVertices.data();
}

void GLContainer::reservePointRoom(std::size_t count) {
    if (faces.empty() || count <= points.size()) return;
    points.reserve(count);
    pointSlots.reserve(count);
    if (static_cast<std::size_t>(pointCapacity) >= count) return;
    // A previous capacity of 0 turns doubling off, so the announced count is only rounded up to a
    // step.
    pointCapacity = pointCapacityFor(count, 0);
    pointVertices = std::vector<float>();
    pointsWritten = false;
}

void GLContainer::updatePointVertices() const {
    std::size_t j = 0;
    // Slots follow name order, so a full write may give a point another slot than before;
    // pointSlots records the current one.
    for (std::uint32_t position : points.byName()) writePoint(position, j++);
}

void GLContainer::writePoint(std::uint32_t position, std::size_t slot) const {
    pointSlots[position] = static_cast<std::uint32_t>(slot);
    float* out = pointVertices.data() + slot * static_cast<std::size_t>(copies) * slotSize;
    vertexOf(position, out);
    // The opposite vertex from the one just written, not from the point a second time.
    if (doubled) negate(out, out + slotSize);
}

void GLContainer::vertexOf(std::uint32_t position, float out[4]) const {
    const double* x = points.coordinatesAt(position);
    const std::size_t n = points.stride();
    // The coordinate x0 goes last, where OpenGL expects w. With a stride of 3 the vertex is (x1,
    // x2, 0, x0); coordinates after x3 are not drawn.
    for (std::size_t i = 0; i < 3; ++i) out[i] = i + 1 < n ? static_cast<float>(x[i + 1]) : 0.0f;
    out[3] = static_cast<float>(x[0]);
}

double GLContainer::relativeProduct(std::uint32_t p, std::uint32_t q) const {
    return relativeProductOf(chars, points.coordinatesAt(p), points.coordinatesAt(q), 0);
}

void GLContainer::reserveFaces(int which) const {
    ClientArrays& a = arrays[static_cast<std::size_t>(which)];
    const std::size_t count = faces[static_cast<std::size_t>(which)].slots();
    if (static_cast<std::size_t>(a.capacity) >= count * static_cast<std::size_t>(which + 1)) return;
    // The slots already written move along with the arrays.
    a.capacity = faceCapacityFor(which, count, a.capacity);
    a.vertices.resize(slotsOf(a.capacity, copies), 0.0f);
    a.colors.resize(slotsOf(a.capacity, copies), 0);
}

// Block positions depend on copies, which the capacities do not record, so this starts from
// nothing where rewriteAll keeps the face buffers for reuse.
void GLContainer::rebuildArrays() {
    pointCapacity = 0;
    pointVertices = std::vector<float>();
    for (ClientArrays& a : arrays) a = ClientArrays();
    rewriteAll();
}

void GLContainer::rewriteAll() {
    reservePoints();
    pointsWritten = false;
    for (ClientArrays& a : arrays) a.written = 0;
}

void GLContainer::syncArrays() const {
    for (int k = 0; k < 3 && k < listCount(); ++k) {
        ClientArrays& a = arrays[static_cast<std::size_t>(k)];
        const FaceTable& list = faces[static_cast<std::size_t>(k)];
        if (a.written == list.slots()) continue;
        reserveFaces(k);
        // A waiting slot at or past the written mark is about to be written again and will be
        // found anew if it still waits. One before the mark stays the minimum.
        if (a.firstWaiting >= a.written) a.firstWaiting = noSlot;
        for (auto slot = static_cast<std::uint32_t>(a.written); slot < list.slots(); ++slot) {
            if (!list.isLive(slot))
                writeBlank(k, slot);
            else if (!writeFace(k, slot))
                a.firstWaiting = std::min<std::size_t>(a.firstWaiting, slot);
        }
        a.written = list.slots();
    }
}

void GLContainer::revisitWaiting() {
    for (ClientArrays& a : arrays) {
        // With 10 slots written and slot 4 waiting, the mark drops to 4 and slots 4 to 9 are
        // rewritten. With none waiting, noSlot leaves the mark alone.
        a.written = std::min(a.written, a.firstWaiting);
        a.firstWaiting = noSlot;
    }
}

void GLContainer::compactTouched(const std::vector<bool>& touched) {
    std::vector<std::uint32_t> moved;
    for (int k = 0; k < listCount(); ++k) {
        FaceTable& list = faces[static_cast<std::size_t>(k)];
        if (!touched[static_cast<std::size_t>(k)] || !list.wantsCompaction()) continue;
        list.compact(moved);
        // Larger faces have no client array, so compacting their table is enough.
        if (k > 2) continue;
        ClientArrays& a = arrays[static_cast<std::size_t>(k)];
        const std::size_t block = static_cast<std::size_t>(k + 1) * static_cast<std::size_t>(copies) * slotSize;
        // Only the written blocks before the first waiting face move; the faces after them are
        // written when next needed.
        const std::size_t kept = std::min(a.written, a.firstWaiting);
        a.firstWaiting = noSlot;
        std::size_t written = 0;
        // Going upwards relies on compaction keeping the order and never raising a slot, so no
        // block is overwritten before it is read. If slot 1 of 4 is gone, slots 2 and 3 move to 1
        // and 2 and written becomes 3.
        for (std::size_t from = 0; from < kept; ++from) {
            const std::size_t to = moved[from];
            if (to == FaceTable::none) continue;
            ++written;
            if (to == from) continue;
            std::copy_n(a.vertices.begin() + static_cast<long>(from * block), block, a.vertices.begin() + static_cast<long>(to * block));
            std::copy_n(a.colors.begin() + static_cast<long>(from * block), block, a.colors.begin() + static_cast<long>(to * block));
        }
        a.written = written;
    }
}

bool GLContainer::writeFace(int which, std::uint32_t slot) const {
    const FaceTable& list = faces[static_cast<std::size_t>(which)];
    const std::uint32_t* c = list.cornersAt(slot);
    for (int i = 0; i <= which; ++i)
        if (!points.isPresent(c[i])) {
            writeBlank(which, slot);
            return false;
        }
    Color faceColor = list.colorAt(slot);
    // The corner whose sign is flipped to make the segment or triangle short, if any.
    int flipped = -1;
    if (which == 1 && relativeProduct(c[0], c[1]) < 0) flipped = 1;
    // Flipping a corner changes the sign of two products, so the sign of all three multiplied is
    // fixed. If that is positive and one product is negative, exactly two are, and the corner they
    // share is flipped: with p01 > 0 and p02, p12 < 0 that is corner 2.
    if (which == 2) {
        const double p01 = relativeProduct(c[0], c[1]);
        const double p02 = relativeProduct(c[0], c[2]);
        const double p12 = relativeProduct(c[1], c[2]);
        // No choice of signs makes such a triangle short: it is not drawn at all.
        if (p01 * p02 * p12 < 0)
            faceColor = Color(0, 0, 0, 0);
        else if (p01 < 0 || p02 < 0 || p12 < 0)
            flipped = p01 >= 0 ? 2 : (p02 >= 0 ? 1 : 0);
    }
    float v[3][4], m[3][4];
    for (int i = 0; i <= which; ++i) {
        vertexOf(c[i], v[i]);
        negate(v[i], m[i]);
    }
    // The plus copy with the flipped corner negated, and its opposite copy after it.
    if (doubled && flipped >= 0) std::swap(v[flipped], m[flipped]);
    ClientArrays& a = arrays[static_cast<std::size_t>(which)];
    const std::size_t corners = static_cast<std::size_t>(which) + 1;
    // Both copies of a face lie together: doubled triangle 5 starts at vertex 3 * 5 * 2 = 30, with
    // its opposite copy at 33.
    const std::size_t b = corners * slot * static_cast<std::size_t>(copies);
    const Slots out(a.vertices.data(), a.colors.data(), faceColor);
    for (std::size_t i = 0; i < corners; ++i) {
        out.put(b + i, v[i]);
        if (doubled) out.put(b + corners + i, m[i]);
    }
    // An undrawn, fully transparent triangle also counts as written, since it is not waiting for a
    // point.
    return true;
}

// The block keeps its place, so the slots after it need not move.
void GLContainer::writeBlank(int which, std::uint32_t slot) const {
    ClientArrays& a = arrays[static_cast<std::size_t>(which)];
    const std::size_t perFace = static_cast<std::size_t>(which + 1) * static_cast<std::size_t>(copies) * slotSize;
    std::fill_n(a.vertices.begin() + static_cast<long>(slot * perFace), perFace, 0.0f);
    std::fill_n(a.colors.begin() + static_cast<long>(slot * perFace), perFace, std::uint8_t{0});
}

const float* GLContainer::faceVertices(int which) const {
    // Syncing comes before data() because it may reallocate; a pointer from an earlier call may
    // then be invalid.
    return which < 0 || which >= 3 ? nullptr : (syncArrays(), arrays[static_cast<std::size_t>(which)].vertices.data());
}

const std::uint8_t* GLContainer::faceColors(int which) const {
    return which < 0 || which >= 3 ? nullptr : (syncArrays(), arrays[static_cast<std::size_t>(which)].colors.data());
}

// Does not check which: it must be 0, 1 or 2.
int GLContainer::faceCapacity(int which) const {
    syncArrays();
    return arrays[static_cast<std::size_t>(which)].capacity;
}

std::size_t GLContainer::faceSlots(int which) const {
    return which >= 0 && which < 3 && which < listCount() ? faces[static_cast<std::size_t>(which)].slots() : 0;
}

}  // namespace vorlakine
