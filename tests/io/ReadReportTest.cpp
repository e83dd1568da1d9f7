/*
 * Builds small model files from literal statements or hand-made bytes, reads them with readModel
 * and compares the ReadReport and the resulting Space with what those bytes should give. Text
 * cases check the line an issue names; binary cases join a header, point records and face records
 * and check the byte offset. Parameterised tables hold the variants of one check, while plain
 * tests cover files that are unreadable, that add to a filled model or that run out of names. The
 * last test goes through saveModel first, so that writer and reader are held to the same size of
 * face.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "io/IoTestSupport.h"
#include "io/ReadModel.h"
#include "io/SaveModel.h"
#include "io/SpaceFile.h"

// What reading tells about a file: read whole, read in part with every statement skipped or
// read otherwise (text: by line) or the place where it stopped (binary: by byte), or not read.

namespace vorlakine {
namespace {

using testing::TemporaryDirectory;
using testing::writeBytes;

// The directory object goes out of scope on return, so callers can rely on the report and the
// model but not on the file. The text is written as given, so carriage returns and a missing last
// line end reach the reader.
ReadReport readText(const std::string& text, Space& model) {
    TemporaryDirectory directory;
    writeBytes(directory.file("model.vkn"), text);
    return readModel(directory.file("model.vkn"), model);
}

// Copies the eight bytes of the double in the order the host keeps them, so the name holds on a
// little-endian host.
std::string littleEndian(double value) {
    std::string bytes(8, '\0');
    std::memcpy(&bytes[0], &value, 8);
    return bytes;
}

// The explicit length 4 keeps the three zero bytes, which would otherwise end the literal after
// its first byte. The header is ten bytes longer than binaryMagic: 4 + 2 + 4.
std::string binaryPlaneHeader() { return binaryMagic + std::string("\x02\x00\x00\x00", 4) + "ee" + std::string(4, '\xff'); }

// A two-character name gives a record of 27 bytes: 2 for the name, 1 for '@' and 3 * 8 for the
// numbers. The offsets expected in the binary tests rest on such records having equal length.
std::string pointRecord(const std::string& name, double x0, double x1, double x2) {
    return name + "@" + littleEndian(x0) + littleEndian(x1) + littleEndian(x2);
}

std::vector<double> coordinatesOf(const Space& space, const std::string& name) {
    return space.getPoint(PointName::parse(name)).getCoords().values();
}

// One line of a text file and what the reader says about it.
struct TextCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string body;          // after the header line and "Space = {1, 1}\n" (lines 1 and 2)
    std::uint64_t line;        // 0: the file reads whole
    std::string said;          // a part of what the reader says
};

class TextReport : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextReport, NamesTheLineAndWhatTheReaderDoes) {
    const TextCase& c = GetParam();
    Space model;
    ReadReport report = readText("# VKN model\nSpace = {1, 1}\n" + c.body, model);
    ASSERT_TRUE(report.readable()) << report.reason;
    EXPECT_EQ(report.format, SpaceFile::Text);
    if (c.line == 0) {
        EXPECT_EQ(report.outcome, ReadReport::Whole);
        // The message with issues.front() is evaluated only when the check fails, that is, when
        // there is an issue to show.
        EXPECT_TRUE(report.issues.empty()) << report.issues.front().what;
        return;
    }
    EXPECT_EQ(report.outcome, ReadReport::Partial);
    // ASSERT and not EXPECT, because the checks after it index issues[0].
    ASSERT_EQ(report.issues.size(), 1u);
    EXPECT_EQ(report.issues[0].line, c.line);
    EXPECT_NE(report.issues[0].what.find(c.said), std::string::npos) << report.issues[0].what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextReport,
    ::testing::Values(
        TextCase{"AsWritten", "RGBA = (1, 2, 3, 4); Point A0 = (1: 0: 0) # origin\nPoint A1 = (0: 1: 0)\nFace A0 A1\n", 0, ""},
        TextCase{"MisspeltKeyword", "Point A0 = (1: 0: 0)\nPiont A1 = (0: 1: 0)\n", 4,
                 "is no Space, Point, Face or RGBA statement: skipped"},
        TextCase{"DecimalComma", "\nPoint A0 = (1,5: 0: 0)\n", 4, "a decimal comma reads as a separator"},
        TextCase{"TooFewCoordinates", "Point A0 = (1: 0)\n", 3, "not 3 numbers separated by ':'"},
        TextCase{"NotAPoint", "Point A0 (1: 0: 0)\n", 3, "is not of the form Point NAME"},
        TextCase{"FaceOnAMissingPoint", "Point A0 = (1: 0: 0)\nFace A0 A7\n", 4,
                 "face A0 A7 names a point the file does not hold: dropped"},
        TextCase{"FaceWithAWordThatIsNoName", "Point A0 = (1: 0: 0)\nPoint A1 = (0: 1: 0)\nFace A0 a1 A1\n", 5,
                 "read as the face A0"},
        TextCase{"RepeatedFace", "Point A0 = (1: 0: 0)\nFace A0\nFace A0\n", 5, "repeats a face"},
        TextCase{"RepeatedName", "Point A0 = (1: 0: 0)\nPoint A0 = (0: 1: 0)\n", 4, "repeats a name used before"},
        TextCase{"NoPointName", "Point a0 = (1: 0: 0)\n", 3, "has no point name: stored as"},
        TextCase{"LastLineWithoutItsEnd", "Point A0 = (1: 0: 0)\nPoint A1 = (0: 1: 0)", 4, "has no line end: skipped"},
        TextCase{"ColourBeyondAByte", "RGBA = (300, 0, 0, 255)\n", 3, "read as (44, 0, 0, 255)"},
        TextCase{"NotAColour", "RGBA = (1, 2, 3)\n", 3, "the colour is now (0, 0, 0, 255)"},
        TextCase{"SecondStatementOfALine", "RGBA = (1, 2, 3, 4); Pint A0 = (1: 0: 0)\n", 3, "\"Pint A0"},
        TextCase{"LinesEndingInCarriageReturns", "Point A0 = (1: 0: 0)\r\n\r\nPoint A0 = (0: 1: 0)\r\n", 5,
                 "repeats a name"},
        TextCase{"SpaceAfterPoints", "Point A0 = (1: 0: 0)\nSpace = {1, 1}\n", 4, "the 1 points and 0 faces before it"},
        TextCase{"NotFinite", "Point A0 = (1: nan: 0)\n", 3, "not finite numbers: skipped"},
        TextCase{"OverlongStatement", "Point A0 = (1: 0: 0" + std::string(3 << 20, ' ') + ")\n", 3,
                 "a statement of more than"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(TextReport, APointBeforeAnySpaceStatementIsSkipped) {
    Space model;
    ReadReport report = readText("# VKN model\nPoint A0 = (1: 0: 0)\nSpace = {1}\n", model);
    ASSERT_EQ(report.issues.size(), 1u);
    EXPECT_EQ(report.issues[0].line, 2u);
    EXPECT_NE(report.issues[0].what.find("before any Space statement"), std::string::npos);
}

// The three bytes of the mark stand before the header, so the file does not begin as a model file
// does. An unreadable file can thus carry an issue with a line as well as a reason.
TEST(TextReport, AByteOrderMarkMakesNoModelAndSaysSo) {
    Space model;
    ReadReport report = readText("\xEF\xBB\xBF# VKN model\nSpace = {1}\n", model);
    EXPECT_EQ(report.outcome, ReadReport::Unreadable);
    EXPECT_NE(report.reason.find("byte-order mark"), std::string::npos) << report.reason;
    ASSERT_EQ(report.issues.size(), 1u);
    EXPECT_EQ(report.issues[0].line, 1u);
}

// A missing header and a missing Space statement give different reasons. Both reads use the same
// model, whose dimension must still be 0 after them.
TEST(TextReport, ANoModelFileAndAFileWithoutASpace) {
    Space model;
    EXPECT_EQ(readText("just text\n", model).reason, "not a model file");
    EXPECT_EQ(readText("# VKN model\nPoint A0 = (1: 0)\n", model).reason, "holds no model");
    EXPECT_EQ(model.dimension(), 0);
}

// Repeated names never bend what the faces of the file mean: a face keeps the points the file
// names, and the repeat gets a name that no point of the file (nor of the model it adds to) uses.
struct RepeatCase {
    const char* name;
    std::string text;
    std::vector<std::string> faceMeans;  // the points of the face "A0 A1", as coordinate text
};

class RepeatedNames : public ::testing::TestWithParam<RepeatCase> {};

// Multiplies by ten and cuts to an int, which keeps the expected texts short: (1, 0, 0) gives "10
// 0 0 ", with a space after the last number too.
std::string coordinatesText(const std::vector<double>& values) {
    std::string text;
    for (double x : values) text += std::to_string(static_cast<int>(x * 10)) + " ";
    return text;
}

// Compares coordinates and not names, because the reader may rename points: what counts is which
// places the face joins, and in which order.
TEST_P(RepeatedNames, FacesKeepThePointsTheFileMeant) {
    Space model;
    ReadReport report = readText(GetParam().text, model);
    ASSERT_TRUE(report.readable());
    // An empty name used as a subset pattern is contained in every face, so this fetches them all.
    FaceNameList faces = model.selectFaces(FaceName(), PatternSubset);
    ASSERT_EQ(faces.size(), 1u);
    std::vector<std::string> means;
    for (const PointName& name : faces.front().getPoints())
        means.push_back(coordinatesText(model.getPoint(name).getCoords().values()));
    EXPECT_EQ(means, GetParam().faceMeans);
    EXPECT_EQ(report.outcome, ReadReport::Partial);
}

// In the first row, a reader that gave the second A0 the next free name at once would call it A1.
// The file's own A1 would then be the repeat, and the face would join (1: 0: 0) to (0: 1: 0). The
// expected "0 0 10 " therefore needs a new name that avoids names found later in the file. The
// second row adds a face that comes before its points, the third an invalid name whose replacement
// must keep clear of A1 in the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, RepeatedNames,
    ::testing::Values(
        RepeatCase{"RepeatBeforeTheNextName",
                   "# VKN model\nSpace = {1, 1}\nPoint A0 = (1: 0: 0)\nPoint A0 = (0: 1: 0)\nPoint A1 = (0: 0: 1)\n"
                   "Face A0 A1\n",
                   {"10 0 0 ", "0 0 10 "}},
        RepeatCase{"FaceBeforeThePoints",
                   "# VKN model\nSpace = {1, 1}\nFace A0 A1\nPoint A0 = (1: 0: 0)\nPoint A0 = (0: 1: 0)\n"
                   "Point A1 = (0: 0: 1)\n",
                   {"10 0 0 ", "0 0 10 "}},
        RepeatCase{"InvalidNameBeforeTheNextName",
                   "# VKN model\nSpace = {1, 1}\nPoint A0 = (1: 0: 0)\nPoint a = (0: 1: 0)\nPoint A1 = (0: 0: 1)\n"
                   "Face A0 A1\n",
                   {"10 0 0 ", "0 0 10 "}}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

// The file has no Space statement, so its points join the model passed in, which already has a
// signature. Its A1 clashes with the model's and is renamed; the new name must also avoid A2,
// which the file uses only on the next line.
TEST(RepeatedNames, AFileThatAddsAvoidsTheModelsNamesToo) {
    Space model(testing::signature({1, 1}), Color());
    testing::addPoint(model, {1, 0, 0}, "A0");
    testing::addPoint(model, {0, 1, 0}, "A1");
    ReadReport report =
        readText("# VKN model\nPoint A1 = (0: 0: 1)\nPoint A2 = (1: 1: 0)\nFace A1 A2\n", model);
    EXPECT_TRUE(report.added);
    ASSERT_EQ(model.pointNames().size(), 4u);
    EXPECT_EQ(coordinatesText(coordinatesOf(model, "A1")), "0 10 0 ") << "the model's A1 stays";
    ASSERT_EQ(report.issues.size(), 1u);
    EXPECT_EQ(report.issues[0].line, 2u);
    // Takes the last word of the message as the stored name, so the message has to end with that
    // name.
    const std::string stored = report.issues[0].what.substr(report.issues[0].what.rfind(' ') + 1);
    EXPECT_NE(stored, "A0");
    EXPECT_NE(stored, "A1");
    EXPECT_NE(stored, "A2");
    EXPECT_EQ(coordinatesText(coordinatesOf(model, stored)), "0 0 10 ");
}

TEST(RepeatedNames, ABinaryFileKeepsItsFacesTooAndTellsTheBytes) {
    const std::string header = binaryPlaneHeader();
    const std::string second = pointRecord("A0", 0, 1, 0);
    const std::string bytes = header + pointRecord("A0", 1, 0, 0) + second + pointRecord("A1", 0, 0, 1) + "|" +
                              "A0A1@" + std::string(4, '\x10') + "|";
    TemporaryDirectory directory;
    writeBytes(directory.file("model.vknp"), bytes);
    Space model;
    ReadReport report = readModel(directory.file("model.vknp"), model);
    EXPECT_EQ(report.outcome, ReadReport::Partial);
    ASSERT_EQ(report.issues.size(), 1u);
    // The repeat starts after the header and one record. second.size() serves as the length of the
    // first record, since both are 27 bytes long.
    EXPECT_EQ(report.issues[0].byte, header.size() + second.size());
    EXPECT_EQ(coordinatesText(coordinatesOf(model, "A0")), "10 0 0 ");
    EXPECT_EQ(coordinatesText(coordinatesOf(model, "A1")), "0 0 10 ");
    EXPECT_EQ(model.selectFaces(FaceName(), PatternSubset).size(), 1u);
}

// 2147483647 is the largest 32-bit int, so no higher number can follow it in the first name.
TEST(RepeatedNames, NoPointVanishesWithoutAWordWhenTheNamesRunOut) {
    Space model;
    ReadReport report = readText("# VKN model\nSpace = {1, 1}\nPoint ZZZZZZ2147483647 = (1: 0: 0)\n"
                                 "Point A0 = (0: 1: 0)\nPoint A0 = (0: 0: 1)\nPoint x = (1: 1: 0)\n",
                                 model);
    std::size_t dropped = 0;
    for (const ReadIssue& issue : report.issues)
        if (issue.what.find("dropped, no free name is left") != std::string::npos) ++dropped;
    // Each of the four points is either in the model or reported as dropped: 4 + 0, 3 + 1 and 2 +
    // 2 all pass. The two issues belong to the repeated A0 and the invalid x, whether they were
    // renamed or dropped.
    EXPECT_EQ(model.pointNames().size() + dropped, 4u);
    EXPECT_EQ(report.issues.size(), 2u);
}

// Where a binary file stops: the offset of the record the file does not hold whole.
TEST(BinaryReport, TellsTheByteWhereReadingStopped) {
    // With H for the header's length, the point records start at H and H + 27, their end mark
    // stands at H + 54, the face record starts at H + 55 and the last mark stands at H + 64.
    const std::string header = binaryPlaneHeader();
    const std::string first = pointRecord("A0", 1, 0, 0);
    const std::string whole = header + first + pointRecord("A1", 0, 1, 0) + "|A0A1@" + std::string(4, '\x10') + "|";
    TemporaryDirectory directory;
    struct Cut {
        std::size_t length;
        std::uint64_t byte;
        std::string said;
    };
    const std::size_t faces = header.size() + 2 * first.size() + 1;
    // The first number is where the file is cut, the second where the incomplete part begins. Cut
    // 5 bytes into the second point, the reader reports H + 27 and not H + 32; cut 3 bytes into
    // the face, it reports H + 55. Where only an end mark is missing, both numbers agree.
    for (const Cut& cut : {Cut{header.size() + first.size() + 5, header.size() + first.size(), "inside a point record"},
                           Cut{header.size() + 2 * first.size(), header.size() + 2 * first.size(), "end mark"},
                           Cut{faces + 3, faces, "inside a face record"},
                           Cut{whole.size() - 1, whole.size() - 1, "the faces, before their end mark"}}) {
        writeBytes(directory.file("cut.vknp"), whole.substr(0, cut.length));
        // A new model in each round, so that points from the cut before cannot clash with the same
        // names.
        Space model;
        ReadReport report = readModel(directory.file("cut.vknp"), model);
        EXPECT_EQ(report.outcome, ReadReport::Partial) << cut.length;
        ASSERT_EQ(report.issues.size(), 1u) << cut.length;
        EXPECT_EQ(report.issues[0].byte, cut.byte) << cut.length;
        EXPECT_NE(report.issues[0].what.find(cut.said), std::string::npos) << report.issues[0].what;
    }
    writeBytes(directory.file("whole.vknp"), whole);
    Space model;
    EXPECT_EQ(readModel(directory.file("whole.vknp"), model).outcome, ReadReport::Whole);
    // The model still holds the points of the read just before, yet the tail is the one issue
    // expected: the names in this file must not count as repeats of those.
    writeBytes(directory.file("more.vknp"), whole + "tail");
    ReadReport more = readModel(directory.file("more.vknp"), model);
    ASSERT_EQ(more.issues.size(), 1u);
    EXPECT_EQ(more.issues[0].byte, whole.size());
    EXPECT_NE(more.issues[0].what.find("4 bytes after the end of the faces"), std::string::npos);
}

// A model with one face on many points, named so that its names take `length` characters.
Space modelWithAHugeFace(std::size_t points) {
    Space model(testing::signature({1, 1, 1}), Color());
    FaceName face;
    std::vector<PointName> names;
    for (std::size_t i = 0; i < points; ++i) {
        // Six letters and seven digits make the 13 characters; the number keeps seven digits for
        // up to 9,000,000 points.
        PointName name("ABCDEF", static_cast<int>(1000000 + i));
        // The second coordinate starts again after 997 points, so points are told apart by their
        // names and not by their places.
        model.addPoint(Point(model.getChars(), RealVector({1.0, 0.001 * static_cast<double>(i % 997), 0.5, 0.25})),
                       false, Color(), name);
        names.push_back(name);
    }
    // The face comes last, when the points it names are in the model.
    model.addFace(FaceName(names), Color(9, 8, 7, 6));
    return model;
}

// Takes each model through both formats. 30,000 names make 390,000 characters and must come back
// as the same face; 90,000 make 1,170,000 and must be refused while saving, so that no file is
// left which the reader could not take.
TEST(HugeFaces, ReadBackWholeOrAreRefusedByName) {
    TemporaryDirectory directory;
    // 30,000 names of 13 characters: far past what one read of the buffer holds.
    Space fits = modelWithAHugeFace(30000);
    for (bool binary : {true, false}) {
        const std::string path = directory.file(binary ? "fits.vknp" : "fits.vkn");
        ASSERT_TRUE(saveModel(fits, path, binary).saved());
        Space back;
        ReadReport report = readModel(path, back);
        EXPECT_EQ(report.outcome, ReadReport::Whole) << (report.issues.empty() ? "" : report.issues[0].what);
        EXPECT_EQ(back.selectFaces(FaceName(), PatternSubset), fits.selectFaces(FaceName(), PatternSubset));
    }
    // 90,000 names of 13 characters: more than a model file holds.
    Space beyond = modelWithAHugeFace(90000);
    for (bool binary : {true, false}) {
        const std::string path = directory.file("beyond");
        SaveReport report = saveModel(beyond, path, binary);
        EXPECT_EQ(report.outcome, SaveReport::Refused);
        EXPECT_NE(report.reason.find("the face ABCDEF1000000 ABCDEF1000001 ABCDEF1000002 ABCDEF1000003 ... "
                                     "(90000 points)"),
                  std::string::npos)
            << report.reason;
        // The expected list is in name order although the binary file was written first, so the
        // check relies on entries() giving sorted names.
        EXPECT_EQ(directory.entries(), (std::vector<std::string>{"fits.vkn", "fits.vknp"})) << "nothing written";
    }
}

}  // namespace
}  // namespace vorlakine
