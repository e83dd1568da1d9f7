#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scroll.H>

#include "model/Names.h"

namespace vorlakine {

// Selects faces of the space of the owning main window's view by patterns of point
// names: "+ Pattern" adds every face of the space that matches in the current mode,
// "- Pattern" drops every selected face that matches. The selection is listed one
// face per line in a box that grows with the list up to a limit, then scrolls.
class FaceChooser : public Fl_Group {
public:
    static constexpr int width = 245;
    static constexpr int fixedHeight = 150;  // everything but the list
    static constexpr int labelHeight = 15;
    static constexpr int modeCount = 4;

    // Must be built while the dialog window that holds it is the current group; the
    // list may grow to heightBudget - 155 pixels (60 for budgets below 215).
    FaceChooser(int heightBudget, int x, int y, const char* label);

    FaceNameList getFaces() const { return faces; }
    void clear();
    void selectMode(int m);
    void applyPattern(bool remove);
    void refresh();

    int getMode() const { return mode; }
    int getMaxListHeight() const { return maxListHeight; }
    const std::string& getListText() const { return listText; }
    Fl_Scroll* getScroll() const { return scroll; }
    Fl_Box* getListBox() const { return listBox; }
    Fl_Input* getPatternInput() const { return patternInput; }
    Fl_Round_Button* getModeButton(int m) const;
    Fl_Button* getAddButton() const { return addButton; }
    Fl_Button* getRemoveButton() const { return removeButton; }

    static int maxListHeightFor(int heightBudget);

private:
    static void modeCallback(Fl_Widget* widget, void* chooser);
    static void addCallback(Fl_Widget* widget, void* chooser);
    static void removeCallback(Fl_Widget* widget, void* chooser);
    void build();
    void place(int listHeight, int textHeight);
    int measureListText() const;
    void addMatching(const FaceName& pattern);
    void dropMatching(const FaceName& pattern);

    int mode;
    int maxListHeight;
    std::string listText;
    FaceNameList faces;
    Fl_Scroll* scroll;
    Fl_Box* listBox;
    Fl_Input* patternInput;
    Fl_Round_Button* exactButton;
    Fl_Round_Button* subsetButton;
    Fl_Round_Button* supersetButton;
    Fl_Round_Button* intersectsButton;
    Fl_Button* addButton;
    Fl_Button* removeButton;
};

}  // namespace vorlakine
