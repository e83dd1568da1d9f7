#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Spinner.H>

#include "geometry/Chars.h"
#include "geometry/Lineal.h"
#include "ui/LinealChangeListener.h"

namespace vorlakine {

// Holds a lineal of the space shown by the owning main window's view and turns it
// by rotations in the coordinate plane of two marked axes: every change of the
// "Measure:" spinner turns it by the difference to the previous value.
class LinealChooser : public Fl_Group {
public:
    static constexpr int rowHeight = 15;
    static constexpr int narrowWidth = 240;  // group width while the rows fit in 209 pixels

    // Must be built while a dialog of a main window is the current group: the
    // characteristics are those of that main window's view. `axes` holds
    // dimension + 1 entries.
    LinealChooser(int dimension, const int* axes, int x, int y, const char* label,
                  LinealChangeListener* listener);

    Lineal getLineal() const { return lineal; }
    CharsVector getChars() const { return chars; }
    void axisToggled(int i);
    void measureChanged();
    void reset();
    void refresh();

    int getLow() const { return low; }
    int getHigh() const { return high; }
    int axisCount() const { return static_cast<int>(axisButtons.size()); }
    Fl_Round_Button* getAxisButton(int i) const;
    Fl_Box* getRowBox(int i) const;
    Fl_Spinner* getMeasureSpinner() const { return measureSpinner; }
    Fl_Button* getResetButton() const { return resetButton; }
    // The rows of the matrix, scrolling where they would not fit the screen.
    Fl_Scroll* getRowsScroll() const { return rowsScroll; }

    // The text of row i of a basis matrix: 2 decimals, 6 characters per value.
    static std::string rowText(const Lineal& lineal, int i);
    // The pixel width of a row of a lineal of dimension d in the fixed-width font.
    static int rowWidth(int d);

private:
    static void axisCallback(Fl_Widget* widget, void* chooser);
    static void measureCallback(Fl_Widget* widget, void* chooser);
    static void resetCallback(Fl_Widget* widget, void* chooser);
    void markAxis(int i);
    void unmarkAxis(int i);
    void restartMeasure();

    int low;
    int high;
    int older;
    int newer;
    double lastMeasure;
    CharsVector chars;
    Lineal lineal;
    LinealChangeListener* listener;
    std::vector<std::string> axisLabels;
    std::vector<std::string> rowTexts;
    std::vector<Fl_Round_Button*> axisButtons;
    std::vector<Fl_Box*> rowBoxes;
    Fl_Scroll* rowsScroll;
    Fl_Spinner* measureSpinner;
    Fl_Button* resetButton;
};

}  // namespace vorlakine
