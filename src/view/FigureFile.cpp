#include "view/FigureFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlakine {

namespace {

std::string directoryPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string namePart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file gets the permissions an ordinary fopen would give it.
mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

FileReport failure(const std::string& reason)
{
    FileReport report;
    report.reason = reason;
    return report;
}

std::string systemReason(const char* fallback)
{
    return errno != 0 ? std::strerror(errno) : fallback;
}

} // namespace

FileReport writeFileSafely(const std::string& path, const StreamWriter& write)
{
    if (path.empty() || path.back() == '/')
        return failure("no file name");
    const std::string directory = directoryPart(path);
    std::string temporary = directory + "/." + namePart(path) + ".XXXXXX";
    errno = 0;
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return failure(systemReason("no temporary file could be made"));
    fchmod(fd, newFileMode());
    FILE* stream = fdopen(fd, "wb");
    if (!stream) {
        const std::string reason = systemReason("the file could not be opened");
        ::close(fd);
        unlink(temporary.c_str());
        return failure(reason);
    }
    errno = 0;
    bool whole = write(stream) && std::fflush(stream) == 0 && !std::ferror(stream) && fsync(fd) == 0;
    std::string reason = whole ? "" : systemReason("the figure could not be written");
    whole = (std::fclose(stream) == 0) && whole;
    if (whole && rename(temporary.c_str(), path.c_str()) != 0)
        whole = false, reason = systemReason("the file could not be renamed");
    if (!whole) {
        unlink(temporary.c_str());
        return failure(reason.empty() ? systemReason("the figure could not be written") : reason);
    }
    FileReport report;
    report.written = true;
    return report;
}

} // namespace vorlakine
