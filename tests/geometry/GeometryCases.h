#ifndef VORLAKINE_TESTS_GEOMETRY_GEOMETRYCASES_H
#define VORLAKINE_TESTS_GEOMETRY_GEOMETRYCASES_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "geometry/Chars.h"
#include "geometry/Lineal.h"
#include "geometry/Matrix.h"
#include "geometry/Measure.h"
#include "geometry/Transform.h"

namespace vorlakine::testing {

CharsVector charsOf(std::initializer_list<int> values);
RealVector vectorOf(std::initializer_list<double> values);
Matrix columnsOf(std::initializer_list<RealVector> columns);

// Every characteristic vector of dimension n: 3^n of them.
std::vector<CharsVector> allSignatures(int n);
// Whether some entry of the signature is value (0 parabolic, -1 hyperbolic).
bool hasEntry(const CharsVector& chars, int value);
// "p1_0_m1" for {1, 0, -1}, usable in test names.
std::string signatureName(const CharsVector& chars);

// A point that is proper in every signature: x0 = 1 and the others small.
RealVector randomProperCoords(const CharsVector& chars, std::mt19937& rng);
// A product of rotations in random planes by random angles.
Transform randomMotion(const CharsVector& chars, std::mt19937& rng, int rotations = 6);

::testing::AssertionResult vectorsNear(const RealVector& a, const RealVector& b, double tolerance);
// Equal as projective points: a = b or a = -b.
::testing::AssertionResult sameUpToSign(const RealVector& a, const RealVector& b, double tolerance);
::testing::AssertionResult matricesNear(const Matrix& a, const Matrix& b, double tolerance);
::testing::AssertionResult plusOrMinusIdentity(const Matrix& m, double tolerance);

// A random motion of the space: rotations in coordinate planes by angles of at most 1, so that
// no axis of a configuration is special.
Transform gentleMotion(const CharsVector& k, std::mt19937& rng);

// Infinity, undefined or unmeasurable: compared exactly, never within a tolerance.
bool specialValue(double x);
// The same kind and values within relative (of the value, at least of 1), and as many principal
// measures with the same kinds and values; the texts to digits decimals when they differ.
::testing::AssertionResult sameMeasure(const Measure& x, const Measure& y, double relative, int digits = 9);

} // namespace vorlakine::testing

#endif
