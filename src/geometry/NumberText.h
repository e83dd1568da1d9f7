#ifndef VORLAKINE_GEOMETRY_NUMBERTEXT_H
#define VORLAKINE_GEOMETRY_NUMBERTEXT_H

#include <string>

namespace vorlakine {

// x in fixed notation with the given decimals, right-aligned in a field of at least
// width characters, always with '.' whatever the locale: matrices and measures are
// read back and compared as text.
std::string fixedText(double x, int decimals, int width = 0);

} // namespace vorlakine

#endif
