#ifndef VORLAKINE_GEOMETRY_TOLERANCES_H
#define VORLAKINE_GEOMETRY_TOLERANCES_H

namespace vorlakine {

// The thresholds below which the measure of two lineals takes a quantity for rounding. Each is
// relative to the magnitude of the terms the quantity is made of, never to the largest entry of
// a vector, so that large and small coordinates are treated alike.
namespace tolerance {

// A relative product (made with compensated products, so nearly exact for the entries given) is
// rounding when it is within this fraction of the sum of its terms' magnitudes: the entries carry
// the rounding of the orthogonalisation that made them, some tens of units in the last place.
constexpr double product = 1e-14;

// A vector as given (a point, a basis vector, a projection from exact coefficients) has a norm
// when it is above this fraction of its terms: a point 1e-10 from the absolute, or 18 from the
// origin, keeps a norm of 1e-16 of its squares, and compensated products hold much less.
constexpr double given = 1e-26;

// An entry of a difference u - p is rounding when it is within this fraction of |u| + |p| at that
// entry: the projection p is a sum of several rounded products.
constexpr double entry = 1e-13;

// A coefficient of the pencil of two Gram forms is rounding within this fraction of its terms:
// it is a difference of products of relative products.
constexpr double pencil = 1e-12;

} // namespace tolerance

} // namespace vorlakine

#endif
