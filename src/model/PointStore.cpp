/*
 * Keeps names and points in parallel vectors in insertion order, with a hash table that leads from
 * a name to its position. A slot holds the position plus 1, so 0 marks it free, and a collision
 * moves on to the next slot, wrapping at the end. insert makes room before it probes and then
 * updates order, which byName sorts afresh if names came out of sequence.
 */
#include "model/PointStore.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "model/FlatIndex.h"
#include "model/PointNameIndex.h"

namespace vorlakine {

void PointStore::clear() {
    names.clear();
    points.clear();
    slots.clear();
    order.clear();
    ordered = true;
}

// Equal non-zero keys mean equal names: A0 gives 1 << 32, AB12 gives 29 << 32 | 12. Names that do
// not pack share key 0 and must be compared in full.
std::uint64_t PointStore::keyOf(const PointName& name) {
    const std::uint64_t letters = packedLetters(name.getLetters());
    if (letters == 0 || name.getNumber() < 0) return 0;
    return letters << 32 | static_cast<std::uint32_t>(name.getNumber());
}

namespace {

// Divides 2^32, so a run stays within one letter group: A0 to A7, then A8 to A15.
constexpr std::uint64_t runLength = 8;

}  // namespace

std::uint64_t PointStore::hashOf(const PointName& name, std::uint64_t key) {
    if (key == 0) return mixBits(static_cast<std::uint64_t>(PointNameHash()(name)));
    // Runs of eight consecutive numbers of a group share one block of slots, placed at random:
    // faces name nearby points, and their lookups then stay in a cache line or two.
    return mixBits(key / runLength) * runLength + key % runLength;
}

std::size_t PointStore::find(const PointName& name) const {
    if (slots.empty()) return none;
    const std::uint64_t key = keyOf(name);
    // A mask can do the wrapping because the table size is a power of two.
    const std::size_t mask = slots.size() - 1;
    for (std::size_t s = slotOf(hashOf(name, key));; s = (s + 1) & mask) {
        const Slot& slot = slots[s];
        if (slot.position == 0) return none;
        if (slot.key == key && (key != 0 || names[slot.position - 1] == name)) return slot.position - 1;
    }
}

std::size_t PointStore::insert(const PointName& name, Point&& point) {
    // Must come before the probe, since growing places the entries anew. The ninth name needs 18
    // slots, so 16 become 32.
    if (2 * (names.size() + 1) > slots.size()) grow();
    // One probe: it ends at the name when held, else at the free slot the name takes.
    const std::uint64_t key = keyOf(name);
    const std::size_t mask = slots.size() - 1;
    std::size_t s = slotOf(hashOf(name, key));
    for (; slots[s].position != 0; s = (s + 1) & mask)
        if (slots[s].key == key && (key != 0 || names[slots[s].position - 1] == name)) return none;
    const std::size_t position = names.size();
    names.push_back(name);
    points.push_back(std::move(point));
    slots[s] = Slot{key, static_cast<std::uint32_t>(position + 1)};
    noteOrder(position);
    return position;
}

// For names known to be absent, as when grow refills the table: it takes the first free slot
// without comparing names.
void PointStore::enter(const PointName& name, std::size_t position) {
    const std::uint64_t key = keyOf(name);
    const std::size_t mask = slots.size() - 1;
    std::size_t s = slotOf(hashOf(name, key));
    while (slots[s].position != 0) s = (s + 1) & mask;
    slots[s] = Slot{key, static_cast<std::uint32_t>(position + 1)};
}

void PointStore::grow() {
    // At most half full, so that probe runs stay short.
    std::size_t size = std::max<std::size_t>(16, slots.size() * 2);
    while (size < 2 * (names.size() + 1)) size *= 2;
    slots.assign(size, Slot{});
    for (std::size_t position = 0; position < names.size(); ++position) enter(names[position], position);
}

void PointStore::noteOrder(std::size_t position) {
    // After one name out of order, further positions are not appended until byName has rebuilt the
    // list.
    if (!ordered) return;
    if (order.empty() || names[order.back()] < names[position])
        order.push_back(static_cast<std::uint32_t>(position));
    else
        ordered = false;
}

const std::vector<std::uint32_t>& PointStore::byName() const {
    if (ordered) return order;
    // Positions inserted since the sequence broke are absent from order, so it is refilled with
    // all of them before sorting. Later ascending inserts can then append again.
    order.resize(names.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return names[a] < names[b]; });
    ordered = true;
    return order;
}

}  // namespace vorlakine
