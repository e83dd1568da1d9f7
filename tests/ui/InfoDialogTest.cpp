// Message windows fit their text: at least 130 wide, the text centred when narrow.
#include <gtest/gtest.h>

#include <memory>

#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include "model/GLContainer.h"
#include "ui/InfoDialog.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

struct Measured {
    int w, h;
};

// Gives the size the toolkit itself finds for the text, so the expected values hold for whatever
// fonts the machine has. The display must be open before a font can be chosen, and a width of 0
// going in means that lines are not wrapped.
Measured measure(const std::string& text, int font)
{
    fl_open_display();
    fl_font(font, FL_NORMAL_SIZE);
    int w = 0, h = 0;
    fl_measure(text.c_str(), w, h);
    return {w, h};
}

class InfoDialogTest : public ::testing::Test {
protected:
    void SetUp() override { testing::defaultTexts(); }
    InfoDialog* open(const std::string& text, int font)
    {
        dialogs.emplace_back(new InfoDialog(nullptr, text, font));
        testing::settle();
        return dialogs.back().get();
    }
    // Owns the dialogs, which have no parent window here; they are deleted with the fixture.
    std::vector<std::unique_ptr<InfoDialog>> dialogs;
};

TEST_F(InfoDialogTest, ANarrowMessageIsCentredInA130PixelWindow)
{
    const std::string text = "Short";
    const Measured m = measure(text, FL_HELVETICA);
    // The formulas below hold only for a text this narrow, so a wider font stops the test here.
    ASSERT_LT(m.w + 5, 115);
    InfoDialog* dialog = open(text, InfoDialog::messageFont);
    EXPECT_EQ(dialog->w(), 130);
    EXPECT_EQ(dialog->h(), m.h + 45);
    // A text 35 wide has a box of 40, which starts at (120 - 40) / 2 + 5 = 45.
    EXPECT_EQ(dialog->getTextBox()->x(), (120 - (m.w + 5)) / 2 + 5);
    EXPECT_EQ(dialog->getTextBox()->w(), m.w + 5);
    EXPECT_EQ(dialog->getCloseButton()->x(), 5);
    // The button is 30 tall with 5 below it, which gives the window height of the text plus 45.
    EXPECT_EQ(dialog->getCloseButton()->y(), m.h + 10);
    EXPECT_STREQ(dialog->label(), "Info");
    EXPECT_TRUE(dialog->shown());
}

TEST_F(InfoDialogTest, ALongLineWidensTheWindowToTheText)
{
    const std::string text = "No space is selected.\nOpen or create a space, then try once more.";
    const Measured m = measure(text, FL_HELVETICA);
    InfoDialog* dialog = open(text, InfoDialog::messageFont);
    EXPECT_EQ(dialog->w(), m.w + 15);
    EXPECT_EQ(dialog->h(), m.h + 45);
    EXPECT_EQ(dialog->getTextBox()->x(), 5);
    // The button is 120 wide and centred: a text of 285 gives a window of 300 and a button at 90.
    EXPECT_EQ(dialog->getCloseButton()->x(), (m.w + 15 - 120) / 2);
}

TEST_F(InfoDialogTest, AMatrixInTheFixedFontIsAsTallAsItsRowsPlus45)
{
    const std::string text = " State matrix:\n  1.00  0.00\n  0.00  1.00\n  1.00  0.00\n  0.00  1.00\n";
    const Measured m = measure(text, FL_COURIER);
    InfoDialog* dialog = open(text, InfoDialog::matrixFont);
    EXPECT_EQ(dialog->getTextBox()->labelfont(), FL_COURIER);
    EXPECT_EQ(dialog->h(), m.h + 45);
    // The matrix text has five lines, so the window must be taller than four.
    EXPECT_GT(dialog->h(), measure("one line", FL_COURIER).h * 4);
}

TEST_F(InfoDialogTest, TheDialogKeepsItsOwnTextAndLeavesTheNamesAlone)
{
    GLContainer::setShowNames(false);
    // The joined string is gone once open() returns, so the label is right only if the dialog
    // holds a copy.
    InfoDialog* dialog = open(std::string("temporary ") + "text", InfoDialog::messageFont);
    EXPECT_STREQ(dialog->getTextBox()->label(), "temporary text");
    EXPECT_FALSE(dialog->getShowsNames());
    EXPECT_FALSE(GLContainer::getShowNames());
    InfoDialog* empty = open("", InfoDialog::messageFont);
    EXPECT_EQ(empty->w(), 130);
}

} // namespace
} // namespace vorlakine

namespace vorlakine {
namespace {

TEST_F(InfoDialogTest, AHugeTextStillGivesAWindowTheScreenCanHold)
{
    // A million letters on one line would be far wider than 32767, the largest size X11
    // coordinates can express.
    const std::string huge(1 << 20, 'W');
    InfoDialog* dialog = open(huge + "\n" + huge, InfoDialog::messageFont);
    EXPECT_TRUE(dialog->shown());
    EXPECT_GE(dialog->w(), 130);
    EXPECT_LE(dialog->w(), 32767);
    EXPECT_LE(dialog->h(), 32767);
    // Only the label is shortened. getText() still returns both lines and the newline between
    // them, 2097153 characters.
    EXPECT_EQ(dialog->getText().size(), 2 * huge.size() + 1);
    // Each line is cut by itself after 400 characters, so the second one still shows.
    EXPECT_EQ(std::string(dialog->getTextBox()->label()), huge.substr(0, 400) + "...\n" + huge.substr(0, 400) + "...");
    const std::string manyLines = [] {
        std::string text;
        for (int i = 0; i < 5000; ++i)
            text += "line\n";
        return text;
    }();
    InfoDialog* tall = open(manyLines, InfoDialog::messageFont);
    EXPECT_LE(tall->h(), 32767);
    EXPECT_GE(tall->getCloseButton()->y(), 0);
    // The button is 30 tall and must lie wholly inside the window, or the message could not be
    // closed with it.
    EXPECT_LE(tall->getCloseButton()->y() + 30, tall->h());
    // A line takes 5 characters with its newline, so 60 lines fill the first 300 and only the dots
    // follow.
    EXPECT_EQ(std::string(tall->getTextBox()->label()).substr(60 * 5), "...");
}

} // namespace
} // namespace vorlakine
