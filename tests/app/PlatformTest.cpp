/*
 * Exercises the platform layer against the real system: the path of the running program, the
 * handler for open-document requests, the replacement of whole files and the opening of regular
 * files only. The file cases build what they need, links and a pipe included, in a temporary
 * directory and compare the results with what is then on disk. Open-document requests go to a
 * plain function, so their record sits in a vector shared with the test, which clears it and
 * registers no handler before it starts.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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
        // The slash counts towards the length: 1 gives "/" alone, 1023 the slash and 1022 letters.
        // symlink stores the text without looking it up, so the targets need not exist.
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
    // With no handler the request is dropped, not kept for later: the final comparison finds only
    // the path delivered after registration.
    deliverOpenDocument("/before/registration.vkn");
    EXPECT_TRUE(delivered.empty());

    registerOpenDocumentHandler(remember);
    EXPECT_EQ(openDocumentHandler(), &remember);
    deliverOpenDocument("/models/cube.vknp");
    // remember would build a string from this null pointer, so the request must not reach it.
    deliverOpenDocument(nullptr);
    EXPECT_EQ(delivered, std::vector<std::string>{"/models/cube.vknp"});
    registerOpenDocumentHandler(nullptr);
}

// The writer decides: what it reports as failed leaves the old file and nothing beside it, what
// it writes replaces the old file whole.
TEST(ReplaceFileTest, TheWritersOutcomeDecides)
{
    TemporaryDirectory directory;
    const std::string path = directory.prefix() + "kept.txt";
    writeFile(path, "old");
    // A writer returns 0 or an error number. The text is captured by value so that it outlives the
    // argument it came from.
    const auto writes = [](const std::string& text) {
        return [text](int fd) { return write(fd, text.data(), text.size()) == ssize_t(text.size()) ? 0 : errno; };
    };
    const FileReplacement failed = replaceFile(path, [](int) { return ENOSPC; }, ReplaceConsent());
    EXPECT_EQ(failed.outcome, FileReplacement::Failed);
    EXPECT_EQ(failed.error, ENOSPC);
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(replaceFile(path, writes("new"), ReplaceConsent()).outcome, FileReplacement::Replaced);
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(replaceFile(directory.prefix() + "fresh.txt", writes("made"), ReplaceConsent()).outcome,
              FileReplacement::Replaced);
    EXPECT_EQ(readFile(directory.prefix() + "fresh.txt"), "made");
    // ls -A shows dot files too, and tr joins its sorted lines with blanks, so a leftover of
    // another name changes the string.
    EXPECT_EQ(std::system(("test \"$(ls -A '" + directory.path + "' | tr '\\n' ' ')\" = 'fresh.txt kept.txt '").c_str()), 0)
        << "no temporary file is left";
}

// Only regular files are opened, without waiting for a writer; what stands there instead is
// told by its kind.
TEST(OpenRegularFileTest, OpensOnlyRegularFiles)
{
    TemporaryDirectory directory;
    writeFile(directory.prefix() + "plain", "text");
    ASSERT_EQ(mkfifo((directory.prefix() + "pipe").c_str(), 0644), 0);
    const struct {
        std::string path;
        bool opens;
        mode_t kind;
    } cases[] = {{directory.prefix() + "plain", true, 0},
                 {directory.prefix() + "pipe", false, S_IFIFO},
                 {directory.path, false, S_IFDIR},
                 {"/dev/null", false, S_IFCHR},
                 {directory.prefix() + "missing", false, 0}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so the function has to set it: 0 both for a file it
        // opened and for a missing one, which only the pointer tells apart.
        mode_t kind = 1;
        std::FILE* file = openRegularFile(c.path, kind);
        EXPECT_EQ(file != nullptr, c.opens) << c.path;
        EXPECT_EQ(kind, c.kind) << c.path;
        if (file)
            std::fclose(file);
    }
    EXPECT_EQ(fileKindText(S_IFIFO), "a named pipe (FIFO)");
    EXPECT_EQ(fileKindText(S_IFDIR), "a directory");
}

} // namespace
