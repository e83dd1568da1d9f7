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
double Chars::cos2FromTan2(double t2) const { return 1.0 / (k * t2 + 1.0); }
double Chars::sin2FromTan2(double t2) const { return t2 / (k * t2 + 1.0); }

double Chars::cosFromSin(double x) const { return std::sqrt(1.0 - k * x * x); }
double Chars::sinFromCos(double x) const { return k == 0 ? 0.0 : std::sqrt(k * (1.0 - x * x)); }
double Chars::tanFromSin(double x) const { return std::sqrt(x * x / (1.0 - k * x * x)); }
double Chars::cosFromTan(double x) const { return std::sqrt(1.0 / (k * x * x + 1.0)); }
double Chars::sinFromTan(double x) const { return std::sqrt(x * x / (k * x * x + 1.0)); }
double Chars::tanFromCos(double x) const {
    return k == 0 ? 0.0 : std::sqrt(k * (1.0 - x * x) / (x * x));
}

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

const std::vector<Chars>& CharsVector::values() const {
    static const std::vector<Chars> none;
    return entries ? *entries : none;
}

CharsVector::CharsVector(const std::vector<int>& values)
    : CharsVector(static_cast<int>(values.size()), values.data()) {}

CharsVector charsFromArray(int count, const Chars* values) { return CharsVector(count, values); }
CharsVector charsFromInts(int count, const int* values) { return CharsVector(count, values); }

Chars CharsVector::charsAt(int i) const {
    return (i >= 0 && i < charsSize()) ? values()[i] : Chars();
}

Chars CharsVector::charsProduct(int first, int end) const {
    if (end < first) return charsProduct(end, first);
    if (first < 0 || first >= end || end > charsSize()) return Chars(1);
    int product = 1;
    const std::vector<Chars>& k = values();
    for (int i = first; product != 0 && i != end; ++i) product *= k[i].value();
    return Chars(product);
}

bool CharsVector::sameChars(const CharsVector& other) const {
    return entries == other.entries || values() == other.values();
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
    int z = 0;
    while (z < charsSize() && k[z].value() != 0) ++z;
    CharsVector head(std::vector<Chars>(k.begin(), k.begin() + z));
    CharsVector tail(z < charsSize() ? std::vector<Chars>(k.begin() + z + 1, k.end()) : std::vector<Chars>());
    // Built aside first, so that either output may be this vector itself.
    left = head;
    right = tail;
}

double CharsVector::relativeProduct(const RealVector& u, const RealVector& v, int base) const {
    if (u.length() != charsSize() + 1 || v.length() != u.length()) return 0.0;
    return relativeProductOf(*this, u.values().data(), v.values().data(), base);
}

namespace {

double largestMagnitude(const double* x, int count) {
    double largest = 0.0;
    for (int i = 0; i < count; ++i) largest = std::max(largest, std::fabs(x[i]));
    return largest;
}

} // namespace

// The coefficient of coordinate i relative to the base is charsProduct(base, i). Below the
// base it is 0 up to the last parabolic entry before the base and +-1 after it, so one
// backward pass finds both and the sum still runs in coordinate order.
double relativeProductOf(const CharsVector& chars, const double* u, const double* v, int base) {
    const int n = chars.charsSize();
    // A base outside the coordinates measures relative to nothing.
    if (base < 0 || base > n) return 0.0;
    const Chars* k = chars.values().data();
    int lastZero = -1;
    int weightAfterZero = 1;
    for (int i = base - 1; i >= 0; --i) {
        if (k[i].value() == 0) {
            lastZero = i;
            break;
        }
        weightAfterZero *= k[i].value();
    }
    // A coordinate infinitely more significant than the base makes the product undefined
    // when both vectors occupy it. An entry within occupancyTolerance (of 1, or of its
    // vector's largest entry when that is larger) is rounding that an orthogonalisation left
    // behind, and occupies nothing.
    double uScale = -1.0, vScale = -1.0;
    auto occupies = [&](const double* x, double& scale, int i) {
        if (scale < 0.0) scale = std::max(1.0, largestMagnitude(x, n + 1));
        return !(std::fabs(x[i]) <= occupancyTolerance * scale);
    };
    double sum = 0.0;
    int w = weightAfterZero;
    for (int i = 0; i < base; ++i) {
        const double p = u[i] * v[i];
        if (i <= lastZero) {
            if (p != 0.0 && occupies(u, uScale, i) && occupies(v, vScale, i)) return 0.0;
            continue;
        }
        if (i > lastZero + 1) w *= k[i - 1].value();
        sum += w * p;
    }
    w = 1;
    for (int i = base; i <= n; ++i) {
        if (i > base) w *= k[i - 1].value();
        sum += w * (u[i] * v[i]);
    }
    return sum;
}

MetricTable::MetricTable(const CharsVector& chars)
    : n(chars.charsSize() + 1), significantCount(significantCoordinates(chars)),
      weights(static_cast<size_t>(n) * n), plain(n) {
    const Chars* k = chars.values().data();
    plain[0] = 1.0;
    for (int base = 1; base < n; ++base)
        plain[base] = (plain[base - 1] != 0.0 && k[base - 1].value() != 0) ? 1.0 : 0.0;
    for (int base = 0; base < n; ++base) {
        int w = 1;
        weights[static_cast<size_t>(base) * n + base] = 1.0;
        for (int i = base + 1; i < n; ++i) {
            w *= k[i - 1].value();
            weights[static_cast<size_t>(base) * n + i] = w;
            weights[static_cast<size_t>(i) * n + base] = w;
        }
    }
}

int significantCoordinates(const CharsVector& chars) {
    for (int z = chars.charsSize() - 1; z >= 0; --z)
        if (chars.charsAt(z).value() == 0) return z + 1;
    return 0;
}

std::shared_ptr<const MetricTable> MetricTable::of(const CharsVector& chars) {
    thread_local CharsVector lastChars;
    thread_local std::shared_ptr<const MetricTable> lastTable;
    if (!lastTable || !lastChars.sameChars(chars)) {
        lastTable = std::make_shared<const MetricTable>(chars);
        lastChars = chars;
    }
    return lastTable;
}

// As relativeProductOf, term by term in the same order.
double MetricTable::product(const double* u, const double* v, int base) const {
    if (base < 0 || base >= n) return 0.0;
    const double* w = weights.data() + static_cast<size_t>(base) * n;
    if (plain[base] != 0.0) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += w[i] * (u[i] * v[i]);
        return sum;
    }
    double uScale = -1.0, vScale = -1.0;
    auto occupies = [&](const double* x, double& scale, int i) {
        if (scale < 0.0) scale = std::max(1.0, largestMagnitude(x, n));
        return !(std::fabs(x[i]) <= occupancyTolerance * scale);
    };
    double sum = 0.0;
    for (int i = 0; i < base; ++i) {
        const double p = u[i] * v[i];
        if (w[i] == 0.0) {
            if (p != 0.0 && occupies(u, uScale, i) && occupies(v, vScale, i)) return 0.0;
            continue;
        }
        sum += w[i] * p;
    }
    for (int i = base; i < n; ++i) sum += w[i] * (u[i] * v[i]);
    return sum;
}

} // namespace vorlakine
