#ifndef VORLAKINE_MODEL_POINTTABLE_H
#define VORLAKINE_MODEL_POINTTABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/FlatIndex.h"
#include "model/Names.h"

namespace vorlakine {

// The point names of a model as integer keys at fixed positions, each with `stride`
// coordinates inline in one array of doubles. A name that faces use before its point arrives
// holds a position too, with no point yet (absent), so that faces always refer to their corners
// by position and a point that arrives fills the place its faces wait on.
class PointTable {
public:
    static constexpr std::uint32_t none = FlatIndex::none;

    explicit PointTable(std::size_t stride = 0) : stride_(stride) {}

    std::size_t stride() const { return stride_; }
    // Positions held, absent ones included.
    std::size_t size() const { return keys.size(); }
    // Points present.
    std::size_t count() const { return present; }
    void clear();

    // The position of the name (present or absent), or none.
    std::uint32_t find(const PointName& name) const;
    // The position of the name, entered absent when it had none.
    std::uint32_t enter(const PointName& name);
    bool isPresent(std::uint32_t position) const { return here[position] != 0; }
    // Makes the position present with these stride() coordinates.
    void put(std::uint32_t position, const double* coordinates);

    PointName nameAt(std::uint32_t position) const;
    // Faces are hashed by their names, so that a face is found without looking up its points:
    // the hash of a face of these names, and of one on these positions.
    static std::uint64_t faceHash(const FaceName& face);
    std::uint64_t faceHash(const std::uint32_t* run, std::size_t count) const;
    const double* coordinatesAt(std::uint32_t position) const { return coords.data() + position * stride_; }
    double* coordinatesAt(std::uint32_t position) { return coords.data() + position * stride_; }
    // The present positions, ascending by name.
    const std::vector<std::uint32_t>& byName() const;
    // Every position keeps its name; coordinates are cut or padded with zeros to the new stride.
    void restride(std::size_t stride);
    // Room for count positions without growing.
    void reserve(std::size_t count);

private:
    // Names of at most maxLetters capitals (or none) and any int number pack into a key that
    // sorts as the names do; others (no file or dialog makes them) are kept in full, found
    // through the hash of their text.
    static std::uint64_t packedKey(const PointName& name);
    static PointName unpacked(std::uint64_t key);
    static std::uint64_t hashOf(const PointName& name);
    static std::uint64_t nameHash(const PointName& name);
    std::uint64_t hashAt(std::uint32_t position) const;
    std::uint64_t keyOf(const PointName& name) const;
    bool lessByName(std::uint32_t a, std::uint32_t b) const;

    std::size_t stride_;
    std::vector<std::uint64_t> keys;
    std::vector<double> coords;
    std::vector<std::uint8_t> here;
    std::size_t present = 0;
    std::vector<PointName> unpackable;
    FlatIndex unpackableIndex;
    FlatIndex index;
    mutable std::vector<std::uint32_t> order;
    mutable bool ordered = true;
};

}  // namespace vorlakine

#endif
