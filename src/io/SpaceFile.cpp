/*
 * Finds a model file's format from its first bytes and hands the stream to the binary or the text
 * reader or writer. Reading goes through peekFormat(), which first resets what the previous read
 * reported, so issues and replaced describe the latest one alone. A path is opened only when
 * reading or writing finds no open stream.
 */
#include "io/SpaceFile.h"

#include <algorithm>

#include "app/Platform.h"
#include "io/BinaryFormat.h"
#include "io/TextFormat.h"

namespace vorlakine {

std::string changeByteOrder(std::string bytes) {
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

int SpaceFile::peekFormat() {
    format = Unrecognised;
    issues.clear();
    replaced = false;
    mode_t kind = 0;
    if (!stream.isOpen() && !path.empty()) stream.open(openRegularFile(path, kind));
    // Always from the first byte, however often the format is asked for.
    if (!stream.isOpen() || !stream.rewind()) return format;
    // Only the bytes actually there take part: a short file matches neither prefix.
    char head[14];
    const std::string start(head, stream.take(head, sizeof head));
    stream.forgetShortRead();
    // Equality works here because the mark's 3 bytes and the header's 11 fill head exactly; the
    // tests below compare prefixes, as binaryMagic has only 10 bytes.
    byteOrderMark = start == "\xEF\xBB\xBF" + textHeader;
    if (start.compare(0, binaryMagic.size(), binaryMagic) == 0) format = Binary;
    if (start.compare(0, textHeader.size(), textHeader) == 0) format = Text;
    return format;
}

void SpaceFile::read(Space& space) {
    const int found = peekFormat();
    if (found == Binary) readBinary(stream, space, issues);
    if (found == Text) replaced = readText(stream, space, issues);
    replaced = replaced || found == Binary;
}

void SpaceFile::write(const Space& space, bool binary) {
    if (!stream.isOpen() && !path.empty()) stream.open(std::fopen(path.c_str(), binary ? "wb" : "w"));
    stream.startWriting();
    if (!stream.isOpen()) return;
    if (binary)
        writeBinary(stream, space);
    else
        writeText(stream, space);
    stream.finishWriting();
}

}  // namespace vorlakine
