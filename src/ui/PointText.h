#pragma once
// How a point reads for the user: its coordinates in a fixed number of decimals, always with
// '.', and its name beside them.

#include <cstddef>
#include <string>

namespace vorlakine {

class Feel;
class PointName;

constexpr int pointDecimals = 4;

// "(1.0000, 0.5000, -0.2500)": the n coordinates x0 ... x(n-1); a value that rounds to zero
// reads "0.0000", without a sign.
std::string coordinatesText(const double* x, std::size_t n);

// "point A1: (1.0000, 0.5000, 0.2500)" for the status line; empty for the invalid name.
std::string pointStatusText(const PointName& name, const double* x, std::size_t n);

// The point the view's pointer rests on, as the status line names it; empty for none.
std::string hoveredPointText(const Feel& view);

} // namespace vorlakine
