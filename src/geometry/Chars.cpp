/*
 * Evaluates trigonometry for the three signs of k, and builds and reads signatures made of such
 * signs. The conversions rest on cos² + k·sin² = 1 and tan = sin / cos, so one expression covers
 * circular, flat and hyperbolic measures. Signature constructors funnel into the one taking a
 * vector of Chars, which puts the entries behind a shared constant pointer; readers go through
 * values(), so an empty signature needs no special case. Products over a range of entries relate
 * two coordinates, and relativeProduct hands the metric form to relativeProductOf.
 */
#include "geometry/Chars.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/MetricKernel.h"

namespace vorlakine {

double Chars::cos(double x) const {
    if (k > 0) return std::cos(x);
    if (k < 0) return std::cosh(x);
    return 1.0;
}

double Chars::sin(double x) const {
    if (k > 0) return std::sin(x);
    if (k < 0) return std::sinh(x);
    return x;
}

double Chars::tan(double x) const {
    if (k > 0) return std::tan(x);
    if (k < 0) return std::tanh(x);
    return x;
}

// Only the upper bounds are guarded: below -1 the standard functions give their own result.
double Chars::arcsin(double x) const {
    if (k > 0) return (x > 1.0 || std::isnan(x)) ? 0.0 : std::asin(x);
    if (k < 0) return std::asinh(x);
    return x;
}

// The guards absorb rounding: a cosine of 1.0000000001 for k = 1, or 0.9999999999 for k = -1,
// gives 0 where the standard function would return NaN.
double Chars::arccos(double x) const {
    if (k > 0) return (x > 1.0 || std::isnan(x)) ? 0.0 : std::acos(x);
    if (k < 0) return (x < 1.0 || std::isnan(x)) ? 0.0 : std::acosh(x);
    // The parabolic cosine is constantly 1.
    return 0.0;
}

double Chars::arctan(double x) const {
    if (k > 0) return std::atan(x);
    if (k < 0) return (x >= 1.0 || std::isnan(x)) ? 0.0 : std::atanh(x);
    return x;
}

// For k = +-1 the factor k equals 1/k, which lets one formula serve both.
double Chars::sin2FromCos2(double c2) const { return k == 0 ? 0.0 : k * (1.0 - c2); }
double Chars::tan2FromCos2(double c2) const { return k == 0 ? 0.0 : k * (1.0 - c2) / c2; }
double Chars::cos2FromSin2(double s2) const { return 1.0 - k * s2; }
double Chars::tan2FromSin2(double s2) const { return s2 / (1.0 - k * s2); }
// Dividing the identity by cos² gives 1 + k·tan² = 1 / cos². For k = -1 and t2 = 0.75 this is 1 /
// 0.25 = 4, and sin2FromTan2 gives 0.75 / 0.25 = 3, so 4 - 3 = 1 holds.
double Chars::cos2FromTan2(double t2) const { return 1.0 / (k * t2 + 1.0); }
double Chars::sin2FromTan2(double t2) const { return t2 / (k * t2 + 1.0); }

// Unlike the guarded inverse functions, these roots pass impossible input on as NaN: a sine of 2
// with k = 1 takes the root of -3.
double Chars::cosFromSin(double x) const { return std::sqrt(1.0 - k * x * x); }
double Chars::sinFromCos(double x) const { return k == 0 ? 0.0 : std::sqrt(k * (1.0 - x * x)); }
double Chars::tanFromSin(double x) const { return std::sqrt(x * x / (1.0 - k * x * x)); }
double Chars::cosFromTan(double x) const { return std::sqrt(1.0 / (k * x * x + 1.0)); }
double Chars::sinFromTan(double x) const { return std::sqrt(x * x / (k * x * x + 1.0)); }
double Chars::tanFromCos(double x) const {
    return k == 0 ? 0.0 : std::sqrt(k * (1.0 - x * x) / (x * x));
}

// An empty signature leaves the pointer null, so two empty ones already compare equal by pointer.
CharsVector::CharsVector(std::vector<Chars> values) {
    if (!values.empty()) entries = std::make_shared<const std::vector<Chars>>(std::move(values));
}

CharsVector::CharsVector(int count, const Chars* values)
    : CharsVector(count > 0 && values ? std::vector<Chars>(values, values + count) : std::vector<Chars>()) {}

static std::vector<Chars> signsOf(int count, const int* values) {
    std::vector<Chars> signs;
    if (count <= 0 || !values) return signs;
    signs.reserve(count);
    for (int i = 0; i < count; ++i) signs.emplace_back(values[i]);
    return signs;
}

CharsVector::CharsVector(int count, const int* values) : CharsVector(signsOf(count, values)) {}

const std::vector<Chars>& CharsVector::none() {
    static const std::vector<Chars> empty;
    return empty;
}

CharsVector::CharsVector(const std::vector<int>& values)
    : CharsVector(static_cast<int>(values.size()), values.data()) {}

CharsVector charsFromArray(int count, const Chars* values) { return CharsVector(count, values); }
CharsVector charsFromInts(int count, const int* values) { return CharsVector(count, values); }

// Being 1, the fallback is neutral in products such as the one Lineal::specification accumulates.
Chars CharsVector::charsAt(int i) const {
    return (i >= 0 && i < charsSize()) ? values()[i] : Chars();
}

// Symmetric in its arguments. For {1, -1, 0}, coordinates 0 and 2 give 1 · -1 = -1, while 0 and 3
// give 0. Equal arguments give the empty product 1, as does a range outside the vector.
Chars CharsVector::charsProduct(int first, int end) const {
    if (end < first) return charsProduct(end, first);
    if (first < 0 || first >= end || end > charsSize()) return Chars(1);
    int product = 1;
    const std::vector<Chars>& k = values();
    for (int i = first; product != 0 && i != end; ++i) product *= k[i].value();
    return Chars(product);
}


std::string CharsVector::charsToString() const {
    std::string text = "{";
    for (int i = 0; i < charsSize(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(values()[i].value());
    }
    return text + "}";
}

void CharsVector::splitChars(CharsVector& left, CharsVector& right) const {
    const std::vector<Chars>& k = values();
    // Ends at the first parabolic entry, or at the size if there is none: {1, 0, -1, 0} splits
    // into {1} and {-1, 0}, while {1, -1} goes whole to left and leaves right empty.
    int z = 0;
    while (z < charsSize() && k[z].value() != 0) ++z;
    CharsVector head(std::vector<Chars>(k.begin(), k.begin() + z));
    CharsVector tail(z < charsSize() ? std::vector<Chars>(k.begin() + z + 1, k.end()) : std::vector<Chars>());
    // Built aside first, so that either output may be this vector itself.
    left = head;
    right = tail;
}

// Vectors need one coordinate more than the signature has entries, so {1, 0} takes length 3; a
// mismatch yields 0, the same value as an orthogonal pair.
double CharsVector::relativeProduct(const RealVector& u, const RealVector& v, int base) const {
    if (u.length() != charsSize() + 1 || v.length() != u.length()) return 0.0;
    return relativeProductOf(*this, u.values().data(), v.values().data(), base);
}

} // namespace vorlakine
