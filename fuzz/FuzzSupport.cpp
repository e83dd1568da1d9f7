/*
 * Feeds raw bytes to the model reader through a stdio stream and traps as soon as the report or
 * the resulting model breaks a rule. checkModel() saves the model as binary into memory and sends
 * those bytes back through readFromBytes(), so the round trip passes the same report checks before
 * the two models are compared.
 */
#include "FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geometry/Chars.h"
#include "io/SpaceFile.h"

namespace vorlakine {

namespace {

// Unlike assert, this stays active in builds that define NDEBUG.
void require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

ReadReport readFromBytes(const std::uint8_t* data, std::size_t size, Space& space) {
    // fmemopen cannot open an empty buffer; an empty file is the same as /dev/null.
    FILE* stream = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
    if (!stream) std::abort();
    ReadReport report = readModel(stream, space);
    require(report.readable() == (report.outcome != ReadReport::Unreadable));
    require(!report.readable() || space.dimension() > 0);
    require(report.readable() || !report.reason.empty());
    require((report.outcome == ReadReport::Whole) == (report.readable() && report.issues.empty()));
    for (const ReadIssue& issue : report.issues) {
        require(!issue.what.empty());
        if (report.format == SpaceFile::Text) require(issue.line >= 1 && issue.byte == 0);
        // The offset may equal size, since a problem can lie at the very end of the input.
        if (report.format == SpaceFile::Binary) require(issue.line == 0 && issue.byte <= size);
    }
    return report;
}

void checkModel(Space& space) {
    require(space.dimension() >= 0 && space.dimension() <= maxDimension);
    PointNameList names = space.pointNames();
    for (const PointName& name : names) {
        require(name.getNumber() >= 0 && !name.getLetters().empty());
        RealVector coords = space.getPoint(name).getCoords();
        for (double x : coords.values()) require(std::isfinite(x));
    }
    // The empty name is a subset of every face, so this asks for all of them.
    FaceNameList faces = space.selectFaces(FaceName(), PatternSubset);
    for (const FaceName& f : faces) require(!f.empty() && space.knownPoints(f).size() == f.size());

    char* bytes = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&bytes, &size);
    {
        // The memory stream updates bytes and size only when flushed or closed, so the block ends
        // the writer's life before they are read.
        SpaceFile file(out);
        file.write(space, true);
        require(file.writeSucceeded());
    }
    Space back;
    const ReadReport report = readFromBytes(reinterpret_cast<const std::uint8_t*>(bytes), size, back);
    std::free(bytes);
    // What is saved reads back whole.
    require(space.dimension() == 0 || report.outcome == ReadReport::Whole);
    require(back.getChars().sameChars(space.getChars()));
    require(back.getColor() == space.getColor());
    require(back.pointNames() == names);
    require(back.selectFaces(FaceName(), PatternSubset) == faces);
}

}  // namespace vorlakine
