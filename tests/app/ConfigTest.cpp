#include <gtest/gtest.h>

#include "AppTesting.h"
#include "app/Config.h"
#include "app/Platform.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>

using namespace vorlakine;
using namespace vorlakine::testing;

namespace {

// A fresh home and an installation laid out as the build tree lays it out.
class ConfigTest : public ::testing::Test {
protected:
    ConfigTest()
        : home(root.prefix() + "home"), install(root.prefix() + "inst/"),
          executable(install + "Vorlakine.app/Contents/MacOS/Vorlakine"),
          i18n(install + "Vorlakine.app/Contents/Resources/i18n/"), doc(install + "doc/"),
          models(install + "models/"), homeVariable("HOME", home.c_str())
    {
        makeDirectories(home);
        makeDirectories(install + "Vorlakine.app/Contents/MacOS");
        makeDirectories(i18n);
        makeDirectories(doc);
        makeDirectories(models);
    }

    std::string rcPath() const { return home + "/.vorlakine/vorlakine.rc"; }
    void writeRc(const std::string& content) const
    {
        makeDirectories(home + "/.vorlakine");
        writeFile(rcPath(), content);
    }
    std::string savedRc(const Config& config) const
    {
        config.save();
        return readFile(rcPath());
    }

    TemporaryDirectory root;
    const std::string home, install, executable, i18n, doc, models;
    ScopedEnvironment homeVariable;
};

TEST_F(ConfigTest, FirstStartFindsTheInstallationAndWritesEveryKeyInOrder)
{
    Config config("Vorlakine", executable);
    EXPECT_EQ(config.getSeparator(), '/');
    EXPECT_EQ(config.getI18nPath(), i18n);
    EXPECT_EQ(config.getDocPath(), doc);
    EXPECT_EQ(config.getOpenPath(), models);
    EXPECT_EQ(config.getSavePath(), home + "/");
    EXPECT_TRUE(exists(home + "/.vorlakine"));
    EXPECT_FALSE(exists(rcPath())) << "nothing is written before save()";

    EXPECT_EQ(savedRc(config), "INSTALL_PATH " + install + "\nI18N_PATH " + i18n + "\nDOC_PATH " +
                                   doc + "\nOPEN_PATH " + models + "\nSAVE_PATH " + home + "/\n");
}

TEST_F(ConfigTest, SettingsSurviveARestartThroughTheRcFile)
{
    const std::string opened = root.prefix() + "opened/";
    const std::string saved = root.prefix() + "saved/";
    makeDirectories(opened);
    makeDirectories(saved);
    {
        Config config("Vorlakine", executable);
        config.setOpenPath(opened);
        config.setSavePath(saved);
        config.save();
    }
    Config restarted("Vorlakine", executable);
    EXPECT_EQ(restarted.getOpenPath(), opened);
    EXPECT_EQ(restarted.getSavePath(), saved);
}

// The installation's own directories win over stored ones; stored ones fill in
// where the installation lacks a directory.
TEST_F(ConfigTest, StoredLanguageAndManualDirectoriesOnlyFillGaps)
{
    const std::string storedI18n = root.prefix() + "my-i18n/";
    const std::string storedDoc = root.prefix() + "my-doc/";
    makeDirectories(storedI18n);
    makeDirectories(storedDoc);
    writeRc("I18N_PATH " + storedI18n + "\nDOC_PATH " + storedDoc + "\n");
    {
        Config config("Vorlakine", executable);
        EXPECT_EQ(config.getI18nPath(), i18n);
        EXPECT_EQ(config.getDocPath(), doc);
    }
    std::system(("rm -rf '" + doc + "'").c_str());
    writeRc("I18N_PATH " + storedI18n + "\nDOC_PATH " + storedDoc + "\n");
    Config config("Vorlakine", executable);
    EXPECT_EQ(config.getI18nPath(), i18n);
    EXPECT_EQ(config.getDocPath(), storedDoc);
}

struct RcCase {
    const char* name;
    std::string rcLines;     // "@" stands for the test's root directory prefix
    std::string openPath;    // expected, same notation
    std::string savePath;
};

void PrintTo(const RcCase& rcCase, std::ostream* os)
{
    *os << rcCase.name;
}

std::string expand(std::string text, const std::string& root)
{
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + root.size()))
        text.replace(at, 1, root);
    return text;
}

class RcLineTest : public ConfigTest, public ::testing::WithParamInterface<RcCase> {};

TEST_P(RcLineTest, SettingsFollowTheRcLines)
{
    makeDirectories(root.prefix() + "open/");
    makeDirectories(root.prefix() + "save/OPEN_PATH");
    writeRc(expand(GetParam().rcLines, root.prefix()));
    Config config("Vorlakine", executable);
    EXPECT_EQ(config.getOpenPath(), expand(GetParam().openPath, root.prefix()));
    EXPECT_EQ(config.getSavePath(), expand(GetParam().savePath, root.prefix()));
    EXPECT_EQ(config.getI18nPath(), i18n);
}

const std::string defaultSave = "@home/";
const std::string defaultOpen = "@inst/models/";

INSTANTIATE_TEST_SUITE_P(
    Lines, RcLineTest,
    ::testing::Values(
        RcCase{"ExistingOpenDirectory", "OPEN_PATH @open/\n", "@open/", defaultSave},
        RcCase{"MissingOpenDirectoryFallsBackToModels", "OPEN_PATH @gone/\n", defaultOpen, defaultSave},
        RcCase{"KeyWithoutValue", "OPEN_PATH\n", defaultOpen, defaultSave},
        RcCase{"KeyAndBlankOnly", "OPEN_PATH \n", defaultOpen, defaultSave},
        RcCase{"ValueNamingAnotherKey", "SAVE_PATH @save/OPEN_PATH\n", defaultOpen, "@save/OPEN_PATH"},
        RcCase{"KeyInsideTheLineIsNoKey", "junk OPEN_PATH @open/\n", defaultOpen, defaultSave},
        RcCase{"KeyInsideAValueIsNoKey", "SAVE_PATH @save/ OPEN_PATH @open/\n", defaultOpen, defaultSave},
        RcCase{"OtherSeparatorCharacter", "OPEN_PATH=@open/\n", "@open/", defaultSave},
        RcCase{"LastLineWithoutNewline", "SAVE_PATH @save/", defaultOpen, "@save/"},
        RcCase{"UnknownLinesIgnored", "# comment\nFOO_PATH @open/\n\nSAVE_PATH @save/\n", defaultOpen, "@save/"},
        RcCase{"LaterLineWins", "OPEN_PATH @open/\nOPEN_PATH @save/\n", "@save/", defaultSave},
        RcCase{"BinaryJunkAroundALine", binaryJunk() + "\nOPEN_PATH @open/\n" + binaryJunk(), "@open/", defaultSave},
        RcCase{"ValueWithANulByte", std::string("OPEN_PATH @open/\0x\n", 19), defaultOpen, defaultSave},
        RcCase{"MegabyteLine", std::string(1 << 20, 'x') + "\nSAVE_PATH @save/\n", defaultOpen, "@save/"},
        RcCase{"OverlongLineIsSkippedWhole", "SAVE_PATH @save/" + std::string(1 << 20, 'x') + "\nOPEN_PATH @open/\n",
               "@open/", defaultSave},
        RcCase{"MegabyteValue", "OPEN_PATH " + std::string(1 << 20, 'y') + "\n", defaultOpen, defaultSave}),
    [](const ::testing::TestParamInfo<RcCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, StoredInstallPathIsReplacedByTheExecutablesLocation)
{
    const std::string elsewhere = root.prefix() + "elsewhere/";
    makeDirectories(elsewhere);
    writeRc("INSTALL_PATH " + elsewhere + "\n");
    Config config("Vorlakine", executable);
    EXPECT_EQ(savedRc(config).rfind("INSTALL_PATH " + install + "\n", 0), 0u);
}

TEST_F(ConfigTest, VanishedPathsAreLeftOutOfTheRcFile)
{
    const std::string opened = root.prefix() + "opened/";
    makeDirectories(opened);
    Config config("Vorlakine", executable);
    config.setOpenPath(opened);
    config.setSavePath("");
    std::system(("rm -rf '" + opened + "'").c_str());
    const std::string rc = savedRc(config);
    EXPECT_EQ(rc.find("OPEN_PATH"), std::string::npos);
    EXPECT_EQ(rc.find("SAVE_PATH"), std::string::npos);
    EXPECT_NE(rc.find("DOC_PATH " + doc + "\n"), std::string::npos);
}

// An executable outside any bundle is its own "installation directory", so no
// derived directory exists; only the rc file and the home directory remain.
TEST_F(ConfigTest, ExecutableOutsideABundle)
{
    const std::string loose = root.prefix() + "bin/vorlakine";
    makeDirectories(root.prefix() + "bin");
    writeFile(loose, "");
    Config config("vorlakine", loose);
    EXPECT_EQ(config.getI18nPath(), "");
    EXPECT_EQ(config.getDocPath(), "");
    EXPECT_EQ(config.getOpenPath(), "");
    EXPECT_EQ(config.getSavePath(), home + "/");
    EXPECT_EQ(savedRc(config), "INSTALL_PATH " + loose + "\nSAVE_PATH " + home + "/\n");
}

// An unknown executable path (for one too long for the system query) must not make
// the installation's directories relative to the working directory.
TEST_F(ConfigTest, UnknownExecutablePathGivesNoInstallation)
{
    const TemporaryDirectory workingDirectory;
    makeDirectories(workingDirectory.prefix() + "models");
    makeDirectories(workingDirectory.prefix() + "doc");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(workingDirectory.path.c_str()), 0);
    Config config("Vorlakine", "");
    const std::string rc = savedRc(config);
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(config.getOpenPath(), "");
    EXPECT_EQ(config.getDocPath(), "");
    EXPECT_EQ(rc, "SAVE_PATH " + home + "/\n");
}

TEST_F(ConfigTest, RunningExecutableIsFoundWithoutHelp)
{
    Config config("ignored-program-path");
    // The test program lives outside any bundle: its own path is the installation.
    const std::string rc = savedRc(config);
    EXPECT_EQ(rc.rfind("INSTALL_PATH /", 0), 0u) << rc;
    EXPECT_NE(rc.find("app_ConfigTest\n"), std::string::npos) << rc;
}

// Where the rc file should be stands something else: the defaults apply, and
// save() leaves that thing alone.
TEST_F(ConfigTest, RcFileBlockedByADirectoryOrAPlainUserDirectory)
{
    struct Blocker {
        const char* name;
        std::string create;
    };
    for (const Blocker& blocker : {Blocker{"rc file is a directory", "mkdir -p '" + rcPath() + "'"},
                                   Blocker{"user directory is a file",
                                           "echo keep > '" + home + "/.vorlakine'"}}) {
        std::system(("rm -rf '" + home + "/.vorlakine'").c_str());
        std::system(blocker.create.c_str());
        Config config("Vorlakine", executable);
        EXPECT_EQ(config.getOpenPath(), models) << blocker.name;
        EXPECT_EQ(config.getSavePath(), home + "/") << blocker.name;
        config.save();
        struct stat info;
        ASSERT_EQ(stat((home + "/.vorlakine").c_str(), &info), 0) << blocker.name;
        if (S_ISREG(info.st_mode)) {
            EXPECT_EQ(readFile(home + "/.vorlakine"), "keep\n");
        } else {
            ASSERT_EQ(stat(rcPath().c_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode)) << blocker.name;
        }
    }
}

// A home that is missing or a plain file: no per-user directory can be made, the
// save directory is cleared, and save() quietly writes nothing.
class UnusableHomeTest : public ::testing::TestWithParam<bool> {};

TEST_P(UnusableHomeTest, StartsAndSavesWithoutAnything)
{
    TemporaryDirectory root;
    const std::string home = root.prefix() + "home";
    if (GetParam())
        writeFile(home, "a plain file");
    ScopedEnvironment homeVariable("HOME", home.c_str());
    Config config("Vorlakine", "");
    EXPECT_EQ(config.getSavePath(), "");
    EXPECT_EQ(config.getOpenPath(), "");
    config.save();
    EXPECT_EQ(exists(home), GetParam());
    EXPECT_FALSE(exists(home + "/.vorlakine"));
    if (GetParam()) {
        EXPECT_EQ(readFile(home), "a plain file");
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, UnusableHomeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PlainFile" : "Missing");
                         });

// A named pipe where the rc file should be: start-up does not wait for a writer, and save()
// leaves the pipe alone.
TEST_F(ConfigTest, ANamedPipeInPlaceOfTheRcFile)
{
    makeDirectories(home + "/.vorlakine");
    ASSERT_EQ(mkfifo(rcPath().c_str(), 0644), 0);
    Config config("Vorlakine", executable);
    EXPECT_EQ(config.getOpenPath(), models);
    config.save();
    struct stat info;
    ASSERT_EQ(lstat(rcPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A save that cannot be written whole (here: past the file size limit, in a child process)
// leaves the old rc file as it was and no temporary file beside it.
TEST_F(ConfigTest, AFailedSaveKeepsTheOldRcFile)
{
    const std::string old = "SAVE_PATH " + home + "/\n";
    writeRc(old);
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit none = {0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        Config config("Vorlakine", executable);
        config.setOpenPath(models);
        config.save();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(readFile(rcPath()), old);
    EXPECT_EQ(std::system(("test -z \"$(ls -A '" + home + "/.vorlakine' | grep -v '^vorlakine.rc$')\"").c_str()), 0)
        << "no temporary file is left";
    Config config("Vorlakine", executable);
    config.setOpenPath(models);
    config.save();
    EXPECT_NE(readFile(rcPath()).find("OPEN_PATH " + models + "\n"), std::string::npos);
}

// Without HOME (unset or empty) the home comes from the password database; without one there
// either, the settings stay in memory. Each case runs in a child process of its own, with a
// private environment and a password database that gives the child a home of its own or none.
std::string childHome;
std::string homeOfTheChild() { return childHome; }

// Runs check in a child process; its exit status, 0 when every check held.
int inChild(int (*check)())
{
    const pid_t child = fork();
    if (child == 0)
        _exit(check());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

int homeFromThePasswordDatabase()
{
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        if (value)
            setenv("HOME", value, 1);
        else
            unsetenv("HOME");
        setHomeLookup(&homeOfTheChild);
        Config config("Vorlakine", "");
        if (config.getSavePath() != childHome + "/")
            return 1;
        config.save();
        if (!exists(childHome + "/.vorlakine/vorlakine.rc"))
            return 2;
        if (readFile(childHome + "/.vorlakine/vorlakine.rc") != "SAVE_PATH " + childHome + "/\n")
            return 3;
        std::system(("rm -rf '" + childHome + "/.vorlakine'").c_str());
    }
    return 0;
}

int noHomeAnywhere()
{
    unsetenv("HOME");
    childHome.clear();
    setHomeLookup(&homeOfTheChild);
    const bool hadRootDirectory = exists("/.vorlakine");
    Config config("Vorlakine", "");
    if (!config.getSavePath().empty() || !config.getOpenPath().empty())
        return 1;
    config.setSavePath("/");
    config.save();
    if (!hadRootDirectory && exists("/.vorlakine"))
        return 2;
    return 0;
}

TEST(NoHomeTest, TheHomeComesFromThePasswordDatabase)
{
    TemporaryDirectory root;
    childHome = root.path;
    EXPECT_EQ(inChild(&homeFromThePasswordDatabase), 0);
}

TEST(NoHomeTest, WithoutAnyHomeTheSettingsStayInMemory)
{
    EXPECT_EQ(inChild(&noHomeAnywhere), 0);
}

TEST(NoHomeTest, ThePasswordDatabaseNamesTheUsersHome)
{
    const std::string home = passwordDatabaseHome();
    struct stat info;
    EXPECT_TRUE(home.empty() || (stat(home.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) << home;
}

TEST_F(ConfigTest, RecentFilesSurviveARestartNewestFirstAndAtMostEight)
{
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back(root.prefix() + "m" + std::to_string(i) + ".vkn");
        writeFile(files.back(), "# VKN model\n");
    }
    {
        Config config("Vorlakine", executable);
        for (const std::string& file : files)
            config.addRecentFile(file);
        config.addRecentFile(files[5]);   // opened again: moves to the front, once
        const std::vector<std::string> expected = {files[5], files[9], files[8], files[7],
                                                   files[6], files[4], files[3], files[2]};
        EXPECT_EQ(config.getRecentFiles(), expected);
        const std::string rc = savedRc(config);
        EXPECT_NE(rc.find("SAVE_PATH " + home + "/\nRECENT_FILE " + files[5] + "\nRECENT_FILE " + files[9] + "\n"),
                  std::string::npos)
            << rc;
    }
    Config restarted("Vorlakine", executable);
    ASSERT_EQ(restarted.getRecentFiles().size(), 8u);
    EXPECT_EQ(restarted.getRecentFiles().front(), files[5]);
    EXPECT_EQ(restarted.getRecentFiles().back(), files[2]);
    EXPECT_EQ(restarted.getOpenPath(), models) << "the other settings are read as before";
}

// A damaged line, a vanished file, a repeated one and a key in the middle of a line are
// passed over; the lines around them still count.
TEST_F(ConfigTest, DamagedRecentFileLinesArePassedOver)
{
    const std::string a = root.prefix() + "a.vknp", b = root.prefix() + "b.vkn";
    writeFile(a, "x");
    writeFile(b, "x");
    writeRc("RECENT_FILE " + a + "\nRECENT_FILE\nRECENT_FILE " + root.prefix() + "gone.vkn\n" +
            std::string("RECENT_FILE ") + '\0' + "x\nRECENT_FILE " + a + "\nX RECENT_FILE " + b +
            "\nRECENT_FILE " + b + "\n");
    Config config("Vorlakine", executable);
    EXPECT_EQ(config.getRecentFiles(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(config.getSavePath(), home + "/");
}

} // namespace

namespace {

// The rc file is replaced as a model file is (one function serves both), but it is the user's
// own: a link to it stays a link, and neither a read-only rc file nor one with other names
// stops the settings from being kept.
TEST_F(ConfigTest, SavingKeepsLinksAndReplacesProtectedRcFiles)
{
    struct Protection {
        const char* name;
        std::function<void(const std::string& rc, const std::string& elsewhere)> make;
    };
    const Protection cases[] = {
        {"link to a file elsewhere",
         [](const std::string& rc, const std::string& elsewhere) {
             writeFile(elsewhere, "SAVE_PATH /\n");
             ASSERT_EQ(symlink(elsewhere.c_str(), rc.c_str()), 0);
         }},
        {"dangling link", [](const std::string& rc, const std::string& elsewhere) {
             ASSERT_EQ(symlink(elsewhere.c_str(), rc.c_str()), 0);
         }},
        {"read-only", [](const std::string& rc, const std::string&) {
             writeFile(rc, "SAVE_PATH /\n");
             ASSERT_EQ(chmod(rc.c_str(), 0444), 0);
         }},
        {"hard-linked", [](const std::string& rc, const std::string& elsewhere) {
             writeFile(rc, "SAVE_PATH /\n");
             ASSERT_EQ(link(rc.c_str(), elsewhere.c_str()), 0);
         }},
    };
    for (const Protection& c : cases) {
        SCOPED_TRACE(c.name);
        std::system(("rm -rf '" + home + "/.vorlakine' '" + root.prefix() + "elsewhere.rc'").c_str());
        makeDirectories(home + "/.vorlakine");
        const std::string elsewhere = root.prefix() + "elsewhere.rc";
        c.make(rcPath(), elsewhere);
        Config config("Vorlakine", executable);
        config.setOpenPath(models);
        config.save();
        EXPECT_NE(readFile(rcPath()).find("OPEN_PATH " + models + "\n"), std::string::npos);
        struct stat info;
        ASSERT_EQ(lstat(rcPath().c_str(), &info), 0);
        const bool linked = std::string(c.name).find("link") != std::string::npos &&
                            std::string(c.name) != "hard-linked";
        EXPECT_EQ(S_ISLNK(info.st_mode), linked);
        EXPECT_EQ(std::system(("test -z \"$(ls -A '" + home + "/.vorlakine' | grep -v '^vorlakine.rc$')\"").c_str()), 0)
            << "no temporary file is left";
    }
}

} // namespace
