#ifndef VORLAKINE_TOOL_COMPANIONOPTIONS_H
#define VORLAKINE_TOOL_COMPANIONOPTIONS_H

#include <string>
#include <vector>

namespace vorlakine {

// The options of a companion command, taken from anywhere after the command: "--json" and
// "--precision N" (or "--precision=N"). "--" ends the options, so that a file whose name starts
// with "--" can still be named; "-" alone is an operand (standard input).
struct CompanionOptions {
    static constexpr int maxPrecision = 17;

    bool json = false;
    int precision = -1;                 // -1: the command's own default
    std::vector<std::string> operands;  // the command first, then its operands in order

    int precisionOr(int fallback) const { return precision < 0 ? fallback : precision; }
};

// false, with the reason, for an unknown option or a precision that is not a whole number
// from 0 to 17.
bool parseCompanionOptions(const std::vector<std::string>& arguments, CompanionOptions& options,
                           std::string& problem);

}  // namespace vorlakine

#endif
