#pragma once
// The base of every top-level window: a main window or a dialog opened from one.

#include <string>
#include <vector>

#include <FL/Fl_Double_Window.H>

#include "ui/Layout.h"

class Fl_Return_Button;

namespace vorlakine {

class Feel;

class Look : public Fl_Double_Window {
public:
    static constexpr int closeWidth = layout::narrowWidth;
    static constexpr int closeHeight = layout::buttonHeight;
    static constexpr int closeBottomOffset = layout::buttonHeight + layout::margin;

    // The window's group is left open: the subclass adds its widgets, ends the
    // group and shows the window.
    Look(Look* parent, int w, int h, const char* title, bool showsNames);
    ~Look() override;

    // A dialog shown for the first time opens beside its parent and the parent's other
    // open dialogs, inside the screen; one that names points keeps the names shown.
    void show() override;
    // Hides the dialogs opened from this window first; a dialog that names points
    // no longer keeps the names shown.
    void hide() override;

    // Fits the window to its content; the base version re-centres the Close button.
    virtual void relayout();
    // The model of the main window changed; a dialog showing something computed from it
    // drops what no longer holds. The base does nothing.
    virtual void modelChanged() {}

    Look* getParent() const { return parent; }
    const std::vector<Look*>& getChildren() const { return openedLooks; }
    // Null for a main window, which has no Close button.
    Fl_Return_Button* getCloseButton() const { return closeButton; }
    bool getShowsNames() const { return showsNames; }

    // The view of the main window this dialog belongs to (null without parent).
    Feel* parentView() const;
    // The view of this window when it is a main window (its user data).
    Feel* ownView() const;

    // Shared by every Look; empty until the first main window translates it.
    static std::string closeLabel;

protected:
    // Moves a dialog back inside its screen where it has grown past an edge.
    void keepOnScreen();
    // For a main window: drops the Close button the base built, leaving no
    // dangling pointer behind the deferred deletion.
    void discardCloseButton();

private:
    static void closeCallback(Fl_Widget* widget, void*);
    void forgetChild(Look* child);
    void placeBesideParent();
    void releaseNames();

    bool showsNames;
    std::vector<Look*> openedLooks;   // the children of the window base, not widgets
    Look* parent;
    Fl_Return_Button* closeButton;
    // Where the base placed the dialog: a dialog that moved itself since keeps its place.
    int placedX = 0;
    int placedY = 0;
    bool holdsNames = false;
};

} // namespace vorlakine
