// Measures against closed forms where the values are hardest to get: right angles, points far
// from the origin or near the absolute, large coordinates, null separations and skew pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"
#include "geometry/Measure.h"
#include "geometry/Point.h"
#include "geometry/Transform.h"

namespace vorlakine {
namespace {

using testing::charsOf;
using testing::vectorOf;

// Matched with == in valueNear, and meant for the values a Measure reports in place of an ordinary
// number. A test that expects one of them gets no tolerance.
constexpr double inf = Measure::infinity;
constexpr double unmeas = Measure::unmeasurable;
constexpr double undef = Measure::undefined;

// The coordinates as the model holds them: normalised points.
RealVector held(const CharsVector& k, const RealVector& x) { return Point(k, x).getCoords(); }

// Takes the points by value so that they can be normalised in place, then makes each one a column:
// one point spans a point, two a line, three a plane. The points must be independent for that
// count to hold.
Lineal span(const CharsVector& k, std::vector<RealVector> points) {
    for (RealVector& p : points) p = held(k, p);
    return Lineal(k, Matrix::fromColumns(points));
}

// In these tests characteristic 1 goes with a complementary value of pi/2 less the direct one, 0
// with an infinite value on one side, -1 with an unmeasurable complementary value, and -2 with a
// point measured against itself.
struct Expected {
    double direct, complementary;
    int characteristic;
};

// Relative 1e-9, absolute 1e-12 below 1e-3; the special values exactly.
::testing::AssertionResult valueNear(double got, double want) {
    if (want == inf || want == undef || want == unmeas || got == inf || got == undef || got == unmeas) {
        if (got == want) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "got " << got << " want " << want;
    }
    // The two branches meet at 1e-3, where 1e-9 of the value is also 1e-12. A want of 5 allows
    // 5e-9; a want of 0 still allows 1e-12, where a purely relative bound would demand equality.
    const double tolerance = std::fabs(want) < 1e-3 ? 1e-12 : 1e-9 * std::fabs(want);
    // A NaN fails this comparison, so it is reported as a failure and cannot slip through.
    if (std::fabs(got - want) <= tolerance) return ::testing::AssertionSuccess();
    // Seventeen significant digits tell any two doubles apart, so a miss in the last bits stays
    // visible in the message.
    return ::testing::AssertionFailure() << std::setprecision(17) << "got " << got << " want " << want;
}

// EXPECT rather than ASSERT, so one wrong value still lets the other two be reported.
void expectMeasure(const Measure& m, const Expected& e) {
    EXPECT_TRUE(valueNear(m.getDirect(), e.direct));
    EXPECT_TRUE(valueNear(m.getComplementary(), e.complementary));
    EXPECT_EQ(m.getCharacteristic(), e.characteristic);
}

// A measure must not depend on which lineal comes first, also when their dimensions differ, as
// with a line and a plane.
void expectBothWays(const Lineal& l1, const Lineal& l2, const Expected& e) {
    expectMeasure(measure(l1, l2), e);
    expectMeasure(measure(l2, l1), e);
}

TEST(MeasureCases, RightAnglesOfEachGeometryReadAsRightAngles) {
    const RealVector o = vectorOf({1, 0, 0});
    // Each pair shares a point and is perpendicular there, except the polar points: (1: 0: 0) and
    // (0: 1: 0) are orthogonal as vectors, which puts them pi/2 apart in the elliptic plane.
    struct Case {
        const char* name;
        Lineal l1, l2;
    } cases[] = {
        {"euclidean axes", span(charsOf({0, 1}), {o, vectorOf({1, 1, 0})}), span(charsOf({0, 1}), {o, vectorOf({1, 0, 1})})},
        {"elliptic axes", span(charsOf({1, 1}), {o, vectorOf({1, 1, 0})}), span(charsOf({1, 1}), {o, vectorOf({1, 0, 1})})},
        {"hyperbolic axes", span(charsOf({-1, 1}), {o, vectorOf({1, 0.5, 0})}),
         span(charsOf({-1, 1}), {o, vectorOf({1, 0, 0.5})})},
        {"elliptic polar points", span(charsOf({1, 1}), {o}), span(charsOf({1, 1}), {vectorOf({0, 1, 0})})},
        {"euclidean line perpendicular to a plane",
         span(charsOf({0, 1, 1}), {vectorOf({1, 0, 0, 0}), vectorOf({1, 0, 0, 1})}),
         span(charsOf({0, 1, 1}), {vectorOf({1, 0, 0, 0}), vectorOf({1, 1, 0, 0}), vectorOf({1, 0, 1, 0})})},
        {"hyperbolic line perpendicular to a plane",
         span(charsOf({-1, 1, 1}), {vectorOf({1, 0.2, 0, 0}), vectorOf({1, 0.2, 0, 0.5})}),
         span(charsOf({-1, 1, 1}), {vectorOf({1, 0.2, 0, 0}), vectorOf({1, 0.2, 0.5, 0}), vectorOf({1, 0, 0, 0})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The complementary value is pi/2 - pi/2 = 0, so it is held to the absolute 1e-12, while
        // the direct one gets about 1.6e-9.
        expectBothWays(c.l1, c.l2, {M_PI / 2, 0.0, 1});
    }
}

using testing::gentleMotion;

// Far from the origin b is a difference of products of size cosh^2 d; near the absolute the
// coordinates themselves are large. The references are the closed forms of the held coordinates.
long double hyperbolicDistance(const RealVector& x, const RealVector& y) {
    // Products of two doubles are exact in 113 bits; only the last steps need fewer.
    __float128 xy = 0, xx = 0, yy = 0;
    for (int i = 0; i < x.length(); ++i) {
        // The weights 1, -1, -1 are the running products of the signature {-1, 1}. The function
        // therefore serves only spaces whose first entry is -1 and whose others are 1.
        const __float128 s = i == 0 ? 1 : -1, xi = x.vectorGet(i), yi = y.vectorGet(i);
        xy += s * xi * yi;
        xx += s * xi * xi;
        yy += s * yi * yi;
    }
    // This is cosh^2 d. Dividing by both norms makes it independent of the scale and sign of the
    // coordinates: for (1, 0, 0) and (cosh 7, sinh 7, 0) it is cosh^2 7 / (1 * 1).
    const __float128 c2 = xy * xy / (xx * yy);
    const long double c = std::sqrt(static_cast<long double>(c2));
    // The 1 must be subtracted before narrowing. For the points 1e-9 apart at 0.3 the distance is
    // about 1.1e-9 and c2 - 1 about 1.2e-18, which would be mostly lost if c2 were rounded to long
    // double first.
    const long double s = std::sqrt(static_cast<long double>(c2 - 1));
    // d = log(cosh d + sinh d), written as log1p((cosh d - 1) + sinh d). The quotient (c2 - 1) /
    // (1 + c) equals cosh d - 1 without the cancellation of subtracting 1 from c, so short
    // distances keep their digits.
    return std::log1p(static_cast<long double>((c2 - 1) / (1 + static_cast<__float128>(c))) + s);
}

TEST(MeasureCases, HyperbolicDistancesFarAndNearTheAbsolute) {
    const CharsVector k = charsOf({-1, 1});
    struct Case {
        RealVector x, y;
    } cases[] = {
        {vectorOf({1, 0, 0}), vectorOf({std::cosh(7.0), std::sinh(7.0), 0})},
        {vectorOf({1, 0, 0}), vectorOf({std::cosh(10.0), std::sinh(10.0), 0})},
        {vectorOf({1, 0, 0}), vectorOf({std::cosh(19.0), std::sinh(19.0), 0})},
        {vectorOf({std::cosh(15.0), std::sinh(15.0), 0}), vectorOf({std::cosh(15.0), -std::sinh(15.0), 0})},
        {vectorOf({std::cosh(9.0), 0, std::sinh(9.0)}), vectorOf({std::cosh(9.0), std::sinh(9.0), 0})},
        {vectorOf({1, 0, 0}), vectorOf({1, 1 - 1e-10, 0})},
        {vectorOf({1, 0.3, 0}), vectorOf({1, 0.3 + 1e-9, 0})},
        // Close pairs far out: the squares of the points' minors cancel by e^(2r).
        {vectorOf({std::cosh(12.0), std::sinh(12.0), 0}),
         vectorOf({std::cosh(12.0) * std::cosh(1e-3), std::sinh(12.0) * std::cosh(1e-3), std::sinh(1e-3)})},
        {vectorOf({std::cosh(12.0), std::sinh(12.0), 0}),
         vectorOf({std::cosh(12.0) * std::cosh(1e-6), std::sinh(12.0) * std::cosh(1e-6), std::sinh(1e-6)})},
        {vectorOf({std::cosh(15.0), std::sinh(15.0), 0}),
         vectorOf({std::cosh(15.0) * std::cosh(1e-3), std::sinh(15.0) * std::cosh(1e-3), std::sinh(1e-3)})},
        {vectorOf({std::cosh(14.0), 0, std::sinh(14.0)}), vectorOf({std::cosh(14.01), 0, std::sinh(14.01)})},
    };
    std::mt19937 rng(17);
    for (const Case& c : cases)
        for (int trial = 0; trial < 4; ++trial) {
            // Moved so that no axis is special; the reference is that of the moved coordinates.
            const Matrix motion = trial == 0 ? Matrix::identity(3) : gentleMotion(k, rng).getMatrix();
            // Normalised after the motion, so that the reference and the lineals below start from
            // the same rounded coordinates; rounding in the motion then cannot count as an error
            // of the measure.
            const RealVector x = held(k, motion * c.x), y = held(k, motion * c.y);
            const double want = static_cast<double>(hyperbolicDistance(x, y));
            SCOPED_TRACE(::testing::Message() << "distance " << want << " trial " << trial);
            // Built directly from x and y, not through span, which would normalise them a second
            // time and might change their last bits.
            expectBothWays(Lineal(k, Matrix::fromColumns({x})), Lineal(k, Matrix::fromColumns({y})), {want, unmeas, -1});
        }
    // A check that does not rely on hyperbolicDistance: artanh(1 - 1e-10) is about ln(2e10) / 2 =
    // 11.859499. Rounding 1 - 1e-10 to a double can by itself shift this by nearly 3e-7, hence the
    // looser tolerance.
    EXPECT_NEAR(measure(span(k, {vectorOf({1, 0, 0})}), span(k, {vectorOf({1, 1 - 1e-10, 0})})).getDirect(),
                11.859499, 1e-6);
}

// Two lines through a point far from the origin keep their angle to the precision the
// coordinates hold there, about 1e-16 e^(2r).
TEST(MeasureCases, AnglesFarFromTheOrigin) {
    const CharsVector k = charsOf({-1, 1});
    const double angle = 0.3;
    for (double r : {3.0, 8.0, 12.0}) {
        const RealVector c = vectorOf({std::cosh(r), std::sinh(r), 0});
        // Unit tangent vectors at c: along points away from the origin and its product with c is
        // cosh r sinh r - sinh r cosh r = 0; across is orthogonal to both.
        const RealVector along = vectorOf({std::sinh(r), std::cosh(r), 0}), across = vectorOf({0, 0, 1});
        // cosh(t) c + sinh(t) u is the point at distance t from c in the unit direction u. Here e1
        // lies 0.5 further out, at r + 0.5.
        const RealVector e1 = sum(c.scaled(std::cosh(0.5)), along.scaled(std::sinh(0.5)));
        // Same step of 0.5, but in the direction cos(0.3) along + sin(0.3) across, so the lines c
        // e1 and c e2 enclose exactly the chosen angle.
        const RealVector e2 = sum(c.scaled(std::cosh(0.5)), sum(along.scaled(std::sinh(0.5) * std::cos(angle)),
                                                                across.scaled(std::sinh(0.5) * std::sin(angle))));
        const Measure m = measure(span(k, {c, e1}), span(k, {c, e2}));
        SCOPED_TRACE(r);
        EXPECT_EQ(m.getCharacteristic(), 1);
        // Allows about 4e-13 at r = 3, 9e-9 at r = 8 and 3e-5 at r = 12.
        EXPECT_NEAR(m.getDirect(), angle, 1e-15 * std::exp(2 * r));
    }
}

TEST(MeasureCases, EuclideanDistancesOfLargeAndSmallCoordinates) {
    const CharsVector k = charsOf({0, 1});
    // The first two distances are 3-4-5 triangles. 1e12 + 3 is exact in a double, so the
    // separation of 5 survives beside coordinates of 1e12.
    struct Case {
        RealVector x, y;
        double distance;
    } cases[] = {
        {vectorOf({1, 1e12, 0}), vectorOf({1, 1e12 + 3, 4}), 5.0},
        {vectorOf({1, 0, 0}), vectorOf({1, 3e-12, 4e-12}), 5e-12},
        {vectorOf({1, 1e-12, 0}), vectorOf({1, 0, 0}), 1e-12},
        {vectorOf({1, -1e12, 1e12}), vectorOf({1, 1e12, -1e12}), 2 * std::sqrt(2.0) * 1e12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "distance " << c.distance);
        expectBothWays(span(k, {c.x}), span(k, {c.y}), {c.distance, inf, 0});
    }
}

// Two points on a light-like line are at distance 0 in a parabolic pencil, unlike one point twice.
TEST(MeasureCases, NullSeparationsAreZeroInAParabolicPencil) {
    // With {1, -1} the weights are 1, 1, -1. For (1, 0, 0) and (1, 0.5, 0.5) the norms are 1 and 1
    // + 0.25 - 0.25 = 1 and the product is 1, so xx yy - xy^2 = 0 although the points differ.
    struct Case {
        CharsVector k;
        RealVector x, y;
    } cases[] = {
        {charsOf({1, -1}), vectorOf({1, 0, 0}), vectorOf({1, 0.5, 0.5})},
        {charsOf({1, -1}), vectorOf({1, 0, 0}), vectorOf({1, 3, 3})},
        {charsOf({1, -1, 1}), vectorOf({1, 0, 0, 0}), vectorOf({1, 0.2, 0.2, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k.charsToString());
        expectBothWays(span(c.k, {c.x}), span(c.k, {c.y}), {0.0, inf, 0});
    }
    // The contrast: one point twice has no joining line to give a kind, so the complementary value
    // is undefined and the characteristic -2, though the direct value is 0 here too.
    expectMeasure(measure(span(charsOf({1, -1}), {vectorOf({1, 0.5, 0.5})}), span(charsOf({1, -1}), {vectorOf({1, 0.5, 0.5})})),
                  {0.0, undef, -2});
}

TEST(MeasureCases, AsymptoticParallelsMeetAtAngleZero) {
    const CharsVector k = charsOf({-1, 1});
    // Both lines run towards the ideal point (1: 1: 0).
    const Lineal l1 = span(k, {vectorOf({1, 0, 0}), vectorOf({1, 0.5, 0})});
    // Twice the second point less the first gives (1, 1, 0) for this line and for l1 alike, and
    // its norm 1 - 1 is 0, so the common point lies on the absolute.
    const Lineal l2 = span(k, {vectorOf({1, 0, 0.5}), vectorOf({1, 0.5, 0.25})});
    expectBothWays(l1, l2, {0.0, inf, 0});
}

// Very close points keep the kind of the line that joins them.
TEST(MeasureCases, VeryClosePointsKeepTheirKind) {
    struct Case {
        CharsVector k;
        int characteristic;
        double complementary;
    } cases[] = {{charsOf({-1, 1}), -1, unmeas}, {charsOf({0, 1}), 0, inf}, {charsOf({1, 1}), 1, M_PI / 2 - 3e-9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k.charsToString());
        const RealVector x = held(c.k, vectorOf({1, 0.1, 0})), y = held(c.k, vectorOf({1, 0.1, 3e-9}));
        const Measure m = measure(Lineal(c.k, Matrix::fromColumns({x})), Lineal(c.k, Matrix::fromColumns({y})));
        // The squared separation, 9e-18, vanishes beside 1 in a double, so the points' product
        // alone cannot tell these pairs from coinciding points.
        EXPECT_EQ(m.getCharacteristic(), c.characteristic);
        // The step runs across the direction from the origin, so its length is 3e-9 times |x0| of
        // the normalised point: 1 / sqrt(0.99) in the hyperbolic plane, 1 / sqrt(1.01) in the
        // elliptic one. The Euclidean length needs no factor.
        EXPECT_NEAR(m.getDirect(), 3e-9 * (c.characteristic == 0 ? 1.0 : std::sqrt(x.vectorGet(0) * x.vectorGet(0))),
                    1e-10);
    }
}

TEST(MeasureCases, OrderOfEqualLinealsDoesNotMatter) {
    const CharsVector k = charsOf({0, 0});
    // The slope 0.0005 / 0.5 = 0.001 is the finite value expected below. It appears as the
    // complementary one because l2 runs along the last axis, against which the direct value is
    // infinite.
    const Lineal l1 = span(k, {vectorOf({1, 0, 0}), vectorOf({1, 0.5, 0.0005})});
    const Lineal l2 = span(k, {vectorOf({1, 0, 0}), vectorOf({1, 0, 0.5})});
    expectBothWays(l1, l2, {inf, 0.001, 0});
}

TEST(MeasureCases, TextsAreNumbersOrNamedValues) {
    struct Case {
        double x;
        int decimals;
        const char* text;
    } cases[] = {
        {HUGE_VAL, 6, "infinity"}, {inf, 6, "infinity"}, {std::numeric_limits<double>::quiet_NaN(), 6, "undefined"},
        {-0.0, 6, "0.000000"}, {-1e-9, 6, "0.000000"}, {-0.5, 6, "-0.500000"}, {unmeas, 6, "unmeasurable"},
        {M_PI, 0, "3"}, {M_PI, 10, "3.1415926536"}, {0.25, 40, "0.25000000000000000"}, {-HUGE_VAL, 6, "undefined"},
    };
    // The table fixes the edge cases: a negative value that rounds to zero loses its minus while
    // -0.5 keeps it, a request for 40 decimals yields 17, and minus infinity reads as undefined.
    for (const Case& c : cases) EXPECT_EQ(Measure::valueText(c.x, c.decimals), c.text) << c.x;
    // Without a second argument the text has six decimals.
    EXPECT_EQ(Measure::valueText(0.7), "0.700000");
}

} // namespace
} // namespace vorlakine
