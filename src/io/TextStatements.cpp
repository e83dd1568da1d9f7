#include "io/TextStatements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorlakine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isNameCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// Reading a statement in the manner of a C stream: blanks before a word or a value are skipped.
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
    // The next blank-separated word.
    std::string_view word() {
        skipBlanks();
        const std::size_t start = position;
        while (position < text.size() && !isBlank(text[position])) ++position;
        return text.substr(start, position - start);
    }
    // Whether the next blank-separated word is word; taken only when it is.
    bool takeWord(std::string_view word) {
        skipBlanks();
        const std::size_t end = position + word.size();
        if (text.compare(position, word.size(), word) != 0 || (end < text.size() && !isBlank(text[end]))) return false;
        position = end;
        return true;
    }
    // The next word of name characters, taken only when a blank or the end follows it.
    std::string_view nameWord() {
        skipBlanks();
        std::size_t end = position;
        while (end < text.size() && isNameCharacter(text[end])) ++end;
        if (end == position || (end < text.size() && !isBlank(text[end]))) return {};
        std::swap(position, end);
        return text.substr(end, position - end);
    }
    // The next non-blank character, consumed; 0 at the end.
    char nextCharacter() { return atEnd() ? '\0' : text[position++]; }
    // As std::from_chars reads an int, after an optional '+': no blanks inside, and false
    // beyond the range of an int.
    bool readInt(int& value) {
        skipBlanks();
        const char* p = text.data() + position;
        const char* last = text.data() + text.size();
        if (p != last && *p == '+' && (++p == last || *p == '-')) return false;
        const auto result = std::from_chars(p, last, value);
        if (result.ec != std::errc()) return false;
        position = static_cast<std::size_t>(result.ptr - text.data());
        return true;
    }
    bool readDouble(double& value) {
        skipBlanks();
        const std::size_t used = readNumber(text.substr(position), value);
        position += used;
        return used > 0;
    }
};

bool isNameWord(std::string_view word) { return std::all_of(word.begin(), word.end(), isNameCharacter); }

// The shape shared by the Space, Point and Colour statements: fixed words, then a word that
// opens with `open`, and the statement's first `close` as its very last character. Gives the
// text between the first `open` and that `close`, and the word in the place of a name.
bool enclosedValues(std::string_view statement, std::string_view first, char open, char close,
                    std::string_view& inner, std::string_view* name = nullptr) {
    Cursor cursor{statement};
    if (!cursor.takeWord(first)) return false;
    if (name) *name = cursor.word();
    if (!cursor.takeWord("=") || cursor.atEnd() || statement[cursor.position] != open) return false;
    const std::size_t end = statement.size() - 1;
    if (statement[end] != close || std::memchr(statement.data(), close, end)) return false;
    // The first `open` lies in the name word or opens the values.
    inner = statement.substr(statement.find(open) + 1);
    inner.remove_suffix(1);
    return true;
}

}  // namespace

std::string_view trimBlanks(std::string_view statement) {
    Cursor cursor{statement};
    cursor.skipBlanks();
    std::size_t end = statement.size();
    while (end > cursor.position && isBlank(statement[end - 1])) --end;
    return statement.substr(cursor.position, end - cursor.position);
}

std::string_view secondWord(std::string_view statement) {
    Cursor cursor{statement};
    cursor.word();
    return cursor.word();
}

const char* findStatementStop(const char* first, const char* last) {
#if defined(__SSE2__)
    // Sixteen bytes at a time while none of them can end the statement.
    const __m128i lineEnd = _mm_set1_epi8('\n'), semicolon = _mm_set1_epi8(';');
    const __m128i carriageReturn = _mm_set1_epi8('\r'), hash = _mm_set1_epi8('#');
    while (last - first >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lineEnd), _mm_cmpeq_epi8(bytes, semicolon)),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, hash)));
        const int mask = _mm_movemask_epi8(stops);
        if (mask != 0) return first + __builtin_ctz(static_cast<unsigned>(mask));
        first += 16;
    }
#endif
    return std::find_if(first, last, [](char c) { return c == '\n' || c == ';' || c == '\r' || c == '#'; });
}

bool parseSpace(std::string_view statement, std::vector<int>& integers, std::size_t limit) {
    integers.clear();
    std::string_view inner;
    if (!enclosedValues(statement, "Space", '{', '}', inner)) return false;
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

bool parseNames(std::string_view statement, std::string& names) {
    names.clear();
    Cursor cursor{statement};
    cursor.word();
    for (std::string_view name = cursor.nameWord(); !name.empty(); name = cursor.nameWord()) names += name;
    return cursor.atEnd();
}

std::string parseNames(std::string_view statement) {
    std::string names;
    parseNames(statement, names);
    return names;
}

bool parsePoint(std::string_view statement, std::size_t count, std::vector<double>& values,
                std::string_view* name, bool* exact) {
    values.assign(count, 0.0);
    if (exact) *exact = false;
    std::string_view inner;
    std::string_view nameWord;
    if (!enclosedValues(statement, "Point", '(', ')', inner, &nameWord)) return false;
    // The word after the name is "=", which ends the names.
    if (name) *name = isNameWord(nameWord) ? nameWord : std::string_view();
    Cursor cursor{inner};
    bool asWritten = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && cursor.nextCharacter() != ':') {
            asWritten = false;
            continue;
        }
        if (!cursor.readDouble(values[i])) {
            values[i] = 0.0;
            asWritten = false;
            break;
        }
    }
    if (exact) *exact = asWritten && cursor.atEnd();
    return true;
}

bool parseColor(std::string_view statement, int rgba[4]) {
    std::string_view inner;
    if (!enclosedValues(statement, "RGBA", '(', ')', inner)) return false;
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

char* writeFixed(char* out, double value) {
#if defined(__SIZEOF_INT128__)
    // Coordinates as models hold them: the exact binary value times 10^6, rounded half to
    // even in integers, as printf rounds; the general conversion is left for the rest.
    if (std::isfinite(value) && std::fabs(value) < 1e12) {
        // |value| = mantissa / 2^shift exactly, from the fields of its IEEE 754 form;
        // |value| < 2^40, so shift > 0.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        const int biased = static_cast<int>((bits >> 52) & 0x7ff);
        std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
        if (biased != 0) mantissa |= std::uint64_t(1) << 52;
        const int shift = biased != 0 ? 1075 - biased : 1074;
        std::uint64_t millionths = 0;
        // mantissa * 10^6 < 2^73: from a shift of 74 on it is less than half a unit.
        if (shift < 74) {
            const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 1000000u;
            millionths = static_cast<std::uint64_t>(scaled >> shift);
            const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(millionths) << shift);
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
            if (rest > half || (rest == half && (millionths & 1) != 0)) ++millionths;
        }
        if (std::signbit(value)) *out++ = '-';
        out = std::to_chars(out, out + 20, millionths / 1000000u).ptr;
        *out++ = '.';
        std::uint64_t decimals = millionths % 1000000u;
        for (int i = 5; i >= 0; --i, decimals /= 10) out[i] = static_cast<char>('0' + decimals % 10);
        return out + 6;
    }
#endif
    return std::to_chars(out, out + maxFixedWidth, value, std::chars_format::fixed, 6).ptr;
}

void appendFixed(std::string& out, double value) {
    char buffer[maxFixedWidth];
    out.append(buffer, static_cast<std::size_t>(writeFixed(buffer, value) - buffer));
}

char* writeInt(char* out, int value) { return std::to_chars(out, out + 11, value).ptr; }

}  // namespace vorlakine
