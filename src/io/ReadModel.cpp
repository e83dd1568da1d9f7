#include "io/ReadModel.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/Platform.h"
#include "io/SpaceFile.h"
#include "model/Space.h"

namespace vorlakine {

namespace {

ReadReport unreadable(std::string reason) {
    ReadReport report;
    report.reason = std::move(reason);
    return report;
}

ReadReport readFrom(SpaceFile& file, Space& model) {
    ReadReport report;
    report.format = file.peekFormat();
    report.readError = file.readFailure();
    if (report.format == SpaceFile::Unrecognised) {
        report.reason = report.readError.empty() ? "not a model file" : report.readError;
        if (report.readError.empty() && file.startsWithByteOrderMark()) {
            report.reason = "not a model file: a byte-order mark stands before \"" + textHeader + "\"";
            report.issues.push_back(ReadIssue{1, 0, report.reason});
        }
        return report;
    }
    // Read into a copy: a text model without a Space statement adds to the model present, and
    // a file that is no model must leave it exactly as it was. Any other file replaces the
    // model, so the copy would be thrown away.
    const bool mayAdd = report.format == SpaceFile::Text;
    Space loaded = mayAdd ? model : Space();
    file.read(loaded);
    report.issues = file.readIssues();
    report.readError = file.readFailure();
    if (!report.readError.empty() && report.issues.empty())
        report.issues.push_back(ReadIssue{0, 0, "reading fails (" + report.readError + ")"});
    if (loaded.dimension() <= 0) {
        report.reason = report.readError.empty() ? "holds no model" : report.readError;
        return report;
    }
    report.added = mayAdd && !file.replacedModel();
    report.outcome = report.issues.empty() ? ReadReport::Whole : ReadReport::Partial;
    model = std::move(loaded);
    return report;
}

}  // namespace

ReadReport readModel(const std::string& path, Space& model) {
    mode_t kind = 0;
    FILE* stream = openRegularFile(path, kind);
    if (!stream) return unreadable(kind ? "not a model file: " + fileKindText(kind) : std::strerror(errno));
    return readModel(stream, model);
}

ReadReport readModel(FILE* stream, Space& model) {
    if (!stream) return unreadable("no file");
    SpaceFile file(stream);
    ReadReport report = readFrom(file, model);
    file.close();
    return report;
}

}  // namespace vorlakine
