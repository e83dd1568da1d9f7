#pragma once
// Opening documents with the desktop's default handler, behind a replaceable
// handler so that tests never start a browser.

#include <string>

namespace vorlakine {

// A valid "file://" URI for a path: relative paths are made absolute from the
// working directory, and every byte outside the unreserved characters and '/'
// is percent-escaped (blanks, '#', '?', '%', non-ASCII bytes, ...).
std::string fileUri(const std::string& path);

// Receives the URI; returns whether a handler application was started.
using UriHandler = bool (*)(const std::string& uri);

// The toolkit's desktop handler (fl_open_uri).
bool desktopUriHandler(const std::string& uri);

// Installs a handler and returns the one it replaces; null restores the desktop's.
UriHandler setUriHandler(UriHandler handler);

bool openUri(const std::string& uri);

} // namespace vorlakine
