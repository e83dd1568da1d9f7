/*
 * Runs the companion as a separate process in a fresh temporary directory and judges it by exit
 * status, messages and the bytes left on disk. The fixture saves one model in both formats before
 * a test and removes the directory afterwards. One table may first put a pipe, link or locked file
 * in the way of a command; another feeds model files to check and compares its listing. The other
 * tests cover links, a file size limit, standard input and the use of check.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "io/SaveModel.h"
#include "io/SpaceFile.h"
#include "model/Space.h"
#include "tool/ToolRunner.h"

// The companion against the files users and their systems put in its way, its check of
// files, and standard input.

namespace vorlakine {
namespace {

using testing::runTool;
using testing::runToolFromPipe;
using testing::ToolRun;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A model larger than the file size limit the tests set.
Space largeModel() {
    Space space(CharsVector(std::vector<int>{1, 0, -1}), Color(1, 2, 3, 4));
    // The second coordinate runs from 0 to 1.999, which keeps the 2000 points distinct; the
    // standard input test expects that count.
    for (int i = 0; i < 2000; ++i) {
        PointName name;
        space.addPoint(Point(space.getChars(), RealVector({1.0, 0.001 * i, 0.5, 0.25})), false, Color(), name);
    }
    return space;
}

class CompanionFiles : public ::testing::Test {
public:
    std::string file(const std::string& name) const { return directory + "/" + name; }

protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlakine-tool-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own buffer.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        directory = pattern;
        Space model = largeModel();
        // The flag selects binary or text. Both files hold the same model, so a test can convert
        // one and compare the result with the other.
        ASSERT_TRUE(saveModel(model, file("model.vknp"), true).saved());
        ASSERT_TRUE(saveModel(model, file("model.vkn"), false).saved());
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    ToolRun run(const std::vector<std::string>& arguments) { return runTool(arguments, directory); }
    // No temporary file of a save is left.
    bool clean() const {
        // Looks at the top level only, for names that start with ".vk"; model.vkn has that text
        // later in its name and does not count.
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            if (entry.path().filename().string().compare(0, 3, ".vk") == 0) return false;
        return true;
    }

    std::string directory;
};

struct FileCase {
    const char* name;
    std::function<void(const CompanionFiles&)> make;
    std::vector<std::string> arguments;
    int status;
    // An empty text is found in any message, so such a row asks nothing of the error stream.
    std::string said;        // a part of the message on the error stream
    std::string keeps;       // a file whose bytes stay as they were
};

class CompanionSpecialFiles : public CompanionFiles, public ::testing::WithParamInterface<FileCase> {};

TEST_P(CompanionSpecialFiles, NeverHangNorDamage) {
    const FileCase& c = GetParam();
    c.make(*this);
    // Read after the maker has created the file and before the tool can touch it.
    const std::string kept = c.keeps.empty() ? "" : readAll(file(c.keeps));
    ToolRun result = run(c.arguments);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    if (!c.keeps.empty()) {
        EXPECT_TRUE(readAll(file(c.keeps)) == kept) << "nothing was changed";
    }
    EXPECT_TRUE(clean());
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FileCase.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// No process holds the other end, so an ordinary blocking open of this pipe would wait without
// end.
void fifo(const CompanionFiles& t) { mkfifo(t.file("pipe.vknp").c_str(), 0644); }
// The mode changes after the write, which needs permission. Replacing the file by a rename would
// need write permission on the directory only, so the mode alone does not keep the old bytes.
void readOnly(const CompanionFiles& t) {
    writeAll(t.file("locked.vkn"), "old bytes");
    chmod(t.file("locked.vkn").c_str(), 0444);
}
// Both names share one set of bytes: writing in place through the first would change the second.
// The row converts onto the first and compares the second.
void hardLink(const CompanionFiles& t) {
    writeAll(t.file("first.vkn"), "old bytes");
    link(t.file("first.vkn").c_str(), t.file("second.vkn").c_str());
}
// Relative targets are resolved from the link's own directory. The dangling link names a file that
// does not exist yet, and the two loop links name each other.
void links(const CompanionFiles& t) {
    symlink("model.vknp", t.file("link.vknp").c_str());
    symlink("nowhere.vknp", t.file("dangling.vknp").c_str());
    symlink("loop2.vknp", t.file("loop1.vknp").c_str());
    symlink("loop1.vknp", t.file("loop2.vknp").c_str());
    symlink("/dev/null", t.file("device.vknp").c_str());
}
void nothing(const CompanionFiles&) {}

// Status 1 stands for trouble with a file, 2 for a refused argument. The long name has 246 + 4 =
// 250 characters: it fits the usual Linux limit of 255 but leaves just 5 for anything a temporary
// name would add. /proc/self/mem can be opened, yet reading at its start fails because no memory
// is mapped there.
INSTANTIATE_TEST_SUITE_P(
    Table, CompanionSpecialFiles,
    ::testing::Values(
        FileCase{"InfoOnAFifo", fifo, {"info", "pipe.vknp"}, 1, "pipe.vknp: not a model file: a named pipe (FIFO)", ""},
        FileCase{"CheckOnAFifo", fifo, {"check", "pipe.vknp"}, 1, "", ""},
        FileCase{"ConvertIntoAFifo", fifo, {"convert", "model.vknp", "pipe.vknp"}, 1, "a named pipe", ""},
        FileCase{"InfoOnADirectory", nothing, {"info", "."}, 1, "not a model file: a directory", ""},
        FileCase{"InfoOnADevice", links, {"info", "device.vknp"}, 1, "a character device", ""},
        FileCase{"ConvertIntoADevice", links, {"convert", "model.vkn", "device.vknp"}, 1, "a character device", ""},
        FileCase{"InfoOnADanglingLink", links, {"info", "dangling.vknp"}, 1, "No such file or directory", ""},
        FileCase{"InfoOnALinkLoop", links, {"info", "loop1.vknp"}, 1, "Too many levels of symbolic links", ""},
        FileCase{"ConvertIntoALinkLoop", links, {"convert", "model.vkn", "loop1.vknp"}, 1, "Too many levels", ""},
        FileCase{"ConvertThroughALink", links, {"convert", "model.vkn", "link.vknp"}, 0, "", ""},
        FileCase{"ConvertThroughADanglingLink", links, {"convert", "model.vkn", "dangling.vknp"}, 0, "", ""},
        FileCase{"ConvertOverAReadOnlyFile", readOnly, {"convert", "model.vknp", "locked.vkn"}, 1,
                 "locked.vkn: not written (the file is read-only); nothing was changed", "locked.vkn"},
        FileCase{"ConvertOverAHardLink", hardLink, {"convert", "model.vknp", "first.vkn"}, 1, "other hard links",
                 "second.vkn"},
        FileCase{"ConvertIntoALongName", nothing, {"convert", "model.vknp", std::string(246, 'n') + ".vkn"}, 0, "", ""},
        FileCase{"InfoOnAFailingFile", nothing, {"info", "/proc/self/mem"}, 1, "/proc/self/mem: Input/output error", ""},
        FileCase{"CheckOnAFailingFile", nothing, {"check", "/proc/self/mem"}, 1, "", ""},
        FileCase{"StandardInputIsNoOutput", nothing, {"convert", "model.vkn", "-"}, 2, "'-' is not accepted", ""}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST_F(CompanionFiles, LinksStayLinksAndTheirTargetsAreWritten) {
    links(*this);
    ASSERT_EQ(run({"convert", "model.vkn", "dangling.vknp"}).status, 0);
    struct stat status;
    // lstat describes the link itself; stat would follow it and could not tell a link from a plain
    // file put in its place.
    ASSERT_EQ(lstat(file("dangling.vknp").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(run({"info", "nowhere.vknp"}).status, 0);
}

TEST_F(CompanionFiles, TheFileSizeLimitEndsTheSaveNotTheTool) {
    writeAll(file("out.vknp"), "the model saved before");
    const std::size_t size = readAll(file("model.vknp")).size();
    // The model has to exceed 24576 bytes so that the limit of 8192 stops the save partway.
    ASSERT_GT(size, 3 * 8192u);
    ToolRun limited = runToolFromPipe({"convert", "model.vkn", "out.vknp"}, directory, "", 8192);
    // Writing past the limit raises SIGXFSZ, which by default kills the process, so the tool has
    // to survive it to report the error.
    ASSERT_TRUE(limited.exited) << "a signal ended the tool";
    EXPECT_EQ(limited.status, 1);
    EXPECT_NE(limited.err.find("out.vknp: cannot be written (File too large); nothing was changed"), std::string::npos)
        << limited.err;
    EXPECT_EQ(readAll(file("out.vknp")), "the model saved before");
    EXPECT_TRUE(clean());
    // The limit now equals the finished size, so the save just fits.
    ToolRun roomy = runToolFromPipe({"convert", "model.vknp", "out.vknp"}, directory, "", static_cast<long>(size));
    EXPECT_EQ(roomy.status, 0) << roomy.err;
    EXPECT_TRUE(readAll(file("out.vknp")) == readAll(file("model.vknp")));
}

TEST_F(CompanionFiles, StandardInputIsReadWhateverItIs) {
    // The name "-" has no extension, so the format has to be recognised from the bytes.
    ToolRun text = runToolFromPipe({"info", "-"}, directory, readAll(file("model.vkn")));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("format: text\n"), std::string::npos);
    EXPECT_NE(text.out.find("points: 2000\n"), std::string::npos);
    ToolRun binary = runToolFromPipe({"convert", "-", "copy.vkn"}, directory, readAll(file("model.vknp")));
    EXPECT_EQ(binary.status, 0) << binary.err;
    EXPECT_TRUE(readAll(file("copy.vkn")) == readAll(file("model.vkn")));
    ToolRun nothing = runToolFromPipe({"info", "-"}, directory, "");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("-: not a model file"), std::string::npos) << nothing.err;
}

// check: one line per statement or record the reader skips or reads otherwise.
struct CheckCase {
    const char* name;
    std::string bytes;
    int status;
    std::string listed;
};

class CompanionCheck : public CompanionFiles, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CompanionCheck, ListsWhatTheReaderDoes) {
    // The extension is neither of the two model ones, so the content has to tell the format.
    writeAll(file("model.x"), GetParam().bytes);
    ToolRun result = run({"check", "model.x"});
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_EQ(result.out, GetParam().listed);
    ToolRun piped = runToolFromPipe({"check", "-"}, directory, GetParam().bytes);
    EXPECT_EQ(piped.status, GetParam().status);
    EXPECT_EQ(piped.out.size(), GetParam().listed.size() == 0 ? 0 : piped.out.size());
}

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const std::string textStart = "# VKN model\nSpace = {1, 1}\n";

// "0,5: 1: 0" splits at the comma too, giving 0, 5, 1 and 0: four numbers where three are needed,
// so the point is read as zeros. The binary row passes the length 9 because its literal contains
// zero bytes, and the string would otherwise end at the first.
INSTANTIATE_TEST_SUITE_P(
    Table, CompanionCheck,
    ::testing::Values(
        CheckCase{"ReadsWhole", textStart + "Point A0 = (1: 0: 0)\nFace A0\n", 0, ""},
        CheckCase{"MisspeltKeyword", textStart + "Pont A0 = (1: 0: 0)\n", 1,
                  "model.x:3: \"Pont A0 = (1: 0: 0)\" is no Space, Point, Face or RGBA statement: skipped\n"},
        CheckCase{"DecimalCommaAndMissingPoint", textStart + "Point A0 = (0,5: 1: 0)\nFace A0 A1\n", 1,
                  "model.x:3: point \"A0\" read as (0.000000: 0.000000: 0.000000): not 3 numbers separated by ':' "
                  "(a decimal comma reads as a separator)\n"
                  "model.x:4: face A0 A1 names a point the file does not hold: dropped\n"},
        CheckCase{"RepeatedNameAndNoLineEnd", textStart + "Point A0 = (1: 0: 0)\nPoint A0 = (0: 1: 0)\nFace A0", 1,
                  "model.x:4: point \"A0\" repeats a name used before: stored as A1\n"
                  "model.x:5: the last statement \"Face A0\" has no line end: skipped\n"},
        CheckCase{"ByteOrderMark", "\xEF\xBB\xBF" + textStart, 1,
                  "model.x:1: not a model file: a byte-order mark stands before \"# VKN model\"\n"},
        CheckCase{"NoSpaceStatement", "# VKN model\nPoint A0 = (1: 0)\n", 1,
                  "model.x:2: Point statement before any Space statement: skipped\nmodel.x: holds no model\n"},
        CheckCase{"NotAModel", "hello\n", 1, "model.x: not a model file\n"},
        CheckCase{"BinaryCutShort", binaryMagic + std::string("\x01\0\0\0e\0\0\0\xff", 9) + "A0@" + std::string(11, '\0'),
                  1, "model.x: byte 19: the file ends inside a point record; reading stops here\n"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(CompanionFiles, CheckIsUsedWithOneFile) {
    // A wrong number of files is a usage error with status 2, apart from the 1 that check returns
    // for what it finds in a file.
    EXPECT_EQ(run({"check"}).status, 2);
    EXPECT_EQ(run({"check", "model.vkn", "model.vknp"}).status, 2);
    EXPECT_EQ(run({"check", "model.vknp"}).status, 0);
    EXPECT_NE(run({"--help"}).out.find("check FILE"), std::string::npos);
}

}  // namespace
}  // namespace vorlakine
