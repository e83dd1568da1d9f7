/*
 * Turns point names into 64-bit keys and keeps keys, coordinates and presence flags in parallel
 * arrays indexed by one position. A name gets its position from enter, which grows the arrays
 * together; put then fills in coordinates there and marks the point present. Lookups go from name
 * to key to position. Names that do not pack live in a side list, and their key holds their place
 * in it.
 */
#include "model/PointTable.h"

#include <algorithm>

#include "model/NameFactory.h"

namespace vorlakine {

namespace {

// Marks a key whose low bits are a place in unpackable: place 2 gives 0x8000000000000002. Packed
// keys leave this bit clear, as their rank comes from an int.
constexpr std::uint64_t unpackableBit = std::uint64_t{1} << 63;
constexpr std::uint32_t numberBias = 0x80000000u;

}  // namespace

void PointTable::clear() { *this = PointTable(stride_); }

std::uint64_t PointTable::packedKey(const PointName& name) {
    const std::string& letters = name.getLetters();
    const int group = letters.empty() ? -1 : NameFactory::indexOf(letters);
    if (!letters.empty() && group < 0) return 0;
    // Group 0 is the empty one, so that every packed key is above 2^32 and never 0.
    const std::uint64_t rank = static_cast<std::uint64_t>(group + 2);
    // Flipping the sign bit makes unsigned order follow signed order. Without letters the rank is
    // 1, so number 0 gives 0x180000000 and number -1 gives 0x17FFFFFFF, just below it.
    return rank << 32 | (static_cast<std::uint32_t>(name.getNumber()) ^ numberBias);
}

PointName PointTable::unpacked(std::uint64_t key) {
    const int group = static_cast<int>(key >> 32) - 2;
    const int number = static_cast<int>(static_cast<std::uint32_t>(key) ^ numberBias);
    return PointName(group < 0 ? std::string() : NameFactory::lettersOf(group), number);
}

std::uint64_t PointTable::hashOf(const PointName& name) {
    std::uint64_t hash = static_cast<std::uint32_t>(name.getNumber());
    for (char c : name.getLetters()) hash = mixBits(hash ^ static_cast<unsigned char>(c));
    return mixBits(hash);
}

// Looks up without entering: 0 means an unpackable name that was never entered, which find turns
// into none.
std::uint64_t PointTable::keyOf(const PointName& name) const {
    const std::uint64_t key = packedKey(name);
    if (key != 0) return key;
    const std::uint32_t found =
        unpackableIndex.find(hashOf(name), [&](std::uint32_t i) { return unpackable[i] == name; });
    return found == FlatIndex::none ? 0 : unpackableBit | found;
}

PointName PointTable::nameAt(std::uint32_t position) const {
    const std::uint64_t key = keys[position];
    return key & unpackableBit ? unpackable[static_cast<std::size_t>(key & ~unpackableBit)] : unpacked(key);
}

// Must agree with hashAt for the same name, or the two faceHash forms would differ for one face.
// An unpackable name hashes its text, because its key depends on arrival order.
std::uint64_t PointTable::nameHash(const PointName& name) {
    const std::uint64_t key = packedKey(name);
    return key != 0 ? mixBits(key) : hashOf(name);
}

std::uint64_t PointTable::hashAt(std::uint32_t position) const {
    const std::uint64_t key = keys[position];
    return key & unpackableBit ? hashOf(unpackable[static_cast<std::size_t>(key & ~unpackableBit)]) : mixBits(key);
}

std::uint64_t PointTable::faceHash(const FaceName& face) {
    std::uint64_t hash = face.size();
    for (const PointName& name : face.getPoints()) hash = mixBits(hash ^ nameHash(name));
    return hash;
}

std::uint64_t PointTable::faceHash(const std::uint32_t* run, std::size_t count) const {
    std::uint64_t hash = count;
    for (std::size_t i = 0; i < count; ++i) hash = mixBits(hash ^ hashAt(run[i]));
    return hash;
}

std::uint32_t PointTable::find(const PointName& name) const {
    const std::uint64_t key = keyOf(name);
    if (key == 0) return none;
    // The key is its own hash: an equal hash is the equal key.
    return index.find(key, [](std::uint32_t) { return true; });
}

void PointTable::reserve(std::size_t count) {
    keys.reserve(count);
    coords.reserve(count * stride_);
    here.reserve(count);
    index.reserve(count);
}

std::uint32_t PointTable::enter(const PointName& name) {
    std::uint64_t key = packedKey(name);
    if (key == 0) {
        // The index stores next before the name is pushed, so the push has to follow for that
        // place to be filled.
        const auto next = static_cast<std::uint32_t>(unpackable.size());
        const std::uint32_t known =
            unpackableIndex.findOrInsert(hashOf(name), next, [&](std::uint32_t i) { return unpackable[i] == name; });
        if (known == FlatIndex::none) unpackable.push_back(name);
        key = unpackableBit | (known == FlatIndex::none ? next : known);
    }
    // One probe finds the name or enters it.
    const auto position = static_cast<std::uint32_t>(keys.size());
    const std::uint32_t found = index.findOrInsert(key, position, [](std::uint32_t) { return true; });
    if (found != none) return found;
    keys.push_back(key);
    // This may move the array, so pointers from coordinatesAt do not outlive entering a new name.
    coords.resize(coords.size() + stride_, 0.0);
    here.push_back(0);
    return position;
}

void PointTable::put(std::uint32_t position, const double* coordinates) {
    std::copy_n(coordinates, stride_, coordinatesAt(position));
    // Putting a present position again replaces its coordinates but leaves count and order alone.
    if (here[position]) return;
    here[position] = 1;
    ++present;
    // The name order stays known while names come ascending, as files and generated names do.
    if (ordered && !order.empty() && !lessByName(order.back(), position)) ordered = false;
    if (ordered) order.push_back(position);
}

bool PointTable::lessByName(std::uint32_t a, std::uint32_t b) const {
    // An unpackable key holds an arrival place, which says nothing about name order, so a single
    // one makes both names compare in full.
    if (!((keys[a] | keys[b]) & unpackableBit)) return keys[a] < keys[b];
    return nameAt(a) < nameAt(b);
}

const std::vector<std::uint32_t>& PointTable::byName() const {
    if (ordered) return order;
    order.clear();
    for (std::uint32_t p = 0; p < keys.size(); ++p)
        if (here[p]) order.push_back(p);
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return lessByName(a, b); });
    ordered = true;
    return order;
}

void PointTable::restride(std::size_t stride) {
    if (stride == stride_) return;
    // From stride 2 to 3, position 1 moves from doubles 2 and 3 to doubles 3 and 4, and double 5
    // stays 0.
    std::vector<double> fitted(keys.size() * stride, 0.0);
    const std::size_t kept = std::min(stride, stride_);
    for (std::size_t p = 0; p < keys.size(); ++p)
        std::copy_n(coords.begin() + static_cast<long>(p * stride_), kept, fitted.begin() + static_cast<long>(p * stride));
    coords.swap(fitted);
    stride_ = stride;
}

}  // namespace vorlakine
