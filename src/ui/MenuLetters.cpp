#include "ui/MenuLetters.h"

#include <cctype>
#include <set>

namespace vorlakine {

namespace {

// Only plain ASCII letters and digits are marked: the toolkit underlines one byte.
bool markable(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80;
}

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The position of the first '&' that is no ampersand of the text, or npos.
std::string::size_type markAt(const std::string& label)
{
    for (std::string::size_type i = 0; i < label.size(); ++i) {
        if (label[i] != '&')
            continue;
        if (i + 1 < label.size() && label[i + 1] == '&') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string::npos;
}

std::string unmarked(const std::string& label)
{
    const std::string::size_type at = markAt(label);
    return at == std::string::npos ? label : label.substr(0, at) + label.substr(at + 1);
}

// The first free letter of the label, starting a word if wordStart is set; skips "&&".
std::string::size_type freeLetter(const std::string& label, const std::set<char>& taken, bool wordStart)
{
    for (std::string::size_type i = 0; i < label.size(); ++i) {
        if (label[i] == '&') {
            ++i;
            continue;
        }
        const bool starts = i == 0 || !markable(label[i - 1]);
        if (markable(label[i]) && (!wordStart || starts) && taken.count(lower(label[i])) == 0)
            return i;
    }
    return std::string::npos;
}

} // namespace

char menuLetterOf(const std::string& label)
{
    const std::string::size_type at = markAt(label);
    return at == std::string::npos || at + 1 == label.size() || !markable(label[at + 1]) ? '\0'
                                                                                       : lower(label[at + 1]);
}

std::vector<std::string> withMenuLetters(const std::vector<std::string>& labels)
{
    std::vector<std::string> marked;
    std::set<char> taken;
    // The marks the labels bring come first, in order: the translator chose them.
    for (const std::string& label : labels) {
        const char letter = menuLetterOf(label);
        if (letter != '\0' && taken.insert(letter).second)
            marked.push_back(label);
        else
            marked.push_back(unmarked(label));
    }
    for (std::string& label : marked) {
        if (menuLetterOf(label) != '\0')
            continue;
        std::string::size_type at = freeLetter(label, taken, true);
        if (at == std::string::npos)
            at = freeLetter(label, taken, false);
        if (at == std::string::npos)
            continue;
        taken.insert(lower(label[at]));
        label.insert(at, 1, '&');
    }
    return marked;
}

} // namespace vorlakine
