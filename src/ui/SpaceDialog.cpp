/*
 * Lets the user put a new space together from a column of choice rows, one per dimension, starting
 * from the characteristics of the parent's view. setDimension adds or removes rows at the end of
 * characteristicChoices and then calls relayout, which works out the window's size and the
 * widgets' places from the row count. On Select, close reads the rows back through chosenChars and
 * gives them with the colour to the parent's view.
 */
#include "ui/SpaceDialog.h"

#include <algorithm>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Return_Button.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"
#include "ui/Layout.h"
#include "ui/NumberField.h"
#include "model/Names.h"
#include "ui/Shell.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

TextTable texts{"SPACE_DIALOG_TITLE", "SPACE_DIALOG_COLOR", "SPACE_DIALOG_DIMENSION", "SPACE_DIALOG_CHANGE",
                "SPACE_DIALOG_CANCEL", "SPACE_DIALOG_SELECT", "SPACE_DIALOG_CHARARTERISTIC",
                "SPACE_DIALOG_ELLIPTIC", "SPACE_DIALOG_PARABOLIC", "SPACE_DIALOG_HYPERBOLIC"};

const std::string& text(const char* key) { return texts(key); }

// Item i of every row stands for the characteristic 1 - i. The rows share these
// items; each choice keeps its own selection.
Fl_Menu_Item characteristicItems[4];

// Fills the shared menu items as a side effect of fetching the title: the base initializer calls
// it, so the items have their texts before a row is made. The fourth item keeps its null text,
// which ends the menu for the toolkit.
const char* translatedTitle() {
    characteristicItems[0].text = text("SPACE_DIALOG_ELLIPTIC").c_str();
    characteristicItems[1].text = text("SPACE_DIALOG_PARABOLIC").c_str();
    characteristicItems[2].text = text("SPACE_DIALOG_HYPERBOLIC").c_str();
    return text("SPACE_DIALOG_TITLE").c_str();
}

constexpr int initialWidth = 315;
constexpr int initialHeight = 115;
constexpr int labelColumn = 65;
constexpr int buttonColumn = 190;
constexpr int buttonWidth = layout::narrowWidth;
using layout::buttonHeight;
constexpr int rowWidth = layout::wideWidth;

// Characteristic 1 gives item 0, 0 gives item 1 and -1 gives item 2. chosenChars applies the same
// formula the other way, so both must change together.
int itemOf(Chars k) { return 1 - k.value(); }

CharsVector shownChars(Look* parent) {
    Feel* view = parent ? parent->ownView() : nullptr;
    return view ? view->getChars() : CharsVector();
}

// The toolkit's spinner wraps round at its limits: an arrow pressed at the largest
// dimension would jump to 0. These arrows stop at the limits instead.
void stepWithinRange(Fl_Spinner* spinner, double direction) {
    double v = spinner->value() + direction * spinner->step();
    // Setting the value from code fires no callback, so the changed flag and the callback follow
    // by hand. At 0 the down arrow gives -1, which is clamped back to 0.
    spinner->value(std::max(spinner->minimum(), std::min(spinner->maximum(), v)));
    spinner->set_changed();
    spinner->do_callback();
}

void upCallback(Fl_Widget*, void* spinner) { stepWithinRange(static_cast<Fl_Spinner*>(spinner), 1); }
void downCallback(Fl_Widget*, void* spinner) { stepWithinRange(static_cast<Fl_Spinner*>(spinner), -1); }

void stopWrapping(Fl_Spinner* spinner) {
    // The spinner's children: its input, then its up and down arrows.
    if (spinner->children() < 3) return;
    spinner->child(1)->callback(upCallback, spinner);
    spinner->child(2)->callback(downCallback, spinner);
}

}  // namespace

SpaceDialog::SpaceDialog(Look* parent)
    : Look(parent, initialWidth, initialHeight, translatedTitle(), false) {
    resizable(nullptr);
    CharsVector current = shownChars(parent);
    // A space above maxDimension is cut here, so the loop at the end of the constructor stays
    // within the rows setDimension makes.
    int m = std::min(current.charsSize(), maxDimension);
    colorChooser = new ColorChooser(50, 5, 260, 30, text("SPACE_DIALOG_COLOR").c_str());
    colorChooser->setColor(Color(0, 0, 0, 255));
    dimensionSpinner = new Fl_Spinner(labelColumn, 40, buttonWidth, buttonHeight,
                                      text("SPACE_DIALOG_DIMENSION").c_str());
    dimensionSpinner->type(FL_INT_INPUT);
    dimensionSpinner->range(0, maxDimension);
    dimensionSpinner->step(1);
    dimensionSpinner->value(m);
    stopWrapping(dimensionSpinner);
    guardNumberField(dimensionSpinner);
    changeButton = new Fl_Button(buttonColumn, 40, buttonWidth, buttonHeight, text("SPACE_DIALOG_CHANGE").c_str());
    changeButton->callback(changeCallback, this);
    // The rows' labels stand left of them, inside the scrolling area.
    rowsScroll = new Fl_Scroll(0, 75, labelColumn + rowWidth, 0);
    rowsScroll->type(Fl_Scroll::VERTICAL);
    rowsScroll->box(FL_NO_BOX);
    characteristicsPack = new Fl_Pack(labelColumn, 75, rowWidth, 0);
    characteristicsPack->type(Fl_Pack::VERTICAL);
    characteristicsPack->end();
    rowsScroll->end();
    // Both inner groups are closed by now, so this button becomes a child of the dialog and does
    // not scroll with the rows.
    cancelButton = new Fl_Button(buttonColumn, 80, buttonWidth, buttonHeight, text("SPACE_DIALOG_CANCEL").c_str());
    cancelButton->callback(cancelCallback, this);
    if (Fl_Button* select = getSelectButton()) {
        select->resize(labelColumn, 80, buttonWidth, buttonHeight);
        select->label(text("SPACE_DIALOG_SELECT").c_str());
        select->callback(selectCallback, this);
        select->deactivate();
    }
    end();
    // relayout runs inside this call and reads the chooser, the spinner and the buttons, so they
    // must exist by now. New rows start at item 0; the loop below then selects the parent's
    // characteristics.
    setDimension(m);
    for (int i = 0; i < m; ++i) characteristicChoices[i]->value(itemOf(current.charsAt(i)));
    show();
}

Fl_Button* SpaceDialog::getSelectButton() const { return getCloseButton(); }

Fl_Choice* SpaceDialog::getRow(int i) const {
    return i >= 0 && i < rowCount() ? characteristicChoices[i] : nullptr;
}

// Must run between begin and end of characteristicsPack, which makes the row its child, and after
// the vector has grown to hold index i.
void SpaceDialog::addRow(int i) {
    std::string label = text("SPACE_DIALOG_CHARARTERISTIC") + S_<int>(i + 1);
    Fl_Choice* row = new Fl_Choice(characteristicsPack->x(), characteristicsPack->y() + rowHeight * i,
                                   rowWidth, rowHeight);
    // The toolkit keeps only a pointer to a label: the row owns a copy of its own.
    row->copy_label(label.c_str());
    row->menu(characteristicItems);
    row->value(0);
    characteristicChoices[i] = row;
}

void SpaceDialog::setDimension(int n) {
    if (n < 0) {
        dimensionSpinner->value(0);
        n = 0;
    }
    if (n > maxDimension) {
        dimensionSpinner->value(maxDimension);
        n = maxDimension;
    }
    int old = rowCount();
    // Rows go from the last one down, and those below n keep their choice: from 5 to 3, rows 4 and
    // 3 go and 0 to 2 stay. Fl::delete_widget puts the deletion off to the event loop, so pending
    // toolkit work does not meet a destroyed row.
    for (int i = old - 1; i >= n; --i) {
        Fl_Choice* row = characteristicChoices[i];
        row->hide();
        characteristicsPack->remove(row);
        Fl::delete_widget(row);
    }
    characteristicChoices.resize(static_cast<std::size_t>(n), nullptr);
    characteristicsPack->begin();
    for (int i = old; i < n; ++i) addRow(i);
    characteristicsPack->end();
    relayout();
}

CharsVector SpaceDialog::chosenChars() const {
    std::vector<int> values;
    for (Fl_Choice* row : characteristicChoices) values.push_back(1 - row->value());
    return charsFromInts(static_cast<int>(values.size()), values.data());
}

int SpaceDialog::visibleRows() const {
    return std::max(1, layout::rowsRoom(layout::screenRoom(x(), y())) / rowHeight);
}

void SpaceDialog::relayout() {
    int n = rowCount();
    int hc = colorChooser->h();
    int hs = dimensionSpinner->h();
    int hb = cancelButton->h();
    // Rows beyond the room of the screen scroll; the scroll bar widens the window.
    const bool scrolls = n > visibleRows();
    // With 10 rows and room for 6, the scroll area is 180 high and the pack inside it 300.
    const int rowsHeight = rowHeight * (scrolls ? visibleRows() : n);
    const int rowsWidth = labelColumn + rowWidth + (scrolls ? Fl::scrollbar_size() : 0);
    // The 25 is five gaps of 5: above the colour chooser, between the four bands and below the
    // buttons.
    resize(x(), y(), scrolls ? rowsWidth + layout::margin : initialWidth, rowsHeight + hc + hs + hb + 25);
    dimensionSpinner->position(labelColumn, hc + 10);
    changeButton->position(buttonColumn, hc + 10);
    const int rowsTop = hc + hs + 15;
    // Back to the top first: the rows get absolute positions below, which hold only for an
    // unscrolled area.
    rowsScroll->scroll_to(0, 0);
    rowsScroll->resize(0, rowsTop, rowsWidth, rowsHeight);
    characteristicsPack->resize(labelColumn, rowsTop, rowWidth, rowHeight * n);
    for (int i = 0; i < n; ++i) {
        characteristicChoices[i]->resize(labelColumn, rowsTop + rowHeight * i, rowWidth, rowHeight);
    }
    cancelButton->position(buttonColumn, rowsHeight + hc + hs + 20);
    if (Fl_Button* select = getSelectButton()) {
        select->position(labelColumn, rowsHeight + hc + hs + 20);
        if (n > 0) select->activate();
        else select->deactivate();
    }
    keepOnScreen();
    redraw();
}

// Select with no rows only hides the dialog. When confirmDiscard returns false the dialog stays
// open with its rows, so the user can try again.
void SpaceDialog::close(bool cancel) {
    if (!cancel && rowCount() > 0) {
        // The new space replaces the model: unsaved changes are asked about first.
        Shell* shell = dynamic_cast<Shell*>(getParent());
        if (shell && !shell->confirmDiscard()) return;
        if (Feel* view = parentView()) view->newSpace(chosenChars(), colorChooser->getColor());
    }
    hide();
}

// The rows take up the spinner's number when Change is pressed; setDimension clamps it.
void SpaceDialog::changeCallback(Fl_Widget*, void* data) {
    SpaceDialog* dialog = static_cast<SpaceDialog*>(data);
    dialog->setDimension(static_cast<int>(dialog->dimensionSpinner->value()));
}

void SpaceDialog::cancelCallback(Fl_Widget*, void* data) { static_cast<SpaceDialog*>(data)->close(true); }

void SpaceDialog::selectCallback(Fl_Widget*, void* data) { static_cast<SpaceDialog*>(data)->close(false); }

}  // namespace vorlakine
