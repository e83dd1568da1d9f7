// What keeping an undo step costs an edit: the bare Space::addPoint against the same edit as
// the view makes it, with the model copied before and the copy recorded, on models of
// growing size.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/ModelHistory.h"
#include "model/Space.h"

namespace {

using namespace vorlakine;

const CharsVector chars3(std::vector<int>{1, 1, 1});

Point pointAt(std::size_t i)
{
    const double t = 0.000001 * static_cast<double>(i);
    return Point(chars3, RealVector(std::vector<double>{1, 0.1 + t, 0.2 - t, 0.3}));
}

// A model of n points, every point also a face of its own, as Add point makes them.
Space modelOf(std::size_t n)
{
    Space space(chars3, Color(0, 0, 0, 255));
    for (std::size_t i = 0; i < n; ++i) {
        PointName name;
        space.addPoint(pointAt(i), true, Color(255, 0, 0, 255), name);
    }
    return space;
}

void BM_BareAddPoint(benchmark::State& state)
{
    Space space = modelOf(static_cast<std::size_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        PointName name;
        space.addPoint(pointAt(i++), true, Color(255, 0, 0, 255), name);
        benchmark::DoNotOptimize(space);
    }
}

void BM_AddPointWithUndoStep(benchmark::State& state)
{
    Space space = modelOf(static_cast<std::size_t>(state.range(0)));
    ModelHistory history;
    std::size_t i = 0;
    for (auto _ : state) {
        Space before = space;
        PointName name;
        space.addPoint(pointAt(i++), true, Color(255, 0, 0, 255), name);
        history.record(std::move(before));
        benchmark::DoNotOptimize(space);
    }
    state.counters["steps kept"] = static_cast<double>(history.undoCount());
}

void BM_Undo(benchmark::State& state)
{
    Space space = modelOf(static_cast<std::size_t>(state.range(0)));
    ModelHistory history;
    for (auto _ : state) {
        state.PauseTiming();
        Space before = space;
        PointName name;
        space.addPoint(pointAt(0), true, Color(255, 0, 0, 255), name);
        history.record(std::move(before));
        state.ResumeTiming();
        history.undo(space);
        benchmark::DoNotOptimize(space);
    }
}

BENCHMARK(BM_BareAddPoint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddPointWithUndoStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Undo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
