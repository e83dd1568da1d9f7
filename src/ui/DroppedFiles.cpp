/*
 * Turns the text of a drag and drop into a list of local paths, one line at a time. Lines that are
 * empty, comments or not local are skipped without stopping the rest, so the result can be shorter
 * than the input or empty.
 */
#include "ui/DroppedFiles.h"

namespace vorlakine {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A '%' without two hex digits stands for itself, as desktops write it.
std::string percentDecoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%20" gives 2 * 16 + 0 = 32, a space. The output is not scanned again, so "%2520"
            // becomes "%20".
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "file:///p", "file://localhost/p" and "file:/p" name the local file /p.
std::string localPathOf(const std::string& line)
{
    const std::string scheme = "file:";
    // A plain absolute path is returned undecoded, since a '%' in it is part of the name.
    if (line.compare(0, scheme.size(), scheme) != 0)
        return line[0] == '/' ? line : std::string();
    std::string rest = line.substr(scheme.size());
    if (rest.compare(0, 2, "//") == 0) {
        const std::string::size_type slash = rest.find('/', 2);
        // For "//localhost/p" the slash is at 11 and the host is the 9 characters from 2 on.
        // Another host means a remote file and gives an empty result.
        const std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        if (slash == std::string::npos || !(host.empty() || host == "localhost"))
            return std::string();
        rest = rest.substr(slash);
    }
    return rest.empty() || rest[0] != '/' ? std::string() : percentDecoded(rest);
}

} // namespace

std::vector<std::string> droppedPaths(const std::string& text)
{
    std::vector<std::string> paths;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Lines may end in CR LF, and the dropped text may carry a closing null byte.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\0'))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::string path = localPathOf(line);
        if (!path.empty())
            paths.push_back(path);
    }
    return paths;
}

} // namespace vorlakine
