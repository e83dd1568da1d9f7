// Costs of the name registry per name, against bare vectors doing the least the registry must do
// (store a copy, find a name by its number). Times per item should stay nearly flat from 10^4 to
// 10^6; the worst cases (many equal faces, many groups with equal numbers, names that are no
// point names, removals) must stay near the usual ones.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/NameFactory.h"

namespace vorlakine {
namespace {

std::vector<PointName> chainNames(long n) {
    std::vector<PointName> names;
    names.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) names.emplace_back("A", static_cast<int>(i));
    return names;
}

// 26 groups with the same numbers: names that differ in their letters only.
std::vector<PointName> groupedNames(long n) {
    std::vector<PointName> names;
    names.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) names.emplace_back(std::string(1, static_cast<char>('A' + i % 26)), static_cast<int>(i / 26));
    return names;
}

// Letters that are no letter group: lower case, long, shared prefixes.
std::vector<PointName> oddNames(long n) {
    std::vector<PointName> names;
    names.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) names.emplace_back("point-name-" + std::to_string(i % 1000), static_cast<int>(i / 1000));
    return names;
}

// Faces of `size` points over the chain A0, A1, ...: {Ai, Ai+1, ...}.
std::vector<FaceName> chainFaces(long n, int size) {
    std::vector<FaceName> faces;
    faces.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        std::vector<PointName> corners;
        for (int k = 0; k < size; ++k) corners.emplace_back("A", static_cast<int>(i + k));
        faces.emplace_back(std::move(corners));
    }
    return faces;
}

NameFactory registryOf(const std::vector<PointName>& names) {
    NameFactory registry;
    for (const PointName& name : names) registry.registerPointName(name);
    return registry;
}

template <typename Make>
void registerPoints(benchmark::State& state, Make make) {
    const long n = state.range(0);
    const std::vector<PointName> names = make(n);
    for (auto _ : state) {
        NameFactory registry;
        for (const PointName& name : names) registry.registerPointName(name);
        benchmark::DoNotOptimize(registry.registeredPointNames().data());
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_RegisterPointNames(benchmark::State& state) { registerPoints(state, chainNames); }
void BM_RegisterGroupedPointNames(benchmark::State& state) { registerPoints(state, groupedNames); }
void BM_RegisterOddPointNames(benchmark::State& state) { registerPoints(state, oddNames); }

// The bare bookkeeping of a point name: a copy appended to a vector.
void BM_BaselinePointNamePush(benchmark::State& state) {
    const long n = state.range(0);
    const std::vector<PointName> names = chainNames(n);
    for (auto _ : state) {
        std::vector<PointName> stored;
        for (const PointName& name : names) stored.push_back(name);
        benchmark::DoNotOptimize(stored.data());
        state.PauseTiming();
        stored = std::vector<PointName>();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_HasAllPoints(benchmark::State& state) {
    const long n = state.range(0);
    const int size = static_cast<int>(state.range(1));
    const NameFactory registry = registryOf(chainNames(n + size));
    const std::vector<FaceName> faces = chainFaces(n, size);
    for (auto _ : state) {
        long found = 0;
        for (const FaceName& f : faces) found += registry.hasAllPoints(f);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The least a lookup can cost: the number is the position in a vector, one comparison confirms.
void BM_BaselineFindByNumber(benchmark::State& state) {
    const long n = state.range(0);
    const int size = static_cast<int>(state.range(1));
    const std::vector<PointName> names = chainNames(n + size);
    const std::vector<FaceName> faces = chainFaces(n, size);
    for (auto _ : state) {
        long found = 0;
        for (const FaceName& f : faces) {
            bool all = true;
            for (const PointName& p : f.getPoints()) {
                const auto at = static_cast<std::size_t>(p.getNumber());
                all = all && at < names.size() && names[at] == p;
            }
            found += all;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The bare bookkeeping of a face name: a copy appended to a vector.
void BM_BaselineFaceNamePush(benchmark::State& state) {
    const long n = state.range(0);
    const std::vector<FaceName> faces = chainFaces(n, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::vector<FaceName> stored;
        for (const FaceName& f : faces) stored.push_back(f);
        benchmark::DoNotOptimize(stored.data());
        state.PauseTiming();
        stored = std::vector<FaceName>();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <typename Register>
void registerFaces(benchmark::State& state, Register add) {
    const long n = state.range(0);
    const std::vector<FaceName> faces = chainFaces(n, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        NameFactory registry;
        for (const FaceName& f : faces) add(registry, f);
        benchmark::DoNotOptimize(registry.faceNameCount());
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_RegisterFaceName(benchmark::State& state) {
    registerFaces(state, [](NameFactory& r, const FaceName& f) { r.registerFaceName(f); });
}

void BM_RegisterNewFaceName(benchmark::State& state) {
    registerFaces(state, [](NameFactory& r, const FaceName& f) { benchmark::DoNotOptimize(r.registerNewFaceName(f)); });
}

// Every face offered twice in a row, as a file that repeats its faces would: half are refused.
void BM_RegisterNewFaceNameTwice(benchmark::State& state) {
    registerFaces(state, [](NameFactory& r, const FaceName& f) {
        benchmark::DoNotOptimize(r.registerNewFaceName(f));
        benchmark::DoNotOptimize(r.registerNewFaceName(f));
    });
}

// One face registered n times, then looked up and removed: the worst case of equal entries.
void BM_EqualFaceNames(benchmark::State& state) {
    const long n = state.range(0);
    const FaceName f("A0 A1");
    for (auto _ : state) {
        NameFactory registry;
        for (long i = 0; i < n; ++i) registry.registerFaceName(f);
        benchmark::DoNotOptimize(registry.hasFaceName(f));
        registry.unregisterFaceName(f);
        benchmark::DoNotOptimize(registry.faceNameCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Registered, then removed one by one from the front: every removal but the index stays small.
void BM_UnregisterEveryFaceName(benchmark::State& state) {
    const long n = state.range(0);
    const std::vector<FaceName> faces = chainFaces(n, 3);
    NameFactory full;
    for (const FaceName& f : faces) full.registerFaceName(f);
    for (auto _ : state) {
        state.PauseTiming();
        NameFactory registry = full;
        state.ResumeTiming();
        for (const FaceName& f : faces) registry.unregisterFaceName(f);
        benchmark::DoNotOptimize(registry.faceNameCount());
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_RegisteredFaceNames(benchmark::State& state) {
    const long n = state.range(0);
    NameFactory registry;
    for (const FaceName& f : chainFaces(n, 3)) registry.registerFaceName(f);
    for (auto _ : state) {
        FaceNameList all = registry.registeredFaceNames();
        benchmark::DoNotOptimize(all.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (long n : {10000L, 100000L, 1000000L}) b->Arg(n);
}

void sizesAndFaces(benchmark::internal::Benchmark* b) {
    for (int size : {2, 3})
        for (long n : {10000L, 100000L, 1000000L}) b->Args({n, size});
}

BENCHMARK(BM_BaselinePointNamePush)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterPointNames)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterGroupedPointNames)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterOddPointNames)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineFindByNumber)->Apply(sizesAndFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HasAllPoints)->Apply(sizesAndFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineFaceNamePush)->Apply(sizesAndFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterFaceName)->Apply(sizesAndFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterNewFaceName)->Apply(sizesAndFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterNewFaceNameTwice)->Args({1000000, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqualFaceNames)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnregisterEveryFaceName)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisteredFaceNames)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlakine
