/*
 * Places an unusual file in a temporary directory, reads it with readModel, saves a different
 * model over it with saveModel, and checks the reports, the bytes and the kinds of file that
 * remain. A table of SpecialFile rows drives one common test, which reads before it saves because
 * a save may replace what was to be read. Separate tests cover the options that permit a refused
 * save, the metadata a replaced file keeps, a read error and a stream that is already open.
 * oldModel() is the content before a save, newModel() the content after it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "io/IoTestSupport.h"
#include "io/ReadModel.h"
#include "io/SaveModel.h"

// What opening and saving do with the files users and their systems put in the way: named
// pipes, directories, devices, links of every kind, protected and shared files, long names.

namespace vorlakine {
namespace {

using testing::readBytes;
using testing::TemporaryDirectory;
using testing::writeBytes;
using testing::writtenBytes;

// The two models differ in signature and size, so the bytes of a file tell which one it holds.
// Tests compare the results of separate calls, so each function must give the same model every
// time.
Space oldModel() { return testing::randomModel(testing::signature({1, 1, 1}), 20, 20, 3); }
Space newModel() { return testing::randomModel(testing::signature({1, 0, -1}), 30, 30, 4); }
// Takes the model by value, so that a temporary such as oldModel() can be passed.
std::string bytesOf(Space model, bool binary) { return writtenBytes(model, binary); }

// Also false for a path where nothing exists, since lstat then fails.
bool isLink(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A link is reported as a link, whatever it points to. The 0 for a missing path matches no kind of
// file.
mode_t kindAt(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// No temporary file of a save is left beside its target.
std::vector<std::string> leftovers(const TemporaryDirectory& directory) {
    // Temporary files are known by a name that begins with .vk, so no row may give its own files
    // such a name.
    std::vector<std::string> found;
    for (const std::string& name : directory.entries())
        if (name.compare(0, 3, ".vk") == 0) found.push_back(name);
    return found;
}

struct SpecialFile {
    const char* name;
    // Makes the file in the directory and gives the name to open and save.
    std::function<std::string(const TemporaryDirectory&)> make;
    std::string readReason;            // empty: the old model reads whole
    SaveReport::Outcome saved;
    // An empty text is found in any reason, so rows with one leave the reason unchecked.
    std::string saveReason;            // a part of the reason
    bool readOnly, hardLinks;          // the flags of a refusal
    std::string keeps;                 // a file whose bytes a save that does not happen keeps
    // May be null, as in the ReadOnlyFile row; the test calls it only if it is set.
    std::function<void(const TemporaryDirectory&)> after;  // what else must hold afterwards
};

// Functions, not constants: the format's own constants are set up only once main runs.
std::string oldBytes() { return bytesOf(oldModel(), true); }

// Returns the full path, so that a row can hand it straight to chmod or link.
std::string plainFile(const TemporaryDirectory& d, const std::string& name) {
    writeBytes(d.file(name), oldBytes());
    return d.file(name);
}

class SpecialFiles : public ::testing::TestWithParam<SpecialFile> {
protected:
    TemporaryDirectory directory;
};

TEST_P(SpecialFiles, OpenNeverHangsAndSaveReplacesOnlyRegularFiles) {
    const SpecialFile& c = GetParam();
    const std::string path = c.make(directory);

    Space before = oldModel();
    // Starts as the new model, so a whole read has to replace it completely and an unreadable file
    // has to leave it as it is.
    Space model = newModel();
    ReadReport read = readModel(path, model);
    if (c.readReason.empty()) {
        EXPECT_EQ(read.outcome, ReadReport::Whole) << read.reason;
        EXPECT_EQ(testing::modelDifferences(before, model, true), "");
    } else {
        EXPECT_EQ(read.outcome, ReadReport::Unreadable);
        EXPECT_EQ(read.reason, c.readReason);
        EXPECT_EQ(testing::modelDifferences(newModel(), model, true), "") << "the model is unchanged";
    }

    // Taken before the save, as the file under test may be changed by it.
    const std::string kept = c.keeps.empty() ? "" : readBytes(directory.file(c.keeps));
    Space saving = newModel();
    SaveReport save = saveModel(saving, path, true);
    EXPECT_EQ(save.outcome, c.saved) << save.reason;
    EXPECT_NE(save.reason.find(c.saveReason), std::string::npos) << save.reason;
    EXPECT_EQ(save.readOnly, c.readOnly);
    EXPECT_EQ(save.hardLinks, c.hardLinks);
    if (!c.keeps.empty()) {
        // Compares inside EXPECT_TRUE, so that a failure does not print the binary content.
        EXPECT_TRUE(readBytes(directory.file(c.keeps)) == kept) << "nothing was changed";
    }
    // Holds for each outcome: a refused or failed save must clear up just as a successful one
    // does.
    EXPECT_EQ(leftovers(directory), std::vector<std::string>());
    if (c.after) c.after(directory);
}

std::string newBytes() { return bytesOf(newModel(), true); }

// The reasons for the dangling link and the link loop are the system's own texts for ENOENT and
// ELOOP; the others are worded by the reader and the writer.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialFiles,
    ::testing::Values(
        SpecialFile{"Fifo",
                    [](const TemporaryDirectory& d) {
                        // Opening a FIFO normally waits for a process at the other end. There is
                        // none here, so code that simply opened the path would hang the test.
                        mkfifo(d.file("pipe.vknp").c_str(), 0644);
                        return d.file("pipe.vknp");
                    },
                    "not a model file: a named pipe (FIFO)", SaveReport::Refused, "a named pipe", false, false, "",
                    [](const TemporaryDirectory& d) { EXPECT_EQ(kindAt(d.file("pipe.vknp")), S_IFIFO); }},
        SpecialFile{"Directory",
                    [](const TemporaryDirectory& d) {
                        mkdir(d.file("folder.vknp").c_str(), 0755);
                        return d.file("folder.vknp");
                    },
                    "not a model file: a directory", SaveReport::Refused, "a directory", false, false, "",
                    [](const TemporaryDirectory& d) { EXPECT_EQ(kindAt(d.file("folder.vknp")), S_IFDIR); }},
        SpecialFile{"LinkToADevice",
                    [](const TemporaryDirectory& d) {
                        symlink("/dev/null", d.file("device.vknp").c_str());
                        return d.file("device.vknp");
                    },
                    "not a model file: a character device", SaveReport::Refused, "a character device", false, false,
                    "",
                    [](const TemporaryDirectory& d) {
                        // Both the link and the device have to survive. With enough rights, a
                        // rename onto the link's target would put a regular file in the place of
                        // /dev/null, which the next check would show.
                        EXPECT_TRUE(isLink(d.file("device.vknp")));
                        EXPECT_EQ(kindAt("/dev/null"), S_IFCHR);
                    }},
        SpecialFile{"DanglingLink",
                    [](const TemporaryDirectory& d) {
                        // A relative target is looked up from the link's own directory, so this
                        // means target.vknp beside the link. Reading finds nothing there, while
                        // saving creates it.
                        symlink("target.vknp", d.file("link.vknp").c_str());
                        return d.file("link.vknp");
                    },
                    "No such file or directory", SaveReport::Saved, "", false, false, "",
                    [](const TemporaryDirectory& d) {
                        EXPECT_TRUE(isLink(d.file("link.vknp"))) << "the link stays a link";
                        EXPECT_TRUE(readBytes(d.file("target.vknp")) == newBytes()) << "and its target is written";
                    }},
        SpecialFile{"LinkLoop",
                    [](const TemporaryDirectory& d) {
                        // Each link leads to the other, so the system gives up with ELOOP. The
                        // save counts as Failed and not as Refused, since no file is ever reached
                        // that could be judged.
                        symlink("two.vknp", d.file("one.vknp").c_str());
                        symlink("one.vknp", d.file("two.vknp").c_str());
                        return d.file("one.vknp");
                    },
                    "Too many levels of symbolic links", SaveReport::Failed, "Too many levels of symbolic links", false,
                    false, "",
                    [](const TemporaryDirectory& d) {
                        EXPECT_TRUE(isLink(d.file("one.vknp")));
                        EXPECT_TRUE(isLink(d.file("two.vknp")));
                    }},
        SpecialFile{"LinkToAFile",
                    [](const TemporaryDirectory& d) {
                        plainFile(d, "real.vknp");
                        mkdir(d.file("sub").c_str(), 0755);
                        // Looked up from sub, ../real.vknp is the file one level up. A save that
                        // took this text relative to the working directory would miss it.
                        symlink("../real.vknp", d.file("sub/link.vknp").c_str());
                        return d.file("sub/link.vknp");
                    },
                    "", SaveReport::Saved, "", false, false, "",
                    [](const TemporaryDirectory& d) {
                        EXPECT_TRUE(isLink(d.file("sub/link.vknp")));
                        EXPECT_TRUE(readBytes(d.file("real.vknp")) == newBytes());
                    }},
        SpecialFile{"ReadOnlyFile",
                    [](const TemporaryDirectory& d) {
                        // The mode is set after the bytes are written, since 0444 would keep an
                        // ordinary user from writing them.
                        chmod(plainFile(d, "locked.vknp").c_str(), 0444);
                        return d.file("locked.vknp");
                    },
                    "", SaveReport::Refused, "read-only", true, false, "locked.vknp", nullptr},
        SpecialFile{"HardLink",
                    [](const TemporaryDirectory& d) {
                        // Two names for one file give a link count of 2, hence the "1 other" in
                        // the reason. Both names are checked afterwards: second.vknp through keeps
                        // and first.vknp by the last function of the row.
                        link(plainFile(d, "first.vknp").c_str(), d.file("second.vknp").c_str());
                        return d.file("first.vknp");
                    },
                    "", SaveReport::Refused, "1 other hard links", false, true, "second.vknp",
                    [](const TemporaryDirectory& d) { EXPECT_TRUE(readBytes(d.file("first.vknp")) == oldBytes()); }},
        SpecialFile{"NameOf250Characters",
                    [](const TemporaryDirectory& d) { return plainFile(d, std::string(245, 'n') + ".vknp"); },
                    "", SaveReport::Saved, "", false, false, "",
                    [](const TemporaryDirectory& d) {
                        // 245 letters and the 5 characters of .vknp make 250, close to the limit
                        // of 255 bytes common on Linux file systems. A temporary name made by
                        // adding more than 5 characters to this one would be too long.
                        EXPECT_TRUE(readBytes(d.file(std::string(245, 'n') + ".vknp")) == newBytes());
                    }}),
    [](const ::testing::TestParamInfo<SpecialFile>& info) { return info.param.name; });

// Without the option the same file is refused, as the ReadOnlyFile row shows. Consent covers this
// one replacement only: the new content has to carry the mode 0444 again.
TEST(ProtectedFiles, ConsentReplacesAReadOnlyFileAndKeepsItReadOnly) {
    TemporaryDirectory directory;
    const std::string path = plainFile(directory, "locked.vknp");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    Space model = newModel();
    SaveOptions consent;
    consent.replaceReadOnly = true;
    EXPECT_EQ(saveModel(model, path, true, consent).outcome, SaveReport::Saved);
    EXPECT_TRUE(readBytes(path) == newBytes());
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask 07777 takes in the set-user-ID, set-group-ID and sticky bits as well, so none of
    // them may appear.
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

// Writing into the existing file would change what both names show. Here first.vknp has to become
// a separate file, while second.vknp goes on naming the old one.
TEST(ProtectedFiles, ConsentGivesAHardLinkedNameAFileOfItsOwn) {
    TemporaryDirectory directory;
    const std::string path = plainFile(directory, "first.vknp");
    ASSERT_EQ(link(path.c_str(), directory.file("second.vknp").c_str()), 0);
    Space model = newModel();
    SaveOptions consent;
    consent.breakHardLinks = true;
    EXPECT_EQ(saveModel(model, path, true, consent).outcome, SaveReport::Saved);
    EXPECT_TRUE(readBytes(path) == newBytes());
    EXPECT_TRUE(readBytes(directory.file("second.vknp")) == oldBytes()) << "the other name keeps the old model";
}

// A new file put in the place of an old one starts with the saver's owner and without the old
// attributes, so a save that replaces files has to carry these over.
TEST(ProtectedFiles, AReplacedFileKeepsOwnerModeAndExtendedAttributes) {
    TemporaryDirectory directory;
    const std::string path = plainFile(directory, "shared.vknp");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // Giving a file to another user normally takes root, so for other users the owner is neither
    // set nor checked.
    const bool mayChown = geteuid() == 0;
    if (mayChown) {
        ASSERT_EQ(chown(path.c_str(), 1234, 4321), 0);
    }
    const std::string value = "kept through the save";
    // Fails where the file system takes no user attributes; the check is then left out and a note
    // is printed.
    const bool xattrs = setxattr(path.c_str(), "user.vorlakine", value.data(), value.size(), 0) == 0;
    Space model = newModel();
    ASSERT_TRUE(saveModel(model, path, false).saved());
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (mayChown) {
        EXPECT_EQ(status.st_uid, 1234u);
        EXPECT_EQ(status.st_gid, 4321u);
    }
    if (xattrs) {
        // Filled with zeros because getxattr adds no terminating zero; the 21 characters of the
        // value leave room for one.
        char back[64] = {};
        EXPECT_EQ(getxattr(path.c_str(), "user.vorlakine", back, sizeof back), static_cast<ssize_t>(value.size()));
        EXPECT_EQ(std::string(back), value);
    } else {
        std::printf("extended attributes not supported under %s: that part is not checked\n", directory.path().c_str());
    }
}

TEST(ReadErrors, AFailingReadIsNoEndOfTheFile) {
    // Reading this file from its first byte fails at once with EIO.
    Space model = newModel();
    // The open succeeds and only the read fails. A reader that took the failed read for the end
    // would see an empty file and report that it is no model file, instead of the system's error.
    ReadReport report = readModel("/proc/self/mem", model);
    EXPECT_EQ(report.outcome, ReadReport::Unreadable);
    EXPECT_EQ(report.reason, "Input/output error");
    EXPECT_EQ(report.readError, "Input/output error");
    EXPECT_EQ(testing::modelDifferences(newModel(), model, true), "");
}

// A FIFO named by a path is refused, yet a pipe handed over as an open stream is read, since here
// the caller has chosen it.
TEST(Streams, AStreamTheCallerOpenedIsReadWhateverItIs) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string bytes = bytesOf(oldModel(), false);
    // Nothing reads while the test writes, so a text larger than the pipe would block it for ever.
    // A Linux pipe holds 65,536 bytes by default.
    ASSERT_LT(bytes.size(), 60000u) << "fits the pipe at once";
    ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // While a write end is open, the reader would wait for more bytes and never see the end.
    close(ends[1]);
    Space model;
    ReadReport report = readModel(fdopen(ends[0], "rb"), model);
    EXPECT_EQ(report.outcome, ReadReport::Whole);
    EXPECT_EQ(report.format, 0);
    EXPECT_EQ(model.pointNames().size(), 20u);
}

}  // namespace
}  // namespace vorlakine
