#ifndef VORLAKINE_MODEL_NAMEFACTORY_H
#define VORLAKINE_MODEL_NAMEFACTORY_H

#include <string>
#include <vector>

#include "model/FaceNameIndex.h"
#include "model/Names.h"
#include "model/PointNameIndex.h"

namespace vorlakine {

// The name registry of a space: hands out fresh point names and remembers which point and face
// names exist. Both lists keep their registration order in plain vectors with flat indexes
// beside them (PointNameIndex, FaceNameIndex), so that models of a million names cost no heap
// block per name and no registration, lookup or removal grows worse than logarithmically,
// whatever the names.
class NameFactory {
public:
    // The group of the six-letter name ZZZZZZ; longer groups are not point names.
    static const int lastGroupIndex;

    NameFactory();
    NameFactory(const NameFactory& other) = default;
    NameFactory(NameFactory&& other) noexcept = default;
    NameFactory& operator=(const NameFactory& other) = default;
    NameFactory& operator=(NameFactory&& other) noexcept = default;
    virtual ~NameFactory() = default;

    // Group A, no number handed out, nothing registered.
    void reset();

    // Bijective base 26 from zero, as spreadsheet columns: A = 0, Z = 25, AA = 26, AAA = 702.
    // The empty string is 0; letters that are no group (other characters, more than six
    // letters) give -1, and an index outside 0 ... lastGroupIndex gives the empty string.
    static int indexOf(const std::string& letters);
    static std::string lettersOf(int index);

    // Raises the current group and number to the name's, and remembers it (once).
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
    int groupIndex = 0;
    int lastNumber = -1;
    PointNameList pointNames;
    PointNameIndex pointIndex;
    FaceNameIndex faceNames;
};

}  // namespace vorlakine

#endif
