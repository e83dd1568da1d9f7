#ifndef VORLAKINE_GEOMETRY_ANCHORLIST_H
#define VORLAKINE_GEOMETRY_ANCHORLIST_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace vorlakine {

// For each coordinate of a space, the basis column anchored there or -1. Kept inline for the
// spaces most work happens in, so that building or copying a lineal allocates nothing for
// its anchors.
class AnchorList {
public:
    AnchorList() = default;
    AnchorList(std::size_t size, int value) : count(size) {
        if (size > inlineCount)
            heap.assign(size, value);
        else
            std::fill_n(local.data(), size, value);
    }

    std::size_t size() const { return count; }
    int* begin() { return count > inlineCount ? heap.data() : local.data(); }
    const int* begin() const { return count > inlineCount ? heap.data() : local.data(); }
    int* end() { return begin() + count; }
    const int* end() const { return begin() + count; }
    int& operator[](std::size_t i) { return begin()[i]; }
    int operator[](std::size_t i) const { return begin()[i]; }

private:
    static constexpr std::size_t inlineCount = 17;
    std::size_t count = 0;
    std::array<int, inlineCount> local{};
    std::vector<int> heap;
};

} // namespace vorlakine

#endif
