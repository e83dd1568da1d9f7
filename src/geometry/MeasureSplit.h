#ifndef VORLAKINE_GEOMETRY_MEASURESPLIT_H
#define VORLAKINE_GEOMETRY_MEASURESPLIT_H

// The pieces a measure is made of, shared by the measure of one vector and the principal measures
// of a frame: the frame of the second part, the split of a vector into projection and residual,
// and the measure of one split.
#include <algorithm>
#include <cstddef>
#include <limits>

#include "geometry/BasisFrame.h"
#include "geometry/Compensated.h"
#include "geometry/CompensatedMetric.h"
#include "geometry/Measure.h"
#include "geometry/MetricKernel.h"

namespace vorlakine {
namespace measuring {

// Every vector of a measure has the space's coordinates (or fewer): on the stack for small
// spaces, so that a measure allocates hardly more than its result.
constexpr std::size_t inlineCoordinates = BasisFrame::inlineCoordinates;
using Vector = ScratchBuffer<inlineCoordinates>;
// A few vectors of n coordinates each, vector j at j * n.
using Vectors = ScratchBuffer<inlineCoordinates * inlineCoordinates>;

using Metric = CompensatedMetric;

// The basis of a lineal to project onto, with the norms of its columns. Their norms are nearly 1:
// columns that were of norm 1 up to rounding are kept as given. The relative products of every
// two columns at a base (value and terms; a NaN value where the product is undefined) are taken
// once, the first time a projection's norm at that base asks for them.
class Frame {
public:
    Frame(const Metric& g, const BasisFrame& basis)
        : g(g), basis(basis), m(static_cast<std::size_t>(basis.size())), norms(m, false),
          products(static_cast<std::size_t>(g.size()) * m * m, false), terms(products.size(), false),
          tabulated(static_cast<std::size_t>(g.size())) {
        if (g.uniform()) {
            // Every norm is the product at coordinate 0, signed, which the table holds.
            tabulate(0);
            for (std::size_t j = 0; j < m; ++j) norms[j] = g.sign(anchor(j)) * products[index(0, j, j)];
            return;
        }
        for (int j = 0; j < basis.size(); ++j) norms[j] = g.product(column(j), column(j), anchor(j));
    }
    std::size_t size() const { return m; }
    const BasisFrame& frame() const { return basis; }
    const double* column(std::size_t j) const { return basis.column(static_cast<int>(j)); }
    int anchor(std::size_t j) const { return basis.anchor(static_cast<int>(j)); }
    double norm(std::size_t j) const { return norms[j]; }
    // The m x m products at base, row i at i * m.
    const double* productsAt(int base) const { return products.data() + index(base, 0, 0); }
    const double* termsAt(int base) const { return terms.data() + index(base, 0, 0); }
    void tabulate(int base) const {
        if (tabulated[base]) return;
        tabulated[base] = 1;
        // The product is symmetric term by term (the coefficients are 1, -1 or 0), so exactly.
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = i; j < m; ++j) {
                CompensatedSum w;
                const bool defined = g.product(column(i), column(j), base, w);
                products[index(base, i, j)] = products[index(base, j, i)] = defined ? w.value() : std::nan("");
                terms[index(base, i, j)] = terms[index(base, j, i)] = w.terms();
            }
    }

private:
    std::size_t index(int base, std::size_t i, std::size_t j) const {
        return (static_cast<std::size_t>(base) * m + i) * m + j;
    }
    const Metric& g;
    const BasisFrame& basis;
    std::size_t m;
    Vector norms;
    // Inline for frames of up to four columns in spaces of up to 16 dimensions.
    mutable ScratchBuffer<inlineCoordinates * 4 * 4> products, terms;
    mutable ScratchBuffer<inlineCoordinates, int> tabulated;
};

// u split into its projection p onto a frame and the residual q, with the coefficients t of the
// projection; what lies within the rounding of its terms is an exact zero. size holds the
// magnitude each entry of q is made of. low holds what t lost to rounding where the projection
// was taken twice (t + low is the coefficient); it is read only then.
struct Split {
    bool projects() const {
        return std::any_of(t, t + columns, [](double x) { return x != 0.0; });
    }
    bool lies() const {
        return std::all_of(q, q + n, [](double x) { return x == 0.0; });
    }
    // Whether low holds anything: its entry past the columns says so.
    bool corrected() const { return low[columns] != 0.0; }
    double *t, *p, *q, *size, *low;
    std::size_t columns;
    int n;
};

// Room for a few splits against a frame of the given columns, on the stack for small spaces.
class SplitStorage {
public:
    // Entries written by splitInto.
    SplitStorage(std::size_t count, std::size_t columns, int n)
        : columns(columns), n(n), stride(2 * columns + 1 + 3 * static_cast<std::size_t>(n)), values(count * stride, false) {}
    Split operator[](std::size_t i) {
        double* b = values.data() + i * stride;
        return {b, b + columns, b + columns + n, b + columns + 2 * n, b + columns + 3 * n, columns, n};
    }

private:
    std::size_t columns;
    int n;
    std::size_t stride;
    ScratchBuffer<inlineCoordinates * 4 * 4> values;
};

// Into s, made for f; given where u is a point as given, as f's one column may be.
void splitInto(const Metric& g, const double* u, const Frame& f, const Split& s, bool given = false);

// A measure whose p is a point of the space comes before the others in the principal list.
struct Single {
    Measure measure;
    bool point = false;
};

// Exactly perpendicular: the limit of the tilted neighbours, which is the same from every side
// when u makes lines of one kind with every one of the partners (count vectors of the space's
// coordinates, one after another): the directions of the second part u can tilt towards.
Measure rightAngle(const Metric& g, const double* u, const double* partners, std::size_t count);

// The measure of u, split as s; residual is the norm of q at coordinate 0 where it is known
// already (in a metric without a parabolic entry), else NaN; exact where it is known to its last
// digits, so that q's rounding need not be weighed against it.
Single single(const Metric& g, const double* u, const Split& s, const Frame& f,
              double residual = std::numeric_limits<double>::quiet_NaN(), bool exact = false);

// The principal measures of the columns of r1 against the frame of r2.
Measure principalMeasures(const Metric& g, const BasisFrame& r1, const Frame& f);

} // namespace measuring
} // namespace vorlakine

#endif
