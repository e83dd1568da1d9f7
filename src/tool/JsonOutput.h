#ifndef VORLAKINE_TOOL_JSONOUTPUT_H
#define VORLAKINE_TOOL_JSONOUTPUT_H

#include <cstddef>
#include <string>

namespace vorlakine {

class CharsVector;
class Color;
class Matrix;
class Measure;

// The companion's figures as one JSON object each, on one line with its line break. Numbers in
// full double precision (the shortest form that reads back as the same double); the special
// measures as the strings "infinity", "undefined" and "unmeasurable"; an undefined
// characteristic as null.

// {"format", "dimension", "signature": [...], "color": [r, g, b, a], "points", "faces"}
std::string infoJson(const std::string& format, const CharsVector& signature, const Color& color,
                     std::size_t points, std::size_t faces);

// {"direct", "complementary", "characteristic", "principal": [{the same three}, ...]}
std::string measureJson(const Measure& measure);

// {"specification": [...], "basis": [[column 0], [column 1], ...]}
std::string basisJson(const CharsVector& specification, const Matrix& basis, bool tangent);

}  // namespace vorlakine

#endif
