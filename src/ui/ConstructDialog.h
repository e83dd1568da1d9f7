/*
 * Declares the dialog that builds points and faces in its parent's space. Each button's static
 * callback receives the dialog as its data and forwards to the public method of the same action,
 * so code can trigger an action without a click.
 */
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tabs.H>

#include "ui/ColorChooser.h"
#include "ui/ConstructChooser.h"
#include "ui/LinealChooser.h"
#include "ui/Look.h"

namespace vorlakine {

// Adds points and faces to the parent's space in the current colour: points are
// turned from the origin through coordinate planes, faces joined from named points.
class ConstructDialog : public Look {
public:
    explicit ConstructDialog(Look* parent);

    void newGroup();
    void addPoint();
    void addFace();
    // Runs when the colour chooser is folded or unfolded by a click, which reaches it through the
    // Look base; it must therefore cope with either height of that chooser.
    void relayout() override;

    Fl_Tabs* getTabs() const { return tabs; }
    Fl_Group* getPointsTab() const { return pointsTab; }
    Fl_Group* getFacesTab() const { return facesTab; }
    ColorChooser* getColorChooser() const { return colorChooser; }
    LinealChooser* getPointChooser() const { return pointChooser; }
    ConstructChooser* getFaceBuilder() const { return faceBuilder; }
    Fl_Check_Button* getAlsoFaceButton() const { return alsoFaceButton; }
    Fl_Button* getNewGroupButton() const { return newGroupButton; }
    Fl_Button* getAddPointButton() const { return addPointButton; }
    Fl_Button* getAddFaceButton() const { return addFaceButton; }

private:
    static void newGroupCallback(Fl_Widget* widget, void* dialog);
    static void addPointCallback(Fl_Widget* widget, void* dialog);
    static void addFaceCallback(Fl_Widget* widget, void* dialog);

    // The widgets belong to the window's widget tree: FLTK groups delete their children, so these
    // pointers must not be deleted here.
    Fl_Tabs* tabs;
    Fl_Group* pointsTab;
    Fl_Group* facesTab;
    ColorChooser* colorChooser;
    LinealChooser* pointChooser;
    ConstructChooser* faceBuilder;
    Fl_Check_Button* alsoFaceButton;
    Fl_Button* newGroupButton;
    Fl_Button* addPointButton;
    Fl_Button* addFaceButton;
};

}  // namespace vorlakine
