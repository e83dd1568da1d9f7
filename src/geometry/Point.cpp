#include "geometry/Point.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace vorlakine {

namespace {

bool allFinite(const RealVector& v) {
    const auto& x = v.values();
    return std::all_of(x.begin(), x.end(), [](double c) { return std::isfinite(c); });
}

double largestMagnitude(const RealVector& v) {
    double largest = 0.0;
    for (double c : v.values()) largest = std::max(largest, std::fabs(c));
    return largest;
}

} // namespace

Point::Point(const CharsVector& chars) : chars(chars), coords(unitVector(chars.charsSize() + 1, 0)) {}

Point::Point(const CharsVector& chars, RealVector x) : chars(chars) {
    double q = chars.relativeProduct(x, x, 0);
    // Squares of very large or very small coordinates overflow or vanish; the same point
    // with its largest coordinate scaled to 1 keeps them representable.
    if (!(std::isfinite(q) && q >= DBL_MIN) && allFinite(x) && largestMagnitude(x) > 0.0) {
        const double largest = largestMagnitude(x);
        x = std::move(x).scaled(1.0 / largest);
        q = chars.relativeProduct(x, x, 0);
    }
    if (q > 0.0 && std::isfinite(q)) {
        // Coordinates already normalised up to rounding are kept as they are, so that a
        // point read back from a file or normalised twice keeps its exact bits.
        coords = std::fabs(q - 1.0) <= 1e-14 ? std::move(x) : std::move(x).scaled(1.0 / std::sqrt(q));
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
