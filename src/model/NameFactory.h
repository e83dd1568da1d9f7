#ifndef VORLAKINE_MODEL_NAMEFACTORY_H
#define VORLAKINE_MODEL_NAMEFACTORY_H

#include <list>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/Names.h"

namespace vorlakine {

// The name registry of a space: hands out fresh point names and remembers which point and face
// names exist. Both lists keep their registration order and are indexed: point names by hash,
// face names by an ordered tree, so that every registration, lookup and removal of a face name
// costs O(log n) whatever the names, and names that come in order stay in cache.
class NameFactory {
public:
    // The group of the six-letter name ZZZZZZ; longer groups are not point names.
    static const int lastGroupIndex;

    NameFactory();
    NameFactory(const NameFactory& other);
    NameFactory& operator=(const NameFactory& other);
    virtual ~NameFactory() = default;

    // Group A, no number handed out, nothing registered.
    void reset();

    // Bijective base 26 from zero, as spreadsheet columns: A = 0, Z = 25, AA = 26, AAA = 702.
    // The empty string is 0; letters that are no group (other characters, more than six
    // letters) give -1, and an index outside 0 ... lastGroupIndex gives the empty string.
    static int indexOf(const std::string& letters);
    static std::string lettersOf(int index);

    // Raises the current group and number to the name's, and remembers it.
    void registerPointName(const PointName& name);
    PointName currentPointName() const;
    // The next number in the current group, registered. A group whose numbers are used up
    // continues in the next group; when no group is left the invalid name is returned and
    // nothing is registered.
    PointName nextPointName();
    // The next letter group starts at number 0 (nothing happens in the last group).
    void newGroup();
    bool hasPointName(const PointName& name) const;

    // Appended without a check for repeats.
    void registerFaceName(const FaceName& f);
    // Appended unless already registered (one search for both); true when appended.
    bool registerNewFaceName(const FaceName& f);
    // Every entry equal to f is removed.
    void unregisterFaceName(const FaceName& f);
    bool hasFaceName(const FaceName& f) const;

    // The names of f that are registered point names, ascending (repeats in input order).
    FaceName knownPoints(const FaceName& f) const;
    // Whether every name of f is a registered point name; builds nothing.
    bool hasAllPoints(const FaceName& f) const;

    int getGroupIndex() const { return groupIndex; }
    int getLastNumber() const { return lastNumber; }
    // In registration order.
    const PointNameList& registeredPointNames() const { return pointNames; }
    FaceNameList registeredFaceNames() const;
    std::size_t faceNameCount() const { return faceNames.size(); }

private:
    using FaceEntry = std::list<FaceName>::const_iterator;
    struct ByFaceName {
        using is_transparent = void;
        bool operator()(FaceEntry a, FaceEntry b) const { return *a < *b; }
        bool operator()(FaceEntry a, const FaceName& b) const { return *a < b; }
        bool operator()(const FaceName& a, FaceEntry b) const { return a < *b; }
    };

    void indexFaceNames();

    int groupIndex = 0;
    int lastNumber = -1;
    PointNameList pointNames;
    std::unordered_set<PointName, PointNameHash> pointIndex;
    std::list<FaceName> faceNames;
    std::multiset<FaceEntry, ByFaceName> faceIndex;
};

}  // namespace vorlakine

#endif
