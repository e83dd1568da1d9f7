/*
 * Sorts a command line into the command, its operands and its options in one pass from left to
 * right, so options may stand between or after operands. The result is reset first, so nothing
 * carries over from an earlier call. The pass stops at the first bad option with a message in
 * `problem`, and `options` then holds only what was read up to there.
 */
#include "tool/CompanionOptions.h"

namespace vorlakine {

namespace {

// Digits only: no sign, no blank, no exponent, so that "1e1" or " 3" are not taken for numbers.
bool readPrecision(const std::string& text, int& precision) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Two digits at most have passed, so stoi cannot overflow. The value is stored even when
    // refused: "18" leaves 18 in `precision` and returns false.
    precision = std::stoi(text);
    return precision <= CompanionOptions::maxPrecision;
}

std::string badPrecision(const std::string& text) {
    return "'--precision' takes a number of decimals from 0 to " + std::to_string(CompanionOptions::maxPrecision) +
           ", not '" + text + "'";
}

}  // namespace

bool parseCompanionOptions(const std::vector<std::string>& arguments, CompanionOptions& options,
                           std::string& problem) {
    options = CompanionOptions();
    if (arguments.empty()) return true;
    // The first argument is the command whatever it looks like, so "--json" in first place is not
    // read as an option.
    options.operands.push_back(arguments[0]);
    const std::string precisionAssigned = "--precision=";
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            options.operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--precision") {
            if (i + 1 >= arguments.size()) {
                problem = "'--precision' needs a number of decimals";
                return false;
            }
            // The increment consumes the value, which would otherwise come round again as an
            // operand.
            if (!readPrecision(arguments[++i], options.precision)) {
                problem = badPrecision(arguments[i]);
                return false;
            }
        } else if (argument.compare(0, precisionAssigned.size(), precisionAssigned) == 0) {
            // "--precision=" leaves an empty text here, which is refused.
            if (!readPrecision(argument.substr(precisionAssigned.size()), options.precision)) {
                problem = badPrecision(argument.substr(precisionAssigned.size()));
                return false;
            }
        } else {
            problem = "unknown option '" + argument + "'";
            return false;
        }
    }
    return true;
}

}  // namespace vorlakine
