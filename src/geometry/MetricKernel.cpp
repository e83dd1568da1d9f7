#include "geometry/MetricKernel.h"
#include "geometry/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vorlakine {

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
    // when both vectors occupy it. An entry within tolerance::occupancy (of 1, or of its
    // vector's largest entry when that is larger) is rounding that an orthogonalisation left
    // behind, and occupies nothing.
    double uScale = -1.0, vScale = -1.0;
    auto occupies = [&](const double* x, double& scale, int i) {
        if (scale < 0.0) scale = std::max(1.0, largestMagnitude(x, n + 1));
        return !(std::fabs(x[i]) <= tolerance::occupancy * scale);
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
      weights(static_cast<size_t>(n) * n), plain(n), zeroWeights(n) {
    const Chars* k = chars.values().data();
    plain[0] = 1.0;
    for (int base = 1; base < n; ++base) {
        plain[base] = (plain[base - 1] != 0.0 && k[base - 1].value() != 0) ? 1.0 : 0.0;
        zeroWeights[base] = k[base - 1].value() == 0 ? base : zeroWeights[base - 1];
    }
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

MetricTable::Occupancy MetricTable::occupancyOfProducts(const double* u, const double* v, int base) const {
    const int zero = zeroWeightsAt(base);
    double uScale = -1.0, vScale = -1.0;
    auto occupies = [&](const double* x, double& scale, int i) {
        if (scale < 0.0) {
            scale = 1.0;
            for (int j = 0; j < n; ++j) scale = std::max(scale, std::fabs(x[j]));
        }
        return !(std::fabs(x[i]) <= tolerance::occupancy * scale);
    };
    for (int i = 0; i < zero; ++i) {
        const double p = u[i] * v[i];
        if (p == 0.0) continue;
        if (!std::isfinite(p)) return Occupancy::unbounded;
        if (occupies(u, uScale, i) && occupies(v, vScale, i)) return Occupancy::both;
    }
    return Occupancy::none;
}

// A term of coefficient 0 adds a signed zero to the sum, which never changes it (the sum
// starts at +0 and so is never -0), as long as the entries' product is finite: the whole
// product can then be the plain weighted sum once the coordinates of coefficient 0 have
// been checked. It equals relativeProductOf term by term in the same order.
double MetricTable::product(const double* u, const double* v, int base) const {
    if (base < 0 || base >= n) return 0.0;
    if (plain[base] == 0.0) {
        const Occupancy occupancy = occupancyAt(u, v, base);
        if (occupancy == Occupancy::both) return 0.0;
        if (occupancy == Occupancy::unbounded) return productSkippingZeroWeights(u, v, base);
    }
    const double* w = weights.data() + static_cast<size_t>(base) * n;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += w[i] * (u[i] * v[i]);
    return sum;
}

double MetricTable::productSkippingZeroWeights(const double* u, const double* v, int base) const {
    const double* w = weights.data() + static_cast<size_t>(base) * n;
    double uScale = -1.0, vScale = -1.0;
    auto occupies = [&](const double* x, double& scale, int i) {
        if (scale < 0.0) scale = std::max(1.0, largestMagnitude(x, n));
        return !(std::fabs(x[i]) <= tolerance::occupancy * scale);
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
