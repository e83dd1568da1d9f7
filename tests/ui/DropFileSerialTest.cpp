// A model file dragged from a window of another program and dropped on the main window opens
// there, through the desktop's drag-and-drop protocol between two processes, after the
// question about unsaved changes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include "QuestionTesting.h"
#include "geometry/Point.h"
#include "ui/Question.h"
#include "ui/Shell.h"
#include "view/Feel.h"
#include "view/ViewTesting.h"

#include <FL/x.H>  // Xlib after gtest: its Bool macro breaks testing::Bool
#include <X11/extensions/XTest.h>

namespace vorlakine {
namespace {

const char* const sourceTitle = "drag source";
constexpr int sourceX = 900;
constexpr int sourceY = 100;
constexpr int sourceSize = 120;

// Starts a drag of its text, as a file manager does, once the pointer moves with a button held.
class DragSource : public Fl_Box {
public:
    DragSource(const std::string& text) : Fl_Box(0, 0, sourceSize, sourceSize, "drag me"), text(text) {}

    int handle(int event) override
    {
        if (event == FL_PUSH)
            return 1;
        if (event == FL_DRAG) {
            Fl::copy(text.c_str(), static_cast<int>(text.size()), 0);
            Fl::dnd();
            return 1;
        }
        return Fl_Box::handle(event);
    }

private:
    std::string text;
};

// The other program: runs until it is ended.
[[noreturn]] void runSource(const std::string& text)
{
    Fl_Window window(sourceX, sourceY, sourceSize, sourceSize, sourceTitle);
    DragSource source(text);
    window.end();
    window.show();
    for (;;)
        Fl::wait(1.0);
}

void pump(double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
        Fl::wait(0.02);
}

bool sourceMapped()
{
    Window root = DefaultRootWindow(fl_display), parent, *children = nullptr;
    unsigned count = 0;
    bool found = false;
    XQueryTree(fl_display, root, &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a;
        found = XFetchName(fl_display, children[i], &name) && name && std::string(name) == sourceTitle &&
                XGetWindowAttributes(fl_display, children[i], &a) && a.map_state == IsViewable;
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return found;
}

void pointerTo(int x, int y)
{
    XTestFakeMotionEvent(fl_display, -1, x, y, CurrentTime);
    XSync(fl_display, False);
    pump(0.05);
}

// Presses in the source window, moves onto the target point in steps and lets go there.
void dragFromSourceTo(int x, int y)
{
    const int fromX = sourceX + sourceSize / 2, fromY = sourceY + sourceSize / 2;
    pointerTo(fromX, fromY);
    XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
    XSync(fl_display, False);
    pump(0.2);
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i)
        pointerTo(fromX + (x - fromX) * i / steps, fromY + (y - fromY) * i / steps);
    pump(0.3);
    XTestFakeButtonEvent(fl_display, 1, False, CurrentTime);
    XSync(fl_display, False);
}

class DropFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A blank in the name: the drop names the file as a URI, with the blank as %20.
        path = testing::testHome() + "dropped model.vkn";
        std::ofstream(path) << "# VKN model\nRGBA = (255, 255, 255, 255); Space = {-1, 1}\n"
                               "Point A0 = (1: 0: 0.5)\nPoint A1 = (1: 0.5: 0)\nRGBA = (0, 0, 255, 255); Face A0 A1\n";
        // The source starts before this process opens its display: the two share nothing.
        source = fork();
        ASSERT_GE(source, 0);
        if (source == 0)
            runSource("file://" + uriPath(path) + "\r\n");
        testing::defaultTexts();
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shell = new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), "", 0);
        shell->position(0, 0);
        previousAsker = setQuestionAsker(testing::answerInTurn);
        testing::askedQuestions.clear();
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!sourceMapped() && std::chrono::steady_clock::now() < end)
            pump(0.1);
        ASSERT_TRUE(sourceMapped());
    }
    void TearDown() override
    {
        setQuestionAsker(previousAsker);
        if (source > 0) {
            kill(source, SIGKILL);
            waitpid(source, nullptr, 0);
        }
        if (shell)
            shell->hide();
        pump(0.1);
    }

    static std::string uriPath(const std::string& plain)
    {
        std::string uri;
        for (char c : plain)
            uri += c == ' ' ? std::string("%20") : std::string(1, c);
        return uri;
    }

    // Drops on the middle of the view and waits until the window has had time to open it.
    void dropOnView()
    {
        Feel* view = shell->view();
        dragFromSourceTo(shell->x() + view->x() + view->w() / 2, shell->y() + view->y() + view->h() / 2);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (testing::askedQuestions.empty() && shell->currentFile() != path &&
               std::chrono::steady_clock::now() < end)
            pump(0.05);
        pump(0.2);
    }

    std::string path;
    pid_t source = -1;
    Shell* shell = nullptr;
    QuestionAsker previousAsker = nullptr;
};

TEST_F(DropFileTest, ADroppedModelOpensOnceTheUnsavedChangesMayGo)
{
    Feel* view = shell->view();
    view->newSpace(CharsVector(std::vector<int>{1, 1}), Color(0, 0, 0, 255));
    view->addPoint(Point(view->getChars(), RealVector(std::vector<double>{1, 0, 0})), false, Color(255, 0, 0, 255),
                   PointName("B", 1));
    ASSERT_TRUE(view->isChanged());

    testing::linedUpAnswers = {0};   // cancel
    dropOnView();
    ASSERT_EQ(testing::askedQuestions.size(), 1u) << "the drop asks about the unsaved changes";
    EXPECT_EQ(view->getChars(), CharsVector(std::vector<int>{1, 1})) << "cancelled: the model stays";
    EXPECT_TRUE(shell->currentFile().empty());

    testing::askedQuestions.clear();
    testing::linedUpAnswers = {2};   // discard
    dropOnView();
    EXPECT_EQ(testing::askedQuestions.size(), 1u);
    EXPECT_EQ(shell->currentFile(), path);
    EXPECT_EQ(view->getChars(), CharsVector(std::vector<int>{-1, 1}));
    EXPECT_EQ(view->getSpace().pointNames().size(), 2u);
}

} // namespace
} // namespace vorlakine
