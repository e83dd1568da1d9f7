// Costs of building and changing a model, per operation, against bare containers doing the
// same bookkeeping. Each building benchmark adds N elements to an empty model; its time per
// item must stay nearly flat from 10^3 to 10^6.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "model/Space.h"

namespace vorlakine {
namespace {

const CharsVector space3(std::vector<int>{1, 1, 1});
const Color blue(0, 0, 255, 255);

std::vector<Point> pointsFor(long n) {
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        const double t = 0.001 * static_cast<double>(i % 1000);
        points.emplace_back(space3, RealVector(std::vector<double>{1, t, 0.5 - t, 0.25 * t}));
    }
    return points;
}

// Faces of `size` points over the chain A0, A1, ...: {Ai, Ai+1, ...}.
std::vector<FaceName> facesFor(long n, int size) {
    std::vector<FaceName> faces;
    faces.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        std::vector<PointName> corners;
        for (int k = 0; k < size; ++k) corners.emplace_back("A", static_cast<int>(i + k));
        faces.emplace_back(corners);
    }
    return faces;
}

Space spaceWithPoints(const std::vector<Point>& points) {
    Space space(space3, Color());
    for (const Point& p : points) {
        PointName name;
        space.addPoint(p, false, blue, name);
    }
    return space;
}

void BM_SpaceAddPoint(benchmark::State& state) {
    const long n = state.range(0);
    const std::vector<Point> points = pointsFor(n);
    for (auto _ : state) {
        Space space(space3, Color());
        for (const Point& p : points) {
            PointName name;
            space.addPoint(p, false, blue, name);
        }
        benchmark::DoNotOptimize(space.dimension());
        state.PauseTiming();
        space = Space();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The bare bookkeeping of a point: a copy into an ordered map under its name.
void BM_BaselineMapInsert(benchmark::State& state) {
    const long n = state.range(0);
    const std::vector<Point> points = pointsFor(n);
    for (auto _ : state) {
        std::map<PointName, Point> map;
        for (long i = 0; i < n; ++i) map.emplace(PointName("A", static_cast<int>(i)), points[static_cast<std::size_t>(i)]);
        benchmark::DoNotOptimize(map.size());
        state.PauseTiming();
        map.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_SpaceAddFace(benchmark::State& state) {
    const long n = state.range(0);
    const int size = static_cast<int>(state.range(1));
    const std::vector<Point> points = pointsFor(n + size);
    const std::vector<FaceName> faces = facesFor(n, size);
    for (auto _ : state) {
        state.PauseTiming();
        Space space = spaceWithPoints(points);
        state.ResumeTiming();
        for (const FaceName& f : faces) space.addFace(f, blue);
        state.PauseTiming();
        benchmark::DoNotOptimize(space.dimension());
        space = Space();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The render store alone, without the registry.
void BM_ContainerAddFace(benchmark::State& state) {
    const long n = state.range(0);
    const int size = static_cast<int>(state.range(1));
    const Space points = spaceWithPoints(pointsFor(n + size));
    const std::vector<FaceName> faces = facesFor(n, size);
    for (auto _ : state) {
        state.PauseTiming();
        GLContainer container = points.getContainer();
        state.ResumeTiming();
        for (const FaceName& f : faces) container.addFace(f, blue);
        state.PauseTiming();
        benchmark::DoNotOptimize(container.faceCount());
        container.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The bare bookkeeping of a face: a copy appended to a vector.
void BM_BaselineVectorPush(benchmark::State& state) {
    const long n = state.range(0);
    const std::vector<FaceName> faces = facesFor(n, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::vector<face> stored;
        for (const FaceName& f : faces) stored.push_back(face{f, blue});
        benchmark::DoNotOptimize(stored.data());
        state.PauseTiming();
        stored = std::vector<face>();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

Space triangleModel(long n) {
    Space space = spaceWithPoints(pointsFor(n + 2));
    for (const FaceName& f : facesFor(n, 3)) space.addFace(f, blue);
    return space;
}

// One full rewrite of every array: setPoints with nothing to set rewrites everything.
void BM_FullRewrite(benchmark::State& state) {
    const long n = state.range(0);
    Space space = triangleModel(n);
    GLContainer container = space.getContainer();
    for (auto _ : state) {
        container.setPoints({}, {});
        benchmark::DoNotOptimize(container.faceVertices(2));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Removing every tenth face in one call.
void BM_SpaceRemoveTenth(benchmark::State& state) {
    const long n = state.range(0);
    const Space model = triangleModel(n);
    FaceNameList tenth;
    const std::vector<FaceName> all = facesFor(n, 3);
    for (long i = 0; i < n; i += 10) tenth.push_back(all[static_cast<std::size_t>(i)]);
    for (auto _ : state) {
        state.PauseTiming();
        Space space = model;
        FaceNameList names = tenth;
        state.ResumeTiming();
        space.removeFaces(names);
        state.PauseTiming();
        benchmark::DoNotOptimize(space.dimension());
        space = Space();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_SpaceSelectFaces(benchmark::State& state) {
    const long n = state.range(0);
    const Space space = triangleModel(n);
    const FaceName pattern(std::vector<PointName>{PointName("A", 500), PointName("A", 501)});
    for (auto _ : state) {
        FaceNameList selected = space.selectFaces(pattern, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(selected.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (long n : {1000L, 10000L, 100000L, 1000000L}) b->Arg(n);
}

void sizesAndFaces(benchmark::internal::Benchmark* b) {
    for (int size : {1, 2, 3})
        for (long n : {1000L, 10000L, 100000L, 1000000L}) b->Args({n, size});
}

BENCHMARK(BM_BaselineMapInsert)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaceAddPoint)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineVectorPush)->Apply(sizesAndFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaceAddFace)->Apply(sizesAndFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerAddFace)->Apply(sizesAndFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRewrite)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaceRemoveTenth)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaceSelectFaces)->Args({1000000, PatternSubset})->Args({1000000, PatternIntersects})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlakine
