#ifndef VORLAKINE_MODEL_FACETABLE_H
#define VORLAKINE_MODEL_FACETABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Color.h"
#include "model/FlatIndex.h"

namespace vorlakine {

// Faces in their order, each a run of point positions in one array with its colour, found by
// a hash the owner gives (of the names, so that a face is found without looking up its
// points). A removed face leaves a hole in its slot, so that removal costs the same however
// many faces there are; the owner compacts once holes are as many as live faces, so
// that holes never take more than half of the slots.
class FaceTable {
public:
    static constexpr std::uint32_t none = FlatIndex::none;

    // Faces of runSize corners each, or of any size for 0. Runs of one size are found at
    // slot * runSize, with no table of starts between the index and the run.
    explicit FaceTable(std::size_t runSize = 0) : runSize(runSize) {}

    std::size_t fixedSize() const { return runSize; }
    // Live faces.
    std::size_t size() const { return live; }
    // Slots, holes included.
    std::size_t slots() const { return colors.size(); }
    bool isLive(std::uint32_t slot) const { return alive[slot] != 0; }
    void clear() { *this = FaceTable(runSize); }

    std::uint32_t add(const std::uint32_t* run, std::size_t count, const Color& color, std::uint64_t hash) {
        return addUnlessHeld(run, count, color, hash, [](std::uint32_t) { return false; });
    }
    // The same unless a live slot of that hash holds the face (isThis(slot)), found in the
    // probe that enters it: the new slot, or none for a repeat.
    template <typename IsThis>
    std::uint32_t addUnlessHeld(const std::uint32_t* run, std::size_t count, const Color& color, std::uint64_t hash,
                                IsThis&& isThis) {
        checkRoom(count);
        const auto slot = static_cast<std::uint32_t>(colors.size());
        if (index.findOrInsert(hash, slot, isThis) != none) return none;
        append(run, count, color);
        return slot;
    }
    // The first live slot of that hash for which isThis(slot) holds, or none.
    template <typename IsThis>
    std::uint32_t find(std::uint64_t hash, IsThis&& isThis) const {
        std::uint32_t first = none;
        index.forEach(hash, [&](std::uint32_t slot) {
            if (slot < first && isThis(slot)) first = slot;
        });
        return first;
    }
    // A live slot, with the hash it was added under.
    void remove(std::uint32_t slot, std::uint64_t hash);

    const std::uint32_t* cornersAt(std::uint32_t slot) const { return corners.data() + startOf(slot); }
    std::size_t countAt(std::uint32_t slot) const { return runSize ? runSize : starts[slot + 1] - starts[slot]; }
    const Color& colorAt(std::uint32_t slot) const { return colors[slot]; }

    bool wantsCompaction() const { return slots() > live && slots() - live >= live; }
    // Removes the holes, keeping the order; moved[slot] is then the new slot of each live face.
    void compact(std::vector<std::uint32_t>& moved);

private:
    void checkRoom(std::size_t count) const;
    void append(const std::uint32_t* run, std::size_t count, const Color& color);
    std::size_t startOf(std::uint32_t slot) const { return runSize ? slot * runSize : starts[slot]; }

    std::size_t runSize;
    std::vector<std::uint32_t> corners;
    std::vector<std::uint32_t> starts{0};
    std::vector<Color> colors;
    std::vector<std::uint8_t> alive;
    std::size_t live = 0;
    FlatIndex index;
};

}  // namespace vorlakine

#endif
