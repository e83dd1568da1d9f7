/*
 * Lays out a basis as aligned text in two passes: the first formats every entry and finds the
 * longest, the second pads them all to one width.
 */
#include "tool/TextOutput.h"

#include <algorithm>
#include <vector>

#include "geometry/Chars.h"
#include "geometry/Matrix.h"
#include "geometry/NumberText.h"

namespace vorlakine {

namespace {

// The narrowest field the basis has always had: "  0.00" for two decimals.
int smallestWidth(int decimals) { return decimals + 4; }

std::string entryText(double x, int decimals) {
    std::string text = fixedText(x, decimals);
    // An entry that rounds to zero loses its minus sign: -0.001 with two decimals gives "0.00",
    // while "-0.01" keeps it.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

std::string basisText(const CharsVector& specification, const Matrix& basis, bool tangent, int decimals) {
    std::vector<std::string> entries;
    std::size_t widest = 0;
    for (int i = 0; i < basis.rows(); ++i)
        for (int j = 0; j < basis.cols(); ++j) {
            entries.push_back(entryText(basis.get(i, j), decimals));
            widest = std::max(widest, entries.back().size());
        }
    // With two decimals the width is at least 6; a longest entry "-123.45" of 7 characters makes
    // it 8. Being larger than any entry, it keeps the unsigned subtraction below from wrapping.
    const std::size_t width = std::max<std::size_t>(smallestWidth(decimals), widest + 1);
    std::string text = "Specification: " + specification.charsToString() + "\n";
    if (tangent) text += "tangent to the absolute\n";
    // Entries were stored row by row, so one running index finds them again in the same order.
    std::size_t k = 0;
    for (int i = 0; i < basis.rows(); ++i) {
        for (int j = 0; j < basis.cols(); ++j, ++k) text += std::string(width - entries[k].size(), ' ') + entries[k];
        text += '\n';
    }
    return text;
}

}  // namespace vorlakine
