#ifndef VORLAKINE_GEOMETRY_MEASURE_H
#define VORLAKINE_GEOMETRY_MEASURE_H

#include <string>
#include <vector>

namespace vorlakine {

class Lineal;

// Direct value, complementary value and characteristic of the relation of two lineals.
class Measure {
public:
    // Special values of the direct and complementary measures.
    static constexpr double infinity = 1e14;
    static constexpr double undefined = -2.0;
    static constexpr double unmeasurable = -1.0;
    static constexpr int undefinedCharacteristic = -2;

    Measure() = default;
    // From the generalized squared cosine a and squared sine b.
    Measure(double a, double b);

    double getDirect() const { return direct; }
    double getComplementary() const { return complementary; }
    int getCharacteristic() const { return characteristic; }

    // "infinity", "undefined", "unmeasurable" or the value with 6 decimals.
    static std::string valueText(double x);
    // The same with the given number of decimals; a value that rounds to zero has no sign.
    static std::string valueText(double x, int decimals);
    std::string characteristicText() const;
    std::string toString() const;

    // The principal measures of a pair with more than one; empty for a pair with one measure.
    const std::vector<Measure>& principal() const;

private:
    double direct = 0.0;
    double complementary = undefined;
    int characteristic = undefinedCharacteristic;
};

Measure measure(const Lineal& l1, const Lineal& l2);

} // namespace vorlakine

#endif
