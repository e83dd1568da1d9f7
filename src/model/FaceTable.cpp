/*
 * Adds, removes and closes up the faces of a table whose arrays run in parallel by slot. Removal
 * only marks a hole and erases the index entry; compact later moves the live faces down in order.
 */
#include "model/FaceTable.h"

#include <algorithm>
#include <stdexcept>

namespace vorlakine {

void FaceTable::checkRoom(std::size_t count) const {
    // Thrown before anything is entered, so a full table stays as it was and no slot equals none.
    if (colors.size() >= none - 1 || corners.size() + count >= none) throw std::length_error("too many faces");
}

void FaceTable::append(const std::uint32_t* run, std::size_t count, const Color& color) {
    corners.insert(corners.end(), run, run + count);
    // starts begins with a 0, so each push marks the end of this run and the start of the next.
    if (!runSize) starts.push_back(static_cast<std::uint32_t>(corners.size()));
    colors.push_back(color);
    alive.push_back(1);
    ++live;
}

void FaceTable::remove(std::uint32_t slot, std::uint64_t hash) {
    if (!alive[slot]) return;
    index.erase(hash, slot);
    alive[slot] = 0;
    --live;
}

void FaceTable::compact(std::vector<std::uint32_t>& moved) {
    moved.assign(slots(), none);
    std::uint32_t kept = 0;
    std::size_t run = 0;
    for (std::uint32_t slot = 0; slot < slots(); ++slot) {
        if (!alive[slot]) continue;
        // Read before starts[kept] is overwritten. With starts {0, 3, 7} and slot 0 dead, slot 1
        // counts 4 corners and starts becomes {0, 4}.
        const std::size_t count = countAt(slot);
        const auto from = corners.begin() + static_cast<long>(startOf(slot));
        std::copy(from, from + static_cast<long>(count), corners.begin() + static_cast<long>(run));
        colors[kept] = colors[slot];
        if (!runSize) starts[kept] = static_cast<std::uint32_t>(run);
        run += count;
        moved[slot] = kept++;
    }
    corners.resize(run);
    colors.resize(kept);
    alive.assign(kept, 1);
    if (!runSize) {
        starts.resize(kept + 1);
        starts[kept] = static_cast<std::uint32_t>(run);
    }
    // Removal erased the holes' entries: the live ones only take their new slots.
    index.renumber([&](std::uint32_t slot) { return moved[slot]; });
}

}  // namespace vorlakine
