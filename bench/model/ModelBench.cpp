// Costs of building, reading and changing a model, per operation, at 10^3 to 10^6 points and
// faces in elliptic 3-space (half segments, half triangles, on random corners or, where a
// second argument is 1, on corners near each other as meshes have them), each against a bare
// baseline in the same run. The cost per item at 10^6 should stay within a small factor
// of the cost at 10^3.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "model/Space.h"

namespace vorlakine {
namespace {

const CharsVector space3(std::vector<int>{1, 1, 1});
const Color blue(0, 0, 255, 255);

// What a reader hands the model: decoded points and faces, names included.
struct Records {
    std::vector<PointName> names;
    std::vector<Point> points;
    std::vector<FaceName> faces;
    std::vector<Color> colors;
};

Records recordsFor(long n, bool near) {
    Records r;
    std::mt19937 random(42);
    for (long i = 0; i < n; ++i) {
        const double t = 0.001 * static_cast<double>(i % 1000);
        r.names.emplace_back("A", static_cast<int>(i));
        r.points.emplace_back(space3, RealVector(std::vector<double>{1, t, 0.5 - t, 0.25 * t}));
    }
    for (long i = 0; i < n; ++i) {
        std::vector<PointName> corners;
        for (int k = 0, size = 2 + static_cast<int>(i % 2); k < size; ++k)
            corners.emplace_back("A", static_cast<int>(near ? (i + random() % 16) % n : random() % static_cast<unsigned>(n)));
        std::sort(corners.begin(), corners.end());
        r.faces.emplace_back(std::move(corners));
        r.colors.emplace_back(static_cast<int>(i % 256), 0, 255, 255);
    }
    return r;
}

const Records& records(long n, bool near = false) {
    static std::map<std::pair<long, bool>, Records> made;
    auto it = made.find({n, near});
    if (it == made.end()) it = made.emplace(std::make_pair(n, near), recordsFor(n, near)).first;
    return it->second;
}

bool nearCorners(const benchmark::State& state) { return state.range(1) != 0; }

double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void addPoints(Space& space, const Records& r) {
    for (std::size_t i = 0; i < r.points.size(); ++i) {
        PointName name = r.names[i];
        space.addPoint(r.points[i], false, blue, name);
    }
}

void addFaces(Space& space, const Records& r) {
    for (std::size_t i = 0; i < r.faces.size(); ++i) space.addFace(r.faces[i], r.colors[i]);
}

const Space& model(long n) {
    static std::map<long, Space> made;
    auto it = made.find(n);
    if (it == made.end()) {
        Space space(space3, Color());
        addPoints(space, records(n));
        addFaces(space, records(n));
        it = made.emplace(n, std::move(space)).first;
    }
    return it->second;
}

// The floor of filling: the same records written into flat arrays, names as integers.
void BM_BareFill(benchmark::State& state) {
    const Records& r = records(state.range(0), nearCorners(state));
    for (auto _ : state) {
        std::vector<std::uint64_t> keys;
        std::vector<double> coords;
        std::vector<std::uint64_t> corners;
        std::vector<std::uint32_t> starts;
        std::vector<Color> colors;
        for (std::size_t i = 0; i < r.points.size(); ++i) {
            keys.push_back(static_cast<std::uint64_t>(r.names[i].getNumber()));
            const auto& x = r.points[i].coordinates().values();
            coords.insert(coords.end(), x.begin(), x.end());
        }
        for (std::size_t i = 0; i < r.faces.size(); ++i) {
            for (const PointName& p : r.faces[i].getPoints()) corners.push_back(static_cast<std::uint64_t>(p.getNumber()));
            starts.push_back(static_cast<std::uint32_t>(corners.size()));
            colors.push_back(r.colors[i]);
        }
        benchmark::DoNotOptimize(corners.data());
        benchmark::DoNotOptimize(coords.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A space filled through the plain calls as a reader makes them, points first; the live heap
// it holds afterwards, per face.
void BM_FillPointsFirst(benchmark::State& state) {
    const Records& r = records(state.range(0), nearCorners(state));
    double heap = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        Space space(space3, Color());
        addPoints(space, r);
        addFaces(space, r);
        heap = heapBytes() - before;
        benchmark::DoNotOptimize(space.dimension());
        state.PauseTiming();
        space = Space();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["heap_per_face"] = heap / static_cast<double>(state.range(0));
}

// The same, and the drawing arrays then built as the first draw builds them.
void BM_FillThenBuildArrays(benchmark::State& state) {
    const Records& r = records(state.range(0), nearCorners(state));
    for (auto _ : state) {
        Space space(space3, Color());
        addPoints(space, r);
        addFaces(space, r);
        for (int k = 0; k < 3; ++k) benchmark::DoNotOptimize(space.getContainer().faceVertices(k));
        state.PauseTiming();
        space = Space();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same with every face before the points it names.
void BM_FillFacesFirst(benchmark::State& state) {
    const Records& r = records(state.range(0), nearCorners(state));
    for (auto _ : state) {
        Space space(space3, Color());
        addFaces(space, r);
        addPoints(space, r);
        benchmark::DoNotOptimize(space.dimension());
        state.PauseTiming();
        space = Space();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Points and faces alternating.
void BM_FillInterleaved(benchmark::State& state) {
    const Records& r = records(state.range(0), nearCorners(state));
    for (auto _ : state) {
        Space space(space3, Color());
        for (std::size_t i = 0; i < r.points.size(); ++i) {
            PointName name = r.names[i];
            space.addPoint(r.points[i], false, blue, name);
            space.addFace(r.faces[i], r.colors[i]);
        }
        benchmark::DoNotOptimize(space.dimension());
        state.PauseTiming();
        space = Space();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int lookups = 10000;

// Random names and faces to look up, the same for every size, gathered in one place as a
// caller holds the name it asks for: what is measured is the store's side of a lookup.
struct Queries {
    std::vector<PointName> names;
    std::vector<FaceName> faces;
    std::vector<std::uint32_t> numbers;
};

const Queries& queries(long n) {
    static std::map<long, Queries> made;
    auto it = made.find(n);
    if (it != made.end()) return it->second;
    const Records& r = records(n);
    std::mt19937 random(7);
    Queries q;
    for (int k = 0; k < lookups; ++k) {
        const std::size_t i = random() % static_cast<unsigned>(n);
        q.names.push_back(r.names[i]);
        q.faces.push_back(r.faces[i]);
        q.numbers.push_back(static_cast<std::uint32_t>(i));
    }
    return made.emplace(n, std::move(q)).first->second;
}

// The floor of a lookup: the coordinates of a random point read from one flat array, its
// position given.
void BM_BareLookup(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<double> coords(static_cast<std::size_t>(n) * 4, 0.5);
    const Queries& q = queries(n);
    for (auto _ : state)
        for (std::uint32_t i : q.numbers) {
            const double* x = coords.data() + 4 * static_cast<std::size_t>(i);
            benchmark::DoNotOptimize(x[0] + x[1] + x[2] + x[3]);
        }
    state.SetItemsProcessed(state.iterations() * lookups);
}

void BM_GetPoint(benchmark::State& state) {
    const Space& space = model(state.range(0));
    const Queries& q = queries(state.range(0));
    for (auto _ : state)
        for (const PointName& name : q.names) benchmark::DoNotOptimize(space.getPoint(name));
    state.SetItemsProcessed(state.iterations() * lookups);
}

void BM_HasAllPoints(benchmark::State& state) {
    const Space& space = model(state.range(0));
    const Queries& q = queries(state.range(0));
    for (auto _ : state)
        for (const FaceName& f : q.faces) benchmark::DoNotOptimize(space.hasAllPoints(f));
    state.SetItemsProcessed(state.iterations() * lookups);
}

void BM_FaceColor(benchmark::State& state) {
    const Space& space = model(state.range(0));
    const Queries& q = queries(state.range(0));
    for (auto _ : state)
        for (const FaceName& f : q.faces) benchmark::DoNotOptimize(space.faceColor(f));
    state.SetItemsProcessed(state.iterations() * lookups);
}

// Half of the faces removed one call each, in random order: per removal, compaction included.
void BM_RemoveOneFace(benchmark::State& state) {
    const long n = state.range(0);
    const Records& r = records(n);
    std::vector<std::size_t> order(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(3));
    order.resize(order.size() / 2);
    // Gathered in removal order, as the queries are: what is measured is the store's side.
    std::vector<FaceName> gone;
    for (std::size_t i : order) gone.push_back(r.faces[i]);
    for (auto _ : state) {
        state.PauseTiming();
        Space space = model(n);
        state.ResumeTiming();
        for (const FaceName& name : gone) {
            FaceNameList one{name};
            space.removeFaces(one);
        }
        state.PauseTiming();
        space = Space();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(order.size()));
}

// Every tenth face removed in one call: per face removed.
void BM_RemoveTenth(benchmark::State& state) {
    const long n = state.range(0);
    const Records& r = records(n);
    FaceNameList tenth;
    for (long i = 0; i < n; i += 10) tenth.push_back(r.faces[static_cast<std::size_t>(i)]);
    for (auto _ : state) {
        state.PauseTiming();
        Space space = model(n);
        FaceNameList names = tenth;
        state.ResumeTiming();
        space.removeFaces(names);
        state.PauseTiming();
        space = Space();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(tenth.size()));
}

// A copy of the whole model, as an undo step takes one: per face.
void BM_CopySpace(benchmark::State& state) {
    const Space& space = model(state.range(0));
    for (auto _ : state) {
        Space copy = space;
        benchmark::DoNotOptimize(copy.dimension());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void fills(benchmark::internal::Benchmark* b) {
    for (long near : {0L, 1L})
        for (long n : {1000L, 10000L, 100000L, 1000000L}) b->Args({n, near});
    b->Unit(benchmark::kMillisecond);
}

void ends(benchmark::internal::Benchmark* b) {
    for (long n : {1000L, 1000000L}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BareFill)->Apply(fills);
BENCHMARK(BM_FillPointsFirst)->Apply(fills);
BENCHMARK(BM_FillThenBuildArrays)->Apply(fills);
BENCHMARK(BM_FillFacesFirst)->Apply(fills);
BENCHMARK(BM_FillInterleaved)->Apply(fills);
BENCHMARK(BM_BareLookup)->Apply(ends);
BENCHMARK(BM_GetPoint)->Apply(ends);
BENCHMARK(BM_HasAllPoints)->Apply(ends);
BENCHMARK(BM_FaceColor)->Apply(ends);
BENCHMARK(BM_RemoveOneFace)->Apply(ends);
BENCHMARK(BM_RemoveTenth)->Apply(ends);
BENCHMARK(BM_CopySpace)->Apply(ends);

}  // namespace
}  // namespace vorlakine
