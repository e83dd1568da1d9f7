#pragma once

#include <string>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Spinner.H>

#include "model/Color.h"

namespace vorlakine {

// A rounded swatch that shows an RGBA colour with its label written on it; a click
// on it opens four channel spinners below it, a second click closes them again.
// Every expansion and collapse asks the holding window to lay itself out anew.
class ColorChooser : public Fl_Group {
public:
    static constexpr int extraHeight = 125;  // four spinners of 30 and their gaps

    ColorChooser(int x, int y, int w, int h, const char* label);

    void setColor(Color value);
    Color getColor() const { return color; }
    void toggle();
    void update();

    bool isExpanded() const { return expanded; }
    int getCollapsedHeight() const { return collapsedHeight; }
    int getExpandedHeight() const { return expandedHeight; }

    Fl_Button* getToggleButton() const { return toggleButton; }
    Fl_Box* getColorBox() const { return colorBox; }
    Fl_Box* getPreviewBox() const { return previewBox; }
    // channel 0 red, 1 green, 2 blue, 3 alpha
    Fl_Spinner* getSpinner(int channel) const;

private:
    static void toggleCallback(Fl_Widget* widget, void* chooser);
    static void spinnerCallback(Fl_Widget* widget, void* chooser);
    Fl_Spinner* makeSpinner(int x, int y, int w, const char* text, Fl_Color labelColor);

    bool expanded;
    int collapsedHeight;
    int expandedHeight;
    Fl_Box* colorBox;
    Fl_Box* previewBox;
    Fl_Button* toggleButton;
    Fl_Spinner* redSpinner;
    Fl_Spinner* greenSpinner;
    Fl_Spinner* blueSpinner;
    Fl_Spinner* alphaSpinner;
    Color color;
};

}  // namespace vorlakine
