// Memory of a model of a million triangles, per face: the live heap after building it, the peak
// resident size of the process while building it, and, as the floor, the size of the client
// arrays that hold exactly its vertices and colours.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <vector>

#include "model/Space.h"

namespace vorlakine {
namespace {

double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double peakResidentBytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_TriangleModelMemory(benchmark::State& state) {
    const long n = state.range(0);
    const CharsVector chars(std::vector<int>{1, 1, 1});
    for (auto _ : state) {
        const double heapBefore = heapBytes();
        const double peakBefore = peakResidentBytes();
        Space space(chars, Color());
        for (long i = 0; i < n + 2; ++i) {
            const double t = 0.001 * static_cast<double>(i % 1000);
            PointName name;
            space.addPoint(Point(chars, RealVector(std::vector<double>{1, t, 0.5 - t, 0.25 * t})), false, Color(), name);
        }
        for (long i = 0; i < n; ++i) {
            const int a = static_cast<int>(i);
            space.addFace(FaceName(std::vector<PointName>{PointName("A", a), PointName("A", a + 1), PointName("A", a + 2)}),
                          Color(0, 0, 255, 255));
        }
        const GLContainer& store = space.getContainer();
        const double copies = store.getCopies();
        // Four floats and four bytes per vertex.
        const double vertexBytes = 4 * sizeof(float) + 4;
        const double exactArrays = static_cast<double>(n) * 3 * copies * vertexBytes;
        const double allocatedArrays = (static_cast<double>(store.getTriangleCapacity()) * vertexBytes +
                                        store.getPointCapacity() * 4 * sizeof(float)) *
                                       copies;
        state.counters["heap_per_face"] = (heapBytes() - heapBefore) / static_cast<double>(n);
        state.counters["peak_rss_per_face"] = (peakResidentBytes() - peakBefore) / static_cast<double>(n);
        state.counters["arrays_allocated_per_face"] = allocatedArrays / static_cast<double>(n);
        state.counters["arrays_floor_per_face"] = exactArrays / static_cast<double>(n);
        benchmark::DoNotOptimize(space.dimension());
    }
}

BENCHMARK(BM_TriangleModelMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlakine
