#ifndef VORLAKINE_TOOL_TEXTOUTPUT_H
#define VORLAKINE_TOOL_TEXTOUTPUT_H

#include <string>

namespace vorlakine {

class CharsVector;
class Matrix;

// The companion's text forms, with a chosen number of decimals. Numbers always use '.'.

// "Specification: {...}", "tangent to the absolute" where the span lost a light-like direction,
// and one line per row of the basis. The entries of all columns share one
// width, right-aligned, and at least one blank stands before each, however large they are.
std::string basisText(const CharsVector& specification, const Matrix& basis, bool tangent, int decimals);

}  // namespace vorlakine

#endif
