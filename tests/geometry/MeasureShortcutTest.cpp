// Two lineals that span the space between them without meeting are measured from their own
// bases, without the decomposition into join, meet and remainders: the measure has to be the
// one the decomposition gives, to rounding, in every signature, degenerate ones included.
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

// Values agree to 1e-9 of their size (of 1 below 1): the two ways differ in the bases of the
// remainders, which are the same lineals up to rounding.
constexpr double agreement = 1e-9;

::testing::AssertionResult sameMeasure(const Measure& x, const Measure& y) {
    return testing::sameMeasure(x, y, agreement, 12);
}

// A point anywhere in the projective space: proper, ideal or beyond the absolute, whatever the
// signature makes of it.
RealVector anyPoint(int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    std::vector<double> x(n);
    for (double& e : x) e = entry(rng);
    return RealVector(x);
}

Lineal spanOf(const CharsVector& k, const std::vector<RealVector>& points) {
    return Lineal(k, Matrix::fromColumns(points));
}

// Pairs whose dimensions add up to the space's: point and plane, two skew lines, point and
// line of the plane, line and plane of 4-space.
std::vector<std::pair<int, int>> shapes(int n) {
    std::vector<std::pair<int, int>> s;
    for (int a = 1; a < n; ++a) s.push_back({a, n - a});
    return s;
}

void expectShortcutAgrees(const CharsVector& k, std::mt19937& rng, int trials, bool proper) {
    const int n = k.charsSize() + 1;
    for (int trial = 0; trial < trials; ++trial)
        for (const auto& [da, db] : shapes(n)) {
            auto point = [&] { return proper ? testing::randomProperCoords(k, rng) : anyPoint(n, rng); };
            std::vector<RealVector> pa, pb;
            for (int i = 0; i < da; ++i) pa.push_back(point());
            for (int i = 0; i < db; ++i) pb.push_back(point());
            const Transform t = testing::gentleMotion(k, rng);
            const Lineal a = transformLineal(t, spanOf(k, pa)), b = transformLineal(t, spanOf(k, pb));
            SCOPED_TRACE(k.charsToString() + " " + std::to_string(da) + "+" + std::to_string(db) + " trial " +
                         std::to_string(trial));
            EXPECT_TRUE(sameMeasure(measure(a, b), measureGenerally(a, b)));
            EXPECT_TRUE(sameMeasure(measure(b, a), measureGenerally(b, a)));
        }
}

TEST(MeasureShortcut, AgreesWithTheDecompositionInEverySignature) {
    std::mt19937 rng(5);
    for (int dimension = 1; dimension <= 3; ++dimension)
        for (const CharsVector& k : testing::allSignatures(dimension)) {
            expectShortcutAgrees(k, rng, 6, true);
            expectShortcutAgrees(k, rng, 6, false);
        }
    for (const std::vector<int>& k : std::vector<std::vector<int>>{
             {1, 1, 1, 1}, {0, 1, 1, 1}, {-1, 1, 1, 1}, {1, 0, -1, 1}, {-1, -1, 1, 0}, {1, -1, 1, -1}, {-1, -1, -1, 1},
             {-1, -1, -1, -1}, {-1, 1, 1, 0}, {1, -1, 0, 1}, {0, -1, 1, 0}, {-1, 0, 1, -1}, {-1, 1, 0, 0}}) {
        expectShortcutAgrees(CharsVector(k), rng, 4, true);
        // Where two principal measures are both unmeasurable directly, the order between them
        // must not come from the frame.
        expectShortcutAgrees(CharsVector(k), rng, 8, false);
    }
}

// Lines that nearly meet, on both sides of the shortcut's bound of independence: the measure
// goes on smoothly from the one way to the other.
TEST(MeasureShortcut, AgreesWhereTheLinesNearlyMeet) {
    std::mt19937 rng(11);
    for (const CharsVector& k : testing::allSignatures(3)) {
        for (double gap : {1e-3, 1e-5, 1e-6, 1e-7, 1e-9}) {
            const RealVector c = testing::randomProperCoords(k, rng);
            const RealVector d = testing::randomProperCoords(k, rng), e = testing::randomProperCoords(k, rng);
            const RealVector offset = testing::randomProperCoords(k, rng);
            std::vector<double> moved(4);
            for (int i = 0; i < 4; ++i) moved[i] = c.vectorGet(i) + gap * (offset.vectorGet(i) - 1.0 + (i == 0 ? 0.5 : 0.0));
            const Lineal a = spanOf(k, {c, d}), b = spanOf(k, {RealVector(moved), e});
            SCOPED_TRACE(k.charsToString() + " gap " + std::to_string(gap));
            EXPECT_TRUE(sameMeasure(measure(a, b), measureGenerally(a, b)));
        }
    }
}

// The closed forms of skew lines hold through the shortcut: Euclidean lines at distance 0.8
// and angle 0.6, hyperbolic ones with a common perpendicular of length 0.8.
TEST(MeasureShortcut, SkewLinesGiveTheirClosedForms) {
    const CharsVector euclidean = testing::charsOf({0, 1, 1});
    const Lineal x = spanOf(euclidean, {testing::vectorOf({1, 0, 0, 0}), testing::vectorOf({0, 1, 0, 0})});
    const Lineal y = spanOf(euclidean, {testing::vectorOf({1, 0, 0, 0.8}),
                                        testing::vectorOf({0, std::cos(0.6), std::sin(0.6), 0})});
    const Measure m = measure(x, y);
    ASSERT_EQ(m.principal().size(), 2u);
    EXPECT_NEAR(m.principal()[0].getDirect(), 0.8, 1e-12);
    EXPECT_EQ(m.principal()[0].getCharacteristic(), 0);
    EXPECT_NEAR(m.principal()[1].getDirect(), 0.6, 1e-12);
    EXPECT_EQ(m.principal()[1].getCharacteristic(), 1);

    const CharsVector hyperbolic = testing::charsOf({-1, 1, 1});
    const Lineal h1 = spanOf(hyperbolic, {testing::vectorOf({1, 0, 0, 0}), testing::vectorOf({0, 1, 0, 0})});
    const Lineal h2 = spanOf(hyperbolic, {testing::vectorOf({std::cosh(0.8), 0, 0, std::sinh(0.8)}),
                                          testing::vectorOf({0, std::cos(0.6), std::sin(0.6), 0})});
    const Measure h = measure(h1, h2);
    ASSERT_EQ(h.principal().size(), 2u);
    EXPECT_NEAR(h.principal()[0].getDirect(), 0.8, 1e-12);
    EXPECT_EQ(h.principal()[0].getCharacteristic(), -1);
    EXPECT_NEAR(h.principal()[1].getDirect(), 0.6, 1e-12);
    EXPECT_EQ(h.principal()[1].getCharacteristic(), 1);
}

} // namespace
} // namespace vorlakine
