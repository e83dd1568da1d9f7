#include "io/ReadModel.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "io/SpaceFile.h"
#include "model/Space.h"

namespace vorlakine {

namespace {

ReadReport readFrom(SpaceFile& file, Space& model) {
    ReadReport report;
    // Read into a copy: a text model without a Space statement adds to the model present, and
    // a file that is no model must leave it exactly as it was. Any other file replaces the
    // model, so the copy would be thrown away.
    const bool mayAdd = file.peekFormat() == SpaceFile::Text;
    Space loaded = mayAdd ? model : Space();
    file.read(loaded);
    file.close();
    report.format = file.getFormat();
    if (report.format == SpaceFile::Unrecognised) {
        report.reason = "not a model file";
        return report;
    }
    if (loaded.dimension() <= 0) {
        report.reason = "holds no model";
        return report;
    }
    report.added = mayAdd && model.dimension() > 0 && loaded.getChars() == model.getChars() &&
                   loaded.getColor() == model.getColor();
    report.outcome = ReadReport::Whole;
    model = std::move(loaded);
    return report;
}

}  // namespace

ReadReport readModel(const std::string& path, Space& model) {
    FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        ReadReport report;
        report.reason = std::strerror(errno);
        return report;
    }
    return readModel(stream, model);
}

ReadReport readModel(FILE* stream, Space& model) {
    if (!stream) return ReadReport();
    SpaceFile file(stream);
    return readFrom(file, model);
}

}  // namespace vorlakine
