#include "geometry/Measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/Lineal.h"
#include "geometry/MetricKernel.h"
#include "geometry/NumberText.h"

namespace vorlakine {

namespace {

bool nearZero(double x) { return -1e-28 < x && x < 1e-28; }

double largestOf(const RealVector& v) {
    double largest = 0.0;
    for (double x : v.values()) largest = std::max(largest, std::fabs(x));
    return largest;
}

// Entries within the rounding of the decomposition that made v from a vector of the given
// scale become exact zeros: left in a coordinate that v should not occupy, they would deny v
// its norm where it has one.
RealVector withoutRounding(const RealVector& v, double scale, int significant) {
    std::vector<double> x = v.values();
    for (int i = 0; i < static_cast<int>(x.size()); ++i)
        if (std::fabs(x[i]) <= (i < significant ? occupancyTolerance : 1e-14) * scale) x[i] = 0.0;
    return RealVector(std::move(x));
}

// A vanishing member makes the family's Gram determinant 0; left out of the Gram matrix it
// would count as the empty product 1 and turn a right angle into a parabolic measure.
double gramDeterminant(const CharsVector& chars, const std::vector<RealVector>& family) {
    if (std::any_of(family.begin(), family.end(), [](const RealVector& v) { return v.isZero(); })) return 0.0;
    return gramMatrix(chars, Matrix::fromColumns(family)).determinant();
}

enum class Relation { none, elliptic, parabolicCos, parabolicSin, hyperbolicCos, hyperbolicSin };

} // namespace

Measure::Measure(double a, double b) {
    // Without both values there is no relation to find, whatever the other one fits.
    if (std::isnan(a) || std::isnan(b)) return;
    if (nearZero(a - 1.0) && nearZero(b)) return;
    if (nearZero(a) && nearZero(b - 1.0)) {
        direct = undefined;
        complementary = 0.0;
        return;
    }
    const double deviations[] = {std::fabs(a + b - 1.0), std::fabs(a - 1.0), std::fabs(b - 1.0),
                                 std::fabs((a - b) - 1.0), std::fabs((b - a) - 1.0)};
    const Relation relations[] = {Relation::elliptic, Relation::parabolicCos,
                                  Relation::parabolicSin, Relation::hyperbolicCos,
                                  Relation::hyperbolicSin};
    double best = 1.0;
    Relation chosen = Relation::none;
    // Strict comparisons: a tie keeps the earlier relation.
    for (int i = 0; i < 5; ++i)
        if (deviations[i] < best) {
            best = deviations[i];
            chosen = relations[i];
        }
    if (std::fabs(a - b) < best) {
        characteristic = -1;
        direct = infinity;
        complementary = infinity;
        return;
    }
    const double A = std::sqrt(a);
    const double B = std::sqrt(b);
    switch (chosen) {
    case Relation::elliptic:
        characteristic = 1;
        direct = std::atan2(B, A);
        complementary = std::atan2(A, B);
        break;
    case Relation::parabolicCos:
        characteristic = 0;
        direct = B;
        complementary = infinity;
        break;
    case Relation::parabolicSin:
        characteristic = 0;
        direct = infinity;
        complementary = A;
        break;
    case Relation::hyperbolicCos:
        characteristic = -1;
        direct = std::atanh(B / A);
        complementary = unmeasurable;
        break;
    case Relation::hyperbolicSin:
        characteristic = -1;
        direct = unmeasurable;
        complementary = std::atanh(A / B);
        break;
    case Relation::none:
        break;
    }
}

std::string Measure::valueText(double x) {
    if (x == infinity) return "infinity";
    if (x == undefined) return "undefined";
    if (x == unmeasurable) return "unmeasurable";
    return fixedText(x, 6);
}

std::string Measure::valueText(double x, int decimals) {
    if (x == infinity || std::isinf(x)) return "infinity";
    if (x == undefined || std::isnan(x)) return "undefined";
    if (x == unmeasurable) return "unmeasurable";
    std::string text = fixedText(x, decimals);
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

const std::vector<Measure>& Measure::principal() const {
    static const std::vector<Measure> none;
    return none;
}

std::string Measure::characteristicText() const {
    switch (characteristic) {
    case -1: return "-1 (hyperbolic)";
    case 0: return "0 (parabolic)";
    case 1: return "1 (elliptic)";
    case undefinedCharacteristic: return "undefined";
    default: return "";
    }
}

std::string Measure::toString() const {
    return "Direct        : " + valueText(direct) + "\nComplementary : " +
           valueText(complementary) + "\nCharacteristic: " + characteristicText();
}

// Both lineals are reduced to their parts orthogonal to the meet; the Gram determinants of
// the projections and residuals of one onto the other are the generalized squared cosine
// and sine.
Measure measure(const Lineal& l1, const Lineal& l2) {
    const CharsVector chars = l1.getChars();
    if (!chars.sameChars(l2.getChars())) return Measure();
    if (l2.dimension() < l1.dimension()) return measure(l2, l1);
    Lineal join, r1, meet, r2;
    decomposePair(l1, l2, join, r1, meet, r2);
    if (r1.dimension() < 0) return Measure();
    std::vector<RealVector> projections, residuals;
    for (int i = 0; i <= r1.dimension(); ++i) {
        const RealVector u = r1.basisVector(i);
        RealVector p, q;
        r2.decompose(u, p, q);
        const double scale = std::max(1.0, largestOf(u));
        projections.push_back(withoutRounding(p, scale, significantCoordinates(chars)));
        residuals.push_back(withoutRounding(q, scale, significantCoordinates(chars)));
    }
    return Measure(gramDeterminant(chars, projections), gramDeterminant(chars, residuals));
}

} // namespace vorlakine
