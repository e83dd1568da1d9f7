/*
 * Saves a model by way of replaceFile() and turns its outcome into a report for the caller. A face
 * with too much name text is refused first, before replaceFile() is called. Then writeInto() fills
 * the descriptor that replaceFile() hands it and returns 0 or an error number. saveSpaceToPath()
 * is the short form, with neither consent given and the reason dropped.
 */
#include "io/SaveModel.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/Platform.h"
#include "io/ModelRecords.h"
#include "io/SpaceFile.h"
#include "model/Space.h"

namespace vorlakine {

namespace {

SaveReport finished(SaveReport::Outcome outcome, std::string reason) {
    SaveReport report;
    report.outcome = outcome;
    report.reason = std::move(reason);
    return report;
}

// The first face whose names a model file cannot hold, described; empty when all fit.
std::string faceBeyondLimit(const Space& space) {
    std::string found;
    space.getContainer().forEachFace([&](const FaceCorners& corners, const Color&) {
        std::size_t length = 0;
        // Once a face is found, later ones skip the loop and keep length 0, so the first stays;
        // counting also stops as soon as the limit is passed.
        for (std::size_t i = 0; found.empty() && i < corners.size() && length <= maxNameText; ++i)
            length += nameTextLength(corners[i]);
        if (length > maxNameText) found = describeFace(corners);
    });
    return found;
}

// The model into the temporary file, through a descriptor of its own so that the file stays
// open to be synced; 0 or the error of the first write that failed.
int writeInto(int fd, const Space& space, bool binary) {
    const int own = dup(fd);
    FILE* stream = own >= 0 ? fdopen(own, "wb") : nullptr;
    if (!stream) {
        // Saved first, since close() may change errno.
        const int error = errno;
        if (own >= 0) ::close(own);
        return error;
    }
    SpaceFile file(stream);
    file.write(space, binary);
    file.close();
    // Asked after close(), so that a failure while closing counts too.
    return file.writeSucceeded() ? 0 : file.writeErrorNumber();
}

}  // namespace

SaveReport saveModel(const Space& space, const std::string& path, bool binary, const SaveOptions& options) {
    const std::string tooLong = faceBeyondLimit(space);
    if (!tooLong.empty())
        return finished(SaveReport::Refused, "the face " + tooLong + " has more than " + std::to_string(maxNameText) +
                                                 " characters of names, more than a model file holds");
    const FileReplacement done = replaceFile(
        path, [&](int fd) { return writeInto(fd, space, binary); },
        ReplaceConsent{options.replaceReadOnly, options.breakHardLinks});
    switch (done.outcome) {
    case FileReplacement::Replaced:
        return finished(SaveReport::Saved, "");
    case FileReplacement::NotRegular:
        return finished(SaveReport::Refused, "not a model file: " + fileKindText(done.mode));
    case FileReplacement::Refused: {
        // Three links mean two others, hence links - 1. A read-only target gives its reason first,
        // but both flags are filled in, so the caller can ask for both consents at once.
        SaveReport report = finished(SaveReport::Refused, done.readOnly ? "the file is read-only"
                                                                        : "the file has " + std::to_string(done.links - 1) +
                                                                              " other hard links, which would keep the old model");
        report.readOnly = done.readOnly;
        report.hardLinks = done.links > 0;
        return report;
    }
    default:
        return finished(SaveReport::Failed, std::strerror(done.error));
    }
}

bool saveSpaceToPath(Space& space, const std::string& path, bool binary) {
    return saveModel(space, path, binary).saved();
}

}  // namespace vorlakine
