// A set of points spans the same lineal in any order, and two lineals meet in as many
// dimensions as they have together less those of their join, in mixed signatures above all,
// where a direction can be light-like and a unit basis vector large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"

namespace vorlakine {
namespace {

using testing::charsOf;

std::vector<RealVector> vectorsOf(const std::vector<std::vector<double>>& values) {
    std::vector<RealVector> vectors;
    for (const std::vector<double>& v : values) vectors.emplace_back(v);
    return vectors;
}

Lineal spanOf(const CharsVector& k, const std::vector<RealVector>& points) {
    return Lineal(k, Matrix::fromColumns(points));
}

double largestEntry(const RealVector& v) {
    double m = 0.0;
    for (double x : v.values()) m = std::max(m, std::fabs(x));
    return m;
}

// v lies in l: what l leaves of it is rounding against v's own entries.
bool liesIn(const Lineal& l, const RealVector& v) {
    RealVector along, rest;
    l.decompose(v, along, rest);
    return largestEntry(rest) <= 1e-7 * largestEntry(v);
}

// The same dimension and specification, and every basis vector of each in the other.
::testing::AssertionResult sameLineal(const Lineal& x, const Lineal& y) {
    if (x.dimension() != y.dimension() || x.specification().charsToString() != y.specification().charsToString())
        return ::testing::AssertionFailure() << "dimension " << x.dimension() << " " << x.specification().charsToString()
                                             << " against " << y.dimension() << " " << y.specification().charsToString();
    for (int j = 0; j <= x.dimension(); ++j)
        if (!liesIn(y, x.basisVector(j))) return ::testing::AssertionFailure() << "basis vector " << j << " of the first";
    for (int j = 0; j <= y.dimension(); ++j)
        if (!liesIn(x, y.basisVector(j))) return ::testing::AssertionFailure() << "basis vector " << j << " of the second";
    return ::testing::AssertionSuccess();
}

std::string text(const std::vector<RealVector>& points) {
    std::string s;
    char number[32];
    for (const RealVector& p : points) {
        s += "(";
        for (int i = 0; i < p.length(); ++i) {
            std::snprintf(number, sizeof number, "%.17g", p.vectorGet(i));
            s += (i ? ", " : "") + std::string(number);
        }
        s += ") ";
    }
    return s;
}

// Every order of the points against the first: the same lineal, tangent to the absolute or not
// alike. A span tangent to the absolute keeps a part of it that has a unit basis, the same in
// dimension and specification, but which part depends on the points taken first. Returns the
// lineal of the points as given.
Lineal expectSameInEveryOrder(const CharsVector& k, const std::vector<RealVector>& points) {
    const Lineal given = spanOf(k, points);
    const bool tangent = spanTouchesAbsolute(k, Matrix::fromColumns(points));
    std::vector<int> order(points.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    while (std::next_permutation(order.begin(), order.end())) {
        std::vector<RealVector> reordered;
        for (int i : order) reordered.push_back(points[i]);
        std::string named;
        for (int i : order) named += std::to_string(i);
        const Lineal l = spanOf(k, reordered);
        if (tangent) {
            EXPECT_EQ(l.dimension(), given.dimension()) << k.charsToString() << " order " << named << ": " << text(points);
            EXPECT_EQ(l.specification().charsToString(), given.specification().charsToString())
                << k.charsToString() << " order " << named << ": " << text(points);
        } else {
            EXPECT_TRUE(sameLineal(l, given)) << k.charsToString() << " order " << named << ": " << text(points);
        }
        EXPECT_EQ(spanTouchesAbsolute(k, Matrix::fromColumns(reordered)), tangent)
            << k.charsToString() << " order " << named << ": " << text(points);
    }
    return given;
}

// Sets that spanned different lineals in different orders: residuals null one by one whose sum
// is not, a plane tangent to the absolute, a point depending on three others whose residual
// came out of rounding blown up by a large unit vector.
TEST(SpanOrder, SetsThatDependedOnTheirOrder) {
    struct Case {
        const char* name;
        CharsVector k;
        std::vector<std::vector<double>> points;
        int dimension;
        bool tangent;
    } cases[] = {
        {"null residuals spanning a plane", charsOf({1, -1, 1}), {{1, 0, 0, 0}, {1, 1, 0, 1}, {1, 1, 1, 0}}, 2, false},
        {"two points on the absolute", charsOf({-1, 1}), {{1, 1, 0}, {1, -1, 0}}, 1, false},
        {"a plane tangent to the absolute", charsOf({1, -1, 1}), {{2, -1, 0, -1}, {1, 2, 2, -1}, {-1, -1, 0, 2}}, 1, true},
        {"a line tangent to the absolute", charsOf({1, 1, 1, -1}), {{1, -1, 2, -2, 1}, {0, 0, 1, -1, 1}}, 0, true},
        {"lattice points of a plane", charsOf({1, 1, 1, -1}), {{-2, 1, -2, 1, 1}, {-2, -2, 2, 1, 1}, {0, 1, 0, -2, 2}}, 2, false},
        {"lattice points of a plane tangent to the absolute", charsOf({-1, 1, 0}),
         {{-1, -1, 1, -1}, {1, -2, -1, -2}, {0, 1, 0, 2}, {0, 2, 0, 1}}, 1, true},
        {"a repeated point and a multiple", charsOf({1, -1, 1}),
         {{0.53493295285275255, 1.3084442058270176, -0.99908417046116771, 0.0032131205985062783}, {1, 0, 0, 0}, {1, 0, 0, 0},
          {0.18366132991717732, 0.45751357821495425, -0.34934204433783722, 0.0011235070595384102}},
         1, false},
        {"a point depending on three others", charsOf({1, -1, 1}),
         {{0.50954458890523169, 0.26252385490783903, 0.63567164013420907, 0.59471542298157032},
          {-0.91500498575644018, 0.86451829344078401, 0.54470818529486498, 0.92395611351006712},
          {-0.74242140776616417, 0.040241108730045383, -0.45573424962864362, -0.231856809126187},
          {0.28553405945180477, -0.79641394944018606, -0.8342875624194408, -1.0735742424207342}},
         2, false},
        {"proper points, one depending on the others", charsOf({1, -1, 1}),
         {{1, 0.24142842810027931, 0.24971063847134684, -0.01204142839481262},
          {1, -0.13402937194935452, 0.17274047889366539, -0.1049653175421788},
          {1, -0.11681618795218671, 0.087015791472527082, 0.20650787743344629},
          {-1.3751354989271749, -0.055377278397700624, -0.28629390493376222, 0.083698464608635656}},
         2, false},
        {"a point depending on three others in 4-space", charsOf({1, 1, 1, -1}),
         {{0.21776969530619938, -0.4636708154804231, 0.87638966573556676, -0.61964736372187468, -0.95672863342506453},
          {-0.10302730920072389, 0.17529889364326667, -0.44280947766822065, 0.51777795195681331, -0.87113026627020451},
          {-0.35496763902630601, -0.10233773449065531, 0.89730235579102846, -0.73160386336678307, -0.70841106955357436},
          {0.035757478674149065, 0.057357175743999608, -0.25221813492921019, 0.2421824362283953, -0.084915146486233911}},
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RealVector> points = vectorsOf(c.points);
        const Lineal l = expectSameInEveryOrder(c.k, points);
        EXPECT_EQ(l.dimension(), c.dimension);
        EXPECT_EQ(spanTouchesAbsolute(c.k, Matrix::fromColumns(points)), c.tangent);
    }
}

std::vector<CharsVector> mixedSignatures() {
    return {charsOf({1, 1, 1, -1}), charsOf({1, -1, 1}), charsOf({-1, 1, -1})};
}

// Coordinates of the three kinds a user gives: anywhere (ideal points included), proper points
// near the origin, small integers.
struct PointSource {
    const char* name;
    std::function<RealVector(const CharsVector&, std::mt19937&)> point;
    bool lattice;
};

std::vector<PointSource> pointSources() {
    auto anywhere = [](const CharsVector& k, std::mt19937& rng) {
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        std::vector<double> x(k.charsSize() + 1);
        for (double& e : x) e = u(rng);
        return RealVector(x);
    };
    auto lattice = [](const CharsVector& k, std::mt19937& rng) {
        std::uniform_int_distribution<int> u(-2, 2);
        std::vector<double> x(k.charsSize() + 1, 0.0);
        while (std::all_of(x.begin(), x.end(), [](double e) { return e == 0.0; }))
            for (double& e : x) e = u(rng);
        return RealVector(x);
    };
    return {{"anywhere", anywhere, false}, {"proper", testing::randomProperCoords, false}, {"lattice", lattice, true}};
}

// Three points and a fourth: another lattice point, or a combination of the three. combined is
// false where only three points in general position are asked for besides the lattice points.
void expectRandomSetsSameInEveryOrder(const CharsVector& k, int sets, bool combined, std::mt19937& rng,
                                      bool latticeOnly = false) {
    // Weights away from 0: a point of nearly no weight makes the others nearly dependent, which
    // no rank decides alike in every order.
    std::uniform_real_distribution<double> size(0.25, 1.0);
    std::bernoulli_distribution negative(0.5);
    auto weight = [&](std::mt19937& r) { return negative(r) ? -size(r) : size(r); };
    for (const PointSource& source : pointSources()) {
        if (latticeOnly && !source.lattice) continue;
        SCOPED_TRACE(source.name);
        for (int s = 0; s < sets; ++s) {
            std::vector<RealVector> points;
            for (int i = 0; i < 3; ++i) points.push_back(source.point(k, rng));
            if (source.lattice)
                points.push_back(source.point(k, rng));
            else if (combined)
                points.push_back(sum(sum(points[0].scaled(weight(rng)), points[1].scaled(weight(rng))),
                                     points[2].scaled(weight(rng))));
            const Lineal l = expectSameInEveryOrder(k, points);
            // What a span loses, it loses to the absolute.
            if (!spanTouchesAbsolute(k, Matrix::fromColumns(points))) {
                EXPECT_EQ(l.dimension() + 1, coordinateRank(Matrix::fromColumns(points))) << text(points);
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(SpanOrder, RandomSetsInMixedSignatures) {
    std::mt19937 rng(41);
    for (const CharsVector& k : mixedSignatures()) {
        SCOPED_TRACE(k.charsToString());
        expectRandomSetsSameInEveryOrder(k, 600, true, rng);
    }
}

// In signatures with a parabolic entry, lattice points (light-like lines, residuals that occupy a
// coordinate infinitely more significant than the base they need) and points in general position.
// A real point that depends on three others is left out there: where the point taken first is
// nearly null, its large unit vector leaves the plane of the first three points only as exact
// as 1e-8, and with it which points lie in the plane.
TEST(SpanOrder, RandomSetsInEverySignatureOfThreeDimensions) {
    std::mt19937 rng(43);
    for (const CharsVector& k : testing::allSignatures(3)) {
        SCOPED_TRACE(k.charsToString());
        expectRandomSetsSameInEveryOrder(k, 100, !testing::hasEntry(k, 0), rng);
    }
}

// Lattice points of signatures with a parabolic entry: a plane tangent to the absolute whose one
// light-like direction occupies coordinate 0 kept a line where the points that came first left
// residuals that each occupy it, and only a point in another order.
TEST(SpanOrder, RandomLatticeSetsInSignaturesWithAParabolicEntry) {
    std::mt19937 rng(7);
    for (const CharsVector& k : testing::allSignatures(3)) {
        if (!testing::hasEntry(k, 0)) continue;
        SCOPED_TRACE(k.charsToString());
        expectRandomSetsSameInEveryOrder(k, 600, false, rng, true);
    }
}

// Planes through the line of c1 and c2 meet in that line and span a space of one dimension more.
::testing::AssertionResult meetInTheirLine(const CharsVector& k, const std::vector<RealVector>& c) {
    const Lineal a = spanOf(k, {c[0], c[1], c[2]}), b = spanOf(k, {c[0], c[1], c[3]});
    if (a.dimension() != 2 || b.dimension() != 2) return ::testing::AssertionSuccess() << "not two planes";
    Lineal join, meet;
    joinAndMeet(a, b, join, meet);
    if (meet.dimension() != a.dimension() + b.dimension() - join.dimension() || meet.dimension() != 1 ||
        join.dimension() != 3 || !liesIn(meet, c[0]) || !liesIn(meet, c[1]))
        return ::testing::AssertionFailure() << "join " << join.dimension() << " meet " << meet.dimension() << ": "
                                             << text(c);
    return ::testing::AssertionSuccess();
}

// Pairs whose meet came out a point: the common line nearly tangent to the absolute gives the
// planes unit vectors with large entries, which multiply the rounding of a common vector.
TEST(SpanOrder, PlanesThatMetInAPoint) {
    struct Case {
        CharsVector k;
        std::vector<std::vector<double>> points;  // c1, c2 and one more point of each plane
    } cases[] = {
        {charsOf({1, 1, 1, -1}),
         {{-0.79875431479440162, -0.62300522038869799, -0.4816744380107052, 0.88083377290949794, 0.48068805196990239},
          {0.30779291197081893, -0.043982684123601734, -0.44073130156608276, 0.46373087166429405, 0.59932067184306481},
          {0.29484392660276448, -0.67626348597698493, 0.95636110096443372, 0.34244536927207614, 0.49697551877814528},
          {-0.66335435803665121, -0.14589553930304966, 0.2172917092254254, -0.82399151707045259, 0.48952816736249938}}},
        {charsOf({1, 1, 1, -1}),
         {{0.24561814833030371, 0.95057563103141973, 0.46073569357016164, -0.76774965926946248, 0.19881494700567437},
          {-0.49740883194428454, -0.90375471023529663, -0.18981865013611099, -0.16870950602192858, -0.8859282090852949},
          {-0.13508180783628831, 0.54507122961390819, -0.98078688219547594, -0.68778567887736841, -0.28641572964946049},
          {-0.31358098152005243, -0.93905770328724281, 0.12190480767796763, -0.93801205669641696, -0.92149970728787145}}},
        {charsOf({1, 1, 1, -1}),
         {{1, -0.094575909398920133, 0.12567513011406267, 0.16155631775389701, 0.029551138833648474},
          {1, -0.12525743343360488, -0.065325543867333066, 0.13644614710806552, 0.15389071328537038},
          {1, -0.14370028116277722, -0.12394423110933667, -0.1468375944894644, 0.0048860748018354537},
          {1, 0.076708848726103895, 0.20622488864144661, -0.14474718614054136, 0.18724284646764416}}},
        {charsOf({1, 1, 1, -1}),
         {{1, -0.00080885922896716705, -0.052730603617220227, 0.050290098846913468, 0.054712593004154167},
          {1, 0.1266776362038213, -0.22087431213866604, -0.20816182669694949, -0.10932817836980667},
          {1, 0.14854991344987045, 0.10871386149139187, -0.089910639077866353, -0.20130301120783431},
          {1, 0.073060252194550937, -0.037743064103395112, 0.17591402642417536, 0.18745946874715425}}},
        {charsOf({1, -1, 1}),
         {{-0.55281888841223359, -0.73944614095543559, 0.044593314731832923, -0.43192055407643482},
          {-0.34078557811446131, 0.81620543208175778, 0.52814732405255582, -0.99095110467742242},
          {0.70377898282529228, -0.45744726715080808, -0.98305304383479886, -0.73593957647323083},
          {-0.66914148067117452, -0.39886733137472341, -0.67048929304323379, 0.8811049553410859}}},
        {charsOf({1, -1, 1}),
         {{1, -0.056159011076399423, -0.22338349028838789, -0.06362871741950421},
          {1, 0.12455584575136835, 0.20756836806124601, 0.16644664327765435},
          {1, 0.14851245874938973, -0.01324600774764742, -0.13152097519292874},
          {1, -0.10988943588113273, 0.16868338208104361, -0.12649900365645678}}},
        {charsOf({-1, 1, -1}),
         {{-0.037707312104352297, -0.16716117808070641, -0.12347681909342878, 0.032771274925017302},
          {-0.65473974499108878, -0.81072841457690792, 0.10609708609903801, 0.2920946908539106},
          {-0.82342593867880565, -0.66493778779509793, 0.43677138273962046, -0.78944324152656109},
          {0.83929362772237504, 0.29581724704127987, 0.05826325862417514, -0.36413108437918196}}},
        {charsOf({-1, 1, -1}),
         {{-0.36297094675386454, 0.54785611411117019, -0.13882000109841919, -0.9562880983072084},
          {0.77192434486015316, -0.36081190134023489, -0.84997986472641363, 0.10788601914413221},
          {-0.76964746020252817, 0.44827605700814921, 0.70791950261300318, 0.14223791880958081},
          {0.75246065738708756, -0.27650648091678387, -0.1542506066403081, -0.015999295893022514}}},
        {charsOf({-1, 1, -1}),
         {{1, -0.1917784034193758, 0.092127427112845439, -0.029394624995657981},
          {1, 0.024740003482152884, -0.040901101889452285, -0.0061538406647367316},
          {1, -0.11596774108829128, 0.23834383859135772, -0.1937567101623632},
          {1, -0.14632720395806553, 0.20575805333439201, 0.18651768943132752}}},
        {charsOf({-1, 1, -1}),
         {{1, -0.12727840957900077, -0.22425089416407143, -0.061051923752300563},
          {1, 0.065418230426510848, 0.075054484776844343, 0.23537073287050853},
          {1, -0.13569374112372284, -0.015341430716266896, 0.15085893446607962},
          {1, -0.09807654517312922, 0.18559030980090624, -0.12286833446466158}}},
    };
    for (const Case& c : cases) EXPECT_TRUE(meetInTheirLine(c.k, vectorsOf(c.points)));
}

void expectRandomPlanesMeetInTheirLine(const CharsVector& k, int pairs, std::mt19937& rng) {
    for (const PointSource& source : pointSources()) {
        if (source.lattice) continue;
        SCOPED_TRACE(source.name);
        for (int p = 0; p < pairs; ++p) {
            std::vector<RealVector> c;
            for (int i = 0; i < 4; ++i) c.push_back(source.point(k, rng));
            ASSERT_TRUE(meetInTheirLine(k, c));
        }
    }
}

TEST(SpanOrder, RandomPlanesInMixedSignaturesMeetInTheirLine) {
    std::mt19937 rng(47);
    for (const CharsVector& k : mixedSignatures()) {
        SCOPED_TRACE(k.charsToString());
        expectRandomPlanesMeetInTheirLine(k, 8000, rng);
    }
}

TEST(SpanOrder, RandomPlanesInEverySignatureOfThreeDimensionsMeetInTheirLine) {
    std::mt19937 rng(53);
    for (const CharsVector& k : testing::allSignatures(3)) {
        SCOPED_TRACE(k.charsToString());
        expectRandomPlanesMeetInTheirLine(k, 400, rng);
    }
}

} // namespace
} // namespace vorlakine
