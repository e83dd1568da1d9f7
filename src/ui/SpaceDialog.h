#pragma once

#include <vector>

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Spinner.H>

#include "geometry/Chars.h"
#include "ui/ColorChooser.h"
#include "ui/Look.h"

namespace vorlakine {

// Defines a new space: its dimension, one characteristic per row and its colour.
// "Select" replaces the parent's model by a new empty space of these; "Cancel"
// changes nothing.
class SpaceDialog : public Look {
public:
    static constexpr int rowHeight = 30;

    explicit SpaceDialog(Look* parent);

    void setDimension(int n);
    void relayout() override;
    void close(bool cancel);

    int rowCount() const { return static_cast<int>(characteristicChoices.size()); }
    // The characteristics the rows show, row i giving k(i+1).
    CharsVector chosenChars() const;

    Fl_Spinner* getDimensionSpinner() const { return dimensionSpinner; }
    Fl_Button* getChangeButton() const { return changeButton; }
    Fl_Button* getCancelButton() const { return cancelButton; }
    Fl_Button* getSelectButton() const;
    Fl_Pack* getCharacteristicsPack() const { return characteristicsPack; }
    // Holds the rows; they scroll where more of them would not fit the screen.
    Fl_Scroll* getRowsScroll() const { return rowsScroll; }
    // How many rows show at once before they scroll.
    int visibleRows() const;
    Fl_Choice* getRow(int i) const;
    ColorChooser* getColorChooser() const { return colorChooser; }

private:
    static void changeCallback(Fl_Widget* widget, void* dialog);
    static void cancelCallback(Fl_Widget* widget, void* dialog);
    static void selectCallback(Fl_Widget* widget, void* dialog);
    void addRow(int i);

    Fl_Spinner* dimensionSpinner;
    Fl_Button* changeButton;
    Fl_Button* cancelButton;
    Fl_Scroll* rowsScroll;
    Fl_Pack* characteristicsPack;
    std::vector<Fl_Choice*> characteristicChoices;
    ColorChooser* colorChooser;
};

}  // namespace vorlakine
