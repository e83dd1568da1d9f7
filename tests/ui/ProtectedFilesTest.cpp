// The main window with the real readers and savers: a file read only in part is told and never
// silently written over, and read-only or hard-linked files are replaced only with the user's
// consent.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/Dictionary.h"
#include "io/SaveModel.h"
#include "model/Space.h"
#include "ui/InfoDialog.h"
#include "QuestionTesting.h"
#include "ui/Question.h"
#include "ui/Shell.h"
#include "view/Feel.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

// The points end at A2, so "Point A3" in a saved file can only come from the point that addPoint
// puts in with an empty name. The tests tell an old file from a replaced one by that text.
const char* const model =
    "# VKN model\n"
    "RGBA = (0, 0, 64, 255); Space = {1, 1, 1}\n"
    "Point A0 = (1: 0.1: 0: -1)\nPoint A1 = (1: 0.5: 0: -1)\nPoint A2 = (1: 0.3: 0.4: -1)\n"
    "RGBA = (255, 0, 0, 255); Face A0 A1 A2\n";

std::string pathOf(const std::string& name) { return testing::testHome() + name; }

// The old file is unlinked first because an earlier run may have left it with mode 0444, which an
// ofstream could not open, or with a second hard link, through which writing would change the
// other name too.
std::string writeFile(const std::string& name, const std::string& content)
{
    const std::string path = pathOf(name);
    unlink(path.c_str());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Reads in binary, so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// References to the lists answerInTurn works on, not copies: clearing or filling them here changes
// what the asker sees.
std::vector<std::string>& asked = testing::askedQuestions;
std::vector<int>& answers = testing::linedUpAnswers;
using testing::answerInTurn;

// The asker's fallback for an unexpected question is also 0, so such a question counts as
// cancelled here, besides failing the test.
constexpr int cancel = 0, replace = 1;

class ProtectedFilesTest : public ::testing::Test {
protected:
    // The two lists are globals that outlive a test, so both are emptied before the first window
    // can ask anything.
    void SetUp() override
    {
        testing::defaultTexts();
        setQuestionAsker(answerInTurn);
        asked.clear();
        answers.clear();
    }
    void TearDown() override
    {
        // A failed ASSERT returns from the test early and can leave answers behind too, so this
        // message may follow another failure.
        EXPECT_TRUE(answers.empty()) << "answers left over: a question was not asked";
        setQuestionAsker(nullptr);
        for (auto& shell : shells)
            shell->hide();
        shells.clear();
        testing::settle();
    }
    // The fixture owns the window; the returned pointer stays good until TearDown clears the list,
    // even when further windows are opened.
    Shell* open(const std::string& path)
    {
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shells.emplace_back(new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), path, 1));
        testing::settle();
        return shells.back().get();
    }
    // Counts just the info dialogs still on screen; a hidden one that remains among the children
    // is passed over.
    static std::vector<std::string> messagesOf(Look* window)
    {
        std::vector<std::string> found;
        for (Look* child : window->getChildren())
            if (InfoDialog* dialog = dynamic_cast<InfoDialog*>(child))
                if (dialog->shown())
                    found.push_back(dialog->getText());
        return found;
    }
    // Gives the view an unsaved change. The four coordinates suit the three-entry space of the
    // model, whose own points also have four.
    static void addPoint(Feel* view)
    {
        view->addPoint(Point(view->getChars(), RealVector({1, 0.2, 0.2, -1})), true, Color(255, 0, 0, 255),
                       PointName());
    }
    std::vector<std::unique_ptr<Shell>> shells;
};

// A binary file cut short and a text file with a misspelt statement: the part read is shown, a
// message says how far the file was read, and saving back onto it asks first.
TEST_F(ProtectedFilesTest, AFileReadInPartIsToldAndNotWrittenOverUnasked)
{
    Space space(CharsVector(std::vector<int>{1, 1, 1}), Color(0, 0, 64, 255));
    for (double x : {0.1, 0.2, 0.3, 0.4}) {
        PointName name;
        space.addPoint(Point(space.getChars(), RealVector({1, x, 0, -1})), true, Color(255, 0, 0, 255), name);
    }
    const std::string whole = pathOf("partial-whole.vknp");
    // The file must be saved whole first, or the cut copy below would prove nothing about partial
    // reading.
    ASSERT_TRUE(saveModel(space, whole, true).saved());
    const std::string bytes = readFile(whole);
    // Integer division: 101 bytes would leave the first 50.
    const std::string cut = writeFile("partial-cut.vknp", bytes.substr(0, bytes.size() / 2));
    // The bad statement comes after a complete model, so there is something to show before reading
    // goes wrong.
    const std::string misspelt = writeFile("partial-misspelt.vkn", std::string(model) + "Pont A9 = (1: 0: 0: 0)\n");

    for (const std::string& path : {cut, misspelt}) {
        SCOPED_TRACE(path);
        Shell* shell = open(path);
        ASSERT_TRUE(shell->hasSpace());
        const std::vector<std::string> told = messagesOf(shell);
        ASSERT_EQ(told.size(), 1u);
        // rfind with position 0 can match only at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(told[0].rfind(path + "\nwas read only in part", 0), 0u) << told[0];
        // Nothing was edited, yet a model read in part counts as changed.
        EXPECT_TRUE(shell->view()->isChanged());

        const std::string before = readFile(path);
        answers = {cancel};
        EXPECT_FALSE(shell->saveCommand());
        // The list was empty before the window opened, so a size of 1 also shows that opening the
        // file asked nothing.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("was read only in part"), std::string::npos) << asked[0];
        EXPECT_EQ(readFile(path), before);
        // Without this the second path would find two questions where one is expected.
        asked.clear();
    }
}

// A read-only file and a file with a second hard link: each is replaced only after the user
// agrees, the read-only one keeps its mode, and the other name keeps the old model.
TEST_F(ProtectedFilesTest, ProtectedTargetsAreReplacedOnlyWithConsent)
{
    const std::string readOnly = writeFile("protected-read-only.vkn", model);
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    Shell* shell = open(readOnly);
    addPoint(shell->view());
    answers = {cancel};
    EXPECT_FALSE(shell->saveCommand());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("is read-only"), std::string::npos) << asked[0];
    EXPECT_EQ(readFile(readOnly), model);
    answers = {replace};
    EXPECT_TRUE(shell->saveCommand());
    // The second question is not counted here; TearDown notices if the replace answer was never
    // taken.
    EXPECT_NE(readFile(readOnly).find("Point A3"), std::string::npos);
    struct stat info;
    ASSERT_EQ(stat(readOnly.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, 0444u);

    // The first half asked twice, once cancelled and once agreed to, and the count below must
    // start from zero.
    asked.clear();
    const std::string linked = writeFile("protected-linked.vkn", model);
    const std::string other = pathOf("protected-other-name.vkn");
    // link() fails when the new name already exists, as it would after an earlier run.
    unlink(other.c_str());
    ASSERT_EQ(link(linked.c_str(), other.c_str()), 0);
    shell = open(linked);
    addPoint(shell->view());
    answers = {cancel};
    EXPECT_FALSE(shell->saveCommand());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("hard links"), std::string::npos) << asked[0];
    EXPECT_EQ(readFile(linked), model);
    answers = {replace};
    EXPECT_TRUE(shell->saveCommand());
    EXPECT_NE(readFile(linked).find("Point A3"), std::string::npos);
    // Both names shared one file until the save. The old text under this name shows that the save
    // put a new file in place and did not write into the shared one.
    EXPECT_EQ(readFile(other), model);
}

} // namespace
} // namespace vorlakine
