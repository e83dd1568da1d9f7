/*
 * Reads a file byte by byte through one stdio stream, held from constructor to destructor, and
 * hands out lines of bounded length.
 */
#include "app/LineReader.h"

#include "app/Platform.h"

namespace vorlakine {

LineReader::LineReader(const std::string& path, std::size_t maxLine) : maxLine(maxLine)
{
    mode_t kind = 0;
    file = openRegularFile(path, kind);
}

LineReader::~LineReader()
{
    if (file)
        std::fclose(file);
}

bool LineReader::next(std::string& line)
{
    if (!file)
        return false;
    for (;;) {
        line.clear();
        bool overlong = false;
        int c = std::getc(file);
        // Only an end before any byte stops here; a last line without '\n' is still returned.
        if (c == EOF)
            return false;
        for (; c != EOF && c != '\n'; c = std::getc(file)) {
            if (line.size() < maxLine)
                line += static_cast<char>(c);
            else
                overlong = true;
        }
        // getc returns EOF for errors too, so a partly read line is dropped.
        if (std::ferror(file))
            return false;
        if (!overlong)
            return true;
    }
}

} // namespace vorlakine
