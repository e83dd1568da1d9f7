#ifndef VORLAKINE_IO_SPACEFILE_H
#define VORLAKINE_IO_SPACEFILE_H

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "io/ByteStream.h"
#include "io/ReadIssue.h"

namespace vorlakine {

class Space;

// The two model file formats and what identifies them.
inline const std::string binaryMagic("\033VORLAKINE", 10);
inline const std::string textHeader = "# VKN model";
inline const std::string binaryExtension = "vknp";
inline const std::string textExtension = "vkn";

// The characters of bytes in reverse order.
std::string changeByteOrder(std::string bytes);

// A model file: the format found from its first bytes, and the binary or the text reader or
// writer run over its bytes. Numbers in binary files are little-endian on every host; numbers
// in text files never follow the user's locale.
class SpaceFile {
public:
    enum Format { Unrecognised = -1, Text = 0, Binary = 1 };

    // Bound to a file name; nothing is opened yet, and only a regular file will be read.
    explicit SpaceFile(const std::string& path) : path(path) {}
    // Bound to a stream the caller opened ("rb" or "wb"); the stream now belongs to this object.
    explicit SpaceFile(FILE* file) : stream(file) {}
    virtual ~SpaceFile() = default;
    SpaceFile(const SpaceFile&) = delete;
    SpaceFile& operator=(const SpaceFile&) = delete;

    // Detects the format and reads the model into space; an unreadable or unrecognised file
    // leaves space unchanged. A truncated or damaged file leaves what was read up to the damage.
    void read(Space& space);
    // Writes space in the binary or the text format; see writeSucceeded().
    void write(const Space& space, bool binary);
    // Closes the stream (flushing what is buffered).
    void close() { stream.close(); }

    // The format of the file from its first bytes, without reading further: read() still
    // starts at the beginning (of a pipe too).
    int peekFormat();
    int getFormat() const { return format; }
    // Whether the file starts with a UTF-8 byte-order mark followed by the text header: such
    // a file is no model, though an editor shows it as one.
    bool startsWithByteOrderMark() const { return byteOrderMark; }
    // Whether a stream was open and every byte written so far, the final flush included,
    // was accepted by it; with the system's error number of the first write that failed.
    bool writeSucceeded() const { return !stream.writeFailed(); }
    int writeErrorNumber() const { return stream.writeError(); }
    // What the last read() did that the file does not plainly say, in file order.
    const std::vector<ReadIssue>& readIssues() const { return issues; }
    // The system's text of the error that ended the last read early; empty when none did.
    const std::string& readFailure() const { return stream.readError(); }
    // Whether the last read() met a Space statement (text) or replaced the model (binary).
    bool replacedModel() const { return replaced; }

    // The sizeof(T) bytes of value in host order, and back: value takes the first sizeof(T)
    // bytes of bytes (shorter input changes nothing).
    template <typename T>
    static std::string encodeObject(const T& value) {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    template <typename T>
    static void decodeObject(T& value, const std::string& bytes) {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        if (bytes.size() >= sizeof(T)) std::memcpy(&value, bytes.data(), sizeof(T));
    }
    // value in the file byte order (little-endian), and back; a short read leaves value
    // unchanged and marks the input exhausted (see inputFailed()).
    template <typename T>
    void writeObject(const T& value) {
        stream.startWriting();
        stream.writeNumber(value);
    }
    template <typename T>
    void readObject(T& value) {
        stream.readNumber(value);
    }
    // Whether a read met the end of the file, or an error, before it had all its bytes.
    bool inputFailed() const { return stream.shortRead(); }
    // Lets the byte primitives behave as on a host of the given byte order, so that the path
    // of the other kind of host can be exercised here.
    void emulateHostByteOrder(bool bigEndian) { stream.emulateHostByteOrder(bigEndian); }

private:
    int format = Unrecognised;
    std::string path;
    ByteStream stream;
    std::vector<ReadIssue> issues;
    bool replaced = false;
    bool byteOrderMark = false;
};

// The same as saveModel(space, path, binary).saved(), for callers that need no report.
bool saveSpaceToPath(Space& space, const std::string& path, bool binary);

}  // namespace vorlakine

#endif
