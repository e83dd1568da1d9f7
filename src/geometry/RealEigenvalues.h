#ifndef VORLAKINE_GEOMETRY_REALEIGENVALUES_H
#define VORLAKINE_GEOMETRY_REALEIGENVALUES_H

#include <vector>

namespace vorlakine {

// The pencil of two symmetric forms f and h of m x m entries (row-major, h invertible): the
// directions x with f x = lambda h x. Where every lambda is real the pencil has a frame of such
// directions, orthogonal for both forms; where a pair of them is complex it has none, whatever
// basis the forms are written in.

// The eigenvalues of h^-1 f, if all are real: false where a pair is complex beyond rounding
// (tolerance::realEigenvalue of the largest), where h is singular or where the iteration does
// not settle.
bool realPencilValues(const std::vector<double>& f, const std::vector<double>& h, int m, std::vector<double>& values);

// A direction x of the pencil for the eigenvalue lambda (inverse iteration), scaled to a largest
// entry of 1; false where none is found.
bool pencilDirection(const std::vector<double>& f, const std::vector<double>& h, int m, double lambda,
                     std::vector<double>& x);

// x = a^-1 b for the k columns of b (n x k, row-major; a n x n), by elimination with partial
// pivoting, into b; false where a is singular.
bool solveLinear(const std::vector<double>& a, std::vector<double>& b, int n, int k);

} // namespace vorlakine

#endif
