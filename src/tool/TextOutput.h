#ifndef VORLAKINE_TOOL_TEXTOUTPUT_H
#define VORLAKINE_TOOL_TEXTOUTPUT_H

#include <string>

namespace vorlakine {

class CharsVector;
class Matrix;
class Measure;

// The companion's text forms, with a chosen number of decimals. Numbers always use '.'.

// "Direct        : ...", "Complementary : ...", "Characteristic: ..." lines.
std::string measureText(const Measure& measure, int decimals);

// "Specification: {...}" and one line per row of the basis. The entries of all columns share one
// width, right-aligned, and at least one blank stands before each, however large they are.
std::string basisText(const CharsVector& specification, const Matrix& basis, int decimals);

}  // namespace vorlakine

#endif
