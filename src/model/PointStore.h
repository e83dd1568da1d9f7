#ifndef VORLAKINE_MODEL_POINTSTORE_H
#define VORLAKINE_MODEL_POINTSTORE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/Point.h"
#include "model/Names.h"

namespace vorlakine {

// The named points of a render store. They stay at the position where they arrived, so that
// faces can refer to them by position; a flat hash table finds a position by name, and the
// order by name is kept as long as names come ascending (as files and generated names do)
// and sorted again only when asked for after names came out of order.
class PointStore {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::size_t size() const { return names.size(); }
    bool empty() const { return names.empty(); }
    void clear();

    // The position of the named point, or none.
    std::size_t find(const PointName& name) const;
    // Stores the point under a name not held yet and returns its position; none when the
    // name is held (the point is then left as it was).
    std::size_t insert(const PointName& name, Point&& point);

    const PointName& nameAt(std::size_t position) const { return names[position]; }
    const Point& pointAt(std::size_t position) const { return points[position]; }
    Point& pointAt(std::size_t position) { return points[position]; }

    // The positions of all points, ascending by name.
    const std::vector<std::uint32_t>& byName() const;

private:
    // A slot holds position + 1 (0: empty) and the name's key, so that finding a well-formed
    // name reads no stored name at all.
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t position = 0;
    };

    // Letters and number of a well-formed name packed into one nonzero number that no other
    // name has; 0 for names that do not pack (compared in full).
    static std::uint64_t keyOf(const PointName& name);
    static std::uint64_t hashOf(const PointName& name, std::uint64_t key);
    std::size_t slotOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & (slots.size() - 1); }
    void enter(const PointName& name, std::size_t position);
    void grow();
    void noteOrder(std::size_t position);

    std::vector<PointName> names;
    std::vector<Point> points;
    std::vector<Slot> slots;
    mutable std::vector<std::uint32_t> order;
    mutable bool ordered = true;
};

}  // namespace vorlakine

#endif
