/*
 * Hands out point names from a current group and number that rise with the names registered, and
 * answers which point and face names exist. Lookups go through names(), so they read the bound
 * store if there is one and the registry's own store otherwise, while the registering methods
 * write to the own store alone. nextPointName builds the name after the current one and passes it
 * through registerPointName. Once group and number can rise no further, lowestUnused searches for
 * gaps from A0 upwards.
 */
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

// Passing store on keeps the binding, while the other members return to their defaults.
void NameFactory::reset() { *this = NameFactory(store); }

// The letters are read as a plain base 26 number and then shifted past the shorter groups: AB
// gives 0 * 26 + 1 = 1, plus the 26 single letters, so 27.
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
    // Undoes indexOf: 27 is at least 26 but below 702, so the length is 2, and the remaining 1 is
    // written from the right as B, then A.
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
    // Group and number rise separately: from A7, registering B3 leads to B7, so B8 comes next.
    // Letters that are no group give -1 and leave the group as it is.
    groupIndex = std::max(groupIndex, indexOf(name.getLetters()));
    lastNumber = std::max(lastNumber, name.getNumber());
    if (!store && own.addNewPoint(Point(CharsVector()), name)) registered.push_back(name);
}

PointName NameFactory::currentPointName() const { return PointName(lettersOf(groupIndex), lastNumber); }

PointName NameFactory::nextPointName() {
    // Tested first because lastNumber + 1 would overflow an int here.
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
        // freeNumber is a long long so that it can step past the largest int and end the loop.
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
    // nextPointName adds 1, which makes 0 the first number of the group.
    lastNumber = -1;
}

bool NameFactory::hasPointName(const PointName& name) const { return names().hasPoint(name); }

PointNameList NameFactory::registeredPointNames() const { return store ? store->pointNames() : registered; }

void NameFactory::registerFaceName(const FaceName& f) {
    if (!store) own.addFace(f, Color());
}

bool NameFactory::registerNewFaceName(const FaceName& f) {
    if (store) return !store->hasFace(f);
    return own.addNewFace(f, Color());
}

void NameFactory::unregisterFaceName(const FaceName& f) {
    if (store) return;
    // registerFaceName may have appended f several times, so removal repeats until no entry is
    // left.
    while (own.hasFace(f)) {
        FaceNameList one{f};
        own.removeFaces(one);
    }
}

bool NameFactory::hasFaceName(const FaceName& f) const { return names().hasFace(f); }

FaceName NameFactory::knownPoints(const FaceName& f) const {
    std::vector<PointName> known;
    for (const PointName& name : f.getPoints())
        if (hasPointName(name)) known.push_back(name);
    if (!std::is_sorted(known.begin(), known.end())) std::stable_sort(known.begin(), known.end());
    return FaceName(std::move(known));
}

bool NameFactory::hasAllPoints(const FaceName& f) const {
    return std::all_of(f.getPoints().begin(), f.getPoints().end(), [&](const PointName& n) { return hasPointName(n); });
}

FaceNameList NameFactory::registeredFaceNames() const { return names().selectFaces(FaceName(), PatternSubset); }

}  // namespace vorlakine
