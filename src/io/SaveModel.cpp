#include "io/SaveModel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/FileKind.h"
#include "io/ModelRecords.h"
#include "io/SpaceFile.h"
#include "model/Space.h"

namespace vorlakine {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int maxLinksFollowed = 40;

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file the name stands for, following symbolic links (also one that dangles: saving
// through it creates the file it points to), so that the links stay links. 0 or the error.
int followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int followed = 0;; ++followed) {
        struct stat status;
        if (lstat(target.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(status.st_mode)) return 0;
        if (followed == maxLinksFollowed) return ELOOP;
        std::vector<char> buffer(PATH_MAX);
        const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size());
        if (length < 0) return errno;
        if (static_cast<std::size_t>(length) >= buffer.size()) return ENAMETOOLONG;
        std::string next(buffer.data(), static_cast<std::size_t>(length));
        target = next[0] == '/' ? next : directoryOf(target) + "/" + next;
    }
}

SaveReport failed(int error) {
    SaveReport report;
    report.reason = std::strerror(error);
    return report;
}

SaveReport refused(std::string reason) {
    SaveReport report;
    report.outcome = SaveReport::Refused;
    report.reason = std::move(reason);
    return report;
}

// The first face whose names a model file cannot hold, described; empty when all fit.
std::string faceBeyondLimit(const Space& space) {
    std::string found;
    space.getContainer().forEachFace([&](const FaceCorners& corners, const Color&) {
        if (!found.empty()) return;
        std::size_t length = 0;
        for (std::size_t i = 0; i < corners.size() && length <= maxNameText; ++i)
            length += nameTextLength(corners[i]);
        if (length > maxNameText) found = describeFace(corners);
    });
    return found;
}

// The new file takes over what the old one had besides its bytes: owner and group where
// this user may give them, then the mode (a change of owner clears set-user-ID bits), then
// the extended attributes, which hold the access control lists. Each is kept as far as the
// system allows; none of them is worth losing the model for.
void keepAttributes(int fd, const std::string& old, const struct stat& status) {
    const bool ownerKept = fchown(fd, status.st_uid, status.st_gid) == 0 ||
                           fchown(fd, static_cast<uid_t>(-1), status.st_gid) == 0;
    static_cast<void>(ownerKept);
    fchmod(fd, status.st_mode & 07777);
    int source = open(old.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (source < 0) return;
    ssize_t size = flistxattr(source, nullptr, 0);
    std::vector<char> names(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (size > 0) size = flistxattr(source, names.data(), names.size());
    for (ssize_t at = 0; size > 0 && at < size; at += static_cast<ssize_t>(std::strlen(&names[at])) + 1) {
        const char* name = &names[static_cast<std::size_t>(at)];
        ssize_t length = fgetxattr(source, name, nullptr, 0);
        if (length < 0) continue;
        std::vector<char> value(static_cast<std::size_t>(length));
        length = fgetxattr(source, name, value.data(), value.size());
        if (length >= 0) fsetxattr(fd, name, value.data(), static_cast<std::size_t>(length), 0);
    }
    ::close(source);
}

mode_t newFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void syncDirectory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

// Writes the model into the open temporary file; 0 or the error of the first write that failed.
int writeInto(int fd, const Space& space, bool binary) {
    FILE* stream = fdopen(fd, "wb");
    if (!stream) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    SpaceFile file(stream);
    file.write(const_cast<Space&>(space), binary);
    int error = file.writeSucceeded() ? 0 : file.writeErrorNumber();
    if (error == 0 && fsync(fd) != 0) error = errno;
    file.close();
    if (error == 0 && !file.writeSucceeded()) error = file.writeErrorNumber();
    return error;
}

}  // namespace

SaveReport saveModel(const Space& space, const std::string& path, bool binary, const SaveOptions& options) {
    if (path.empty()) return failed(ENOENT);
    std::string target;
    if (int error = followLinks(path, target)) return failed(error);
    struct stat status;
    const bool exists = stat(target.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return failed(errno);
    if (exists && !S_ISREG(status.st_mode)) return refused("not a model file: " + fileKindText(status.st_mode));
    const bool readOnly = exists && ((status.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0);
    const bool hardLinks = exists && status.st_nlink > 1;
    if ((readOnly && !options.replaceReadOnly) || (hardLinks && !options.breakHardLinks)) {
        SaveReport report = refused(readOnly ? "the file is read-only"
                                             : "the file has " + std::to_string(status.st_nlink - 1) +
                                                   " other hard links, which would keep the old model");
        report.readOnly = readOnly && !options.replaceReadOnly;
        report.hardLinks = hardLinks && !options.breakHardLinks;
        return report;
    }
    const std::string tooLong = faceBeyondLimit(space);
    if (!tooLong.empty())
        return refused("the face " + tooLong + " has more than " + std::to_string(maxNameText) +
                       " characters of names, more than a model file holds");

    // A short name of its own beside the target: the target's name may already be as long as
    // a name can be.
    const std::string directory = directoryOf(target);
    std::string temporary = directory + "/.vkXXXXXX";
    int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) return failed(errno);
    if (exists)
        keepAttributes(fd, target, status);
    else
        fchmod(fd, newFileMode());
    int error = writeInto(fd, space, binary);
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return failed(error);
    }
    syncDirectory(directory);
    SaveReport report;
    report.outcome = SaveReport::Saved;
    return report;
}

bool saveSpaceToPath(Space& space, const std::string& path, bool binary) {
    return saveModel(space, path, binary).saved();
}

}  // namespace vorlakine
