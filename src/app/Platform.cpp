#include "app/Platform.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/PathPrefix.h"

namespace vorlakine {

std::string readExecutableLink(const std::string& linkPath)
{
    char buffer[executablePathBufferSize];
    // readlink does not terminate what it writes; a result that fills the whole
    // buffer may have been cut, so it counts as too long.
    const ssize_t length = readlink(linkPath.c_str(), buffer, sizeof buffer);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer))
        return std::string();
    return std::string(buffer, static_cast<size_t>(length));
}

std::string executablePath()
{
    return readExecutableLink("/proc/self/exe");
}

std::string passwordDatabaseHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::string();
    return found->pw_dir;
}

namespace {
OpenDocumentHandler documentHandler = nullptr;
HomeLookup homeLookup = &passwordDatabaseHome;
}

std::string userHome()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    return homeLookup();
}

void setHomeLookup(HomeLookup lookup)
{
    homeLookup = lookup ? lookup : &passwordDatabaseHome;
}

void registerOpenDocumentHandler(OpenDocumentHandler handler)
{
    documentHandler = handler;
}

OpenDocumentHandler openDocumentHandler()
{
    return documentHandler;
}

void deliverOpenDocument(const char* path)
{
    if (documentHandler && path)
        documentHandler(path);
}

std::string fileKindText(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a named pipe (FIFO)";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

std::FILE* openRegularFile(const std::string& path, mode_t& mode)
{
    mode = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (!regular)
        mode = status.st_mode & S_IFMT;
    const int flags = fcntl(fd, F_GETFL);
    std::FILE* file = regular && flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int maxLinksFollowed = 40;

// The file the name stands for after its symbolic links, also one that dangles. 0 or the error.
int followLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int followed = 0;; ++followed) {
        struct stat status;
        if (lstat(target.c_str(), &status) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(status.st_mode))
            return 0;
        if (followed == maxLinksFollowed)
            return ELOOP;
        std::vector<char> buffer(PATH_MAX);
        const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return errno;
        if (static_cast<size_t>(length) >= buffer.size())
            return ENAMETOOLONG;
        const std::string next(buffer.data(), static_cast<size_t>(length));
        target = next[0] == '/' ? next : directoryOf(target) + next;
    }
}

// Owner and group where this user may give them, then the mode (a change of owner clears
// set-user-ID bits), then the extended attributes, which hold the access control lists. Each
// is kept as far as the system allows; none of them is worth losing the file's content for.
void keepAttributes(int fd, const std::string& old, const struct stat& status)
{
    if (fchown(fd, status.st_uid, status.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), status.st_gid) != 0)
        errno = 0;
    fchmod(fd, status.st_mode & 07777);
    const int source = open(old.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (source < 0)
        return;
    ssize_t size = flistxattr(source, nullptr, 0);
    std::vector<char> names(size > 0 ? static_cast<size_t>(size) : 0);
    if (size > 0)
        size = flistxattr(source, names.data(), names.size());
    for (ssize_t at = 0; size > 0 && at < size; at += static_cast<ssize_t>(std::strlen(&names[at])) + 1) {
        const char* name = &names[static_cast<size_t>(at)];
        ssize_t length = fgetxattr(source, name, nullptr, 0);
        if (length < 0)
            continue;
        std::vector<char> value(static_cast<size_t>(length));
        length = fgetxattr(source, name, value.data(), value.size());
        if (length >= 0)
            fsetxattr(fd, name, value.data(), static_cast<size_t>(length), 0);
    }
    close(source);
}

FileReplacement failedWith(int error)
{
    FileReplacement result;
    result.error = error;
    return result;
}

} // namespace

FileReplacement replaceFile(const std::string& path, const std::function<int(int fd)>& write,
                            const ReplaceConsent& consent)
{
    if (path.empty())
        return failedWith(ENOENT);
    std::string target;
    if (const int error = followLinks(path, target))
        return failedWith(error);
    struct stat status;
    const bool exists = stat(target.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        return failedWith(errno);
    FileReplacement refused;
    if (exists && !S_ISREG(status.st_mode)) {
        refused.outcome = FileReplacement::NotRegular;
        refused.mode = status.st_mode & S_IFMT;
        return refused;
    }
    // Root may write files without a write bit: read-only is either.
    refused.readOnly = exists && !consent.readOnly &&
                       ((status.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0);
    refused.links = exists && !consent.hardLinks && status.st_nlink > 1 ? status.st_nlink : 0;
    if (refused.readOnly || refused.links > 0) {
        refused.outcome = FileReplacement::Refused;
        return refused;
    }
    // A short name of its own: the target's name may already be as long as a name can be.
    const std::string directory = directoryOf(target);
    std::string temporary = directory + ".vkXXXXXX";
    const int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0)
        return failedWith(errno);
    if (exists) {
        keepAttributes(fd, target, status);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    int error = write(fd);
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return failedWith(error);
    }
    const int parent = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent >= 0) {
        fsync(parent);
        close(parent);
    }
    FileReplacement done;
    done.outcome = FileReplacement::Replaced;
    return done;
}

} // namespace vorlakine
