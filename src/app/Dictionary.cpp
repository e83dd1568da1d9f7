#include "app/Dictionary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>

#include "app/Config.h"
#include "app/LineReader.h"

namespace vorlakine {

Dictionary* Dictionary::current = nullptr;

namespace {

const char* const keyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
// Far longer than any entry of a language file; a longer line is skipped whole.
const size_t maxLanguageLine = 1 << 16;
// Far longer than any text the windows show; the toolkit and the X server fail on labels
// of many thousand characters, so a longer text is cut.
const size_t maxTextLength = 4096;

// The text cut to at most maxTextLength bytes, never inside a UTF-8 character.
std::string capped(std::string text)
{
    if (text.size() <= maxTextLength)
        return text;
    size_t cut = maxTextLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text;
}

bool inKeyAlphabet(char c)
{
    return c != '\0' && std::string(keyAlphabet).find(c) != std::string::npos;
}

bool readableFile(const std::string& path)
{
    struct stat info;
    return access(path.c_str(), R_OK) == 0 && stat(path.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

// A locale or language names a file of the language directory only when it is a
// plain file name; LANG must not lead the loader elsewhere.
bool plainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string withNewlines(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// The quoted text of a language-file line, and where its opening quote is.
struct QuotedText {
    size_t openingQuote = std::string::npos;
    std::string text;
};

QuotedText quotedText(const std::string& line)
{
    QuotedText quoted;
    quoted.openingQuote = line.find('"');
    if (quoted.openingQuote == std::string::npos || quoted.openingQuote + 1 >= line.size())
        return quoted;
    const size_t start = quoted.openingQuote + 1;
    size_t end = start;
    while (end < line.size() && !(line[end] == '"' && line[end - 1] != '\\'))
        ++end;
    quoted.text = withNewlines(line.substr(start, end - start));
    return quoted;
}

// A key starts a line (after blanks): a key's name further on is part of a text.
std::string keyOf(const std::string& line, size_t openingQuote)
{
    size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    if (start < line.size() && !inKeyAlphabet(line[start]))
        return std::string();
    if (start + 1 >= line.size())
        return std::string();
    if (openingQuote != std::string::npos && openingQuote < start + 2)
        return std::string();
    size_t end = start;
    while (end < line.size() && inKeyAlphabet(line[end]))
        ++end;
    return line.substr(start, end - start);
}

// The placeholder number, or 0 (never an argument) when it does not fit.
size_t placeholderNumber(const std::string& digits)
{
    size_t n = 0;
    for (char d : digits) {
        const size_t digit = static_cast<size_t>(d - '0');
        if (n > (std::numeric_limits<size_t>::max() - digit) / 10)
            return 0;
        n = n * 10 + digit;
    }
    return n;
}

} // namespace

Dictionary::Dictionary(const Config& config) : texts(builtInTexts()), config(&config)
{
    const char* lang = std::getenv("LANG");
    // An empty LANG says no more than an unset one.
    locale = lang && *lang ? lang : "C";
    const size_t dot = locale.find('.');
    if (dot != std::string::npos)
        locale = locale.substr(0, dot);
    language = locale.substr(0, locale.find('_'));

    const std::string directory = config.getI18nPath();
    if (locale == "C" || directory.empty())
        return;
    if (locale != "en_US" && plainFileName(locale) && readableFile(directory + locale)) {
        loadFile(directory + locale);
        return;
    }
    if (language != "en" && plainFileName(language) && readableFile(directory + language))
        loadFile(directory + language);
}

std::string Dictionary::lookup(const std::string& key) const
{
    const auto found = texts.find(key);
    return found == texts.end() ? std::string() : found->second;
}

void Dictionary::loadFile(const std::string& path)
{
    LineReader file(path, maxLanguageLine);
    std::string currentKey, currentText;
    auto commit = [this](const std::string& key, const std::string& text) {
        const auto entry = texts.find(key);
        if (entry != texts.end())
            entry->second = capped(text);
    };
    std::string line;
    while (file.next(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const QuotedText quoted = quotedText(line);
        const std::string key = keyOf(line, quoted.openingQuote);
        if (key.empty()) {
            // Continuations beyond the cap add nothing but memory.
            if (currentText.size() <= maxTextLength)
                currentText += quoted.text;
            continue;
        }
        if (!currentKey.empty() && currentKey != key && !currentText.empty())
            commit(currentKey, currentText);
        currentKey = key;
        currentText = quoted.text;
    }
    if (!currentKey.empty() && !currentText.empty())
        commit(currentKey, currentText);
}

std::string Dictionary::substitute(const std::string& text, const std::vector<std::string>& args)
{
    std::string output;
    std::string digits;
    bool afterHash = false;
    for (char c : text) {
        if (!afterHash) {
            if (c == '#')
                afterHash = true;
            else
                output += c;
            continue;
        }
        if (c >= '0' && c <= '9') {
            digits += c;
            continue;
        }
        if (c == ';') {
            const size_t n = placeholderNumber(digits);
            if (n >= 1 && n <= args.size())
                output += args[n - 1];
            else
                output += '#' + digits + ';';
        } else if (c == '#' && digits.empty()) {
            output += '#';
        } else {
            output += '#' + digits + c;
        }
        digits.clear();
        afterHash = false;
    }
    return output;
}

std::string Dictionary::manualPath() const
{
    const std::string directory = config->getDocPath();
    if (directory.empty())
        return std::string();
    for (const std::string& l : {language, std::string("en")}) {
        if (!plainFileName(l))
            continue;
        const std::string path = directory + "html/" + l + "/UserManual-" + l + ".html";
        if (readableFile(path))
            return path;
    }
    return std::string();
}

std::string translate(const std::string& key)
{
    if (!Dictionary::current)
        return "!STATIC!";
    const std::string text = Dictionary::current->lookup(key);
    return text.empty() ? key : text;
}

} // namespace vorlakine
