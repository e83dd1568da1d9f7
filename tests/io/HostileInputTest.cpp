/*
 * Feeds SpaceFile damaged or absurd files in both formats and pins down how much of a model
 * survives. Apart from one huge file written to disk, the bytes are built in memory and passed to
 * readModel, and the returned Space is inspected. The outcomes have three levels: unrecognised
 * bytes leave the earlier model alone, a recognised file without a usable space gives dimension 0,
 * and after a good header only the bad records are lost. Several tests start from a
 * two-dimensional Space to tell "unchanged" from "emptied".
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>

#include "geometry/Chars.h"
#include "io/IoTestSupport.h"
#include "io/SpaceFile.h"

// Files come from anywhere: every reader meets truncated, corrupt and hostile input with a
// defined model and never with a crash or a read of bytes that are not there (the sanitizer
// build runs these too).

namespace vorlakine {
namespace {

using testing::addPoint;
using testing::readModel;
using testing::signature;
using testing::writtenBytes;

std::string intBytes(int n) { return SpaceFile::encodeObject(n); }
std::string doubleBytes(double x) { return SpaceFile::encodeObject(x); }

// Lays out magic, dimension, signature letters and four colour bytes; binaryHeader(1, "e") is 10 +
// 4 + 1 + 4 = 19 bytes. The dimension is not checked against the number of letters, so that tests
// can declare one that the letters do not back.
std::string binaryHeader(int n, const std::string& letters) {
    return binaryMagic + intBytes(n) + letters + std::string("\x10\x20\x30\xFF", 4);
}

// The size test must come first: std::equal reads as many elements of the second list as the first
// one has and would otherwise run past its end.
bool isPrefix(const PointNameList& part, const PointNameList& whole) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST(TruncatedBinary, EveryCutKeepsExactlyTheRecordsBeforeIt) {
    Space model = testing::randomModel(signature({1, 0, -1}), 6, 6, 3);
    std::string bytes = writtenBytes(model, true);
    // The reference is the uncut file read back, not the model in memory, so the comparisons below
    // show the effect of the cut alone.
    Space whole = readModel(bytes);
    PointNameList names = whole.pointNames();
    FaceNameList faces = whole.selectFaces(FaceName(), PatternSubset);
    // Makes sure all six points survive the full read; with fewer, the prefix checks would prove
    // less.
    ASSERT_EQ(names.size(), 6u);
    // Magic, dimension, three signature letters and colour: 21 bytes. A cut at 21 keeps the whole
    // header and no record.
    const std::size_t header = 10 + 4 + 3 + 4;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        // Two dimensions against the file's three, so an untouched model, an emptied one and a
        // newly read one can be told apart.
        Space before(signature({1, 1}), Color(1, 2, 3, 4));
        Space space = readModel(bytes.substr(0, cut), before);
        if (cut < 10) {
            EXPECT_EQ(space.dimension(), 2) << "too short to be recognised: unchanged, cut " << cut;
            continue;
        }
        if (cut < header) {
            EXPECT_EQ(space.dimension(), 0) << "no whole header, no model: cut " << cut;
            continue;
        }
        // Stops the test on failure, because the memcmp below relies on both points having equally
        // many coordinates.
        ASSERT_TRUE(space.getChars().sameChars(model.getChars())) << cut;
        EXPECT_EQ(space.getColor(), model.getColor());
        PointNameList read = space.pointNames();
        EXPECT_TRUE(isPrefix(read, names)) << "cut " << cut;
        for (const PointName& name : read) {
            std::vector<double> a = space.getPoint(name).getCoords().values();
            std::vector<double> b = whole.getPoint(name).getCoords().values();
            // Compares bits rather than values, so even a changed sign of zero would count.
            EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(double))) << cut;
        }
        FaceNameList readFaces = space.selectFaces(FaceName(), PatternSubset);
        EXPECT_LE(readFaces.size(), faces.size());
        // Faces follow the points in the file, so a missing point means the cut fell before the
        // first face.
        if (read.size() < names.size()) {
            EXPECT_TRUE(readFaces.empty()) << "cut " << cut;
        }
        for (const FaceName& f : readFaces)
            EXPECT_EQ(space.faceColor(f), whole.faceColor(f)) << "cut " << cut;
    }
}

// Binary headers that declare no usable space: no model at all, whatever follows.
struct BadHeader {
    const char* name;
    std::string bytes;
};

class ImplausibleBinaryHeader : public ::testing::TestWithParam<BadHeader> {};

// The earlier model holds a point, which must be gone too: once the magic is recognised, a bad
// header empties the model instead of keeping the old one.
TEST_P(ImplausibleBinaryHeader, GivesNoModel) {
    Space before(signature({1, 1}), Color(1, 2, 3, 4));
    addPoint(before, {1, 0, 0});
    Space space = readModel(GetParam().bytes, before);
    EXPECT_EQ(space.dimension(), 0);
    EXPECT_TRUE(space.pointNames().empty());
}

// Each case breaks one thing. The largest int comes with three letters, so nothing may be sized
// from the declared number alone. The case beyond the limit brings all its letters, so the limit
// itself has to reject it. The last two end early, with 2 of 5 letters and 2 of 4 colour bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, ImplausibleBinaryHeader,
    ::testing::Values(BadHeader{"NegativeDimension", binaryHeader(-1, "") + "||"},
                      BadHeader{"MostNegativeDimension", binaryHeader(std::numeric_limits<int>::min(), "") + "||"},
                      BadHeader{"DimensionLargerThanTheFile", binaryHeader(std::numeric_limits<int>::max(), "eee")},
                      BadHeader{"DimensionBeyondTheLimit",
                                binaryHeader(maxDimension + 1, std::string(maxDimension + 1, 'e')) + "||"},
                      BadHeader{"SignatureCutShort", binaryMagic + intBytes(5) + "ee"},
                      BadHeader{"ColourCutShort", binaryMagic + intBytes(1) + "e\x01\x02"}),
    [](const ::testing::TestParamInfo<BadHeader>& info) { return info.param.name; });

// The counterpart of DimensionBeyondTheLimit: exactly maxDimension must still be accepted, with
// its point and its face.
TEST(BinaryLimits, TheLargestDimensionIsRead) {
    std::string letters(maxDimension, 'h');
    letters[0] = 'e';
    std::string bytes = binaryHeader(maxDimension, letters) + "A0@";
    // The loop includes maxDimension because a point has one coordinate more than the space has
    // dimensions.
    for (int i = 0; i <= maxDimension; ++i) bytes += doubleBytes(i == 0 ? 1.0 : 0.0);
    // The first bar ends the points and the second the faces; between them stands one face with
    // its four colour bytes.
    Space space = readModel(bytes + "|A0@" + std::string(4, '\0') + "|");
    EXPECT_EQ(space.dimension(), maxDimension);
    EXPECT_EQ(space.pointNames().size(), 1u);
    EXPECT_EQ(space.selectFaces(FaceName(), PatternSubset).size(), 1u);
}

TEST(BinaryRecords, DamagedRecordsAreDroppedOrRenamed) {
    // The point (1, 0) of a one-dimensional space, 16 bytes long.
    std::string origin = doubleBytes(1.0) + doubleBytes(0.0);
    double nan = std::numeric_limits<double>::quiet_NaN();
    double infinity = std::numeric_limits<double>::infinity();
    // A record is a name closed by '@', then eight bytes per coordinate for a point or four colour
    // bytes for a face. The damaged records keep their full length, so the reader can step over
    // them and find the next name.
    std::string bytes = binaryHeader(1, "e") +
                        "A99999999999@" + origin +                       // number beyond 32 bits
                        "B0@" + doubleBytes(nan) + doubleBytes(0.0) +    // not a number
                        "B1@" + doubleBytes(1.0) + doubleBytes(infinity) +
                        "C0@" + doubleBytes(1.0) + doubleBytes(-1e308) +  // finite, normalised
                        "|" + "A0B0@" + std::string(4, '\0') +            // B0 was dropped
                        "A0Z9@" + std::string(4, '\0') +                  // Z9 never existed
                        "A0C0@" + std::string("\x01\x01\x01\x01", 4) + "|";
    Space space = readModel(bytes);
    PointNameList names = space.pointNames();
    // Of four points, the one with the overflowing number and C0 remain.
    ASSERT_EQ(names.size(), 2u);
    const PointName c0 = PointName::parse("C0");
    // Picks the other name without assuming where the generated one sorts.
    const PointName generated = names[0] == c0 ? names[1] : names[0];
    EXPECT_NE(generated, c0) << "the overflowing name was replaced by a generated one";
    EXPECT_EQ(space.getPoint(generated).getCoords().values(), std::vector<double>({1.0, 0.0}));
    // Squaring 1e308 would overflow to infinity. Scaled by its size first, (1, -1e308) becomes
    // about (1e-308, -1).
    std::vector<double> far = space.getPoint(c0).getCoords().values();
    EXPECT_EQ(far[1], -1.0) << "a far point keeps its direction instead of overflowing";
    // The file holds no point A0: its face on A0 is dropped rather than bound to the point
    // that lost its name.
    FaceNameList faces = space.selectFaces(FaceName(), PatternSubset);
    // All three faces name A0, so even A0C0 goes, although C0 itself was kept.
    EXPECT_EQ(faces.size(), 0u);
}

TEST(BinaryRecords, AHugeNameWithoutSeparatorEndsTheReading) {
    // One good record, then 3 MiB of letters with no '@'. The search for the separator must end,
    // and the point already read must stay.
    std::string bytes = binaryHeader(1, "e") + "A0@" + doubleBytes(1.0) + doubleBytes(0.0) +
                        std::string(3 << 20, 'A');
    Space space = readModel(bytes);
    EXPECT_EQ(space.pointNames().size(), 1u);
}

// A name longer than any record may hold is no name: its point is named by the space, its face
// names nothing, and the records after them are read as they stand.
TEST(BinaryRecords, ANameBeyondTheLimitIsNoNameAndTheRestIsRead) {
    const std::string huge(3 << 20, 'A');
    std::string bytes = binaryHeader(1, "e") + huge + "1@" + doubleBytes(1.0) + doubleBytes(0.0) + "B2@" +
                        doubleBytes(0.0) + doubleBytes(1.0) + "|" + huge + "1@" + std::string(4, '\0') + "B2@" +
                        std::string("\x01\x02\x03\x04", 4) + "|";
    Space space = readModel(bytes);
    // B2 and the point whose oversized name was replaced.
    ASSERT_EQ(space.pointNames().size(), 2u);
    EXPECT_EQ(space.getPoint(PointName::parse("B2")).getCoords().values(), std::vector<double>({0.0, 1.0}));
    ASSERT_EQ(space.selectFaces(FaceName(), PatternSubset).size(), 1u);
    // The dropped face has four zero colour bytes, so this colour shows that B2's record was read
    // from its own start.
    EXPECT_EQ(space.faceColor(FaceName("B2")), Color(1, 2, 3, 4));
}

// Text statements that cannot make a proper point add none (in particular none at the origin).
class MalformedPoint : public ::testing::TestWithParam<std::string> {};

// The bad statement stands between a valid space and a valid point. Finding B0 alone shows that it
// added nothing and did not stop the reading.
TEST_P(MalformedPoint, IsSkipped) {
    Space space = readModel("# VKN model\nSpace = {1, 1}\n" + GetParam() + "\nPoint B0 = (1: 0: 0)\n");
    PointNameList names = space.pointNames();
    ASSERT_EQ(names.size(), 1u) << GetParam();
    EXPECT_EQ(names[0].toString(), "B0");
}

// The cases break the punctuation, the name, the keyword ("Pointer" must not pass for "Point") or
// the numbers. 1e999 is beyond the range of a double and is refused like inf and nan.
INSTANTIATE_TEST_SUITE_P(Statements, MalformedPoint,
                         ::testing::Values("Point A0 (1: 0: 0)", "Point A0 = 1: 0: 0", "Point A0 = (1: 0: 0",
                                           "Point A0 = (1: 0: 0) extra", "Point A0 = (1: 0): 0)", "Point = (1: 0: 0)",
                                           "Pointer A0 = (1: 0: 0)", "Point A0 = (nan: 0: 0)",
                                           "Point A0 = (1: inf: 0)", "Point A0 = (1: -infinity: 0)",
                                           "Point A0 = (1e999: 0: 0)"));

// Without a Space line there is no dimension to fit the coordinates to, and the face then has no
// point to refer to.
TEST(TextHostile, PointsWithoutAnySpaceAreSkipped) {
    Space space = readModel("# VKN model\nPoint A0 = (1: 0)\nFace A0\nRGBA = (1, 2, 3, 4)\n");
    EXPECT_EQ(space.dimension(), 0);
    EXPECT_TRUE(space.pointNames().empty());
    EXPECT_TRUE(space.selectFaces(FaceName(), PatternSubset).empty());
}

TEST(TextHostile, NamesBeyondThirtyTwoBitsGetGeneratedNames) {
    // 4294967296 is 2 to the 32nd, which a careless conversion would wrap to 0; the second number
    // is larger still.
    Space space = readModel("# VKN model\nSpace = {1}\nPoint A4294967296 = (1: 0)\nPoint B99999999999999999999 = (0: 1)\n"
                            "Face A4294967296 B99999999999999999999\n");
    PointNameList names = space.pointNames();
    ASSERT_EQ(names.size(), 2u);
    // Replacement names count up in file order, and the B of the second point is not kept.
    EXPECT_EQ(names[0].toString(), "A0");
    EXPECT_EQ(names[1].toString(), "A1");
    for (const FaceName& f : space.selectFaces(FaceName(), PatternSubset))
        for (const PointName& name : f.getPoints()) EXPECT_GE(name.getNumber(), 0) << f.toString();
}

TEST(TextHostile, FacesNamingMissingPointsAreNotStored) {
    Space space = readModel("# VKN model\nSpace = {1}\nPoint A0 = (1: 0)\nPoint A1 = (0: 1)\n"
                            "Face A0 A7\nFace Q1\nFace A0 A1\n");
    // "A0 A7" has one existing corner but is dropped whole, not reduced to A0. The valid face
    // comes last and still counts, even without a colour line.
    FaceNameList faces = space.selectFaces(FaceName(), PatternSubset);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces.front().toString(), "A0 A1");
}

TEST(TextHostile, ADimensionBeyondTheLimitIsNoModel) {
    // Starts with one entry and adds maxDimension - 1 more, which lands exactly on the limit.
    std::string ones = "1";
    for (int i = 1; i < maxDimension; ++i) ones += ", 1";
    Space largest = readModel("# VKN model\nSpace = {" + ones + "}\n");
    EXPECT_EQ(largest.dimension(), maxDimension);

    Space before(signature({1, 1}), Color());
    // The added -1 makes one entry too many. The valid Space line after it must not rescue the
    // file.
    Space beyond = readModel("# VKN model\nSpace = {" + ones + ", -1}\nPoint A0 = (1)\nSpace = {1}\n", before);
    EXPECT_EQ(beyond.dimension(), 0) << "the file is no model, whatever follows";
    EXPECT_TRUE(beyond.pointNames().empty());

    std::string many = "1";
    // Gives 100001 entries, a list far beyond the limit instead of just past it.
    for (int i = 0; i < 100000; ++i) many += ",1";
    EXPECT_EQ(readModel("# VKN model\nSpace = {" + many + "}\n").dimension(), 0);
}

TEST(TextHostile, AHundredMegabyteLineIsDroppedAndTheRestRead) {
    testing::TemporaryDirectory directory;
    std::string path = directory.file("long.vkn");
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("# VKN model\nSpace = {1}\nPoint A0 = (1: ", out);
    // One MiB of digits, written a hundred times, so the test never holds the whole line in
    // memory.
    std::string block(1 << 20, '7');
    for (int i = 0; i < 100; ++i) std::fwrite(block.data(), 1, block.size(), out);
    // B0 follows on its own line, so the reader has to find the end of the dropped line to get it.
    std::fputs(")\nPoint B0 = (0: 1)\n", out);
    // Closed before the file is opened for reading, or its buffered tail could be missing.
    std::fclose(out);
    Space space;
    SpaceFile file(path);
    file.read(space);
    PointNameList names = space.pointNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].toString(), "B0");
}

TEST(TextHostile, BinaryBytesInATextFile) {
    std::string noise = "# VKN model\nSpace = {1, 1}\n";
    // The counter is an int because a char could not reach 256. The bytes include a line feed, so
    // the noise spreads over more than one line.
    for (int c = 0; c < 256; ++c) noise += static_cast<char>(c);
    // The length counts two NUL bytes and the 21 bytes of the statement; without it the string
    // would be empty.
    noise += std::string("\0\0Point A0 = (1: 0: 0)\n", 23);
    Space space = readModel(noise);
    EXPECT_EQ(space.dimension(), 2);
}

}  // namespace
}  // namespace vorlakine
