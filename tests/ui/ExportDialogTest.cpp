// Space > Export: the scale dialog, the chooser behind its seam, the written figure and the
// message when it cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Round_Button.H>

#include "model/GLContainer.h"
#include "ui/ExportDialog.h"
#include "ui/InfoDialog.h"
#include "ui/Shell.h"
#include "view/Feel.h"
#include "view/FigureTesting.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

namespace fs = std::filesystem;

// Filled by fakeChooser and not reset in SetUp, so it tells about the current test only once
// chooserCalls has gone above 0.
FileRequest lastRequest;
// What the fake gives back at its next call. A test sets it before it starts the export, since the
// chooser answers within that call.
FileAnswer nextAnswer;
int chooserCalls = 0;

// Stands in for the file chooser so that no window waits for a user. It records the request and
// returns true only when the prepared path is not empty; with an empty path it reports that
// nothing was chosen.
bool fakeChooser(const FileRequest& request, FileAnswer& answer)
{
    ++chooserCalls;
    lastRequest = request;
    answer = nextAnswer;
    return !answer.path.empty();
}

class ExportDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        GLContainer::setShowNames(false);
        setFileChooser(fakeChooser);
        chooserCalls = 0;
        nextAnswer = FileAnswer();
        folder = testing::testHome() + "figures/";
        // Files of an earlier run go first, so that a figure found later was written by this test.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        setFileChooser(nullptr);
        // The windows are hidden before they are deleted, and the toolkit then handles what is
        // still pending before the folder goes.
        for (auto& shell : shells)
            shell->hide();
        shells.clear();
        testing::settle();
        fs::remove_all(folder);
    }

    Shell* open(const std::string& path = "")
    {
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        // The last argument follows the path: 0 for a window without a model, 1 when a file is
        // given, as openModel() does.
        shells.emplace_back(
            new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), path, path.empty() ? 0 : 1));
        testing::settle();
        return shells.back().get();
    }
    Shell* openModel() { return open(VORLAKINE_SOURCE_DIR "/data/models/tetrahedron-hyperbolic.vkn"); }

    template <class Dialog>
    static Dialog* childOf(Shell* shell)
    {
        // Hidden dialogs are passed over, so nullptr means that no dialog of this type is on
        // screen, not that none exists.
        for (Look* child : shell->getChildren())
            if (Dialog* dialog = dynamic_cast<Dialog*>(child))
                if (dialog->shown())
                    return dialog;
        return nullptr;
    }

    std::vector<std::unique_ptr<Shell>> shells;
    std::string folder;
};

const Fl_Menu_Item& exportEntry()
{
    // Entries without a label, such as the ones that end a submenu, are skipped before a
    // std::string is made from the label.
    for (const Fl_Menu_Item& item : Shell::menuItems)
        if (item.label() && std::string(item.label()) == "&Export\u2026")
            return item;
    ADD_FAILURE() << "no Export entry";
    return Shell::menuItems[0];
}

TEST_F(ExportDialogTest, WithoutAModelExportDoesNothing)
{
    Shell* shell = open();
    // With the pointer over the menu bar the bar sees the shortcut before its window does.
    Fl::belowmouse(shell->menuBar());
    testing::sendShortcut(shell, 'e', FL_CTRL);
    EXPECT_FALSE(exportEntry().active()) << "inactive without a model";
    // The command is also called directly, past the inactive menu entry, because it must check for
    // a model by itself.
    shell->exportCommand();
    testing::settle();
    EXPECT_EQ(childOf<ExportDialog>(shell), nullptr);
    EXPECT_EQ(childOf<InfoDialog>(shell), nullptr);
    EXPECT_EQ(chooserCalls, 0);
}

TEST_F(ExportDialogTest, CtrlEAsksForTheScaleThenForTheFile)
{
    Shell* empty = open();
    Shell* shell = openModel();
    // The windows share one menu table: it follows the window that is about to use it.
    empty->refreshMenuStates();
    EXPECT_FALSE(exportEntry().active()) << "the empty window's menu";
    testing::sendShortcut(shell, 'e', FL_CTRL);
    EXPECT_TRUE(exportEntry().active()) << "the menu of the window with a model";
    testing::settle();
    ExportDialog* dialog = childOf<ExportDialog>(shell);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(chooserCalls, 0) << "the scale comes first";
    EXPECT_STREQ(dialog->label(), "Export");
    EXPECT_EQ(dialog->chosenScale(), 1);
    EXPECT_STREQ(dialog->getScaleButton(1)->label(), "2x");

    // The button at index 1 is the "2x" one; setonly() also switches off the rest of its radio
    // group.
    dialog->getScaleButton(1)->setonly();
    // The path has no ending on purpose: filter 0 is the first line of the filter text, PNG, so
    // the file becomes tetrahedron.png.
    nextAnswer.path = folder + "tetrahedron";
    nextAnswer.filterIndex = 0;
    dialog->getExportButton()->do_callback();
    testing::settle();
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(lastRequest.save);
    EXPECT_EQ(lastRequest.title, "Export the view");
    EXPECT_EQ(lastRequest.filter, "PNG image\t*.png\nSVG drawing\t*.svg\nPDF document\t*.pdf\nEPS drawing\t*.eps");
    testing::Raster png;
    ASSERT_TRUE(png.read(folder + "tetrahedron.png")) << "the ending of the chosen filter is added";
    EXPECT_EQ(png.width, 2 * shell->view()->w());
    EXPECT_EQ(png.height, 2 * shell->view()->h());
    EXPECT_FALSE(dialog->shown()) << "done";
}

TEST_F(ExportDialogTest, EveryFormatByItsEnding)
{
    Shell* shell = openModel();
    shell->exportCommand();
    testing::settle();
    ExportDialog* dialog = childOf<ExportDialog>(shell);
    ASSERT_NE(dialog, nullptr);
    // An ending in the path wins over the filter index, so figure.svg stays SVG with filter 0.
    // Only "figure" has none and takes .pdf from filter 2.
    EXPECT_TRUE(dialog->exportTo(folder + "figure.svg", 0));
    EXPECT_TRUE(dialog->exportTo(folder + "figure", 2));
    EXPECT_TRUE(dialog->exportTo(folder + "figure.eps", 1));
    EXPECT_TRUE(dialog->exportTo(folder + "figure.png", 3));
    EXPECT_NE(testing::fileText(folder + "figure.svg").find("<svg"), std::string::npos);
    // rfind with position 0 can match only at the very start, so the file has to begin with this
    // text.
    EXPECT_EQ(testing::fileText(folder + "figure.pdf").rfind("%PDF", 0), 0u);
    EXPECT_EQ(testing::fileText(folder + "figure.eps").rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    testing::Raster png;
    EXPECT_TRUE(png.read(folder + "figure.png"));
}

TEST_F(ExportDialogTest, AFigureThatCannotBeWrittenIsToldByName)
{
    Shell* shell = openModel();
    shell->exportCommand();
    testing::settle();
    ExportDialog* dialog = childOf<ExportDialog>(shell);
    ASSERT_NE(dialog, nullptr);
    // The figures folder exists but the folder below it does not, so the file cannot be created.
    nextAnswer.path = folder + "no such folder/figure.png";
    dialog->exportChosen();
    testing::settle();
    InfoDialog* message = childOf<InfoDialog>(shell);
    ASSERT_NE(message, nullptr);
    // Only the start is compared; the reason after the opening parenthesis is left open.
    EXPECT_EQ(message->getText().rfind("Could not write the figure to\n" + nextAnswer.path + "\n(", 0), 0u)
        << message->getText();
    EXPECT_TRUE(dialog->shown()) << "the user may choose again";
    // The failed export leaves neither a partial file nor a new folder behind.
    EXPECT_TRUE(fs::is_empty(folder));
}

} // namespace
} // namespace vorlakine
