// Measures of points and lines far out, near the absolute and at extreme Euclidean scales against
// their closed forms evaluated in 113-bit arithmetic from the coordinates the model holds, each
// configuration moved by random motions, either lineal first.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <random>
#include <sstream>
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
using Wide = __float128;

RealVector held(const CharsVector& k, const RealVector& x) { return Point(k, x).getCoords(); }

// The form at coordinate 0 of a signature without a parabolic entry.
Wide form(const CharsVector& k, const RealVector& x, const RealVector& y) {
    Wide sum = 0, weight = 1;
    for (int i = 0; i < x.length(); ++i) {
        sum += weight * static_cast<Wide>(x.vectorGet(i)) * static_cast<Wide>(y.vectorGet(i));
        if (i < k.charsSize()) weight *= k.charsAt(i).value();
    }
    return sum;
}

long double wideRoot(Wide x) { return std::sqrt(static_cast<long double>(x)); }

// Hyperbolic distance of the relation a = cosh^2 d (so that a - 1 = sinh^2 d).
long double hyperbolic(Wide a, Wide aLessOne) { return std::log(wideRoot(a) + wideRoot(aLessOne)); }

// xx yy - xy^2 as the sum of the squared 2x2 minors of x and y, each with the weights of its two
// coordinates: the minors are exact here, so a separation in the last bits keeps its digits.
Wide gram(const CharsVector& k, const RealVector& x, const RealVector& y) {
    Wide sum = 0, wi = 1;
    for (int i = 0; i < x.length(); ++i) {
        Wide wj = wi;
        for (int j = i + 1; j < x.length(); ++j) {
            wj *= k.charsAt(j - 1).value();
            const Wide minor = static_cast<Wide>(x.vectorGet(i)) * y.vectorGet(j) - static_cast<Wide>(x.vectorGet(j)) * y.vectorGet(i);
            sum += wi * wj * minor * minor;
        }
        if (i < k.charsSize()) wi *= k.charsAt(i).value();
    }
    return sum;
}

long double hyperbolicPointPoint(const CharsVector& k, const RealVector& x, const RealVector& y) {
    const Wide xy = form(k, x, y), xx = form(k, x, x), yy = form(k, y, y);
    return hyperbolic(xy * xy / (xx * yy), -gram(k, x, y) / (xx * yy));
}

// The elliptic distance of two points, from the sine and cosine of the angle of their vectors.
long double ellipticPointPoint(const CharsVector& k, const RealVector& x, const RealVector& y) {
    const Wide xy = form(k, x, y);
    return std::atan2(wideRoot(gram(k, x, y)), static_cast<long double>(xy < 0 ? -xy : xy));
}

// cosh^2 of the distance of x from the line through y and z: the norm of x's projection.
long double hyperbolicPointLine(const CharsVector& k, const RealVector& x, const RealVector& y, const RealVector& z) {
    const Wide yy = form(k, y, y), yz = form(k, y, z), zz = form(k, z, z), xy = form(k, x, y), xz = form(k, x, z);
    const Wide det = yy * zz - yz * yz;
    const Wide alpha = (xy * zz - xz * yz) / det, beta = (xz * yy - xy * yz) / det;
    const Wide pp = alpha * xy + beta * xz, xx = form(k, x, x);
    return hyperbolic(pp / xx, (pp - xx) / xx);
}

// The angle of the lines through c towards e1 and e2, from the parts of e1 and e2 orthogonal to c.
long double angleAt(const CharsVector& k, const RealVector& c, const RealVector& e1, const RealVector& e2) {
    const Wide cc = form(k, c, c), c1 = form(k, c, e1), c2 = form(k, c, e2);
    const Wide uu = form(k, e1, e1) - c1 * c1 / cc, vv = form(k, e2, e2) - c2 * c2 / cc;
    const Wide uv = form(k, e1, e2) - c1 * c2 / cc;
    const Wide cross = uu * vv - uv * uv;
    return std::atan2(wideRoot(cross), static_cast<long double>(uv < 0 ? -uv : uv));
}

// Euclidean coordinates of a proper point of a space whose first entry is 0.
std::vector<Wide> affine(const RealVector& x) {
    std::vector<Wide> a;
    for (int i = 1; i < x.length(); ++i) a.push_back(static_cast<Wide>(x.vectorGet(i)) / static_cast<Wide>(x.vectorGet(0)));
    return a;
}

Wide dot(const std::vector<Wide>& a, const std::vector<Wide>& b) {
    Wide s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

std::vector<Wide> minus(const std::vector<Wide>& a, const std::vector<Wide>& b) {
    std::vector<Wide> d(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) d[i] = a[i] - b[i];
    return d;
}

long double euclideanPointPoint(const RealVector& x, const RealVector& y) {
    const std::vector<Wide> d = minus(affine(x), affine(y));
    return wideRoot(dot(d, d));
}

long double euclideanPointLine(const RealVector& x, const RealVector& y, const RealVector& z) {
    const std::vector<Wide> w = minus(affine(x), affine(y)), d = minus(affine(z), affine(y));
    const Wide wd = dot(w, d), dd = dot(d, d);
    return wideRoot((dot(w, w) * dd - wd * wd) / dd);
}

long double euclideanAngle(const RealVector& c, const RealVector& e1, const RealVector& e2) {
    const std::vector<Wide> d1 = minus(affine(e1), affine(c)), d2 = minus(affine(e2), affine(c));
    const Wide d12 = dot(d1, d2), cross = dot(d1, d1) * dot(d2, d2) - d12 * d12;
    return std::atan2(wideRoot(cross), static_cast<long double>(d12 < 0 ? -d12 : d12));
}

constexpr double unmeas = Measure::unmeasurable;
constexpr double inf = Measure::infinity;

::testing::AssertionResult valueNear(double got, double want) {
    if (want == inf || want == unmeas || got == inf || got == unmeas || got == Measure::undefined) {
        if (got == want) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << std::setprecision(17) << "got " << got << " want " << want;
    }
    const double tolerance = std::fabs(want) < 1e-3 ? 1e-12 : 1e-9 * std::fabs(want);
    if (std::fabs(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << "got " << got << " want " << want << " off by "
                                         << (got - want) / want;
}

// A point r from the origin of the hyperbolic plane or space, in the direction phi of the plane
// of coordinates 1 and 2.
RealVector hyperbolicPoint(int n, double r, double phi) {
    std::vector<double> x(n + 1, 0.0);
    x[0] = std::cosh(r);
    x[1] = std::sinh(r) * std::cos(phi);
    x[2] = std::sinh(r) * std::sin(phi);
    return RealVector(x);
}

struct Case {
    std::string name;
    CharsVector k;
    std::vector<RealVector> first, second;
    int characteristic;
    // The direct value of the held (and moved) coordinates of first and second.
    std::function<long double(const std::vector<RealVector>&, const std::vector<RealVector>&)> reference;
    // Moved by random motions as well as taken as given.
    bool moved = true;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    const CharsVector h2 = charsOf({-1, 1}), h3 = charsOf({-1, 1, 1}), e2 = charsOf({0, 1}), e3 = charsOf({0, 1, 1});
    auto pp = [](const CharsVector& k) {
        return [k](const std::vector<RealVector>& a, const std::vector<RealVector>& b) {
            return hyperbolicPointPoint(k, a[0], b[0]);
        };
    };
    auto pl = [](const CharsVector& k) {
        return [k](const std::vector<RealVector>& a, const std::vector<RealVector>& b) {
            return hyperbolicPointLine(k, a[0], b[0], b[1]);
        };
    };
    auto ll = [](const CharsVector& k) {
        return [k](const std::vector<RealVector>& a, const std::vector<RealVector>& b) { return angleAt(k, a[0], a[1], b[1]); };
    };
    // Points each within 15 of the origin, up to 30 apart.
    const double far[][4] = {{0, 0, 7, 0.3}, {0, 0, 15, 1.0}, {15, 0, 15, M_PI}, {10, 0.2, 12, 1.4},
                             {15, 0.5, 14.5, 0.5003}, {12, -1, 9, 2.5}, {15, 2, 15, 2.01}};
    for (const auto& f : far) {
        const std::string name = "points at " + std::to_string(f[0]) + " and " + std::to_string(f[2]);
        all.push_back({"hyperbolic plane, " + name, h2, {hyperbolicPoint(2, f[0], f[1])}, {hyperbolicPoint(2, f[2], f[3])}, -1, pp(h2)});
        all.push_back({"hyperbolic space, " + name, h3, {hyperbolicPoint(3, f[0], f[1])}, {hyperbolicPoint(3, f[2], f[3])}, -1, pp(h3)});
    }
    // Points 1e-10 from the absolute, and one such point against a point far out.
    const RealVector nearOne = vectorOf({1, 1 - 1e-10, 0}), nearTwo = vectorOf({1, 0, -(1 - 1e-10)});
    all.push_back({"near the absolute and the origin", h2, {nearOne}, {vectorOf({1, 0, 0})}, -1, pp(h2)});
    all.push_back({"two points near the absolute", h2, {nearOne}, {nearTwo}, -1, pp(h2)});
    all.push_back({"near the absolute and far out", h2, {nearOne}, {hyperbolicPoint(2, 12, 2.0)}, -1, pp(h2)});
    // A point against a line through two points, all within 15 of the origin: through points far
    // out (14 and 2, 15 and 15, 15 and the origin, 10 and 10, 8 and 6, 9 and 2), whose unit
    // vectors, started at the far point first given, have entries near e^r.
    const double lines[][6] = {{15, 0, 5, 1, 5, 2},      {15, 1, 7, 1.001, 0, 0},  {9, 0, 4, 1, 3, 2},
                               {12, 0.5, 14, 1, 2, 2},   {15, 0.5, 15, 1, 15, 2.5}, {15, 0.5, 15, 1, 0, 0},
                               {10, 0.5, 10, 1, 10, 2.5}, {15, 0.5, 8, 1, 6, 2.5},  {12, 0.5, 9, 1, 2, 2.5}};
    // Distance and direction of the point, then of the line's two points, in the plane and in space.
    auto pointAgainstLine = [&](const double* l) {
        const std::string name = "point at " + std::to_string(l[0]) + ", line through points at " + std::to_string(l[2]) +
                                 " and " + std::to_string(l[4]);
        all.push_back({"hyperbolic plane, " + name, h2, {hyperbolicPoint(2, l[0], l[1])},
                       {hyperbolicPoint(2, l[2], l[3]), hyperbolicPoint(2, l[4], l[5])}, -1, pl(h2)});
        all.push_back({"hyperbolic space, " + name, h3, {hyperbolicPoint(3, l[0], l[1])},
                       {hyperbolicPoint(3, l[2], l[3]), hyperbolicPoint(3, l[4], l[5])}, -1, pl(h3)});
    };
    for (const auto& l : lines) pointAgainstLine(l);
    all.push_back({"near the absolute against a line", h2, {nearOne}, {hyperbolicPoint(2, 3, 2), hyperbolicPoint(2, 1, 3)}, -1, pl(h2)});
    // Two lines through a point: the coordinates hold their angle there to about 1e-16 e^(2r).
    for (double r : {0.0, 3.0, 6.0}) {
        const RealVector c = hyperbolicPoint(2, r, 0.4);
        all.push_back({"hyperbolic lines through a point at " + std::to_string(r), h2, {c, hyperbolicPoint(2, r + 0.5, 0.4)},
                       {c, hyperbolicPoint(2, 1.0, 2.0)}, 1, ll(h2)});
    }
    // Euclidean coordinates from 1e-12 to 1e12.
    auto epp = [](const std::vector<RealVector>& a, const std::vector<RealVector>& b) { return euclideanPointPoint(a[0], b[0]); };
    auto epl = [](const std::vector<RealVector>& a, const std::vector<RealVector>& b) {
        return euclideanPointLine(a[0], b[0], b[1]);
    };
    auto ell = [](const std::vector<RealVector>& a, const std::vector<RealVector>& b) { return euclideanAngle(a[0], a[1], b[1]); };
    for (double s : {1e-12, 1e-6, 1.0, 1e6, 1e12}) {
        const std::string scale = "at scale " + std::to_string(s);
        all.push_back({"euclidean points " + scale, e2, {vectorOf({1, 3 * s, -s})}, {vectorOf({1, -s, 2 * s})}, 0, epp});
        // Separations down to 1e-12 of the coordinates.
        if (s >= 1.0)
            all.push_back({"euclidean points far out " + scale, e2, {vectorOf({1, 1e12, 0})}, {vectorOf({1, 1e12 + 3 * s, 4 * s})}, 0, epp});
        all.push_back({"euclidean point and line " + scale, e3, {vectorOf({1, s, 2 * s, -s})},
                       {vectorOf({1, -s, 0, s}), vectorOf({1, 2 * s, s, 3 * s})}, 0, epl});
        all.push_back({"euclidean lines through a point " + scale, e3, {vectorOf({1, s, s, s}), vectorOf({1, 2 * s, s, 3 * s})},
                       {vectorOf({1, s, s, s}), vectorOf({1, -s, 4 * s, 2 * s})}, 1, ell});
    }
    // A point far out against a line through points nearer the origin.
    for (const CharsVector& k : {h2, h3})
        all.push_back({"hyperbolic, point at 12, line through points at 5 and 1", k, {hyperbolicPoint(k.charsSize(), 12, 0.5)},
                       {hyperbolicPoint(k.charsSize(), 5, 1), hyperbolicPoint(k.charsSize(), 1, 2)}, -1, pl(k)});
    // Distinct points closer than the rounding of a reduction, down to one unit in the last place
    // of a coordinate: the line joining them gives the kind. A motion keeps separations of 1e-14
    // and more; it would round the smaller ones away.
    const CharsVector s2 = charsOf({1, 1});
    auto spp = [s2](const std::vector<RealVector>& a, const std::vector<RealVector>& b) {
        return ellipticPointPoint(s2, a[0], b[0]);
    };
    const double nearby = 0.2, lastBit = std::nextafter(nearby, 1.0);
    for (double last : {nearby + 1e-13, nearby + 1e-14, nearby + 1e-16, lastBit}) {
        std::ostringstream name;
        name << "points " << std::setprecision(3) << last - nearby << " apart";
        const RealVector x = vectorOf({1, 0.3, nearby}), y = vectorOf({1, 0.3, last});
        const bool movable = last - nearby >= 1e-14;
        all.push_back({"euclidean " + name.str(), e2, {x}, {y}, 0, epp, movable});
        all.push_back({"hyperbolic " + name.str(), h2, {x}, {y}, -1, pp(h2), movable});
        all.push_back({"elliptic " + name.str(), s2, {x}, {y}, 1, spp, movable});
    }
    // A point against a line whose first point lies 5 to 8 from the origin: the line's unit
    // vectors have entries of hundreds, and a reduction against them carries its rounding far
    // beyond the point's distance from the line, were it added up by magnitude (it read "lies
    // on"), while a projection's coefficients carry 1e-16 of their squares into p's norm.
    const double nearerLines[][6] = {{11.394, 0.448, 7.201, 2.262, 0.916, 0.853},
                                     {4.777, 1.756, 7.254, 5.765, 7.134, 1.83},
                                     {8.537, 1.623, 9.66, 1.585, 7.44, 5.001},
                                     {8.9525498, 4.7609601, 2.5177031, 1.8391610, 7.3772747, 4.7607036},
                                     {10.1010797, 2.2323946, 6.3199438, 5.7494059, 8.8695221, 2.2508271}};
    for (const auto& l : nearerLines) pointAgainstLine(l);
    // A separation of 4e-18 of the coordinates, exact in them; a motion would round it away.
    all.push_back({"euclidean points 4e-6 apart at 1e12", e2, {vectorOf({1, 1e12, 0})}, {vectorOf({1, 1e12, 4e-6})}, 0, epp,
                   false});
    return all;
}

TEST(MeasurePrecision, ClosedFormsOfTheHeldCoordinates) {
    std::mt19937 rng(61);
    for (const Case& c : cases()) {
        for (int trial = 0; trial < 4; ++trial) {
            if (trial > 0 && !c.moved) break;
            const Matrix motion =
                trial == 0 ? Matrix::identity(c.k.charsSize() + 1) : testing::gentleMotion(c.k, rng).getMatrix();
            std::vector<RealVector> first, second;
            for (const RealVector& p : c.first) first.push_back(held(c.k, motion * p));
            for (const RealVector& p : c.second) second.push_back(held(c.k, motion * p));
            const double want = static_cast<double>(c.reference(first, second));
            const Lineal l1(c.k, Matrix::fromColumns(first)), l2(c.k, Matrix::fromColumns(second));
            const double complementary = c.characteristic == 1 ? M_PI / 2 - want : (c.characteristic == 0 ? inf : unmeas);
            for (const Measure& m : {measure(l1, l2), measure(l2, l1)}) {
                SCOPED_TRACE(::testing::Message() << c.name << ", trial " << trial);
                EXPECT_EQ(m.getCharacteristic(), c.characteristic);
                EXPECT_TRUE(valueNear(m.getDirect(), want));
                EXPECT_TRUE(valueNear(m.getComplementary(), complementary));
            }
        }
    }
}

} // namespace
} // namespace vorlakine
