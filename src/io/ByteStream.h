#ifndef VORLAKINE_IO_BYTESTREAM_H
#define VORLAKINE_IO_BYTESTREAM_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace vorlakine {

// Whether this host stores numbers most significant byte first; probed once before main.
bool probeBigEndianHost();
inline const bool bigEndianHost = probeBigEndianHost();

// The bytes of a model file, in and out, over a stdio stream: buffered so that the readers
// take single bytes and runs of bytes cheaply and a stream that cannot seek (a pipe) can still
// be read again from its start after the format detection; numbers in the file byte order
// (little-endian on every host); the offset of every byte; the system's text of a read error,
// which is never taken for the end of the file; the first write error.
class ByteStream {
public:
    // The stream belongs to this object from here on; null for none.
    explicit ByteStream(FILE* file = nullptr) : file(file) {}
    ~ByteStream() { close(); }
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // Takes over a stream when none is open (a stream of its own is then opened by name).
    void open(FILE* stream);
    bool isOpen() const { return file != nullptr; }
    // Flushes what is buffered and closes the stream.
    void close();

    // ---- input -------------------------------------------------------------------------
    // Back to the first byte: within the buffer while it still holds the start, otherwise by
    // seeking. False when neither is possible.
    bool rewind();
    // The next byte, or -1 at the end of the file (or at a read error).
    int peek() {
        if (position < length || fill()) return static_cast<unsigned char>(input[position]);
        return -1;
    }
    int take() {
        const int next = peek();
        position += next >= 0;
        return next;
    }
    bool atEnd() { return peek() < 0; }
    // Up to count bytes; fewer only at the end of the file, which also marks a short read.
    std::size_t take(char* out, std::size_t count);
    // Whether a read met the end of the file before it had all its bytes.
    bool shortRead() const { return cutShort; }
    void forgetShortRead() { cutShort = false; }
    // The offset in the file of the next byte to be taken.
    std::uint64_t offset() const { return base + position; }
    // The system's text of the error that ended the input early; empty when none did.
    const std::string& readError() const { return failure; }
    // The size of a regular file, for readers that size their tables once; 0 for any other.
    std::uint64_t regularSize() const;

    // The buffered bytes not yet taken, [begin(), end()), for readers that scan runs in place.
    const char* begin() const { return input.data() + position; }
    const char* end() const { return input.data() + length; }
    // Takes count of the buffered bytes.
    void advance(std::size_t count) { position += count; }
    // Makes at least one more byte available unless the stream is exhausted, keeping the bytes
    // not yet taken (the buffer grows when they fill it, so that a run a reader needs whole
    // stays whole); false at the end.
    bool fill();
    // The index from begin() of the first byte at or after from where stop(first, last) finds
    // the end of a run, the buffer filled (and grown) as needed so that the run stays whole;
    // the end of the file gives the index of end(). A run longer than limit is taken and
    // forgotten on the way, with overlong set, so that the buffer never outgrows it much.
    template <typename Stop>
    std::size_t scan(std::size_t from, std::size_t limit, bool& overlong, Stop stop) {
        for (;;) {
            const char* found = stop(begin() + from, end());
            from = static_cast<std::size_t>(found - begin());
            if (from > limit) {
                overlong = true;
                advance(from);
                from = 0;
            }
            if (found != end() || !fill()) return from;
        }
    }

    // ---- output ------------------------------------------------------------------------
    void put(const char* bytes, std::size_t count) {
        if (count > 0) std::memcpy(room(count), bytes, count), wrote(count);
    }
    void put(const std::string& text) { put(text.data(), text.size()); }
    // Room for count bytes at the end of the output, for writers that format in place; wrote
    // says how many of them were written.
    char* room(std::size_t count) {
        if (used + count > output.size()) makeRoom(count);
        return output.data() + used;
    }
    void wrote(std::size_t count) { used += count; }
    void wrote(const char* end) { used = static_cast<std::size_t>(end - output.data()); }
    // Hands what is buffered to the stream and flushes it.
    void flush();
    // The same, and a stream that failed on the way counts as a failed write.
    void finishWriting();
    // Marks the stream as one being written, so that a failure to close counts.
    void startWriting();
    // Records that writing failed, with errno as the reason unless a failure came first.
    void failWrite();
    bool writeFailed() const { return failedWrite; }
    // The system's error number of the first write that failed; 0 when none did.
    int writeError() const { return firstWriteError; }

    // ---- numbers -----------------------------------------------------------------------
    // Lets the numbers behave as on a host of the given byte order, so that the path of the
    // other kind of host can be exercised here.
    void emulateHostByteOrder(bool bigEndian) { hostBigEndian = bigEndian; }
    template <typename T>
    void writeNumber(const T& value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        put(toFileOrder(bytes, sizeof(T)), sizeof(T));
    }
    // A short read leaves value unchanged and marks the short read.
    template <typename T>
    void readNumber(T& value) {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        char bytes[sizeof(T)];
        if (take(bytes, sizeof(T)) == sizeof(T)) std::memcpy(&value, toFileOrder(bytes, sizeof(T)), sizeof(T));
    }

private:
    FILE* file = nullptr;
    bool hostBigEndian = bigEndianHost;

    void makeRoom(std::size_t count);
    // A number's bytes as the emulated host holds them (reversed where it differs from this
    // one), then little-endian (reversed on a big-endian host); the same turns them back.
    char* toFileOrder(char* bytes, std::size_t count) const {
        if (hostBigEndian != bigEndianHost) std::reverse(bytes, bytes + count);
        if (hostBigEndian) std::reverse(bytes, bytes + count);
        return bytes;
    }

    // Large enough that the stream is asked rarely, small enough to cost nothing to hold.
    // Allocated on the first read; only input[0, length) holds bytes.
    static constexpr std::size_t block = 1 << 16;
    std::vector<char> input;
    std::size_t length = 0;
    std::size_t position = 0;
    std::uint64_t base = 0;       // the offset in the file of input[0]
    bool holdsStart = true;       // whether input still starts at the first byte of the stream
    bool ended = false;
    bool cutShort = false;
    std::string failure;

    std::vector<char> output;
    std::size_t used = 0;  // output[0, used) is waiting for the stream
    bool writing = false;
    bool failedWrite = false;
    int firstWriteError = 0;
};

}  // namespace vorlakine

#endif
