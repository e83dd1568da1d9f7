#include "view/FigureFile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "app/Platform.h"

namespace vorlakine {

namespace {

FileReport failure(const std::string& reason)
{
    FileReport report;
    report.reason = reason;
    return report;
}

// The writer's stream over a copy of the descriptor: closing the stream leaves the
// replacement its own descriptor to sync and close. 0 or the error.
int writeThroughStream(int fd, const StreamWriter& write, std::string& reason)
{
    const int copy = dup(fd);
    FILE* stream = copy < 0 ? nullptr : fdopen(copy, "wb");
    if (!stream) {
        const int error = errno ? errno : EIO;
        if (copy >= 0)
            ::close(copy);
        return error;
    }
    errno = 0;
    bool whole = write(stream) && std::fflush(stream) == 0 && !std::ferror(stream);
    int error = whole ? 0 : errno;
    whole = std::fclose(stream) == 0 && whole;
    if (!whole && error == 0)
        error = errno ? errno : EIO;
    if (!whole && error == EIO && reason.empty())
        reason = "the figure could not be written";
    return whole ? 0 : error;
}

} // namespace

FileReport writeFileSafely(const std::string& path, const StreamWriter& write)
{
    if (path.empty() || path.back() == '/')
        return failure("no file name");
    std::string reason;
    // A figure replaces what the user named, as a drawing program's export does.
    const FileReplacement done = replaceFile(
        path, [&](int fd) { return writeThroughStream(fd, write, reason); }, ReplaceConsent{true, true});
    switch (done.outcome) {
    case FileReplacement::Replaced: {
        FileReport report;
        report.written = true;
        return report;
    }
    case FileReplacement::NotRegular:
        return failure("not a regular file: " + fileKindText(done.mode));
    default:
        return failure(!reason.empty() ? reason : std::strerror(done.error ? done.error : EIO));
    }
}

} // namespace vorlakine
