// What a drop names: the local files of a URI list or of plain paths, decoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/DroppedFiles.h"

namespace vorlakine {
namespace {

using Paths = std::vector<std::string>;

TEST(DroppedFilesTest, LocalFilesOfEveryFormADesktopSends)
{
    struct Case {
        const char* dropped;
        Paths paths;
    };
    // A local file may be written with an empty host, with localhost or with a single slash. Other
    // hosts, other schemes and relative names give no path, nor do comments and blank lines. A
    // percent sign is decoded when two hex digits follow: %2B becomes a plus, but "%2." stays.
    const Case cases[] = {
        {"file:///home/u/cube.vknp\r\n", {"/home/u/cube.vknp"}},
        {"file:///home/u/cube.vknp", {"/home/u/cube.vknp"}},
        {"file://localhost/tmp/a.vkn\n", {"/tmp/a.vkn"}},
        {"file:/tmp/a.vkn", {"/tmp/a.vkn"}},
        {"file:///tmp/my%20model%2Bcopy.vkn\r\n", {"/tmp/my model+copy.vkn"}},
        {"file:///tmp/100%25.vkn", {"/tmp/100%.vkn"}},
        {"file:///tmp/half%2.vkn", {"/tmp/half%2.vkn"}},      // no escape: as it stands
        {"file:///tmp/%C3%BC.vkn", {"/tmp/\xC3\xBC.vkn"}},   // UTF-8 bytes
        {"/tmp/plain path.vkn\n", {"/tmp/plain path.vkn"}},
        {"# a comment\r\nfile:///a.vkn\r\n\r\nfile:///b.vknp\r\n", {"/a.vkn", "/b.vknp"}},
        {"file://otherhost/a.vkn\r\nhttp://example.org/a.vkn\r\nrelative.vkn\r\n", {}},
        {"file://", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(droppedPaths(c.dropped), c.paths) << c.dropped;
}

TEST(DroppedFilesTest, ATrailingNulOfTheTransferIsNoPartOfTheName)
{
    // The length is given because a string made from the literal alone would end before the NUL:
    // 13 characters of URI, 2 of line end and the NUL make 16.
    EXPECT_EQ(droppedPaths(std::string("file:///a.vkn\r\n\0", 16)), Paths{"/a.vkn"});
}

} // namespace
} // namespace vorlakine
