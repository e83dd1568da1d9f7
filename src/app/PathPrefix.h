#pragma once
// Paths as this program joins them: a directory is a prefix ending in '/', and a file name
// is joined to it by concatenation.

#include <string>

namespace vorlakine {

// The directory part of a path, up to and including its last '/'; empty for a bare name,
// which then names a file of the current directory.
std::string directoryOf(const std::string& path);
// The name after the last '/': the whole of a bare name, empty for a directory's path.
std::string fileNameOf(const std::string& path);

} // namespace vorlakine
