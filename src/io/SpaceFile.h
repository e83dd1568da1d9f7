#ifndef VORLAKINE_IO_SPACEFILE_H
#define VORLAKINE_IO_SPACEFILE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "io/ReadIssue.h"

namespace vorlakine {

class Space;
class CharsVector;
class Color;
struct HeldBackPoints;
class FaceName;

// The two model file formats and what identifies them.
inline const std::string binaryMagic("\033VORLAKINE", 10);
inline const std::string textHeader = "# VKN model";
inline const std::string binaryExtension = "vknp";
inline const std::string textExtension = "vkn";
// The characters of a point-name word of the text format.
inline const std::string nameCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Trimmed from both ends of a text statement.
inline const std::string blanks = " \t";

// The characters of bytes in reverse order.
std::string changeByteOrder(std::string bytes);

// Whether this host stores numbers most significant byte first; probed once before main.
bool probeBigEndianHost();
inline const bool bigEndianHost = probeBigEndianHost();

// Reads and writes a Space as a binary (.vknp) or a text (.vkn) model file. Numbers in binary
// files are little-endian on every host; numbers in text files never follow the user's locale.
class SpaceFile {
public:
    enum Format { Unrecognised = -1, Text = 0, Binary = 1 };

    // Bound to a file name; nothing is opened yet.
    explicit SpaceFile(const std::string& path);
    // Bound to a stream the caller opened ("rb" or "wb"); the stream now belongs to this object.
    explicit SpaceFile(FILE* file);
    virtual ~SpaceFile();
    SpaceFile(const SpaceFile&) = delete;
    SpaceFile& operator=(const SpaceFile&) = delete;

    // Detects the format and reads the model into space; an unreadable or unrecognised file
    // leaves space unchanged. A truncated or damaged file leaves what was read up to the damage.
    void read(Space& space);
    // Writes space in the binary or the text format; see writeSucceeded().
    void write(Space& space, bool binary);
    // Closes the stream (flushing what is buffered).
    void close();

    // The format of the file from its first bytes, without reading further: read() still
    // starts at the beginning (of a pipe too).
    int peekFormat();
    int getFormat() const { return format; }
    // Whether the file starts with a UTF-8 byte-order mark followed by the text header: such
    // a file is no model, though an editor shows it as one.
    bool startsWithByteOrderMark() const { return byteOrderMark; }
    const std::string& getPath() const { return path; }
    // Whether a stream was open and every byte written so far, the final flush included,
    // was accepted by it. Meaningful after write() and again after close().
    bool writeSucceeded() const { return !writeFailed; }

    // The sizeof(T) bytes of value in host order.
    template <typename T>
    static std::string encodeObject(const T& value) {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        std::string bytes(sizeof(T), '\0');
        std::memcpy(&bytes[0], &value, sizeof(T));
        return bytes;
    }
    // value takes the first sizeof(T) bytes of bytes, in host order; shorter input changes
    // nothing.
    template <typename T>
    static void decodeObject(T& value, const std::string& bytes) {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        if (bytes.size() >= sizeof(T)) std::memcpy(&value, bytes.data(), sizeof(T));
    }

    // value in the file byte order (little-endian).
    template <typename T>
    void writeObject(T& value) {
        char bytes[sizeof(T)];
        encodeAsHost(value, bytes);
        if (hostBigEndian) std::reverse(bytes, bytes + sizeof(T));
        putBytes(bytes, sizeof(T));
    }
    // sizeof(T) bytes from the file, converted from the file byte order. A short read leaves
    // value unchanged and marks the input exhausted (see inputFailed()).
    template <typename T>
    void readObject(T& value) {
        char bytes[sizeof(T)];
        if (takeBytes(bytes, sizeof(T)) != sizeof(T)) return;
        if (hostBigEndian) std::reverse(bytes, bytes + sizeof(T));
        decodeAsHost(value, bytes);
    }

    // Whether a read met the end of the file, or an error, before it had all its bytes.
    bool inputFailed() const { return shortRead; }
    // What the last read() did that the file does not plainly say, in file order.
    const std::vector<ReadIssue>& readIssues() const { return issues; }
    // The system's text of the error that ended the last read early; empty when none did.
    const std::string& readFailure() const { return readError; }
    // Whether the last read() met a Space statement (text) or replaced the model (binary).
    bool replacedModel() const { return replaced; }
    // The system's error number of the first write that failed; 0 when none did.
    int writeErrorNumber() const { return writeError; }

    // Lets the byte primitives behave as on a host of the given byte order, so that the path
    // of the other kind of host can be exercised here.
    void emulateHostByteOrder(bool bigEndian) { hostBigEndian = bigEndian; }

private:
    // The bytes a host of the emulated byte order holds for value, and back; on the stack, since
    // every number of a model file passes through here.
    template <typename T>
    void encodeAsHost(const T& value, char (&bytes)[sizeof(T)]) const {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        std::memcpy(bytes, &value, sizeof(T));
        if (hostBigEndian != bigEndianHost) std::reverse(bytes, bytes + sizeof(T));
    }
    template <typename T>
    void decodeAsHost(T& value, char (&bytes)[sizeof(T)]) const {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        if (hostBigEndian != bigEndianHost) std::reverse(bytes, bytes + sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
    }

    // Input, buffered here so that the readers take single bytes cheaply and a stream that
    // cannot seek (a pipe) can still be read from its start after the format detection.
    bool openForReading(const char* mode);
    bool rewindInput();
    // Makes at least one more byte available unless the stream is exhausted.
    bool fillInput();
    // The next byte, or -1 at the end of the file.
    int takeByte() {
        if (inputPosition < inputLength || fillInput())
            return static_cast<unsigned char>(input[inputPosition++]);
        return -1;
    }
    int peekByte() {
        if (inputPosition < inputLength || fillInput())
            return static_cast<unsigned char>(input[inputPosition]);
        return -1;
    }
    // Up to count bytes; fewer only at the end of the file, which also sets shortRead.
    std::size_t takeBytes(char* out, std::size_t count);
    bool atInputEnd() { return peekByte() < 0; }
    // The offset in the file of the next byte to be taken.
    std::uint64_t inputOffset() const { return inputBase + inputPosition; }
    void note(std::uint64_t atLine, std::uint64_t atByte, std::string what) {
        issues.push_back(ReadIssue{atLine, atByte, std::move(what)});
    }
    void failWrite();

    // Output, buffered here and handed to the stream in large blocks.
    bool openForWriting(const char* mode);
    void putBytes(const char* bytes, std::size_t count);
    void putText(const std::string& text) { putBytes(text.data(), text.size()); }
    void flushOutput();

    int detectFormat();
    void readBinary(Space& space);
    void writeBinary(Space& space);
    void readText(Space& space);
    void writeText(Space& space);

    // Binary records.
    void writeSignature(const CharsVector& chars);
    void writeColor(const Color& color);
    bool readSignature(CharsVector& chars);
    bool readColor(Color& color);
    // The text up to the next '@' (consumed); false when the file ends first.
    bool readName(std::string& name);

    // Text statements: false at the end of the file (the text collected then is dropped).
    // statement views the input buffer where the statement lies whole in it, otherwise spill,
    // which collects it; either stays valid until the next call.
    bool readStatement(std::string& spill, std::string_view& statement);
    bool collectStatement(std::string& spill);
    // At the end of the file: a statement without its end is noted, as the reader drops it.
    void noteUnfinished(std::string_view rest);
    // Points whose name the file gives them only once every name of the file is known.
    void addHeldBackPoints(Space& space, HeldBackPoints& held);
    void readBinaryRecords(Space& space, const CharsVector& chars, const Color& color, HeldBackPoints& held);
    void dropUnresolvedFaces(Space& space, const std::vector<FaceName>& pending,
                             const std::vector<std::uint64_t>& lines);

    int format = Unrecognised;
    std::string path;
    FILE* file = nullptr;

    bool hostBigEndian = bigEndianHost;
    bool writing = false;
    bool writeFailed = false;
    int writeError = 0;
    bool shortRead = false;
    std::vector<ReadIssue> issues;
    std::string readError;
    bool replaced = false;
    bool byteOrderMark = false;
    // Text input: the line of the next character, and of the statement last read.
    std::uint64_t line = 1;
    std::uint64_t statementLine = 1;

    // Large enough that the stream is asked rarely and that whole text statements lie in it,
    // small enough to cost nothing to hold.
    static constexpr std::size_t inputBlock = 1 << 16;
    // Allocated on the first read and never cleared: only input[0, inputLength) holds bytes.
    std::unique_ptr<char[]> input;
    std::size_t inputLength = 0;
    std::size_t inputPosition = 0;
    // The offset in the file of input[0].
    std::uint64_t inputBase = 0;
    // Whether input still starts at the first byte of the stream.
    bool inputHoldsStart = true;
    bool inputEnded = false;
    std::vector<char> output;
};


// The same as saveModel(space, path, binary).saved(), for callers that need no report.
bool saveSpaceToPath(Space& space, const std::string& path, bool binary);

}  // namespace vorlakine

#endif
