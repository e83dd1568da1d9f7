/*
 * Formats a double through a string stream on the classic locale, where negative decimals or width
 * count as 0.
 */
#include "geometry/NumberText.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace vorlakine {

std::string fixedText(double x, int decimals, int width) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals < 0 ? 0 : decimals)
        << std::setw(width < 0 ? 0 : width) << x;
    return out.str();
}

} // namespace vorlakine
