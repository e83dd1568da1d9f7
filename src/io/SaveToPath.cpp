/*
 * Saves a model through a temporary file that is renamed over the target once it is written, so a
 * failed write leaves the old file in place. saveSpaceToPath() finds the real target, writes and
 * syncs the temporary file beside it, renames it and syncs the directory. saveModel() wraps this
 * and takes its reason from errno.
 */
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "io/SaveModel.h"
#include "io/SpaceFile.h"

namespace vorlakine {

namespace {

// The file the name stands for: a symbolic link is followed, so that saving through it
// replaces the linked file and keeps the link.
std::string resolvedTarget(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    // A link that cannot be resolved, such as a dangling one, gives the path as it stands.
    if (!realpath(path.c_str(), resolved)) return path;
    return resolved;
}

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file keeps the permissions an ordinary fopen would have given it; a replaced one
// keeps its own.
mode_t modeFor(const std::string& target) {
    struct stat status;
    if (stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
    // The mask can be read only by setting it, so it is put back at once; with 022 a new file gets
    // 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void syncDirectory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

}  // namespace

bool saveSpaceToPath(Space& space, const std::string& path, bool binary) {
    if (path.empty()) return false;
    std::string target = resolvedTarget(path);
    std::string directory = directoryOf(target);
    // Beside the target, because rename() cannot cross file systems: /tmp/a gives /tmp/.a.XXXXXX,
    // whose X's mkstemp() fills in.
    std::string temporary = directory + "/." + fileNameOf(target) + ".XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) return false;
    fchmod(fd, modeFor(target));
    FILE* stream = fdopen(fd, "wb");
    if (!stream) {
        ::close(fd);
        unlink(temporary.c_str());
        return false;
    }

    bool written;
    {
        SpaceFile file(stream);
        file.write(space, binary);
        // fsync() needs the descriptor still open, so it comes before close(), whose own failure
        // is checked after.
        written = file.writeSucceeded() && fsync(fd) == 0;
        file.close();
        written = written && file.writeSucceeded();
    }
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directory);
    return true;
}

SaveReport saveModel(const Space& space, const std::string& path, bool binary, const SaveOptions&) {
    SaveReport report;
    // Cleared so that an older error is not given as the reason.
    errno = 0;
    if (saveSpaceToPath(const_cast<Space&>(space), path, binary)) {
        report.outcome = SaveReport::Saved;
        return report;
    }
    report.reason = errno != 0 ? std::strerror(errno) : "the file could not be written";
    return report;
}

}  // namespace vorlakine
