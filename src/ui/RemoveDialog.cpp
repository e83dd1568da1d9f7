/*
 * Removes faces or points from the main window's space, as chosen in a face chooser and typed in a
 * text field. Each button's static callback hands over to removeSelected or removePoints, which
 * passes the names to the view and then clears the input; names picked elsewhere arrive through
 * collectPoints and collectFace. The window's height follows the chooser's, so relayout places
 * everything from the chooser down.
 */
#include "ui/RemoveDialog.h"

#include <string>

#include <FL/Fl_Return_Button.H>

#include "app/Dictionary.h"
#include "ui/Collectors.h"
#include "ui/Layout.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

using layout::margin;
using layout::buttonHeight;
constexpr int labelHeight = 15;
constexpr int relaidWidth = 260;
constexpr int heightBesideChooser = 80 + RemoveDialog::pointsHeight;

std::string titleText, selectedText, removeText, pointsText, removePointsText;

// Runs once: a title that is set marks the texts as translated. The labels point into these
// strings, which therefore must not change while a dialog lives.
void translateTexts()
{
    if (!titleText.empty())
        return;
    titleText = translate("REMOVE_DIALOG_TITLE");
    selectedText = translate("REMOVE_DIALOG_SELECTED");
    removeText = translate("REMOVE_DIALOG_REMOVE");
    pointsText = translate("REMOVE_DIALOG_POINTS");
    removePointsText = translate("REMOVE_DIALOG_REMOVE_POINTS");
}

}  // namespace

RemoveDialog::RemoveDialog(Look* parent)
    : Look(parent, initialWidth, initialHeight, "", true), faceChooser(nullptr), removeSelectedButton(nullptr),
      pointsInput(nullptr), removePointsButton(nullptr)
{
    translateTexts();
    label(titleText.c_str());
    // The dialog lays its widgets out itself whenever the list changes.
    resizable(nullptr);
    // A main window 600 high gives the chooser a budget of 520.
    const int budget = (parent != nullptr ? parent->h() : initialHeight) - 80;
    faceChooser = new FaceChooser(budget, margin, margin, selectedText.c_str());
    removeSelectedButton = new Fl_Button(margin, faceChooser->y() + faceChooser->h() + margin,
                                         faceChooser->w(), buttonHeight, removeText.c_str());
    removeSelectedButton->callback(removeCallback, this);
    pointsInput = new Fl_Input(margin, 0, faceChooser->w(), buttonHeight, pointsText.c_str());
    pointsInput->align(FL_ALIGN_TOP_LEFT);
    removePointsButton = new Fl_Button(margin, 0, faceChooser->w(), buttonHeight, removePointsText.c_str());
    removePointsButton->callback(removePointsCallback, this);
    placePoints();
    end();
    show();
}

void RemoveDialog::placePoints()
{
    // The input's label is drawn above its box, so labelHeight is kept free between the button and
    // the input.
    const int top = removeSelectedButton->y() + buttonHeight + margin + labelHeight;
    // Fl_Input's position() is the cursor's.
    pointsInput->resize(margin, top, pointsInput->w(), pointsInput->h());
    removePointsButton->position(margin, top + buttonHeight + margin);
}

void RemoveDialog::removeSelected()
{
    FaceNameList names = faceChooser->getFaces();
    if (Feel* view = parentView())
        view->removeFaces(names);
    faceChooser->clear();
}

void RemoveDialog::removePoints()
{
    const FaceName typed(std::string(pointsInput->value()));
    if (Feel* view = parentView())
        view->removePoints(view->knownPoints(typed));
    pointsInput->value("");
    // Faces selected on the removed points are gone with them.
    faceChooser->clear();
}

bool RemoveDialog::collectPoints(const FaceName& points)
{
    // Nothing is written when the space holds none of the points, and the caller learns it from
    // false.
    const FaceName known = parentView() ? parentView()->knownPoints(points) : FaceName();
    if (known.size() == 0)
        return false;
    const FaceName typed(std::string(pointsInput->value()));
    pointsInput->value(unite(typed, known).toString().c_str());
    return true;
}

bool RemoveDialog::collectFace(const FaceName& face)
{
    selectMatching(faceChooser, face, Exact);
    return true;
}

void RemoveDialog::hide()
{
    if (faceChooser != nullptr)
        faceChooser->clear();
    Look::hide();
}

void RemoveDialog::relayout()
{
    // The layout can be asked for while the constructor is still at work; removePointsButton is
    // made last, so with it pointsInput exists too.
    if (faceChooser == nullptr || removeSelectedButton == nullptr || removePointsButton == nullptr)
        return;
    // The height is the chooser's plus 80 + 85: a chooser 150 high gives 315. placePoints reads
    // the upper button's y, so that button moves first.
    resize(x(), y(), relaidWidth, faceChooser->h() + heightBesideChooser);
    removeSelectedButton->position(margin, faceChooser->y() + faceChooser->h() + margin);
    placePoints();
    Look::relayout();
}

void RemoveDialog::removeCallback(Fl_Widget*, void* dialog)
{
    static_cast<RemoveDialog*>(dialog)->removeSelected();
}

void RemoveDialog::removePointsCallback(Fl_Widget*, void* dialog)
{
    static_cast<RemoveDialog*>(dialog)->removePoints();
}

}  // namespace vorlakine
