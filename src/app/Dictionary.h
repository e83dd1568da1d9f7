#pragma once
// Every text the user sees, by key: built-in English texts, overridden by the
// language file that LANG chooses.

#include <map>
#include <string>
#include <vector>

namespace vorlakine {

class Config;

class Dictionary {
public:
    explicit Dictionary(const Config& config);

    // The text of a key, or the empty string for a key that is not built in.
    std::string lookup(const std::string& key) const;

    // The text with its placeholders "#1;", "#2;", ... filled from args (counting
    // from 1); "##" is a literal '#'. Placeholders without a matching argument are
    // copied as they stand.
    static std::string substitute(const std::string& text, const std::vector<std::string>& args);

    // The user manual in the user's language, else the English one, else empty.
    std::string manualPath() const;

    const std::string& getLanguage() const { return language; }
    const std::string& getLocale() const { return locale; }

    // Replaces the texts of built-in keys by the entries of a language file;
    // unknown keys, and entries with an empty text, are ignored.
    void loadFile(const std::string& path);

    // The built-in English texts.
    static const std::map<std::string, std::string>& builtInTexts();

    // The dictionary translate() reads; null until the first main window sets it.
    static Dictionary* current;

private:
    std::string language;
    std::string locale;
    std::map<std::string, std::string> texts;
    const Config* config;
};

// The text of a key through the current dictionary: "!STATIC!" while there is
// none, the key itself when the dictionary has no text for it.
std::string translate(const std::string& key);

} // namespace vorlakine
