#ifndef VORLAKINE_GEOMETRY_GIVENPOINTS_H
#define VORLAKINE_GEOMETRY_GIVENPOINTS_H

// Two points as the model holds them are exact doubles, not results of arithmetic: no rounding of
// a reduction spreads over their entries. The residual of one against the other follows from
// their 2x2 minors, each exact up to its own last bit, so that points whose coordinates differ in
// the last bits still span a line, and only the same projective point leaves nothing. Kept in a
// source file of its own, out of the plain reductions' way: they never take it.

namespace vorlakine {

class BasisFrame;
class Lineal;
class MetricTable;

// The residual r = y - (<y,x> / <x,x>) x of y against x (n entries each) for the coefficients w of
// a base at which the product is the plain weighted sum, from the minors x_j y_k - y_j x_k, with
// the magnitude each entry is made of in made (the scale of its rounding). False, and nothing
// written, where x has no norm there or an entry overflows.
bool givenResidual(const double* w, const double* x, const double* y, int n, double* r, double* made);

// The norm of that residual for the same coefficients, from the Gram determinant of x and y as
// the sum of their weighted squared minors (Lagrange's identity), each minor carried to twice the
// precision of a double: far from the origin the squares cancel by e^(2r), which the residual's
// own entries would not survive. NaN where the determinant is within the rounding of its terms
// (the points lie on a line that touches the absolute, or are one), or a sum overflows.
double givenResidualNorm(const double* w, const double* x, const double* y, int n);

// The join of the point y with the point x anchored at base, as the columns of a frame (n x n,
// zeros where nothing is anchored): x as column base, and y's residual, normed, as the column of
// its anchor, the first free coordinate where its norm rises above the rounding of what it is
// made of (none for a separation along the absolute, which has no norm). The same point, or
// points closer than tolerance::separation, is left in common instead. False, with nothing written, where the product at base is not the plain
// weighted sum: the general reduction takes the pair.
bool joinGivenPoints(const MetricTable& metric, const double* x, int base, const double* y, double* columns,
                     double* common);

// Marks the remainder of l given where l is a point and the remainder its basis vector as it stands.
void markGivenPoint(const Lineal& l, BasisFrame& remainder);

} // namespace vorlakine

#endif
