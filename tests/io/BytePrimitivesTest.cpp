/*
 * Tests the lowest layer of the model file code: turning ints and doubles into bytes and back, and
 * telling a file's format from its first bytes. The byte-order tests run once per emulated host
 * order, so the swapping path and the plain path must agree on one little-endian layout. The
 * detection tests give SpaceFile paths, a missing file, a directory, a named pipe and streams that
 * cannot seek, then check the reported format and what became of the Space passed to read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include "io/IoTestSupport.h"
#include "io/SpaceFile.h"

namespace vorlakine {
namespace {

using testing::hex;
using testing::readBytes;
using testing::TemporaryDirectory;
using testing::writeBytes;

TEST(ByteOrder, ThisHostIsProbedAsLittleEndian) {
    // Every machine this is built on is little-endian; the probe must say so before main.
    EXPECT_FALSE(bigEndianHost);
    EXPECT_FALSE(probeBigEndianHost());
    EXPECT_EQ(hex(SpaceFile::encodeObject<int>(-2)), "FE FF FF FF");
}

TEST(ByteOrder, ChangeByteOrderReverses) {
    EXPECT_EQ(changeByteOrder(""), "");
    EXPECT_EQ(changeByteOrder("abc"), "cba");
    // The explicit length keeps the NUL byte; built from the literal alone, the string would end
    // before it and be empty.
    EXPECT_EQ(changeByteOrder(std::string("\0\1", 2)), std::string("\1\0", 2));
}

TEST(ByteOrder, EncodeAndDecodeAreInverse) {
    EXPECT_EQ(hex(SpaceFile::encodeObject<int>(1)), "01 00 00 00");
    EXPECT_EQ(hex(SpaceFile::encodeObject<double>(1.0)), "00 00 00 00 00 00 F0 3F");
    // These values expose a lossy conversion: both zeros, a fraction without an exact binary form,
    // a subnormal (the smallest normal double is about 2.2e-308) and the largest finite double.
    for (double x : {0.0, -0.0, 1.0 / 3.0, -1e-310, std::numeric_limits<double>::max()}) {
        // Starts at a value outside the list, so a decode that stored nothing would fail the
        // comparison.
        double back = 7.0;
        SpaceFile::decodeObject(back, SpaceFile::encodeObject(x));
        // 0.0 and -0.0 compare equal, so only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(back), std::signbit(x));
        EXPECT_EQ(back, x);
    }
    int unchanged = 5;
    SpaceFile::decodeObject(unchanged, std::string("\1\2", 2));
    EXPECT_EQ(unchanged, 5) << "fewer bytes than the value holds decode to nothing";
}

// The parameter is the host order to emulate, true for big-endian. The directory must be declared
// before the path, because members are initialised in declaration order and the path is built from
// it.
class FileByteOrder : public ::testing::TestWithParam<bool> {
protected:
    TemporaryDirectory directory;
    std::string path = directory.file("values");
};

TEST_P(FileByteOrder, WritesLittleEndianWhateverTheHost) {
    {
        // A stream of the caller's, as the view hands over for its saves.
        SpaceFile file(std::fopen(path.c_str(), "wb"));
        // Set before the first value goes out, so that all four are written under the same assumed
        // order.
        file.emulateHostByteOrder(GetParam());
        int one = 1;
        int minusTwo = -2;
        double x = 1.0;
        double y = -2.5;
        file.writeObject(one);
        file.writeObject(minusTwo);
        file.writeObject(x);
        file.writeObject(y);
        file.close();
        // Asked after close, since buffered bytes may reach the file only then and a failure would
        // show no earlier.
        EXPECT_TRUE(file.writeSucceeded());
    }
    // The expected bytes are the same for both parameters. For example, -2.5 is
    // 0xC004000000000000, so its C0 byte comes last.
    EXPECT_EQ(hex(readBytes(path)),
              "01 00 00 00 FE FF FF FF 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 04 C0");
}

TEST_P(FileByteOrder, ReadsBackWhatItWrote) {
    writeBytes(path, std::string("\x01\x00\x00\x00\xFE\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00\xF0\x3F", 16));
    SpaceFile file(std::fopen(path.c_str(), "rb"));
    file.emulateHostByteOrder(GetParam());
    int one = 0;
    int minusTwo = 0;
    double x = 0.0;
    file.readObject(one);
    file.readObject(minusTwo);
    file.readObject(x);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(minusTwo, -2);
    EXPECT_EQ(x, 1.0);
    // Taking exactly the 16 bytes present is no failure; the flag may rise only with a read that
    // finds too few.
    EXPECT_FALSE(file.inputFailed());
    double beyond = 42.0;
    file.readObject(beyond);
    EXPECT_EQ(beyond, 42.0) << "a read past the end must not invent a value";
    EXPECT_TRUE(file.inputFailed());
}

TEST_P(FileByteOrder, AShortReadLeavesTheValueAlone) {
    // One byte short of an int, so the read begins with real data and then runs out.
    writeBytes(path, std::string("\x01\x02\x03", 3));
    SpaceFile file(std::fopen(path.c_str(), "rb"));
    file.emulateHostByteOrder(GetParam());
    int value = 77;
    file.readObject(value);
    // Holds in both modes: the old value is neither partly overwritten nor left with its bytes
    // swapped.
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(file.inputFailed());
}

INSTANTIATE_TEST_SUITE_P(Hosts, FileByteOrder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "BigEndianHost" : "LittleEndianHost";
                         });

// Format detection: the first bytes decide, and only bytes that are there.
struct Detection {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string bytes;
    int format;
};

class FormatDetection : public ::testing::TestWithParam<Detection> {};

// Only the format is checked. "MagicThenAnything" holds no valid model behind the magic and must
// still count as binary, so detection does not depend on the parse succeeding.
TEST_P(FormatDetection, FirstBytesDecide) {
    TemporaryDirectory directory;
    std::string path = directory.file("model");
    writeBytes(path, GetParam().bytes);
    Space space;
    SpaceFile file(path);
    file.read(space);
    EXPECT_EQ(file.getFormat(), GetParam().format);
}

// The magic is ten bytes and the text header eleven, and each has a case that stops one byte
// short. The text header needs no line end, but its case matters.
INSTANTIATE_TEST_SUITE_P(
    Files, FormatDetection,
    ::testing::Values(
        Detection{"MagicThenAnything", binaryMagic + "anything at all", SpaceFile::Binary},
        Detection{"MagicAlone", binaryMagic, SpaceFile::Binary},
        Detection{"TextHeaderLine", "# VKN model\nSpace = {1}\n", SpaceFile::Text},
        Detection{"TextHeaderWithoutLineEnd", "# VKN model", SpaceFile::Text},
        Detection{"OtherWordAfterVKN", "# VKN other\n", SpaceFile::Unrecognised},
        Detection{"NineMagicBytes", binaryMagic.substr(0, 9), SpaceFile::Unrecognised},
        Detection{"MagicWithWrongLetter", "\033VORLAKINF and more", SpaceFile::Unrecognised},
        Detection{"Empty", "", SpaceFile::Unrecognised},
        Detection{"HeaderCutShort", "# VKN mode", SpaceFile::Unrecognised},
        Detection{"LowerCaseHeader", "# vkn model\n", SpaceFile::Unrecognised}),
    [](const ::testing::TestParamInfo<Detection>& info) { return info.param.name; });

TEST(FormatDetection, AFileThatCannotBeOpenedIsNotRead) {
    TemporaryDirectory directory;
    // Starts with two dimensions and one point, so that a read which emptied or replaced the model
    // would be noticed.
    Space space(testing::signature({1, 1}), Color(1, 2, 3, 4));
    testing::addPoint(space, {1, 0.5, 0});
    SpaceFile file(directory.file("missing.vknp"));
    file.read(space);
    EXPECT_EQ(file.getFormat(), SpaceFile::Unrecognised);
    EXPECT_EQ(space.dimension(), 2);
    EXPECT_EQ(space.pointNames().size(), 1u);
    // On Linux a directory can be opened for reading and fails only at the first read, so this
    // takes another path than the missing file.
    SpaceFile directoryAsFile(directory.path());
    directoryAsFile.read(space);
    EXPECT_EQ(space.pointNames().size(), 1u);
    // A named pipe nobody writes to is no file to wait for.
    ASSERT_EQ(mkfifo(directory.file("pipe.vknp").c_str(), 0644), 0);
    // A plain blocking open would wait for a writer, so a regression here shows as a hanging test.
    SpaceFile pipe(directory.file("pipe.vknp"));
    pipe.read(space);
    EXPECT_EQ(pipe.getFormat(), SpaceFile::Unrecognised);
    EXPECT_EQ(space.pointNames().size(), 1u);
}

TEST(FormatDetection, UnrecognisedContentLeavesTheModel) {
    Space before(testing::signature({1, 0, -1}), Color(9, 8, 7, 6));
    testing::addPoint(before, {1, 0.25, 0.5, 0.125}, "B3");
    Space after = testing::readModel("VORLAKINE but no escape\n", before);
    EXPECT_EQ(testing::modelDifferences(before, after, true), "");
}

TEST(FormatDetection, APipeIsReadFromItsStartAfterDetection) {
    // A stream that cannot seek: the reader starts over from the bytes already taken.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string text = "# VKN model\nSpace = {1, 1}\nPoint A0 = (1: 0: 0)\n";
    // The whole text is written before anyone reads, which works only because it is far smaller
    // than a pipe's buffer.
    ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // Without this close the reader would never see the end of the file and would wait for more.
    close(ends[1]);
    Space space;
    SpaceFile file(fdopen(ends[0], "rb"));
    file.read(space);
    EXPECT_EQ(file.getFormat(), SpaceFile::Text);
    EXPECT_EQ(space.dimension(), 2);
    EXPECT_EQ(space.pointNames().size(), 1u);
}

// Asking for the format first changes nothing about the read that follows: it still starts at
// the first byte, of a pipe as of a file, and bytes that only look like a model further on
// (past the head the format is taken from) make no model.
TEST(FormatDetection, PeekingTheFormatLeavesTheReadAtTheStart) {
    TemporaryDirectory directory;
    Space model(testing::signature({1, 0}), Color(1, 2, 3, 4));
    testing::addPoint(model, {1, 0.5, 0.25}, "C7");
    const std::string binary = testing::writtenBytes(model, true);
    const std::string text = testing::writtenBytes(model, false);
    const struct {
        const char* name;
        std::string bytes;
        int format;
    } cases[] = {{"binary", binary, SpaceFile::Binary},
                 {"text", text, SpaceFile::Text},
                 {"head of junk, then a model", "xxxxxxxxxxx" + binary, SpaceFile::Unrecognised}};
    // In the junk case a complete binary model follows the x's, so a reader that went on after the
    // head instead of starting over could wrongly find it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = directory.file("peeked");
        testing::writeBytes(path, c.bytes);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(write(ends[1], c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
        close(ends[1]);
        SpaceFile fromPath(path);
        SpaceFile fromPipe(fdopen(ends[0], "rb"));
        for (SpaceFile* file : {&fromPath, &fromPipe}) {
            EXPECT_EQ(file->peekFormat(), c.format);
            // The second answer must not depend on taking fresh bytes from the pipe, which would
            // be different ones.
            EXPECT_EQ(file->peekFormat(), c.format) << "asked twice";
            Space read;
            file->read(read);
            EXPECT_EQ(file->getFormat(), c.format);
            // Binary must come back bit for bit; text passes through decimal digits and is allowed
            // 1e-6.
            if (c.format == SpaceFile::Unrecognised)
                EXPECT_EQ(read.dimension(), 0);
            else
                EXPECT_EQ(testing::modelDifferences(model, read, c.format == SpaceFile::Binary, 1e-6), "");
        }
    }
}

}  // namespace
}  // namespace vorlakine
