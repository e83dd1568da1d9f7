#ifndef VORLAKINE_MODEL_NAMEFACTORY_H
#define VORLAKINE_MODEL_NAMEFACTORY_H

#include <string>
#include <vector>

#include "model/GLContainer.h"
#include "model/Names.h"

namespace vorlakine {

// The name registry of a space: hands out fresh point names and knows which point and face
// names exist, reading them from a render store: its own (on its own) or a space's (bound, as
// a Space binds it). Registering a name raises the generator; on its own the registry also
// stores the name, while bound the store takes it when the point or face is added there.
class NameFactory {
public:
    // The group of the six-letter name ZZZZZZ; longer groups are not point names.
    static const int lastGroupIndex;

    NameFactory() = default;
    // Reading its names from store, which must outlive it (or be bound anew).
    explicit NameFactory(const GLContainer* store) : store(store) {}
    NameFactory(const NameFactory& other) = default;
    NameFactory(NameFactory&& other) noexcept = default;
    NameFactory& operator=(const NameFactory& other) = default;
    NameFactory& operator=(NameFactory&& other) noexcept = default;
    virtual ~NameFactory() = default;

    // Group A, no number handed out, nothing registered; a binding stays.
    void reset();
    void bind(const GLContainer* newStore) { store = newStore; }

    // Bijective base 26 from zero, as spreadsheet columns: A = 0, Z = 25, AA = 26, AAA = 702.
    // The empty string is 0; letters that are no group (other characters, more than six
    // letters) give -1, and an index outside 0 ... lastGroupIndex gives the empty string.
    static int indexOf(const std::string& letters);
    static std::string lettersOf(int index);

    // Raises the current group and number to the name's, and remembers it (once).
    void registerPointName(const PointName& name);
    PointName currentPointName() const;
    // The next number in the current group, registered. A group whose numbers are used up
    // continues in the next group; once the last group's are used up too, the lowest name
    // not registered (A0, A1, ...). The invalid name only when every name is taken.
    PointName nextPointName();
    // The next letter group starts at number 0 (nothing happens in the last group).
    void newGroup();
    bool hasPointName(const PointName& name) const;

    // Appended without a check for repeats.
    void registerFaceName(const FaceName& f);
    // Appended unless already registered (one search for both); true when appended (bound:
    // true when the store does not hold it).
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
    // In registration order (bound: ascending).
    PointNameList registeredPointNames() const;
    FaceNameList registeredFaceNames() const;
    std::size_t faceNameCount() const { return names().faceCount(); }

private:
    const GLContainer& names() const { return store ? *store : own; }
    PointName lowestUnused();

    const GLContainer* store = nullptr;
    int groupIndex = 0;
    int lastNumber = -1;
    // On its own: names as a store without coordinates keeps them, points also in their order.
    GLContainer own{CharsVector(), Color()};
    PointNameList registered;
    // Every name below this one (group, number) is registered.
    int freeGroup = 0;
    long long freeNumber = 0;
};

}  // namespace vorlakine

#endif
