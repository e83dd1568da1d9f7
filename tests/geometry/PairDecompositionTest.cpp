// The pair decomposition that measures work on, held to the lineals' own join and meet.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"
#include "geometry/MetricKernel.h"
#include "geometry/PairDecomposition.h"

namespace vorlakine {
namespace {

using testing::matricesNear;

// Each coordinate's slot starts at -7, which is no column index. A slot that getAnchors leaves
// alone therefore matches between two lineals but never passes for a column in sameAsFrame.
std::vector<int> anchorsOf(const Lineal& l) {
    std::vector<int> anchors(l.getChars().charsSize() + 1, -7);
    l.getAnchors(anchors.data());
    return anchors;
}

::testing::AssertionResult sameLineal(const Lineal& x, const Lineal& y) {
    // Dimension goes first so that a failure names the plainest difference, before anchors and
    // then entries are compared.
    if (x.dimension() != y.dimension())
        return ::testing::AssertionFailure() << "dimension " << x.dimension() << " against " << y.dimension();
    if (anchorsOf(x) != anchorsOf(y)) return ::testing::AssertionFailure() << "anchors differ";
    // Tolerance zero: it isn't enough that both bases span the same lineal, their columns have to
    // agree in order, sign and value.
    return matricesNear(x.getBasis(), y.getBasis(), 0.0);
}

// The frame as the lineal it stands for: the same anchors and columns.
::testing::AssertionResult sameAsFrame(const Lineal& l, const BasisFrame& f) {
    if (l.dimension() != f.dimension())
        return ::testing::AssertionFailure() << "dimension " << l.dimension() << " against " << f.dimension();
    const std::vector<int> anchors = anchorsOf(l);
    // With no columns the loop is skipped, and two empty parts count as equal once their
    // dimensions agree.
    for (int j = 0; j < f.size(); ++j) {
        // The two sides store the relation in opposite directions: anchors goes from coordinate to
        // column, f.anchor from column to coordinate. If f.anchor(1) is 2, then anchors[2] must be
        // 1.
        if (anchors[f.anchor(j)] != j) return ::testing::AssertionFailure() << "anchor of column " << j;
        for (int r = 0; r < f.coordinates(); ++r)
            if (l.getBasis().get(r, j) != f.column(j)[r]) return ::testing::AssertionFailure() << "column " << j;
    }
    return ::testing::AssertionSuccess();
}

// Pairs of every relative position in every signature of dimension 2 and 3 and a sample of 4:
// through common points or not, with points at infinity and points of integer coordinates,
// where exact zeros and light-like directions occur.
struct Case {
    CharsVector chars;
    Lineal a, b;
};

std::vector<Case> casesIn(const std::vector<CharsVector>& signatures, int trials) {
    // The fixed seed repeats the same pairs for the same signatures and trial count on a given
    // standard library. One draw more or less anywhere below changes the pairs that follow it.
    std::mt19937 rng(71);
    std::uniform_int_distribution<int> small(-2, 2), style(0, 2), dimension(0, 2), shared(0, 2);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    std::vector<Case> all;
    for (const CharsVector& k : signatures) {
        const int n = k.charsSize() + 1;
        auto point = [&] {
            // The style is drawn once per point: 0 gives a proper point, 1 real entries in [-1,
            // 1), 2 integers from -2 to 2. Style 2 rejects nothing, so even the zero vector can
            // turn up.
            const int s = style(rng);
            if (s == 0) return testing::randomProperCoords(k, rng);
            std::vector<double> x(n);
            for (double& e : x) e = s == 1 ? entry(rng) : small(rng);
            return RealVector(x);
        };
        for (int trial = 0; trial < trials; ++trial) {
            std::vector<RealVector> common;
            // The 0 to 2 common points are drawn before either lineal, since both must start from
            // the same ones to be sure of meeting.
            for (int c = shared(rng); c > 0; --c) common.push_back(point());
            auto lineal = [&](int d) {
                // Common points come first and new ones fill up to d + 1. With two in common, d =
                // 0 takes just the first, while d = 2 takes both and draws one more. Independence
                // isn't checked, so the lineal's dimension may fall below d.
                std::vector<RealVector> points(common.begin(), common.begin() + std::min<int>(d + 1, common.size()));
                while (static_cast<int>(points.size()) < d + 1) points.push_back(point());
                return Lineal(k, Matrix::fromColumns(points));
            };
            // n - 1 is the dimension of the whole space. With n = 2, a drawn 2 is cut to 1, so no
            // lineal is asked for more points than there are coordinates.
            const int d1 = std::min(dimension(rng), n - 1), d2 = std::min(dimension(rng), n - 1);
            // Braces evaluate from left to right, so the first lineal draws its points before the
            // second. In the parentheses of a function call that order would be open, and the
            // pairs could differ between compilers.
            all.push_back({k, lineal(d1), lineal(d2)});
        }
    }
    return all;
}

std::vector<Case> cases() {
    std::vector<CharsVector> signatures = testing::allSignatures(2);
    for (const CharsVector& k : testing::allSignatures(3)) signatures.push_back(k);
    for (const std::vector<int>& k : std::vector<std::vector<int>>{{1, 1, 1, 1}, {0, 1, 1, 1}, {-1, 1, 1, 1}, {1, 0, -1, 1}, {-1, -1, 1, 0}})
        signatures.push_back(CharsVector(k));
    return casesIn(signatures, 40);
}

// Random signatures of every space of 2 to 10 coordinates.
std::vector<Case> casesOfEverySize() {
    std::mt19937 rng(73);
    std::uniform_int_distribution<int> kind(-1, 1);
    std::vector<CharsVector> signatures;
    // A signature has one entry fewer than the space has coordinates. Nine dimensions with six
    // signatures each and 20 pairs per signature make 1080 pairs.
    for (int dimension = 1; dimension <= 9; ++dimension)
        for (int s = 0; s < 6; ++s) {
            std::vector<int> k(dimension);
            for (int& c : k) c = kind(rng);
            signatures.push_back(CharsVector(k));
        }
    return casesIn(signatures, 20);
}

::testing::AssertionResult sameFrame(const BasisFrame& x, const BasisFrame& y) {
    // Sizes must agree before y is indexed by x's columns. The coordinate count is taken from x
    // alone, so both frames have to be made for the same space.
    if (x.size() != y.size()) return ::testing::AssertionFailure() << x.size() << " columns against " << y.size();
    for (int j = 0; j < x.size(); ++j) {
        if (x.anchor(j) != y.anchor(j)) return ::testing::AssertionFailure() << "anchor of column " << j;
        for (int r = 0; r < x.coordinates(); ++r)
            if (x.column(j)[r] != y.column(j)[r]) return ::testing::AssertionFailure() << "column " << j;
    }
    return ::testing::AssertionSuccess();
}

TEST(PairDecomposition, JoinAndMeetAreThoseOfTheLineals) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.chars.charsToString());
        Lineal join, meet, ra, rb, ownJoin, ownMeet;
        // The remainders stand between join and meet here, while joinAndMeet takes join and meet
        // side by side. All are Lineals, so a swapped argument would still compile.
        decomposePair(c.a, c.b, join, ra, meet, rb);
        joinAndMeet(c.a, c.b, ownJoin, ownMeet);
        EXPECT_TRUE(sameLineal(join, ownJoin)) << "join";
        EXPECT_TRUE(sameLineal(meet, ownMeet)) << "meet";
    }
}

// The frames the measure works on are the parts decomposePair gives as lineals.
TEST(PairDecomposition, TheMeasuresPartsAreThoseOfTheLinealPair) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.chars.charsToString());
        Lineal join, meet, ra, rb;
        decomposePair(c.a, c.b, join, ra, meet, rb);
        PairDecomposition parts(c.chars.charsSize() + 1);
        decompose(*MetricTable::of(c.chars), c.a, c.b, parts);
        EXPECT_TRUE(sameAsFrame(join, parts.join)) << "join";
        EXPECT_TRUE(sameAsFrame(meet, parts.meet)) << "meet";
        EXPECT_TRUE(sameAsFrame(ra, parts.remainderA)) << "first remainder";
        EXPECT_TRUE(sameAsFrame(rb, parts.remainderB)) << "second remainder";
    }
}

// The engines specialised for 2 ... 9 coordinates decompose as the general engine does.
TEST(PairDecomposition, EverySizeSpecialisedEngineAgreesWithTheGeneralOne) {
    for (const Case& c : casesOfEverySize()) {
        SCOPED_TRACE(c.chars.charsToString());
        const int n = c.chars.charsSize() + 1;
        PairDecomposition fast(n), general(n);
        decompose(*MetricTable::of(c.chars), c.a, c.b, fast);
        // The last argument is the sole difference between the two calls. As sameFrame compares
        // without tolerance, both paths must arrive at equal doubles, not merely close ones.
        decompose(*MetricTable::of(c.chars), c.a, c.b, general, true);
        EXPECT_TRUE(sameFrame(fast.join, general.join)) << "join";
        EXPECT_TRUE(sameFrame(fast.meet, general.meet)) << "meet";
        EXPECT_TRUE(sameFrame(fast.remainderA, general.remainderA)) << "first remainder";
        EXPECT_TRUE(sameFrame(fast.remainderB, general.remainderB)) << "second remainder";
    }
}

} // namespace
} // namespace vorlakine
