#ifndef VORLAKINE_GEOMETRY_METRICKERNEL_H
#define VORLAKINE_GEOMETRY_METRICKERNEL_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/Chars.h"
#include "geometry/Tolerances.h"

namespace vorlakine {


// The number of coordinates that can be infinitely more significant than another: those up
// to the last parabolic entry; 0 without one.
int significantCoordinates(const CharsVector& chars);

// The relative scalar product on raw coordinate arrays of n+1 entries each, so that the
// orthogonalisations need not copy vectors; CharsVector::relativeProduct checks the
// lengths and calls this.
double relativeProductOf(const CharsVector& chars, const double* u, const double* v,
                         int base);

// Working storage that stays on the stack for small spaces, where allocating would cost as
// much as the arithmetic; doubles unless said otherwise.
template <std::size_t Inline, class T = double>
class ScratchBuffer {
public:
    // Filled with zeros unless cleared is false (entries written before they are read).
    explicit ScratchBuffer(std::size_t size, bool cleared = true) : count(size) {
        if (size > Inline) {
            heap.assign(size, T());
            entries = heap.data();
        } else {
            entries = local.data();
            if (cleared) std::fill_n(entries, size, T());
        }
    }
    // Copies point at their own storage.
    ScratchBuffer(const ScratchBuffer& other) : count(other.count), heap(other.heap) {
        entries = count > Inline ? heap.data() : local.data();
        if (count <= Inline) std::copy_n(other.entries, count, entries);
    }
    ScratchBuffer& operator=(const ScratchBuffer& other) {
        if (this == &other) return *this;
        count = other.count;
        heap = other.heap;
        entries = count > Inline ? heap.data() : local.data();
        if (count <= Inline) std::copy_n(other.entries, count, entries);
        return *this;
    }
    std::size_t size() const { return count; }
    T* data() { return entries; }
    const T* data() const { return entries; }
    T& operator[](std::size_t i) { return entries[i]; }
    T operator[](std::size_t i) const { return entries[i]; }

private:
    std::size_t count;
    T* entries;
    std::array<T, Inline> local;
    std::vector<T> heap;
};

// The same products with the coefficients of every base tabulated once, for the
// orthogonalisations that take many of them.
class MetricTable {
public:
    explicit MetricTable(const CharsVector& chars);
    int coordinates() const { return n; }
    double product(const double* u, const double* v, int base) const;
    // The coefficients relative to base, n of them.
    const double* weightsAt(int base) const { return weights.data() + static_cast<std::size_t>(base) * n; }
    // True when no coordinate before base has coefficient 0: the product is then the plain
    // weighted sum, without the test of occupied coordinates.
    bool plainAt(int base) const { return plain[base] != 0.0; }
    // Before base the coordinates with coefficient 0 come first: 0 ... zeroWeightsAt(base)-1.
    int zeroWeightsAt(int base) const { return static_cast<int>(zeroWeights[base]); }
    // How the coordinates of coefficient 0 before base decide the product of u and v.
    enum class Occupancy { none, both, unbounded };
    Occupancy occupancyAt(const double* u, const double* v, int base) const;
    int significant() const { return significantCount; }

    // The table of a signature, shared with the previous caller on this thread that asked
    // for the same one: most work stays within one space.
    static std::shared_ptr<const MetricTable> of(const CharsVector& chars);

private:
    int n;
    int significantCount;
    ScratchBuffer<17 * 17> weights;  // weights[base * n + i] = charsProduct(base, i)
    ScratchBuffer<17> plain;
    ScratchBuffer<17> zeroWeights;

    // occupancyAt where some entries' product at a coordinate of coefficient 0 is not 0.
    Occupancy occupancyOfProducts(const double* u, const double* v, int base) const;
    // The product term by term, leaving out the coordinates of coefficient 0.
    double productSkippingZeroWeights(const double* u, const double* v, int base) const;
};

// Inline: the orthogonalisations ask it for every product at a degenerate base, where the
// entries' products at the coordinates of coefficient 0 are nearly always 0 (a column anchored
// after them has exact zeros there); only a product that is not 0 takes the full test.
[[gnu::always_inline]] inline MetricTable::Occupancy MetricTable::occupancyAt(const double* u, const double* v,
                                                                        int base) const {
    const int zero = zeroWeightsAt(base);
    bool touched = false;
    for (int i = 0; i < zero; ++i) touched |= u[i] * v[i] != 0.0;
    return touched ? occupancyOfProducts(u, v, base) : Occupancy::none;
}

} // namespace vorlakine

#endif
