#include "model/PointNameIndex.h"

#include <algorithm>
#include <functional>
#include <string>

namespace vorlakine {

namespace {

// Keys. A name of a letter group keeps its letters (base 27, A = 1, so never zero) in the upper
// half and its number in the lower half: the key is the name. Any other name sets the top bit
// and keeps a 31-bit hash in the upper half; in the loose index its position among the other
// names fills the lower half. Group words keep the letters in the upper half and the group's
// position + 1 in the lower half.
constexpr std::uint64_t otherName = std::uint64_t(1) << 63;
constexpr std::uint64_t upperHalf = 0xffffffff00000000ull;
constexpr std::uint64_t lowerHalf = 0x00000000ffffffffull;
constexpr std::uint64_t bitsPerWord = 64;
// Bits cost at most this many per name of the group, beyond the first word; numbers beyond
// stay in the loose index until the group fills up.
constexpr std::uint64_t bitsPerName = 16;
constexpr std::uint64_t maxCovered = std::uint64_t(1) << 31;

bool isOtherName(std::uint64_t key) { return (key & otherName) != 0; }

std::size_t wordsToCover(std::size_t words, std::uint64_t number) {
    words = std::max<std::size_t>(words, 1);
    while (words * bitsPerWord <= number) words *= 2;
    return words;
}

}  // namespace

std::uint64_t packedLetters(const std::string& letters) {
    if (letters.empty() || letters.size() > PointName::maxLetters) return 0;
    std::uint64_t packed = 0;
    for (char c : letters) {
        if (c < 'A' || c > 'Z') return 0;
        packed = packed * 27 + static_cast<std::uint64_t>(c - 'A' + 1);
    }
    return packed;
}

struct PointNameIndex::GroupSlots {
    static std::size_t home(std::uint64_t word, unsigned bits) {
        return static_cast<std::size_t>(mixBits(word & upperHalf) >> (64 - bits));
    }
};

struct PointNameIndex::LooseSlots {
    static std::size_t home(std::uint64_t word, unsigned bits) {
        return static_cast<std::size_t>(mixBits(isOtherName(word) ? word & upperHalf : word) >> (64 - bits));
    }
};

std::uint64_t PointNameIndex::keyOf(const PointName& name) {
    const std::uint64_t number = static_cast<std::uint32_t>(name.getNumber());
    const std::uint64_t letters = packedLetters(name.getLetters());
    if (letters != 0) return letters << 32 | number;
    const std::uint64_t hash = mixBits(std::hash<std::string>()(name.getLetters()) ^ mixBits(number + 1));
    return otherName | ((hash >> 33) << 32);
}

const PointNameIndex::NumberedGroup* PointNameIndex::findGroup(std::uint64_t letters) const {
    const std::uint64_t probe = letters << 32;
    const std::size_t slot = groupIndex.find(probe, [probe](std::uint64_t word) { return (word & upperHalf) == probe; });
    return slot == groupIndex.none ? nullptr : &groups[(groupIndex.at(slot) & lowerHalf) - 1];
}

PointNameIndex::NumberedGroup& PointNameIndex::findOrAddGroup(std::uint64_t letters) {
    const std::uint64_t probe = letters << 32;
    const auto place = groupIndex.findOrVacant(probe, [probe](std::uint64_t word) { return (word & upperHalf) == probe; });
    if (place.second) return groups[(groupIndex.at(place.first) & lowerHalf) - 1];
    groups.push_back(NumberedGroup{letters, 0, 0, 0, 0});
    groupIndex.occupy(place.first, probe | groups.size());
    return groups.back();
}

bool PointNameIndex::bit(const NumberedGroup& group, std::uint64_t number) const {
    return (bitPool[group.offset + number / bitsPerWord] >> (number % bitsPerWord) & 1) != 0;
}

void PointNameIndex::cover(NumberedGroup& group, std::uint64_t number) {
    const std::size_t words = wordsToCover(group.words, number);
    const std::uint64_t oldEnd = group.words * bitsPerWord;
    if (group.words == 0 || group.offset + group.words != bitPool.size()) {
        // Moved to the end, where it can grow in place; the old bits are left behind, which
        // costs at most as much again as the bits in use, since each group at least doubles.
        const std::size_t offset = bitPool.size();
        bitPool.resize(offset + group.words);
        std::copy_n(bitPool.begin() + static_cast<std::ptrdiff_t>(group.offset), group.words,
                    bitPool.begin() + static_cast<std::ptrdiff_t>(offset));
        group.offset = offset;
    }
    bitPool.resize(group.offset + words, 0);
    group.words = words;
    // Names that had to go to the loose index now get their bits.
    for (std::uint64_t n = oldEnd; group.loose > 0 && n < words * bitsPerWord; ++n) {
        const std::uint64_t key = group.letters << 32 | n;
        if (looseIndex.find(key, [key](std::uint64_t word) { return word == key; }) == looseIndex.none) continue;
        bitPool[group.offset + n / bitsPerWord] |= std::uint64_t(1) << (n % bitsPerWord);
        --group.loose;
    }
}

std::size_t PointNameIndex::findLoose(const PointName& name, std::uint64_t key) const {
    if (!isOtherName(key)) return looseIndex.find(key, [key](std::uint64_t word) { return word == key; });
    return looseIndex.find(key, [&](std::uint64_t word) {
        return (word & upperHalf) == key && others[word & lowerHalf] == name;
    });
}

bool PointNameIndex::insertLoose(const PointName& name, std::uint64_t key) {
    std::pair<std::size_t, bool> place;
    if (!isOtherName(key)) {
        place = looseIndex.findOrVacant(key, [key](std::uint64_t word) { return word == key; });
    } else {
        place = looseIndex.findOrVacant(key, [&](std::uint64_t word) {
            return (word & upperHalf) == key && others[word & lowerHalf] == name;
        });
    }
    if (place.second) return false;
    if (isOtherName(key)) {
        others.push_back(name);
        key |= others.size() - 1;
    }
    looseIndex.occupy(place.first, key);
    return true;
}

bool PointNameIndex::contains(const PointName& name) const {
    const std::uint64_t letters = packedLetters(name.getLetters());
    if (letters != 0 && name.getNumber() >= 0) {
        const NumberedGroup* group = findGroup(letters);
        if (group == nullptr) return false;
        const auto number = static_cast<std::uint64_t>(name.getNumber());
        if (number < group->words * bitsPerWord) return bit(*group, number);
        if (group->loose == 0) return false;
    }
    return findLoose(name, keyOf(name)) != looseIndex.none;
}

bool PointNameIndex::insert(const PointName& name) {
    const std::uint64_t letters = packedLetters(name.getLetters());
    if (letters == 0 || name.getNumber() < 0) return insertLoose(name, keyOf(name));
    NumberedGroup& group = findOrAddGroup(letters);
    const auto number = static_cast<std::uint64_t>(name.getNumber());
    if (number >= group.words * bitsPerWord) {
        const std::uint64_t covered = wordsToCover(group.words, number) * bitsPerWord;
        if (covered <= bitsPerWord + bitsPerName * group.names && covered <= maxCovered) cover(group, number);
    }
    if (number < group.words * bitsPerWord) {
        std::uint64_t& word = bitPool[group.offset + number / bitsPerWord];
        const std::uint64_t mask = std::uint64_t(1) << (number % bitsPerWord);
        if ((word & mask) != 0) return false;
        word |= mask;
    } else {
        if (!insertLoose(name, keyOf(name))) return false;
        ++group.loose;
    }
    ++group.names;
    return true;
}

void PointNameIndex::clear() {
    groups = std::vector<NumberedGroup>();
    groupIndex.clear();
    bitPool = std::vector<std::uint64_t>();
    looseIndex.clear();
    others = std::vector<PointName>();
}

}  // namespace vorlakine
