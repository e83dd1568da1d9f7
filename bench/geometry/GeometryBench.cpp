// Costs of the geometry core against a bare baseline in the same run: plain modified
// Gram-Schmidt of n+1 vectors of length n+1 with Euclidean dot products.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "geometry/Compensated.h"
#include "geometry/Lineal.h"
#include "geometry/Measure.h"
#include "geometry/MetricKernel.h"
#include "geometry/PairDecomposition.h"
#include "geometry/Transform.h"

namespace vorlakine {
namespace {

// k0 = 1, 0 or -1 followed by elliptic entries: elliptic, Euclidean or hyperbolic space.
CharsVector signature(int n, int first) {
    std::vector<int> k(n, 1);
    k[0] = first;
    return CharsVector(k);
}

RealVector properPoint(int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> small(-0.5, 0.5);
    std::vector<double> x(n + 1, 1.0);
    for (int i = 1; i <= n; ++i) x[i] = small(rng) / std::sqrt(double(n));
    return RealVector(x);
}

Matrix randomPoints(int n, int count, std::mt19937& rng) {
    std::vector<RealVector> points;
    for (int i = 0; i < count; ++i) points.push_back(properPoint(n, rng));
    return Matrix::fromColumns(points);
}

void BM_BaselineGramSchmidt(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), size = n + 1;
    std::mt19937 rng(1);
    const std::vector<double> input = randomPoints(n, size, rng).values();
    for (auto _ : state) {
        std::vector<double> q(input);
        for (int j = 0; j < size; ++j) {
            double* v = &q[static_cast<size_t>(j) * size];
            for (int i = 0; i < j; ++i) {
                const double* u = &q[static_cast<size_t>(i) * size];
                double t = 0.0;
                for (int r = 0; r < size; ++r) t += v[r] * u[r];
                for (int r = 0; r < size; ++r) v[r] -= t * u[r];
            }
            double norm = 0.0;
            for (int r = 0; r < size; ++r) norm += v[r] * v[r];
            const double s = 1.0 / std::sqrt(norm);
            for (int r = 0; r < size; ++r) v[r] *= s;
        }
        benchmark::DoNotOptimize(q.data());
        benchmark::ClobberMemory();
    }
}

void BM_LinealFromPoints(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const CharsVector k = signature(n, static_cast<int>(state.range(1)));
    std::mt19937 rng(1);
    const Matrix points = randomPoints(n, n + 1, rng);
    for (auto _ : state) {
        Lineal l(k, points);
        benchmark::DoNotOptimize(&l);
    }
}

// The same span through the engine for any number of coordinates, against which the engines
// specialised by size have to pay for themselves.
void BM_LinealFromPointsGeneral(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const CharsVector k = signature(n, static_cast<int>(state.range(1)));
    std::mt19937 rng(1);
    const Matrix points = randomPoints(n, n + 1, rng);
    for (auto _ : state) {
        Lineal l = Lineal::spannedGenerally(k, points);
        benchmark::DoNotOptimize(&l);
    }
}

// A measure of two lineals of the given dimension in hyperbolic n-space; general takes the way
// through join, meet and remainders also where the lineals span the space between them without
// meeting, against which the shortcut for such pairs has to pay for itself.
void measureOfLines(benchmark::State& state, bool general) {
    const int n = static_cast<int>(state.range(0)), dimension = static_cast<int>(state.range(1));
    const CharsVector k = signature(n, -1);
    std::mt19937 rng(2);
    const Lineal a(k, randomPoints(n, dimension + 1, rng)), b(k, randomPoints(n, dimension + 1, rng));
    for (auto _ : state) {
        Measure m = general ? measureGenerally(a, b) : measure(a, b);
        benchmark::DoNotOptimize(&m);
    }
}

void BM_MeasureOfLines(benchmark::State& state) { measureOfLines(state, false); }
void BM_MeasureOfLinesGeneral(benchmark::State& state) { measureOfLines(state, true); }

// The part of a measure that splits the pair into join, meet and remainders, through the engine
// of the space's size or (general) through the engine for any size.
void decompositionOfLines(benchmark::State& state, bool general) {
    const int n = static_cast<int>(state.range(0)), dimension = static_cast<int>(state.range(1));
    const CharsVector k = signature(n, -1);
    std::mt19937 rng(2);
    const Lineal a(k, randomPoints(n, dimension + 1, rng)), b(k, randomPoints(n, dimension + 1, rng));
    const std::shared_ptr<const MetricTable> metric = MetricTable::of(k);
    for (auto _ : state) {
        PairDecomposition parts(n + 1);
        decompose(*metric, a, b, parts, general);
        benchmark::DoNotOptimize(&parts);
    }
}

void BM_DecompositionOfLines(benchmark::State& state) { decompositionOfLines(state, false); }
void BM_DecompositionOfLinesGeneral(benchmark::State& state) { decompositionOfLines(state, true); }

// The floor of a measure of two lines of hyperbolic 3-space: the lines on stack arrays, one
// decomposition of the first line's vectors by the second line, and the two 2x2 Gram
// determinants of projections and residuals, with the compensated products the measure uses.
void BM_BareMeasureFloor(benchmark::State& state) {
    constexpr int size = 4;
    const double weight[size] = {1, -1, -1, -1};
    std::mt19937 rng(2);
    const std::vector<double> a = randomPoints(3, 2, rng).values(), b = randomPoints(3, 2, rng).values();
    auto product = [&](const double* x, const double* y) {
        CompensatedSum sum;
        for (int i = 0; i < size; ++i) sum.addProduct(weight[i] * x[i], y[i]);
        return sum.value();
    };
    for (auto _ : state) {
        double w[2][size], u[2][size], p[2][size], q[2][size], norm[2];
        for (int i = 0; i < size; ++i) {
            w[0][i] = b[i], w[1][i] = b[size + i];
            u[0][i] = a[i], u[1][i] = a[size + i];
        }
        norm[0] = product(w[0], w[0]);
        const double t = product(w[1], w[0]) / norm[0];
        for (int i = 0; i < size; ++i) w[1][i] -= t * w[0][i];
        norm[1] = product(w[1], w[1]);
        for (int k = 0; k < 2; ++k) {
            const double t0 = product(u[k], w[0]) / norm[0], t1 = product(u[k], w[1]) / norm[1];
            for (int i = 0; i < size; ++i) {
                p[k][i] = t0 * w[0][i] + t1 * w[1][i];
                q[k][i] = u[k][i] - p[k][i];
            }
        }
        double cosine = product(p[0], p[0]) * product(p[1], p[1]) - product(p[0], p[1]) * product(p[1], p[0]);
        double sine = product(q[0], q[0]) * product(q[1], q[1]) - product(q[0], q[1]) * product(q[1], q[0]);
        benchmark::DoNotOptimize(cosine);
        benchmark::DoNotOptimize(sine);
    }
}

void BM_InverseOfMotion(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const CharsVector k = signature(n, static_cast<int>(state.range(1)));
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> coordinate(0, n);
    std::uniform_real_distribution<double> angle(-1.0, 1.0);
    Transform t(k);
    for (int r = 0; r < 3 * n;) {
        const int a = coordinate(rng), b = coordinate(rng);
        if (a == b) continue;
        t = compose(Transform(k, std::min(a, b), std::max(a, b), angle(rng)), t);
        ++r;
    }
    for (auto _ : state) {
        Transform i = inverse(t);
        benchmark::DoNotOptimize(&i);
    }
}

void BM_JoinAndMeetOfLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const CharsVector k = signature(n, -1);
    std::mt19937 rng(4);
    const Matrix shared = randomPoints(n, 1, rng);
    const Lineal a(k, Matrix::fromColumns({shared.column(0), properPoint(n, rng)}));
    const Lineal b(k, Matrix::fromColumns({shared.column(0), properPoint(n, rng)}));
    for (auto _ : state) {
        Lineal join, meet;
        joinAndMeet(a, b, join, meet);
        benchmark::DoNotOptimize(&join);
        benchmark::DoNotOptimize(&meet);
    }
}

const std::vector<int64_t> dimensions = {2, 3, 5, 8};

BENCHMARK(BM_BaselineGramSchmidt)->ArgName("n")->ArgsProduct({dimensions});
// Second argument: k0, the first characteristic (1 elliptic, 0 Euclidean, -1 hyperbolic).
BENCHMARK(BM_LinealFromPoints)->ArgNames({"n", "k0"})->ArgsProduct({dimensions, {1, 0, -1}});
BENCHMARK(BM_LinealFromPointsGeneral)->ArgNames({"n", "k0"})->ArgsProduct({dimensions, {1, 0, -1}});
// Second argument: the dimension of both lineals (1 lines, 2 planes).
BENCHMARK(BM_MeasureOfLines)->ArgNames({"n", "lineal"})->ArgsProduct({dimensions, {1}})->Args({3, 2})->Args({5, 2})->Args({8, 2});
BENCHMARK(BM_MeasureOfLinesGeneral)->ArgNames({"n", "lineal"})->Args({2, 1})->Args({3, 1})->Args({5, 2});
BENCHMARK(BM_DecompositionOfLines)->ArgNames({"n", "lineal"})->ArgsProduct({dimensions, {1}})->Args({3, 2});
BENCHMARK(BM_DecompositionOfLinesGeneral)->ArgNames({"n", "lineal"})->ArgsProduct({dimensions, {1}})->Args({3, 2});
BENCHMARK(BM_BareMeasureFloor);
BENCHMARK(BM_InverseOfMotion)->ArgNames({"n", "k0"})->ArgsProduct({dimensions, {1, 0}});
BENCHMARK(BM_JoinAndMeetOfLines)->ArgName("n")->ArgsProduct({dimensions});

} // namespace
} // namespace vorlakine
