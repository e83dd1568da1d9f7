#ifndef VORLAKINE_MODEL_FLATINDEX_H
#define VORLAKINE_MODEL_FLATINDEX_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vorlakine {

// The 64-bit finaliser of splitmix64: a bijection that spreads every input bit over the word.
inline std::uint64_t mixBits(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// An open-addressing hash index of non-zero 64-bit words in one flat array, with linear probing:
// no allocation per entry, and the entries that share a home slot lie side by side in memory.
// Traits::home(word, bits) gives the home slot of a word in a table of 2^bits slots; the words
// carry what their owner needs to find the entry again (a key, a position, a hash).
// Removal shifts the following entries back, so that no tombstones lengthen later probes.
template <typename Traits>
class FlatIndex {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::size_t size() const { return used; }
    void clear() {
        slots = std::vector<std::uint64_t>();
        bits = 0;
        used = 0;
    }
    // Room for n entries without growing.
    void reserve(std::size_t n) {
        unsigned wanted = bits == 0 ? minBits : bits;
        while (tooFull(n, wanted)) ++wanted;
        if (wanted != bits) rehash(wanted);
    }

    std::uint64_t at(std::size_t slot) const { return slots[slot]; }

    // The slot of the first word along the probe path of probe (a word with the home of the one
    // sought) for which matches(word) holds, or none.
    template <typename Matches>
    std::size_t find(std::uint64_t probe, Matches matches) const {
        if (used == 0) return none;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t slot = Traits::home(probe, bits);; slot = (slot + 1) & mask) {
            const std::uint64_t word = slots[slot];
            if (word == 0) return none;
            if (matches(word)) return slot;
        }
    }

    // As find, but with room for one more entry made first; second is false when nothing
    // matched, and first is then the free slot on the path, to be filled with occupy().
    template <typename Matches>
    std::pair<std::size_t, bool> findOrVacant(std::uint64_t probe, Matches matches) {
        if (tooFull(used + 1, bits)) rehash(bits == 0 ? minBits : bits + 1);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t slot = Traits::home(probe, bits);; slot = (slot + 1) & mask) {
            const std::uint64_t word = slots[slot];
            if (word == 0) return {slot, false};
            if (matches(word)) return {slot, true};
        }
    }

    void occupy(std::size_t vacantSlot, std::uint64_t word) {
        slots[vacantSlot] = word;
        ++used;
    }
    // A word with the same home as the one it replaces.
    void replace(std::size_t slot, std::uint64_t word) { slots[slot] = word; }

    void erase(std::size_t slot) {
        const std::size_t mask = slots.size() - 1;
        std::size_t hole = slot;
        for (std::size_t next = (hole + 1) & mask; slots[next] != 0; next = (next + 1) & mask) {
            const std::size_t home = Traits::home(slots[next], bits);
            // The word may fill the hole unless its home lies after the hole, up to itself.
            const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (homeBetween) continue;
            slots[hole] = slots[next];
            hole = next;
        }
        slots[hole] = 0;
        --used;
    }

private:
    static constexpr unsigned minBits = 4;

    // At most five eighths full: short probe paths even where entries crowd together.
    static bool tooFull(std::size_t n, unsigned tableBits) {
        return tableBits == 0 || n * 8 > (std::size_t(1) << tableBits) * 5;
    }

    void rehash(unsigned newBits) {
        std::vector<std::uint64_t> old(std::size_t(1) << newBits, 0);
        old.swap(slots);
        bits = newBits;
        const std::size_t mask = slots.size() - 1;
        for (std::uint64_t word : old) {
            if (word == 0) continue;
            std::size_t slot = Traits::home(word, bits);
            while (slots[slot] != 0) slot = (slot + 1) & mask;
            slots[slot] = word;
        }
    }

    std::vector<std::uint64_t> slots;
    unsigned bits = 0;
    std::size_t used = 0;
};

}  // namespace vorlakine

#endif
