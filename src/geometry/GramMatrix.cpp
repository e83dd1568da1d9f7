#include <utility>
#include <vector>

#include "geometry/Lineal.h"
#include "geometry/SpanFrame.h"

namespace vorlakine {

using namespace spanning;

Matrix gramMatrix(const CharsVector& chars, const Matrix& m) {
    AnchorList anchors(m.rows(), -1);
    std::vector<RealVector> vectors;
    std::vector<int> bases;
    for (int j = 0; j < m.cols(); ++j) {
        RealVector column = m.column(j);
        // Anchored where it can be normed, as in the orthogonalisations: rounding in a
        // coordinate the vector should not occupy would otherwise give it a norm of ~0.
        const int a = normableAnchor(chars, column, anchors);
        if (a == -1) continue;
        anchors[a] = a;
        vectors.push_back(std::move(column));
        bases.push_back(a);
    }
    const int count = static_cast<int>(vectors.size());
    std::vector<double> g(static_cast<size_t>(count) * count);
    for (int s = 0; s < count; ++s)
        for (int r = 0; r < count; ++r)
            g[r + static_cast<size_t>(s) * count] = chars.relativeProduct(vectors[r], vectors[s], bases[r]);
    return Matrix(count, count, std::move(g));
}

} // namespace vorlakine
