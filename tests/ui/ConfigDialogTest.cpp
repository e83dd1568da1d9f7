// The settings dialog over a real main window; the directory chooser is answered
// by the test in place of the modal one.

#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "FaceTesting.h"
#include "ui/ConfigDialog.h"

namespace vorlakine {
namespace {

using facetesting::click;
using facetesting::settle;
using facetesting::typeInto;

// Answers as a user of the chooser would, and remembers what it was asked.
class AnsweringChooser : public DirectoryChooser {
public:
    explicit AnsweringChooser(bool picks, std::string answer = "")
        : picks(picks), answer(std::move(answer)) {}

    // Records the question before answering, so a cancelled call is counted too. On cancel the
    // directory argument is left untouched, and the false result alone tells the dialog to ignore
    // it.
    bool choose(const std::string& title, const std::string& startDirectory,
                std::string& directory) override
    {
        titles.push_back(title);
        starts.push_back(startDirectory);
        if (picks)
            directory = answer;
        return picks;
    }

    bool picks;
    std::string answer;
    std::vector<std::string> titles, starts;
};

class ConfigDialogTest : public facetesting::FaceWorld {
protected:
    ConfigDialogTest() : FaceWorld({}) {}

    // The configuration is shared beyond a single test, so its paths are saved before known ones
    // replace them. Those known paths let a test tell a stored value from a typed one.
    void SetUp() override
    {
        FaceWorld::SetUp();
        config = &facetesting::testConfig();
        savedI18n = config->getI18nPath();
        savedDoc = config->getDocPath();
        config->setI18nPath("/stored/i18n/");
        config->setDocPath("/stored/doc/");
    }

    // Puts the saved paths back, so later tests do not inherit the ones used here.
    void TearDown() override
    {
        config->setI18nPath(savedI18n);
        config->setDocPath(savedDoc);
        FaceWorld::TearDown();
    }

    // The chooser stays the caller's, a local variable in these tests, so a Choose button may only
    // be clicked while that variable is alive.
    ConfigDialog* openDialog(DirectoryChooser* chooser)
    {
        return keep(new ConfigDialog(shell, config, chooser));
    }

    Config* config = nullptr;
    std::string savedI18n, savedDoc;
};

// The two buttons fill the width exactly: 5 + 240 + 5 + 240 + 5 = 495. Their row ends 5 pixels
// above the bottom edge, 75 + 30 + 5 = 110.
TEST_F(ConfigDialogTest, OpensCentredOverItsMainWindowShowingTheCurrentPaths)
{
    AnsweringChooser chooser(false);
    ConfigDialog* dialog = openDialog(&chooser);
    EXPECT_STREQ(dialog->label(), "Configuration");
    EXPECT_STREQ(dialog->getI18nInput()->value(), "/stored/i18n/");
    EXPECT_STREQ(dialog->getDocInput()->value(), "/stored/doc/");
    EXPECT_EQ(dialog->w(), 495);
    EXPECT_EQ(dialog->h(), 110);
    EXPECT_EQ(dialog->x(), shell->x() + (shell->w() - 495) / 2);
    EXPECT_EQ(dialog->y(), shell->y() + (shell->h() - 110) / 2);
    Fl_Button* accept = dialog->getAcceptButton();
    EXPECT_STREQ(accept->label(), "Accept");
    EXPECT_EQ((std::vector<int>{accept->x(), accept->y(), accept->w(), accept->h()}),
              (std::vector<int>{5, 75, 240, 30}));
    Fl_Button* decline = dialog->getDeclineButton();
    EXPECT_STREQ(decline->label(), "Decline");
    EXPECT_EQ((std::vector<int>{decline->x(), decline->y(), decline->w(), decline->h()}),
              (std::vector<int>{250, 75, 240, 30}));
    EXPECT_STREQ(dialog->getI18nInput()->label(), "Localization");
    EXPECT_STREQ(dialog->getDocInput()->label(), "Documentation");
    EXPECT_STREQ(dialog->getChooseButton(ConfigDialog::documentation)->label(), "Choose");
    facetesting::expectLabelLeftOf(dialog->getI18nInput(), 0);
    facetesting::expectLabelLeftOf(dialog->getDocInput(), 0);
    for (int which : {ConfigDialog::localization, ConfigDialog::documentation})
        facetesting::expectLabelInside(dialog->getChooseButton(which));
    facetesting::expectLabelInside(accept, 30);  // the return arrow
    facetesting::expectLabelInside(decline);
}

// The accept flag selects which button is pressed, and with it whether the typed or the stored
// paths are expected afterwards.
struct TypedCase {
    const char* i18n;
    const char* doc;
    bool accept;
};

TEST_F(ConfigDialogTest, AcceptStoresTheTypedPathsAsTypedAndDeclineDiscardsThem)
{
    const TypedCase cases[] = {
        {"/typed/lang", "/typed/doc/", true},  // no separator is added
        {"", "relative/doc", true},            // nothing is validated
        {"/typed/lang/", "/typed/doc/", false},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.i18n) + " | " + c.doc + (c.accept ? " accepted" : " declined"));
        // An accepted case leaves its paths in the configuration, so they are reset before each
        // dialog opens and reads them.
        config->setI18nPath("/stored/i18n/");
        config->setDocPath("/stored/doc/");
        AnsweringChooser chooser(false);
        ConfigDialog* dialog = openDialog(&chooser);
        typeInto(dialog->getI18nInput(), c.i18n);
        typeInto(dialog->getDocInput(), c.doc);
        click(c.accept ? dialog->getAcceptButton() : dialog->getDeclineButton());
        settle();
        EXPECT_FALSE(dialog->shown());
        EXPECT_EQ(config->getI18nPath(), c.accept ? c.i18n : "/stored/i18n/");
        EXPECT_EQ(config->getDocPath(), c.accept ? c.doc : "/stored/doc/");
    }
}

// Types a path and then sends Enter to the dialog as a key event, without clicking Accept, and
// expects the same outcome: the dialog closes and the path is stored.
TEST_F(ConfigDialogTest, EnterInAnInputAccepts)
{
    AnsweringChooser chooser(false);
    ConfigDialog* dialog = openDialog(&chooser);
    typeInto(dialog->getI18nInput(), "/typed/by/keyboard/");
    // The toolkit keeps only the pointer to the event text, so the buffer is static and stays
    // valid after the test returns. Its length of 0 means the key brings no characters to insert.
    static char nothing[] = "";
    Fl::e_keysym = FL_Enter;
    Fl::e_text = nothing;
    Fl::e_length = 0;
    Fl::handle(FL_KEYBOARD, dialog);
    settle();
    EXPECT_FALSE(dialog->shown());
    EXPECT_EQ(config->getI18nPath(), "/typed/by/keyboard/");
}

// Closing the window has to count as Decline, so the typed documentation path is lost and the
// stored one remains.
TEST_F(ConfigDialogTest, ClosingByTheWindowManagerDeclines)
{
    AnsweringChooser chooser(false);
    ConfigDialog* dialog = openDialog(&chooser);
    typeInto(dialog->getDocInput(), "/typed/doc/");
    dialog->do_callback();  // what the toolkit does when the window manager closes it
    settle();
    EXPECT_FALSE(dialog->shown());
    EXPECT_EQ(config->getDocPath(), "/stored/doc/");
}

// Pairs the directory the chooser returns with the form expected in the configuration, which ends
// in exactly one separator.
struct PickCase {
    int which;
    const char* title;
    const char* answer;
    const char* stored;
};

// A picked directory goes straight into the configuration, unlike typed text, which waits for
// Accept. For "/opt/lang" both the input and the configuration become "/opt/lang/", replacing what
// was typed, and Decline afterwards does not undo it.
TEST_F(ConfigDialogTest, APickedDirectoryIsStoredAtOnceAndKeptByDecline)
{
    const PickCase cases[] = {
        {ConfigDialog::localization, "Localization", "/opt/lang", "/opt/lang/"},
        {ConfigDialog::documentation, "Documentation", "/opt/doc", "/opt/doc/"},
        {ConfigDialog::documentation, "Documentation", "/opt/doc/", "/opt/doc/"},  // not doubled
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.answer);
        config->setI18nPath("/stored/i18n/");
        config->setDocPath("/stored/doc/");
        AnsweringChooser chooser(true, c.answer);
        ConfigDialog* dialog = openDialog(&chooser);
        Fl_Input* input = c.which == ConfigDialog::localization ? dialog->getI18nInput()
                                                                 : dialog->getDocInput();
        typeInto(input, "/typed/not/stored/");
        click(dialog->getChooseButton(c.which));
        settle();
        // Stops the test unless the chooser was asked exactly once, since the lines below read the
        // first recorded title and start directory.
        ASSERT_EQ(chooser.titles.size(), 1u);
        EXPECT_EQ(chooser.titles[0], c.title);
        // The chooser opens on the stored path, not on the typed text.
        EXPECT_EQ(chooser.starts[0],
                  c.which == ConfigDialog::localization ? "/stored/i18n/" : "/stored/doc/");
        EXPECT_STREQ(input->value(), c.stored);
        const std::string stored = c.which == ConfigDialog::localization ? config->getI18nPath()
                                                                        : config->getDocPath();
        EXPECT_EQ(stored, c.stored);
        click(dialog->getDeclineButton());
        // Checked again after Decline, because closing the dialog must not bring back the path it
        // opened with.
        EXPECT_EQ(c.which == ConfigDialog::localization ? config->getI18nPath() : config->getDocPath(),
                  c.stored);
    }
}

// The chooser is asked once and refuses, so neither the inputs nor the configuration may change
// for either button. That is also why the loop needs no reset between its passes.
TEST_F(ConfigDialogTest, CancellingTheChooserChangesNothing)
{
    for (int which : {ConfigDialog::localization, ConfigDialog::documentation}) {
        AnsweringChooser chooser(false);
        ConfigDialog* dialog = openDialog(&chooser);
        click(dialog->getChooseButton(which));
        settle();
        EXPECT_EQ(chooser.titles.size(), 1u);
        EXPECT_STREQ(dialog->getI18nInput()->value(), "/stored/i18n/");
        EXPECT_STREQ(dialog->getDocInput()->value(), "/stored/doc/");
        EXPECT_EQ(config->getI18nPath(), "/stored/i18n/");
        EXPECT_EQ(config->getDocPath(), "/stored/doc/");
    }
}

// Here the main window creates the dialog itself, so the test finds it as the newest entry in the
// window's list of children. Expected values come from Shell::configuration, the object this
// command is meant to use, and not from the fixture's own pointer.
TEST_F(ConfigDialogTest, TheMainWindowsSettingsCommandOpensOneOnTheProgramsConfiguration)
{
    const std::size_t before = shell->getChildren().size();
    shell->settingsCommand();
    settle();
    // Confirms that exactly one child was added before the last one is taken to be the new dialog.
    ASSERT_EQ(shell->getChildren().size(), before + 1);
    ConfigDialog* dialog = dynamic_cast<ConfigDialog*>(shell->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    // Hands the dialog to the fixture in the same way as openDialog() does for those the tests
    // create.
    keep(dialog);
    EXPECT_STREQ(dialog->getDocInput()->value(), Shell::configuration->getDocPath().c_str());
    // Accepting without typing stores what was shown.
    const std::string doc = Shell::configuration->getDocPath();
    // Accept writes the input's text back to the configuration, so an untouched path has to come
    // through the round trip unchanged.
    click(dialog->getAcceptButton());
    EXPECT_EQ(Shell::configuration->getDocPath(), doc);
}

}  // namespace
}  // namespace vorlakine
