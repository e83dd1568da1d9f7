// A path's directory as the prefix a file name is joined to.
#include <gtest/gtest.h>

#include "app/PathPrefix.h"

namespace vorlakine {
namespace {

TEST(PathPrefixTest, TheDirectoryUpToAndWithItsLastSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c.vkn", "/a/b/"}, {"/c.vkn", "/"}, {"c.vkn", ""}, {"", ""},
        {"/a/b/", "/a/b/"},      {"a/b", "a/"},   {"//x", "//"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(directoryOf(c.first), c.second) << c.first;
}

} // namespace
} // namespace vorlakine
