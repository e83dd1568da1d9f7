/*
 * Turns integer or fractional channels into 8-bit ones, and those into doubles for OpenGL, a
 * contrasting colour or decimal text. The fractional constructor scales to int and delegates to
 * the integer one, so both cut channels to the low byte in the same place.
 */
#include "model/Color.h"

#include <cmath>
#include <limits>

namespace vorlakine {

namespace {

// Values wrap instead of saturating: 256 gives 0 and -1 gives 255.
std::uint8_t lowByte(int v) { return static_cast<std::uint8_t>(static_cast<unsigned>(v) & 0xFFu); }

// (int)(x * 255 + 0.5) without the undefined conversion of NaN or of values beyond int.
int scaledChannel(double x) {
    double scaled = x * 255.0 + 0.5;
    if (std::isnan(scaled)) return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<int>::max());
    if (scaled <= lowest) return std::numeric_limits<int>::min();
    if (scaled >= highest) return std::numeric_limits<int>::max();
    // The cast drops the fraction: 0.5 gives 128, 1.0 gives 255, and 2.0 gives 510, which
    // lowByte() cuts to 254.
    return static_cast<int>(scaled);
}

std::uint8_t contrastChannel(std::uint8_t c) { return c >= 128 ? 0 : 255; }

}  // namespace

Color::Color(int r, int g, int b, int a) : r_(lowByte(r)), g_(lowByte(g)), b_(lowByte(b)), a_(lowByte(a)) {}

Color::Color(double r, double g, double b, double a)
    : Color(scaledChannel(r), scaledChannel(g), scaledChannel(b), scaledChannel(a)) {}

void Color::toGL(double out[4]) const {
    out[0] = glRed();
    out[1] = glGreen();
    out[2] = glBlue();
    out[3] = glAlpha();
}

Color Color::contrast() const {
    return Color(contrastChannel(r_), contrastChannel(g_), contrastChannel(b_), 255);
}

std::string Color::toString() const {
    return "(" + std::to_string(r_) + ", " + std::to_string(g_) + ", " + std::to_string(b_) + ", " +
           std::to_string(a_) + ")";
}

}  // namespace vorlakine
