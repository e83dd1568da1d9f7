#ifndef VORLAKINE_TESTS_TOOL_TOOLRUNNER_H
#define VORLAKINE_TESTS_TOOL_TOOLRUNNER_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// The same, from a child of this process: its standard input a pipe that holds input and is
// then closed, and, when fileSizeLimit >= 0, no file can grow beyond that many bytes.
ToolRun runToolFromPipe(const std::vector<std::string>& arguments, const std::string& directory,
                        const std::string& input, long fileSizeLimit = -1);

// A test with a fresh working directory of its own for the tool, removed with everything in it.
class ToolDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string file(const std::string& name) const { return directory + "/" + name; }
    ToolRun run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) const {
        return runTool(arguments, directory, environment);
    }

    std::string directory;
};

}  // namespace testing
}  // namespace vorlakine

#endif
