// Starts the program itself, as a user would from a shell, and closes its windows
// the way a window manager does.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "AppTesting.h"
#include "app/Config.h"
#include "app/Dictionary.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

using namespace vorlakine;
using namespace vorlakine::testing;

namespace {

const std::string program = VORLAKINE_BINARY_DIR "/Vorlakine.app/Contents/MacOS/Vorlakine";
const std::string installation = VORLAKINE_BINARY_DIR "/";

// Windows of other programs on the same server may vanish between listing them and
// asking for their properties; such errors only mean "not ours".
int ignoreVanishedWindows(Display*, XErrorEvent*) { return 0; }

struct ProgramWindow {
    Window id;
    std::string title;
    int width, height;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(exists(program)) << "build the program first: " << program;
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server (run under scripts/with-xvfb.sh)";
        XSetErrorHandler(ignoreVanishedWindows);
    }
    void TearDown() override
    {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (display)
            XCloseDisplay(display);
    }

    // Runs the program with the arguments and an environment of the test's own.
    void start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
    {
        std::vector<std::string> argvStorage = {program};
        argvStorage.insert(argvStorage.end(), arguments.begin(), arguments.end());
        std::vector<std::string> envStorage = environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            // XDG_CACHE_HOME keeps Mesa's shader cache in the test's home.
            if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("PATH=", 0) == 0 ||
                entry.rfind("LSAN_OPTIONS=", 0) == 0 || entry.rfind("UBSAN_OPTIONS=", 0) == 0 ||
                entry.rfind("XDG_CACHE_HOME=", 0) == 0)
                envStorage.push_back(entry);
        }
        std::vector<char*> argv, envp;
        for (std::string& a : argvStorage)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        for (std::string& e : envStorage)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    }

    std::string property(Window window, const char* name, Atom type)
    {
        Atom actualType;
        int format;
        unsigned long count, remaining;
        unsigned char* data = nullptr;
        std::string value;
        if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False,
                               type, &actualType, &format, &count, &remaining, &data) == Success &&
            data) {
            // Xlib hands 32-bit items over as longs.
            const size_t itemSize = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
            value.assign(reinterpret_cast<char*>(data), count * itemSize);
            XFree(data);
        }
        return value;
    }

    // The child's mapped top-level windows.
    std::vector<ProgramWindow> windows()
    {
        std::vector<ProgramWindow> found;
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        XSync(display, False);
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
            return found;
        for (unsigned int i = 0; i < count; ++i) {
            const std::string pid = property(children[i], "_NET_WM_PID", XA_CARDINAL);
            if (pid.size() < sizeof(long) || *reinterpret_cast<const long*>(pid.data()) != child)
                continue;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            const std::string title =
                property(children[i], "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
            found.push_back({children[i], title, attributes.width, attributes.height});
        }
        if (children)
            XFree(children);
        return found;
    }

    std::vector<ProgramWindow> waitForWindows(size_t expected)
    {
        std::vector<ProgramWindow> found;
        for (int attempt = 0; attempt < 200; ++attempt) {
            found = windows();
            if (found.size() >= expected && stillRunning())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Titles are set once the model has loaded.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return windows();
    }

    bool stillRunning()
    {
        int status;
        return child > 0 && waitpid(child, &status, WNOHANG) == 0;
    }

    // Asks every window to close, as a window manager does, and waits for the end.
    int closeAllAndWait(const std::vector<ProgramWindow>& open)
    {
        const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        for (const ProgramWindow& window : open) {
            XEvent event = {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window.id;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window.id, False, NoEventMask, &event);
        }
        XFlush(display);
        for (int attempt = 0; attempt < 200; ++attempt) {
            int status;
            if (waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

    Display* display = nullptr;
    pid_t child = -1;
    TemporaryDirectory root;
};

TEST_F(StartupTest, NoArgumentsOpensOneEmptyWindowAndWritesTheRcFileAtTheEnd)
{
    const std::string home = root.prefix() + "home";
    makeDirectories(home);
    start({}, {"HOME=" + home});
    const auto open = waitForWindows(1);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, "No Space");
    EXPECT_FALSE(exists(home + "/.vorlakine/vorlakine.rc"));
    EXPECT_EQ(closeAllAndWait(open), 0);

    const std::string rc = readFile(home + "/.vorlakine/vorlakine.rc");
    EXPECT_EQ(rc.rfind("INSTALL_PATH " + installation + "\n", 0), 0u) << rc;
    EXPECT_NE(rc.find("I18N_PATH " + installation + "Vorlakine.app/Contents/Resources/i18n/\n"),
              std::string::npos) << rc;
    EXPECT_NE(rc.find("OPEN_PATH " + installation + "models/\n"), std::string::npos) << rc;
    EXPECT_NE(rc.find("SAVE_PATH " + home + "/\n"), std::string::npos) << rc;
}

TEST_F(StartupTest, EveryModelFileOpensAWindowOfItsOwnInArgumentOrder)
{
    const std::string binary = installation + "models/cube-euclidean.vknp";
    const std::string text = installation + "models/circle-mixed.vkn";
    ASSERT_TRUE(exists(binary) && exists(text)) << "the sample models are laid out by the build";
    start({binary, text, binary}, {"HOME=" + root.path});
    const auto open = waitForWindows(3);
    ASSERT_EQ(open.size(), 3u);
    // Each window is titled after its file, then its space.
    for (const ProgramWindow& window : open)
        EXPECT_TRUE(window.title.rfind("cube-euclidean.vknp \u2014 Space ", 0) == 0 ||
                    window.title.rfind("circle-mixed.vkn \u2014 Space ", 0) == 0)
            << window.title;
    EXPECT_NE(open[0].title, "No Space");
    EXPECT_EQ(closeAllAndWait(open), 0);
}

// Arguments that are neither model files nor toolkit options used to end the
// program with the toolkit's usage text; now they are ignored. A named model that is
// missing or holds no model gets an empty window that says why.
TEST_F(StartupTest, ForeignArgumentsAreIgnoredAndToolkitOptionsApplied)
{
    writeFile(root.prefix() + "model.vkn.bak", "backup");
    writeFile(root.prefix() + "junk.vkn", binaryJunk());
    start({"-geometry", "640x540+5+5", root.prefix() + "model.vkn.bak", root.prefix() + "missing.vkn",
           "--bogus", "-nosuchoption", "plain", root.prefix() + "junk.vkn"},
          {"HOME=" + root.path});
    const auto open = waitForWindows(4);
    EXPECT_TRUE(stillRunning());
    int mainWindows = 0, messages = 0, placed = 0;
    for (const ProgramWindow& window : open) {
        if (window.title == "No Space") {
            ++mainWindows;
            placed += window.width == 640 && window.height == 540;
        } else if (window.title == "Info") {
            ++messages;
        }
    }
    EXPECT_EQ(mainWindows, 2) << "a file holding no model leaves its window empty";
    EXPECT_EQ(placed, 1) << "the toolkit's geometry applies to the first window";
    EXPECT_EQ(messages, 2) << "each window says which file it could not open";
    EXPECT_EQ(closeAllAndWait(open), 0);
}

// A home that cannot hold the per-user directory, or none at all: the program
// starts, runs and ends as usual, without an rc file.
TEST_F(StartupTest, UnusableHomesDoNotStopTheProgram)
{
    writeFile(root.prefix() + "plain", "a plain file");
    for (const std::string& home : {root.prefix() + "missing", root.prefix() + "plain"}) {
        start({}, {"HOME=" + home});
        const auto open = waitForWindows(1);
        ASSERT_EQ(open.size(), 1u) << home;
        EXPECT_EQ(closeAllAndWait(open), 0) << home;
        EXPECT_FALSE(exists(home + "/.vorlakine")) << home;
    }
}

TEST_F(StartupTest, LanguageOfTheEnvironmentTitlesTheWindow)
{
    const std::string i18n = installation + "Vorlakine.app/Contents/Resources/i18n/";
    if (!exists(i18n + "de"))
        GTEST_SKIP() << "no German language file in the build tree";
    ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    ScopedEnvironment home("HOME", root.path.c_str());
    Config config(program, program);
    const Dictionary german(config);
    ASSERT_NE(german.lookup("SHELL_TITLE_DEFAULT"), "No Space");

    start({}, {"HOME=" + root.path, "LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8",
               "LOCPATH=" VORLAKINE_BINARY_DIR "/locale"});
    const auto open = waitForWindows(1);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, german.lookup("SHELL_TITLE_DEFAULT"));
    EXPECT_EQ(closeAllAndWait(open), 0);
}

} // namespace

namespace {

// A named pipe as the model on the command line, and as the rc file: the window comes up
// at once, with no model and a message that the pipe is no model file, and the pipe stays
// a pipe.
TEST_F(StartupTest, NamedPipesNeitherHoldTheStartNorAreReplaced)
{
    const std::string home = root.prefix() + "home";
    makeDirectories(home + "/.vorlakine");
    const std::string rc = home + "/.vorlakine/vorlakine.rc";
    const std::string model = root.prefix() + "pipe.vknp";
    ASSERT_EQ(mkfifo(rc.c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(model.c_str(), 0644), 0);
    start({model}, {"HOME=" + home});
    const auto open = waitForWindows(2);
    ASSERT_EQ(open.size(), 2u);
    const bool mainWindowEmpty = open[0].title == "No Space" || open[1].title == "No Space";
    EXPECT_TRUE(mainWindowEmpty) << open[0].title << " / " << open[1].title;
    EXPECT_EQ(closeAllAndWait(open), 0);
    struct stat info;
    ASSERT_EQ(lstat(rc.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Past the file size limit the rc file cannot be written at the end: the program ends as
// usual instead of being killed, and the old rc file stays whole.
TEST_F(StartupTest, TheFileSizeLimitDoesNotKillTheProgram)
{
    const std::string home = root.prefix() + "home";
    makeDirectories(home + "/.vorlakine");
    const std::string rc = home + "/.vorlakine/vorlakine.rc";
    const std::string old = "SAVE_PATH " + home + "/\n";
    writeFile(rc, old);
    start({}, {"HOME=" + home});
    const struct rlimit none = {0, 0};
    ASSERT_EQ(prlimit(child, RLIMIT_FSIZE, &none, nullptr), 0);
    const auto open = waitForWindows(1);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(closeAllAndWait(open), 0) << "128 + " << SIGXFSZ << " would be the signal";
    EXPECT_EQ(readFile(rc), old);
    EXPECT_EQ(std::system(("test -z \"$(ls -A '" + home + "/.vorlakine' | grep -v '^vorlakine.rc$')\"").c_str()), 0)
        << "no temporary file is left";
}

} // namespace
