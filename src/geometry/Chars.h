#ifndef VORLAKINE_GEOMETRY_CHARS_H
#define VORLAKINE_GEOMETRY_CHARS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/Matrix.h"

namespace vorlakine {

// The largest dimension of a space the program accepts: the view builds matrices of
// (n+1) x (n+1) entries and the file readers and the new-space dialog share this bound.
constexpr int maxDimension = 64;

// One characteristic k: 1 elliptic, 0 parabolic, -1 hyperbolic, with the generalized
// trigonometric functions that let each metric formula be written once for all three.
class Chars {
public:
    Chars() = default;
    // Keeps only the sign of v.
    Chars(int v) : k(v > 0 ? 1 : (v < 0 ? -1 : 0)) {}

    int value() const { return k; }
    bool operator==(Chars other) const { return k == other.k; }
    bool operator!=(Chars other) const { return k != other.k; }
    Chars operator*(Chars other) const { return Chars(k * other.k); }

    double cos(double x) const;
    double sin(double x) const;
    double tan(double x) const;
    double arcsin(double x) const;
    double arccos(double x) const;
    double arctan(double x) const;

    // Between squares of the generalized functions.
    double sin2FromCos2(double c2) const;
    double tan2FromCos2(double c2) const;
    double cos2FromSin2(double s2) const;
    double tan2FromSin2(double s2) const;
    double cos2FromTan2(double t2) const;
    double sin2FromTan2(double t2) const;

    // Between magnitudes: non-negative roots, the sign of the argument is lost.
    double cosFromSin(double x) const;
    double sinFromCos(double x) const;
    double tanFromSin(double x) const;
    double cosFromTan(double x) const;
    double sinFromTan(double x) const;
    double tanFromCos(double x) const;

private:
    std::int32_t k = 1;
};

// The signature of a space of dimension n: entry i is the characteristic between
// homogeneous coordinates i and i+1.
class CharsVector {
public:
    CharsVector() = default;
    // A negative count or a null pointer gives the empty vector.
    CharsVector(int count, const Chars* values);
    CharsVector(int count, const int* values);
    explicit CharsVector(const std::vector<int>& values);

    int charsSize() const { return static_cast<int>(values().size()); }
    // Entry i, or Chars() (elliptic) outside the vector.
    Chars charsAt(int i) const;
    // The coefficient relating coordinates first and end: the product of the entries
    // from min(first, end) up to but not including max(first, end).
    Chars charsProduct(int first, int end) const;
    bool sameChars(const CharsVector& other) const {
        return entries == other.entries || values() == other.values();
    }
    bool operator==(const CharsVector& other) const { return sameChars(other); }
    bool operator!=(const CharsVector& other) const { return !sameChars(other); }
    // "{1, 0, -1}"
    std::string charsToString() const;
    // Split at the first parabolic entry, which belongs to neither part.
    void splitChars(CharsVector& left, CharsVector& right) const;
    // The metric form of two coordinate vectors relative to coordinate base.
    double relativeProduct(const RealVector& u, const RealVector& v, int base) const;

    const std::vector<Chars>& values() const { return entries ? *entries : none(); }

private:
    static const std::vector<Chars>& none();
    explicit CharsVector(std::vector<Chars> values);

    // Shared and never changed: every point, lineal and motion keeps a copy of its space's
    // signature, and copies should cost no allocation.
    std::shared_ptr<const std::vector<Chars>> entries;
};

CharsVector charsFromArray(int count, const Chars* values);
CharsVector charsFromInts(int count, const int* values);

} // namespace vorlakine

#endif
