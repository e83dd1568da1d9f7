#ifndef VORLAKINE_MODEL_FACENAMEINDEX_H
#define VORLAKINE_MODEL_FACENAMEINDEX_H

#include <cstdint>
#include <utility>
#include <vector>

#include "model/FlatIndex.h"
#include "model/Names.h"

namespace vorlakine {

// A list of face names in registration order, repeats allowed, that finds and removes names in
// expected constant or logarithmic time without a heap block per entry. Faces mostly come in
// ascending order (files list them so): the entries that keep ascending form a run searched by
// bisection, which costs nothing to extend and reads memory in order; only the others go to a
// flat hash index, one word per distinct name, with equal entries chained.
class FaceNameIndex {
public:
    std::size_t size() const { return live; }
    bool contains(const FaceName& f) const;
    // Without a check for repeats.
    void append(const FaceName& f);
    // Unless already there; true when appended.
    bool appendNew(const FaceName& f);
    // Every entry equal to f.
    void remove(const FaceName& f);
    void clear();
    // In registration order.
    FaceNameList names() const;

private:
    struct Slots;
    using Place = std::pair<std::size_t, bool>;

    bool extendsRun(const FaceName& f) const;
    // One past the run position of the last entry equal to f, or 0 when there is none.
    std::size_t runEnd(const FaceName& f) const;
    bool liveInRun(std::size_t end) const;
    std::size_t findHashed(const FaceName& f, std::uint64_t probe) const;
    Place placeHashed(const FaceName& f, std::uint64_t probe);
    void addToRun(FaceName f);
    void addHashed(FaceName f, std::uint64_t probe, Place place);
    void compact();

    // Removed entries keep their names, so that the run stays ascending, until removed entries
    // outnumber the others; then all are moved up at once.
    std::vector<FaceName> entries;
    // Per entry: a mark for the run or for removal, or (hashed entries) the next hashed entry of
    // an equal name, or the end of that chain.
    std::vector<std::uint32_t> links;
    // Positions of the ascending entries. Among equal ones the removed come first, since a
    // removal takes every equal entry and later ones are appended behind.
    std::vector<std::uint32_t> run;
    FlatIndex<Slots> hashed;
    std::size_t live = 0;
};

}  // namespace vorlakine

#endif
