#include "geometry/Point.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/Compensated.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

namespace {

bool allFinite(const RealVector& v) {
    const auto& x = v.values();
    return std::all_of(x.begin(), x.end(), [](double c) { return std::isfinite(c); });
}

// The norm relative to coordinate 0 with compensated products: far from the origin it is a
// small difference of large squares, (cosh 19: sinh 19: 0) has norm 1 from squares of 8e15.
double normAtOrigin(const CharsVector& chars, const RealVector& x) {
    if (x.length() != chars.charsSize() + 1) return 0.0;
    CompensatedSum sum;
    int w = 1;
    for (int i = 0; i < x.length() && w != 0; ++i) {
        if (i > 0) w *= chars.charsAt(i - 1).value();
        if (w != 0) sum.addProduct(w * x.vectorGet(i), x.vectorGet(i));
    }
    return sum.value();
}

double largestMagnitude(const RealVector& v) {
    double largest = 0.0;
    for (double c : v.values()) largest = std::max(largest, std::fabs(c));
    return largest;
}

} // namespace

Point::Point(const CharsVector& chars) : chars(chars), coords(unitVector(chars.charsSize() + 1, 0)) {}

Point::Point(const CharsVector& chars, RealVector x) : chars(chars) {
    double q = normAtOrigin(chars, x);
    // Squares of very large or very small coordinates overflow or vanish; the same point
    // with its largest coordinate scaled to 1 keeps them representable.
    if (!(std::isfinite(q) && q >= DBL_MIN) && allFinite(x) && largestMagnitude(x) > 0.0) {
        const double largest = largestMagnitude(x);
        x = std::move(x).scaled(1.0 / largest);
        q = normAtOrigin(chars, x);
    }
    if (q > 0.0 && std::isfinite(q)) {
        // Coordinates already normalised up to rounding are kept as they are, so that a
        // point read back from a file or normalised twice keeps its exact bits.
        coords = std::fabs(q - 1.0) <= tolerance::unitNorm ? std::move(x) : std::move(x).scaled(1.0 / std::sqrt(q));
        fixSign();
    } else {
        coords = unitVector(chars.charsSize() + 1, 0);
    }
}

Point::Point(const Point& p, const Matrix& m) : chars(p.chars), coords(p.coords.applyTo4(m)) {
    fixSign();
}

Point Point::fromNormalised(const CharsVector& chars, RealVector coords) {
    Point p;
    p.chars = chars;
    p.coords = std::move(coords);
    return p;
}

void Point::glVertexOpposite(double out[4]) const {
    glVertex(out);
    for (int i = 0; i < 4; ++i) out[i] = -out[i];
}

void Point::fixSign() {
    for (double c : coords.values()) {
        // A NaN also ends the search, without negation.
        if (c != 0.0) {
            if (c < 0.0) coords = std::move(coords).scaled(-1.0);
            return;
        }
    }
}

} // namespace vorlakine
