#ifndef VORLAKINE_MODEL_FACETABLE_H
#define VORLAKINE_MODEL_FACETABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Color.h"
#include "model/FlatIndex.h"

namespace vorlakine {

// Faces in their order, each a run of point positions in one array with its colour, found by
// the hash of its run. A removed face leaves a hole in its slot, so that removal costs the same
// however many faces there are; the owner compacts once holes are as many as live faces, so
// that holes never take more than half of the slots.
class FaceTable {
public:
    static constexpr std::uint32_t none = FlatIndex::none;

    // Live faces.
    std::size_t size() const { return live; }
    // Slots, holes included.
    std::size_t slots() const { return colors.size(); }
    bool isLive(std::uint32_t slot) const { return alive[slot] != 0; }
    void clear() { *this = FaceTable(); }

    std::uint32_t add(const std::uint32_t* corners, std::size_t count, const Color& color);
    // The first live slot holding this run, or none.
    std::uint32_t find(const std::uint32_t* corners, std::size_t count) const;
    void remove(std::uint32_t slot);

    const std::uint32_t* cornersAt(std::uint32_t slot) const { return corners.data() + starts[slot]; }
    std::size_t countAt(std::uint32_t slot) const { return starts[slot + 1] - starts[slot]; }
    const Color& colorAt(std::uint32_t slot) const { return colors[slot]; }

    bool wantsCompaction() const { return slots() > live && slots() - live >= live; }
    // Removes the holes, keeping the order; moved[slot] is then the new slot of each live face.
    void compact(std::vector<std::uint32_t>& moved);

private:
    static std::uint64_t hashOf(const std::uint32_t* corners, std::size_t count);

    std::vector<std::uint32_t> corners;
    std::vector<std::uint32_t> starts{0};
    std::vector<Color> colors;
    std::vector<std::uint8_t> alive;
    std::size_t live = 0;
    FlatIndex index;
};

}  // namespace vorlakine

#endif
