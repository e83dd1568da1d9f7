#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AppTesting.h"
#include "app/Platform.h"

using namespace vorlakine;
using namespace vorlakine::testing;

namespace {

TEST(ExecutablePathTest, NamesTheRunningProgram)
{
    const std::string path = executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '/');
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "app_PlatformTest");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

// The target is read into a buffer of 1024 bytes: whatever does not fit with
// room to spare is unknown rather than cut.
TEST(ExecutablePathTest, LinkTargetsThatDoNotFitAreUnknown)
{
    TemporaryDirectory directory;
    const std::pair<size_t, bool> lengths[] = {
        {1, true}, {100, true}, {1022, true}, {1023, true}, {1024, false}, {1025, false}, {4000, false}};
    for (const auto& length : lengths) {
        const std::string target = "/" + std::string(length.first - 1, 'x');
        const std::string link = directory.prefix() + "link" + std::to_string(length.first);
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0) << length.first;
        EXPECT_EQ(readExecutableLink(link), length.second ? target : "") << length.first;
    }
}

TEST(ExecutablePathTest, UnreadableLinksAreUnknown)
{
    TemporaryDirectory directory;
    writeFile(directory.prefix() + "plain", "not a link");
    for (const std::string& path : {directory.prefix() + "missing", directory.prefix() + "plain",
                                    directory.path, std::string()})
        EXPECT_EQ(readExecutableLink(path), "") << path;
}

std::vector<std::string> delivered;
void remember(const char* path)
{
    delivered.push_back(path);
}

TEST(OpenDocumentTest, RequestsReachTheRegisteredHandler)
{
    delivered.clear();
    registerOpenDocumentHandler(nullptr);
    deliverOpenDocument("/before/registration.vkn");
    EXPECT_TRUE(delivered.empty());

    registerOpenDocumentHandler(remember);
    EXPECT_EQ(openDocumentHandler(), &remember);
    deliverOpenDocument("/models/cube.vknp");
    deliverOpenDocument(nullptr);
    EXPECT_EQ(delivered, std::vector<std::string>{"/models/cube.vknp"});
    registerOpenDocumentHandler(nullptr);
}

} // namespace
