// A column anchored at an earlier coordinate than a column made before it is orthogonal to that
// column only at the later column's base: relative products at different bases are not symmetric.
// A vector reduced against the columns in coordinate order then keeps a part along the later-made
// column, and a point that depends on the others adds a false dimension. In signatures with a
// parabolic entry this happened in some orders of up to 2.4 % of random sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"

namespace vorlakine {
namespace {

using testing::charsOf;

// The span of the points in every order, or the first order that disagrees with the first one.
::testing::AssertionResult sameInEveryOrder(const CharsVector& k, const std::vector<RealVector>& points,
                                            int expectedDimension) {
    std::vector<int> order(points.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    do {
        std::vector<RealVector> ordered;
        for (int i : order) ordered.push_back(points[i]);
        const Lineal l(k, Matrix::fromColumns(ordered));
        if (l.dimension() != expectedDimension) {
            std::string text;
            for (int i : order) text += std::to_string(i);
            return ::testing::AssertionFailure() << "order " << text << " spans dimension " << l.dimension() << " "
                                                 << l.specification().charsToString();
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return ::testing::AssertionSuccess();
}

// Three points and their combination with weights -0.98, 0.66, -0.57 and the like: a plane. The
// first two orders of each (1 2 first) anchored the second point at coordinate 2 and the third at 1.
TEST(SpanBuildOrder, ADependentPointAddsNothingInAnyOrder) {
    const CharsVector k = charsOf({0, -1, 0});
    const std::vector<std::vector<std::vector<double>>> sets = {
        {{-0.36276477271410468, 0.1281993761905913, -0.16749650457798115, 0.2324329903277178},
         {0.0011415062207684734, 0.41490273914310616, 0.97328341382730832, -0.30900411024993146},
         {-0.5713810002372286, -0.70728124639589485, -0.20995735134746685, 0.82943658541203646},
         {-0.27794904125219777, -0.26778193718172932, 0.79717494177311454, 0.27704204616757544}},
        {{0.041538994695771603, 0.5425563616586857, 0.49996425590117255, 0.99045605516863189},
         {-0.62869648785642529, -0.47252208284362973, -0.08745898915125927, 0.51466936078663328},
         {-0.88187205418526882, -0.34524276213383387, 0.70853335888970803, -0.0048920900301975268},
         {0.00022799089697178587, -0.66672640230461933, -0.9048775877661801, -0.65938947426609407}},
        {{0.89206007836334034, 0.41405028754628859, 0.58384718556815951, 0.25480599613699684},
         {0.37972444563360552, 0.21100718386585404, 0.38579926910978135, -0.64115315716122034},
         {0.13157184347878736, -0.18364662557653821, -0.98448118783002869, 0.10996543959984484},
         {-0.15587652034416044, 0.0801294343416704, 0.57777674903437415, 0.54641544539776898}},
    };
    for (const std::vector<std::vector<double>>& set : sets) {
        std::vector<RealVector> points;
        for (const std::vector<double>& p : set) points.emplace_back(p);
        EXPECT_TRUE(sameInEveryOrder(k, points, 2));
    }
}

// Every signature of 3-space with a parabolic entry: three random points and a combination of
// them span a plane in every order.
TEST(SpanBuildOrder, RandomDependentSetsInSignaturesWithAParabolicEntry) {
    std::mt19937 rng(53);
    std::uniform_real_distribution<double> entry(-1.0, 1.0), size(0.25, 1.0);
    std::bernoulli_distribution negative(0.5);
    for (const CharsVector& k : testing::allSignatures(3)) {
        if (!testing::hasEntry(k, 0)) continue;
        SCOPED_TRACE(k.charsToString());
        for (int s = 0; s < 150; ++s) {
            std::vector<std::vector<double>> x(4, std::vector<double>(4, 0.0));
            for (int i = 0; i < 3; ++i)
                for (double& e : x[i]) e = entry(rng);
            for (int i = 0; i < 3; ++i) {
                const double w = negative(rng) ? -size(rng) : size(rng);
                for (int r = 0; r < 4; ++r) x[3][r] += w * x[i][r];
            }
            std::vector<RealVector> points;
            for (const std::vector<double>& p : x) points.emplace_back(p);
            const Matrix m = Matrix::fromColumns(points);
            // A plane tangent to the absolute keeps one dimension fewer, in every order alike.
            const int expected = Lineal(k, m).dimension();
            ASSERT_TRUE(sameInEveryOrder(k, points, expected)) << "set " << s;
            if (!spanTouchesAbsolute(k, m)) {
                EXPECT_EQ(expected, 2) << "set " << s;
            }
        }
    }
}

double largestEntry(const RealVector& v) {
    double m = 0.0;
    for (double x : v.values()) m = std::max(m, std::fabs(x));
    return m;
}

// A basis made elsewhere (here moved into place by a matrix) whose column anchored at 2 was made
// first and carries rounding at the coordinates of coefficient 0 before it, against a nearly null
// column of entries near 1000 anchored at 0. Columns anchored at two bases with no parabolic entry
// between them have proportional products, and a column anchored after one has no entry before it
// that the earlier base weighs, so coordinate order reduces exactly whatever order the columns
// were made in; what the rounding entries spoil is within the rounding that the reduction drops.
TEST(SpanBuildOrder, ABasisMadeOutOfCoordinateOrderDecomposesExactly) {
    const CharsVector k = charsOf({-1, 0, 1});
    const int axes[] = {0, 2};
    const Lineal axesLineal(k, 1, axes);
    const double large = 1000.0, nearlyLarge = std::sqrt(large * large - 1.0);
    const double columns[2][4] = {{large, nearlyLarge, 0, 0}, {1e-13, -1e-13, 1, 0}};
    // Column-major: the unit vectors of coordinates 0 and 2 go to the two columns.
    std::vector<double> entries = {large, nearlyLarge, 0, 0, 0, 1, 0, 0, 1e-13, -1e-13, 1, 0, 0, 0, 0, 1};
    const Lineal l(axesLineal, Matrix(4, 4, std::move(entries)));
    std::vector<double> v(4);
    for (int r = 0; r < 4; ++r) v[r] = columns[0][r] + columns[1][r];
    RealVector along, rest;
    l.decompose(RealVector(v), along, rest);
    EXPECT_LE(largestEntry(rest), 1e-13 * large);
    EXPECT_NEAR(along.vectorGet(2), 1.0, 1e-12);
}

// Three points and one that is nearly a combination of two of them: the rank as coordinate
// vectors is three in every order. Taken as they came, the nearly dependent point left a residual
// of 1e-9 whose normalisation blew its rounding up into a fourth direction for the next point.
TEST(SpanBuildOrder, CoordinateRankOfANearlyDependentPointInAnyOrder) {
    std::mt19937 rng(59);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    for (int s = 0; s < 200; ++s) {
        std::vector<RealVector> points;
        for (int i = 0; i < 3; ++i) {
            std::vector<double> x(4);
            for (double& e : x) e = entry(rng);
            points.emplace_back(x);
        }
        const double weights[] = {entry(rng), entry(rng), 1e-9 * entry(rng)};
        std::vector<double> combination(4, 0.0);
        for (int i = 0; i < 3; ++i)
            for (int r = 0; r < 4; ++r) combination[r] += weights[i] * points[i].vectorGet(r);
        points.emplace_back(combination);
        std::vector<int> order = {0, 1, 2, 3};
        do {
            std::vector<RealVector> ordered;
            for (int i : order) ordered.push_back(points[i]);
            ASSERT_EQ(coordinateRank(Matrix::fromColumns(ordered)), 3) << "set " << s;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

} // namespace
} // namespace vorlakine
