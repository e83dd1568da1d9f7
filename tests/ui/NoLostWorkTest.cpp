// The main window keeps the user's work: questions before unsaved changes go, undo and
// redo, messages for what could not be done, and dialogs that never act on a model the
// user did not point at.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <FL/Fl_Button.H>

#include "app/Config.h"
#include "app/Dictionary.h"
#include "io/ReadModel.h"
#include "io/SpaceFile.h"
#include "model/GLContainer.h"
#include "ui/BasisDialog.h"
#include "ui/ConstructChooser.h"
#include "ui/FaceChooser.h"
#include "ui/InfoDialog.h"
#include "ui/MeasureDialog.h"
#include "QuestionTesting.h"
#include "ui/Question.h"
#include "ui/RemoveDialog.h"
#include "ui/Shell.h"
#include "ui/SpaceDialog.h"
#include "ui/TransformDialog.h"
#include "ui/UriOpener.h"
#include "view/Feel.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

std::string home() { return testing::testHome(); }

// The stream is a temporary, so it is flushed and closed before the path is returned and the file
// can be read at once. The name is appended to home() as it stands, and an existing file is
// overwritten.
std::string writeFile(const std::string& name, const std::string& content)
{
    const std::string path = home() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Two models with faces of the same names: what acts on one must never reach the other.
const char* const triangleModel =
    "# VKN model\n"
    "RGBA = (0, 0, 64, 255); Space = {1, 1, 1}\n"
    "Point A0 = (1: 0.1: 0: -1)\nPoint A1 = (1: 0.5: 0: -1)\nPoint A2 = (1: 0.3: 0.4: -1)\n"
    "RGBA = (255, 0, 0, 255); Face A0 A1 A2\nFace A0 A1\n";
// The x and y coordinates are those of the first model negated, while the names are equal. faces()
// reads the same for both, so a selection left over from the first model would match faces here,
// and acting on it would show as a missing face.
const char* const otherModel =
    "# VKN model\n"
    "RGBA = (0, 64, 0, 255); Space = {1, 1, 1}\n"
    "Point A0 = (1: -0.1: 0: -1)\nPoint A1 = (1: -0.5: 0: -1)\nPoint A2 = (1: -0.3: -0.4: -1)\n"
    "RGBA = (0, 0, 255, 255); Face A0 A1 A2\nFace A0 A1\n";
// No Space statement: it adds to the model in hand.
const char* const addedPart =
    "# VKN model\n"
    "Point B7 = (1: 0.2: 0.2: -1)\n"
    "RGBA = (255, 255, 0, 255); Face A0 B7\n";

// These are references to the lists shared with the question helper, not copies. A test lines up
// its answers before the action that asks, and asked keeps growing until the next SetUp, so its
// size counts the questions of the whole test.
std::vector<std::string>& asked = testing::askedQuestions;
std::vector<int>& answers = testing::linedUpAnswers;
using testing::answerInTurn;

// Answers of the unsaved-changes question, and of the yes/no questions.
constexpr int cancel = 0, save = 1, discard = 2, replace = 1;

std::string chosenPath;
int chooserCalls = 0;

// Stands in for the file chooser. An empty chosenPath plays a user who cancels, and the call is
// counted in that case too, so chooserCalls tells how often the window asked and not how often a
// file was chosen.
bool pathChooser(const FileRequest&, FileAnswer& answer)
{
    ++chooserCalls;
    if (chosenPath.empty())
        return false;
    answer.path = chosenPath;
    answer.filterIndex = 0;
    return true;
}

bool noBrowser(const std::string&) { return false; }

std::string faces(const Feel* view)
{
    std::string out;
    // The empty name is a subset of every face, so this pattern selects all of them.
    for (const FaceName& f : view->getSpace().selectFaces(FaceName(), PatternSubset))
        out += "[" + f.toString() + "]";
    return out;
}

class NoLostWorkTest : public ::testing::Test {
protected:
    // The chooser, the asker and the counters live outside the fixture, so each test starts by
    // setting them afresh. With chosenPath empty, a test that sets no path gets a cancelled
    // chooser.
    void SetUp() override
    {
        testing::defaultTexts();
        GLContainer::setShowNames(false);
        setFileChooser(pathChooser);
        setQuestionAsker(answerInTurn);
        asked.clear();
        answers.clear();
        chosenPath.clear();
        chooserCalls = 0;
    }
    void TearDown() override
    {
        // Checked before the cleanup below, while the list still holds what the test left.
        // Together with the checks on asked, this catches a question that silently vanished.
        EXPECT_TRUE(answers.empty()) << "answers left over: a question was not asked";
        setFileChooser(nullptr);
        setQuestionAsker(nullptr);
        setUriHandler(nullptr);
        // The windows are hidden before they are destroyed, and settle() runs last so that events
        // still pending are dealt with before the next test opens its own windows.
        for (auto& shell : shells)
            shell->hide();
        shells.clear();
        testing::settle();
    }

    Shell* open(const std::string& path = "")
    {
        // Only the program name is passed as an argument. The file goes in separately, with a last
        // argument of 1 for a path and 0 for none.
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shells.emplace_back(new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), path,
                                      path.empty() ? 0 : 1));
        testing::settle();
        return shells.back().get();
    }

    // An edit made through the view, so it marks the model as changed and can be undone. The
    // vector has one entry more than there are characteristics: {1, 1, 1} gives (1, 0.25, 0, 0).
    // The empty name leaves the naming to the model, which gives A3 when A0 to A2 exist.
    static void addPoint(Feel* view)
    {
        const CharsVector chars = view->getChars();
        std::vector<double> coords(static_cast<std::size_t>(chars.charsSize() + 1), 0.0);
        coords[0] = 1.0;
        coords[1] = 0.25;
        view->addPoint(Point(chars, RealVector(coords)), true, Color(255, 0, 0, 255), PointName());
    }

    // Only messages now on screen count. A message that was hidden may still be a child of the
    // window, so without the shown() test a later check could find an old one.
    static std::vector<InfoDialog*> messagesOf(Look* window)
    {
        std::vector<InfoDialog*> found;
        for (Look* child : window->getChildren())
            if (InfoDialog* dialog = dynamic_cast<InfoDialog*>(child))
                if (dialog->shown())
                    found.push_back(dialog);
        return found;
    }

    std::vector<std::unique_ptr<Shell>> shells;
};

TEST_F(NoLostWorkTest, ADialogLeftOpenNeverActsOnTheNextModel)
{
    Shell* shell = open(writeFile("safety-triangle.vkn", triangleModel));
    RemoveDialog* remove = new RemoveDialog(shell);
    FaceChooser* chooser = remove->getFaceChooser();
    // Subset mode with an empty pattern collects both faces of the triangle model, so the dialog
    // holds a real selection when the model is exchanged.
    chooser->selectMode(PatternSubset);
    chooser->getPatternInput()->value("");
    chooser->applyPattern(false);
    ASSERT_EQ(chooser->getFaces().size(), 2u);
    TransformDialog* transform = new TransformDialog(shell);
    transform->getFaceChooser()->selectMode(PatternSubset);
    transform->getFaceChooser()->applyPattern(false);
    testing::settle();

    shell->openChosen(writeFile("safety-other.vkn", otherModel));
    EXPECT_EQ(faces(shell->view()), "[A0 A1][A0 A1 A2]");
    EXPECT_FALSE(remove->shown()) << "the dialogs of the old model closed with it";
    EXPECT_FALSE(transform->shown());
    // Even reached directly, their old selections are gone.
    remove->removeSelected();
    // The calls go past the closed windows straight to the methods. They must find nothing to act
    // on, since the new model has faces with exactly the names collected before.
    transform->start();
    transform->stop();
    EXPECT_EQ(faces(shell->view()), "[A0 A1][A0 A1 A2]");
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 3u);

    // The same for a new space of the same signature.
    RemoveDialog* again = new RemoveDialog(shell);
    again->getFaceChooser()->selectMode(PatternSubset);
    again->getFaceChooser()->applyPattern(false);
    // Nothing has been changed since the file was opened, so the new space replaces the model
    // without a question and no answer is lined up.
    SpaceDialog* space = new SpaceDialog(shell);
    testing::settle();
    Fl_Button* select = space->getSelectButton();
    select->do_callback();
    EXPECT_FALSE(again->shown());
    EXPECT_TRUE(again->getFaceChooser()->getFaces().empty());
}

TEST_F(NoLostWorkTest, ClosingWithChangesAsksAndKeepsTheWindowUnlessTheUserLetsThemGo)
{
    Shell* shell = open(writeFile("safety-close.vkn", triangleModel));
    shell->do_callback();  // what the toolkit does when the window manager closes it
    EXPECT_TRUE(asked.empty()) << "nothing unsaved, nothing to ask";
    EXPECT_FALSE(shell->shown());

    // The first shell is only hidden and stays in the fixture's list until TearDown. Each part of
    // this test works on a newly opened window.
    shell = open(writeFile("safety-close.vkn", triangleModel));
    addPoint(shell->view());
    ASSERT_TRUE(shell->view()->isChanged());
    answers = {cancel};
    shell->do_callback();
    // The first close asked nothing, so this is the only question so far. Had the flag of unsaved
    // changes been set by opening alone, the count would be higher.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(shell->shown()) << "cancel keeps the window and the work";
    answers = {discard};
    shell->do_callback();
    EXPECT_FALSE(shell->shown());

    shell = open(writeFile("safety-close.vkn", triangleModel));
    addPoint(shell->view());
    answers = {save};
    shell->do_callback();
    EXPECT_FALSE(shell->shown());
    EXPECT_EQ(chooserCalls, 0) << "the opened file is saved again without a chooser";
    // A0, A1 and A2 come from the file, so the added point was named A3. Finding it in the file
    // proves that the save happened before the window closed.
    EXPECT_NE(readFile(home() + "safety-close.vkn").find("Point A3"), std::string::npos);
}

TEST_F(NoLostWorkTest, OpenAndNewSpaceAskBeforeTheyReplaceUnsavedChanges)
{
    Shell* shell = open(writeFile("safety-replace.vkn", triangleModel));
    addPoint(shell->view());
    const std::string other = writeFile("safety-replace-other.vkn", otherModel);
    answers = {cancel};
    shell->openChosen(other);
    // Three points from the file and the added one. The other model has only three, so the count
    // also shows that it was not loaded.
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 4u) << "cancelled: the work stays";

    // A file that adds to the model discards nothing: no question, and undo takes it away.
    const std::string before = faces(shell->view());
    shell->openChosen(writeFile("safety-added.vkn", addedPart));
    // Still the one question from the cancelled opening above: asked is not cleared in between.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_NE(faces(shell->view()).find("[A0 B7]"), std::string::npos);
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 5u);
    // The part brought a point and a face. One undo takes both away, so the whole file is a single
    // step, and the point added by hand before it stays.
    ASSERT_TRUE(shell->view()->undo());
    EXPECT_EQ(faces(shell->view()), before);
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 4u);

    SpaceDialog* dialog = new SpaceDialog(shell);
    testing::settle();
    answers = {cancel};
    dialog->getSelectButton()->do_callback();
    // The dialog asks before it touches the view. After a cancel the four points are still there
    // and the dialog stays open, so the same button can be used again below.
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 4u);
    EXPECT_TRUE(dialog->shown()) << "the new space waits for the user";
    answers = {discard};
    dialog->getSelectButton()->do_callback();
    EXPECT_TRUE(shell->view()->getSpace().pointNames().empty());
    EXPECT_FALSE(shell->view()->canUndo()) << "a new space is no step back to the old model";
    EXPECT_FALSE(shell->view()->isChanged());

    // The new space has no file yet: Save asks for one rather than writing over the old file.
    const std::string old = readFile(home() + "safety-replace.vkn");
    // chosenPath is still empty, so the chooser is asked once and cancelled. Save then reports
    // false and writes nowhere.
    EXPECT_FALSE(shell->saveCommand());
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(readFile(home() + "safety-replace.vkn"), old);

    answers = {};
    shell->openChosen(other);  // nothing unsaved now
    EXPECT_EQ(faces(shell->view()), "[A0 A1][A0 A1 A2]");
    EXPECT_EQ(shell->currentFile(), other);
}

TEST_F(NoLostWorkTest, SaveWritesTheFileInHandAndAsksBeforeOverwritingAnother)
{
    const std::string opened = writeFile("safety-save.vkn", triangleModel);
    Shell* shell = open(opened);
    addPoint(shell->view());
    ASSERT_TRUE(shell->saveCommand());
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_FALSE(shell->view()->isChanged());
    EXPECT_NE(readFile(opened).find("Point A3"), std::string::npos);

    // Undoing back to the saved state clears the flag; leaving it sets it again.
    addPoint(shell->view());
    EXPECT_TRUE(shell->view()->isChanged());
    shell->view()->undo();
    EXPECT_FALSE(shell->view()->isChanged());
    shell->view()->undo();
    EXPECT_TRUE(shell->view()->isChanged());
    shell->view()->redo();
    EXPECT_FALSE(shell->view()->isChanged());

    // The content is no model, so any write to the file shows at once.
    const std::string existing = writeFile("safety-existing.vkn", "precious");
    chosenPath = existing;
    // The question comes after the chooser, because only then is the target known. Refusing it
    // makes the command return false and leaves the target and the file in hand as they were.
    answers = {cancel};
    EXPECT_FALSE(shell->saveAsCommand());
    EXPECT_EQ(chooserCalls, 1) << "Save as always asks for the file";
    EXPECT_EQ(readFile(existing), "precious");
    answers = {replace};
    EXPECT_TRUE(shell->saveAsCommand());
    EXPECT_EQ(chooserCalls, 2);
    // rfind from position 0 can match only at the start, so a result of 0 means that the file
    // begins with this header.
    EXPECT_EQ(readFile(existing).rfind("# VKN model", 0), 0u);
    EXPECT_EQ(shell->currentFile(), existing);
    // The file in hand is overwritten without a question and without a chooser.
    addPoint(shell->view());
    EXPECT_TRUE(shell->saveCommand());
    EXPECT_EQ(chooserCalls, 2);
}

TEST_F(NoLostWorkTest, ASaveDuringATransformationWritesTheModelOfItsStart)
{
    const std::string path = writeFile("safety-turning.vkn", triangleModel);
    Shell* shell = open(path);
    TransformDialog* dialog = new TransformDialog(shell);
    dialog->getFaceChooser()->selectMode(PatternSubset);
    // The pattern A2 is a subset of the corners of face A0 A1 A2 only, so the face A0 A1 stays
    // behind and the two can be told apart during the transformation.
    dialog->getFaceChooser()->getPatternInput()->value("A2");
    dialog->getFaceChooser()->applyPattern(false);
    dialog->start();
    ASSERT_EQ(faces(shell->view()), "[A0 A1]") << "the turned face left the space";
    chosenPath = home() + "safety-turning-saved.vkn";
    // A file left by an earlier run would bring up the overwrite question, for which no answer is
    // lined up here.
    std::remove(chosenPath.c_str());
    ASSERT_TRUE(shell->saveAsCommand());
    // The face is out of the space while it is being turned. A save that wrote the space as it
    // stands would lose it, so the model from before start() has to be written.
    EXPECT_NE(readFile(chosenPath).find("Face A0 A1 A2"), std::string::npos);
    dialog->cancel();
    // Cancelling puts the face back where it was at the start. That is also the state just
    // written, so there is nothing unsaved.
    EXPECT_EQ(faces(shell->view()), "[A0 A1][A0 A1 A2]");
    EXPECT_FALSE(shell->view()->isChanged()) << "the file holds what is shown again";
}

TEST_F(NoLostWorkTest, UndoAndRedoThroughTheirKeys)
{
    Shell* shell = open(writeFile("safety-keys.vkn", triangleModel));
    // Two separate edits on three points give 5. The keys then walk 5, 4, 3 by undo and 4, 5 by
    // redo, with both redo keys working on the same history.
    addPoint(shell->view());
    addPoint(shell->view());
    ASSERT_EQ(shell->view()->getSpace().pointNames().size(), 5u);
    // The text "\x1a" is the control character that comes with Ctrl+Z, as "\x19" does with Ctrl+Y.
    // Shift changes only the state, so the redo key below is told from undo by FL_SHIFT.
    testing::sendKey(shell, 'z', "\x1a", FL_CTRL);
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 4u) << "Ctrl+Z";
    testing::sendKey(shell, 'z', "\x1a", FL_CTRL);
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 3u);
    testing::sendKey(shell, 'z', "\x1a", FL_CTRL | FL_SHIFT);
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 4u) << "Ctrl+Shift+Z";
    testing::sendKey(shell, 'y', "\x19", FL_CTRL);
    EXPECT_EQ(shell->view()->getSpace().pointNames().size(), 5u) << "Ctrl+Y";
}

TEST_F(NoLostWorkTest, WhatCannotBeDoneIsToldWithTheFileAndTheReason)
{
    Shell* shell = open();
    const std::string folder = home() + "safety-folder.vkn";
    mkdir(folder.c_str(), 0755);
    // Three ways to fail: nothing at the path, something that is not a file, and a file whose
    // content is no model. The folder may remain from an earlier run, so the result of mkdir does
    // not matter.
    const std::string cases[] = {home() + "safety-missing.vkn", folder,
                                 writeFile("safety-junk.vknp", "no model at all")};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        chosenPath = path;  // a chooser may return a path that does not exist (any more)
        shell->openCommand();
        ASSERT_EQ(messagesOf(shell).size(), 1u);
        const std::string told = messagesOf(shell).front()->getText();
        const std::string head = "Could not open\n" + path + "\n";
        EXPECT_EQ(told.rfind(head, 0), 0u) << told;
        // The message must be longer than its head, which holds just the title and the path. What
        // follows is the reason, and its wording is left open.
        EXPECT_GT(told.size(), head.size()) << "and why: " << told;
        // Hidden so that the next round again finds exactly one message on screen.
        messagesOf(shell).front()->hide();
        EXPECT_FALSE(shell->hasSpace());
    }

    // No program to show the manual: the message says where it is.
    setUriHandler(noBrowser);
    // The configuration is shared by all tests. The old path is put back right after the command,
    // ahead of the ASSERT, which would leave the function early and skip the restoring.
    const std::string savedDoc = testing::testConfig().getDocPath();
    const std::string doc = home() + "safety-doc/";
    // mkdir makes one level at a time, so the parents have to come first in the list.
    for (const std::string& dir : {doc, doc + "html/", doc + "html/en/"})
        mkdir(dir.c_str(), 0755);
    writeFile("safety-doc/html/en/UserManual-en.html", "<html></html>");
    testing::testConfig().setDocPath(doc);
    const std::string manual = Dictionary::current->manualPath();
    shell->helpCommand();
    testing::testConfig().setDocPath(savedDoc);
    ASSERT_EQ(messagesOf(shell).size(), 1u);
    EXPECT_NE(messagesOf(shell).front()->getText().find(doc + "html/en/UserManual-en.html"), std::string::npos)
        << messagesOf(shell).front()->getText();
}

TEST_F(NoLostWorkTest, CalculatingWithNothingCollectedSaysWhatIsMissingAndResultsGoWithTheModel)
{
    Shell* shell = open(writeFile("safety-measure.vkn", triangleModel));
    MeasureDialog* measure = new MeasureDialog(shell);
    measure->calculate();
    // The message belongs to the dialog that was used, so it is looked for among the children of
    // that dialog and not of the shell.
    ASSERT_EQ(messagesOf(measure).size(), 1u);
    EXPECT_EQ(messagesOf(measure).front()->getText(), translate("MEASURE_DIALOG_NOTHING"));
    BasisDialog* basis = new BasisDialog(shell);
    basis->getInfo();
    ASSERT_EQ(messagesOf(basis).size(), 1u);
    EXPECT_EQ(messagesOf(basis).front()->getText(), translate("BASIS_DIALOG_NOTHING"));

    // Each output is filled directly with one point, which is enough for calculate() to give a
    // result without going through the collectors.
    measure->getLinealOutput(0)->value("A0");
    measure->getLinealOutput(1)->value("A1");
    measure->calculate();
    ASSERT_FALSE(measure->getResultText().empty());
    basis->getPointCollector()->getPointsInput()->value("A0 A1");
    basis->getPointCollector()->addPoints();
    basis->getInfo();
    ASSERT_FALSE(basis->getInfoText().empty());
    // The new point has no part in either result, yet both are cleared: any change of the model
    // makes them outdated.
    addPoint(shell->view());
    EXPECT_TRUE(measure->getResultText().empty()) << "a result of the previous model is cleared";
    EXPECT_TRUE(basis->getInfoText().empty());
}

TEST_F(NoLostWorkTest, TheRcFileIsWrittenWhenASettingChangesNotOnlyAtExit)
{
    const std::string rc = home() + ".vorlakine/vorlakine.rc";
    // Without the old file, whatever is read below must have been written during this test.
    std::remove(rc.c_str());
    Shell* shell = open();
    const std::string dir = home() + "safety-rc/";
    mkdir(dir.c_str(), 0755);
    shell->openChosen(writeFile("safety-rc/model.vkn", triangleModel));
    // The folder is stored with its trailing slash and without the file name. The shell is still
    // open here, so the entry cannot come from the writing at exit.
    EXPECT_NE(readFile(rc).find("OPEN_PATH " + dir + "\n"), std::string::npos) << readFile(rc);
    chosenPath = dir + "saved.vknp";
    std::remove(chosenPath.c_str());
    ASSERT_TRUE(shell->saveAsCommand());
    EXPECT_NE(readFile(rc).find("SAVE_PATH " + dir + "\n"), std::string::npos) << readFile(rc);
}

TEST_F(NoLostWorkTest, AFileReadInPartIsToldAndCountsAsChanged)
{
    // The outcome decides the kind of message and the format its wording. Each issue holds a line,
    // a byte position and a text. A text file reports the number of issues and the first line,
    // here 3 and 12, while a binary file names the byte where reading stopped, here 100.
    ReadReport text;
    text.outcome = ReadReport::Partial;
    text.format = SpaceFile::Text;
    text.issues = {{12, 0, "statement skipped"}, {20, 0, "statement skipped"}, {31, 0, "statement skipped"}};
    EXPECT_EQ(partialReadText("/m/cube.vkn", text),
              "/m/cube.vkn\nwas read only in part: 3 statement(s) skipped,\nthe first on line 12.");
    ReadReport binary;
    binary.outcome = ReadReport::Partial;
    binary.format = SpaceFile::Binary;
    binary.issues = {{0, 100, "reading stopped"}};
    EXPECT_EQ(partialReadText("/m/cube.vknp", binary), "/m/cube.vknp\nwas read only in part: reading stopped at byte 100.");

    // What was read in part replaces the model but is not what the file holds.
    Shell* shell = open(writeFile("safety-partial.vkn", triangleModel));
    ASSERT_FALSE(shell->view()->isChanged());
    // The space is the one already shown, so the flag can come only from the partial outcome in
    // the report. A load also starts a new history, which leaves nothing to undo.
    shell->view()->recordLoad(text, shell->view()->getSpace());
    EXPECT_TRUE(shell->view()->isChanged());
    EXPECT_FALSE(shell->view()->canUndo());
}

// A seeded run of random edits through the view, undone and redone through the window:
// after every undo the model is the one before the edit.
std::string picture(const Space& space)
{
    std::ostringstream out;
    // 17 significant digits tell any two different doubles apart, so equal pictures mean equal
    // coordinates and not merely close ones.
    out.precision(17);
    space.getContainer().forEachPoint([&](const PointName& name, const double* coords) {
        out << name.toString();
        // Runs up to and including the dimension, because a point has one coordinate more than
        // that.
        for (int i = 0; i <= space.dimension(); ++i)
            out << " " << coords[i];
        out << "\n";
    });
    space.getContainer().forEachFace([&](const FaceCorners& corners, const Color& color) {
        for (std::size_t i = 0; i < corners.size(); ++i)
            out << corners[i].toString() << " ";
        out << color.red() << "," << color.green() << "," << color.blue() << "," << color.alpha() << "\n";
    });
    return out.str();
}

TEST_F(NoLostWorkTest, EveryUndoThroughTheWindowGivesBackTheModelBeforeTheEdit)
{
    Shell* shell = open(writeFile("safety-random.vkn", triangleModel));
    Feel* view = shell->view();
    // A fixed seed makes a failure repeatable, and the step number in the message tells where to
    // look.
    std::mt19937 random(1512);
    // Gives 0 to n - 1. n must be above 0, since the remainder of a division by zero is undefined.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<std::string> before;
    int undos = 0;
    for (int step = 0; step < 300; ++step) {
        // About a third of the steps undo, as long as something is recorded. The key goes to the
        // window and not to the view, so the shortcut is tested along with the history.
        if (below(3) == 0 && !before.empty()) {
            testing::sendKey(shell, 'z', "\x1a", FL_CTRL);
            ASSERT_TRUE(picture(view->getSpace()) == before.back()) << "undo at step " << step;
            before.pop_back();
            ++undos;
            continue;
        }
        // The lists below are copies taken before the edit, so the edit can change the space
        // without disturbing the loops over them.
        const std::string was = picture(view->getSpace());
        const PointNameList names = view->getSpace().pointNames();
        const FaceNameList stored = view->getSpace().selectFaces(FaceName(), PatternSubset);
        switch (below(4)) {
        case 0:
            addPoint(view);
            break;
        case 1: {
            FaceName f;
            // The bound is drawn anew in each round: the first always passes and a fourth never
            // does. That makes one to three names, and since a name can be drawn twice, the face
            // may have fewer corners.
            for (int i = 0; i < 1 + below(3); ++i)
                f = unite(f, FaceName(names[static_cast<std::size_t>(below(static_cast<int>(names.size())))]));
            view->addFace(f, Color(below(256), below(256), below(256), 255));
            break;
        }
        case 2: {
            FaceNameList some;
            for (const FaceName& f : stored)
                if (below(3) == 0)
                    some.push_back(f);
            view->removeFaces(some);
            break;
        }
        default: {
            // The whole sequence from start to finish counts as one edit: a single undo must bring
            // back the coordinates from before the rotation.
            LiveTransform live;
            view->startLive(live, stored, below(2) == 0);
            live.rotate(Rotation(view->getChars(), 1, 2, 0.1));
            view->finishLive(true);
        }
        }
        // An edit without effect, such as removing an empty selection, leaves no step in the
        // history. Recording it here would put this list one step ahead of the window, and the
        // next undo would be compared with the wrong picture.
        if (picture(view->getSpace()) != was)
            before.push_back(was);
        // The history keeps a limited number of steps and loses the oldest first. This list is cut
        // in the same way, or it would expect undos that are no longer possible.
        if (before.size() > ModelHistory::mostSteps)
            before.erase(before.begin());
    }
    // Guards the test itself: with few undos the comparisons above would prove little.
    EXPECT_GT(undos, 40);
    const GLContainer rebuilt(view->getSpace().getContainer());
    EXPECT_EQ(rebuilt.pointCount(), view->getSpace().getContainer().pointCount());
}

}  // namespace
}  // namespace vorlakine
