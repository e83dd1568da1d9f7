#ifndef VORLAKINE_TESTS_TOOL_TOOLRUNNER_H
#define VORLAKINE_TESTS_TOOL_TOOLRUNNER_H

#include <string>
#include <vector>

namespace vorlakine {
namespace testing {

struct ToolRun {
    bool exited = false;  // false when a signal ended it
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built vorlakine-tool with the arguments in the given working directory, with
// extra environment entries ("NAME=value") on top of the test's own.
ToolRun runTool(const std::vector<std::string>& arguments, const std::string& directory,
                const std::vector<std::string>& environment = {});

}  // namespace testing
}  // namespace vorlakine

#endif
