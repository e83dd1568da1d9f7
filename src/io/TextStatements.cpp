#include "io/TextStatements.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace vorlakine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isNameCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The next blank-separated word at or after position; position moves past it.
std::string_view nextWord(std::string_view text, std::size_t& position) {
    while (position < text.size() && isBlank(text[position])) ++position;
    std::size_t start = position;
    while (position < text.size() && !isBlank(text[position])) ++position;
    return text.substr(start, position - start);
}

// The shape shared by the Space, Point and Colour statements: fixed words, then a word that
// opens with `open`, and the statement's first `close` as its very last character. Gives the
// text between the first `open` and that `close`.
bool enclosedValues(std::string_view statement, std::string_view first, bool nameWord,
                    char open, char close, std::string_view& inner) {
    std::size_t position = 0;
    if (nextWord(statement, position) != first) return false;
    if (nameWord) nextWord(statement, position);
    if (nextWord(statement, position) != "=") return false;
    std::string_view values = nextWord(statement, position);
    if (values.empty() || values.front() != open) return false;
    std::size_t end = statement.find(close);
    if (end == std::string_view::npos || end + 1 != statement.size()) return false;
    std::size_t begin = statement.find(open);
    if (begin >= end) return false;
    inner = statement.substr(begin + 1, end - begin - 1);
    return true;
}

// Reading in the manner of a C stream: blanks before a value are skipped.
struct Cursor {
    std::string_view text;
    std::size_t position = 0;

    void skipBlanks() {
        while (position < text.size() && isBlank(text[position])) ++position;
    }
    bool atEnd() {
        skipBlanks();
        return position >= text.size();
    }
    // The next non-blank character, consumed; 0 at the end.
    char nextCharacter() {
        if (atEnd()) return '\0';
        return text[position++];
    }
    bool readInt(int& value) {
        skipBlanks();
        std::size_t start = position;
        if (start < text.size() && text[start] == '+') ++start;
        const char* first = text.data() + start;
        const char* last = text.data() + text.size();
        auto result = std::from_chars(first, last, value);
        if (result.ec != std::errc() || (start > position && first[0] == '-')) return false;
        position = static_cast<std::size_t>(result.ptr - text.data());
        return true;
    }
    bool readDouble(double& value) {
        skipBlanks();
        std::size_t used = readNumber(text.substr(position), value);
        position += used;
        return used > 0;
    }
};

}  // namespace

std::string_view trimBlanks(std::string_view statement) {
    std::size_t begin = 0;
    std::size_t end = statement.size();
    while (begin < end && isBlank(statement[begin])) ++begin;
    while (end > begin && isBlank(statement[end - 1])) --end;
    return statement.substr(begin, end - begin);
}

bool beginsWith(std::string_view statement, std::string_view word) {
    return statement.substr(0, word.size()) == word;
}

bool parseSpace(std::string_view statement, std::vector<int>& integers, std::size_t limit) {
    integers.clear();
    std::string_view inner;
    if (!enclosedValues(statement, "Space", false, '{', '}', inner)) return false;
    Cursor cursor{inner};
    int value = 0;
    while (integers.size() <= limit && cursor.readInt(value)) {
        if (cursor.atEnd()) {
            integers.push_back(value);
            break;
        }
        if (cursor.nextCharacter() == ',') integers.push_back(value);
    }
    return true;
}

std::string parseNames(std::string_view statement) {
    std::string names;
    std::size_t position = 0;
    nextWord(statement, position);
    for (;;) {
        std::string_view word = nextWord(statement, position);
        if (word.empty()) break;
        bool nameWord = true;
        for (char c : word) nameWord = nameWord && isNameCharacter(c);
        if (!nameWord) break;
        names.append(word);
    }
    return names;
}

bool parsePoint(std::string_view statement, std::size_t count, std::vector<double>& values) {
    values.assign(count, 0.0);
    std::string_view inner;
    if (!enclosedValues(statement, "Point", true, '(', ')', inner)) return false;
    Cursor cursor{inner};
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && cursor.nextCharacter() != ':') continue;
        if (!cursor.readDouble(values[i])) {
            values[i] = 0.0;
            break;
        }
    }
    return true;
}

bool parseColor(std::string_view statement, int rgba[4]) {
    std::string_view inner;
    if (!enclosedValues(statement, "RGBA", false, '(', ')', inner)) return false;
    Cursor cursor{inner};
    int read[4];
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && cursor.nextCharacter() != ',') return false;
        if (!cursor.readInt(read[i])) return false;
    }
    for (int i = 0; i < 4; ++i) rgba[i] = read[i];
    return true;
}

std::size_t readNumber(std::string_view text, double& value) {
    std::size_t start = 0;
    if (!text.empty() && text[0] == '+') start = 1;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    if (start == 1 && first != last && *first == '-') return 0;
    double parsed = 0.0;
    auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: overflow and underflow as the C library rounds them.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        std::string digits(first, result.ptr);
        parsed = strtod_l(digits.c_str(), nullptr, cLocale);
    } else if (result.ec != std::errc()) {
        return 0;
    }
    value = parsed;
    return static_cast<std::size_t>(result.ptr - text.data());
}

void appendFixed(std::string& out, double value) {
    // The widest double in fixed notation with six decimals has 309 + 1 + 6 characters.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

}  // namespace vorlakine
