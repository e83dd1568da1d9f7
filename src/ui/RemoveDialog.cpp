#include "ui/RemoveDialog.h"

#include <string>

#include <FL/Fl_Return_Button.H>

#include "app/Dictionary.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

constexpr int margin = 5;
constexpr int buttonHeight = 30;
constexpr int relaidWidth = 260;
constexpr int heightBesideChooser = 80;

std::string titleText, selectedText, removeText;

void translateTexts()
{
    if (!titleText.empty())
        return;
    titleText = translate("REMOVE_DIALOG_TITLE");
    selectedText = translate("REMOVE_DIALOG_SELECTED");
    removeText = translate("REMOVE_DIALOG_REMOVE");
}

}  // namespace

RemoveDialog::RemoveDialog(Look* parent)
    : Look(parent, initialWidth, initialHeight, "", true), faceChooser(nullptr),
      removeSelectedButton(nullptr)
{
    translateTexts();
    label(titleText.c_str());
    // The dialog lays its widgets out itself whenever the list changes.
    resizable(nullptr);
    const int budget = (parent != nullptr ? parent->h() : initialHeight) - heightBesideChooser;
    faceChooser = new FaceChooser(budget, margin, margin, selectedText.c_str());
    removeSelectedButton = new Fl_Button(margin, faceChooser->y() + faceChooser->h() + margin,
                                         faceChooser->w(), buttonHeight, removeText.c_str());
    removeSelectedButton->callback(removeCallback, this);
    end();
    show();
}

void RemoveDialog::removeSelected()
{
    FaceNameList names = faceChooser->getFaces();
    if (Feel* view = parentView())
        view->removeFaces(names);
    faceChooser->clear();
}

void RemoveDialog::hide()
{
    if (faceChooser != nullptr)
        faceChooser->clear();
    Look::hide();
}

void RemoveDialog::relayout()
{
    if (faceChooser == nullptr || removeSelectedButton == nullptr)
        return;
    resize(x(), y(), relaidWidth, faceChooser->h() + heightBesideChooser);
    removeSelectedButton->position(margin, faceChooser->y() + faceChooser->h() + margin);
    Look::relayout();
}

void RemoveDialog::removeCallback(Fl_Widget*, void* dialog)
{
    static_cast<RemoveDialog*>(dialog)->removeSelected();
}

}  // namespace vorlakine
