/*
 * Runs the command-line tool as a separate process on model files written beforehand and compares
 * its exit status, output and error text with the expected ones. The fixture saves one elliptic
 * plane as text and as binary, and tests that need another geometry build or write their own file.
 * Files are created through file(name), while the tool gets the bare name, so both must mean the
 * same directory. Expected figures are mostly worked out from the coordinates. The parameterized
 * part at the end feeds in wrong command lines and broken files and pins the status and a word of
 * the message for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "geometry/Lineal.h"
#include "geometry/Measure.h"
#include "io/SaveModel.h"
#include "io/SpaceFile.h"
#include "model/Space.h"
#include "tool/ToolRunner.h"

// vorlakine-tool as a user runs it from a shell: real files, real processes, exit statuses.

namespace vorlakine {
namespace {

using testing::runTool;
using testing::ToolRun;

// Binary mode keeps the bytes as stored, which the byte-for-byte comparisons below need. A file
// that cannot be opened reads as an empty string, so callers check the status of the run that
// wrote it first.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary and closes at the end of the statement, so the bytes are on file
// before a tool process is started. An existing file is replaced.
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The space chooses the name and hands it back through the last argument. The tests ignore the
// result and count on A0, A1, A2 and so on in the order of adding, so reordering the calls changes
// what the names in the command lines mean.
PointName add(Space& space, const std::vector<double>& coords) {
    PointName name;
    space.addPoint(Point(space.getChars(), RealVector(coords)), false, Color(), name);
    return name;
}

class Companion : public testing::ToolDirectoryTest {
protected:
    void SetUp() override {
        ToolDirectoryTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // set-up would go on without its directory.
        if (HasFatalFailure()) return;
        // The path is joined from literals when the test is compiled, so the tool is looked for in
        // the build tree and not in the search path of the shell.
        ASSERT_TRUE(std::filesystem::exists(VORLAKINE_BINARY_DIR "/vorlakine-tool")) << "build vorlakine-tool first";
        // The elliptic plane with A0 = (1, 0, 0), A1 at angle 0.7, A2 = (0, 1, 0), A3 on the
        // line A0 A2 at angle 0.7 from it, towards coordinate 2.
        plane = Space(CharsVector(std::vector<int>{1, 1}), Color(255, 255, 255, 255));
        add(plane, {1, 0, 0});
        add(plane, {std::cos(0.7), std::sin(0.7), 0});
        add(plane, {0, 1, 0});
        // A3 is A2 turned by 0.7 towards the third coordinate, which A0 and A2 both lack. The
        // lines A0 A2 and A0 A3 therefore meet in A0 at the angle 0.7, and A0, A2 and A3 together
        // span the whole plane.
        add(plane, {0, std::cos(0.7), std::sin(0.7)});
        plane.addFace(FaceName("A0 A1"), Color(0, 0, 255, 255));
        plane.addFace(FaceName("A0 A1 A2"), Color(1, 2, 3, 4));
        ASSERT_TRUE(saveModel(plane, file("plane.vkn"), false).saved());
        ASSERT_TRUE(saveModel(plane, file("plane.vknp"), true).saved());
    }
    // Stays in memory after saving, so a test can compute the expected result from the same points
    // the files hold. GoogleTest builds a new fixture for each test, so changes to it do not carry
    // over.
    Space plane;
};

TEST_F(Companion, InfoPrintsSixLinesForEitherFormat) {
    for (const char* name : {"plane.vkn", "plane.vknp"}) {
        ToolRun result = run({"info", name});
        ASSERT_EQ(result.status, 0) << result.err;
        // The expected format follows from the last letter of the file name: plane.vknp ends in p
        // and is binary, plane.vkn is text.
        std::string format = std::string(name).back() == 'p' ? "binary" : "text";
        EXPECT_EQ(result.out, "format: " + format +
                                  "\ndimension: 2\nsignature: {1, 1}\ncolor: (255, 255, 255, 255)\npoints: 4\nfaces: 2\n");
        EXPECT_EQ(result.err, "");
    }
}

// The counts are the model's: a face the reader drops again (it names a point the file lacks)
// and the name it waited for count for nothing, however the store keeps them.
TEST_F(Companion, InfoCountsOnlyWhatTheModelHolds) {
    // In the first case only A0 A1 has both its points, which leaves one face of three. In the
    // second, A0 A1 and A1 A0 are the same face and A0 alone is another, which makes two. In the
    // third, two points given under the same name still count as two.
    const struct {
        const char* name;
        std::string text;
        const char* counts;
    } cases[] = {
        {"faces first", "Space = {1, 1}\nFace A0 A1\nFace A0 B7\nFace A1 C2 D3\nPoint A0 = (1: 0: 0)\nPoint A1 = (0: 1: 0)\n",
         "points: 2\nfaces: 1\n"},
        {"repeats", "Space = {1, 1}\nPoint A0 = (1: 0: 0)\nPoint A1 = (0: 1: 0)\nFace A0 A1\nFace A1 A0\nFace A0\n",
         "points: 2\nfaces: 2\n"},
        {"no faces", "Space = {1}\nPoint A0 = (1: 0)\nPoint A0 = (0: 1)\n", "points: 2\nfaces: 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(file("counted.vkn"), "# VKN model\n" + c.text);
        ToolRun text = run({"info", "counted.vkn"});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_NE(text.out.find(c.counts), std::string::npos) << text.out;
        // Asking again after a conversion shows that the binary file carries the same counts as
        // the text it came from.
        ASSERT_EQ(run({"convert", "counted.vkn", "counted.vknp"}).status, 0);
        EXPECT_NE(run({"info", "counted.vknp"}).out.find(c.counts), std::string::npos);
    }
}

TEST_F(Companion, ConvertChoosesTheFormatByTheOutputNameAndReadsByContent) {
    // A text file misnamed as binary is still read as text.
    std::filesystem::copy_file(file("plane.vkn"), file("misnamed.vknp"));
    ASSERT_EQ(run({"convert", "misnamed.vknp", "copy.vknp"}).status, 0);
    // Fifteen characters are exactly the first line: 8 for the label with its blank, 6 for the
    // word and 1 for the line end.
    EXPECT_EQ(run({"info", "copy.vknp"}).out.substr(0, 15), "format: binary\n");
    ToolRun back = run({"convert", "copy.vknp", "back.vkn"});
    ASSERT_EQ(back.status, 0) << back.err;
    // Text to binary and back must reproduce the saved text byte for byte, so neither step may
    // lose digits, names or order that the text form shows.
    EXPECT_EQ(readAll(file("back.vkn")), readAll(file("plane.vkn")));
    ASSERT_EQ(run({"convert", "plane.vknp", "binary.vknp"}).status, 0);
    EXPECT_EQ(readAll(file("binary.vknp")), readAll(file("plane.vknp"))) << "binary to binary is exact";
    EXPECT_EQ(run({"info", "binary.vknp"}).out.substr(0, 15), "format: binary\n");
}

TEST_F(Companion, ConvertNeverDamagesAnExistingOutput) {
    writeAll(file("kept.vkn"), "precious");
    // An output name with neither model ending is an error of the command line, hence status 2,
    // and no file may be left behind.
    ToolRun wrongName = run({"convert", "plane.vkn", "out.txt"});
    EXPECT_EQ(wrongName.status, 2);
    EXPECT_NE(wrongName.err.find("out.txt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file("out.txt")));
    // The input fails here, so the output must not have been opened for writing before the input
    // was read: opening it would already have emptied it.
    ToolRun missing = run({"convert", "absent.vkn", "kept.vkn"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("absent.vkn"), std::string::npos);
    EXPECT_EQ(readAll(file("kept.vkn")), "precious");
    ToolRun noDirectory = run({"convert", "plane.vkn", "no/such/dir/out.vkn"});
    EXPECT_EQ(noDirectory.status, 1);
    EXPECT_NE(noDirectory.err.find("no/such/dir/out.vkn"), std::string::npos);
}

TEST_F(Companion, MeasurePrintsTheMeasureOfTheDialog) {
    ToolRun points = run({"measure", "plane.vknp", "A0", "A1"});
    ASSERT_EQ(points.status, 0) << points.err;
    // In the elliptic case the two values add up to a right angle: 1.570796 - 0.7 = 0.870796.
    EXPECT_EQ(points.out, "Direct        : 0.700000\nComplementary : 0.870796\nCharacteristic: 1 (elliptic)\n");
    // The two lists are separated by a blank and by a comma, and the one further down by nothing
    // at all; the three spellings must be read alike.
    ToolRun lines = run({"measure", "plane.vkn", "A0 A2", "A0,A3"});
    ASSERT_EQ(lines.status, 0) << lines.err;
    EXPECT_EQ(lines.out, points.out) << "the angle of two lines through A0";
    // A3, A0 and A2 span the whole plane, so A1 lies inside it: the distance is 0 and there is no
    // characteristic to report.
    ToolRun inside = run({"measure", "plane.vkn", "A3A0A2", "A1"});
    EXPECT_EQ(inside.out, "Direct        : 0.000000\nComplementary : undefined\nCharacteristic: undefined\n");
}

TEST_F(Companion, MeasureInTheEuclideanPlane) {
    Space euclidean(CharsVector(std::vector<int>{0, 1}), Color());
    add(euclidean, {1, 0, 0});
    // With the leading coordinate 1 the points are (0, 0) and (3, 4), at distance 5.
    add(euclidean, {1, 3, 4});
    ASSERT_TRUE(saveModel(euclidean, file("euclid.vkn"), false).saved());
    ToolRun result = run({"measure", "euclid.vkn", "A0", "A1"});
    EXPECT_EQ(result.out, "Direct        : 5.000000\nComplementary : infinity\nCharacteristic: 0 (parabolic)\n");
}

// Skew lines have two principal measures: their distance and their angle.
TEST_F(Companion, MeasureOfSkewLinesListsTheirPrincipalMeasures) {
    // A0 A1 runs along the first axis at height 0. A2 A3 lies at height 0.8 and is turned by 0.6
    // from it, which gives the distance 0.8 and the angle 0.6 expected below.
    Space space(CharsVector(std::vector<int>{0, 1, 1}), Color());
    add(space, {1, 0, 0, 0});
    add(space, {1, 1, 0, 0});
    add(space, {1, 0, 0, 0.8});
    add(space, {1, std::cos(0.6), std::sin(0.6), 0.8});
    // The binary file keeps the coordinates exactly.
    ASSERT_TRUE(saveSpaceToPath(space, file("skew.vknp"), true));
    ToolRun result = run({"measure", "skew.vknp", "A0 A1", "A2 A3"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Direct        : 0.800000\nComplementary : infinity\nCharacteristic: 0 (parabolic)\n"
                          "Principal     : 0.800000 (parabolic), 0.600000 (elliptic)\n");
    // These lines meet in A0 and A0 A2 points straight up, so the angle is 1.570796, its
    // complement is 0, and no line of principal measures follows.
    ToolRun perpendicular = run({"measure", "skew.vknp", "A0 A1", "A0 A2"});
    EXPECT_EQ(perpendicular.out, "Direct        : 1.570796\nComplementary : 0.000000\nCharacteristic: 1 (elliptic)\n");
}

// Two points on a light-like line span a lineal that cannot hold the line.
TEST_F(Companion, BasisNamesASpanTangentToTheAbsolute) {
    // The points differ by (0.5, 0.5), and under this signature 0.25 - 0.25 = 0: they are
    // distinct, yet their distance is 0. The basis therefore has one column instead of two.
    Space space(CharsVector(std::vector<int>{1, -1}), Color());
    add(space, {1, 0, 0});
    add(space, {1, 0.5, 0.5});
    ASSERT_TRUE(saveSpaceToPath(space, file("null.vkn"), false));
    ToolRun result = run({"basis", "null.vkn", "A0 A1"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Specification: {}\ntangent to the absolute\n  1.00\n  0.00\n  0.00\n");
    ToolRun distance = run({"measure", "null.vkn", "A0", "A1"});
    EXPECT_EQ(distance.out, "Direct        : 0.000000\nComplementary : infinity\nCharacteristic: 0 (parabolic)\n");
    ToolRun tangent = run({"measure", "null.vkn", "A0 A1", "A0"});
    EXPECT_EQ(tangent.out, "Direct        : unmeasurable\nComplementary : unmeasurable\nCharacteristic: undefined\n");
}

TEST_F(Companion, BasisPrintsSpecificationAndMatrix) {
    ToolRun point = run({"basis", "plane.vkn", "A2"});
    ASSERT_EQ(point.status, 0) << point.err;
    EXPECT_EQ(point.out, "Specification: {}\n  0.00\n  1.00\n  0.00\n");
    // The names are given as A2 A0 while the expected columns are built from A0 and then A2, so
    // the test also pins that the order typed does not show in the basis.
    ToolRun line = run({"basis", "plane.vknp", "A2 A0"});
    Matrix columns = Matrix::fromColumns(std::vector<RealVector>{plane.getPoint(PointName("A", 0)).getCoords(),
                                                                 plane.getPoint(PointName("A", 2)).getCoords()});
    Lineal lineal(plane.getChars(), columns);
    EXPECT_EQ(line.out, "Specification: {1}\n" + lineal.getBasis().toString());
    EXPECT_EQ(line.out, "Specification: {1}\n  1.00  0.00\n  0.00  1.00\n  0.00  0.00\n");
}

TEST_F(Companion, NumbersNeverFollowTheLocale) {
    // German number formatting would write a decimal comma. The first 24 characters are the label
    // of 16 and the 8 of 0.700000.
    ToolRun result = run({"measure", "plane.vkn", "A0", "A1"}, {"LC_ALL=de_DE.UTF-8"});
    EXPECT_EQ(result.out.substr(0, 24), "Direct        : 0.700000");
    ToolRun info = run({"info", "plane.vkn"}, {"LC_ALL=de_DE.UTF-8"});
    EXPECT_EQ(info.status, 0);
}

// What goes wrong, and what the user is told: the status and a word of the message.
struct Mistake {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string mentioned;
};

class CompanionMistakes : public Companion, public ::testing::WithParamInterface<Mistake> {};

TEST_P(CompanionMistakes, AreReportedWithAStatus) {
    writeAll(file("notes.txt"), "just some text\n");
    // The zero bytes are built by count because a plain literal converted to a string would end at
    // the first of them.
    writeAll(file("empty.vknp"), binaryMagic + std::string(4, '\0') + std::string(4, '\xFF') + "||");
    writeAll(file("cut.vknp"), readAll(file("plane.vknp")).substr(0, 40));
    ToolRun result = run(GetParam().arguments);
    // Checked before the status, which means something only for a process that ended by itself.
    ASSERT_TRUE(result.exited) << "the tool must never crash";
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_NE(result.err.find(GetParam().mentioned), std::string::npos) << result.err;
    // A failed run must print nothing to standard output, so that a caller never takes half a
    // result for a whole one.
    if (GetParam().status != 0) {
        EXPECT_EQ(result.out, "");
    }
}

// Status 2 stands for a command line that does not fit the usage, 1 for a file or a name list that
// cannot be used. A file cut after 40 bytes is no error: info reports what could be read and ends
// with 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, CompanionMistakes,
    ::testing::Values(Mistake{"NoArguments", {}, 2, "--help"},
                      Mistake{"UnknownCommand", {"show", "plane.vkn"}, 2, "show"},
                      Mistake{"TooFewArguments", {"measure", "plane.vkn", "A0"}, 2, "measure"},
                      Mistake{"TooManyArguments", {"info", "plane.vkn", "extra"}, 2, "info"},
                      Mistake{"MissingFile", {"info", "absent.vkn"}, 1, "absent.vkn"},
                      Mistake{"NotAModelFile", {"info", "notes.txt"}, 1, "notes.txt"},
                      Mistake{"ADirectory", {"info", "."}, 1, "."},
                      Mistake{"NoSpaceInTheFile", {"basis", "empty.vknp", "A0"}, 1, "empty.vknp"},
                      Mistake{"UnknownPoint", {"measure", "plane.vkn", "A0", "A0 B7"}, 1, "B7"},
                      Mistake{"NotANameList", {"basis", "plane.vkn", "a0"}, 1, "a0"},
                      Mistake{"EmptyNames", {"basis", "plane.vkn", ""}, 1, "''"},
                      Mistake{"NameBeyond32Bits", {"basis", "plane.vkn", "A99999999999"}, 1, "A99999999999"},
                      Mistake{"TruncatedFileStillReadsItsStart", {"info", "cut.vknp"}, 0, ""}),
    [](const ::testing::TestParamInfo<Mistake>& info) { return info.param.name; });

// Asking for help succeeds and goes to standard output, even after a command whose arguments are
// missing. Without the request the same lack gives status 2.
TEST_F(Companion, HelpPrintsTheUsage) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"help"}, {"measure", "--help"}}) {
        ToolRun help = run(arguments);
        EXPECT_EQ(help.status, 0) << arguments.back();
        EXPECT_EQ(help.err, "");
        for (const char* command : {"info FILE", "convert IN OUT", "measure FILE", "basis FILE"})
            EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace vorlakine
