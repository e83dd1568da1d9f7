#ifndef VORLAKINE_MODEL_POINTNAMEINDEX_H
#define VORLAKINE_MODEL_POINTNAMEINDEX_H

#include <cstdint>
#include <string>
#include <vector>

#include "model/FlatIndex.h"
#include "model/Names.h"

namespace vorlakine {

// The letters of a letter group (A-Z, at most PointName::maxLetters) in base 27 with A = 1, so
// never 0 and below 2^29; 0 for any other text.
std::uint64_t packedLetters(const std::string& letters);

// A set of point names without a heap block per name. Names of a letter group are kept as bits
// over the numbers of their group, as long as the group's numbers are dense enough (as names
// handed out one after the other are): a lookup is then a small probe for the group and a bit
// test, and names looked up in order touch memory in order. Sparse numbers, negative numbers
// and names that are no letter group go to a flat hash index.
class PointNameIndex {
public:
    bool contains(const PointName& name) const;
    // True when the name was not in the set before.
    bool insert(const PointName& name);
    void clear();

    // A 64-bit key that tells equal names apart from most unequal ones, for hashes of faces.
    static std::uint64_t keyOf(const PointName& name);

private:
    // The names of one letter group with numbers below 64 * words are bits words long from
    // offset in bitPool; a group that outgrows its bits moves them to the end of the pool.
    struct NumberedGroup {
        std::uint64_t letters;
        std::size_t offset;
        std::size_t words;
        std::size_t names;  // all names of the group, bits and loose index together
        std::size_t loose;  // names of the group in the loose index above its bits
    };
    struct GroupSlots;
    struct LooseSlots;

    const NumberedGroup* findGroup(std::uint64_t letters) const;
    NumberedGroup& findOrAddGroup(std::uint64_t letters);
    bool bit(const NumberedGroup& group, std::uint64_t number) const;
    void cover(NumberedGroup& group, std::uint64_t number);
    std::size_t findLoose(const PointName& name, std::uint64_t key) const;
    bool insertLoose(const PointName& name, std::uint64_t key);

    std::vector<NumberedGroup> groups;
    FlatIndex<GroupSlots> groupIndex;
    std::vector<std::uint64_t> bitPool;
    FlatIndex<LooseSlots> looseIndex;
    // The names that are no letter group, which the index must compare in full.
    std::vector<PointName> others;
};

}  // namespace vorlakine

#endif
