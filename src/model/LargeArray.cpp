/*
 * Hands out and frees raw memory, choosing for each request between an aligned block and malloc by
 * its size and a process-wide switch.
 */
#include "model/LargeArray.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace vorlakine {

namespace {

std::atomic<bool> hugePagesWanted{true};

// The advice only: where the system has no such call, or refuses it, the memory is still there.
void adviseHugePages(void* memory, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    madvise(memory, bytes, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}

}  // namespace

// Reaches later allocations only; relaxed order suffices, as the flag publishes no other data.
void setLargePages(bool on) { hugePagesWanted.store(on, std::memory_order_relaxed); }

bool largePages() { return hugePagesWanted.load(std::memory_order_relaxed); }

void* allocateArray(std::size_t bytes) {
    void* memory = nullptr;
    if (bytes >= largeArrayBytes && largePages()) {
        // Rounded up since aligned_alloc wants a multiple of the alignment: 3 MB becomes 4 MB.
        const std::size_t whole = (bytes + largeArrayBytes - 1) / largeArrayBytes * largeArrayBytes;
        memory = std::aligned_alloc(largeArrayBytes, whole);
        if (memory) adviseHugePages(memory, whole);
    } else {
        // malloc(0) may return null, which would pass for a failure below.
        memory = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (!memory) throw std::bad_alloc();
    return memory;
}

void releaseArray(void* memory) noexcept { std::free(memory); }

}  // namespace vorlakine
