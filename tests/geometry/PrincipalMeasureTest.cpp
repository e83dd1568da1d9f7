// Pairs with more than one measure: skew lines of 3-space and planes of 4-space meeting in a
// point, in the three geometries, each moved by a random motion so that no axis is special.
#include <gtest/gtest.h>

#include <cmath>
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

using testing::gentleMotion;

// One expected measure: its size and its kind, -1 for a hyperbolic distance, 0 for a parabolic
// one, 1 for an elliptic one such as an angle.
struct Principal {
    double direct;
    int characteristic;
};

struct Case {
    std::string name;
    CharsVector k;
    std::vector<RealVector> first, second;
    std::vector<Principal> expected;
    double complementary;  // of the first principal measure
};

// With x and y orthogonal unit vectors, weights cos t and sin t give the point at angle t from x
// towards y; cosh t and sinh t do the same for a hyperbolic distance.
RealVector combine(double a, const RealVector& x, double b, const RealVector& y) {
    return sum(x.scaled(a), y.scaled(b));
}

// The second line (plane) turned by the angle given against the first: 0.6 (0.4), or exactly
// perpendicular, where a vector of the first has no projection and the measure is the limit of
// its tilted neighbours.
std::vector<Case> cases(double turn, double planeTurn) {
    const double c6 = std::cos(turn), s6 = std::sin(turn);
    const RealVector e0 = unitVector(4, 0), e1 = unitVector(4, 1), e2 = unitVector(4, 2), e3 = unitVector(4, 3);
    // Hyperbolic: the common perpendicular runs along x3 for 0.9, the second line turned.
    const RealVector foot = combine(std::cosh(0.9), e0, std::sinh(0.9), e3);
    const RealVector along = combine(c6, e1, s6, e2);
    const RealVector f0 = unitVector(5, 0), f1 = unitVector(5, 1), f2 = unitVector(5, 2), f3 = unitVector(5, 3),
                     f4 = unitVector(5, 4);
    const RealVector turned = combine(std::cos(planeTurn), f1, std::sin(planeTurn), f3);
    // The principal measures in increasing order, points first.
    const std::vector<Principal> planes = planeTurn < 0.2 ? std::vector<Principal>{{planeTurn, 1}, {0.2, 1}}
                                                          : std::vector<Principal>{{0.2, 1}, {planeTurn, 1}};
    return {
        {"euclidean skew lines", charsOf({0, 1, 1}), {vectorOf({1, 0, 0, 0}), vectorOf({1, 1, 0, 0})},
         {vectorOf({1, 0, 0, 0.8}), vectorOf({1, c6, s6, 0.8})}, {{0.8, 0}, {turn, 1}}, Measure::infinity},
        {"elliptic skew lines", charsOf({1, 1, 1}), {e0, e1},
         {combine(std::cos(0.3), e0, std::sin(0.3), e2), combine(std::cos(turn), e1, std::sin(turn), e3)},
         {{0.3, 1}, {turn, 1}}, M_PI / 2 - 0.3},
        {"hyperbolic skew lines", charsOf({-1, 1, 1}), {e0, vectorOf({1, 0.5, 0, 0})},
         {foot, combine(std::cosh(0.5), foot, std::sinh(0.5), along)}, {{0.9, -1}, {turn, 1}}, Measure::unmeasurable},
        {"elliptic planes meeting in a point", charsOf({1, 1, 1, 1}), {f0, f1, f2},
         {f0, turned, combine(std::cos(0.2), f2, std::sin(0.2), f4)}, planes, M_PI / 2 - planes[0].direct},
        {"euclidean planes meeting in a point", charsOf({0, 1, 1, 1}), {f0, sum(f0, f1), sum(f0, f2)},
         {f0, sum(f0, turned), sum(f0, combine(std::cos(0.2), f2, std::sin(0.2), f4))}, planes,
         M_PI / 2 - planes[0].direct},
    };
}

std::vector<Case> cases() {
    std::vector<Case> all = cases(0.6, 0.4);
    for (Case& c : cases(M_PI / 2, M_PI / 2)) {
        c.name += " at a right angle";
        all.push_back(std::move(c));
    }
    return all;
}

// A motion keeps relative position only if both lineals undergo the same one, so the caller passes
// one t for both point lists.
std::vector<RealVector> moved(const Transform& t, const std::vector<RealVector>& points) {
    std::vector<RealVector> out;
    const Matrix m = t.getMatrix();
    for (const RealVector& p : points) out.push_back(m * p);
    return out;
}

void expectPrincipal(const Measure& m, const Case& c) {
    // ASSERT leaves this function when the counts differ, which keeps the indexing below within
    // bounds; the caller goes on with its next check.
    ASSERT_EQ(m.principal().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_NEAR(m.principal()[i].getDirect(), c.expected[i].direct, 1e-9) << i;
        EXPECT_EQ(m.principal()[i].getCharacteristic(), c.expected[i].characteristic) << i;
    }
    // The measure's own direct value and kind must be those of its first principal measure.
    EXPECT_NEAR(m.getDirect(), c.expected[0].direct, 1e-9);
    EXPECT_EQ(m.getCharacteristic(), c.expected[0].characteristic);
    // Infinity and unmeasurable are marks rather than lengths, so they are compared exactly and
    // not within a tolerance.
    if (c.complementary == Measure::infinity || c.complementary == Measure::unmeasurable)
        EXPECT_EQ(m.getComplementary(), c.complementary);
    else
        EXPECT_NEAR(m.getComplementary(), c.complementary, 1e-9);
}

TEST(PrincipalMeasure, SkewPairsHaveTheirPrincipalMeasuresWhereverTheyAre) {
    std::mt19937 rng(41);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        for (int trial = 0; trial < 4; ++trial) {
            // The first round uses a Transform made from the signature alone, the other three draw
            // a motion from the generator.
            const Transform t = trial == 0 ? Transform(c.k) : gentleMotion(c.k, rng);
            const Lineal l1(c.k, Matrix::fromColumns(moved(t, c.first)));
            const Lineal l2(c.k, Matrix::fromColumns(moved(t, c.second)));
            SCOPED_TRACE(trial);
            expectPrincipal(measure(l1, l2), c);
            // Swapping the lineals must change neither the values nor their order.
            expectPrincipal(measure(l2, l1), c);
        }
    }
}

// Skew lines at a right angle as a user enters them: points a model normalises, where the
// turned frame's second vector keeps a projection of rounding size unless it is cleared.
TEST(PrincipalMeasure, PerpendicularSkewLinesFromAModelsPoints) {
    struct Geometry {
        const char* name;
        CharsVector k;
        Principal distance;
    };
    const std::vector<Geometry> geometries = {{"euclidean", charsOf({0, 1, 1}), {0.3, 0}},
                                              {"elliptic", charsOf({1, 1, 1}), {std::atan(0.3), 1}},
                                              {"hyperbolic", charsOf({-1, 1, 1}), {std::atanh(0.3), -1}}};
    auto point = [](const CharsVector& k, std::vector<double> x) {
        return Point(k, RealVector(std::move(x))).coordinates();
    };
    for (const Geometry& g : geometries) {
        SCOPED_TRACE(g.name);
        const Lineal l1(g.k, Matrix::fromColumns({point(g.k, {1, -0.5, 0, 0}), point(g.k, {1, 0.5, 0, 0})}));
        const Lineal l2(g.k, Matrix::fromColumns({point(g.k, {1, 0, 0.3, -0.5}), point(g.k, {1, 0, 0.3, 0.5})}));
        for (const Measure& m : {measure(l1, l2), measure(l2, l1)}) {
            ASSERT_EQ(m.principal().size(), 2u);
            EXPECT_NEAR(m.principal()[0].getDirect(), g.distance.direct, 1e-12);
            EXPECT_EQ(m.principal()[0].getCharacteristic(), g.distance.characteristic);
            EXPECT_NEAR(m.principal()[1].getDirect(), M_PI / 2, 1e-12);
            EXPECT_EQ(m.principal()[1].getCharacteristic(), 1);
        }
    }
}

TEST(PrincipalMeasure, AFourthLineListsThem) {
    // This takes the euclidean skew lines by position, so a case put in front of them would break
    // the texts expected below. It is a copy, because the vector returned by cases() is gone after
    // this statement.
    const Case c = cases()[0];
    const Measure m = measure(Lineal(c.k, Matrix::fromColumns(c.first)), Lineal(c.k, Matrix::fromColumns(c.second)));
    EXPECT_EQ(m.toString(), "Direct        : 0.800000\nComplementary : infinity\nCharacteristic: 0 (parabolic)\n"
                            "Principal     : 0.800000 (parabolic), 0.600000 (elliptic)");
    EXPECT_EQ(m.principalText(2), "0.80 (parabolic), 0.60 (elliptic)");
    // A pair with one measure has three lines.
    const Measure single = measure(Lineal(c.k, Matrix::fromColumns({c.first[0]})), Lineal(c.k, Matrix::fromColumns({c.second[0]})));
    // Two points have a single measure, and the list is then empty instead of holding that one
    // value; it has to be read from the measure itself.
    EXPECT_TRUE(single.principal().empty());
    EXPECT_EQ(single.toString().find("Principal"), std::string::npos);
}

// In {-1, -1, -1} the form has two coefficients of each sign: skew lines can have no real
// principal frame, and then nothing is measured, but nothing is a NaN either.
TEST(PrincipalMeasure, NoRealFrameIsUnmeasurable) {
    // The coefficients are the running products of the entries: 1, -1, 1, -1.
    const CharsVector k = charsOf({-1, -1, -1});
    std::mt19937 rng(5);
    // Counts the pairs without a real frame. Without the final check the test could pass without
    // ever having met one.
    int none = 0;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<RealVector> a, b;
        for (int i = 0; i < 2; ++i) a.push_back(testing::randomProperCoords(k, rng));
        for (int i = 0; i < 2; ++i) b.push_back(testing::randomProperCoords(k, rng));
        const Measure m = measure(Lineal(k, Matrix::fromColumns(a)), Lineal(k, Matrix::fromColumns(b)));
        EXPECT_FALSE(std::isnan(m.getDirect()) || std::isnan(m.getComplementary()));
        for (const Measure& p : m.principal()) EXPECT_FALSE(std::isnan(p.getDirect()));
        // Both marks are required, since an unmeasurable value may also come with a defined kind.
        // The principal list must then hold two unmeasurable entries, one for each measure of two
        // lines.
        if (m.getDirect() == Measure::unmeasurable && m.getCharacteristic() == Measure::undefinedCharacteristic) {
            ++none;
            for (const Measure& p : m.principal()) EXPECT_EQ(p.getDirect(), Measure::unmeasurable);
            EXPECT_NE(m.toString().find("unmeasurable (undefined), unmeasurable (undefined)"), std::string::npos);
        }
    }
    EXPECT_GT(none, 0);
}

// The kinds of the principal measures stay within what the space has.
TEST(PrincipalMeasure, KindsBelongToTheSpace) {
    std::mt19937 rng(8);
    for (const CharsVector& k : testing::allSignatures(3)) {
        const bool hyperbolic = testing::hasEntry(k, -1), parabolic = testing::hasEntry(k, 0);
        for (int trial = 0; trial < 10; ++trial) {
            std::vector<RealVector> a{testing::randomProperCoords(k, rng), testing::randomProperCoords(k, rng)};
            std::vector<RealVector> b{testing::randomProperCoords(k, rng), testing::randomProperCoords(k, rng)};
            const Measure m = measure(Lineal(k, Matrix::fromColumns(a)), Lineal(k, Matrix::fromColumns(b)));
            SCOPED_TRACE(k.charsToString());
            for (const Measure& p : m.principal()) {
                EXPECT_FALSE(std::isnan(p.getDirect()));
                if (!hyperbolic) {
                    EXPECT_NE(p.getCharacteristic(), -1);
                }
                if (!hyperbolic && !parabolic) {
                    EXPECT_EQ(p.getCharacteristic(), 1);
                }
            }
        }
    }
}

} // namespace
} // namespace vorlakine
