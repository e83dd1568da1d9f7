// The engines of 2 ... 9 coordinates give exactly the basis and the anchors of the general one,
// bit for bit, also for the entries that comparisons treat apart (signed zeros, NaN, infinities)
// and for degenerate signatures, where a product at a coordinate of coefficient 0 takes the full
// occupancy test. The rounding drop writes v only where a dropped entry is not +0 already, and
// still leaves every dropped entry +0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometry/Lineal.h"
#include "geometry/MetricKernel.h"
#include "geometry/SpanFrame.h"

namespace vorlakine {
namespace {

std::vector<std::uint64_t> bitsOf(const std::vector<double>& values) {
    std::vector<std::uint64_t> bits;
    for (double x : values) {
        std::uint64_t b = 0;
        std::memcpy(&b, &x, sizeof b);
        bits.push_back(b);
    }
    return bits;
}

struct PointKind {
    std::string name;
    // Entry i of point p of a space of the given number of coordinates.
    double (*entry)(std::mt19937& rng, int p, int i, int coordinates);
};

double uniform(std::mt19937& rng) { return std::uniform_real_distribution<double>(-1.0, 1.0)(rng); }

const std::vector<PointKind> kinds = {
    {"proper points", [](std::mt19937& rng, int, int i, int n) { return i == 0 ? 1.0 : 0.5 * uniform(rng) / n; }},
    // Integer entries leave exact zeros and signed zeros in the residuals.
    {"small integers", [](std::mt19937& rng, int, int, int) { return std::round(2.0 * uniform(rng)); }},
    {"negative zeros and a shared point",
     [](std::mt19937& rng, int p, int i, int) { return p % 2 == 1 && i % 2 == 0 ? -0.0 : (p == 2 ? 1.0 : uniform(rng)); }},
    {"ideal points", [](std::mt19937& rng, int, int i, int) { return i == 0 ? 0.0 : uniform(rng); }},
    {"far apart magnitudes",
     [](std::mt19937& rng, int, int i, int) { return std::ldexp(uniform(rng), (i % 3 - 1) * 300); }},
    // The first point has a coordinate 0 too small for a norm there, so that its column, anchored
    // later, occupies it; the NaN of the next point there makes their product unbounded, which
    // only the full test of the coordinates of coefficient 0 gets right.
    {"a column occupying a parabolic coordinate, then a NaN there",
     [](std::mt19937& rng, int p, int i, int) {
         if (p == 0) return i == 0 ? 1e-20 : (i == 1 ? 1.0 : 0.0);
         if (p == 1 && i == 0) return std::numeric_limits<double>::quiet_NaN();
         return uniform(rng);
     }},
    {"a NaN or an infinity",
     [](std::mt19937& rng, int p, int i, int) {
         if (p == 1 && i == 1) return std::numeric_limits<double>::quiet_NaN();
         if (p == 2 && i == 0) return std::numeric_limits<double>::infinity();
         return uniform(rng);
     }},
};

TEST(SpanEngineBits, EveryEngineGivesTheGeneralEnginesSpanBitForBit) {
    std::mt19937 rng(47);
    std::uniform_int_distribution<int> characteristic(-1, 1);
    for (const PointKind& kind : kinds)
        for (int coordinates = 2; coordinates <= 9; ++coordinates)
            for (int trial = 0; trial < 12; ++trial) {
                // Every third signature starts parabolic, so that most bases weigh a coordinate 0.
                std::vector<int> k(coordinates - 1);
                for (int& c : k) c = characteristic(rng);
                if (trial % 3 == 0) k[0] = 0;
                const CharsVector chars(k);
                std::vector<RealVector> points;
                for (int p = 0; p < coordinates; ++p) {
                    std::vector<double> x(coordinates);
                    for (int i = 0; i < coordinates; ++i) x[i] = kind.entry(rng, p, i, coordinates);
                    points.push_back(RealVector(x));
                }
                const Matrix m = Matrix::fromColumns(points);
                const Lineal fixed(chars, m), general = Lineal::spannedGenerally(chars, m);
                SCOPED_TRACE(kind.name + " in " + chars.charsToString());
                std::vector<int> a(coordinates), b(coordinates);
                fixed.getAnchors(a.data());
                general.getAnchors(b.data());
                EXPECT_EQ(a, b);
                EXPECT_EQ(bitsOf(fixed.getBasis().values()), bitsOf(general.getBasis().values()));
            }
}

// The drop writes v only where a dropped entry is not +0 already; every dropped entry still
// reads +0 afterwards, a -0 among them, and every kept one keeps its bits: in pairs and in the
// last entry of an odd count alike.
TEST(SpanEngineBits, ARoundingDropLeavesPositiveZerosAndKeepsTheRest) {
    struct Case {
        std::string name;
        std::vector<double> v, expected;
    };
    const double tiny = 1e-20;
    const std::vector<Case> cases = {
        {"nothing dropped", {1.0, -2.0, 3.0}, {1.0, -2.0, 3.0}},
        {"only +0 dropped", {0.0, -2.0, 3.0, 0.0}, {0.0, -2.0, 3.0, 0.0}},
        {"a -0 in a pair", {-0.0, 2.0, 3.0, 4.0}, {0.0, 2.0, 3.0, 4.0}},
        {"a -0 last", {1.0, 2.0, -0.0}, {1.0, 2.0, 0.0}},
        {"rounding in a pair and last", {tiny, -1.0, -tiny}, {0.0, -1.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.v.size());
        const MetricTable metric(CharsVector(std::vector<int>(n - 1, 1)));
        std::vector<double> v = c.v, sizes(n, 1.0);
        const double largest = spanning::dropRounding(metric, v.data(), sizes.data(), 0.0);
        EXPECT_EQ(bitsOf(v), bitsOf(c.expected));
        double kept = 0.0;
        for (double x : c.expected) kept = std::max(kept, std::fabs(x));
        EXPECT_EQ(largest, kept);
    }
}

} // namespace
} // namespace vorlakine
