// The quick test of independence by the determinant has to say "independent" only where
// Gram-Schmidt says so too, and the test a measure takes has to decide as Gram-Schmidt does, for
// sets of every kind: well apart, nearly dependent at every gap around the margin, dependent,
// far out of scale, and not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometry/CoordinateIndependence.h"
#include "geometry/Matrix.h"

namespace vorlakine {
namespace {

// count random vectors of n coordinates; the last one, where there are two or more, lies within
// gap (relative) of the span of the first two; a gap below 0 leaves it as drawn.
std::vector<RealVector> vectorsNear(int n, int count, double gap, std::mt19937& rng) {
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    std::vector<RealVector> v;
    for (int j = 0; j < count; ++j) {
        std::vector<double> x(n);
        for (double& e : x) e = entry(rng);
        v.push_back(RealVector(x));
    }
    if (count >= 2 && gap >= 0.0) {
        std::vector<double> x(n);
        for (int i = 0; i < n; ++i)
            x[i] = 0.75 * v[0].vectorGet(i) - 0.5 * v[1].vectorGet(i) + gap * v.back().vectorGet(i);
        v.back() = RealVector(x);
    }
    return v;
}

Matrix columns(const std::vector<RealVector>& v, int from, int to) {
    return Matrix::fromColumns(std::vector<RealVector>(v.begin() + from, v.begin() + to));
}

// Entry i of vector j scaled by 2 to the power given, or replaced.
std::vector<RealVector> changed(std::vector<RealVector> v, int j, int i, double value) {
    std::vector<double> x = v[j].values();
    x[i] = value;
    v[j] = RealVector(x);
    return v;
}

std::vector<RealVector> scaled(std::vector<RealVector> v, int j, double factor) {
    std::vector<double> x = v[j].values();
    for (double& e : x) e *= factor;
    v[j] = RealVector(x);
    return v;
}

TEST(CoordinateIndependence, DecidesAsGramSchmidtDoes) {
    std::mt19937 rng(3);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    int quick = 0, slow = 0;
    for (int n = 1; n <= 6; ++n)
        for (int split = 0; split <= n; ++split)
            for (double gap : {-1.0, 1.0, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-9, 1e-12, 0.0})
                for (int variant = 0; variant < 6; ++variant) {
                    std::vector<RealVector> v = vectorsNear(n, n, gap, rng);
                    if (variant == 1) v = scaled(v, 0, std::ldexp(1.0, 400));
                    if (variant == 2) v = scaled(v, n - 1, std::ldexp(1.0, -400));
                    if (variant == 3) v = scaled(v, 0, 1e160);
                    if (variant == 4) v = changed(v, n - 1, 0, nan);
                    if (variant == 5) v = changed(v, 0, n - 1, inf);
                    const Matrix a = columns(v, 0, split), b = columns(v, split, n);
                    SCOPED_TRACE("n " + std::to_string(n) + " split " + std::to_string(split) + " gap " +
                                 std::to_string(gap) + " variant " + std::to_string(variant));
                    const bool steps = independentByGramSchmidt(a, b);
                    if (clearlyIndependent(a, b)) {
                        EXPECT_TRUE(steps);
                        ++quick;
                    } else if (steps) {
                        ++slow;
                    }
                    EXPECT_EQ(independentApart(a, b), steps);
                }
    // Both ways decide independent sets: the determinant most, Gram-Schmidt those near the margin.
    EXPECT_GT(quick, 50);
    EXPECT_GT(slow, 50);
}

TEST(CoordinateIndependence, OtherShapesAreNotApart) {
    std::mt19937 rng(4);
    const std::vector<RealVector> v = vectorsNear(4, 4, -1.0, rng);
    for (const auto& [a, b] : std::vector<std::pair<Matrix, Matrix>>{
             {columns(v, 0, 2), columns(v, 2, 3)}, {columns(v, 0, 3), columns(v, 1, 3)}, {Matrix(3, 2), Matrix(4, 2)}}) {
        EXPECT_FALSE(clearlyIndependent(a, b));
        EXPECT_FALSE(independentByGramSchmidt(a, b));
        EXPECT_FALSE(independentApart(a, b));
    }
}

// The determinant does not decide beyond four coordinates: Gram-Schmidt does.
TEST(CoordinateIndependence, LargerSpacesGoByGramSchmidt) {
    std::mt19937 rng(5);
    const std::vector<RealVector> v = vectorsNear(6, 6, -1.0, rng);
    const Matrix a = columns(v, 0, 3), b = columns(v, 3, 6);
    EXPECT_FALSE(clearlyIndependent(a, b));
    EXPECT_TRUE(independentByGramSchmidt(a, b));
    EXPECT_TRUE(independentApart(a, b));
}

} // namespace
} // namespace vorlakine
