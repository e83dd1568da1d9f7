#pragma once
// Where the program is installed and where the user's files are, kept in the
// per-user rc file ~/.vorlakine/vorlakine.rc.

#include <string>
#include <vector>

namespace vorlakine {

class Config {
public:
    // Locates the installation from the running executable and reads (or plans to
    // create) the rc file. Never fails.
    explicit Config(const std::string& programPath);
    // The same with the executable's full path given: an empty path stands for an
    // executable whose location could not be found.
    Config(const std::string& programPath, const std::string& executablePath);

    char getSeparator() const { return separator; }

    std::string getI18nPath() const { return i18nPath; }
    std::string getDocPath() const { return docPath; }
    std::string getOpenPath() const { return openPath; }
    std::string getSavePath() const { return savePath; }

    // The model files opened or saved last, newest first, at most maxRecentFiles.
    const std::vector<std::string>& getRecentFiles() const { return recentFiles; }
    // Puts path first, once.
    void addRecentFile(const std::string& path);
    static constexpr std::size_t maxRecentFiles = 8;
    // One line per file; the name holds none of the five keys, which an older reader
    // finds anywhere in a line.
    static const char* const recentKey;

    // Nothing reaches the disk before save().
    void setI18nPath(const std::string& path) { i18nPath = path; }
    void setDocPath(const std::string& path) { docPath = path; }
    void setOpenPath(const std::string& path) { openPath = path; }
    void setSavePath(const std::string& path) { savePath = path; }

    // Rewrites the rc file with every setting that still names something existing, through
    // a temporary file renamed over it. Failures are ignored and leave the old rc file: the
    // settings are only a convenience. Without a home nothing is written.
    void save() const;
    // What save() writes.
    std::string rcText() const;

    // The rc keys, in the order of reading and writing.
    static const char* const keys[5];

private:
    void setUp(const std::string& executablePath);
    void readRcFile(const std::string& executablePath);
    void takeRecentFile(const std::string& path);
    bool takeSetting(const std::string& line, const std::string& key, std::string& setting);
    void completePaths(const std::string& executablePath);
    std::string* settingOf(int keyIndex);
    const std::string* settingOf(int keyIndex) const;

    char separator = '/';
    std::string programPath;
    std::string installPath;
    std::string homePath;
    std::string rcPath;
    std::string i18nPath;
    std::string docPath;
    std::string openPath;
    std::string savePath;
    std::vector<std::string> recentFiles;
};

} // namespace vorlakine
