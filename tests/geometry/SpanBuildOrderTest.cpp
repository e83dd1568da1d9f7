// A column anchored at an earlier coordinate than a column made before it is orthogonal to that
// column only at the later column's base: relative products at different bases are not symmetric.
// A vector reduced against the columns in coordinate order then keeps a part along the later-made
// column, and a point that depends on the others adds a false dimension. In signatures with a
// parabolic entry this happened in some orders of up to 2.4 % of random sets.
#include <gtest/gtest.h>

#include <algorithm>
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
        bool parabolic = false;
        for (int i = 0; i < k.charsSize(); ++i) parabolic = parabolic || k.charsAt(i).value() == 0;
        if (!parabolic) continue;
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

} // namespace
} // namespace vorlakine
