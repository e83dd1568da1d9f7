/*
 * Edits two directory settings in a small fixed-size window. Text typed into the fields stays in
 * the widgets until finish() is called with the accept button, which copies both fields to the
 * configuration and saves it; every other way out only hides the window. A directory picked
 * through choosePath() takes a shorter path, going to the configuration and the field in one step.
 * The accept button is the close button inherited from Look, given a new label, place and
 * callback.
 */
#include "ui/Layout.h"
#include "ui/ConfigDialog.h"

#include <FL/Fl_Return_Button.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"

namespace vorlakine {

namespace {

TextTable texts{"CONFIG_DIALOG_TITLE", "CONFIG_DIALOG_LOC", "CONFIG_DIALOG_DOC", "CONFIG_DIALOG_CHOOSE",
                "CONFIG_DIALOG_ACCEPT", "CONFIG_DIALOG_DECLINE"};

const std::string& text(const char* key) { return texts(key); }

// Layout of the window, in the order of the rows.
using layout::margin;
constexpr int inputX = 125;
constexpr int inputWidth = 240;
constexpr int chooseX = 370;
constexpr int chooseWidth = layout::narrowWidth;
constexpr int rowHeight = layout::buttonHeight;
constexpr int i18nY = 5;
constexpr int docY = 40;
constexpr int bottomY = 75;
// Two equal buttons share the width left by three margins: with a margin of 5 each would be (495 -
// 15) / 2 = 240 wide.
constexpr int bottomWidth = (ConfigDialog::windowWidth - 3 * margin) / 2;

}  // namespace

ConfigDialog::ConfigDialog(Look* parent, Config* config, DirectoryChooser* chooser)
    : Look(parent, windowWidth, windowHeight, "", false), config(config), chooser(chooser)
{
    label(text("CONFIG_DIALOG_TITLE").c_str());
    resizable(nullptr);
    i18nInput = new Fl_Input(inputX, i18nY, inputWidth, rowHeight, text("CONFIG_DIALOG_LOC").c_str());
    chooseI18nButton = new Fl_Button(chooseX, i18nY, chooseWidth, rowHeight, text("CONFIG_DIALOG_CHOOSE").c_str());
    chooseI18nButton->callback(chooseCallback, this);
    docInput = new Fl_Input(inputX, docY, inputWidth, rowHeight, text("CONFIG_DIALOG_DOC").c_str());
    chooseDocButton = new Fl_Button(chooseX, docY, chooseWidth, rowHeight, text("CONFIG_DIALOG_CHOOSE").c_str());
    chooseDocButton->callback(chooseCallback, this);
    declineButton = new Fl_Button(2 * margin + bottomWidth, bottomY, bottomWidth, rowHeight,
                                  text("CONFIG_DIALOG_DECLINE").c_str());
    declineButton->callback(finishCallback, this);
    // Without a configuration the window still opens, with empty fields; choosePath() then does
    // nothing and finish() only hides.
    if (config != nullptr) {
        i18nInput->value(config->getI18nPath().c_str());
        docInput->value(config->getDocPath().c_str());
    }
    Look::relayout();
    centreOver(parent);
    if (Fl_Return_Button* accept = getCloseButton()) {
        // The inherited button is placed after Look::relayout(), so that this geometry is the one
        // that stands when the window is shown.
        accept->resize(margin, bottomY, bottomWidth, rowHeight);
        accept->label(text("CONFIG_DIALOG_ACCEPT").c_str());
        accept->callback(finishCallback, this);
    }
    // The window manager's close discards the typing, as "Decline" does.
    callback(closeRequestCallback, this);
    end();
    show();
}

void ConfigDialog::centreOver(const Look* parent)
{
    if (parent == nullptr)
        return;
    // Half the difference in size is added to the parent's corner: a parent at x = 100 that is
    // 1095 wide puts the dialog at 100 + 300 = 400. A parent smaller than the dialog gives a
    // negative offset, which still centres it.
    position(parent->x() + (parent->w() - windowWidth) / 2,
             parent->y() + (parent->h() - windowHeight) / 2);
}

void ConfigDialog::setDirectoryChooser(DirectoryChooser* replacement)
{
    chooser = replacement;
}

Fl_Button* ConfigDialog::getChooseButton(int which) const
{
    return which == localization ? chooseI18nButton : which == documentation ? chooseDocButton : nullptr;
}

Fl_Button* ConfigDialog::getAcceptButton() const
{
    return getCloseButton();
}

std::string ConfigDialog::asPathPrefix(const std::string& directory, char separator)
{
    // Only the last character is looked at: "/a" becomes "/a/" and "/a/" stays as it is. An empty
    // directory would become the bare separator, which is why choosePath() turns empty picks away
    // first.
    if (!directory.empty() && directory.back() == separator)
        return directory;
    return directory + separator;
}

void ConfigDialog::choosePath(int which)
{
    if (config == nullptr || chooser == nullptr || (which != localization && which != documentation))
        return;
    Fl_Input* input = which == localization ? i18nInput : docInput;
    // The chooser opens on the configured path, not on text typed into the field but not yet
    // accepted.
    const std::string current = which == localization ? config->getI18nPath() : config->getDocPath();
    std::string directory;
    if (!chooser->choose(input->label(), current, directory) || directory.empty())
        return;
    const std::string path = asPathPrefix(directory, config->getSeparator());
    // The setting changes here already, so a later "Decline" does not take a picked directory
    // back.
    if (which == localization)
        config->setI18nPath(path);
    else
        config->setDocPath(path);
    input->value(path.c_str());
}

void ConfigDialog::finish(Fl_Widget* button)
{
    // The null test matters because getAcceptButton() can itself return null, and two nulls would
    // otherwise compare equal and store the fields.
    if (button != nullptr && button == getAcceptButton() && config != nullptr) {
        config->setI18nPath(i18nInput->value());
        config->setDocPath(docInput->value());
        // A setting lasts even when the program does not end normally.
        config->save();
    }
    hide();
}

void ConfigDialog::chooseCallback(Fl_Widget* widget, void* dialog)
{
    ConfigDialog* self = static_cast<ConfigDialog*>(dialog);
    self->choosePath(widget == self->chooseDocButton ? documentation : localization);
}

void ConfigDialog::finishCallback(Fl_Widget* widget, void* dialog)
{
    static_cast<ConfigDialog*>(dialog)->finish(widget);
}

void ConfigDialog::closeRequestCallback(Fl_Widget*, void* dialog)
{
    ConfigDialog* self = static_cast<ConfigDialog*>(dialog);
    self->finish(self->declineButton);
}

}  // namespace vorlakine
