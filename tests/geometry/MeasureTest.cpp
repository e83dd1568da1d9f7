/*
 * Checks measures in two layers: first the step from a squared cosine and a squared sine to a
 * direct value, a complementary value and a characteristic, then the measure of whole lineals
 * spanned by points. Fixed coordinates are compared with values known in advance through
 * expectMeasure. Random lineals have no such values, so they are held to what must be true of
 * them: symmetry, the right angle made by the two elliptic values, and invariance under motions.
 * Each random test seeds its own generator and so repeats alone. The last tests cover the texts,
 * and one of them changes the locale of the whole process and must put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"
#include "geometry/Measure.h"
#include "geometry/Transform.h"

namespace vorlakine {
namespace {

// Only the decimal point is replaced; the inherited grouping adds no separators, so a stream using
// this facet writes 0.25 as 0,25. The locale built from it owns the facet and deletes it.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

using testing::charsOf;
using testing::columnsOf;
using testing::vectorOf;

constexpr double inf = Measure::infinity;
constexpr double undef = Measure::undefined;
constexpr double unmeas = Measure::unmeasurable;

// The characteristic is 1 for elliptic, 0 for parabolic, -1 for hyperbolic and -2 for undefined.
// The tables fill the fields by position, and the compiler would not notice if the two values were
// exchanged.
struct Expected {
    double direct, complementary;
    int characteristic;
};

// The tolerance is absolute and applies to the markers too, while the characteristic must match
// exactly. A tolerance of 0 asks for equal values.
void expectMeasure(const Measure& m, const Expected& e, double tolerance = 1e-12) {
    EXPECT_NEAR(m.getDirect(), e.direct, tolerance);
    EXPECT_NEAR(m.getComplementary(), e.complementary, tolerance);
    EXPECT_EQ(m.getCharacteristic(), e.characteristic);
}

// A default measure equals that of two coinciding lineals: the direct value is 0 and only the
// complementary one is undefined.
TEST(Measure, DefaultIsUndefined) { expectMeasure(Measure(), {0.0, undef, -2}, 0); }

// The rows are built on the relation between a and b. A sum of 1 gives an angle whose squared
// cosine is a; an a of 1 gives a distance whose square is b, so 25 becomes 5; a difference of 1
// gives a hyperbolic distance whose squared cosh is the larger. Exchanging a and b exchanges the
// two values. In the tie of 0.75 and 0.5, the sum misses 1 by 0.25 and so does a.
TEST(Measure, RelationOfTheSquaredCosineAndSineDecides) {
    const double c = std::cos(0.7), s = std::sin(0.7);
    const double ch = std::cosh(1.0), sh = std::sinh(1.0);
    struct Case {
        double a, b;
        Expected expected;
    } cases[] = {
        {1.0, 0.0, {0.0, undef, -2}},
        {1.0 + 1e-29, -1e-29, {0.0, undef, -2}},
        {0.0, 1.0, {undef, 0.0, -2}},
        {0.0, 0.0, {inf, inf, -1}},
        {5.0, 0.0, {0.0, undef, -2}},
        {c * c, s * s, {0.7, M_PI / 2 - 0.7, 1}},
        {1.0, 25.0, {5.0, inf, 0}},
        {25.0, 1.0, {inf, 5.0, 0}},
        {ch * ch, sh * sh, {1.0, unmeas, -1}},
        {sh * sh, ch * ch, {unmeas, 1.0, -1}},
        // 1e-28 itself is not near zero; a + b - 1 rounds to 0 and elliptic wins the tie.
        {1.0, 1e-28, {1e-14, M_PI / 2 - 1e-14, 1}},
        // Ties keep the earlier relation: elliptic before parabolic, and before equality.
        {0.75, 0.5, {std::atan2(std::sqrt(0.5), std::sqrt(0.75)), std::atan2(std::sqrt(0.75), std::sqrt(0.5)), 1}},
        {std::numeric_limits<double>::quiet_NaN(), 0.5, {0.0, undef, -2}},
        {0.5, std::numeric_limits<double>::quiet_NaN(), {0.0, undef, -2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "a=" << k.a << " b=" << k.b);
        expectMeasure(Measure(k.a, k.b), k.expected);
    }
}

Lineal lineal(const CharsVector& k, std::initializer_list<RealVector> points) {
    return Lineal(k, Matrix::fromColumns(std::vector<RealVector>(points)));
}

TEST(Measure, MeasuresPointsLinesAndPlanesOfEachGeometry) {
    // The first entry sets the kind of distance between points. The second is 1 in all three
    // planes, so lines through a proper point make an elliptic angle in each of them.
    const CharsVector elliptic = charsOf({1, 1}), euclidean = charsOf({0, 1}), hyperbolic = charsOf({-1, 1});
    const double c = std::cos(0.7), s = std::sin(0.7);
    // Coordinates are homogeneous: in the Euclidean plane (1, 3, 4) lies at 3 and 4 along the axes
    // from o, hence at distance 5. The line through o and (1, 1, 0) is the first axis, so (1, 2,
    // 3) is 3 away from it. The two parallels share only the ideal point (0, 1, 0) and give their
    // distance of 1, not an angle.
    const RealVector o = vectorOf({1, 0, 0});
    struct Case {
        const char* name;
        Lineal l1, l2;
        Expected expected;
    } cases[] = {
        {"elliptic points", lineal(elliptic, {o}), lineal(elliptic, {vectorOf({c, s, 0})}), {0.7, M_PI / 2 - 0.7, 1}},
        {"elliptic lines", lineal(elliptic, {o, vectorOf({0, 1, 0})}), lineal(elliptic, {o, vectorOf({0, c, s})}),
         {0.7, M_PI / 2 - 0.7, 1}},
        {"euclidean points", lineal(euclidean, {o}), lineal(euclidean, {vectorOf({1, 3, 4})}), {5.0, inf, 0}},
        {"euclidean point and line", lineal(euclidean, {vectorOf({1, 2, 3})}),
         lineal(euclidean, {o, vectorOf({1, 1, 0})}), {3.0, inf, 0}},
        {"euclidean lines", lineal(euclidean, {o, vectorOf({1, 1, 0})}), lineal(euclidean, {o, vectorOf({1, c, s})}),
         {0.7, M_PI / 2 - 0.7, 1}},
        {"euclidean parallels", lineal(euclidean, {o, vectorOf({1, 1, 0})}),
         lineal(euclidean, {vectorOf({1, 0, 1}), vectorOf({1, 1, 1})}), {1.0, inf, 0}},
        {"hyperbolic points", lineal(hyperbolic, {o}), lineal(hyperbolic, {vectorOf({std::cosh(1.0), std::sinh(1.0), 0})}),
         {1.0, unmeas, -1}},
        {"same point", lineal(elliptic, {vectorOf({c, s, 0})}), lineal(elliptic, {vectorOf({c, s, 0})}), {0.0, undef, -2}},
        {"point in line", lineal(euclidean, {vectorOf({1, 2, 0})}), lineal(euclidean, {o, vectorOf({1, 1, 0})}),
         {0.0, undef, -2}},
        {"different spaces", lineal(elliptic, {o}), lineal(euclidean, {o}), {0.0, undef, -2}},
    };
    // A lineal inside the other and lineals of different spaces both give the default measure,
    // without an exception.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        expectMeasure(measure(k.l1, k.l2), k.expected, 1e-9);
        expectMeasure(measure(k.l2, k.l1), k.expected, 1e-9);
    }
}

// Orthogonal remainders: the right angle of the tilted neighbours, not an undefined measure.
TEST(Measure, ExactlyPerpendicularPairsAreRightAngles) {
    const CharsVector plane = charsOf({1, 1});
    struct Case {
        const char* name;
        Lineal l1, l2;
    } cases[] = {
        {"elliptic lines", lineal(plane, {vectorOf({1, 0, 0}), vectorOf({0, 1, 0})}),
         lineal(plane, {vectorOf({1, 0, 0}), vectorOf({0, 0, 1})})},
        {"elliptic polar points", lineal(plane, {vectorOf({1, 0, 0})}), lineal(plane, {vectorOf({0, 1, 0})})},
        {"euclidean lines", lineal(charsOf({0, 1}), {vectorOf({1, 0, 0}), vectorOf({1, 1, 0})}),
         lineal(charsOf({0, 1}), {vectorOf({1, 0, 0}), vectorOf({1, 0, 1})})},
        {"hyperbolic lines", lineal(charsOf({-1, 1}), {vectorOf({1, 0, 0}), vectorOf({1, 0.5, 0})}),
         lineal(charsOf({-1, 1}), {vectorOf({1, 0, 0}), vectorOf({1, 0, 0.5})})},
        {"euclidean line and plane", lineal(charsOf({0, 1, 1}), {vectorOf({1, 0, 0, 0}), vectorOf({1, 0, 0, 1})}),
         lineal(charsOf({0, 1, 1}), {vectorOf({1, 0, 0, 0}), vectorOf({1, 1, 0, 0}), vectorOf({1, 0, 1, 0})})},
        {"elliptic planes", lineal(charsOf({1, 1, 1}), {unitVector(4, 0), unitVector(4, 1), unitVector(4, 2)}),
         lineal(charsOf({1, 1, 1}), {unitVector(4, 0), unitVector(4, 1), unitVector(4, 3)})},
    };
    // One expectation serves every row, since the lines and planes meet in proper points and the
    // two polar points are a quarter turn apart.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        expectMeasure(measure(k.l1, k.l2), {M_PI / 2, 0.0, 1}, 1e-12);
        expectMeasure(measure(k.l2, k.l1), {M_PI / 2, 0.0, 1}, 1e-12);
    }
}

struct RandomPair {
    Lineal l1, l2;
};

// Two lineals of the same dimension through one common point, so that their remainders are
// single vectors and the measure is one angle or distance (skew lines have two).
RandomPair randomPair(const CharsVector& k, int points1, int points2, std::mt19937& rng, bool common = true) {
    std::vector<RealVector> a, b;
    // Single points get no common point: two of them would coincide and their measure would be 0
    // whatever the code does. The copy makes the shared column equal in both lineals to the last
    // bit.
    if (common && points1 > 1 && points2 > 1) {
        a.push_back(testing::randomProperCoords(k, rng));
        b.push_back(a.back());
    }
    while (static_cast<int>(a.size()) < points1) a.push_back(testing::randomProperCoords(k, rng));
    while (static_cast<int>(b.size()) < points2) b.push_back(testing::randomProperCoords(k, rng));
    return {Lineal(k, Matrix::fromColumns(a)), Lineal(k, Matrix::fromColumns(b))};
}

void expectSymmetric(const CharsVector& k, int points, std::mt19937& rng) {
    const RandomPair pair = randomPair(k, points, points, rng);
    const Measure forth = measure(pair.l1, pair.l2), back = measure(pair.l2, pair.l1);
    SCOPED_TRACE(k.charsToString() + " points " + std::to_string(points));
    EXPECT_EQ(forth.getCharacteristic(), back.getCharacteristic());
    // The allowance grows with the value and stays near 1e-9 for small ones: a distance of 5 may
    // differ by 6e-9.
    EXPECT_NEAR(forth.getDirect(), back.getDirect(), 1e-9 * (1 + std::fabs(forth.getDirect())));
    EXPECT_NEAR(forth.getComplementary(), back.getComplementary(), 1e-9 * (1 + std::fabs(forth.getComplementary())));
}

// The generator is passed on by reference, so the repeated 3 draws three different pairs of
// planes.
TEST(Measure, IsSymmetricInEverySignature) {
    std::mt19937 rng(3);
    // Planes of 3-space meet in a line, found through a longer chain of reductions.
    for (const CharsVector& k : testing::allSignatures(3))
        for (int points : {1, 2, 3, 3, 3}) expectSymmetric(k, points, rng);
}

TEST(Measure, EllipticDirectAndComplementaryMakeARightAngle) {
    std::mt19937 rng(17);
    const CharsVector k = charsOf({1, 1, 1});
    // Sizes count spanning points, so the pair of 2 and 3 is a line and a plane through one common
    // point.
    for (auto sizes : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 2}, std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 3}})
        for (int trial = 0; trial < 5; ++trial) {
            const RandomPair pair = randomPair(k, sizes.first, sizes.second, rng);
            const Measure m = measure(pair.l1, pair.l2);
            // Any other kind may carry a marker in place of a value, and the sum below would then
            // mean nothing.
            ASSERT_EQ(m.getCharacteristic(), 1) << sizes.first << " " << sizes.second;
            EXPECT_NEAR(m.getDirect() + m.getComplementary(), M_PI / 2, 1e-12);
        }
}

// Motions keep distances of points and angles of lines in every signature.
TEST(Measure, IsKeptByMotions) {
    std::mt19937 rng(23);
    for (const CharsVector& k : testing::allSignatures(3))
        for (int points : {1, 2}) {
            const RandomPair pair = randomPair(k, points, points, rng);
            const Transform t = testing::randomMotion(k, rng);
            const Measure before = measure(pair.l1, pair.l2);
            // Both lineals take the same motion; moving only one would change the measure between
            // them.
            const Measure after = measure(transformLineal(t, pair.l1), transformLineal(t, pair.l2));
            SCOPED_TRACE(k.charsToString() + " points " + std::to_string(points));
            EXPECT_EQ(before.getCharacteristic(), after.getCharacteristic());
            EXPECT_NEAR(before.getDirect(), after.getDirect(), 1e-8 * (1 + std::fabs(before.getDirect())));
        }
}

TEST(Measure, TextsNameTheSpecialValues) {
    EXPECT_EQ(Measure::valueText(1e14), "infinity");
    EXPECT_EQ(Measure::valueText(-2.0), "undefined");
    EXPECT_EQ(Measure::valueText(-1.0), "unmeasurable");
    EXPECT_EQ(Measure::valueText(0.7), "0.700000");
    // Only particular negative numbers are markers; others print as they are.
    EXPECT_EQ(Measure::valueText(-0.5), "-0.500000");
    EXPECT_EQ(Measure::valueText(12345.0), "12345.000000");
    EXPECT_EQ(Measure(1.0, 25.0).characteristicText(), "0 (parabolic)");
    EXPECT_EQ(Measure(0.0, 0.0).characteristicText(), "-1 (hyperbolic)");
    EXPECT_EQ(Measure().characteristicText(), "undefined");
    const double c = std::cos(0.7), s = std::sin(0.7);
    // The complementary text is the right angle less the direct value, 1.570796 - 0.7, to six
    // decimals.
    EXPECT_EQ(Measure(c * c, s * s).toString(),
              "Direct        : 0.700000\nComplementary : 0.870796\nCharacteristic: 1 (elliptic)");
    EXPECT_EQ(Measure().toString(), "Direct        : 0.000000\nComplementary : undefined\nCharacteristic: undefined");
}

TEST(Measure, TextIgnoresTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale may overwrite the string the pointer leads to.
    const std::string saved = previous ? previous : "C";
    // A failure here leaves the test with nothing to restore, since setlocale changes nothing when
    // it returns null.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "LOCPATH must hold de_DE.UTF-8";
    // A stream locale with a decimal comma, as a program that adopted the user's locale has.
    std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    // By now both the C locale and the global stream locale use a comma, so formatting through
    // either would show it.
    const std::string text = Measure::valueText(0.25);
    std::locale::global(std::locale::classic());
    // This has to come last: making the classic locale global also sets the C locale to "C", which
    // would undo an earlier restore.
    std::setlocale(LC_ALL, saved.c_str());
    // The check waits until both locales are back, so that a failure cannot leak them into other
    // tests.
    EXPECT_EQ(text, "0.250000");
}

} // namespace
} // namespace vorlakine
