#pragma once
// What a desktop hands over when files are dropped on a window: a list of URIs, one a line
// (text/uri-list), or plain paths.

#include <string>
#include <vector>

namespace vorlakine {

// The local paths named in the dropped text, in order: file URIs decoded (%20 is a blank),
// plain absolute paths as they stand; comments, blank lines, other hosts and other schemes
// are left out.
std::vector<std::string> droppedPaths(const std::string& text);

} // namespace vorlakine
