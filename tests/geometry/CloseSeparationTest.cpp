// Points whose held coordinates differ in their last bits are distinct points: they measure the
// closed form of those coordinates, with the characteristic of the line joining them, over every
// signature of 3-space; only the same held point reads coincident.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"
#include "geometry/Measure.h"
#include "geometry/Point.h"

namespace vorlakine {
namespace {

using Wide = __float128;
using testing::allSignatures;
using testing::signatureName;

RealVector held(const CharsVector& k, const RealVector& x) { return Point(k, x).getCoords(); }

Lineal pointLineal(const CharsVector& k, const RealVector& x) { return Lineal(k, Matrix::fromColumns({x})); }

// The coefficient of coordinate i relative to base: the entries between them multiplied.
int weight(const CharsVector& k, int base, int i) {
    int w = 1;
    for (int j = std::min(base, i); j < std::max(base, i); ++j) w *= k.charsAt(j).value();
    return w;
}

// The relative norm of x at base, false where x occupies a coordinate infinitely more significant.
bool normAt(const CharsVector& k, const std::vector<Wide>& x, int base, Wide& norm) {
    norm = 0;
    for (int i = 0; i < static_cast<int>(x.size()); ++i) {
        const int w = weight(k, base, i);
        if (w == 0 && i < base && x[i] != 0) return false;
        norm += w * x[i] * x[i];
    }
    return true;
}

// The measure of the points x and y by the definitions, in 113 bits from the held doubles (whose
// products are exact there): y's part along x, p = t x, has norm a at coordinate 0; the rest
// q = y - p has norm b at the first other coordinate where it is positive, and the coefficient k
// between the two coordinates is the kind of the line through them. A q with no such coordinate
// lies on a line tangent to the absolute: 0, infinity, parabolic.
Measure closedForm(const CharsVector& k, const RealVector& x, const RealVector& y) {
    const int n = x.length();
    std::vector<Wide> q(n);
    Wide xy = 0, xx = 0;
    for (int i = 0; i < n; ++i) {
        xy += weight(k, 0, i) * static_cast<Wide>(x.vectorGet(i)) * y.vectorGet(i);
        xx += weight(k, 0, i) * static_cast<Wide>(x.vectorGet(i)) * x.vectorGet(i);
    }
    const Wide t = xy / xx, a = t * t * xx;
    for (int i = 0; i < n; ++i) q[i] = y.vectorGet(i) - t * x.vectorGet(i);
    for (int base = 1; base < n; ++base) {
        Wide b = 0;
        if (!normAt(k, q, base, b) || !(b > 0)) continue;
        const long double r = std::sqrt(static_cast<long double>(b / a));
        switch (weight(k, 0, base)) {
        case 1: return Measure::of(static_cast<double>(std::atan(r)), static_cast<double>(M_PI / 2 - std::atan(r)), 1);
        case 0: return Measure::of(static_cast<double>(r), Measure::infinity, 0);
        default: return Measure::of(static_cast<double>(std::atanh(r)), Measure::unmeasurable, -1);
        }
    }
    return Measure::of(0.0, Measure::infinity, 0);
}

// The values of the measure are far below 1e-3, where an absolute bound says nothing: relative
// 1e-9, the special values exactly.
::testing::AssertionResult sameWithin(const Measure& got, const Measure& want) {
    auto near = [](double g, double w) {
        if (testing::specialValue(w) || testing::specialValue(g)) return g == w;
        return std::fabs(g - w) <= 1e-9 * std::fabs(w);
    };
    if (got.getCharacteristic() == want.getCharacteristic() && near(got.getDirect(), want.getDirect()) &&
        near(got.getComplementary(), want.getComplementary()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << "got " << got.getDirect() << " / "
                                         << got.getComplementary() << " / " << got.getCharacteristic() << ", want "
                                         << want.getDirect() << " / " << want.getComplementary() << " / "
                                         << want.getCharacteristic();
}

// One coordinate of x moved by steps units in its last place, or by a fraction of itself.
RealVector moved(const RealVector& x, int i, int steps, double fraction) {
    std::vector<double> y = x.values();
    for (int s = 0; s < steps; ++s) y[i] = std::nextafter(y[i], 2.0 * std::fabs(y[i]) + 1.0);
    y[i] += fraction * std::fabs(y[i]);
    return RealVector(y);
}

TEST(CloseSeparation, PointsApartInTheLastBitsMeasureTheClosedFormOfTheirHeldCoordinates) {
    struct Separation {
        int steps;
        double fraction;
    } separations[] = {{1, 0.0}, {2, 0.0}, {16, 0.0}, {0, 1e-15}, {0, 1e-14}, {0, 1e-13}, {0, 1e-10}};
    std::mt19937 rng(29);
    std::uniform_int_distribution<int> coordinate(1, 3);
    for (const CharsVector& k : allSignatures(3)) {
        for (int trial = 0; trial < 12; ++trial) {
            const RealVector x = held(k, testing::randomProperCoords(k, rng));
            const int i = coordinate(rng);
            for (const Separation& s : separations) {
                const RealVector y = held(k, moved(x, i, s.steps, s.fraction));
                SCOPED_TRACE(::testing::Message() << signatureName(k) << ", trial " << trial << ", coordinate " << i
                                                  << ", " << s.steps << " steps, fraction " << s.fraction);
                ASSERT_NE(x.values(), y.values());
                EXPECT_TRUE(sameWithin(measure(pointLineal(k, x), pointLineal(k, y)), closedForm(k, x, y)));
                EXPECT_TRUE(sameWithin(measure(pointLineal(k, y), pointLineal(k, x)), closedForm(k, y, x)));
            }
        }
    }
}

// A separation in a coordinate that is 0 reaches far below the last bits of the others: down to
// about 1e-150 its squares keep their digits; below that no norm, and so no kind, can be told,
// and the points read as one.
TEST(CloseSeparation, SeparationsDownToTheRangeOfTheirSquares) {
    for (const CharsVector& k : allSignatures(3)) {
        SCOPED_TRACE(signatureName(k));
        const RealVector x = held(k, testing::vectorOf({1, 0.3, -0.2, 0}));
        for (double apart : {1e-100, 1e-140, 1e-149}) {
            const RealVector y = held(k, testing::vectorOf({1, 0.3, -0.2, apart}));
            EXPECT_TRUE(sameWithin(measure(pointLineal(k, x), pointLineal(k, y)), closedForm(k, x, y))) << apart;
        }
        const RealVector y = held(k, testing::vectorOf({1, 0.3, -0.2, 1e-200}));
        ASSERT_NE(x.values(), y.values());
        const Measure m = measure(pointLineal(k, x), pointLineal(k, y));
        EXPECT_EQ(m.getDirect(), 0.0);
        EXPECT_EQ(m.getCharacteristic(), Measure::undefinedCharacteristic);
    }
}

TEST(CloseSeparation, TheSameHeldPointReadsCoincidentAndAPointOnALineLiesOnIt) {
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> weightOf(0.2, 0.8);
    for (const CharsVector& k : allSignatures(3)) {
        for (int trial = 0; trial < 8; ++trial) {
            SCOPED_TRACE(::testing::Message() << signatureName(k) << ", trial " << trial);
            const RealVector x = held(k, testing::randomProperCoords(k, rng));
            // A held point normalised again keeps its bits: the same point.
            const RealVector again = held(k, x);
            ASSERT_EQ(x.values(), again.values());
            for (const Measure& m : {measure(pointLineal(k, x), pointLineal(k, x)),
                                     measure(pointLineal(k, again), pointLineal(k, x))}) {
                EXPECT_EQ(m.getDirect(), 0.0);
                EXPECT_EQ(m.getComplementary(), Measure::undefined);
                EXPECT_EQ(m.getCharacteristic(), Measure::undefinedCharacteristic);
            }
            // A point of the line through two others, held with the rounding of its sum.
            const RealVector z1 = held(k, testing::randomProperCoords(k, rng)),
                             z2 = held(k, testing::randomProperCoords(k, rng));
            const double w = weightOf(rng);
            const RealVector on = held(k, sum(z1.scaled(w), z2.scaled(1.0 - w)));
            const Lineal line(k, Matrix::fromColumns({z1, z2}));
            for (const Measure& m : {measure(pointLineal(k, on), line), measure(line, pointLineal(k, on))}) {
                EXPECT_EQ(m.getDirect(), 0.0);
                EXPECT_EQ(m.getComplementary(), Measure::undefined);
                EXPECT_EQ(m.getCharacteristic(), Measure::undefinedCharacteristic);
            }
        }
    }
}

} // namespace
} // namespace vorlakine
