// Every test program runs with a home of its own. The test launcher gives each process a fresh
// one; a test program started by hand would otherwise read and write the settings, recent files
// and saved models of the person running it. Such a run gets a fresh folder under the build's
// test homes before any test starts, removed again at exit.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const std::string testHomes = VORLAKINE_BINARY_DIR "/test-home/";

std::string& madeHome() {
    static std::string path;
    return path;
}

void removeMadeHome() {
    std::error_code ignored;
    std::filesystem::remove_all(madeHome(), ignored);
}

struct PrivateHome {
    PrivateHome() {
        const char* home = std::getenv("HOME");
        if (home && std::string(home).rfind(testHomes, 0) == 0) return;
        std::error_code ignored;
        std::filesystem::create_directories(testHomes, ignored);
        std::string pattern = testHomes + "manual.XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        madeHome() = pattern;
        setenv("HOME", pattern.c_str(), 1);
        // Mesa keeps its shader cache under the password database's home unless told otherwise.
        setenv("XDG_CACHE_HOME", (pattern + "/.cache").c_str(), 1);
        std::atexit(removeMadeHome);
    }
};

const PrivateHome privateHome;

}  // namespace
