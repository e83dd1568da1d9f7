#include "app/Platform.h"

#include <unistd.h>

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

namespace {
OpenDocumentHandler documentHandler = nullptr;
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
