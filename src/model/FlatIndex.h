#ifndef VORLAKINE_MODEL_FLATINDEX_H
#define VORLAKINE_MODEL_FLATINDEX_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlakine {

// The model's one hash: the finaliser of splitmix64, a bijection that spreads every input bit
// over the word. Runs of words (the corners of a face) are folded through it one by one.
inline std::uint64_t mixBits(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// The model's one index: 64-bit hashes to 32-bit positions in one flat array, open addressing
// with linear probing, no allocation per entry. The whole hash is kept, so that an owner whose
// hash is its key (point names) never looks at the position to confirm it;
// several positions may share a hash (equal faces, or unequal ones that collide), and the owner
// tells them apart by what lies there. Removal shifts the following entries back, so that no
// tombstones lengthen later probes.
class FlatIndex {
public:
    static constexpr std::uint32_t none = 0xffffffffu;

    std::size_t size() const { return used; }
    void clear() {
        slots = std::vector<Slot>();
        used = 0;
    }

    // The first position entered under hash for which matches(position) holds, or none.
    template <typename Matches>
    std::uint32_t find(std::uint64_t hash, Matches&& matches) const {
        const std::size_t s = probe(hash, matches);
        return s == noSlot ? none : slots[s].position;
    }

    // Every position entered under hash, in no particular order.
    template <typename Visit>
    void forEach(std::uint64_t hash, Visit&& visit) const {
        probe(hash, [&](std::uint32_t position) {
            visit(position);
            return false;
        });
    }

    void insert(std::uint64_t hash, std::uint32_t position) {
        findOrInsert(hash, position, [](std::uint32_t) { return false; });
    }

    // The first position entered under hash for which matches(position) holds; when there is
    // none, position is entered where that same probe ended, and none is returned.
    template <typename Matches>
    std::uint32_t findOrInsert(std::uint64_t hash, std::uint32_t position, Matches&& matches) {
        if (2 * (used + 1) > slots.size()) resize(std::max<std::size_t>(16, 2 * slots.size()));
        std::size_t s = homeOf(hash);
        for (; slots[s].position != none; s = (s + 1) & mask())
            if (slots[s].hash() == hash && matches(slots[s].position)) return slots[s].position;
        slots[s] = Slot(hash, position);
        ++used;
        return none;
    }

    // Room for count entries without growing.
    void reserve(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        if (size > slots.size()) resize(size);
    }

    // One entry of that hash and position; false when there is none.
    bool erase(std::uint64_t hash, std::uint32_t position) {
        const std::size_t s = probe(hash, [position](std::uint32_t p) { return p == position; });
        if (s == noSlot) return false;
        shiftBack(s);
        --used;
        return true;
    }

    // Every position p becomes move(p), in place: the hashes and so the slots stay as they are.
    // For the owner's compactions, which erase the entries they drop beforehand.
    template <typename Move>
    void renumber(Move&& move) {
        for (Slot& slot : slots)
            if (slot.position != none) slot.position = move(slot.position);
    }

private:
    // Twelve bytes: the hash in two halves, so that no padding is added.
    struct Slot {
        std::uint32_t low = 0, high = 0;
        std::uint32_t position = none;
        Slot() = default;
        Slot(std::uint64_t hash, std::uint32_t position)
            : low(static_cast<std::uint32_t>(hash)), high(static_cast<std::uint32_t>(hash >> 32)), position(position) {}
        std::uint64_t hash() const { return std::uint64_t{high} << 32 | low; }
    };

    static constexpr std::size_t noSlot = static_cast<std::size_t>(-1);

    // The slot of the first entry of that hash whose position stop accepts, in probe order.
    template <typename Stop>
    std::size_t probe(std::uint64_t hash, Stop&& stop) const {
        if (used == 0) return noSlot;
        for (std::size_t s = homeOf(hash);; s = (s + 1) & mask()) {
            if (slots[s].position == none) return noSlot;
            if (slots[s].hash() == hash && stop(slots[s].position)) return s;
        }
    }

    std::size_t mask() const { return slots.size() - 1; }
    // Hashes that differ in their last two bits only (keys of names that follow each other, as
    // a mesh's corners and a file's points mostly do) have their homes side by side, so that
    // such a run costs one miss and not one each; the runs lie where mixBits puts them. Longer
    // runs made loads faster still but lookups of dense names slower, through longer probes.
    std::size_t homeOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(mixBits(hash >> 2) << 2 | (hash & 3)) & mask();
    }

    void place(Slot entry) {
        std::size_t s = homeOf(entry.hash());
        while (slots[s].position != none) s = (s + 1) & mask();
        slots[s] = entry;
    }

    void resize(std::size_t size) {
        std::vector<Slot> old;
        old.swap(slots);
        slots.assign(size, Slot{});
        for (const Slot& slot : old)
            if (slot.position != none) place(slot);
    }

    void shiftBack(std::size_t hole) {
        for (std::size_t s = (hole + 1) & mask(); slots[s].position != none; s = (s + 1) & mask()) {
            const std::size_t home = homeOf(slots[s].hash());
            // An entry may fill the hole unless its home lies after the hole, up to it.
            const bool stays = hole <= s ? (hole < home && home <= s) : (hole < home || home <= s);
            if (stays) continue;
            slots[hole] = slots[s];
            hole = s;
        }
        slots[hole] = Slot{};
    }

    std::vector<Slot> slots;
    std::size_t used = 0;
};

}  // namespace vorlakine

#endif
