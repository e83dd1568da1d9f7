#include <algorithm>
#include <cstdint>
#include <string>

#include "io/BinaryFormat.h"

#include "geometry/Chars.h"
#include "io/ModelRecords.h"
#include "io/SpaceFile.h"
#include "model/Space.h"

namespace vorlakine {

namespace {

constexpr char recordSeparator = '@';
constexpr char sectionEnd = '|';

int characteristicOf(char letter) {
    if (letter == 'h') return -1;
    if (letter == 'p') return 0;
    return 1;
}

void writeSignature(ByteStream& out, const CharsVector& chars) {
    out.writeNumber(chars.charsSize());
    std::string letters;
    for (Chars k : chars.values()) letters += "hpe"[k.value() + 1];
    out.put(letters);
}

void writeColor(ByteStream& out, const Color& color) {
    const char channels[4] = {static_cast<char>(color.red()), static_cast<char>(color.green()),
                              static_cast<char>(color.blue()), static_cast<char>(color.alpha())};
    out.put(channels, 4);
}

}  // namespace

void writeBinary(ByteStream& out, const Space& space) {
    out.put(binaryMagic);
    writeSignature(out, space.getChars());
    writeColor(out, space.getColor());
    // Points by name and faces list by list, as pointNames and selectFaces give them; the
    // walks read the store in place, and a face's colour is the one stored with it (a space
    // holds every face name once).
    const GLContainer& store = space.getContainer();
    const std::size_t count = static_cast<std::size_t>(space.dimension()) + 1;
    store.forEachPoint([&](const PointName& name, const double* coordinates) {
        char* at = writeName(out.room(nameRoom(name) + 1), name);
        *at++ = recordSeparator;
        out.wrote(at);
        for (std::size_t i = 0; i < count; ++i) out.writeNumber(coordinates[i]);
    });
    out.put(&sectionEnd, 1);
    store.forEachFace([&](const FaceCorners& corners, const Color& color) {
        for (std::size_t i = 0; i < corners.size(); ++i) out.wrote(writeName(out.room(nameRoom(corners[i])), corners[i]));
        out.put(&recordSeparator, 1);
        writeColor(out, color);
    });
    out.put(&sectionEnd, 1);
}

namespace {

// The reading side: the stream, and what the reader says about it.
class BinaryReader {
public:
    BinaryReader(ByteStream& in, std::vector<ReadIssue>& issues) : in(in), issues(issues) {}
    void read(Space& space);
    // Points from which a reader sizes the tables once instead of doubling them.
    static constexpr std::uint64_t largeModel = 100000;
    void reserveFor(Space& space, const CharsVector& chars);

private:
    bool readSignature(CharsVector& chars);
    bool readColor(Color& color);
    // The text up to the next '@' (consumed), valid until the next read; false when the file
    // ends first.
    bool readName(std::string_view& name);
    void readRecords(Space& space, const CharsVector& chars, const Color& color, HeldBackPoints& held);
    void note(std::uint64_t byte, std::string what) { issues.push_back(ReadIssue{0, byte, std::move(what)}); }
    // Where the reading stops: the file says no more that the reader could take.
    void stopped(std::uint64_t at, const char* inside) {
        const std::string cause = in.readError().empty() ? "the file ends" : "reading fails (" + in.readError() + ")";
        note(at, cause + " inside " + inside + "; reading stops here");
    }

    ByteStream& in;
    std::vector<ReadIssue>& issues;
};

}  // namespace

bool BinaryReader::readSignature(CharsVector& chars) {
    int n = -1;
    in.readNumber(n);
    // A count the program could not work with (or a file cut short) declares no usable space.
    if (in.shortRead() || n < 0 || n > maxDimension) return false;
    char letters[maxDimension];
    if (in.take(letters, static_cast<std::size_t>(n)) != static_cast<std::size_t>(n)) return false;
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(characteristicOf(letters[i]));
    chars = CharsVector(values);
    return true;
}

bool BinaryReader::readColor(Color& color) {
    char channels[4];
    if (in.take(channels, 4) != 4) return false;
    color = Color(static_cast<unsigned char>(channels[0]), static_cast<unsigned char>(channels[1]),
                  static_cast<unsigned char>(channels[2]), static_cast<unsigned char>(channels[3]));
    return true;
}

bool BinaryReader::readName(std::string_view& name) {
    // Where the name lies in the buffer, which grows to hold the longest name whole; past it
    // there is no name, and its text goes up to the separator.
    std::size_t scanned = 0;
    bool overlong = false;
    for (;;) {
        const char* begin = in.begin();
        const char* stop = std::find(begin + scanned, in.end(), recordSeparator);
        scanned = static_cast<std::size_t>(stop - begin);
        if (scanned > maxNameText) {
            overlong = true;
            in.advance(scanned);
            scanned = 0;
        }
        if (stop != in.end()) {
            name = overlong ? std::string_view() : std::string_view(begin, scanned);
            in.advance(scanned + 1);
            return true;
        }
        if (!in.fill()) return false;
    }
}

namespace {

std::string bytesText(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

}  // namespace

void BinaryReader::reserveFor(Space& space, const CharsVector& chars) {
    // The file has no counts up front. A mesh holds about a face per point: a point record
    // (its coordinates and a short name) and a face record of a few names and a colour,
    // about 24 bytes. Small files grow as they are read; a guess short of the truth only
    // grows from there.
    const std::uint64_t perPoint = 8 * static_cast<std::uint64_t>(chars.charsSize() + 1) + 24;
    const std::uint64_t estimate = in.regularSize() / perPoint;
    if (estimate >= largeModel) space.reservePointRoom(static_cast<std::size_t>(estimate));
}

void BinaryReader::read(Space& space) {
    if (!in.rewind()) return;
    char magic[10];
    if (in.take(magic, sizeof magic) != sizeof magic || binaryMagic.compare(0, 10, magic, 10) != 0) {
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
    reserveFor(space, chars);
    // Points the file gives no usable name are named after the faces are read, so that no
    // face of the file can take them for a point it names.
    HeldBackPoints held;
    readRecords(space, chars, color, held);
    addHeldBackPoints(space, held, issues);
}

void BinaryReader::readRecords(Space& space, const CharsVector& chars, const Color& color, HeldBackPoints& held) {
    std::vector<double> coords(static_cast<std::size_t>(chars.charsSize()) + 1);
    std::string_view view;
    std::string name;
    while (!in.atEnd() && in.peek() != sectionEnd) {
        const std::uint64_t record = in.offset();
        if (!readName(view)) return stopped(record, "a point record");
        name.assign(view);
        for (double& x : coords) in.readNumber(x);
        if (in.shortRead()) return stopped(record, "a point record");
        if (!allFinite(coords)) {
            note(record, "point \"" + name + "\" has coordinates that are not finite numbers: dropped");
            continue;
        }
        PointName pointName = PointName::parse(name);
        Point point(chars, RealVector(keepInRange(coords)));
        if (!space.addPointNamed(point, pointName))
            held.entries.push_back(HeldBackPoints::Entry{std::move(point), color, name, 0, record});
    }
    if (in.atEnd()) return stopped(in.offset(), "the points, before their end mark '|'");
    in.take();
    while (!in.atEnd() && in.peek() != sectionEnd) {
        const std::uint64_t record = in.offset();
        Color faceColor;
        if (!readName(view)) return stopped(record, "a face record");
        FaceName f = FaceName::parse(view);
        name.assign(f.empty() ? view.substr(0, 40) : std::string_view());
        if (!readColor(faceColor)) return stopped(record, "a face record");
        if (f.empty()) {
            note(record, "face \"" + name + "\" names no points: dropped");
        } else if (const FaceAdded added = space.addFaceOnce(f, faceColor, false); added == FaceAdded::missingPoint) {
            note(record, "face " + describeFace(f.getPoints()) + " names a point the file does not hold: dropped");
        } else if (added != FaceAdded::added) {
            note(record, "face " + describeFace(f.getPoints()) + " repeats a face: the first one is kept");
        }
    }
    if (in.atEnd()) return stopped(in.offset(), "the faces, before their end mark '|'");
    in.take();
    std::uint64_t end = in.offset();
    std::uint64_t rest = 0;
    while (in.take() >= 0) ++rest;
    if (rest > 0) note(end, bytesText(rest) + " after the end of the faces: ignored");
}

void readBinary(ByteStream& in, Space& space, std::vector<ReadIssue>& issues) {
    BinaryReader(in, issues).read(space);
}

}  // namespace vorlakine
