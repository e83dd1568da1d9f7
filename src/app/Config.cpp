#include "app/Config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/LineReader.h"
#include "app/PathPrefix.h"
#include "app/Platform.h"

namespace vorlakine {

namespace {

const char* const userDirectoryName = ".vorlakine";
const char* const rcFileName = "vorlakine.rc";
const std::string bundleName = std::string("Vorlakine") + ".app";
// Far longer than any path a setting can name; a longer line is no setting and is skipped.
const size_t maxRcLine = 16384;

bool exists(const std::string& path)
{
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

bool readable(const std::string& path)
{
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}

// A path read from a file may hold bytes no path can hold; such a value is
// treated as naming nothing.
bool holdsNul(const std::string& path)
{
    return path.find('\0') != std::string::npos;
}

} // namespace

const char* const Config::keys[5] = {"INSTALL_PATH", "I18N_PATH", "DOC_PATH", "OPEN_PATH",
                                     "SAVE_PATH"};

const char* const Config::recentKey = "RECENT_FILE";

void Config::addRecentFile(const std::string& path)
{
    if (path.empty() || holdsNul(path))
        return;
    std::vector<std::string> files{path};
    for (const std::string& file : recentFiles)
        if (file != path && files.size() < maxRecentFiles)
            files.push_back(file);
    recentFiles = std::move(files);
}

Config::Config(const std::string& programPath) : Config(programPath, executablePath()) {}

Config::Config(const std::string& programPath, const std::string& executablePath)
    : programPath(programPath)
{
    setUp(executablePath);
}

void Config::setUp(const std::string& executablePath)
{
    // Without a home the settings live in memory only: nothing is read or written.
    homePath = userHome();
    if (homePath.empty()) {
        completePaths(executablePath);
        return;
    }
    const std::string userDirectory = homePath + separator + userDirectoryName;
    if (!exists(userDirectory))
        mkdir(userDirectory.c_str(), 0755);
    rcPath = userDirectory + separator + rcFileName;
    if (readable(rcPath))
        readRcFile(executablePath);
    else
        completePaths(executablePath);
}

std::string* Config::settingOf(int keyIndex)
{
    std::string* settings[5] = {&installPath, &i18nPath, &docPath, &openPath, &savePath};
    return settings[keyIndex];
}

const std::string* Config::settingOf(int keyIndex) const
{
    return const_cast<Config*>(this)->settingOf(keyIndex);
}

void Config::readRcFile(const std::string& executablePath)
{
    LineReader rc(rcPath, maxRcLine);
    std::string line;
    const std::string recentPrefix = std::string(recentKey) + ' ';
    while (rc.next(line)) {
        if (line.compare(0, recentPrefix.size(), recentPrefix) == 0) {
            takeRecentFile(line.substr(recentPrefix.size()));
            continue;
        }
        for (int k = 0; k < 5; ++k)
            if (takeSetting(line, keys[k], *settingOf(k)))
                break;
    }
    completePaths(executablePath);
}

// A line of the file that names nothing readable, or a file already listed, is passed over.
void Config::takeRecentFile(const std::string& path)
{
    if (recentFiles.size() >= maxRecentFiles || holdsNul(path) || !readable(path))
        return;
    for (const std::string& file : recentFiles)
        if (file == path)
            return;
    recentFiles.push_back(path);
}

bool Config::takeSetting(const std::string& line, const std::string& key, std::string& setting)
{
    // Only at the start of a line: a key's name inside another setting's value is no key.
    if (line.compare(0, key.size(), key) != 0)
        return false;
    const size_t at = 0;
    // The key is followed by one separating character, normally a blank.
    const size_t valueStart = at + key.size() + 1;
    setting = valueStart < line.size() ? line.substr(valueStart) : std::string();
    if (!holdsNul(setting) && exists(setting))
        return true;
    setting.clear();
    return false;
}

void Config::completePaths(const std::string& executablePath)
{
    const size_t bundleAt = executablePath.rfind(bundleName);
    installPath = bundleAt == std::string::npos ? executablePath : executablePath.substr(0, bundleAt);

    // Only a known installation can offer its own directories; an empty one would
    // make them relative to the working directory.
    if (!installPath.empty()) {
        const std::string i18n = installPath + bundleName + separator + "Contents" + separator +
                                 "Resources" + separator + "i18n" + separator;
        if (exists(i18n))
            i18nPath = i18n;
        const std::string doc = installPath + "doc" + separator;
        if (exists(doc))
            docPath = doc;
        if (openPath.empty())
            openPath = installPath + "models" + separator;
    }
    if (savePath.empty() && !homePath.empty())
        savePath = homePath + separator;
    if (!exists(openPath))
        openPath.clear();
    if (!exists(savePath))
        savePath.clear();
}

namespace {

bool writeAll(int fd, const std::string& text)
{
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = write(fd, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += static_cast<size_t>(step);
    }
    return true;
}

} // namespace

std::string Config::rcText() const
{
    std::string text;
    for (int k = 0; k < 5; ++k) {
        const std::string& value = *settingOf(k);
        if (!holdsNul(value) && exists(value))
            text += std::string(keys[k]) + ' ' + value + '\n';
    }
    for (const std::string& file : recentFiles)
        if (!holdsNul(file) && file.find('\n') == std::string::npos && exists(file))
            text += std::string(recentKey) + ' ' + file + '\n';
    return text;
}

void Config::save() const
{
    if (rcPath.empty())
        return;
    // As a model is saved, so that a kill or a full disk leaves the old settings; the user's
    // own rc file is replaced whatever its permissions and links say, as it always was.
    const std::string text = rcText();
    replaceFile(
        rcPath, [&text](int fd) { return writeAll(fd, text) ? 0 : errno ? errno : EIO; },
        ReplaceConsent{true, true});
}

} // namespace vorlakine
