// The main window tells where the user is: the status line and the title after a load, a
// change and a save, the modifiers of a drag; Quit and About.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Bar.H>

#include "app/Version.h"
#include "model/GLContainer.h"
#include "ui/InfoDialog.h"
#include "QuestionTesting.h"
#include "ui/Question.h"
#include "ui/Shell.h"
#include "ui/UriOpener.h"
#include "view/Feel.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

// Installed by SetUp, so a command that reaches a chooser fails its test instead of waiting in a
// modal window; the false it returns lets that command run on to its end.
bool noChooser(const FileRequest& request, FileAnswer&)
{
    ADD_FAILURE() << "a file chooser was opened: " << request.title;
    return false;
}

// Both names are references to the testing helper's own lists, not copies: what a test assigns or
// clears here changes those lists themselves.
std::vector<std::string>& asked = testing::askedQuestions;
std::vector<int>& answers = testing::linedUpAnswers;
using testing::answerInTurn;

// The numbers that the Quit test lines up as answers to the question about unsaved changes: 0
// keeps the windows open, 2 lets them close.
constexpr int cancel = 0, discard = 2;

class ShellStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        // The switch for the names is static, so a test that turned it on would otherwise pass
        // that on to the next one.
        GLContainer::setShowNames(false);
        setFileChooser(noChooser);
        setQuestionAsker(answerInTurn);
        // The lists outlive a test; what a failed one left in them must not answer the questions
        // of this one.
        answers.clear();
        asked.clear();
    }
    void TearDown() override
    {
        // An answer left over means that fewer questions came up than the test had lined up
        // answers for.
        EXPECT_TRUE(answers.empty()) << "a question was not asked";
        setFileChooser(nullptr);
        setQuestionAsker(nullptr);
        for (auto& shell : shells)
            shell->hide();
        // The windows are hidden before the first of them is destroyed; pointers returned by
        // open() end here.
        shells.clear();
        testing::settle();
    }

    // A path also sets the argument index to 1, an empty one leaves it at 0. The pointer returned
    // stays owned by the fixture.
    Shell* open(const std::string& path = "")
    {
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shells.emplace_back(new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), path,
                                      path.empty() ? 0 : 1));
        testing::settle();
        return shells.back().get();
    }

    // Writes a small 3D model into the test home and returns its path. A file of the same name is
    // overwritten, so the tests use names of their own.
    static std::string model(const std::string& name)
    {
        const std::string path = testing::testHome() + name;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << "# VKN model\n"
                                                 "RGBA = (0, 0, 64, 255); Space = {1, 1, 1}\n"
                                                 "Point A0 = (1: 0: 0: -1)\nPoint A1 = (1: 0.5: 0: -1)\n"
                                                 "RGBA = (255, 0, 0, 255); Face A0 A1\n";
        return path;
    }

    // Changes the model through the view, without a dialog, which is enough to make it count as
    // unsaved.
    static void addPoint(Feel* view)
    {
        // A space with three entries, as in model(), takes points of four coordinates.
        view->addPoint(Point(view->getChars(), RealVector({1.0, 0.25, 0.0, 0.0})), true, Color(255, 0, 0, 255),
                       PointName());
    }

    // Returns a copy, so a text taken earlier does not change with the label.
    static std::string status(Shell* shell) { return shell->statusLine()->label(); }

    std::vector<std::unique_ptr<Shell>> shells;
};

// What the line ends with while neither Ctrl nor Shift is held; the tests append it to the
// expected text or search for it.
const char* const dragAndWheel = "drag: left moves, right turns  \u00b7  wheel: moves in depth";

TEST_F(ShellStatusTest, TheStatusLineSitsUnderTheViewAcrossTheWindow)
{
    Shell* shell = open();
    const Fl_Box* line = shell->statusLine();
    EXPECT_EQ(line->x(), 0);
    // The menu bar takes 25 and the view 500, so the line begins at 525.
    EXPECT_EQ(line->y(), 25 + 500);
    EXPECT_EQ(line->w(), shell->w());
    EXPECT_EQ(line->y() + line->h(), shell->h());
    EXPECT_EQ(status(shell), "No space: open a model or create a new space");
    // After growing, the line must span the new width and still end at the lower edge, 700.
    shell->resize(shell->x(), shell->y(), 800, 700);
    EXPECT_EQ(line->w(), 800);
    EXPECT_EQ(line->y() + line->h(), 700);
}

TEST_F(ShellStatusTest, LoadChangeSaveAndUndoShowInTheStatusLineAndTheTitle)
{
    Shell* shell = open(model("status-cube.vkn"));
    const std::string space = "3D {1, 1, 1}  \u00b7  ";
    EXPECT_EQ(status(shell), "status-cube.vkn  \u00b7  " + space + dragAndWheel);
    EXPECT_STREQ(shell->label(), "status-cube.vkn \u2014 Space 3D: {1, 1, 1}");

    // A change marks the status line only; the title stays as it was, as the check after the undo
    // shows.
    addPoint(shell->view());
    EXPECT_EQ(status(shell), "status-cube.vkn  \u00b7  unsaved changes  \u00b7  " + space + dragAndWheel);

    ASSERT_TRUE(shell->saveCommand());
    EXPECT_EQ(status(shell), "status-cube.vkn  \u00b7  " + space + dragAndWheel);

    // The saved file holds the added point and the model no longer does, so undoing past a save
    // counts as a change again.
    shell->undoCommand();
    EXPECT_EQ(status(shell), "status-cube.vkn  \u00b7  unsaved changes  \u00b7  " + space + dragAndWheel);
    EXPECT_STREQ(shell->label(), "status-cube.vkn \u2014 Space 3D: {1, 1, 1}");
}

TEST_F(ShellStatusTest, ANewSpaceIsNotSavedAndLosesTheFileName)
{
    Shell* shell = open(model("status-before.vkn"));
    // Replaces the loaded model; from here on no file name belongs to the window.
    shell->view()->newSpace(CharsVector(std::vector<int>{1, 0, -1, 1}), Color(0, 0, 0, 255));
    testing::settle();
    // rfind with position 0 can match at the start only, so this asks whether the line begins with
    // the text.
    EXPECT_EQ(status(shell).rfind("not saved  \u00b7  ", 0), 0u) << status(shell);
    EXPECT_NE(status(shell).find("4D {1, 0, -1, 1}"), std::string::npos) << status(shell);
    EXPECT_STREQ(shell->label(), "Space 4D: {1, 0, -1, 1}");
}

// X reports a key's release with the state from before it: releasing Ctrl itself still
// carries Ctrl, and the line must say what a drag does once the key is up.
TEST_F(ShellStatusTest, ReleasingCtrlOrShiftItselfSaysWhatTheDragDoesThen)
{
    Shell* shell = open(model("status-release.vkn"));
    struct Case {
        int key;
        int held;
        const char* whileHeld;
    };
    // The two blanks after "right moves" matter: with Shift held as well, ", reversed" follows
    // there, and the text would not match.
    const Case cases[] = {{FL_Control_L, FL_CTRL, "drag: left turns, right moves  "},
                          {FL_Control_R, FL_CTRL, "drag: left turns, right moves  "},
                          {FL_Shift_L, FL_SHIFT, "drag: left moves, right turns, reversed"}};
    for (const Case& c : cases) {
        Fl::focus(shell->view());
        // No real key is pressed, so the event fields that FLTK's handlers read are filled in by
        // hand.
        Fl::e_keysym = c.key;
        Fl::e_state = c.held;
        Fl::handle(FL_KEYDOWN, shell);
        EXPECT_NE(status(shell).find(c.whileHeld), std::string::npos) << status(shell);
        // The state still carries the modifier during the release and is cleared only afterwards,
        // in the order X gives it.
        Fl::handle(FL_KEYUP, shell);
        Fl::e_state = 0;
        EXPECT_NE(status(shell).find(dragAndWheel), std::string::npos) << c.key << ": " << status(shell);
    }
}

TEST_F(ShellStatusTest, CtrlAndShiftHeldOverTheViewChangeWhatTheDragIsSaidToDo)
{
    Shell* shell = open(model("status-keys.vkn"));
    const int x = shell->view()->x() + 100, y = shell->view()->y() + 100;
    // A mere move inside the view carries the modifiers; no key event is sent in this test.
    testing::sendMouse(shell, FL_MOVE, x, y, 0, FL_CTRL);
    EXPECT_NE(status(shell).find("drag: left turns, right moves  "), std::string::npos) << status(shell);
    testing::sendMouse(shell, FL_MOVE, x, y, 0, FL_CTRL | FL_SHIFT);
    EXPECT_NE(status(shell).find("drag: left turns, right moves, reversed"), std::string::npos) << status(shell);
    testing::sendMouse(shell, FL_MOVE, x, y, 0, 0);
    EXPECT_NE(status(shell).find(dragAndWheel), std::string::npos) << status(shell);
}

TEST_F(ShellStatusTest, QuitAsksForUnsavedChangesAndACancelKeepsEveryWindow)
{
    Shell* first = open(model("status-quit-a.vkn"));
    Shell* second = open(model("status-quit-b.vkn"));
    // Only the second window has changes, yet Quit is called on the first: it must ask for the
    // other window too, and just once.
    addPoint(second->view());
    answers = {cancel};
    first->quitCommand();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(first->shown());
    EXPECT_TRUE(second->shown());
    // The changes are still there after the cancel, so the second Quit needs an answer of its own.
    answers = {discard};
    first->quitCommand();
    EXPECT_FALSE(first->shown());
    EXPECT_FALSE(second->shown());
}

TEST_F(ShellStatusTest, CtrlQQuitsAndAboutGivesTheVersion)
{
    Shell* shell = open();
    Shell::cbAbout(shell->menuBar(), nullptr);
    bool found = false;
    for (Look* child : shell->getChildren())
        if (InfoDialog* info = dynamic_cast<InfoDialog*>(child))
            found = found || info->getText().rfind(std::string("Vorlakine ") + programVersion() + "\n", 0) == 0;
    // The text must begin with the name, the program's version and a line end; a mere mention
    // further down would not do.
    EXPECT_TRUE(found);
    testing::sendShortcut(shell, 'q', FL_CTRL);
    testing::settle();
    EXPECT_FALSE(shell->shown());
}

TEST_F(ShellStatusTest, OpenedAndSavedFilesAreOfferedUnderSpaceNewestFirst)
{
    Shell* first = open(model("recent-one.vkn"));
    const std::string other = model("recent & two.vkn");
    ASSERT_TRUE(first->saveTo(other, false));
    // References into the static table, so they show the current labels after later changes
    // without being fetched again.
    const Fl_Menu_Item& newest = Shell::menuItems[Shell::firstRecentEntry];
    const Fl_Menu_Item& before = Shell::menuItems[Shell::firstRecentEntry + 1];
    EXPECT_TRUE(newest.visible());
    // FLTK underlines the character after a single &, so the & of the file name is doubled, while
    // the one before the digit makes that digit the entry's letter.
    EXPECT_STREQ(newest.label(), "&1 recent && two.vkn");
    EXPECT_STREQ(before.label(), "&2 recent-one.vkn");
    EXPECT_EQ(testing::testConfig().getRecentFiles().front(), other);

    // Chosen from the menu of another window, the entry opens its file there.
    Shell* second = open();
    // The callback gets the entry's index in its data pointer, counted from 0: 1 is the second
    // newest file, recent-one.vkn.
    Shell::cbRecent(second->menuBar(), reinterpret_cast<void*>(1L));
    EXPECT_STREQ(second->label(), "recent-one.vkn \u2014 Space 3D: {1, 1, 1}");
    // Opening a file from the list moves it to the front.
    EXPECT_STREQ(newest.label(), "&1 recent-one.vkn");
    for (int i = static_cast<int>(testing::testConfig().getRecentFiles().size()); i < Shell::recentEntries; ++i)
        EXPECT_FALSE(Shell::menuItems[Shell::firstRecentEntry + i].visible()) << i;
}

TEST(MatrixTextTest, NegativeZerosReadAsZerosAndHeadingsBecomeTitles)
{
    // The minus gives way to a blank, so columns keep their width: "1.00 -0.00" becomes "1.00
    // 0.00". A number with any digit other than 0, such as -0.001 or -10.00, keeps its sign.
    const std::pair<const char*, const char*> cases[] = {
        {"-0.00  1.00\n", " 0.00  1.00\n"},   {"1.00 -0.00", "1.00  0.00"},
        {"-0.50 -0.01", "-0.50 -0.01"},         {"-0.001", "-0.001"},
        {"-10.00", "-10.00"},                    {"-0", " 0"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutNegativeZeros(c.first), c.second) << c.first;
    // The blank in front and the colon and line end behind are dropped; a heading of nothing else
    // leaves an empty title.
    EXPECT_EQ(titleOfHeading(" State matrix:\n"), "State matrix");
    EXPECT_EQ(titleOfHeading(" Projektionsmatrix:\n"), "Projektionsmatrix");
    EXPECT_EQ(titleOfHeading(" :\n"), "");
}

TEST_F(ShellStatusTest, MatrixWindowsAreTitledAfterTheirMatrixAndShowNoMinusZero)
{
    Shell* shell = open(model("status-matrix.vkn"));
    // The key travels as the callback's data pointer, widened to long before the cast.
    for (char key : {'o', 'p'})
        Shell::cbView(shell->menuBar(), reinterpret_cast<void*>(static_cast<long>(key)));
    std::vector<std::string> titles;
    for (Look* child : shell->getChildren())
        if (InfoDialog* info = dynamic_cast<InfoDialog*>(child)) {
            titles.push_back(info->label());
            EXPECT_EQ(info->getText().find("-0.00"), std::string::npos) << info->getText();
        }
    // Comparing whole lists also checks that there are just two windows, listed in the order they
    // were opened.
    EXPECT_EQ(titles, (std::vector<std::string>{"State matrix", "Projection matrix"}));
}

} // namespace
} // namespace vorlakine
