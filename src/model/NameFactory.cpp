#include "model/NameFactory.h"

#include <algorithm>
#include <limits>

namespace vorlakine {

namespace {

constexpr int alphabet = 26;

// Number of groups whose letters are shorter than length: 26 + 26^2 + ... + 26^(length-1).
long long groupsShorterThan(std::size_t length) {
    long long total = 0;
    long long power = 1;
    for (std::size_t l = 1; l < length; ++l) {
        power *= alphabet;
        total += power;
    }
    return total;
}

// A face word keeps 32 bits of the face's hash in the upper half and the position + 1 of its
// latest entry in the lower half.
constexpr std::uint64_t upperHalf = 0xffffffff00000000ull;
constexpr std::uint64_t lowerHalf = 0x00000000ffffffffull;

constexpr std::uint32_t endOfEqual = 0xffffffffu;
constexpr std::uint32_t removedEntry = 0xfffffffeu;

// The upper half of a face word.
std::uint64_t faceProbe(const FaceName& f) {
    std::uint64_t hash = f.size();
    for (const PointName& name : f.getPoints()) {
        hash = (hash ^ PointNameIndex::keyOf(name)) * 0x9e3779b97f4a7c15ull;
        hash ^= hash >> 29;
    }
    return mixBits(hash) & upperHalf;
}

std::uint32_t positionIn(std::uint64_t faceWord) { return static_cast<std::uint32_t>((faceWord & lowerHalf) - 1); }

}  // namespace

struct NameFactory::FaceSlots {
    static std::size_t home(std::uint64_t word, unsigned bits) {
        return static_cast<std::size_t>((word & upperHalf) >> (64 - bits));
    }
};

const int NameFactory::lastGroupIndex = static_cast<int>(groupsShorterThan(PointName::maxLetters + 1) - 1);

NameFactory::NameFactory() { reset(); }

void NameFactory::reset() {
    groupIndex = 0;
    lastNumber = -1;
    pointNames = PointNameList();
    pointIndex.clear();
    faceNames = std::vector<FaceName>();
    nextEqual = std::vector<std::uint32_t>();
    liveFaces = 0;
    faceIndex.clear();
}

int NameFactory::indexOf(const std::string& letters) {
    if (letters.size() > PointName::maxLetters) return -1;
    long long value = 0;
    for (char c : letters) {
        if (c < 'A' || c > 'Z') return -1;
        value = value * alphabet + (c - 'A');
    }
    return static_cast<int>(value + groupsShorterThan(letters.size()));
}

std::string NameFactory::lettersOf(int index) {
    if (index < 0 || index > lastGroupIndex) return std::string();
    std::size_t length = 1;
    while (index >= groupsShorterThan(length + 1)) ++length;
    long long value = index - groupsShorterThan(length);
    std::string letters(length, 'A');
    for (std::size_t l = length; l-- > 0;) {
        letters[l] = static_cast<char>('A' + value % alphabet);
        value /= alphabet;
    }
    return letters;
}

void NameFactory::registerPointName(const PointName& name) {
    groupIndex = std::max(groupIndex, indexOf(name.getLetters()));
    lastNumber = std::max(lastNumber, name.getNumber());
    if (pointIndex.insert(name)) pointNames.push_back(name);
}

PointName NameFactory::currentPointName() const { return PointName(lettersOf(groupIndex), lastNumber); }

PointName NameFactory::nextPointName() {
    if (lastNumber == std::numeric_limits<int>::max()) {
        if (groupIndex >= lastGroupIndex) return PointName();
        newGroup();
    }
    PointName name(lettersOf(groupIndex), lastNumber + 1);
    registerPointName(name);
    return name;
}

void NameFactory::newGroup() {
    if (groupIndex >= lastGroupIndex) return;
    ++groupIndex;
    lastNumber = -1;
}

bool NameFactory::hasPointName(const PointName& name) const { return pointIndex.contains(name); }

NameFactory::Place NameFactory::placeFace(const FaceName& f, std::uint64_t probe) {
    return faceIndex.findOrVacant(probe, [&](std::uint64_t word) {
        return (word & upperHalf) == probe && faceNames[positionIn(word)] == f;
    });
}

void NameFactory::appendFace(FaceName f, Place place, std::uint64_t probe) {
    const std::uint64_t position = faceNames.size();
    faceNames.push_back(std::move(f));
    nextEqual.push_back(place.second ? positionIn(faceIndex.at(place.first)) : endOfEqual);
    if (place.second)
        faceIndex.replace(place.first, probe | (position + 1));
    else
        faceIndex.occupy(place.first, probe | (position + 1));
    ++liveFaces;
}

void NameFactory::registerFaceName(const FaceName& f) {
    const std::uint64_t probe = faceProbe(f);
    appendFace(f, placeFace(f, probe), probe);
}

bool NameFactory::registerNewFaceName(const FaceName& f) {
    const std::uint64_t probe = faceProbe(f);
    const Place place = placeFace(f, probe);
    if (place.second) return false;
    appendFace(f, place, probe);
    return true;
}

void NameFactory::unregisterFaceName(const FaceName& f) {
    const std::uint64_t probe = faceProbe(f);
    const std::size_t slot = faceIndex.find(probe, [&](std::uint64_t word) {
        return (word & upperHalf) == probe && faceNames[positionIn(word)] == f;
    });
    if (slot == faceIndex.none) return;
    for (std::uint32_t at = positionIn(faceIndex.at(slot)); at != endOfEqual;) {
        const std::uint32_t next = nextEqual[at];
        nextEqual[at] = removedEntry;
        faceNames[at] = FaceName();
        --liveFaces;
        at = next;
    }
    faceIndex.erase(slot);
    // Each compaction moves fewer entries than were removed since the last one.
    if (faceNames.size() - liveFaces > liveFaces) compactFaces();
}

void NameFactory::compactFaces() {
    std::vector<FaceName> kept;
    kept.reserve(liveFaces);
    for (std::size_t at = 0; at < faceNames.size(); ++at)
        if (nextEqual[at] != removedEntry) kept.push_back(std::move(faceNames[at]));
    faceNames = std::vector<FaceName>();
    faceNames.reserve(kept.size());
    nextEqual = std::vector<std::uint32_t>();
    nextEqual.reserve(kept.size());
    faceIndex.clear();
    faceIndex.reserve(kept.size());
    liveFaces = 0;
    for (FaceName& f : kept) {
        const std::uint64_t probe = faceProbe(f);
        const Place place = placeFace(f, probe);
        appendFace(std::move(f), place, probe);
    }
}

bool NameFactory::hasFaceName(const FaceName& f) const {
    const std::uint64_t probe = faceProbe(f);
    return faceIndex.find(probe, [&](std::uint64_t word) {
        return (word & upperHalf) == probe && faceNames[positionIn(word)] == f;
    }) != faceIndex.none;
}

FaceName NameFactory::knownPoints(const FaceName& f) const {
    std::vector<PointName> known;
    for (const PointName& name : f.getPoints())
        if (hasPointName(name)) known.push_back(name);
    if (!std::is_sorted(known.begin(), known.end())) std::stable_sort(known.begin(), known.end());
    return FaceName(std::move(known));
}

bool NameFactory::hasAllPoints(const FaceName& f) const {
    for (const PointName& name : f.getPoints())
        if (!hasPointName(name)) return false;
    return true;
}

FaceNameList NameFactory::registeredFaceNames() const {
    FaceNameList live;
    for (std::size_t at = 0; at < faceNames.size(); ++at)
        if (nextEqual[at] != removedEntry) live.push_back(faceNames[at]);
    return live;
}

}  // namespace vorlakine
