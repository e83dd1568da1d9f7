// Lineals through points far from the origin of a hyperbolic space: the basis holds the points it
// was spanned from, whatever their order, and lineals near the origin keep the first point given
// as their first column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/GeometryCases.h"
#include "geometry/Lineal.h"
#include "geometry/Point.h"

namespace vorlakine {
namespace {

using testing::charsOf;
using Wide = __float128;

// A point r from the origin in the direction phi of the plane of coordinates 1 and 2, as the
// model holds it.
RealVector heldPoint(const CharsVector& k, double r, double phi) {
    std::vector<double> x(k.charsSize() + 1, 0.0);
    x[0] = std::cosh(r);
    x[1] = std::sinh(r) * std::cos(phi);
    x[2] = std::sinh(r) * std::sin(phi);
    return Point(k, RealVector(x)).getCoords();
}

// The form at coordinate 0 of a signature {-1, 1, ...}, in 113-bit arithmetic.
Wide form(const std::vector<Wide>& x, const std::vector<Wide>& y) {
    Wide sum = x[0] * y[0];
    for (std::size_t i = 1; i < x.size(); ++i) sum -= x[i] * y[i];
    return sum;
}

std::vector<Wide> wide(const RealVector& v) {
    std::vector<Wide> w;
    for (double x : v.values()) w.push_back(static_cast<Wide>(x));
    return w;
}

// sinh of the distance of the point x from the line of b0 (a point) and b1, taken as they are,
// without assuming them orthonormal.
double sinhOfDistance(const RealVector& x, const RealVector& b0Vector, const RealVector& b1Vector) {
    const std::vector<Wide> p = wide(x), b0 = wide(b0Vector), b1 = wide(b1Vector);
    const Wide g00 = form(b0, b0), g01 = form(b0, b1), g11 = form(b1, b1), x0 = form(p, b0), x1 = form(p, b1);
    const Wide det = g00 * g11 - g01 * g01;
    const Wide alpha = (x0 * g11 - x1 * g01) / det, beta = (x1 * g00 - x0 * g01) / det;
    std::vector<Wide> rest(p);
    for (std::size_t i = 0; i < rest.size(); ++i) rest[i] -= alpha * b0[i] + beta * b1[i];
    const Wide sinhSquared = -form(rest, rest) / form(p, p);
    return std::sqrt(std::fabs(static_cast<double>(sinhSquared)));
}

struct FarLine {
    std::string name;
    double r1, phi1, r2, phi2;
};

const std::vector<FarLine>& farLines() {
    static const std::vector<FarLine> lines = {
        {"points at 14 and 2", 14, 1.0, 2, 2.0},       {"points at 15 and 0", 15, 1.0, 0, 0.0},
        {"points at 15 and 15", 15, 1.0, 15, 2.5},     {"points at 10 and 10", 10, 1.0, 10, 2.5},
        {"points at 9 and 2", 9, 1.0, 2, 2.5},         {"points at 15 on one side", 15, 1.0, 14, 1.2},
    };
    return lines;
}

// The unit vectors of a line started at a point r from the origin have entries near e^r, whose
// rounding moved the line near the origin by up to 1e-5: the distance of the origin from the line
// of the basis is that from the line of the points.
TEST(FarSpan, LinesThroughFarPointsKeepTheirPlaceNearTheOriginInEitherOrder) {
    for (const CharsVector& k : {charsOf({-1, 1}), charsOf({-1, 1, 1})})
        for (const FarLine& l : farLines()) {
            SCOPED_TRACE(l.name + " in dimension " + std::to_string(k.charsSize()));
            const RealVector p = heldPoint(k, l.r1, l.phi1), q = heldPoint(k, l.r2, l.phi2), origin = heldPoint(k, 0, 0);
            const double want = sinhOfDistance(origin, p, q);
            for (const Matrix& points : {Matrix::fromColumns({p, q}), Matrix::fromColumns({q, p})}) {
                const Lineal line(k, points);
                ASSERT_EQ(line.dimension(), 1);
                EXPECT_NEAR(sinhOfDistance(origin, line.basisVector(0), line.basisVector(1)), want,
                            1e-12 * std::max(1.0, want));
            }
        }
}

// Where one given point is nearer the origin than the far one first given, the line starts at it
// whichever comes first: the same basis in both orders.
TEST(FarSpan, ALineThroughAFarAndANearPointHasOneBasis) {
    const CharsVector k = charsOf({-1, 1, 1});
    const RealVector far = heldPoint(k, 12, 0.4), near = heldPoint(k, 1, 2.0);
    const Matrix forth = Lineal(k, Matrix::fromColumns({far, near})).getBasis();
    const Matrix back = Lineal(k, Matrix::fromColumns({near, far})).getBasis();
    EXPECT_EQ(forth.values(), back.values());
}

// Lineals of points nearer the origin keep the basis the points give in their order: the first
// point is the first column.
TEST(FarSpan, LinealsNearTheOriginStartAtTheirFirstPoint) {
    const CharsVector k = charsOf({-1, 1, 1});
    for (double r : {1.0, 4.0, 7.0}) {
        SCOPED_TRACE(r);
        const RealVector first = heldPoint(k, r, 0.3), second = heldPoint(k, 0.5, 2.0), third = heldPoint(k, 0.2, 4.0);
        const Lineal plane(k, Matrix::fromColumns({first, second, third}));
        ASSERT_EQ(plane.dimension(), 2);
        EXPECT_EQ(plane.basisVector(0).values(), first.values());
    }
}

} // namespace
} // namespace vorlakine
