/*
 * Moves bytes between a stdio stream and two buffers. On input, fill() slides the untaken bytes to
 * the front, reads more behind them and moves base on, so that base plus position stays the file
 * offset. On output, bytes gather until makeRoom(), finishWriting() or close() calls flush(). The
 * first write error is kept, so a caller can ask for it after close().
 */
#include "io/ByteStream.h"

#include <cerrno>

#include <sys/stat.h>

namespace vorlakine {

namespace {

// Output is handed to the stream in blocks of this size.
constexpr std::size_t outputBlock = 1 << 16;

}  // namespace

bool probeBigEndianHost() {
    // In two's complement -2 ends in the byte 0xFE and has 0xFF elsewhere, so 0xFF first and 0xFE
    // last means most significant byte first.
    const int probe = -2;
    unsigned char bytes[sizeof probe];
    std::memcpy(bytes, &probe, sizeof probe);
    return bytes[0] == 0xFF && bytes[sizeof probe - 1] == 0xFE;
}

void ByteStream::open(FILE* stream) {
    if (file) return;
    file = stream;
    length = 0;
    position = 0;
    base = 0;
    holdsStart = true;
    ended = false;
}

void ByteStream::close() {
    if (!file) return;
    flush();
    // While writing, a failing fclose counts, as bytes may not have arrived.
    if (std::fclose(file) != 0 && writing) failWrite();
    file = nullptr;
    length = 0;
    position = 0;
}

std::uint64_t ByteStream::regularSize() const {
    struct stat status {};
    if (!file || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

bool ByteStream::rewind() {
    cutShort = false;
    if (holdsStart) {
        position = 0;
        return true;
    }
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return false;
    std::clearerr(file);
    length = 0;
    position = 0;
    base = 0;
    failure.clear();
    holdsStart = true;
    ended = false;
    return true;
}

bool ByteStream::fill() {
    if (ended || !file) return false;
    if (position > 0) {
        // Bytes not yet taken (part of a value) move to the front.
        std::memmove(input.data(), input.data() + position, length - position);
        // With 14 bytes held and 10 taken, 4 stay, base grows by 10 and offset() is unchanged.
        length -= position;
        base += position;
        position = 0;
        holdsStart = false;
    }
    if (length == input.size()) input.resize(std::max(block, 2 * input.size()));
    const std::size_t room = input.size() - length;
    const std::size_t got = std::fread(input.data() + length, 1, room, file);
    length += got;
    // fread gives less than asked only at the end or on an error, so no further read is tried.
    if (got < room) {
        ended = true;
        // A failing device or a damaged disk is no end of the file: what was read is not all.
        if (std::ferror(file) && failure.empty()) failure = std::strerror(errno ? errno : EIO);
    }
    return got > 0;
}

std::size_t ByteStream::take(char* out, std::size_t count) {
    std::size_t taken = 0;
    while (taken < count) {
        if (position == length && !fill()) break;
        const std::size_t step = std::min(count - taken, length - position);
        std::memcpy(out + taken, input.data() + position, step);
        position += step;
        taken += step;
    }
    if (taken < count) cutShort = true;
    return taken;
}

void ByteStream::startWriting() {
    writing = true;
    if (!file) failWrite();
}

void ByteStream::failWrite() {
    if (!failedWrite) firstWriteError = errno ? errno : EIO;
    failedWrite = true;
}

void ByteStream::makeRoom(std::size_t count) {
    flush();
    if (count > output.size()) output.resize(std::max(count, outputBlock));
}

void ByteStream::flush() {
    if (used == 0) return;
    // Cleared so that failWrite() cannot record an older, unrelated error.
    errno = 0;
    if (!file || std::fwrite(output.data(), 1, used, file) != used) failWrite();
    // Emptied even after a failure: the bytes are dropped, failedWrite remembers it, and
    // makeRoom() relies on used being 0.
    used = 0;
    if (file && std::fflush(file) != 0) failWrite();
}

void ByteStream::finishWriting() {
    flush();
    if (file && std::ferror(file)) failWrite();
}

}  // namespace vorlakine
