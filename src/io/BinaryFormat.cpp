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
    for (Chars k : chars.values()) out.put(&"hpe"[k.value() + 1], 1);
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

// The reading side: the stream, the model it reads into, and what the reader says about it.
class BinaryReader {
public:
    BinaryReader(ByteStream& in, Space& space, std::vector<ReadIssue>& issues) : in(in), space(space), issues(issues) {}
    void read();

private:
    // Points from which a reader sizes the tables once instead of doubling them.
    static constexpr std::uint64_t largeModel = 100000;
    void reserveFor(const CharsVector& chars);
    bool readSignature(CharsVector& chars);
    bool readColor(Color& color);
    // The text up to the next '@' (consumed), valid until the next read; false when the file
    // ends first.
    bool readName(std::string_view& name);
    // Each false where the reading stops.
    bool readPoints(const CharsVector& chars, const Color& color);
    bool readFaces();
    void noteTrailingBytes();
    void note(std::uint64_t byte, std::string what) { issues.push_back(ReadIssue{0, byte, std::move(what)}); }
    // Where the reading stops: the file says no more that the reader could take.
    bool stopped(std::uint64_t at, const char* inside) {
        const std::string cause = in.readError().empty() ? "the file ends" : "reading fails (" + in.readError() + ")";
        note(at, cause + " inside " + inside + "; reading stops here");
        return false;
    }
    // Past a section's records: its end mark, consumed, or the place where the file stops.
    bool sectionEnds(const char* section) {
        if (in.take() == sectionEnd) return true;
        return stopped(in.offset(), section);
    }

    ByteStream& in;
    Space& space;
    std::vector<ReadIssue>& issues;
    // Points the file gives no usable name are named after the faces are read, so that no
    // face of the file can take them for a point it names.
    HeldBackPoints held;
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
    unsigned char channels[4];
    if (in.take(reinterpret_cast<char*>(channels), 4) != 4) return false;
    color = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool BinaryReader::readName(std::string_view& name) {
    // Where the name lies in the buffer; past the limit there is no name, and its text goes
    // up to the separator.
    bool overlong = false;
    const std::size_t length = in.scan(0, maxNameText, overlong, [](const char* first, const char* last) {
        return std::find(first, last, recordSeparator);
    });
    if (in.begin() + length == in.end()) return false;
    name = overlong ? std::string_view() : std::string_view(in.begin(), length);
    in.advance(length + 1);
    return true;
}

void BinaryReader::reserveFor(const CharsVector& chars) {
    // The file has no counts up front. A mesh holds about a face per point: a point record
    // (its coordinates and a short name) and a face record of a few names and a colour,
    // about 24 bytes. Small files grow as they are read; a guess short of the truth only
    // grows from there.
    const std::uint64_t perPoint = 8 * static_cast<std::uint64_t>(chars.charsSize() + 1) + 24;
    const std::uint64_t estimate = in.regularSize() / perPoint;
    if (estimate >= largeModel) space.reservePointRoom(static_cast<std::size_t>(estimate));
}

void BinaryReader::read() {
    if (!in.rewind()) return;
    char magic[10];
    CharsVector chars;
    Color color;
    if (in.take(magic, sizeof magic) != sizeof magic || binaryMagic.compare(0, 10, magic, 10) != 0 ||
        !readSignature(chars) || !readColor(color)) {
        space = Space();
        return;
    }
    space = Space(chars, color);
    if (chars.charsSize() == 0) return;
    reserveFor(chars);
    if (readPoints(chars, color) && readFaces()) noteTrailingBytes();
    addHeldBackPoints(space, held, issues);
}

bool BinaryReader::readPoints(const CharsVector& chars, const Color& color) {
    std::vector<double> coords(static_cast<std::size_t>(chars.charsSize()) + 1);
    std::string_view view;
    while (!in.atEnd() && in.peek() != sectionEnd) {
        const std::uint64_t record = in.offset();
        if (!readName(view)) return stopped(record, "a point record");
        const std::string name(view);
        for (double& x : coords) in.readNumber(x);
        if (in.shortRead()) return stopped(record, "a point record");
        if (!allFinite(coords)) {
            note(record, pointText(name) + " has coordinates that are not finite numbers: dropped");
            continue;
        }
        PointName pointName = PointName::parse(name);
        Point point(chars, RealVector(keepInRange(coords)));
        if (!space.addPointNamed(point, pointName))
            held.push_back(HeldBackPoint{std::move(point), color, name, 0, record});
    }
    return sectionEnds("the points, before their end mark '|'");
}

bool BinaryReader::readFaces() {
    std::string_view view;
    while (!in.atEnd() && in.peek() != sectionEnd) {
        const std::uint64_t record = in.offset();
        Color faceColor;
        if (!readName(view)) return stopped(record, "a face record");
        FaceName f = FaceName::parse(view);
        const std::string name(f.empty() ? view.substr(0, 40) : std::string_view());
        if (!readColor(faceColor)) return stopped(record, "a face record");
        if (f.empty()) {
            note(record, "face \"" + name + "\" names no points: dropped");
        } else if (const FaceAdded added = space.addFaceOnce(f, faceColor, false); added == FaceAdded::missingPoint) {
            note(record, missingPointText(f));
        } else if (added != FaceAdded::added) {
            note(record, repeatedFaceText(f));
        }
    }
    return sectionEnds("the faces, before their end mark '|'");
}

void BinaryReader::noteTrailingBytes() {
    const std::uint64_t end = in.offset();
    std::uint64_t rest = 0;
    while (in.take() >= 0) ++rest;
    if (rest > 0) note(end, std::to_string(rest) + (rest == 1 ? " byte" : " bytes") + " after the end of the faces: ignored");
}

void readBinary(ByteStream& in, Space& space, std::vector<ReadIssue>& issues) {
    BinaryReader(in, space, issues).read();
}

}  // namespace vorlakine
