/*
 * Turns paths into percent-escaped file URIs and hands URIs to the installed handler. openUri
 * escapes nothing, so a path has to go through fileUri first. The handler is one pointer shared by
 * the whole process, and null in it stands for the desktop handler.
 */
#include "ui/UriOpener.h"

#include <cstdio>
#include <unistd.h>

#include <FL/filename.H>

namespace vorlakine {

namespace {

UriHandler currentHandler = nullptr;

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string workingDirectory()
{
    std::string buffer(4096, '\0');
    // A directory name too long for the buffer makes getcwd fail, and relative paths then start at
    // the root.
    if (!getcwd(&buffer[0], buffer.size()))
        return "/";
    buffer.resize(buffer.find('\0'));
    if (buffer.empty() || buffer.back() != '/')
        buffer += '/';
    return buffer;
}

} // namespace

std::string fileUri(const std::string& path)
{
    const std::string absolute = (!path.empty() && path[0] == '/') ? path : workingDirectory() + path;
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // Unsigned bytes keep c >> 4 within 0 to 15; a blank, 0x20, becomes %20.
    for (unsigned char c : absolute) {
        if (isUnreserved(c) || c == '/') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0x0F];
        }
    }
    return uri;
}

bool desktopUriHandler(const std::string& uri)
{
    char message[256] = "";
    return fl_open_uri(uri.c_str(), message, sizeof message) != 0;
}

UriHandler setUriHandler(UriHandler handler)
{
    // Never null, so the result can be passed back later to restore this handler.
    UriHandler previous = currentHandler ? currentHandler : desktopUriHandler;
    currentHandler = handler;
    return previous;
}

bool openUri(const std::string& uri)
{
    return (currentHandler ? currentHandler : desktopUriHandler)(uri);
}

} // namespace vorlakine
