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

}  // namespace

const int NameFactory::lastGroupIndex = static_cast<int>(groupsShorterThan(PointName::maxLetters + 1) - 1);

NameFactory::NameFactory() = default;

void NameFactory::reset() { *this = NameFactory(store); }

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
    if (store) return;
    const std::uint32_t position = pointNames.enter(name);
    if (pointNames.isPresent(position)) return;
    pointNames.put(position, nullptr);
    registered.push_back(position);
}

PointName NameFactory::currentPointName() const { return PointName(lettersOf(groupIndex), lastNumber); }

PointName NameFactory::nextPointName() {
    if (lastNumber == std::numeric_limits<int>::max()) {
        if (groupIndex >= lastGroupIndex) return lowestUnused();
        newGroup();
    }
    PointName name(lettersOf(groupIndex), lastNumber + 1);
    registerPointName(name);
    return name;
}

PointName NameFactory::lowestUnused() {
    // The cursor only moves on: names below it stay registered, since none is ever unregistered.
    for (; freeGroup <= lastGroupIndex; ++freeGroup, freeNumber = 0) {
        const std::string letters = lettersOf(freeGroup);
        for (; freeNumber <= std::numeric_limits<int>::max(); ++freeNumber) {
            const PointName name(letters, static_cast<int>(freeNumber));
            if (hasPointName(name)) continue;
            registerPointName(name);
            return name;
        }
    }
    return PointName();
}

void NameFactory::newGroup() {
    if (groupIndex >= lastGroupIndex) return;
    ++groupIndex;
    lastNumber = -1;
}

bool NameFactory::hasPointName(const PointName& name) const {
    if (store) return store->hasPoint(name);
    const std::uint32_t position = pointNames.find(name);
    return position != PointTable::none && pointNames.isPresent(position);
}

PointNameList NameFactory::registeredPointNames() const {
    if (store) return store->pointNames();
    PointNameList names;
    names.reserve(registered.size());
    for (std::uint32_t position : registered) names.push_back(pointNames.nameAt(position));
    return names;
}

std::vector<std::uint32_t> NameFactory::enterRun(const FaceName& f) {
    std::vector<std::uint32_t> run;
    run.reserve(f.size());
    for (const PointName& name : f.getPoints()) run.push_back(pointNames.enter(name));
    return run;
}

std::uint32_t NameFactory::findFace(const FaceName& f) const {
    return faceNames.find(PointTable::faceHash(f), [&](std::uint32_t slot) {
        return pointNames.holds(faceNames.cornersAt(slot), faceNames.countAt(slot), f);
    });
}

void NameFactory::registerFaceName(const FaceName& f) {
    if (store) return;
    const std::vector<std::uint32_t> run = enterRun(f);
    faceNames.add(run.data(), run.size(), Color(), PointTable::faceHash(f));
}

bool NameFactory::registerNewFaceName(const FaceName& f) {
    if (store) return !store->hasFace(f);
    if (findFace(f) != FaceTable::none) return false;
    registerFaceName(f);
    return true;
}

void NameFactory::unregisterFaceName(const FaceName& f) {
    if (store) return;
    const std::uint64_t hash = PointTable::faceHash(f);
    for (std::uint32_t slot; (slot = findFace(f)) != FaceTable::none;) faceNames.remove(slot, hash);
    std::vector<std::uint32_t> moved;
    if (faceNames.wantsCompaction()) faceNames.compact(moved);
}

bool NameFactory::hasFaceName(const FaceName& f) const {
    if (store) return store->hasFace(f);
    return findFace(f) != FaceTable::none;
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
    if (store) return store->selectFaces(FaceName(), PatternSubset);
    FaceNameList names;
    for (std::uint32_t slot = 0; slot < faceNames.slots(); ++slot) {
        if (!faceNames.isLive(slot)) continue;
        const std::uint32_t* run = faceNames.cornersAt(slot);
        std::vector<PointName> corners;
        for (std::size_t i = 0; i < faceNames.countAt(slot); ++i) corners.push_back(pointNames.nameAt(run[i]));
        names.emplace_back(std::move(corners));
    }
    return names;
}

}  // namespace vorlakine
