#include "model/FaceTable.h"

#include <algorithm>
#include <stdexcept>

namespace vorlakine {

std::uint64_t FaceTable::hashOf(const std::uint32_t* run, std::size_t count) {
    std::uint64_t hash = count;
    for (std::size_t i = 0; i < count; ++i) hash = mixBits(hash ^ run[i]);
    return hash;
}

std::uint32_t FaceTable::add(const std::uint32_t* run, std::size_t count, const Color& color) {
    if (colors.size() >= none - 1 || corners.size() + count >= none) throw std::length_error("too many faces");
    const auto slot = static_cast<std::uint32_t>(colors.size());
    corners.insert(corners.end(), run, run + count);
    starts.push_back(static_cast<std::uint32_t>(corners.size()));
    colors.push_back(color);
    alive.push_back(1);
    ++live;
    index.insert(hashOf(run, count), slot);
    return slot;
}

std::uint32_t FaceTable::find(const std::uint32_t* run, std::size_t count) const {
    std::uint32_t first = none;
    index.forEach(hashOf(run, count), [&](std::uint32_t slot) {
        if (slot < first && countAt(slot) == count && std::equal(run, run + count, cornersAt(slot))) first = slot;
    });
    return first;
}

void FaceTable::remove(std::uint32_t slot) {
    if (!alive[slot]) return;
    index.erase(hashOf(cornersAt(slot), countAt(slot)), slot);
    alive[slot] = 0;
    --live;
}

void FaceTable::compact(std::vector<std::uint32_t>& moved) {
    moved.assign(slots(), none);
    std::uint32_t kept = 0;
    std::size_t run = 0;
    for (std::uint32_t slot = 0; slot < slots(); ++slot) {
        if (!alive[slot]) continue;
        const std::size_t count = countAt(slot);
        const auto from = corners.begin() + starts[slot];
        std::copy(from, from + static_cast<long>(count), corners.begin() + static_cast<long>(run));
        colors[kept] = colors[slot];
        starts[kept] = static_cast<std::uint32_t>(run);
        run += count;
        moved[slot] = kept++;
    }
    corners.resize(run);
    colors.resize(kept);
    alive.assign(kept, 1);
    starts.resize(kept + 1);
    starts[kept] = static_cast<std::uint32_t>(run);
    index.rebuild([&](std::uint32_t slot) { return moved[slot] != none; },
                  [&](std::uint32_t slot) { return moved[slot]; });
}

}  // namespace vorlakine
