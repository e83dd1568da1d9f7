#pragma once
// Writing a figure without ever leaving half a file: the bytes go to a temporary file
// beside the target, are flushed and synced, and only a whole file is renamed over it.

#include <cstdio>
#include <functional>
#include <string>

namespace vorlakine {

// Writes the stream's content; false when it could not be written in full.
using StreamWriter = std::function<bool(FILE* stream)>;

struct FileReport {
    bool written = false;
    std::string reason;   // not written: the system's error text, or what the writer gave up on
};

FileReport writeFileSafely(const std::string& path, const StreamWriter& write);

} // namespace vorlakine
