#ifndef VORLAKINE_TOOL_COMPANION_H
#define VORLAKINE_TOOL_COMPANION_H

#include <ostream>
#include <string>
#include <vector>

#include "tool/CompanionOptions.h"

namespace vorlakine {

// The command-line companion: converting, inspecting and measuring model files without a
// window. Exit statuses: 0 done, 1 a file or a point name that cannot be used, 2 wrong usage.
class Companion {
public:
    enum Status { Done = 0, Failed = 1, Misused = 2 };

    Companion(std::ostream& out, std::ostream& err) : out(out), err(err) {}

    // arguments without the program name.
    int run(const std::vector<std::string>& arguments);

    static const char* usage();

private:
    int info(const std::string& path);
    int convert(const std::string& in, const std::string& outPath);
    int measure(const std::string& path, const std::string& names1, const std::string& names2);
    int basis(const std::string& path, const std::string& names);
    int check(const std::string& path);

    int misused(const std::string& message);
    int failed(const std::string& message);
    // A message on the error stream that does not end the command; nothing for "".
    void warn(const std::string& message);

    // Takes the options of the command line into `options` (every other argument is an
    // operand); Misused for an unknown option or one the command does not take, else Done.
    int checkedOptions(const std::vector<std::string>& arguments);

    std::ostream& out;
    std::ostream& err;
    CompanionOptions options;
};

}  // namespace vorlakine

#endif
