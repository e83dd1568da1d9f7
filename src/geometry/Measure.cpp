/*
 * Turns a generalized squared cosine and squared sine into a direct value, a complementary value
 * and a characteristic, and renders the result as text. The two-value constructor looks for the
 * relation the numbers fit best and lets it pick the formula, while of and elliptic skip that
 * search. Special outcomes travel as sentinel numbers in the same doubles as real measures, so
 * valueText has to recognise them before it formats; principalText and toString build on it.
 */
#include "geometry/Measure.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/NumberText.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

namespace {

bool nearZero(double x) { return -tolerance::squaredValue < x && x < tolerance::squaredValue; }

// The Cos kinds are led by a (a = 1, or a - b = 1), the Sin kinds by b.
enum class Relation { none, elliptic, parabolicCos, parabolicSin, hyperbolicCos, hyperbolicSin };

} // namespace

Measure::Measure(double a, double b) {
    // Without both values there is no relation to find, whatever the other one fits.
    if (std::isnan(a) || std::isnan(b)) return;
    // The member defaults already hold this result: direct 0, complementary undefined.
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
    // A relation must miss by less than 1 to be chosen. For a = 1, b = 0.25 the misses are 0.25,
    // 0, 0.75, 0.25 and 1.75, so parabolicCos wins.
    double best = 1.0;
    Relation chosen = Relation::none;
    // Strict comparisons: a tie keeps the earlier relation.
    for (int i = 0; i < 5; ++i)
        if (deviations[i] < best) {
            best = deviations[i];
            chosen = relations[i];
        }
    // Large equal values fit none of the five: a = b = 5 misses by 9, 4, 4, 1 and 1, so best stays
    // 1 while a - b is 0. With a = b = 0.5 the elliptic miss is 0, and the strict test keeps that
    // relation.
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
        *this = elliptic(A, B);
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
        // For a = 1.5625, b = 0.5625 the roots are 1.25 and 0.75, which gives atanh(0.6), about
        // 0.693.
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

Measure Measure::of(double direct, double complementary, int characteristic) {
    Measure m;
    m.direct = direct;
    m.complementary = complementary;
    m.characteristic = characteristic;
    return m;
}

Measure Measure::elliptic(double A, double B) {
    // Only the ratio of A and B matters to atan2, so a common positive factor cancels. A = 0.8, B
    // = 0.6 gives about 0.6435 and 0.9273.
    if (B <= A) {
        const double angle = std::atan2(B, A);
        return of(angle, M_PI_2 - angle, 1);
    }
    // Also where a NaN makes the comparison false: both values are then NaN.
    const double complement = std::atan2(A, B);
    return of(M_PI_2 - complement, complement, 1);
}

Measure Measure::withPrincipal(std::vector<Measure> measures) const {
    // Built from the three values alone, so principal measures this one already had are replaced,
    // not merged.
    Measure m = of(direct, complementary, characteristic);
    m.principals = std::move(measures);
    return m;
}

std::string Measure::valueText(double x, int decimals) {
    // Sentinels are matched by exact equality, so they must be stored unrounded.
    if (x == infinity || x == HUGE_VAL) return "infinity";
    if (x == undefined || std::isnan(x) || x == -HUGE_VAL) return "undefined";
    if (x == unmeasurable) return "unmeasurable";
    std::string text = fixedText(x, std::clamp(decimals, 0, 17));
    // A value that rounds to zero reads as zero, whatever its sign.
    if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

std::string Measure::kindText(int characteristic) {
    switch (characteristic) {
    case -1: return "hyperbolic";
    case 0: return "parabolic";
    case 1: return "elliptic";
    default: return "undefined";
    }
}

std::string Measure::characteristicText() const {
    switch (characteristic) {
    case -1: return "-1 (hyperbolic)";
    case 0: return "0 (parabolic)";
    case 1: return "1 (elliptic)";
    case undefinedCharacteristic: return "undefined";
    // Reachable because of stores its characteristic unchecked; kindText answers "undefined" for
    // such a value instead.
    default: return "";
    }
}

std::string Measure::principalText(int decimals) const {
    std::string text;
    for (const Measure& m : principals) {
        if (!text.empty()) text += ", ";
        text += valueText(m.direct, decimals) + " (" + kindText(m.characteristic) + ")";
    }
    return text;
}

std::string Measure::toString(int decimals) const {
    std::string text = "Direct        : " + valueText(direct, decimals) + "\nComplementary : " +
                       valueText(complementary, decimals) + "\nCharacteristic: " + characteristicText();
    if (!principals.empty()) text += "\nPrincipal     : " + principalText(decimals);
    return text;
}

} // namespace vorlakine
