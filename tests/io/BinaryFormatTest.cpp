/*
 * Pins down the binary model format byte by byte and checks that the reader takes it back. The
 * layout is the magic, a four-byte dimension, one letter per characteristic, four colour bytes,
 * the point records, a bar, the face records and a closing bar. Writer tests compare output with
 * expected bytes, reader tests feed hand-built strings to readModel, and round trips send random
 * models through both. Point names order the records and tie faces to their points.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "io/IoTestSupport.h"
#include "io/SpaceFile.h"

namespace vorlakine {
namespace {

using testing::addPoint;
using testing::hex;
using testing::modelDifferences;
using testing::readModel;
using testing::signature;
using testing::writtenBytes;

// This borrows the format's own encoder, so it cannot establish the byte order by itself; the
// literal bytes of 1.0 in PointAndFaceRecords do that.
std::string littleEndian(double x) { return SpaceFile::encodeObject(x); }

TEST(BinaryWriter, EmptyModelIsTwentyThreeBytes) {
    Space space(signature({1, 1, 1}), Color(255, 0, 0, 255));
    std::string bytes = writtenBytes(space, true);
    EXPECT_EQ(bytes.size(), 23u);
    // The explicit lengths are needed because a string built from a bare pointer stops at the
    // first zero byte. The size adds up as 10 for the magic, 4 for the dimension, 3 letters, 4
    // colour bytes and 2 bars.
    EXPECT_EQ(hex(bytes), hex(binaryMagic + std::string("\x03\x00\x00\x00", 4) + "eee" +
                              std::string("\xFF\x00\x00\xFF", 4) + "||"));
}

TEST(BinaryWriter, SignatureLettersFollowTheCharacteristics) {
    Space space(signature({1, 0, -1}), Color());
    std::string bytes = writtenBytes(space, true);
    // Offset 14 skips the 10 bytes of the magic and the 4 of the dimension.
    EXPECT_EQ(bytes.substr(14, 3), "eph");
}

TEST(BinaryWriter, PointAndFaceRecords) {
    Space space(signature({1, 1}), Color(255, 255, 255, 255));
    addPoint(space, {1, 0, 0}, "A0");
    addPoint(space, {0.6, 0.8, 0}, "A1");
    addPoint(space, {0.6, 0, 0.8}, "A2");
    space.addFace(FaceName("A0 A1 A2"), Color(0, 0, 255, 128));
    std::string bytes = writtenBytes(space, true);

    std::string header = binaryMagic + std::string("\x02\x00\x00\x00", 4) + "ee" + std::string(4, '\xFF');
    ASSERT_EQ(bytes.substr(0, header.size()), header);
    // 1.0 is 3FF0000000000000 in hexadecimal, stored lowest byte first; the 16 zero bytes are the
    // two coordinates 0.0.
    std::string a0 = "A0@" + std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8) + std::string(16, '\0');
    EXPECT_EQ(hex(bytes.substr(header.size(), a0.size())), hex(a0));
    std::string face = std::string("|A0A1A2@") + std::string("\x00\x00\xFF\x80", 4) + "|";
    EXPECT_EQ(hex(bytes.substr(bytes.size() - face.size())), hex(face));
    std::string a1 = "A1@" + littleEndian(0.6) + littleEndian(0.8) + littleEndian(0.0);
    EXPECT_NE(bytes.find(a1), std::string::npos) << "coordinates of A1 in full precision";
}

// Points are added out of order on purpose. Names sort by letter and then by number as a value, so
// A2 precedes A10 although plain text order would reverse them. The bar in "|A2@" tells the face
// on A2 from the point record of the same name.
TEST(BinaryWriter, RecordsInNameOrderAndFacesBySize) {
    Space space(signature({1, 1}), Color());
    addPoint(space, {1, 0, 0}, "B0");
    addPoint(space, {1, 0.1, 0}, "A10");
    addPoint(space, {1, 0.2, 0}, "A2");
    space.addFace(FaceName("A2 A10 B0"), Color());
    space.addFace(FaceName("A2"), Color());
    std::string bytes = writtenBytes(space, true);
    std::size_t a2 = bytes.find("A2@");
    std::size_t a10 = bytes.find("A10@");
    std::size_t b0 = bytes.find("B0@");
    EXPECT_LT(a2, a10);
    EXPECT_LT(a10, b0);
    EXPECT_LT(bytes.find("|A2@"), bytes.find("A2A10B0@"));
}

TEST(BinaryReader, ReadsTheRecordsItIsGiven) {
    // The text pieces stay apart from the hex escapes: in one literal, \x28 followed by C5 would
    // be read as a single longer escape.
    std::string bytes = binaryMagic + std::string("\x02\x00\x00\x00", 4) + "pe" + std::string("\x0A\x14\x1E\x28", 4) +
                        "C5@" + littleEndian(2.0) + littleEndian(4.0) + littleEndian(6.0) +  //
                        "C7@" + littleEndian(1.0) + littleEndian(0.0) + littleEndian(1.0) + "|" +
                        "C5C7@" + std::string("\x01\x02\x03\x04", 4) + "|trailing bytes are ignored";
    Space space = readModel(bytes);
    EXPECT_EQ(space.getChars().charsToString(), "{0, 1}");
    EXPECT_EQ(space.getColor(), Color(10, 20, 30, 40));
    ASSERT_EQ(space.pointNames().size(), 2u);
    // The reader norms what it reads. With a parabolic first characteristic only coordinate 0
    // counts, so (2, 4, 6) is divided by 2.
    EXPECT_EQ(space.getPoint(PointName("C", 5)).getCoords().values(), (std::vector<double>{1, 2, 3}));
    FaceNameList faces = space.selectFaces(FaceName(), PatternSubset);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces.front().toString(), "C5 C7");
    EXPECT_EQ(space.faceColor(faces.front()), Color(1, 2, 3, 4));
    PointName next;
    space.addPoint(Point(space.getChars()), false, Color(), next);
    EXPECT_EQ(next.toString(), "C8") << "names from the file raise the registry";
}

TEST(BinaryReader, ReplacesThePreviousModelEvenWithoutPoints) {
    Space before(signature({1, 1, 1}), Color(1, 1, 1, 1));
    addPoint(before, {1, 0.5, 0, 0});
    before.addFace(FaceName("A0"), Color());
    Space empty(signature({-1, 1}), Color(0, 0, 0, 255));
    Space after = readModel(writtenBytes(empty, true), before);
    EXPECT_EQ(modelDifferences(empty, after, true), "");
}

TEST(BinaryReader, DimensionZeroEndsAfterTheColour) {
    // Dimension 0 has no signature letters, so the colour follows the dimension directly. The text
    // after it looks like a point record but must not produce a point.
    std::string bytes = binaryMagic + std::string(4, '\0') + std::string("\x05\x06\x07\x08", 4) + "A0@garbage||";
    Space space = readModel(bytes, Space(signature({1, 1}), Color()));
    EXPECT_EQ(space.dimension(), 0);
    EXPECT_EQ(space.getColor(), Color(5, 6, 7, 8));
    EXPECT_TRUE(space.pointNames().empty());
}

TEST(BinaryReader, TakenAndInvalidNamesAreReplacedByGeneratedOnes) {
    // In dimension 1 a point has two coordinates. The first A0 keeps its name, the repeated one
    // becomes A1, and a7, invalid with its small letter, becomes A2.
    std::string origin = littleEndian(1.0) + littleEndian(0.0);
    std::string bytes = binaryMagic + std::string("\x01\x00\x00\x00", 4) + "e" + std::string(4, '\0') +
                        "A0@" + origin + "A0@" + origin + "a7@" + origin + "|A0A1A2@" + std::string(4, '\0') + "|";
    Space space = readModel(bytes);
    PointNameList names = space.pointNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].toString(), "A0");
    EXPECT_EQ(names[1].toString(), "A1");
    EXPECT_EQ(names[2].toString(), "A2");
    // The file holds no points A1 and A2 of its own: its face on them is dropped rather than
    // bound to the points that lost their names.
    EXPECT_EQ(space.selectFaces(FaceName(), PatternSubset).size(), 0u);
}

// A bit-exact round trip for models of every kind of signature.
class BinaryRoundTrip : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(BinaryRoundTrip, GivesBackTheSameModelBitForBit) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        Space model = testing::randomModel(signature(GetParam()), 60, 80, seed);
        Space back = readModel(writtenBytes(model, true));
        EXPECT_EQ(modelDifferences(model, back, true), "") << "seed " << seed;
        // Writing the copy again must give identical bytes, so record order and names have to
        // survive as well as values.
        EXPECT_EQ(writtenBytes(back, true), writtenBytes(model, true));
    }
}

// Parentheses matter in the last entry: it is twelve times -1, where braces would give the two
// values 12 and -1.
INSTANTIATE_TEST_SUITE_P(Signatures, BinaryRoundTrip,
                         ::testing::Values(std::vector<int>{1}, std::vector<int>{1, 1, 1},
                                           std::vector<int>{0, 1, 1}, std::vector<int>{-1, 1, 1},
                                           std::vector<int>{1, 0, -1}, std::vector<int>{-1, -1, 0, 1, 1},
                                           std::vector<int>(12, -1)));

}  // namespace
}  // namespace vorlakine

namespace vorlakine {
namespace {

using testing::modelDifferences;
using testing::randomModel;
using testing::readModel;
using testing::signature;
using testing::writtenBytes;

// Files this large make the reader size its point tables once from the file's size; what is
// read must not depend on it, also when the file ends early.
TEST(BinaryReader, ALargeFileReadsAsItWasWrittenWholeOrCut) {
    Space model = randomModel(signature({1, 1, 1}), 130000, 130000, 11);
    const std::string bytes = writtenBytes(model, true);
    ASSERT_GT(bytes.size(), 5600000u) << "large enough to be sized from its length";
    const Space read = readModel(bytes);
    EXPECT_EQ(modelDifferences(model, read, true), "");
    // Doubling from the first step would leave room for 204800 points.
    EXPECT_LT(read.getContainer().getPointCapacity(), 150000) << "sized once from the file's length";

    const Space cut = readModel(bytes.substr(0, bytes.size() / 4));
    EXPECT_GT(cut.pointNames().size(), 1000u);
    EXPECT_LT(cut.pointNames().size(), model.pointNames().size());
    // A cut file yields fewer points, but each one that is read must equal its original exactly; a
    // record broken off by the cut must not appear with partial coordinates.
    for (const PointName& name : cut.pointNames())
        ASSERT_EQ(cut.getPoint(name).getCoords().values(), model.getPoint(name).getCoords().values()) << name.toString();
}

}  // namespace
}  // namespace vorlakine
