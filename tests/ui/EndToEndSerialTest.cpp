// The real program, started as a user would start it, under the test's X server:
// its window title, the model's colours on the screen, a drag that moves the
// picture and 'r' that restores it. Reads the screen, so it runs alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "geometry/Point.h"
#include "io/SpaceFile.h"
#include "model/Space.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Program copies this environment, without its language settings, for the process it starts.
extern char** environ;

namespace vorlakine {
namespace {

const char* const program = VORLAKINE_BINARY_DIR "/Vorlakine.app/Contents/MacOS/Vorlakine";

// An unset and an empty HOME both lead to the directory in the build tree. The result ends in a
// slash, so that file names can be appended directly.
std::string testHome()
{
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : VORLAKINE_BINARY_DIR "/test-home") + "/";
}

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// A green space with a red triangle through the origin, before the eye (which starts back along
// x3 and looks along -x3).
std::string writeModel()
{
    const int signature[3] = {1, 1, 1};
    const CharsVector chars(3, signature);
    Space space(chars, Color(0, 90, 40, 255));
    // Homogeneous coordinates with a leading 1. The last one is 0, so the triangle lies in the
    // plane x3 = 0, and its corners (-0.4, -0.4), (0.4, -0.4) and (0, 0.4) enclose the origin.
    const double corners[3][4] = {{1, -0.4, -0.4, 0}, {1, 0.4, -0.4, 0}, {1, 0.0, 0.4, 0}};
    for (int i = 0; i < 3; ++i) {
        PointName name("A", i);
        space.addPoint(Point(chars, RealVector(4, corners[i])), false, Color(), name);
    }
    space.addFace(FaceName("A0A1A2"), Color(255, 0, 0, 255));
    const std::string path = testHome() + "end-to-end triangle.vknp";
    // EXPECT and not ASSERT, since a failing ASSERT returns without a value and this function
    // returns a string.
    EXPECT_TRUE(saveSpaceToPath(space, path, true));
    return path;
}

// Owns one run of the program: the constructor starts it, and the destructor ends it and waits, so
// that its window is gone before the next test searches for titles.
class Program {
public:
    Program(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment)
    {
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            // The language settings of whoever runs the test are left out, since they would change
            // the window titles; a test that wants a language passes it in extraEnvironment.
            if (entry.rfind("LANG=", 0) != 0 && entry.rfind("LC_", 0) != 0 && entry.rfind("LANGUAGE=", 0) != 0)
                environment.push_back(entry);
        }
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        std::vector<std::string> arguments = {program};
        arguments.insert(arguments.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        // The pointers lead into the strings of arguments and environment, so both vectors must be
        // complete by now and live until the spawn. A null pointer ends either list.
        for (std::string& a : arguments)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        for (std::string& e : environment)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        started = posix_spawn(&pid, program, nullptr, nullptr, argv.data(), envp.data()) == 0;
    }
    ~Program()
    {
        // The test for running comes first, because the number of a process that has ended and
        // been collected may belong to another one.
        if (started && running()) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    bool running()
    {
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs. Once it has ended, the first call
        // collects it and returns its number, and later calls return -1; both read as not running.
        return waitpid(pid, &status, WNOHANG) == 0;
    }
    bool started = false;
    pid_t pid = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // Compares the bytes and not the dimensions, so it is meant for grabs of the same region. Two
    // failed grabs, both empty, are equal.
    bool operator==(const Picture& other) const { return rgb == other.rgb; }
    int count(bool (*test)(const unsigned char*)) const
    {
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            n += test(&rgb[i]) ? 1 : 0;
        return n;
    }
};

// Allows a difference of up to 7 per channel from the space's colour (0, 90, 40).
bool isBackground(const unsigned char* p) { return p[0] < 8 && std::abs(p[1] - 90) < 8 && std::abs(p[2] - 40) < 8; }
// Tests how far red prevails and not its brightness, so darker shades count: (120, 20, 20) does,
// as 120 > 70, but (120, 60, 20) does not, as 120 < 150.
bool isRed(const unsigned char* p) { return p[0] > 80 && p[0] > 2 * p[1] + 30 && p[0] > 2 * p[2] + 30; }

class Screen {
public:
    // Opens the display named by DISPLAY. It is null on failure, and the methods below use it
    // unchecked, so a test asserts it first.
    Screen() : display(XOpenDisplay(nullptr)) {}
    ~Screen()
    {
        if (display)
            XCloseDisplay(display);
    }

    // The first window of that title, waiting for the program to show it.
    Window find(const std::string& title, int seconds = 15)
    {
        // Ten tries a second, so 15 seconds are 150 tries. A window can have its title before it
        // is on the screen, so a match that is not yet viewable is tried again.
        for (int attempt = 0; attempt < seconds * 10; ++attempt) {
            if (Window w = search(DefaultRootWindow(display), title)) {
                XWindowAttributes attributes;
                XGetWindowAttributes(display, w, &attributes);
                if (attributes.map_state == IsViewable)
                    return w;
            }
            pause(100);
        }
        return 0;
    }

    Picture grab(Window window, int x, int y, int w, int h)
    {
        XSync(display, False);
        XImage* image = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
        Picture picture;
        if (!image)
            return picture;
        picture.width = w;
        picture.height = h;
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column) {
                const unsigned long pixel = XGetPixel(image, column, row);
                // The image's own masks tell where a channel lies in the pixel, so this does not
                // depend on one colour depth.
                picture.rgb.push_back(channel(pixel, image->red_mask));
                picture.rgb.push_back(channel(pixel, image->green_mask));
                picture.rgb.push_back(channel(pixel, image->blue_mask));
            }
        XDestroyImage(image);
        return picture;
    }

    // Waits until two grabs in a row agree, so that a redraw has finished.
    Picture settledGrab(Window window, int x, int y, int w, int h)
    {
        // Compares grabs 150 ms apart. After 30 tries without agreement, about 4.5 seconds, it
        // returns the latest one, and the caller's checks decide.
        Picture last = grab(window, x, y, w, h);
        for (int attempt = 0; attempt < 30; ++attempt) {
            pause(150);
            Picture next = grab(window, x, y, w, h);
            if (next == last)
                return next;
            last = next;
        }
        return last;
    }

    void pointerTo(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child;
        // Fake motion takes screen coordinates. The server converts them, so this also works for a
        // window nested in a frame.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
        XSync(display, False);
        pause(50);
    }

    void drag(Window window, int x0, int y0, int x1, int y1)
    {
        pointerTo(window, x0, y0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XSync(display, False);
        pause(50);
        // Moves in six steps, so that the program sees motion with the button held and not a jump.
        // Multiplying before dividing puts the last step exactly on the target: from 250 to 220
        // the first step is 245 and the sixth 220.
        for (int step = 1; step <= 6; ++step)
            pointerTo(window, x0 + (x1 - x0) * step / 6, y0 + (y1 - y0) * step / 6);
        XTestFakeButtonEvent(display, 1, False, 0);
        XSync(display, False);
    }

    void type(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, 0);
        XTestFakeKeyEvent(display, code, False, 0);
        XSync(display, False);
    }

    Display* display;

private:
    static unsigned char channel(unsigned long pixel, unsigned long mask)
    {
        int shift = 0;
        // Shifts the mask down to its lowest set bit, then scales the value to 0 to 255. For the
        // mask 0xf800 the shift is 11 and the mask becomes 31, so 31 gives 255 and 16 gives 131.
        // An empty mask gives 0, and the divisor 1 prevents a division by zero.
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<unsigned char>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
    }

    Window search(Window window, const std::string& title)
    {
        char* name = nullptr;
        // Checks the window itself before its children and goes down through the levels, so a
        // window inside a window manager's frame is found too.
        if (XFetchName(display, window, &name) && name) {
            const bool same = title == name;
            XFree(name);
            if (same)
                return window;
        }
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && !found; ++i)
            found = search(children[i], title);
        if (children)
            XFree(children);
        return found;
    }
};

// The view lies below the 25-pixel menu bar, 500 x 500.
constexpr int viewX = 0, viewY = 25, viewSize = 500;

TEST(EndToEnd, TheProgramShowsTheModelMovesWithADragAndResetsWithR)
{
    // Reports a program that was not built as such, and not as a window that failed to appear.
    ASSERT_EQ(access(program, X_OK), 0) << program << " is not built (target Vorlakine)";
    Screen screen;
    ASSERT_NE(screen.display, nullptr) << "no X server";
    const std::string model = writeModel();
    Program vorlakine({model}, {"HOME=" + testHome()});
    ASSERT_TRUE(vorlakine.started);

    const Window window = screen.find("end-to-end triangle.vknp \u2014 Space 3D: {1, 1, 1}");
    ASSERT_NE(window, 0u) << "no window titled after its file and 'Space 3D: {1, 1, 1}'";
    const Picture first = screen.settledGrab(window, viewX, viewY, viewSize, viewSize);
    // A failed grab has width 0 and stops the test here, before its empty picture is counted or
    // compared.
    ASSERT_EQ(first.width, viewSize);
    // More than 125000 of the 250000 pixels must be background, and below more than 5000 red, so
    // neither colour may swamp the other.
    EXPECT_GT(first.count(isBackground), viewSize * viewSize / 2);
    const int red = first.count(isRed);
    EXPECT_GT(red, 5000);

    // (250, 275) is the middle of the view in window coordinates: 250 across, and 25 for the menu
    // bar plus 250 down.
    screen.drag(window, 250, 275, 220, 285);
    const Picture moved = screen.settledGrab(window, viewX, viewY, viewSize, viewSize);
    EXPECT_FALSE(moved == first) << "the drag left the picture as it was";
    // The picture must change and still show the triangle; a view gone blank would pass the check
    // above.
    EXPECT_GT(moved.count(isRed), 500);

    screen.pointerTo(window, 250, 275);
    screen.type(XK_r);
    const Picture reset = screen.settledGrab(window, viewX, viewY, viewSize, viewSize);
    // Compares byte for byte, so a view that came back slightly turned would fail.
    EXPECT_TRUE(reset == first) << "'r' did not restore the first picture";

    // A clicked panel button keeps the focus; the arrow keys still move the view.
    const int basisX = 505 + 60, basisY = 25 + 300 + 15;
    // The point (565, 340) lies to the right of the 500-pixel view, on the panel.
    screen.pointerTo(window, basisX, basisY);
    XTestFakeButtonEvent(screen.display, 1, True, 0);
    XTestFakeButtonEvent(screen.display, 1, False, 0);
    XSync(screen.display, False);
    screen.pointerTo(window, 250, 275);
    // The basis dialog it opened shows the point names in the view.
    const Picture named = screen.settledGrab(window, viewX, viewY, viewSize, viewSize);
    screen.type(XK_Left);
    screen.type(XK_Left);
    const Picture stepped = screen.settledGrab(window, viewX, viewY, viewSize, viewSize);
    EXPECT_FALSE(stepped == named) << "the arrow key did not reach the view";
    screen.type(XK_r);
    // Compared with the picture that has the point names, since the first one was taken without
    // them.
    EXPECT_TRUE(screen.settledGrab(window, viewX, viewY, viewSize, viewSize) == named);
    EXPECT_TRUE(vorlakine.running());
}

TEST(EndToEnd, ForeignArgumentsBadFilesAndAGermanLocaleStillGiveAUsableWindow)
{
    Screen screen;
    ASSERT_NE(screen.display, nullptr);
    const std::string junk = testHome() + "end-to-end junk.vknp";
    FILE* file = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a model at all", file);
    std::fclose(file);
    // Three arguments that give no model: a file that does not exist, one with senseless contents,
    // and a name with a foreign ending. LOCPATH makes the C library look for the German locale in
    // the build tree.
    Program vorlakine({testHome() + "missing.vkn", junk, "model.vkn.bak"},
                      {"HOME=" + testHome(), "LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8",
                       "LOCPATH=" VORLAKINE_BINARY_DIR "/locale"});
    ASSERT_TRUE(vorlakine.started);
    // This title shows two things at once: the German texts are in use, and none of the arguments
    // became a space.
    const Window window = screen.find("Kein Raum");
    ASSERT_NE(window, 0u) << "no empty main window with the German title";
    // A key and a drag on a view without a space must not end the program. The pause after them
    // leaves time for a crash to happen before running is asked.
    screen.pointerTo(window, 250, 275);
    screen.type(XK_Left);
    screen.drag(window, 250, 275, 200, 260);
    pause(300);
    EXPECT_TRUE(vorlakine.running());
    // One second is enough here, as the window was already on the screen; the unchanged title
    // shows that there is still no space.
    EXPECT_NE(screen.find("Kein Raum", 1), 0u);
}

} // namespace
} // namespace vorlakine
