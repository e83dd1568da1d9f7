// The paired loops of the orthogonalisations are bit for bit the plain ones only if each half of
// a pair does what one double does, also for the entries that comparisons treat apart: NaN,
// signed zeros, infinities and subnormals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "geometry/DoublePair.h"

namespace vorlakine {
namespace {

using namespace pairs;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
const double tiny = std::numeric_limits<double>::denorm_min();

std::uint64_t bitsOf(double x) {
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

const std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 2.5, -3e300, tiny, -tiny, inf, -inf, nan, -nan};

TEST(DoublePair, EachHalfIsTheScalarOperationToTheLastBit) {
    for (double a : values)
        for (double b : values) {
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            const Pair x = {a, b}, y = {b, a};
            const Pair larger2 = larger(x, y), magnitude2 = magnitude(x);
            EXPECT_EQ(bitsOf(larger2[0]), bitsOf(std::max(a, b)));
            EXPECT_EQ(bitsOf(larger2[1]), bitsOf(std::max(b, a)));
            EXPECT_EQ(bitsOf(magnitude2[0]), bitsOf(std::fabs(a)));
            EXPECT_EQ(bitsOf(magnitude2[1]), bitsOf(std::fabs(b)));
            // A dropped entry is +0, a kept one keeps its bits, as the branch of the plain loop.
            const Pair dropped = keptOrZero(~(magnitude(x) <= both(1.0)), x);
            EXPECT_EQ(bitsOf(dropped[0]), bitsOf(std::fabs(a) <= 1.0 ? 0.0 : a));
            EXPECT_EQ(bitsOf(dropped[1]), bitsOf(std::fabs(b) <= 1.0 ? 0.0 : b));
        }
}

TEST(DoublePair, LoadsAndStoresUnalignedEntries) {
    double row[5] = {1.0, 2.0, 3.0, 4.0, 5.0};
    const Pair p = load(row + 1);
    EXPECT_EQ(p[0], 2.0);
    EXPECT_EQ(p[1], 3.0);
    store(row + 2, p * both(2.0));
    EXPECT_EQ(row[1], 2.0);
    EXPECT_EQ(row[2], 4.0);
    EXPECT_EQ(row[3], 6.0);
    EXPECT_EQ(row[4], 5.0);
}

} // namespace
} // namespace vorlakine
