#include <algorithm>
#include <cmath>
#include <cstdint>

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

void SpaceFile::readBinary(Space& space) {
    if (!rewindInput()) return;
    char magic[10];
    if (takeBytes(magic, sizeof magic) != sizeof magic || binaryMagic.compare(0, 10, magic, 10) != 0) {
        space = Space();
        return;
    }
    CharsVector chars;
    Color color;
    if (!readSignature(chars) || !readColor(color)) {
        space = Space();
        return;
    }
    space = Space(chars, color);
    if (chars.charsSize() == 0) return;

    std::vector<double> coords(static_cast<std::size_t>(chars.charsSize()) + 1);
    std::string name;
    while (!atInputEnd() && peekByte() != sectionEnd) {
        if (!readName(name)) return;
        for (double& x : coords) readObject(x);
        if (shortRead) return;
        if (!allFinite(coords)) continue;
        PointName pointName = PointName::parse(name);
        space.addPoint(Point(chars, RealVector(keepInRange(coords))), false, color, pointName);
    }
    takeByte();
    while (!atInputEnd() && peekByte() != sectionEnd) {
        Color faceColor;
        if (!readName(name) || !readColor(faceColor)) return;
        addKnownFace(space, FaceName(name), faceColor);
    }
}

}  // namespace vorlakine
