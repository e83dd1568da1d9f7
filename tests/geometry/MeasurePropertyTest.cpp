// Properties every measure has in every signature of dimension 3 (and a sample of dimension 4):
// kept by motions, symmetric in its arguments, continuous across exact perpendicularity.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"
#include "geometry/Measure.h"
#include "geometry/Transform.h"

namespace vorlakine {
namespace {

using testing::charsOf;

using testing::gentleMotion;

using testing::sameMeasure;
using testing::specialValue;

std::vector<CharsVector> signatures() {
    std::vector<CharsVector> all = testing::allSignatures(3);
    // With five coordinates, two spans of three points share a single vector in general, where in
    // dimension 3 they share a line.
    for (const std::vector<int>& k : std::vector<std::vector<int>>{{1, 1, 1, 1}, {0, 1, 1, 1}, {-1, 1, 1, 1}, {1, 0, -1, 1}, {-1, -1, 1, 0}})
        all.push_back(CharsVector(k));
    return all;
}

// Pairs of lineals of the shapes a user measures: points, lines and planes through a common
// point, a point and a line, skew lines.
struct Pair {
    Lineal l1, l2;
};

// The point c is a column of both lineals in the second and third pairs, so these meet by
// construction. Braced lists are evaluated from left to right, so the draws from rng come in a
// fixed order and the caller's seed settles the pairs.
std::vector<Pair> randomPairs(const CharsVector& k, std::mt19937& rng) {
    auto point = [&] { return testing::randomProperCoords(k, rng); };
    auto span = [&](std::vector<RealVector> p) { return Lineal(k, Matrix::fromColumns(p)); };
    const RealVector c = point();
    return {
        {span({point()}), span({point()})},
        {span({c, point()}), span({c, point()})},
        {span({c, point(), point()}), span({c, point(), point()})},
        {span({point()}), span({point(), point()})},
        {span({point(), point()}), span({point(), point()})},
    };
}

TEST(MeasureProperty, KeptByMotionsAndSymmetric) {
    std::mt19937 rng(29);
    for (const CharsVector& k : signatures()) {
        for (int trial = 0; trial < 3; ++trial) {
            const Transform t = gentleMotion(k, rng);
            int shape = 0;
            for (const Pair& p : randomPairs(k, rng)) {
                SCOPED_TRACE(k.charsToString() + " shape " + std::to_string(shape++));
                const Measure m = measure(p.l1, p.l2);
                EXPECT_TRUE(sameMeasure(m, measure(p.l2, p.l1), 1e-9)) << "symmetry";
                EXPECT_TRUE(sameMeasure(m, measure(transformLineal(t, p.l1), transformLineal(t, p.l2)), 1e-9)) << "motion";
                // A NaN fails both comparisons above as well, since no comparison with it holds;
                // this line tells that cause apart from a mere difference.
                EXPECT_FALSE(std::isnan(m.getDirect()) || std::isnan(m.getComplementary()));
            }
        }
    }
}

Lineal coordinateSpan(const CharsVector& k, const std::vector<RealVector>& vectors) {
    return Lineal(k, Matrix::fromColumns(vectors));
}

// Exactly perpendicular coordinate lineals against the same pairs tilted by +-1e-7 towards
// each axis of the second one: equal in kind, and in both values where the pencil is elliptic
// or hyperbolic; where it is parabolic, infinity stands for values above 1e6.
TEST(MeasureProperty, ContinuousAcrossExactPerpendicularity) {
    for (const CharsVector& k : testing::allSignatures(3)) {
        const int n = k.charsSize() + 1;
        for (int common = -1; common < n; ++common)
            for (int j = 0; j < n; ++j)
                for (int a = 0; a < n; ++a)
                    for (int b = a; b < n; ++b) {
                        if (j == common || a == common || b == common || a == j || b == j) continue;
                        std::vector<RealVector> base;
                        if (common >= 0) base.push_back(unitVector(n, common));
                        std::vector<RealVector> second = base;
                        second.push_back(unitVector(n, a));
                        if (b != a) second.push_back(unitVector(n, b));
                        std::vector<RealVector> first = base;
                        first.push_back(unitVector(n, j));
                        const Lineal l2 = coordinateSpan(k, second);
                        const Measure exact = measure(coordinateSpan(k, first), l2);
                        if (exact.getCharacteristic() == Measure::undefinedCharacteristic) {
                            // Only the lines of mixed kinds through u have no limit.
                            EXPECT_EQ(exact.getDirect(), Measure::undefined);
                            continue;
                        }
                        for (int towards : {a, b})
                            for (double tilt : {1e-7, -1e-7}) {
                                std::vector<RealVector> tilted = base;
                                tilted.push_back(sum(unitVector(n, j), unitVector(n, towards).scaled(tilt)));
                                const Measure near = measure(coordinateSpan(k, tilted), l2);
                                SCOPED_TRACE(k.charsToString() + " common " + std::to_string(common) + " j " +
                                             std::to_string(j) + " towards " + std::to_string(towards) + "\n" +
                                             exact.toString(9) + "\n" + near.toString(9));
                                ASSERT_EQ(near.getCharacteristic(), exact.getCharacteristic());
                                auto agree = [&](double x, double y) {
                                    if (x == Measure::infinity && exact.getCharacteristic() == 0) return y == x || y > 1e6;
                                    if (specialValue(x) || specialValue(y)) return x == y;
                                    return std::fabs(x - y) <= 1e-6;
                                };
                                EXPECT_TRUE(agree(exact.getDirect(), near.getDirect()));
                                if (exact.getCharacteristic() != 0) {
                                    EXPECT_TRUE(agree(exact.getComplementary(), near.getComplementary()));
                                }
                            }
                    }
    }
}

} // namespace
} // namespace vorlakine
