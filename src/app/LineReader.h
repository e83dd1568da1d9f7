#pragma once
// The lines of a settings or language file, each of a bounded length.

#include <cstddef>
#include <cstdio>
#include <string>

namespace vorlakine {

class LineReader {
public:
    // Opens path without blocking and only when it is a regular file (after links), so that
    // a named pipe or a device in its place reads as no file at all.
    LineReader(const std::string& path, std::size_t maxLine);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const { return file != nullptr; }
    // The next line without its line end; false at the end of the file or at a read error.
    // A line longer than maxLine is skipped whole: no part of it is ever taken for a line.
    bool next(std::string& line);

private:
    FILE* file = nullptr;
    std::size_t maxLine;
};

} // namespace vorlakine
