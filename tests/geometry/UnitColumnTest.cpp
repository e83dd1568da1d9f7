// A point that already has norm 1 up to the rounding of its terms is its own basis vector, bit
// for bit: rescaling a point near the absolute by a factor within rounding of 1 would move it.
// A point further from norm 1 is normed, also where its norm is close to 1 but its terms are
// small enough that the difference is no rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"
#include "geometry/Point.h"

namespace vorlakine {
namespace {

using testing::charsOf;

struct Case {
    std::string name;
    CharsVector k;
    std::vector<double> point;
    bool keptAsGiven;
};

std::vector<double> held(const CharsVector& k, std::vector<double> coords) {
    return Point(k, RealVector(std::move(coords))).getCoords().values();
}

// Its norm at coordinate 0 in extended precision.
long double normAtOrigin(const CharsVector& k, const std::vector<double>& x) {
    long double sum = 0.0L;
    int w = 1;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (i > 0) w *= k.charsAt(static_cast<int>(i) - 1).value();
        sum += w * static_cast<long double>(x[i]) * x[i];
    }
    return sum;
}

std::vector<Case> cases() {
    const CharsVector elliptic = charsOf({1, 1}), hyperbolic = charsOf({-1, 1});
    const double far = 10.0;
    return {
        {"the origin", elliptic, {1.0, 0.0, 0.0}, true},
        {"a unit point one rounding off", elliptic, {1.0 + 0x1p-52, 0.0, 0.0}, true},
        {"a point of norm 4", elliptic, {2.0, 0.0, 0.0}, false},
        {"a normalised point 15 out", hyperbolic, held(hyperbolic, {std::cosh(15.0), std::sinh(15.0), 0.0}), true},
        {"a normalised point 10 out", hyperbolic, held(hyperbolic, {std::cosh(far), 0.0, std::sinh(far)}), true},
        // Its norm differs from 1 by 4e-14 of its squares: twice the rounding of its terms, but
        // within what its largest entry alone would allow.
        {"a point 10 out, off by more than rounding", hyperbolic, {std::cosh(far) * (1.0 + 2e-14), std::sinh(far), 0.0},
         false},
        {"a point 10 out, off by much more", hyperbolic, {std::cosh(far) * (1.0 + 1e-9), std::sinh(far), 0.0}, false},
    };
}

TEST(UnitColumn, APointOfNormOneIsItsOwnBasisVector) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Matrix points = Matrix::fromColumns({RealVector(c.point)});
        const Lineal l(c.k, points);
        ASSERT_EQ(l.dimension(), 0);
        const std::vector<double> column = l.basisVector(0).values();
        if (c.keptAsGiven) {
            EXPECT_EQ(column, c.point);
        } else {
            EXPECT_NE(column, c.point);
            EXPECT_NEAR(static_cast<double>(normAtOrigin(c.k, column)), 1.0, 1e-6);
        }
        // Every engine decides alike.
        EXPECT_EQ(Lineal::spannedGenerally(c.k, points).basisVector(0).values(), column);
    }
}

} // namespace
} // namespace vorlakine
