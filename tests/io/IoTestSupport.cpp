/*
 * Gives the I/O tests their scratch files, sample models and comparisons. writtenBytes and
 * readModel are the two halves of a round trip through SpaceFile, from Space to bytes and back,
 * and modelDifferences reports in words what changed on the way. Models come from addPoint, one
 * point at a time, or from randomModel, which draws on a seeded generator. A temporary directory
 * or file that cannot be created throws, so it is not mistaken for a result of reading.
 */
#include "io/IoTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#include "io/SpaceFile.h"

namespace vorlakine {
namespace testing {

TemporaryDirectory::TemporaryDirectory() {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the changed
    // pattern is the directory's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlakine-io-XXXXXX").string();
    if (!mkdtemp(&pattern[0])) throw std::runtime_error("no temporary directory");
    directory = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // With an error code, remove_all does not throw on a file system error; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

std::vector<std::string> TemporaryDirectory::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so tests could not compare the list unsorted.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Space readModel(const std::string& bytes, const Space& before) {
    FILE* stream = std::tmpfile();
    if (!stream) throw std::runtime_error("no temporary file");
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    // C requires a repositioning between writing and reading one stream; this also puts the reader
    // on the first byte.
    std::rewind(stream);
    // Reads into a copy, so the caller can still compare the result with the model it passed in.
    Space space = before;
    SpaceFile file(stream);
    file.read(space);
    file.close();
    return space;
}

std::string writtenBytes(Space& space, bool binary) {
    TemporaryDirectory directory;
    std::string path = directory.file(binary ? "model.vknp" : "model.vkn");
    SpaceFile file(path);
    file.write(space, binary);
    // Must come before readBytes, which opens the file separately and would miss bytes still in
    // the buffer. The result is complete before the directory is removed on return.
    file.close();
    return readBytes(path);
}

CharsVector signature(const std::vector<int>& values) { return CharsVector(values); }

Point point(const CharsVector& chars, const std::vector<double>& coords) {
    return Point(chars, RealVector(coords));
}

PointName addPoint(Space& space, const std::vector<double>& coords, const std::string& name,
                   const Color& color) {
    PointName pointName = name.empty() ? PointName() : PointName::parse(name);
    // Built on the space's own signature, so coords needs one value more than the space has
    // dimensions.
    space.addPoint(point(space.getChars(), coords), false, color, pointName);
    return pointName;
}

Space randomModel(const CharsVector& chars, int points, int faces, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-0.9, 0.9);
    std::uniform_int_distribution<int> channel(0, 255);
    auto color = [&] { return Color(channel(random), channel(random), channel(random), channel(random)); };
    Space space(chars, color());
    std::vector<PointName> names;
    for (int i = 0; i < points; ++i) {
        if (random() % 7 == 0) space.newGroup();
        std::vector<double> coords(static_cast<std::size_t>(chars.charsSize()) + 1);
        coords[0] = 1.0;
        // Dividing by the number of coordinates keeps them small beside the leading 1: in three
        // dimensions each stays within 0.9 / 4 = 0.225, and their squares sum to less than 0.16.
        for (std::size_t j = 1; j < coords.size(); ++j)
            coords[j] = coordinate(random) / static_cast<double>(coords.size());
        // Now and then a name of the file's own choosing, far from the generated ones.
        PointName name = random() % 5 == 0 ? PointName("ZQ", static_cast<int>(random() % 100000)) : PointName();
        space.addPoint(point(chars, coords), false, color(), name);
        names.push_back(name);
    }
    // The test for an empty list guards the remainder by names.size() below against division by
    // zero.
    for (int i = 0; i < faces && !names.empty(); ++i) {
        std::vector<PointName> corners;
        int size = 1 + static_cast<int>(random() % 4);
        for (int j = 0; j < size; ++j) corners.push_back(names[random() % names.size()]);
        // std::unique removes only neighbouring duplicates, hence the sort: A1, A0, A1 becomes A0,
        // A1. A face can so end up with fewer corners than were drawn.
        std::sort(corners.begin(), corners.end());
        corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
        space.addFace(FaceName(corners), color());
    }
    return space;
}

std::string modelDifferences(const Space& expected, const Space& actual, bool exact,
                             double tolerance) {
    std::ostringstream out;
    if (!expected.getChars().sameChars(actual.getChars()))
        out << "signature " << expected.getChars().charsToString() << " vs "
            << actual.getChars().charsToString() << "\n";
    if (expected.getColor() != actual.getColor())
        out << "colour " << expected.getColor().toString() << " vs " << actual.getColor().toString()
            << "\n";
    PointNameList expectedNames = expected.pointNames();
    PointNameList actualNames = actual.pointNames();
    if (expectedNames != actualNames) out << "point names differ\n";
    for (const PointName& name : expectedNames) {
        std::vector<double> a = expected.getPoint(name).getCoords().values();
        std::vector<double> b = actual.getPoint(name).getCoords().values();
        // Different lengths count as a difference at once, which keeps the indexing of both
        // vectors in bounds.
        bool same = a.size() == b.size();
        // The exact mode compares bits, so 0.0 differs from -0.0 and a NaN equals its own copy,
        // both unlike ==.
        for (std::size_t i = 0; same && i < a.size(); ++i)
            same = exact ? std::memcmp(&a[i], &b[i], sizeof(double)) == 0
                         : std::abs(a[i] - b[i]) <= tolerance;
        if (!same) out << "coordinates of " << name.toString() << "\n";
    }
    // An empty face name is a subset of every face, so this selects them all.
    FaceNameList expectedFaces = expected.selectFaces(FaceName(), PatternSubset);
    FaceNameList actualFaces = actual.selectFaces(FaceName(), PatternSubset);
    if (expectedFaces != actualFaces) out << "faces differ\n";
    for (const FaceName& f : expectedFaces)
        if (expected.faceColor(f) != actual.faceColor(f)) out << "colour of face " << f.toString() << "\n";
    return out.str();
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // The bytes are taken as unsigned, because a negative char would index outside the digits.
    // 0xFE gives digits[15] and digits[14], "FE".
    for (unsigned char c : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

}  // namespace testing
}  // namespace vorlakine
