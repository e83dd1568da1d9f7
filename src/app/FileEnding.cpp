#include "app/FileEnding.h"

namespace vorlakine {

namespace {

// The C library's tolower follows the locale; file endings must not.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

bool endsWithIgnoringCase(const std::string& text, const std::string& ending)
{
    if (text.size() < ending.size())
        return false;
    const std::string::size_type start = text.size() - ending.size();
    for (std::string::size_type i = 0; i < ending.size(); ++i)
        if (asciiLower(text[start + i]) != asciiLower(ending[i]))
            return false;
    return true;
}

} // namespace vorlakine
