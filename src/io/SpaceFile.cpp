#include "io/SpaceFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorlakine {

namespace {

// Output is handed to the stream in blocks of this size.
constexpr std::size_t outputBlock = 1 << 16;

}  // namespace

std::string changeByteOrder(std::string bytes) {
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

bool probeBigEndianHost() {
    return SpaceFile::encodeObject<int>(-2) == std::string("\xFF\xFF\xFF\xFE", 4);
}

SpaceFile::SpaceFile(const std::string& path) : path(path) {}

SpaceFile::SpaceFile(FILE* file) : file(file) {}

SpaceFile::~SpaceFile() { close(); }

void SpaceFile::close() {
    if (!file) return;
    flushOutput();
    if (std::fclose(file) != 0 && writing) failWrite();
    file = nullptr;
    inputLength = 0;
    inputPosition = 0;
}

// ---- input --------------------------------------------------------------------------

bool SpaceFile::openForReading(const char* mode) {
    if (file) return true;
    if (path.empty()) return false;
    file = std::fopen(path.c_str(), mode);
    inputLength = 0;
    inputPosition = 0;
    inputHoldsStart = true;
    inputEnded = false;
    return file != nullptr;
}

bool SpaceFile::rewindInput() {
    shortRead = false;
    if (inputHoldsStart) {
        inputPosition = 0;
        return true;
    }
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return false;
    std::clearerr(file);
    inputLength = 0;
    inputPosition = 0;
    inputBase = 0;
    readError.clear();
    inputHoldsStart = true;
    inputEnded = false;
    return true;
}

bool SpaceFile::fillInput() {
    if (inputEnded || !file) return false;
    if (!input) input.reset(new char[inputBlock]);
    if (inputPosition > 0) {
        // Bytes not yet taken (part of a value) move to the front.
        std::memmove(input.get(), input.get() + inputPosition, inputLength - inputPosition);
        inputLength -= inputPosition;
        inputBase += inputPosition;
        inputPosition = 0;
        inputHoldsStart = false;
    }
    std::size_t room = inputBlock - inputLength;
    std::size_t got = std::fread(input.get() + inputLength, 1, room, file);
    inputLength += got;
    if (got < room) {
        inputEnded = true;
        // A failing device or a damaged disk is no end of the file: what was read is not all.
        if (std::ferror(file) && readError.empty()) readError = std::strerror(errno ? errno : EIO);
    }
    return got > 0;
}

std::size_t SpaceFile::takeBytes(char* out, std::size_t count) {
    std::size_t taken = 0;
    while (taken < count) {
        if (inputPosition == inputLength && !fillInput()) break;
        std::size_t step = std::min(count - taken, inputLength - inputPosition);
        std::memcpy(out + taken, input.get() + inputPosition, step);
        inputPosition += step;
        taken += step;
    }
    if (taken < count) shortRead = true;
    return taken;
}

// ---- output -------------------------------------------------------------------------

bool SpaceFile::openForWriting(const char* mode) {
    if (!file && !path.empty()) file = std::fopen(path.c_str(), mode);
    writing = true;
    if (!file) failWrite();
    return file != nullptr;
}

void SpaceFile::failWrite() {
    if (!writeFailed) writeError = errno ? errno : EIO;
    writeFailed = true;
}

void SpaceFile::putBytes(const char* bytes, std::size_t count) {
    output.insert(output.end(), bytes, bytes + count);
    if (output.size() >= outputBlock) flushOutput();
}

void SpaceFile::flushOutput() {
    if (output.empty()) return;
    errno = 0;
    if (!file || std::fwrite(output.data(), 1, output.size(), file) != output.size())
        failWrite();
    output.clear();
    if (file && std::fflush(file) != 0) failWrite();
}

// ---- dispatch -----------------------------------------------------------------------

int SpaceFile::detectFormat() {
    format = Unrecognised;
    issues.clear();
    replaced = false;
    line = 1;
    statementLine = 1;
    // Always from the first byte, however often the format is asked for.
    if (!openForReading("rb") || !rewindInput()) return format;
    // Only the bytes actually there take part: a short file matches neither prefix.
    char head[14];
    std::size_t got = takeBytes(head, sizeof head);
    std::string start(head, got);
    shortRead = false;
    static const std::string byteOrderMarkBytes = "\xEF\xBB\xBF";
    byteOrderMark = start.compare(0, 3, byteOrderMarkBytes) == 0 &&
                    start.compare(3, std::string::npos, textHeader, 0, start.size() - 3) == 0 && got == sizeof head;
    if (start.compare(0, binaryMagic.size(), binaryMagic) == 0)
        format = Binary;
    else if (start.compare(0, textHeader.size(), textHeader) == 0)
        format = Text;
    return format;
}

int SpaceFile::peekFormat() { return detectFormat(); }

void SpaceFile::read(Space& space) {
    switch (detectFormat()) {
    case Binary:
        readBinary(space);
        break;
    case Text:
        readText(space);
        break;
    default:
        break;
    }
}

void SpaceFile::write(Space& space, bool binary) {
    if (!openForWriting(binary ? "wb" : "w")) return;
    if (binary)
        writeBinary(space);
    else
        writeText(space);
    flushOutput();
    if (std::ferror(file)) failWrite();
}

}  // namespace vorlakine
