#pragma once
// Shared by the application-frame tests: a private temporary directory per test,
// files written into it, and the environment variables a test changes put back.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorlakine {
namespace testing {

// A fresh directory under TMPDIR (or /tmp), never under HOME, removed with
// everything in it when the test ends.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorlakine-app-test-XXXXXX";
        std::vector<char> pattern(base.begin(), base.end());
        pattern.push_back('\0');
        if (mkdtemp(pattern.data()))
            path = pattern.data();
    }
    ~TemporaryDirectory()
    {
        if (!path.empty())
            std::system(("rm -rf '" + path + "'").c_str());
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // The directory as a prefix ending with '/'.
    std::string prefix() const { return path + "/"; }
    std::string path;
};

inline void makeDirectories(const std::string& path)
{
    std::system(("mkdir -p '" + path + "'").c_str());
}

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    file << content;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::in | std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline bool exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const std::string& name, const char* value) : name(name)
    {
        const char* old = std::getenv(name.c_str());
        hadValue = old != nullptr;
        if (old)
            oldValue = old;
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    ~ScopedEnvironment()
    {
        if (hadValue)
            setenv(name.c_str(), oldValue.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name;
    std::string oldValue;
    bool hadValue = false;
};

// Binary junk for robustness cases: every byte value, NULs and lone quotes included.
inline std::string binaryJunk()
{
    std::string junk;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b)
            junk += static_cast<char>((b * 37 + round * 11) & 0xff);
    return junk;
}

} // namespace testing
} // namespace vorlakine
