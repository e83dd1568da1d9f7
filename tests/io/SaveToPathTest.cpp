/*
 * Saves a model with saveModel to targets that are new, old, linked, impossible or short of room,
 * and compares the bytes found there with those of writtenBytes. Several checks also list the
 * directory, so that a temporary file cannot stay behind unnoticed. The fixture runs its tests
 * once for each format. Real write errors come from a child process with a file size limit and
 * from a device that is always full.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/IoTestSupport.h"
#include "io/SaveModel.h"
#include "io/SpaceFile.h"

namespace vorlakine {
namespace {

using testing::readBytes;
using testing::TemporaryDirectory;
using testing::writeBytes;
using testing::writtenBytes;

Space sampleModel() { return testing::randomModel(testing::signature({1, 0, -1}), 2500, 2500, 5); }

// Gives each test its own directory and model. The parameter decides both the format and the file
// name, so the two stay in step.
class SaveToPath : public ::testing::TestWithParam<bool> {
protected:
    bool binary() const { return GetParam(); }
    std::string target() const { return directory.file(binary() ? "model.vknp" : "model.vkn"); }

    TemporaryDirectory directory;
    Space model = sampleModel();
};

TEST_P(SaveToPath, WritesTheWholeModelAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(saveModel(model, target(), binary()).saved());
    EXPECT_EQ(readBytes(target()), writtenBytes(model, binary()));
    // Cuts the directory and the slash off the target, since entries() gives bare names.
    EXPECT_EQ(directory.entries(), std::vector<std::string>{target().substr(directory.path().size() + 1)});
    struct stat status;
    ASSERT_EQ(stat(target().c_str(), &status), 0);
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // mask of 022 the expected mode is 0666 & ~022 = 0644.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "a new file gets the usual permissions";
}

TEST_P(SaveToPath, ReplacesAnOlderFileAndKeepsItsPermissions) {
    writeBytes(target(), "an older model");
    // 0640 differs from the 0644 a new file gets under the common mask 022, so a mode that was not
    // carried over shows.
    ASSERT_EQ(chmod(target().c_str(), 0640), 0);
    ASSERT_TRUE(saveModel(model, target(), binary()).saved());
    EXPECT_EQ(readBytes(target()), writtenBytes(model, binary()));
    struct stat status;
    ASSERT_EQ(stat(target().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_P(SaveToPath, SavingThroughALinkReplacesTheLinkedFile) {
    std::string real = directory.file("real");
    writeBytes(real, "old");
    std::string link = directory.file("link");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(saveModel(model, link, binary()).saved());
    struct stat status;
    // lstat looks at the link itself, where stat would follow it. A save that renamed a new file
    // onto the link's name would fail both checks below.
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(readBytes(real), writtenBytes(model, binary()));
}

TEST_P(SaveToPath, ImpossibleTargetsFailAndLeaveNothingBehind) {
    EXPECT_FALSE(saveModel(model, directory.file("no/such/directory/model"), binary()).saved());
    EXPECT_FALSE(saveModel(model, "", binary()).saved());
    std::string occupied = directory.file("a directory");
    ASSERT_EQ(mkdir(occupied.c_str(), 0755), 0);
    EXPECT_FALSE(saveModel(model, occupied, binary()).saved());
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"a directory"});
}

// A disk that fills up while the model is written: a child process with a file size limit
// (SIGXFSZ ignored, so that the write fails with EFBIG instead of killing it).
bool savedUnderFileSizeLimit(Space& model, const std::string& path, bool binary, rlim_t limit) {
    // The limit is set in the child alone, so the test itself can go on writing files. The child
    // answers by exit code: 0 saved, 1 not saved, 2 no limit set.
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit size = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(2);
        // _exit leaves out the exit handlers and the stdio buffers copied from the parent, whose
        // content could otherwise be printed twice.
        _exit(saveModel(model, path, binary).saved() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "setrlimit failed";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_P(SaveToPath, AFullDiskLeavesTheOldFileAsItWas) {
    const std::string old = "the model saved before, which must survive";
    std::size_t size = writtenBytes(model, binary()).size();
    ASSERT_GT(size, 70000u) << "larger than the writer's buffer, so the failure comes mid-way";
    // The limits stop the write at the first byte, early, half way and at the last byte. With size
    // - 1 all but one byte fits, so an error in the very last write has to count too.
    for (rlim_t limit : {rlim_t(0), rlim_t(10), rlim_t(4096), rlim_t(size / 2), rlim_t(size - 1)}) {
        writeBytes(target(), old);
        EXPECT_FALSE(savedUnderFileSizeLimit(model, target(), binary(), limit)) << "limit " << limit;
        EXPECT_EQ(readBytes(target()), old) << "limit " << limit;
        EXPECT_EQ(directory.entries().size(), 1u) << "the temporary file is removed, limit " << limit;
    }
    EXPECT_TRUE(savedUnderFileSizeLimit(model, target(), binary(), size)) << "exactly enough room";
    EXPECT_EQ(readBytes(target()), writtenBytes(model, binary()));
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveToPath, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Text"; });

TEST(FailingStream, AWriteThatFailsIsReported) {
    // A real stream that refuses every byte: the full device.
    Space model = sampleModel();
    for (bool binary : {true, false}) {
        SpaceFile file(std::fopen("/dev/full", "wb"));
        file.write(model, binary);
        // Buffered bytes may reach the device only here, so writeSucceeded() is asked after
        // close().
        file.close();
        EXPECT_FALSE(file.writeSucceeded()) << (binary ? "binary" : "text");
    }
    SpaceFile nothingOpen(std::string(""));
    nothingOpen.write(model, true);
    EXPECT_FALSE(nothingOpen.writeSucceeded());
}

}  // namespace
}  // namespace vorlakine
