#ifndef VORLAKINE_GEOMETRY_TOLERANCES_H
#define VORLAKINE_GEOMETRY_TOLERANCES_H

namespace vorlakine {

// The thresholds below which the geometry core takes a quantity for rounding, each named once
// with why it has its size. Most are relative to the magnitude of what the quantity is made of,
// never to the largest entry of a vector, so that large and small coordinates are treated alike.
namespace tolerance {

// Below this relative norm (against the squared scale of its reduction) a vector lies in the
// span: 1e-14 on the length, a few hundred units in the last place of a unit vector.
constexpr double span = 1e-28;

// An entry of an orthogonalisation within this fraction of what it is made of is rounding.
constexpr double reducedEntry = 1e-14;

// Rounding that an orthogonalisation leaves in a coordinate the vector should not occupy grows
// with the number of steps it went through; in the coordinates that can be infinitely more
// significant than another (those up to the last parabolic entry) it counts as rounding within
// this fraction, since an entry falsely left there denies the vector its norm at later bases.
constexpr double occupancy = 1e-12;

// The entries of a unit column carry rounding of up to 1e-16 of its largest entry: against the
// entry tolerance, 1e-2 of that entry.
constexpr double columnRounding = 1e-2;

// Below this fraction of its squared scale a plain norm may have lost all its digits to
// cancellation (far from the origin, near the absolute), and compensated products take over.
constexpr double cancellation = 1e-6;

// A computed vector whose norm is within this fraction of its terms at every coordinate is null:
// it lies on the absolute.
constexpr double null = 1e-13;

// A norm within this fraction of its terms of 1 is 1: a point as the model holds it is kept
// exactly, since rescaling a point near the absolute would move it.
constexpr double unitNorm = 1e-14;

// Coordinates are scaled to their largest entry outside these bounds, so that their squares
// neither overflow nor vanish; ordinary coordinates are left exactly as given.
constexpr double smallestMagnitude = 1e-100;
constexpr double largestMagnitude = 1e100;

// The norm of a reduced vector is rounding within this fraction of its entries times what the
// reduction subtracted from them: a few units in the last place of each subtraction, which
// enter the norm twice.
constexpr double reducedNorm = 2e-15;

// A pivot of an elimination below this magnitude makes the determinant 0.
constexpr double pivot = 1e-14;

// The generalized squared cosine or sine within this distance of 0 is 0 (1e-14 on the values).
constexpr double squaredValue = 1e-28;

// Below this fraction of the unit length of the points a residual of the plain (Euclidean)
// Gram-Schmidt process is rounding: the points are dependent as coordinate vectors.
constexpr double rank = 1e-12;

// A relative product (made with compensated products, so nearly exact for the entries given) is
// rounding when it is within this fraction of the sum of its terms' magnitudes: the entries carry
// the rounding of the orthogonalisation that made them, some tens of units in the last place.
constexpr double product = 1e-14;

// A vector as given (a point, a basis vector, a projection from exact coefficients) has a norm
// when it is above this fraction of its terms: a point 1e-10 from the absolute, or 18 from the
// origin, keeps a norm of 1e-16 of its squares, and compensated products hold much less.
constexpr double given = 1e-26;

// An entry of a difference u - p is rounding when it is within this fraction of |u| + |p| at that
// entry: the projection p is a sum of several rounded products. Not for a point as given against
// another: their minors give the difference with no such rounding (GivenPoints.h).
constexpr double entry = 1e-13;

// Two points as given closer than this fraction of their coordinates are one point: the squares of
// their separation leave the range of doubles (below about 1e-308), so that no norm, and so no
// kind, could be told; above it their norms keep every digit.
constexpr double separation = 1e-150;

// A coefficient of the pencil of two Gram forms is rounding within this fraction of its terms:
// it is a difference of products of relative products.
constexpr double pencil = 1e-12;

// In a degenerate metric, the part of a residual in a level infinitely more significant than a
// later one is rounding when, as a plain coordinate vector, it lies within this fraction of what
// it is made of from the frame's span there: the remainders of a pair carry the rounding of the
// decomposition that made them (up to about 1e-12 where its vectors were boosted by hyperbolic
// entries), and a false part there would outweigh every later level.
constexpr double levelSpan = 1e-10;

// The eigenvalues of a pencil of two Gram forms are real when their imaginary parts are within
// this fraction of the largest: a nearly double real eigenvalue splits by about the root of the
// rounding (1e-8) into a complex pair, which is no sign of a pencil without a real frame.
constexpr double realEigenvalue = 1e-6;

// Inverse iteration for a direction of a pencil shifts its eigenvalue by this fraction, so that
// the shifted pencil stays solvable while the direction still dominates after a few steps.
constexpr double pencilShift = 1e-10;

// Jacobi rotations of a small symmetric matrix have settled when what is off the diagonal is
// within this fraction of the diagonal (squared sums, so 1e-16 on the entries): rounding.
constexpr double offDiagonal = 1e-32;

// Basis vectors of two lineals whose coordinate residuals keep this fraction of their length are
// independent beyond any rounding of the orthogonalisations: the lineals do not meet.
constexpr double apart = 1e-6;

// Rounding of 1e-16 carried by a factor beyond this one, squared, comes to 1e-10, beyond the
// precision measures are held to. A lineal started at a point whose coordinates exceed the root of
// its norm by it (a point about 7.6 or more from the origin of a hyperbolic space) holds its
// position near the origin only that well, and the span then starts at the point nearest the
// origin; a projection whose terms go beyond it (a far point against a line) carries the
// columns' rounding of their orthogonality that far, and is taken again.
constexpr double farColumn = 1e3;

} // namespace tolerance

} // namespace vorlakine

#endif
