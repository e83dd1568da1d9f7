// Principal frames of three or more vectors in mixed signatures: whether a pair has one, and its
// principal measures, do not depend on the bases its lineals are given in. The forms are
// indefinite there, and pairwise sweeps can meet a pair of vectors without two real directions
// on their way to a frame that exists.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"
#include "geometry/Measure.h"

namespace vorlakine {
namespace {

using Points = std::vector<RealVector>;

// Frames found from other bases agree to 1e-7: the sweeps settle within their tolerance.
::testing::AssertionResult sameMeasure(const Measure& x, const Measure& y) { return testing::sameMeasure(x, y, 1e-7); }

// Points near the origin: x0 = 1, the others small.
Points pointsNearTheOrigin(int n, int count, std::mt19937& rng) {
    std::uniform_real_distribution<double> small(-0.5, 0.5);
    Points points;
    for (int p = 0; p < count; ++p) {
        std::vector<double> x(n, 1.0);
        for (int i = 1; i < n; ++i) x[i] = small(rng) / std::sqrt(double(n));
        points.push_back(RealVector(x));
    }
    return points;
}

// The same lineal from combinations of its points, in the reverse order.
Points recombined(const Points& points, std::mt19937& rng) {
    std::uniform_real_distribution<double> weight(0.3, 2.0), other(-0.5, 0.5);
    const std::size_t m = points.size();
    Points out;
    for (std::size_t i = 0; i < m; ++i) {
        RealVector x = points[m - 1 - i].scaled(weight(rng));
        for (std::size_t j = 0; j < m; ++j)
            if (j != m - 1 - i) x = sum(x, points[j].scaled(other(rng)));
        out.push_back(x);
    }
    return out;
}

struct Pair {
    CharsVector k;
    int first, second;  // dimensions of the lineals
    unsigned seed;
};

void expectTheSameInEveryBasis(const Pair& c) {
    const int n = c.k.charsSize() + 1;
    std::mt19937 rng(c.seed);
    const Points a = pointsNearTheOrigin(n, c.first + 1, rng), b = pointsNearTheOrigin(n, c.second + 1, rng);
    const Lineal a1(c.k, Matrix::fromColumns(a)), b1(c.k, Matrix::fromColumns(b));
    const Lineal a2(c.k, Matrix::fromColumns(recombined(a, rng))), b2(c.k, Matrix::fromColumns(recombined(b, rng)));
    SCOPED_TRACE(c.k.charsToString() + " " + std::to_string(c.first) + "+" + std::to_string(c.second) + " seed " +
                 std::to_string(c.seed));
    ASSERT_EQ(a2.dimension(), c.first);
    ASSERT_EQ(b2.dimension(), c.second);
    const Measure m = measure(a1, b1);
    EXPECT_TRUE(sameMeasure(m, measure(a2, b2)));
    EXPECT_TRUE(sameMeasure(m, measureGenerally(a1, b2)));
    // Lineals of one dimension whose remainders are anchored alike are taken as given: the other
    // way round the frame is the second lineal's.
    EXPECT_TRUE(sameMeasure(measure(b1, a1), measure(b2, a2)));
}

// Pairs that were unmeasurable in one basis and had a frame with values in another.
TEST(PrincipalFrame, TheCasesThatHungOnTheBasis) {
    const std::vector<Pair> cases = {
        {CharsVector(std::vector<int>{-1, -1, 1, -1, -1, 1, -1, -1}), 5, 4, 1206961790u},
        {CharsVector(std::vector<int>{-1, -1, 1, -1, -1, 1, -1, -1}), 5, 4, 754946742u},
        {CharsVector(std::vector<int>{-1, 1, -1, -1, -1, -1, 1, -1, -1, -1, -1, -1, 1, -1}), 9, 11, 968932048u},
        {CharsVector(std::vector<int>{1, 1, -1, 1, 1, 1, 1, 1, 1}), 3, 5, 4083500552u},
        {CharsVector(std::vector<int>{-1, 1, -1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, -1, -1, 1, 1, 1}), 3, 12, 3077091859u},
        {CharsVector(std::vector<int>{1, -1, -1, -1, -1, 1, 1, 1, -1, -1, 1}), 4, 8, 2855294602u},
        {CharsVector(std::vector<int>{-1, 1, 1, 1, -1, -1, 1, -1, -1, 1, -1}), 4, 6, 2270479264u},
        {CharsVector(std::vector<int>{-1, -1, -1, 1, -1, -1, -1, 1, 1, 1, -1, 1, 1, 1, -1}), 3, 12, 225425509u},
        {CharsVector(std::vector<int>{-1, 1, 1, 1, -1, -1, -1, -1, -1, -1, 1, 1, 1, 1, 1}), 4, 8, 2713597492u},
        {CharsVector(std::vector<int>{-1, -1, -1, 1, -1, -1, 1, -1, -1, -1, -1, 1, -1}), 5, 9, 530264257u},
        {CharsVector(std::vector<int>{1, 1, -1, -1, 1, -1, 1, -1, 1, 1, -1, 1, 1, -1, 1, -1, -1, 1, -1, -1}), 4, 9, 3500409634u},
        {CharsVector(std::vector<int>{1, 1, 1, -1, 1, -1, 1, -1, -1, 1, 1, -1, 1, -1, 1, 1, -1, 1, -1, -1}), 4, 8, 4121484366u},
        {CharsVector(std::vector<int>{-1, 1, 1, -1, 1, -1, 1, 1, -1, 1, 1, 1, -1}), 4, 7, 3374116835u},
        {CharsVector(std::vector<int>{-1, 1, -1, -1, 1, 1, -1, -1, -1, 1, 1, 1, -1, 1}), 4, 10, 3472237102u},
    };
    for (const Pair& c : cases) expectTheSameInEveryBasis(c);
}

// Random pairs of lineals of three or more dimensions in mixed signatures of 5 to 20 dimensions.
TEST(PrincipalFrame, RandomPairsInMixedSignatures) {
    std::mt19937 rng(31);
    for (int trial = 0; trial < 400; ++trial) {
        const int dimension = 5 + static_cast<int>(rng() % 16);
        std::vector<int> signs(dimension);
        for (int& s : signs) s = rng() % 2 ? 1 : -1;
        const int n = dimension + 1;
        int first = 2 + static_cast<int>(rng() % (n - 3)), second = 2 + static_cast<int>(rng() % (n - 3));
        if (first + second + 2 > n) continue;
        if (first > second) std::swap(first, second);
        expectTheSameInEveryBasis({CharsVector(signs), first, second, static_cast<unsigned>(rng())});
    }
}

} // namespace
} // namespace vorlakine
