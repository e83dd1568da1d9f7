#include "app/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlakine {

LineReader::LineReader(const std::string& path, std::size_t maxLine) : maxLine(maxLine)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return;
    }
    file = fdopen(fd, "rb");
    if (!file)
        close(fd);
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
        if (c == EOF)
            return false;
        for (; c != EOF && c != '\n'; c = std::getc(file)) {
            if (line.size() < maxLine)
                line += static_cast<char>(c);
            else
                overlong = true;
        }
        if (std::ferror(file))
            return false;
        if (!overlong)
            return true;
    }
}

} // namespace vorlakine
