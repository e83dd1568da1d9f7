// The main window: its layout, menu, commands, file choices, keys and messages.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <sys/stat.h>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>

#include "app/Config.h"
#include "app/Dictionary.h"
#include "model/GLContainer.h"
#include "ui/ConstructDialog.h"
#include "ui/RemoveDialog.h"
#include "ui/InfoDialog.h"
#include "ui/Question.h"
#include "ui/MenuLetters.h"
#include "ui/Shell.h"
#include "ui/UriOpener.h"
#include "view/Feel.h"
#include "view/ViewState.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

// File names are appended directly, so the path has to end in a slash.
std::string home() { return testing::testHome(); }

// Replaces a file of that name. The temporary stream closes at the end of its statement, so a
// window may open the path as soon as it is returned.
std::string writeFile(const std::string& name, const std::string& content)
{
    const std::string path = home() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// A file that cannot be opened gives an empty string, so a check for its first line fails without
// an exception.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Three entries in the braces make a 3D space. The tests count on its title "Space 3D: {1, 1, 1}"
// and on its two points, A0 and A1.
const char* const lineModel =
    "# VKN model\n"
    "RGBA = (0, 0, 64, 255); Space = {1, 1, 1}\n"
    "Point A0 = (1: 0: 0: -1)\nPoint A1 = (1: 0.5: 0: -1)\n"
    "RGBA = (255, 0, 0, 255); Face A0 A1\n";

// No test may open a modal chooser or start a browser: these stand in unless a test
// puts its own answer in their place.
bool unexpectedChooser(const FileRequest& request, FileAnswer&)
{
    // ADD_FAILURE records the failure without leaving the function, so the command under test
    // still gets an answer and returns.
    ADD_FAILURE() << "a file chooser was opened: " << request.title;
    return false;
}

bool unexpectedUri(const std::string& uri)
{
    ADD_FAILURE() << "a browser was started for " << uri;
    return false;
}

int unexpectedQuestion(const Question& question)
{
    ADD_FAILURE() << "a question was asked: " << question.text;
    return 0;
}

// Owns the windows of a test and guards the settings that belong to the whole program: the three
// handlers and the switch for the names. The configuration is shared as well but not reset here,
// so tests set the paths they check.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        GLContainer::setShowNames(false);
        // Tests that expect a choice or a link replace these after SetUp.
        setFileChooser(unexpectedChooser);
        setUriHandler(unexpectedUri);
        setQuestionAsker(unexpectedQuestion);
    }
    void TearDown() override
    {
        // A handler put in by a test is taken out here too, so no test has to clean up after
        // itself.
        setFileChooser(nullptr);
        setUriHandler(nullptr);
        setQuestionAsker(nullptr);
        for (auto& shell : shells)
            shell->hide();
        // The windows are hidden before the first one is destroyed. After this no pointer from
        // open() may be used.
        shells.clear();
        testing::settle();
    }

    // Tests that name a file pass 1 as the index, the others leave it at 0. The new window is
    // appended, so shells.back() is the last one opened.
    Shell* open(const std::string& path = "", int argIndex = 0)
    {
        // One argument and a closing null, matching the count of 1; the cast is needed because
        // argv holds pointers to non-const char.
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shells.emplace_back(new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), path, argIndex));
        testing::settle();
        return shells.back().get();
    }

    Shell* openModel() { return open(writeFile("shell-line.vkn", lineModel), 1); }

    // Lists the message windows on view, in the order of the window's children. Hidden ones are
    // left out, so a test can hide a message and then count or take the next one as if it were
    // alone.
    static std::vector<InfoDialog*> messagesOf(Shell* shell)
    {
        std::vector<InfoDialog*> found;
        for (Look* child : shell->getChildren())
            if (InfoDialog* dialog = dynamic_cast<InfoDialog*>(child))
                if (dialog->shown())
                    found.push_back(dialog);
        return found;
    }

    // Finds a panel title or button by its exact label and returns null when there is none.
    // click() uses its widget unchecked, so a changed label must be changed in the tests as well.
    static Fl_Widget* panelWidget(Shell* shell, const char* label)
    {
        Fl_Group* panel = shell->toolPanel();
        for (int i = 0; i < panel->children(); ++i)
            if (panel->child(i)->label() && std::string(panel->child(i)->label()) == label)
                return panel->child(i);
        return nullptr;
    }

    // Push and release both land in the middle of the widget, since an FLTK button acts on a
    // release inside it. Widget positions count from the window, not from the group, so they serve
    // as event positions unchanged.
    static void click(Shell* shell, Fl_Widget* widget)
    {
        const int x = widget->x() + widget->w() / 2, y = widget->y() + widget->h() / 2;
        testing::sendMouse(shell, FL_PUSH, x, y, 1);
        testing::sendMouse(shell, FL_RELEASE, x, y, 1);
        testing::settle();
    }

    // Whether the view stands where every view of its space starts.
    static bool atStart(Shell* shell)
    {
        // Compares the 16 entries exactly with those of a fresh state made from the same space. No
        // tolerance is wanted: the smallest move must show, and a reset must give back the very
        // same numbers.
        const double* m = shell->view()->getStateMatrix();
        const ViewState start(shell->view()->getChars());
        for (int i = 0; i < 16; ++i)
            if (m[i] != start.matrix()[i])
                return false;
        return true;
    }

    std::vector<std::unique_ptr<Shell>> shells;
};

// One row of the tool panel; y counts from the panel's top, not from the window's.
struct PanelEntry {
    const char* label;
    int y;
    bool button;
};

// Pins the start sizes from which the resize test below derives its numbers.
TEST_F(ShellTest, TheWindowIsLaidOutBelowItsMenuBar)
{
    Shell* shell = open();
    EXPECT_EQ(shell->w(), 630);
    EXPECT_EQ(shell->h(), 550);
    EXPECT_STREQ(shell->label(), "No Space");
    const Fl_Widget* menu = shell->menuBar();
    EXPECT_EQ(menu->x(), 0);
    EXPECT_EQ(menu->y(), 0);
    EXPECT_EQ(menu->w(), 630);
    EXPECT_EQ(menu->h(), 25);
    const Feel* view = shell->view();
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(view->y(), 25);
    EXPECT_EQ(view->w(), 500);
    EXPECT_EQ(view->h(), 500);
    EXPECT_EQ(shell->resizable(), view);
    // The pointer is turned into void* from a Feel*, as a pointer to one of its base classes could
    // hold another address.
    EXPECT_EQ(shell->user_data(), static_cast<void*>(shell->view()));
    const Fl_Group* panel = shell->toolPanel();
    EXPECT_EQ(panel->x(), 505);
    EXPECT_EQ(panel->y(), 25);
    EXPECT_EQ(panel->h(), 500);
    // Rows are 30 high. A title is followed at once by its first button, and a button leaves a gap
    // of 5: New at 30, Open at 30 + 35 = 65.
    const PanelEntry entries[] = {{"Space", 0, false},      {"New", 30, true},      {"Open", 65, true},
                                  {"Save", 100, true},      {"Construct", 135, false}, {"Add", 165, true},
                                  {"Remove", 200, true},    {"Transform", 235, true}, {"Calculate", 270, false},
                                  {"Basis", 300, true},     {"Measure", 335, true},  {"Info", 370, false},
                                  {"Help", 400, true}};
    for (const PanelEntry& entry : entries) {
        SCOPED_TRACE(entry.label);
        Fl_Widget* widget = panelWidget(shell, entry.label);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->x(), 505);
        EXPECT_EQ(widget->y(), 25 + entry.y);
        EXPECT_EQ(widget->w(), 120);
        EXPECT_EQ(widget->h(), 30);
        // Titles must not be buttons, and buttons must be.
        EXPECT_EQ(dynamic_cast<Fl_Button*>(widget) != nullptr, entry.button);
        if (!entry.button) {
            EXPECT_EQ(widget->labelfont(), FL_BOLD);
            EXPECT_EQ(widget->box(), FL_NO_BOX);
        }
    }
    EXPECT_EQ(shell->minimumHeight(), 25 + 435 + 25);
}

TEST_F(ShellTest, OnlyTheViewAndTheFillerGrowWithTheWindow)
{
    Shell* shell = open();
    Fl_Widget* help = panelWidget(shell, "Help");
    // The window grows by 170 in width and 150 in height, and the view takes both: 500 + 170 = 670
    // and 500 + 150 = 650.
    shell->resize(shell->x(), shell->y(), 800, 700);
    EXPECT_EQ(shell->view()->w(), 670);
    EXPECT_EQ(shell->view()->h(), 650);
    EXPECT_EQ(shell->menuBar()->h(), 25);
    EXPECT_EQ(shell->menuBar()->w(), 800);
    // The panel moves right by the same 170, from 505 to 675, while its rows keep their height and
    // distance from the top.
    EXPECT_EQ(help->x(), 675);
    EXPECT_EQ(help->y(), 425);
    EXPECT_EQ(help->h(), 30);
    Fl_Group* panel = shell->toolPanel();
    Fl_Widget* filler = panel->resizable();
    ASSERT_NE(filler, nullptr);
    // The filler begins where Help ends, 425 + 30, and reaches down to the status line at 700 -
    // 25, so the buttons need not stretch.
    EXPECT_EQ(filler->y(), 455);
    EXPECT_EQ(filler->y() + filler->h(), 675);
}

TEST_F(ShellTest, TheMenuHoldsTheCommandsWithTheirShortcuts)
{
    Shell* shell = open();
    // The index counts through the flat menu table, in which the entries without a label that
    // close a menu count too. An entry put in or taken out shifts the indexes behind it.
    struct Entry {
        int index;
        const char* label;
        int shortcut;
    };
    // The view's keys are typed without Ctrl: their entries show them as typed, in the label.
    const Entry entries[] = {{0, "&Space", 0},          {1, "&New ", FL_CTRL + 'n'},     {2, "&Open", FL_CTRL + 'o'},
                             {3, "&Save", FL_CTRL + 's'}, {4, "Save &as…", FL_CTRL + FL_SHIFT + 's'},
                             {5, "&Export\u2026", FL_CTRL + 'e'}, {14, "&Quit", FL_CTRL + 'q'},
                             {16, "&Edit", 0},            {17, "&Undo", FL_CTRL + 'z'},    {18, "&Redo", FL_CTRL + FL_SHIFT + 'z'},
                             {21, "Toggle &names \tn", 0}, {22, "&Reset \tr", 0},
                             {23, "&Projection \tp", 0},   {24, "&State matrix \to", 0},   {27, "&Add", FL_CTRL + '+'},
                             {28, "&Remove", FL_CTRL + '-'}, {29, "&Transform", FL_CTRL + '*'}, {32, "&Basis", FL_CTRL + 'b'},
                             {33, "&Measure", FL_CTRL + 'm'}, {35, "T&ools", 0},       {36, "&Settings", 0},
                             {39, "&Help", FL_F + 1},     {40, "&About", 0}};
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.label);
        EXPECT_STREQ(Shell::menuItems[entry.index].label(), entry.label);
        EXPECT_EQ(Shell::menuItems[entry.index].shortcut(), entry.shortcut);
    }
    // Every entry of a menu, and every title of the bar, has a letter no other one there has.
    std::vector<std::set<char>> letters(1);
    // 0 stands for the bar, 1 for the inside of a menu. The first set collects the letters of the
    // bar's titles, and a further set is begun for each menu.
    int depth = 0;
    for (const Fl_Menu_Item& item : Shell::menuItems) {
        // An entry without a label closes a menu, so the walk is back on the bar.
        if (!item.label()) {
            depth = 0;
            continue;
        }
        // The labels of these entries change with the recent files, so they have no fixed letters
        // to compare.
        if (item.callback() == Shell::cbRecent)
            continue;
        const char letter = menuLetterOf(item.label());
        EXPECT_NE(letter, '\0') << item.label();
        if (depth == 0 && item.submenu()) {
            // insert reports false for a letter that is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(letters.front().insert(letter).second) << item.label();
            letters.emplace_back();
            depth = 1;
        } else {
            EXPECT_TRUE(letters.back().insert(letter).second) << item.label();
        }
    }
    int submenus = 0, ends = 0;
    for (const Fl_Menu_Item& item : Shell::menuItems) {
        submenus += item.submenu() ? 1 : 0;
        ends += item.label() ? 0 : 1;
    }
    // Seven menus need seven closing entries, and one more closes the table: eight.
    EXPECT_EQ(submenus, 7);
    EXPECT_EQ(ends, 8);
    // The bar uses the static table itself and not a copy, so a label changed in the table is the
    // label of the bar's entry in every window.
    EXPECT_EQ(shell->menuBar()->menu(), Shell::menuItems);
    // The order of these lines fixes the filter numbers the save tests use: 0 for all models, 1
    // for binary, 2 for text.
    EXPECT_EQ(Shell::fileFilterText(), "All models\t*.{vknp,vkn}\nBinary models\t*.vknp\nText models\t*.vkn");
}

TEST_F(ShellTest, EveryMainWindowStartsAsNoSpace)
{
    Shell* first = open();
    Shell* second = open();
    EXPECT_STREQ(first->label(), "No Space");
    EXPECT_STREQ(second->label(), "No Space");
    // The newest window takes over as the one that requests from the desktop go to.
    EXPECT_EQ(Shell::lastShell, second);
}

TEST_F(ShellTest, CommandsThatNeedASpaceWarnWhenThereIsNone)
{
    for (const char* button : {"Add", "Remove", "Transform", "Basis", "Measure"}) {
        SCOPED_TRACE(button);
        // A window of its own for each button, so exactly one message is expected every time.
        Shell* shell = open();
        click(shell, panelWidget(shell, button));
        const std::vector<InfoDialog*> messages = messagesOf(shell);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0]->getText(), "No space is selected.\nOpen or create a space.");
    }
    // With a space open the same buttons must not warn.
    Shell* shell = openModel();
    for (const char* button : {"Add", "Remove", "Transform", "Basis", "Measure"})
        click(shell, panelWidget(shell, button));
    EXPECT_TRUE(messagesOf(shell).empty());
}

TEST_F(ShellTest, ViewEntriesDoNothingWithoutASpace)
{
    Shell* shell = open();
    // The callback is called as the menu would call it, with the key in the data pointer.
    for (char key : {'n', 'r', 'p', 'o'})
        Shell::cbView(shell->menuBar(), reinterpret_cast<void*>(static_cast<long>(key)));
    EXPECT_TRUE(messagesOf(shell).empty());
    // The key n was among those sent, so the names would be on had it not been ignored.
    EXPECT_FALSE(GLContainer::getShowNames());
    Shell* model = openModel();
    // The same call with a space opens the matrix window, which shows that the silence above came
    // from the lack of a space.
    Shell::cbView(model->menuBar(), reinterpret_cast<void*>(static_cast<long>('o')));
    ASSERT_EQ(messagesOf(model).size(), 1u);
    EXPECT_EQ(messagesOf(model)[0]->getText().rfind(" State matrix:\n", 0), 0u);
}

// A name as the user gives it and the filter chosen with it, then the path to be written and
// whether its format is binary.
struct SaveCase {
    const char* chosen;
    int filter;
    const char* written;
    bool binary;
};

TEST(SaveTargetTest, TheFormatComesFromTheNameElseFromTheFilter)
{
    // A known ending decides, in either case of letters, and the name stays as typed: CUBE.VKN is
    // text even under filter 1. Otherwise filter 2 adds .vkn, and 0 and 1 add .vknp. Filter 7 is
    // none of the listed ones: nothing is added and the format is binary. Only the last ending
    // counts, so cube.vkn.bak becomes cube.vkn.bak.vkn.
    const SaveCase cases[] = {{"/d/cube", 2, "/d/cube.vkn", false},    {"/d/cube", 0, "/d/cube.vknp", true},
                              {"/d/cube", 1, "/d/cube.vknp", true},    {"/d/cube", 7, "/d/cube", true},
                              {"/d/cube.vkn", 1, "/d/cube.vkn", false}, {"/d/cube.vknp", 2, "/d/cube.vknp", true},
                              {"cube.vkn.bak", 2, "cube.vkn.bak.vkn", false}, {"", 0, ".vknp", true},
                              {"/d/CUBE.VKN", 1, "/d/CUBE.VKN", false}, {"/d/Cube.VknP", 2, "/d/Cube.VknP", true}};
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " filter " + std::to_string(c.filter));
        const SaveTarget target = chooseSaveTarget(c.chosen, c.filter);
        EXPECT_EQ(target.path, c.written);
        EXPECT_EQ(target.binary, c.binary);
    }
    // The directory keeps its closing slash, so a file name can be appended; a bare name has an
    // empty one.
    EXPECT_EQ(directoryOf("/a/b/c.vkn"), "/a/b/");
    EXPECT_EQ(directoryOf("c.vkn"), "");
}

TEST_F(ShellTest, SaveWritesTheChosenFormatAndRemembersTheDirectory)
{
    Shell* shell = openModel();
    const std::string dir = home() + "shell-saves/";
    mkdir(dir.c_str(), 0755);
    // Files of an earlier run are removed first, so what is read below was written by this one.
    std::remove((dir + "cube.vkn").c_str());
    std::remove((dir + "cube.vknp").c_str());
    ASSERT_TRUE(shell->saveChosen(dir + "cube", 2));
    EXPECT_EQ(readFile(dir + "cube.vkn").rfind("# VKN model\n", 0), 0u);
    ASSERT_TRUE(shell->saveChosen(dir + "cube", 0));
    // The binary format begins with an escape byte and the name, the text format with a comment
    // line.
    EXPECT_EQ(readFile(dir + "cube.vknp").rfind("\033VORLAKINE", 0), 0u);
    EXPECT_EQ(testing::testConfig().getSavePath(), dir);
    EXPECT_TRUE(messagesOf(shell).empty());

    // What was written reads back as the same model.
    Shell* reopened = open(dir + "cube.vknp", 1);
    EXPECT_STREQ(reopened->label(), "cube.vknp \u2014 Space 3D: {1, 1, 1}");
    EXPECT_EQ(reopened->view()->getSpace().pointNames().size(), 2u);
}

TEST_F(ShellTest, AFailedSaveIsToldAndDamagesNothing)
{
    Shell* shell = openModel();
    // A known directory, so the last check can tell that the failed saves did not replace it.
    testing::testConfig().setSavePath(home());
    const std::string existingDir = home() + "shell-a-directory.vkn";
    mkdir(existingDir.c_str(), 0755);
    const std::string missing = home() + "no-such-dir/cube.vkn";
    // Two ways to fail: the directory of the first target does not exist, and the second target is
    // itself a directory, though it is named like a model.
    for (const std::string& target : {missing, existingDir}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(shell->saveChosen(target, 0));
        const std::vector<InfoDialog*> messages = messagesOf(shell);
        ASSERT_FALSE(messages.empty());
        // The message names the file and gives the system's reason.
        const std::string told = messages.back()->getText();
        const std::string head = "Could not save the model to\n" + target + "\n";
        EXPECT_EQ(told.rfind(head, 0), 0u) << told;
        // Something must follow the head, but its wording comes from the system and is left open.
        EXPECT_GT(told.size(), head.size()) << told;
        // Hidden so that the next round finds its own message and not this one.
        messages.back()->hide();
    }
    struct stat info;
    ASSERT_EQ(stat(existingDir.c_str(), &info), 0);
    // The directory must still be one, neither removed nor replaced by a file.
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(testing::testConfig().getSavePath(), home());
}

// These carry the answer into fakeChooser and what it was asked back out. The fixture does not
// reset them, so a test sets those it depends on.
std::string chosenPath;
int chosenFilter = 0;
int chooserCalls = 0;
FileRequest lastRequest;

// Counts and records the request before it answers, so a cancelled choice can be checked as well.
// An empty chosenPath means cancel.
bool fakeChooser(const FileRequest& request, FileAnswer& answer)
{
    ++chooserCalls;
    lastRequest = request;
    if (chosenPath.empty())
        return false;
    answer.path = chosenPath;
    answer.filterIndex = chosenFilter;
    return true;
}

TEST_F(ShellTest, OpenLoadsTheChosenFileAndRemembersItsDirectory)
{
    setFileChooser(fakeChooser);
    Shell* shell = open();
    testing::testConfig().setOpenPath(home());
    // The first choice is cancelled: the chooser is asked once, starting in the remembered
    // directory, and the window stays without a space.
    chosenPath = "";
    chooserCalls = 0;
    click(shell, panelWidget(shell, "Open"));
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_FALSE(lastRequest.save);
    EXPECT_EQ(lastRequest.title, "Open the model");
    EXPECT_EQ(lastRequest.directory, home());
    EXPECT_STREQ(shell->label(), "No Space");

    const std::string dir = home() + "shell-open/";
    mkdir(dir.c_str(), 0755);
    chosenPath = writeFile("shell-open/line.vkn", lineModel);
    // Calls the command directly this time; the button was tried above.
    shell->openCommand();
    EXPECT_STREQ(shell->label(), "line.vkn \u2014 Space 3D: {1, 1, 1}");
    EXPECT_EQ(testing::testConfig().getOpenPath(), dir);

    chosenPath = home() + "shell-open/missing.vknp";   // fails to open: nothing changes
    shell->openCommand();
    EXPECT_STREQ(shell->label(), "line.vkn \u2014 Space 3D: {1, 1, 1}");
    // The points of the model loaded before are still there, so a failed open does not empty the
    // window.
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 2u);
}

TEST_F(ShellTest, SaveAsksTheChooserAndACancelChangesNothing)
{
    setFileChooser(fakeChooser);
    Shell* shell = open();
    // A new space has no file yet, so Save has to ask for a name.
    shell->view()->newSpace(CharsVector(std::vector<int>{1, 1, 1}), Color(0, 0, 0, 255));
    testing::testConfig().setSavePath(home());
    chosenPath = "";
    shell->saveCommand();
    EXPECT_TRUE(lastRequest.save);
    EXPECT_EQ(lastRequest.title, "Save the model");
    EXPECT_EQ(lastRequest.filter, Shell::fileFilterText());
    EXPECT_EQ(testing::testConfig().getSavePath(), home());
    // The name has no ending, so filter 2 decides and .vkn is added.
    chosenPath = home() + "shell-chosen";
    chosenFilter = 2;
    std::remove((chosenPath + ".vkn").c_str());
    shell->saveCommand();
    EXPECT_EQ(readFile(chosenPath + ".vkn").rfind("# VKN model", 0), 0u);

    // The next Save starts where the last one wrote.
    const std::string dir = home() + "shell-next/";
    mkdir(dir.c_str(), 0755);
    // The filter is still 2, but the ending in the name goes before it and this file becomes
    // binary.
    chosenPath = dir + "next.vknp";
    std::remove(chosenPath.c_str());
    shell->saveAsCommand();
    // A cancel is enough here: the chooser records the request, and with it the directory it would
    // start in, before it declines.
    chosenPath = "";
    shell->saveAsCommand();
    EXPECT_EQ(lastRequest.directory, dir);
}

TEST_F(ShellTest, NamedFilesThatAreNoModelsLeaveAnUsableEmptyWindow)
{
    const std::string dir = home() + "shell-dir.vkn";
    mkdir(dir.c_str(), 0755);
    // A path with no file, bytes that are no model, an empty file and a directory. The junk
    // literal is split because a hex escape takes in as many hex digits as follow, and E is one.
    for (const std::string& path : {home() + "shell-missing.vknp", writeFile("shell-junk.vknp", "\x7f" "ELF junk"),
                                    writeFile("shell-empty.vkn", ""), dir}) {
        SCOPED_TRACE(path);
        Shell* shell = open(path, 1);
        EXPECT_STREQ(shell->label(), "No Space");
        EXPECT_FALSE(shell->hasSpace());
        // The window says which file it could not open.
        ASSERT_EQ(messagesOf(shell).size(), 1u);
        EXPECT_EQ(messagesOf(shell).front()->getText().rfind("Could not open\n" + path + "\n", 0), 0u)
            << messagesOf(shell).front()->getText();
        // The panel still works: Measure adds its warning to the message already shown, which
        // makes two.
        click(shell, panelWidget(shell, "Measure"));
        EXPECT_EQ(messagesOf(shell).size(), 2u);
    }
}

TEST_F(ShellTest, AMainWindowNeedsNoToolkitArguments)
{
    // A count of 0 with a null argv must be enough to build and show the window.
    shells.emplace_back(new Shell(0, nullptr, testing::testConfig(), testing::defaultTexts(), "", 0));
    testing::settle();
    EXPECT_TRUE(shells.back()->shown());
    EXPECT_STREQ(shells.back()->label(), "No Space");
}

TEST_F(ShellTest, EscapeDoesNotCloseTheMainWindow)
{
    Shell* shell = open();
    // FLTK by default closes a window on Escape, so the main window has to keep the key from doing
    // that.
    testing::sendKey(shell, FL_Escape, "\033");
    testing::settle();
    EXPECT_TRUE(shell->shown());
    EXPECT_TRUE(shell->visible());
}

TEST_F(ShellTest, ArrowsAndPlusReachTheViewAfterAPanelButtonTookTheFocus)
{
    Shell* shell = openModel();
    Fl_Widget* basis = panelWidget(shell, "Basis");
    click(shell, basis);
    // The test means nothing unless the click really moved the focus to the button.
    ASSERT_EQ(Fl::focus(), basis);
    for (int key : {FL_Left, FL_Up, FL_Right, FL_Down}) {
        // Back to the start before each key, so no key can pass on the strength of the one before.
        shell->view()->resetState();
        EXPECT_EQ(testing::sendKey(shell, key, ""), 1);
        EXPECT_FALSE(atStart(shell)) << "key " << key;
        // FLTK otherwise uses the arrows to move the focus from widget to widget; here the view
        // turns and the button keeps the focus.
        EXPECT_EQ(Fl::focus(), basis);
    }
    for (const char* text : {"+", "-"}) {
        shell->view()->resetState();
        // The plus is sent as the key = with Shift, the minus as a key of its own.
        EXPECT_EQ(testing::sendKey(shell, text[0] == '+' ? '=' : '-', text, text[0] == '+' ? FL_SHIFT : 0), 1);
        EXPECT_FALSE(atStart(shell)) << text;
    }
    // The same with the focus on the window itself and on none of its widgets.
    Fl::focus(shell);
    shell->view()->resetState();
    testing::sendKey(shell, FL_Left, "");
    EXPECT_FALSE(atStart(shell));
}

TEST_F(ShellTest, CtrlPlusOpensAddInsteadOfMovingTheView)
{
    Shell* empty = open();
    Fl::focus(empty);
    // The text is the same "+" that moves the view when typed alone; Ctrl must make it the menu
    // command.
    testing::sendKey(empty, '=', "+", FL_CTRL | FL_SHIFT);
    testing::settle();
    ASSERT_EQ(messagesOf(empty).size(), 1u);   // Add without a space warns
    EXPECT_EQ(messagesOf(empty)[0]->getText(), "No space is selected.\nOpen or create a space.");

    Shell* model = openModel();
    Fl::focus(model);
    testing::sendKey(model, '=', "+", FL_CTRL | FL_SHIFT);
    testing::sendKey(model, '-', "-", FL_CTRL);
    testing::settle();
    EXPECT_TRUE(atStart(model));
    EXPECT_TRUE(messagesOf(model).empty());
    // The children stand in the order of the keys: the dialog for adding first, then the one for
    // removing.
    ASSERT_EQ(model->getChildren().size(), 2u);
    EXPECT_NE(dynamic_cast<ConstructDialog*>(model->getChildren()[0]), nullptr);
    EXPECT_NE(dynamic_cast<RemoveDialog*>(model->getChildren()[1]), nullptr);
}

TEST_F(ShellTest, MenuShortcutsWithoutCtrlDriveTheView)
{
    setFileChooser(fakeChooser);
    chosenPath = "";
    // The counter keeps its value from earlier tests, so it starts anew here.
    chooserCalls = 0;
    Shell* shell = openModel();
    Fl::focus(shell);
    testing::sendKey(shell, FL_Left, "");
    // The view must have left its start, or the reset by r would prove nothing.
    ASSERT_FALSE(atStart(shell));
    testing::sendKey(shell, 'r', "r");
    EXPECT_TRUE(atStart(shell));
    testing::sendKey(shell, 'n', "n");
    EXPECT_TRUE(GLContainer::getShowNames());
    testing::sendKey(shell, 'o', "o", FL_CTRL);   // Ctrl+O is Open, not the state matrix
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(messagesOf(shell).empty());
}

// The key n while the measure dialog names points: the names stay, and after the dialog
// closes they follow what the key made of the user's own toggle; with the mouse over the
// view (which the toolkit offers the key first) as over the panel.
TEST_F(ShellTest, TheNameKeyWhileANamingDialogIsOpen)
{
    Shell* shell = openModel();
    // The casts give both pointers one type, which the braced list needs.
    for (Fl_Widget* below : {static_cast<Fl_Widget*>(shell->view()), static_cast<Fl_Widget*>(shell->toolPanel())}) {
        SCOPED_TRACE(below == shell->view() ? "over the view" : "over the panel");
        auto typeN = [&] {
            Fl::focus(shell);
            // No mouse event is sent, so FLTK is told directly which widget lies under the mouse.
            Fl::belowmouse(below);
            testing::sendKey(shell, 'n', "n");
        };
        GLContainer::setShowNames(false);
        // The user's toggle is off at this point; the names show only because the dialog asks for
        // them.
        shell->openMeasureDialog();
        testing::settle();
        // The dialog opened last is the last child.
        Look* measure = shell->getChildren().back();
        EXPECT_TRUE(GLContainer::getShowNames());
        // Nothing changes to the eye, but the key turns the user's own toggle on underneath.
        typeN();
        EXPECT_TRUE(GLContainer::getShowNames()) << "shown while the dialog is open";
        // A second naming dialog, so that closing the first must not yet end the display for the
        // dialogs.
        shell->openBasisDialog();
        testing::settle();
        measure->hide();
        EXPECT_TRUE(GLContainer::getShowNames()) << "the basis dialog is still open";
        shell->getChildren().back()->hide();
        EXPECT_TRUE(GLContainer::getShowNames()) << "the user's own toggle is on";
        // With no dialog left the key acts at once and turns the names off.
        typeN();
        EXPECT_FALSE(GLContainer::getShowNames());
    }
}

// Kept outside recordUri so that a test can read it; it is cleared before a check that nothing was
// opened.
std::string openedUri;
bool recordUri(const std::string& uri)
{
    openedUri = uri;
    return true;
}

TEST_F(ShellTest, HelpOpensTheManualAsAFileUriOrExplainsWhereToSetIt)
{
    setUriHandler(recordUri);
    Shell* shell = open();
    // The configuration is shared by the tests, so the path is put back at the end.
    const std::string savedDoc = testing::testConfig().getDocPath();
    testing::testConfig().setDocPath(home() + "nowhere/");
    openedUri.clear();
    click(shell, panelWidget(shell, "Help"));
    EXPECT_TRUE(openedUri.empty());
    ASSERT_EQ(messagesOf(shell).size(), 1u);
    EXPECT_EQ(messagesOf(shell)[0]->getText(),
              "No documentation found.\nPlease set Documentation path\n(containing html folder) using\nTools > Settings");
    // Hidden so that the later check for no messages sees only what the second attempt does.
    messagesOf(shell)[0]->hide();

    // The blank and the # have to be escaped in a URI, which makes the directory a test of that
    // too.
    const std::string doc = home() + "doc with blank#1/";
    // mkdir makes one level at a time, so the outer directories come first.
    for (const std::string& dir : {doc, doc + "html/", doc + "html/en/"})
        mkdir(dir.c_str(), 0755);
    writeFile("doc with blank#1/html/en/UserManual-en.html", "<html></html>");
    testing::testConfig().setDocPath(doc);
    testing::sendShortcut(shell, FL_F + 1);
    // home() enters the expected text as it is, so the test home's path may hold only characters
    // that need no escape.
    EXPECT_EQ(openedUri, "file://" + home() + "doc%20with%20blank%231/html/en/UserManual-en.html");
    EXPECT_TRUE(messagesOf(shell).empty());
    testing::testConfig().setDocPath(savedDoc);
}

TEST(FileUriTest, ReservedCharactersAreEscaped)
{
    struct Case {
        const char* path;
        const char* uri;
    };
    // Letters, digits, slashes and the marks - . _ ~ stay. Other characters are escaped byte by
    // byte with capital hex digits, so the two bytes of the u umlaut become %C3%BC.
    const Case cases[] = {{"/usr/share/doc/UserManual-en.html", "file:///usr/share/doc/UserManual-en.html"},
                          {"/a b/c#d?e%f.html", "file:///a%20b/c%23d%3Fe%25f.html"},
                          {"/M\xc3\xbcnchen/x~y_z-1.html", "file:///M%C3%BCnchen/x~y_z-1.html"},
                          {"/", "file:///"}};
    for (const Case& c : cases)
        EXPECT_EQ(fileUri(c.path), c.uri);
    // A relative path is made absolute first, as a file URI has no place for a relative one.
    const std::string relative = fileUri("rel dir/m.html");
    EXPECT_EQ(relative.rfind("file:///", 0), 0u);
    // The expected end, rel%20dir/m.html, is 16 characters long.
    EXPECT_EQ(relative.substr(relative.size() - 16), "rel%20dir/m.html");
}

TEST_F(ShellTest, DesktopOpenRequestsGoToTheLastMainWindow)
{
    Shell* first = open();
    Shell* last = open();
    Shell::openDocument(writeFile("shell-doc.vkn", lineModel).c_str());
    EXPECT_STREQ(first->label(), "No Space");
    EXPECT_STREQ(last->label(), "shell-doc.vkn \u2014 Space 3D: {1, 1, 1}");
    // A null name must pass without harm.
    Shell::openDocument(nullptr);
    // Destroys the newest window. lastShell becomes null and does not fall back to the first
    // window, so the next request finds no window to go to.
    shells.pop_back();
    EXPECT_EQ(Shell::lastShell, nullptr);
    Shell::openDocument(writeFile("shell-doc.vkn", lineModel).c_str());
    EXPECT_STREQ(first->label(), "No Space");
}

TEST_F(ShellTest, SeveralMainWindowsMoveIndependently)
{
    Shell* one = openModel();
    // Two entries in the braces make a 2D space, and its point takes three coordinates.
    Shell* two = open(writeFile("shell-flat.vkn", "# VKN model\nSpace = {1, -1}\nPoint A0 = (1: 0.2: 0)\nFace A0\n"), 1);
    EXPECT_STREQ(one->label(), "shell-line.vkn \u2014 Space 3D: {1, 1, 1}");
    EXPECT_STREQ(two->label(), "shell-flat.vkn \u2014 Space 2D: {1, -1}");
    Fl::focus(two);
    testing::sendKey(two, FL_Right, "");
    EXPECT_TRUE(atStart(one));
    EXPECT_FALSE(atStart(two));
    // glIsEnabled asks the current context, so each view is made current before its check: the
    // depth test is on for the 3D space and off for the 2D one, and neither view changes it for
    // the other.
    one->view()->make_current();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    two->view()->make_current();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    one->hide();
    EXPECT_TRUE(two->shown());
}

TEST_F(ShellTest, AGermanLocaleChangesNoNumberInFilesOrMatrices)
{
    Shell* shell = openModel();
    // With null, setlocale only reports the locale. The name is copied because a later call may
    // overwrite the text it points to.
    const std::string saved = setlocale(LC_ALL, nullptr);
    // The last argument 0 leaves a LOCPATH that is already set as it is.
    setenv("LOCPATH", VORLAKINE_BINARY_DIR "/locale", 0);
    ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the build tree holds de_DE.UTF-8";
    // The key o opens the window of the state matrix while the German locale, with its decimal
    // comma, is in force.
    shell->view()->shortcut('o');
    const std::string path = home() + "shell-german.vkn";
    std::remove(path.c_str());
    const bool written = shell->saveChosen(path, 0);
    // The locale goes back before the result is asserted, as a failed ASSERT leaves the test at
    // once and later tests would run in German.
    setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(written);
    const std::string text = readFile(path);
    EXPECT_NE(text.find("0.333333"), std::string::npos) << text;
    EXPECT_EQ(text.find("0,3"), std::string::npos) << text;
    ASSERT_FALSE(messagesOf(shell).empty());
    EXPECT_NE(messagesOf(shell)[0]->getText().find("1.00"), std::string::npos);
}

} // namespace
} // namespace vorlakine
