#ifndef VORLAKINE_GEOMETRY_BASISFRAME_H
#define VORLAKINE_GEOMETRY_BASISFRAME_H

#include <algorithm>
#include <cstddef>

#include "geometry/MetricKernel.h"

namespace vorlakine {

// The basis of a lineal as the measure works on it: columns of the space's coordinates in
// anchor order, each with the coordinate it is anchored at. The storage stays on the stack for
// spaces of up to 16 dimensions, so that the intermediate lineals of a measure allocate nothing.
class BasisFrame {
public:
    static constexpr std::size_t inlineCoordinates = 17;

    explicit BasisFrame(int coordinates)
        : n(std::max(coordinates, 0)), entries(static_cast<std::size_t>(n) * n, false), anchors(n, false) {}

    int coordinates() const { return n; }
    int size() const { return count; }
    // 0 for a point, -1 when empty.
    int dimension() const { return count - 1; }
    const double* column(int j) const { return entries.data() + static_cast<std::size_t>(j) * n; }
    double* column(int j) { return entries.data() + static_cast<std::size_t>(j) * n; }
    int anchor(int j) const { return anchors[j]; }
    // The first anchor, or the coordinate count when empty.
    int firstAnchor() const { return count > 0 ? anchors[0] : n; }
    // One column that is a point as given (exact doubles, no result of a reduction), whose entries
    // carry no rounding for a measure to clear.
    bool given() const { return givenPoint; }
    void markGiven() { givenPoint = count == 1; }

    // Appends v (n entries) anchored at a; a frame holds at most n columns.
    void append(const double* v, int a) {
        if (count >= n) return;
        std::copy_n(v, n, column(count));
        anchors[count++] = a;
    }
    // The representative whose first nonzero entry is positive, as lineals keep their bases.
    void fixSign() {
        if (count == 0) return;
        for (int i = 0; i < n; ++i) {
            const double x = entries[i];
            // A NaN also ends the search, without negation.
            if (x != 0.0) {
                if (x < 0.0)
                    for (std::size_t e = 0; e < static_cast<std::size_t>(count) * n; ++e) entries[e] = -entries[e];
                return;
            }
        }
    }

private:
    int n;
    int count = 0;
    ScratchBuffer<inlineCoordinates * inlineCoordinates> entries;
    ScratchBuffer<inlineCoordinates, int> anchors;
    bool givenPoint = false;
};

} // namespace vorlakine

#endif
