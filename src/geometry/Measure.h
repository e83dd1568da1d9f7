#ifndef VORLAKINE_GEOMETRY_MEASURE_H
#define VORLAKINE_GEOMETRY_MEASURE_H

#include <string>
#include <vector>

namespace vorlakine {

class CharsVector;
class Lineal;
class Matrix;

// Direct value, complementary value and characteristic of the relation of two lineals. A pair
// whose first remainder has m >= 2 dimensions (skew lines, planes meeting in a point) has m
// principal measures; the three values are then those of the first of them.
class Measure {
public:
    // Special values of the direct and complementary measures.
    static constexpr double infinity = 1e14;
    static constexpr double undefined = -2.0;
    static constexpr double unmeasurable = -1.0;
    static constexpr int undefinedCharacteristic = -2;
    static constexpr int defaultDecimals = 6;

    Measure() = default;
    // From the generalized squared cosine a and squared sine b.
    Measure(double a, double b);
    // The three values as they are.
    static Measure of(double direct, double complementary, int characteristic);
    // The elliptic measure of generalized cosine A and sine B (their roots): the angle and its
    // complement, the larger one as pi/2 less the smaller, which loses no digit there.
    static Measure elliptic(double A, double B);

    double getDirect() const { return direct; }
    double getComplementary() const { return complementary; }
    int getCharacteristic() const { return characteristic; }
    // The principal measures in order, each without principal measures of its own; empty for a
    // pair with one measure.
    const std::vector<Measure>& principal() const { return principals; }
    // This measure's values with the given principal measures; the values stay as they are.
    Measure withPrincipal(std::vector<Measure> measures) const;

    // "infinity" (also for +inf), "undefined" (also for NaN and -inf), "unmeasurable" or the value
    // with the given decimals (0 to 17), never "-0".
    static std::string valueText(double x, int decimals = defaultDecimals);
    std::string characteristicText() const;
    // "elliptic", "parabolic", "hyperbolic" or "undefined".
    static std::string kindText(int characteristic);
    // "0.800000 (parabolic), 0.600000 (elliptic)": the direct values of the principal measures.
    std::string principalText(int decimals = defaultDecimals) const;
    // Three lines, and a fourth with the principal measures where there are any.
    std::string toString(int decimals = defaultDecimals) const;

private:
    double direct = 0.0;
    double complementary = undefined;
    int characteristic = undefinedCharacteristic;
    std::vector<Measure> principals;
};

Measure measure(const Lineal& l1, const Lineal& l2);
// The same always through the decomposition into join, meet and remainders, which the shortcut
// for lineals that span the space between them without meeting must agree with.
Measure measureGenerally(const Lineal& l1, const Lineal& l2);
// The measure of the lineals spanned by the columns of points1 and points2. A span that lost a
// light-like direction (tangent to the absolute) cannot be measured: unmeasurable, unmeasurable,
// undefined.
Measure measureOfPoints(const CharsVector& chars, const Matrix& points1, const Matrix& points2);

} // namespace vorlakine

#endif
