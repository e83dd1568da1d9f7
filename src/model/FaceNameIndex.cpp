/*
 * Keeps face names, repeats included, in the order they were appended, and finds them by name. A
 * name not below the run's last one joins the run, a sorted list of positions that is bisected;
 * others go to a hash table whose slots lead to chains of equal names. A name can be in both, so
 * lookups and removals consult both. Removal only marks entries in links, which parallels entries,
 * and compact() rebuilds everything once the marked ones outnumber the live ones.
 */
#include "model/FaceNameIndex.h"

#include <algorithm>

#include "model/PointNameIndex.h"

namespace vorlakine {

namespace {

// A hash word keeps 32 bits of the face's hash in the upper half and the position + 1 of the
// latest hashed entry of that name in the lower half.
constexpr std::uint64_t upperHalf = 0xffffffff00000000ull;
constexpr std::uint64_t lowerHalf = 0x00000000ffffffffull;

// A link is one of these three values or the position of the previous equal hashed entry, so
// positions must stay below 0xfffffffd.
constexpr std::uint32_t endOfEqual = 0xffffffffu;
constexpr std::uint32_t removedEntry = 0xfffffffeu;
constexpr std::uint32_t runEntry = 0xfffffffdu;

// The upper half of a hash word.
std::uint64_t faceProbe(const FaceName& f) {
    // The multiplication at each step makes the hash depend on the order of the points. Only 32
    // bits of it are kept, so a matching probe still needs the names compared.
    std::uint64_t hash = f.size();
    for (const PointName& name : f.getPoints()) {
        hash = (hash ^ PointNameIndex::keyOf(name)) * 0x9e3779b97f4a7c15ull;
        hash ^= hash >> 29;
    }
    return mixBits(hash) & upperHalf;
}

std::uint32_t positionIn(std::uint64_t word) { return static_cast<std::uint32_t>((word & lowerHalf) - 1); }

// Run positions ordered by the names they hold.
struct ByName {
    const std::vector<FaceName>& entries;
    bool operator()(std::uint32_t at, const FaceName& f) const { return entries[at] < f; }
    bool operator()(const FaceName& f, std::uint32_t at) const { return f < entries[at]; }
};

}  // namespace

struct FaceNameIndex::Slots {
    static std::size_t home(std::uint64_t word, unsigned bits) {
        // Only hash bits choose the home, so a new position in the lower half leaves it unchanged.
        // bits must be at least 1, as a shift by 64 is undefined.
        return static_cast<std::size_t>((word & upperHalf) >> (64 - bits));
    }
};

bool FaceNameIndex::extendsRun(const FaceName& f) const { return run.empty() || !(f < entries[run.back()]); }

// One past the last equal entry of the run, removed or not, or 0 when there is none: in a run A,
// B, B, D, the name B gives 3.
std::size_t FaceNameIndex::runEnd(const FaceName& f) const {
    if (run.empty()) return 0;
    // New faces mostly lie beyond the run's end, and repeats mostly at it: neither needs a bisection.
    const FaceName& last = entries[run.back()];
    if (last < f) return 0;
    if (!(f < last)) return run.size();
    const auto end = std::upper_bound(run.begin(), run.end(), f, ByName{entries});
    if (end == run.begin() || entries[*(end - 1)] != f) return 0;
    return static_cast<std::size_t>(end - run.begin());
}

// The last of the equal entries speaks for them all: remove() marks the whole group, and a later
// repeat can only be added behind the marked ones.
bool FaceNameIndex::liveInRun(std::size_t end) const { return end > 0 && links[run[end - 1]] != removedEntry; }

std::size_t FaceNameIndex::findHashed(const FaceName& f, std::uint64_t probe) const {
    return hashed.find(probe, [&](std::uint64_t word) {
        return (word & upperHalf) == probe && entries[positionIn(word)] == f;
    });
}

FaceNameIndex::Place FaceNameIndex::placeHashed(const FaceName& f, std::uint64_t probe) {
    return hashed.findOrVacant(probe, [&](std::uint64_t word) {
        return (word & upperHalf) == probe && entries[positionIn(word)] == f;
    });
}

void FaceNameIndex::addToRun(FaceName f) {
    run.push_back(static_cast<std::uint32_t>(entries.size()));
    entries.push_back(std::move(f));
    links.push_back(runEntry);
    ++live;
}

void FaceNameIndex::addHashed(FaceName f, std::uint64_t probe, Place place) {
    const std::uint64_t position = entries.size();
    entries.push_back(std::move(f));
    // The slot always names the newest equal entry, and links lead back to older ones. With a name
    // at positions 4 and 9, the slot's lower half is 10, links[9] is 4 and links[4] is endOfEqual.
    if (place.second) {
        links.push_back(positionIn(hashed.at(place.first)));
        hashed.replace(place.first, probe | (position + 1));
    } else {
        links.push_back(endOfEqual);
        hashed.occupy(place.first, probe | (position + 1));
    }
    ++live;
}

bool FaceNameIndex::contains(const FaceName& f) const {
    if (liveInRun(runEnd(f))) return true;
    return hashed.size() > 0 && findHashed(f, faceProbe(f)) != hashed.none;
}

void FaceNameIndex::append(const FaceName& f) {
    if (extendsRun(f)) {
        addToRun(f);
        return;
    }
    const std::uint64_t probe = faceProbe(f);
    addHashed(f, probe, placeHashed(f, probe));
}

bool FaceNameIndex::appendNew(const FaceName& f) {
    if (liveInRun(runEnd(f))) return false;
    if (extendsRun(f)) {
        if (hashed.size() > 0 && findHashed(f, faceProbe(f)) != hashed.none) return false;
        addToRun(f);
        return true;
    }
    const std::uint64_t probe = faceProbe(f);
    const Place place = placeHashed(f, probe);
    if (place.second) return false;
    addHashed(f, probe, place);
    return true;
}

void FaceNameIndex::remove(const FaceName& f) {
    for (std::size_t end = runEnd(f); liveInRun(end) && entries[run[end - 1]] == f; --end) {
        links[run[end - 1]] = removedEntry;
        --live;
    }
    if (hashed.size() > 0) {
        const std::size_t slot = findHashed(f, faceProbe(f));
        if (slot != hashed.none) {
            for (std::uint32_t at = positionIn(hashed.at(slot)); at != endOfEqual;) {
                // Marking the entry overwrites its link, so the next position has to be read
                // first.
                const std::uint32_t next = links[at];
                links[at] = removedEntry;
                --live;
                at = next;
            }
            hashed.erase(slot);
        }
    }
    // Each compaction moves fewer entries than were removed since the last one.
    if (entries.size() - live > live) compact();
}

// Re-adding the survivors in their old order keeps names() stable and can lengthen the run: from
// D, E, F, A, B, removing the first three moves A and B out of the table into the run.
void FaceNameIndex::compact() {
    std::vector<FaceName> kept;
    kept.reserve(live);
    for (std::size_t at = 0; at < entries.size(); ++at)
        if (links[at] != removedEntry) kept.push_back(std::move(entries[at]));
    clear();
    entries.reserve(kept.size());
    links.reserve(kept.size());
    for (FaceName& f : kept) {
        if (extendsRun(f)) {
            addToRun(std::move(f));
            continue;
        }
        // The probe and the place are worked out from f before it is moved from.
        const std::uint64_t probe = faceProbe(f);
        const Place place = placeHashed(f, probe);
        addHashed(std::move(f), probe, place);
    }
}

void FaceNameIndex::clear() {
    // Assigning new vectors gives up the old storage, which vector's own clear() would keep.
    entries = std::vector<FaceName>();
    links = std::vector<std::uint32_t>();
    run = std::vector<std::uint32_t>();
    hashed.clear();
    live = 0;
}

FaceNameList FaceNameIndex::names() const {
    FaceNameList list;
    for (std::size_t at = 0; at < entries.size(); ++at)
        if (links[at] != removedEntry) list.push_back(entries[at]);
    return list;
}

}  // namespace vorlakine
