#ifndef VORLAKINE_MODEL_LARGEARRAY_H
#define VORLAKINE_MODEL_LARGEARRAY_H

#include <cstddef>
#include <vector>

namespace vorlakine {

// The model's large arrays (indexes, coordinates, runs of corners, drawing arrays) are read at
// random; at a million points each access into tens of megabytes of ordinary pages also misses
// the address translation cache. An array of at least largeArrayBytes is therefore placed on
// whole 2 MB boundaries and offered to the system as huge pages where it takes such advice;
// elsewhere, and below that size, it is plain memory. Either way it is released by free().
constexpr std::size_t largeArrayBytes = std::size_t{2} << 20;

void* allocateArray(std::size_t bytes);
void releaseArray(void* memory) noexcept;
// On by default; off, every array is plain memory (for comparing the two in one run).
void setLargePages(bool on);
bool largePages();

template <typename T>
struct LargeArrayAllocator {
    using value_type = T;
    LargeArrayAllocator() = default;
    template <typename U>
    LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(allocateArray(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t) noexcept { releaseArray(memory); }
    template <typename U>
    bool operator==(const LargeArrayAllocator<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const LargeArrayAllocator<U>&) const noexcept { return false; }
};

template <typename T>
using LargeArray = std::vector<T, LargeArrayAllocator<T>>;

}  // namespace vorlakine

#endif
