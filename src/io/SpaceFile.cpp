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

SpaceFile::SpaceFile(const std::string& path) : path(path) {}

SpaceFile::SpaceFile(FILE* file) : stream(file) {}

int SpaceFile::detectFormat() {
    format = Unrecognised;
    issues.clear();
    replaced = false;
    mode_t kind = 0;
    if (!stream.isOpen() && !path.empty()) stream.open(openRegularFile(path, kind));
    // Always from the first byte, however often the format is asked for.
    if (!stream.isOpen() || !stream.rewind()) return format;
    // Only the bytes actually there take part: a short file matches neither prefix.
    char head[14];
    const std::size_t got = stream.take(head, sizeof head);
    const std::string start(head, got);
    stream.forgetShortRead();
    static const std::string byteOrderMarkBytes = "\xEF\xBB\xBF";
    byteOrderMark = got == sizeof head && start.compare(0, 3, byteOrderMarkBytes) == 0 &&
                    start.compare(3, std::string::npos, textHeader) == 0;
    if (start.compare(0, binaryMagic.size(), binaryMagic) == 0)
        format = Binary;
    else if (start.compare(0, textHeader.size(), textHeader) == 0)
        format = Text;
    return format;
}

void SpaceFile::read(Space& space) {
    switch (detectFormat()) {
    case Binary:
        readBinary(stream, space, issues);
        replaced = true;
        break;
    case Text:
        replaced = readText(stream, space, issues);
        break;
    default:
        break;
    }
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
