#include "app/Config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/Platform.h"

namespace vorlakine {

namespace {

const char* const userDirectoryName = ".vorlakine";
const char* const rcFileName = "vorlakine.rc";
const std::string bundleName = std::string("Vorlakine") + ".app";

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

Config::Config(const std::string& programPath) : Config(programPath, executablePath()) {}

Config::Config(const std::string& programPath, const std::string& executablePath)
    : programPath(programPath)
{
    setUp(executablePath);
}

void Config::setUp(const std::string& executablePath)
{
    const char* home = std::getenv("HOME");
    homePath = home ? home : "";
    if (homePath.empty())
        homePath = "/";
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
    std::ifstream rc(rcPath);
    std::string line;
    while (rc && std::getline(rc, line)) {
        for (int k = 0; k < 5; ++k)
            if (takeSetting(line, keys[k], *settingOf(k)))
                break;
    }
    rc.close();
    completePaths(executablePath);
}

bool Config::takeSetting(const std::string& line, const std::string& key, std::string& setting)
{
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return false;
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
    if (savePath.empty()) {
        const char* home = std::getenv("HOME");
        savePath = std::string(home ? home : "") + separator;
    }
    if (!exists(openPath))
        openPath.clear();
    if (!exists(savePath))
        savePath.clear();
}

void Config::save() const
{
    std::ofstream rc(rcPath, std::ios::out | std::ios::trunc);
    if (!rc)
        return;
    for (int k = 0; k < 5; ++k) {
        const std::string& value = *settingOf(k);
        if (!holdsNul(value) && exists(value))
            rc << keys[k] << ' ' << value << '\n';
    }
    rc.flush();
}

} // namespace vorlakine
