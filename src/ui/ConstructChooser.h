#pragma once

#include <string>

#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>

#include "model/Names.h"

namespace vorlakine {

class Feel;

// Collects the names of up to three existing points (at most n + 1 in an n-space) of the space shown by the
// owning main window's view: names are typed, then added or removed; the
// collection is shown sorted.
class ConstructChooser : public Fl_Group {
public:
    static constexpr int width = 305;
    static constexpr int height = 100;
    static constexpr int mostPoints = 3;

    // Must be built while a dialog of a main window is the current group: the
    // limit on the names follows the dimension of that main window's space.
    ConstructChooser(int x, int y, const char* label = nullptr);

    FaceName getPoints() const { return points; }
    int getMaxPoints() const { return maxPoints; }
    void clear();
    void addPoints();
    void removePoints();

    Fl_Output* getFaceOutput() const { return faceOutput; }
    Fl_Input* getPointsInput() const { return pointsInput; }
    Fl_Button* getAddButton() const { return addButton; }
    Fl_Button* getRemoveButton() const { return removeButton; }

private:
    static void addCallback(Fl_Widget* widget, void* chooser);
    static void removeCallback(Fl_Widget* widget, void* chooser);
    void showPoints();

    int maxPoints;
    FaceName points;
    Fl_Output* faceOutput;
    Fl_Input* pointsInput;
    Fl_Button* addButton;
    Fl_Button* removeButton;
};

// The view of the main window that owns the dialog holding `widget` (or, while a
// dialog is being built, the current group): null when there is none.
Feel* owningView(const Fl_Widget* widget);
Feel* owningViewOfCurrentGroup();

// Shows a new value in an output without a filled box (the outputs of the
// choosers and the measure dialog): the toolkit would draw the new text over the
// old one, so the window repaints what lies behind the field.
void showValue(Fl_Output* output, const std::string& text);

}  // namespace vorlakine
