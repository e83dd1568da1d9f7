// The real program, started on a model under the test's X server: after a change, the
// window manager's close does not end it but asks; the process and the model stay.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <FL/Fl.H>

#include "DialogTesting.h"
#include "ui/ConstructDialog.h"
#include "ui/Shell.h"
#include "view/ViewTesting.h"

#include <FL/x.H>  // Xlib after gtest: its Bool macro breaks testing::Bool
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

void pump(double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
        Fl::wait(0.02);
}

struct ScreenWindow {
    Window id = 0;
    int x = 0, y = 0;
};

// A mapped top-level window with this title, found within the patience given.
ScreenWindow findWindow(const std::string& title, double patience = 5.0)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
    while (std::chrono::steady_clock::now() < end) {
        Window root = DefaultRootWindow(fl_display), parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(fl_display, root, &root, &parent, &children, &count);
        ScreenWindow found;
        for (unsigned i = 0; i < count && !found.id; ++i) {
            char* name = nullptr;
            XWindowAttributes a;
            if (XFetchName(fl_display, children[i], &name) && name && title == name &&
                XGetWindowAttributes(fl_display, children[i], &a) && a.map_state == IsViewable)
                found = {children[i], a.x, a.y};
            if (name)
                XFree(name);
        }
        if (children)
            XFree(children);
        if (found.id)
            return found;
        pump(0.1);
    }
    return ScreenWindow();
}

void clickAt(const ScreenWindow& window, int x, int y)
{
    XTestFakeMotionEvent(fl_display, -1, window.x + x, window.y + y, CurrentTime);
    XSync(fl_display, False);
    pump(0.05);
    XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(fl_display, 1, False, CurrentTime);
    XSync(fl_display, False);
    pump(0.4);
}

// What a window manager sends when the user closes a window.
void askToClose(Window window)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(fl_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(fl_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(fl_display, window, False, NoEventMask, &event);
    XFlush(fl_display);
    pump(0.8);
}

bool running(pid_t program)
{
    int status;
    return waitpid(program, &status, WNOHANG) == 0;
}

TEST(ClosingProgram, ClosingWithUnsavedChangesAsksAndKeepsTheProcess)
{
    Fl::scheme("plastic");  // as the program's main window does
    // A twin of the program's dialog gives the place of its button.
    DialogHost twinHost;
    twinHost.newSpace({1, 1, 1});
    ConstructDialog* twin = new ConstructDialog(twinHost.window());
    const Rect addPoint = rectOf(twin->getAddPointButton());
    twin->hide();
    twinHost.window()->hide();
    pump(0.3);

    const std::string model = vorlakine::testing::testHome() + "closing-program.vkn";
    std::ofstream(model) << "# VKN model\nRGBA = (0, 0, 64, 255); Space = {1, 1, 1}\n"
                            "Point A0 = (1: 0.1: 0: -1)\nRGBA = (255, 0, 0, 255); Face A0\n";
    std::ifstream in(model);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        setenv("LANG", "C", 1);
        const char* path = VORLAKINE_BINARY_DIR "/Vorlakine.app/Contents/MacOS/Vorlakine";
        execl(path, path, model.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ScreenWindow main = findWindow("closing-program.vkn \u2014 Space 3D: {1, 1, 1}", 15.0);
    ASSERT_NE(0u, main.id) << "the program shows its model";
    pump(0.5);

    // Unchanged, a close would end it; first a change: Add, then "Add point".
    clickAt(main, Shell::panelX + Shell::widgetWidth / 2, Shell::menuHeight + 180);
    ScreenWindow add = findWindow("Add");
    ASSERT_NE(0u, add.id);
    clickAt(add, addPoint.x + addPoint.w / 2, addPoint.y + addPoint.h / 2);

    askToClose(main.id);
    ScreenWindow question = findWindow("Question");
    EXPECT_NE(0u, question.id) << "the program asks before the changes go";
    EXPECT_TRUE(running(program)) << "and keeps running";
    EXPECT_NE(0u, findWindow("closing-program.vkn \u2014 Space 3D: {1, 1, 1}", 1.0).id) << "with its window";
    std::ifstream again(model);
    const std::string now((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, original) << "nothing was written without the user's word";

    kill(program, SIGKILL);
    int status = 0;
    waitpid(program, &status, 0);
}

}  // namespace
