/*
 * Checks the arithmetic of signs on which the geometry rests. The first tests take one
 * characteristic, 1, 0 or -1, and follow its generalized sine, cosine and tangent, their inverses
 * and the conversions between them. The later ones take a vector of characteristics and check its
 * entries, the product of a range, the split at a 0 and the weighted product of two coordinate
 * vectors. The tests depend on no order among themselves. Most of them walk a table or a loop and
 * print the failing case, because the line of a failed assertion alone would not tell which case
 * it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/Chars.h"
#include "geometry/GeometryCases.h"

namespace vorlakine {
namespace {

using testing::charsOf;
using testing::vectorOf;

// Serves as an input below. A NaN result is checked with std::isnan instead, since EXPECT_EQ never
// finds two NaN equal.
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Chars, KeepsOnlyTheSignAndDefaultsToElliptic) {
    EXPECT_EQ(Chars().value(), 1);
    EXPECT_EQ(Chars(7).value(), 1);
    EXPECT_EQ(Chars(-3).value(), -1);
    EXPECT_EQ(Chars(0).value(), 0);
    // The smallest int has no positive counterpart, so a sign computed by negating the value would
    // overflow.
    EXPECT_EQ(Chars(std::numeric_limits<int>::min()).value(), -1);
    EXPECT_EQ((Chars(-1) * Chars(-1)).value(), 1);
    EXPECT_EQ((Chars(-1) * Chars(0)).value(), 0);
    EXPECT_TRUE(Chars(5) == Chars(1));
    EXPECT_TRUE(Chars(0) != Chars(-1));
}

// The identities that let one formula serve all three geometries.
TEST(Chars, GeneralizedFunctionsSatisfyTheirIdentities) {
    // The sample points lie inside (-pi/2, pi/2), where arcsin and arctan at k = 1 give back the
    // same x; a point such as 2.0 would come back as pi - 2.
    for (int k : {1, 0, -1})
        for (double x : {-1.3, -0.2, 0.0, 0.4, 1.1}) {
            const Chars c(k);
            SCOPED_TRACE(::testing::Message() << "k=" << k << " x=" << x);
            // With k = 1 this is the circle's identity, with k = -1 it becomes cos^2 - sin^2 = 1,
            // and with k = 0 the sine drops out and cos must be 1.
            EXPECT_NEAR(c.cos(x) * c.cos(x) + k * c.sin(x) * c.sin(x), 1.0, 1e-12);
            EXPECT_NEAR(c.tan(x), c.sin(x) / c.cos(x), 1e-12);
            EXPECT_NEAR(c.arcsin(c.sin(x)), x, 1e-12);
            EXPECT_NEAR(c.arctan(c.tan(x)), x, 1e-12);
            // At k = 0 the cosine is 1 for every x, so nothing can be recovered from it. Elsewhere
            // it is even, hence the absolute value. The tolerance is wider because arccos is steep
            // near 1: an error of 1e-16 in the cosine turns into about 1.4e-8 in the angle.
            if (k != 0) {
                EXPECT_NEAR(c.arccos(c.cos(x)), std::fabs(x), 1e-7);
            }
        }
}

// One row of the table; the pointer to a member lets one loop call different functions of Chars.
struct InverseCase {
    int k;
    double (Chars::*function)(double) const;
    double x;
    double expected;
};

TEST(Chars, InversesOutsideTheirDomainGiveZero) {
    // The expected values are compared exactly. At k = 1 an argument above 1 gives 0, at k = -1
    // arccos gives 0 below 1 and arctan gives 0 from 1 upwards, and NaN gives 0 in the rows that
    // try it.
    const InverseCase cases[] = {
        {1, &Chars::arcsin, 1.5, 0.0},     {1, &Chars::arcsin, nan, 0.0},
        {1, &Chars::arccos, 1.5, 0.0},     {1, &Chars::arccos, nan, 0.0},
        {1, &Chars::arccos, 1.0, 0.0},     {1, &Chars::arcsin, 1.0, M_PI / 2},
        {-1, &Chars::arccos, 0.5, 0.0},    {-1, &Chars::arccos, nan, 0.0},
        {-1, &Chars::arctan, 1.0, 0.0},    {-1, &Chars::arctan, 3.0, 0.0},
        {-1, &Chars::arctan, nan, 0.0},    {-1, &Chars::arccos, 1.0, 0.0},
        {0, &Chars::arccos, 0.3, 0.0},     {0, &Chars::arccos, 7.0, 0.0},
        {0, &Chars::arcsin, 2.5, 2.5},     {0, &Chars::arctan, -4.0, -4.0},
        {0, &Chars::cos, 123.0, 1.0},      {0, &Chars::sin, 2.5, 2.5},
        {0, &Chars::tan, 2.5, 2.5},
    };
    // The inner parentheses are needed because a call binds tighter than the .* operator.
    for (const InverseCase& c : cases) EXPECT_EQ((Chars(c.k).*c.function)(c.x), c.expected) << c.k << " " << c.x;
    // Only the upper bound is guarded: below -1 the standard result comes through.
    EXPECT_TRUE(std::isnan(Chars(1).arcsin(-1.5)));
    EXPECT_TRUE(std::isnan(Chars(1).arccos(-1.5)));
    // The bound differs by side: arctan of 1 is 0 in the table above, while -1 reaches the
    // standard function and gives an infinity.
    EXPECT_TRUE(std::isinf(Chars(-1).arctan(-1.0)));
}

TEST(Chars, ConversionsAgreeWithTheFunctions) {
    for (int k : {1, -1})
        for (double x : {0.3, 0.9}) {
            const Chars c(k);
            // For these x the three values are positive under both signs. That matters because a
            // conversion that takes a root can return just one sign.
            const double co = c.cos(x), si = c.sin(x), ta = c.tan(x);
            SCOPED_TRACE(::testing::Message() << "k=" << k << " x=" << x);
            EXPECT_NEAR(c.sin2FromCos2(co * co), si * si, 1e-12);
            EXPECT_NEAR(c.tan2FromCos2(co * co), ta * ta, 1e-12);
            EXPECT_NEAR(c.cos2FromSin2(si * si), co * co, 1e-12);
            EXPECT_NEAR(c.tan2FromSin2(si * si), ta * ta, 1e-12);
            EXPECT_NEAR(c.cos2FromTan2(ta * ta), co * co, 1e-12);
            EXPECT_NEAR(c.sin2FromTan2(ta * ta), si * si, 1e-12);
            // The negated arguments show that the sign of the input is lost and the non-negative
            // value comes back.
            EXPECT_NEAR(c.cosFromSin(-si), co, 1e-12);
            EXPECT_NEAR(c.sinFromCos(co), si, 1e-12);
            EXPECT_NEAR(c.tanFromSin(-si), ta, 1e-12);
            EXPECT_NEAR(c.cosFromTan(-ta), co, 1e-12);
            EXPECT_NEAR(c.sinFromTan(ta), si, 1e-12);
            EXPECT_NEAR(c.tanFromCos(co), ta, 1e-12);
        }
    // At k = 0 the cosine is 1 and says nothing of the sine, so conversions from it give 0
    // whatever the argument, even 0, where a division would fail. Sine and tangent coincide up to
    // sign, so -3 gives 3.
    const Chars parabolic(0);
    EXPECT_EQ(parabolic.sin2FromCos2(0.3), 0.0);
    EXPECT_EQ(parabolic.tan2FromCos2(0.0), 0.0);
    EXPECT_EQ(parabolic.sinFromCos(5.0), 0.0);
    EXPECT_EQ(parabolic.tanFromCos(0.0), 0.0);
    EXPECT_EQ(parabolic.cos2FromSin2(4.0), 1.0);
    EXPECT_EQ(parabolic.tanFromSin(-3.0), 3.0);
    // Unguarded divisions and roots give the IEEE results.
    EXPECT_TRUE(std::isinf(Chars(1).tan2FromCos2(0.0)));
    // The root is taken of 1 - 4 = -3.
    EXPECT_TRUE(std::isnan(Chars(1).cosFromSin(2.0)));
}

TEST(CharsVector, BuildsFromCharsAndFromSigns) {
    const int ints[] = {5, 0, -2};
    EXPECT_EQ(CharsVector(3, ints).charsToString(), "{1, 0, -1}");
    const Chars chars[] = {Chars(-1), Chars(1)};
    EXPECT_EQ(charsFromArray(2, chars).charsToString(), "{-1, 1}");
    EXPECT_EQ(charsFromInts(3, ints).charsToString(), "{1, 0, -1}");
    EXPECT_EQ(CharsVector().charsToString(), "{}");
    // A negative count and a null array both give an empty vector instead of a read from memory.
    EXPECT_EQ(CharsVector(-2, ints).charsSize(), 0);
    EXPECT_EQ(CharsVector(3, static_cast<const int*>(nullptr)).charsSize(), 0);
}

TEST(CharsVector, ReadsOutsideAsElliptic) {
    const CharsVector k = charsOf({0, -1});
    EXPECT_EQ(k.charsAt(0).value(), 0);
    // Valid indexes here are 0 and 1; on both sides of them the answer is 1, the neutral factor of
    // a product.
    EXPECT_EQ(k.charsAt(1).value(), -1);
    EXPECT_EQ(k.charsAt(-1).value(), 1);
    EXPECT_EQ(k.charsAt(2).value(), 1);
}

TEST(CharsVector, ComparesLengthAndEntries) {
    EXPECT_TRUE(charsOf({1, 0}).sameChars(charsOf({1, 0})));
    EXPECT_FALSE(charsOf({1, 0}).sameChars(charsOf({1, 0, 1})));
    EXPECT_FALSE(charsOf({1, 0}).sameChars(charsOf({0, 1})));
    EXPECT_TRUE(CharsVector().sameChars(CharsVector()));
}

// The range runs between coordinates, which number one more than the characteristics: entry i
// stands between coordinates i and i + 1.
struct ProductCase {
    CharsVector chars;
    int first, end, expected;
};

TEST(CharsVector, ProductCoversTheEntriesBetweenTwoCoordinates) {
    const CharsVector mixed = charsOf({1, -1, 1});
    const CharsVector parabolic = charsOf({1, 0, -1});
    // The product takes the entries from the smaller coordinate up to, but without, the larger, so
    // 1 to 3 in {1, -1, 1} is -1 * 1 = -1, in either order. An empty range gives 1. A bound
    // outside the coordinates makes the whole result 1 and is not clipped: 0 to 4 gives 1 although
    // 0 to 3 gives -1.
    const ProductCase cases[] = {
        {mixed, 1, 3, -1},  {mixed, 3, 1, -1},  {mixed, 0, 1, 1},   {mixed, 0, 3, -1},
        {mixed, 2, 2, 1},   {mixed, 0, 4, 1},   {mixed, -1, 2, 1},  {mixed, 2, 1, -1},
        {parabolic, 0, 2, 0}, {parabolic, 1, 2, 0}, {parabolic, 1, 3, 0}, {parabolic, 3, 0, 0},
        {parabolic, 2, 3, -1}, {parabolic, 0, 1, 1}, {CharsVector(), 0, 0, 1},
    };
    for (const ProductCase& c : cases)
        EXPECT_EQ(c.chars.charsProduct(c.first, c.end).value(), c.expected)
            << c.chars.charsToString() << " " << c.first << ".." << c.end;
}

TEST(CharsVector, SplitsAtTheFirstParabolicEntry) {
    struct Case {
        CharsVector chars;
        std::string left, right;
    } cases[] = {
        {charsOf({1, 0, -1, 1}), "{1}", "{-1, 1}"},
        {charsOf({1, 1}), "{1, 1}", "{}"},
        {charsOf({0, 0}), "{}", "{0}"},
        {charsOf({-1, 0}), "{-1}", "{}"},
        {CharsVector(), "{}", "{}"},
    };
    for (const Case& c : cases) {
        // Both outputs start filled, so a case that expects {} fails if old entries are left in
        // place.
        CharsVector left = charsOf({9}), right = charsOf({9});
        c.chars.splitChars(left, right);
        EXPECT_EQ(left.charsToString(), c.left);
        EXPECT_EQ(right.charsToString(), c.right);
    }
    // Here the source is also the left output, so the entries behind the 0 must be taken before
    // the source is cut short.
    CharsVector self = charsOf({1, 0, -1}), rest;
    self.splitChars(self, rest);
    EXPECT_EQ(self.charsToString(), "{1}");
    EXPECT_EQ(rest.charsToString(), "{-1}");
}

// The expected value is the product of u and v relative to the coordinate given as base.
struct RelativeCase {
    CharsVector chars;
    RealVector u, v;
    int base;
    double expected;
};

TEST(CharsVector, RelativeProductWeighsEachCoordinateByItsCoefficient) {
    // A coordinate weighs as much as the product of the characteristics between it and the base.
    // For {-1, 1} and (2, 1, 1) the base 0 gives 4 - 1 - 1 = 2, while base 1 gives -4 + 1 + 1 =
    // -2. A 0 between the base and a later coordinate removes that coordinate.
    const RelativeCase cases[] = {
        {charsOf({0, 1}), vectorOf({0, 3, 4}), vectorOf({0, 3, 4}), 1, 25.0},
        // Coordinate 0 is infinitely more significant than coordinate 1 and occupied.
        {charsOf({0, 1}), vectorOf({1, 3, 4}), vectorOf({1, 3, 4}), 1, 0.0},
        {charsOf({0, 1}), vectorOf({1, 3, 4}), vectorOf({1, 3, 4}), 0, 1.0},
        {charsOf({0, 1}), vectorOf({0, 3, 4}), vectorOf({0, 3, 4}), 2, 25.0},
        {charsOf({-1, 1}), vectorOf({2, 1, 1}), vectorOf({2, 1, 1}), 0, 2.0},
        {charsOf({-1, 1}), vectorOf({2, 1, 1}), vectorOf({2, 1, 1}), 1, -2.0},
        {charsOf({1, -1}), vectorOf({1, 2, 3}), vectorOf({4, 5, 6}), 0, 4.0 + 10.0 - 18.0},
        {charsOf({1, -1}), vectorOf({1, 2, 3}), vectorOf({4, 5, 6}), 2, -4.0 - 10.0 + 18.0},
        {charsOf({-1, 0, 1}), vectorOf({0, 0, 1, 2}), vectorOf({0, 0, 1, 2}), 2, 5.0},
        {charsOf({-1, 0, 1}), vectorOf({0, 1, 1, 2}), vectorOf({0, 1, 1, 2}), 2, 0.0},
        // Wrong lengths and a base outside the coordinates measure nothing.
        {charsOf({1, 1}), vectorOf({1, 2}), vectorOf({1, 2}), 0, 0.0},
        {charsOf({1, 1}), vectorOf({1, 2, 3}), vectorOf({1, 2}), 0, 0.0},
        {charsOf({1, 1}), vectorOf({1, 2, 3}), vectorOf({1, 2, 3}), 3, 0.0},
        {charsOf({1, 1}), vectorOf({1, 2, 3}), vectorOf({1, 2, 3}), -1, 0.0},
    };
    for (const RelativeCase& c : cases)
        EXPECT_DOUBLE_EQ(c.chars.relativeProduct(c.u, c.v, c.base), c.expected)
            << c.chars.charsToString() << " base " << c.base;
    const double inf = std::numeric_limits<double>::infinity();
    // A NaN before the 0 counts as an occupied coordinate, so the result is 0 and not NaN.
    EXPECT_EQ(charsOf({0, 1}).relativeProduct(vectorOf({nan, 3, 4}), vectorOf({1, 3, 4}), 1), 0.0);
    // Coordinate 2 has weight 0 but is still multiplied in, and 0 times infinity is NaN.
    EXPECT_TRUE(std::isnan(charsOf({1, 0}).relativeProduct(vectorOf({1, 0, inf}), vectorOf({1, 0, 1}), 0)));
}

// Relative to a base b the product is the base-0 form divided by b's coefficient, wherever
// that coefficient is not 0.
TEST(CharsVector, RelativeProductRescalesTheFormBetweenBases) {
    std::mt19937 rng(7);
    for (const CharsVector& k : testing::allSignatures(3))
        for (int base = 0; base <= 3; ++base) {
            const int coefficient = k.charsProduct(0, base).value();
            // What remains is 1 or -1, for which dividing and multiplying are the same; the check
            // below therefore multiplies.
            if (coefficient == 0) continue;
            const RealVector u = testing::randomProperCoords(k, rng), v = testing::randomProperCoords(k, rng);
            EXPECT_NEAR(k.relativeProduct(u, v, base), coefficient * k.relativeProduct(u, v, 0), 1e-14)
                << k.charsToString() << " base " << base;
        }
}

} // namespace
} // namespace vorlakine
