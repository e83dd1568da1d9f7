#ifndef VORLAKINE_MODEL_COLOR_H
#define VORLAKINE_MODEL_COLOR_H

#include <cstdint>
#include <string>

namespace vorlakine {

// Four 8-bit channels; the colour of a space's background or of a face.
class Color {
public:
    Color() = default;
    // Each channel keeps the low 8 bits of its argument.
    Color(int r, int g, int b, int a);
    // Channels nominally in [0, 1]; each becomes the low 8 bits of (int)(x * 255 + 0.5).
    // NaN counts as 0 and values beyond the int range are clamped to it first.
    Color(double r, double g, double b, double a);

    int red() const { return r_; }
    int green() const { return g_; }
    int blue() const { return b_; }
    int alpha() const { return a_; }

    double glRed() const { return r_ / 255.0; }
    double glGreen() const { return g_ / 255.0; }
    double glBlue() const { return b_ / 255.0; }
    double glAlpha() const { return a_ / 255.0; }

    // r, g, b, a as OpenGL takes them.
    void toGL(double out[4]) const;

    // Black or white per channel, whichever stands out on this colour; opaque.
    Color contrast() const;

    // "(r, g, b, a)" in decimal.
    std::string toString() const;

    friend bool operator==(const Color& a, const Color& b) {
        return a.r_ == b.r_ && a.g_ == b.g_ && a.b_ == b.b_ && a.a_ == b.a_;
    }
    friend bool operator!=(const Color& a, const Color& b) { return !(a == b); }

private:
    std::uint8_t r_ = 0;
    std::uint8_t g_ = 0;
    std::uint8_t b_ = 0;
    std::uint8_t a_ = 255;
};

}  // namespace vorlakine

#endif
