// Measures in degenerate metrics (a parabolic entry) with hyperbolic entries: the same for every
// basis of the two lineals, and the closed forms of pairs whose answer is known from the levels
// of the metric, evaluated in 113-bit arithmetic from the coordinates the lineals are spanned by.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"
#include "geometry/Measure.h"

namespace vorlakine {
namespace {

using testing::charsOf;
using Wide = __float128;
using Points = std::vector<RealVector>;

using testing::sameMeasure;

// The bases a user can give one lineal: its points in the order given, in the reverse order, and
// combinations of them (each point weighted most, the others a little).
std::vector<Lineal> basesOf(const CharsVector& k, const Points& points, std::mt19937& rng) {
    std::uniform_real_distribution<double> weight(0.3, 2.0), other(-0.5, 0.5);
    const Points reversed(points.rbegin(), points.rend());
    Points combined;
    for (std::size_t i = 0; i < points.size(); ++i) {
        RealVector x = points[points.size() - 1 - i].scaled(weight(rng));
        for (std::size_t j = 0; j < points.size(); ++j)
            if (j != points.size() - 1 - i) x = sum(x, points[j].scaled(other(rng)));
        combined.push_back(x);
    }
    return {Lineal(k, Matrix::fromColumns(points)), Lineal(k, Matrix::fromColumns(reversed)),
            Lineal(k, Matrix::fromColumns(combined))};
}

// The coefficient of coordinate i relative to coordinate 0.
int weightOf(const CharsVector& k, int i) { return k.charsProduct(0, i).value(); }

// The signatures whose last entry alone is parabolic: the last coordinate is the one level after
// the first, and a hyperplane that does not contain its axis is the graph x_n = c . x' over the
// first level x' = (x0 ... x(n-1)).
Wide firstLevelForm(const CharsVector& k, const std::vector<Wide>& x, const std::vector<Wide>& y) {
    Wide s = 0;
    for (int i = 0; i + 1 < static_cast<int>(x.size()); ++i) s += weightOf(k, i) * x[i] * y[i];
    return s;
}

std::vector<Wide> wide(const RealVector& x) {
    std::vector<Wide> w;
    for (int i = 0; i < x.length(); ++i) w.push_back(static_cast<Wide>(x.vectorGet(i)));
    return w;
}

Wide determinant(std::vector<std::vector<Wide>> m) {
    const std::size_t n = m.size();
    Wide det = 1;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if ((m[r][c] < 0 ? -m[r][c] : m[r][c]) > (m[pivot][c] < 0 ? -m[pivot][c] : m[pivot][c])) pivot = r;
        if (m[pivot][c] == 0) return 0;
        if (pivot != c) std::swap(m[pivot], m[c]), det = -det;
        det *= m[c][c];
        for (std::size_t r = c + 1; r < n; ++r) {
            const Wide f = m[r][c] / m[c][c];
            for (std::size_t s = c; s < n; ++s) m[r][s] -= f * m[c][s];
        }
    }
    return det;
}

// The hyperplane through n points of n+1 coordinates as its equation, scaled so that it reads
// x_n = c . x' (the coefficient of x_n is 1): f(x) = x_n - c . x'.
std::vector<Wide> hyperplaneThrough(const Points& points) {
    const int n = points.front().length();
    std::vector<Wide> normal(n);
    for (int i = 0; i < n; ++i) {
        std::vector<std::vector<Wide>> minor;
        for (const RealVector& p : points) {
            std::vector<Wide> row;
            for (int j = 0; j < n; ++j)
                if (j != i) row.push_back(static_cast<Wide>(p.vectorGet(j)));
            minor.push_back(row);
        }
        normal[i] = ((i % 2) ? -1 : 1) * determinant(minor);
    }
    const Wide last = normal[n - 1];
    for (Wide& e : normal) e /= last;
    return normal;
}

Wide apply(const std::vector<Wide>& f, const std::vector<Wide>& x) {
    Wide s = 0;
    for (std::size_t i = 0; i < f.size(); ++i) s += f[i] * x[i];
    return s;
}

long double root(Wide x) { return std::sqrt(static_cast<long double>(x < 0 ? -x : x)); }

// How far x is from the hyperplane f along the last axis, against x's own size in the first level.
long double offset(const CharsVector& k, const std::vector<Wide>& f, const std::vector<Wide>& x) {
    const Wide along = apply(f, x);
    return root(along * along / firstLevelForm(k, x, x));
}

// Two hyperplanes x_n = c1 . x' and x_n = c2 . x' meet in a lineal whose first level is that of
// the polar of d = c1 - c2; their parabolic angle is the norm of d.
long double hyperplanesAngle(const CharsVector& k, const std::vector<Wide>& f1, const std::vector<Wide>& f2) {
    std::vector<Wide> d(f1.size());
    for (std::size_t i = 0; i < f1.size(); ++i) d[i] = f1[i] - f2[i];
    return root(firstLevelForm(k, d, d));
}

// A line through a and b against a hyperplane: they meet in X = f(b) a - f(a) b; the line's part
// orthogonal to X is u = <b, X> a - <a, X> b, and the measure is u's offset from the hyperplane.
long double lineAgainstHyperplane(const CharsVector& k, const std::vector<Wide>& f, const std::vector<Wide>& a,
                                  const std::vector<Wide>& b) {
    const std::size_t n = a.size();
    std::vector<Wide> x(n), u(n);
    const Wide fa = apply(f, a), fb = apply(f, b);
    for (std::size_t i = 0; i < n; ++i) x[i] = fb * a[i] - fa * b[i];
    const Wide ax = firstLevelForm(k, a, x), bx = firstLevelForm(k, b, x);
    for (std::size_t i = 0; i < n; ++i) u[i] = bx * a[i] - ax * b[i];
    return offset(k, f, u);
}

enum class Shape { pointAndHyperplane, lineAndHyperplane, twoHyperplanes };

struct Case {
    std::vector<int> signature;
    Shape shape;
    unsigned seed;
    // Points anywhere in the first level rather than near the origin.
    bool anywhere;
};

std::string nameOf(const Case& c) {
    const char* shapes[] = {"point and hyperplane", "line and hyperplane", "two hyperplanes"};
    return CharsVector(c.signature).charsToString() + " " + shapes[static_cast<int>(c.shape)] + " seed " +
           std::to_string(c.seed) + (c.anywhere ? " anywhere" : "");
}

// Pairs whose measure hung on the basis each lineal was given in (parabolic in one, a tiny
// hyperbolic or elliptic value or a wrong parabolic one in another): one of every signature,
// shape and placement, each the first seed that differed.
std::vector<Case> cases() {
    return {
        {{-1, 1, 0}, Shape::lineAndHyperplane, 17, false}, {{-1, 1, 0}, Shape::lineAndHyperplane, 4, true},
        {{-1, 1, 0}, Shape::pointAndHyperplane, 14, false}, {{-1, 1, 0}, Shape::pointAndHyperplane, 2, true},
        {{-1, 1, 0}, Shape::twoHyperplanes, 28, false}, {{-1, 1, 0}, Shape::twoHyperplanes, 4, true},
        {{1, -1, 0}, Shape::lineAndHyperplane, 7, false}, {{1, -1, 0}, Shape::lineAndHyperplane, 4, true},
        {{1, -1, 0}, Shape::pointAndHyperplane, 4, true}, {{1, -1, 0}, Shape::twoHyperplanes, 14, false},
        {{1, -1, 0}, Shape::twoHyperplanes, 16, true}, {{-1, -1, 0}, Shape::lineAndHyperplane, 7, false},
        {{-1, -1, 0}, Shape::lineAndHyperplane, 8, true}, {{-1, -1, 0}, Shape::pointAndHyperplane, 5, false},
        {{-1, -1, 0}, Shape::pointAndHyperplane, 11, true}, {{-1, -1, 0}, Shape::twoHyperplanes, 4, false},
        {{-1, -1, 0}, Shape::twoHyperplanes, 4, true}, {{-1, 1, 1, 0}, Shape::lineAndHyperplane, 5, false},
        {{-1, 1, 1, 0}, Shape::lineAndHyperplane, 3, true}, {{-1, 1, 1, 0}, Shape::pointAndHyperplane, 3, true},
        {{-1, 1, 1, 0}, Shape::twoHyperplanes, 3, false}, {{-1, 1, 1, 0}, Shape::twoHyperplanes, 2, true},
        {{1, -1, 1, 0}, Shape::lineAndHyperplane, 1, false}, {{1, -1, 1, 0}, Shape::lineAndHyperplane, 2, true},
        {{1, -1, 1, 0}, Shape::pointAndHyperplane, 15, false}, {{1, -1, 1, 0}, Shape::pointAndHyperplane, 3, true},
        {{1, -1, 1, 0}, Shape::twoHyperplanes, 1, false}, {{1, -1, 1, 0}, Shape::twoHyperplanes, 3, true},
        {{-1, -1, 1, 0}, Shape::lineAndHyperplane, 19, false}, {{-1, -1, 1, 0}, Shape::lineAndHyperplane, 3, true},
        {{-1, -1, 1, 0}, Shape::pointAndHyperplane, 16, false}, {{-1, -1, 1, 0}, Shape::pointAndHyperplane, 5, true},
        {{-1, -1, 1, 0}, Shape::twoHyperplanes, 1, false}, {{-1, -1, 1, 0}, Shape::twoHyperplanes, 3, true},
        {{-1, 1, -1, 0}, Shape::lineAndHyperplane, 2, false}, {{-1, 1, -1, 0}, Shape::lineAndHyperplane, 1, true},
        {{-1, 1, -1, 0}, Shape::pointAndHyperplane, 10, false}, {{-1, 1, -1, 0}, Shape::pointAndHyperplane, 1, true},
        {{-1, 1, -1, 0}, Shape::twoHyperplanes, 1, false}, {{-1, 1, -1, 0}, Shape::twoHyperplanes, 3, true},
    };
}

TEST(DegenerateMeasure, ClosedFormsInEveryBasis) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        const CharsVector k(c.signature);
        const int n = k.charsSize() + 1;
        std::mt19937 rng(c.seed);
        std::uniform_real_distribution<double> entry(-1.0, 1.0);
        auto point = [&] {
            if (!c.anywhere) return testing::randomProperCoords(k, rng);
            std::vector<double> x(n);
            for (double& e : x) e = entry(rng);
            return RealVector(x);
        };
        // A hyperplane x_n = c . x' through n points of the first level.
        auto hyperplane = [&] {
            std::vector<double> coefficients(n - 1);
            for (double& e : coefficients) e = 2 * entry(rng);
            Points points;
            for (int i = 0; i < n - 1; ++i) {
                std::vector<double> x = point().values();
                x[n - 1] = 0.0;
                for (int j = 0; j + 1 < n; ++j) x[n - 1] += coefficients[j] * x[j];
                points.push_back(RealVector(x));
            }
            return points;
        };
        Points first, second = hyperplane();
        long double want = 0;
        const std::vector<Wide> f2 = hyperplaneThrough(second);
        switch (c.shape) {
        case Shape::pointAndHyperplane:
            first = {point()};
            want = offset(k, f2, wide(first[0]));
            break;
        case Shape::lineAndHyperplane:
            first = {point(), point()};
            want = lineAgainstHyperplane(k, f2, wide(first[0]), wide(first[1]));
            break;
        case Shape::twoHyperplanes:
            first = hyperplane();
            want = hyperplanesAngle(k, hyperplaneThrough(first), f2);
            break;
        }
        for (const Lineal& a : basesOf(k, first, rng))
            for (const Lineal& b : basesOf(k, second, rng))
                for (const Measure& m : {measure(a, b), measure(b, a), measureGenerally(a, b)}) {
                    EXPECT_EQ(m.getCharacteristic(), 0) << m.toString(12);
                    EXPECT_EQ(m.getComplementary(), Measure::infinity) << m.toString(12);
                    EXPECT_NEAR(m.getDirect(), static_cast<double>(want), 1e-9 * static_cast<double>(want))
                        << std::setprecision(17) << m.getDirect() << " want " << static_cast<double>(want);
                }
    }
}

// Every signature of 3-space with a parabolic and a hyperbolic entry, and a sample of 4-space.
std::vector<CharsVector> degenerateSignatures() {
    std::vector<CharsVector> all;
    for (const CharsVector& k : testing::allSignatures(3)) {
        if (testing::hasEntry(k, 0) && testing::hasEntry(k, -1)) all.push_back(k);
    }
    for (const std::vector<int>& k : std::vector<std::vector<int>>{
             {-1, 1, 1, 0}, {1, -1, 1, 0}, {-1, -1, 1, 0}, {1, -1, 0, 1}, {-1, 0, 1, 1}, {0, -1, 1, 0}, {-1, 1, 0, -1}})
        all.push_back(CharsVector(k));
    return all;
}

// Random pairs of every shape (points, lines, planes, through a common point or not): the
// measure is the same whichever basis either lineal is given in, and whichever way it is taken.
TEST(DegenerateMeasure, SameForEveryBasisOfTheLineals) {
    std::mt19937 rng(17);
    for (const CharsVector& k : degenerateSignatures()) {
        const int n = k.charsSize() + 1;
        for (int trial = 0; trial < 6; ++trial)
            for (int da = 1; da < n; ++da)
                for (int db = da; db < n; ++db) {
                    const bool common = trial % 2 == 1 && da > 1 && db > 1;
                    const RealVector shared = testing::randomProperCoords(k, rng);
                    Points pa, pb;
                    for (int i = 0; i < da; ++i) pa.push_back(common && i == 0 ? shared : testing::randomProperCoords(k, rng));
                    for (int i = 0; i < db; ++i) pb.push_back(common && i == 0 ? shared : testing::randomProperCoords(k, rng));
                    const std::vector<Lineal> as = basesOf(k, pa, rng), bs = basesOf(k, pb, rng);
                    SCOPED_TRACE(k.charsToString() + " " + std::to_string(da) + "+" + std::to_string(db) + " trial " +
                                 std::to_string(trial));
                    const Measure reference = measureGenerally(as[0], bs[0]);
                    for (const Lineal& a : as)
                        for (const Lineal& b : bs) {
                            EXPECT_TRUE(sameMeasure(measureGenerally(a, b), reference, 1e-9));
                            EXPECT_TRUE(sameMeasure(measure(b, a), reference, 1e-9));
                        }
                }
    }
}

// Skew lines of {k0, k1, 0}: their first levels are two planes of the first level meeting in a
// direction d, and the principal measure along d is parabolic: the offset of the one line from
// the other there.
TEST(DegenerateMeasure, SkewLinesHaveTheirParabolicPrincipalMeasureInEveryBasis) {
    for (const std::vector<int>& s : std::vector<std::vector<int>>{{-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 1, 0}}) {
        const CharsVector k(s);
        std::mt19937 rng(23);
        for (int trial = 0; trial < 8; ++trial) {
            const Points first{testing::randomProperCoords(k, rng), testing::randomProperCoords(k, rng)};
            const Points second{testing::randomProperCoords(k, rng), testing::randomProperCoords(k, rng)};
            // d spans the meet of the first levels; each line's point over d, a and b.
            const std::vector<Wide> a0 = wide(first[0]), a1 = wide(first[1]), b0 = wide(second[0]), b1 = wide(second[1]);
            auto cross = [](const std::vector<Wide>& x, const std::vector<Wide>& y) {
                return std::vector<Wide>{x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
            };
            const std::vector<Wide> na = cross(a0, a1), nb = cross(b0, b1), d = cross(na, nb);
            // d = alpha a0' + beta a1' within the first line's first level, likewise for the second.
            auto over = [&](const std::vector<Wide>& x, const std::vector<Wide>& y) {
                const std::vector<Wide> xy = cross(x, y), dy = cross(d, y), xd = cross(x, d);
                int i = 0;
                for (int j = 1; j < 3; ++j)
                    if ((xy[j] < 0 ? -xy[j] : xy[j]) > (xy[i] < 0 ? -xy[i] : xy[i])) i = j;
                const Wide alpha = dy[i] / xy[i], beta = xd[i] / xy[i];
                return alpha * x[3] + beta * y[3];
            };
            const Wide gap = over(a0, a1) - over(b0, b1);
            const long double want = root(gap * gap / firstLevelForm(k, {d[0], d[1], d[2], 0}, {d[0], d[1], d[2], 0}));
            const std::vector<Lineal> as = basesOf(k, first, rng), bs = basesOf(k, second, rng);
            const Measure reference = measureGenerally(as[0], bs[0]);
            for (const Lineal& x : as)
                for (const Lineal& y : bs) {
                    SCOPED_TRACE(k.charsToString() + " trial " + std::to_string(trial));
                    const Measure m = measure(x, y);
                    EXPECT_TRUE(sameMeasure(m, reference, 1e-9));
                    ASSERT_EQ(m.principal().size(), 2u);
                    int parabolic = 0;
                    for (const Measure& p : m.principal())
                        if (p.getCharacteristic() == 0) {
                            ++parabolic;
                            EXPECT_NEAR(p.getDirect(), static_cast<double>(want), 1e-9 * static_cast<double>(want));
                        }
                    EXPECT_EQ(parabolic, 1) << m.toString(12);
                }
        }
    }
}

} // namespace
} // namespace vorlakine
