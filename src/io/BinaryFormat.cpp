#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "geometry/Chars.h"
#include "io/ModelRecords.h"
#include "io/SpaceFile.h"
#include "model/Space.h"

// The binary model format: magic, signature, colour, point records up to '|', face records
// up to '|'. Reading stops at the first record that the file does not hold in full and keeps
// what came before it.

namespace vorlakine {

namespace {

constexpr char recordSeparator = '@';
constexpr char sectionEnd = '|';

char signatureLetter(Chars k) {
    if (k.value() < 0) return 'h';
    if (k.value() == 0) return 'p';
    return 'e';
}

int characteristicOf(char letter) {
    if (letter == 'h') return -1;
    if (letter == 'p') return 0;
    return 1;
}

}  // namespace

void SpaceFile::writeSignature(const CharsVector& chars) {
    int n = chars.charsSize();
    writeObject(n);
    std::string letters;
    for (Chars k : chars.values()) letters += signatureLetter(k);
    putText(letters);
}

void SpaceFile::writeColor(const Color& color) {
    const char channels[4] = {static_cast<char>(color.red()), static_cast<char>(color.green()),
                              static_cast<char>(color.blue()), static_cast<char>(color.alpha())};
    putBytes(channels, 4);
}

void SpaceFile::writeBinary(Space& space) {
    putText(binaryMagic);
    writeSignature(space.getChars());
    writeColor(space.getColor());
    // Points by name and faces list by list, as pointNames and selectFaces give them; the
    // walks read the store in place, and a face's colour is the one stored with it (a space
    // holds every face name once).
    const GLContainer& store = space.getContainer();
    const std::size_t count = static_cast<std::size_t>(space.dimension()) + 1;
    std::string record;
    store.forEachPoint([&](const PointName& name, const double* coordinates) {
        record.clear();
        appendPointName(record, name);
        record += recordSeparator;
        putText(record);
        for (std::size_t i = 0; i < count; ++i) {
            double x = coordinates[i];
            writeObject(x);
        }
    });
    putBytes(&sectionEnd, 1);
    store.forEachFace([&](const FaceCorners& corners, const Color& color) {
        record.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) appendPointName(record, corners[i]);
        record += recordSeparator;
        putText(record);
        writeColor(color);
    });
    putBytes(&sectionEnd, 1);
}

bool SpaceFile::readSignature(CharsVector& chars) {
    int n = -1;
    readObject(n);
    // A count the program could not work with (or a file cut short) declares no usable space.
    if (shortRead || n < 0 || n > maxDimension) return false;
    char letters[maxDimension];
    if (takeBytes(letters, static_cast<std::size_t>(n)) != static_cast<std::size_t>(n)) return false;
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(characteristicOf(letters[i]));
    chars = CharsVector(values);
    return true;
}

bool SpaceFile::readColor(Color& color) {
    char channels[4];
    if (takeBytes(channels, 4) != 4) return false;
    color = Color(static_cast<unsigned char>(channels[0]), static_cast<unsigned char>(channels[1]),
                  static_cast<unsigned char>(channels[2]), static_cast<unsigned char>(channels[3]));
    return true;
}

bool SpaceFile::readName(std::string& name) {
    name.clear();
    bool overlong = false;
    for (;;) {
        if (inputPosition == inputLength && !fillInput()) {
            shortRead = true;
            return false;
        }
        // The run up to the separator is taken from the buffer at once.
        const char* begin = &input[inputPosition];
        const char* end = begin + (inputLength - inputPosition);
        const char* stop = std::find(begin, end, recordSeparator);
        const std::size_t run = static_cast<std::size_t>(stop - begin);
        // Past the longest text a record can hold there is no name; collect no more of it.
        const std::size_t room = maxNameText - std::min(maxNameText, name.size());
        if (run > room) overlong = true;
        name.append(begin, std::min(run, room));
        inputPosition += run;
        if (stop == end) continue;
        ++inputPosition;
        break;
    }
    if (overlong) name.clear();
    return true;
}

void SpaceFile::addHeldBackPoints(Space& space, HeldBackPoints& held) {
    for (HeldBackPoints::Entry& entry : held.entries) {
        PointName name;
        space.addPoint(std::move(entry.point), false, entry.color, name);
        const std::string given = "point \"" + entry.written + "\"";
        const std::string cause = PointName::parse(entry.written).isValid() ? " repeats a name used before"
                                                                            : " has no point name";
        note(entry.line, entry.byte,
             given + cause + (name.isValid() ? ": stored as " + name.toString() : ": dropped, no free name is left"));
    }
    held.entries.clear();
}

namespace {

std::string bytesText(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

}  // namespace

void SpaceFile::readBinary(Space& space) {
    if (!rewindInput()) return;
    char magic[10];
    if (takeBytes(magic, sizeof magic) != sizeof magic || binaryMagic.compare(0, 10, magic, 10) != 0) {
        space = Space();
        return;
    }
    CharsVector chars;
    Color color;
    replaced = true;
    if (!readSignature(chars) || !readColor(color)) {
        space = Space();
        return;
    }
    space = Space(chars, color);
    if (chars.charsSize() == 0) return;
    // Points the file gives no usable name are named after the faces are read, so that no
    // face of the file can take them for a point it names.
    HeldBackPoints held;
    readBinaryRecords(space, chars, color, held);
    addHeldBackPoints(space, held);
}

void SpaceFile::readBinaryRecords(Space& space, const CharsVector& chars, const Color& color,
                                  HeldBackPoints& held) {
    // Where the reading stops, the file says no more that the reader could take.
    auto stopped = [this](std::uint64_t at, const char* inside) {
        const std::string cause = readError.empty() ? "the file ends" : "reading fails (" + readError + ")";
        note(0, at, cause + " inside " + inside + "; reading stops here");
    };
    std::vector<double> coords(static_cast<std::size_t>(chars.charsSize()) + 1);
    std::string name;
    while (!atInputEnd() && peekByte() != sectionEnd) {
        const std::uint64_t record = inputOffset();
        if (!readName(name)) return stopped(record, "a point record");
        for (double& x : coords) readObject(x);
        if (shortRead) return stopped(record, "a point record");
        if (!allFinite(coords)) {
            note(0, record, "point \"" + name + "\" has coordinates that are not finite numbers: dropped");
            continue;
        }
        PointName pointName = PointName::parse(name);
        Point point(chars, RealVector(keepInRange(coords)));
        if (!nameIsFree(space, pointName)) {
            held.entries.push_back(HeldBackPoints::Entry{std::move(point), color, name, 0, record});
            continue;
        }
        space.addPoint(std::move(point), false, color, pointName);
    }
    if (atInputEnd()) return stopped(inputOffset(), "the points, before their end mark '|'");
    takeByte();
    while (!atInputEnd() && peekByte() != sectionEnd) {
        const std::uint64_t record = inputOffset();
        Color faceColor;
        if (!readName(name) || !readColor(faceColor)) return stopped(record, "a face record");
        FaceName f(name);
        if (f.empty()) {
            note(0, record, "face \"" + name.substr(0, 40) + "\" names no points: dropped");
        } else if (!space.hasAllPoints(f)) {
            note(0, record, "face " + describeFace(f.getPoints()) + " names a point the file does not hold: dropped");
        } else if (space.names().hasFaceName(f)) {
            note(0, record, "face " + describeFace(f.getPoints()) + " repeats a face: the first one is kept");
        } else {
            space.addFace(std::move(f), faceColor);
        }
    }
    if (atInputEnd()) return stopped(inputOffset(), "the faces, before their end mark '|'");
    takeByte();
    std::uint64_t end = inputOffset();
    std::uint64_t rest = 0;
    while (takeByte() >= 0) ++rest;
    if (rest > 0) note(0, end, bytesText(rest) + " after the end of the faces: ignored");
}

}  // namespace vorlakine
