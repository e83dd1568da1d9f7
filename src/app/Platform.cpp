#include "app/Platform.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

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

} // namespace vorlakine
