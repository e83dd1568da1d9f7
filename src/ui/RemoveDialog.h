#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include "ui/FaceChooser.h"
#include "ui/Look.h"
#include "ui/NameCollector.h"

namespace vorlakine {

// Removes from the space of its main window the faces selected with a face chooser (their
// points stay), and the points named in its points field together with every face on them.
class RemoveDialog : public Look, public NameCollector {
public:
    static constexpr int initialWidth = 255;
    static constexpr int pointsHeight = 85;  // the points field, its label and its button
    static constexpr int initialHeight = 230 + pointsHeight;

    // Builds and shows the dialog for the main window `parent`.
    explicit RemoveDialog(Look* parent);

    void removeSelected();
    // Removes the points named in the points field that the space holds, and the faces on them.
    void removePoints();
    void relayout() override;
    // The selection belongs to the model the dialog was made from: it goes with the window.
    void hide() override;

    // Points picked elsewhere join those in the points field; a face is selected.
    bool collectPoints(const FaceName& points) override;
    bool collectFace(const FaceName& face) override;

    FaceChooser* getFaceChooser() const { return faceChooser; }
    Fl_Button* getRemoveSelectedButton() const { return removeSelectedButton; }
    Fl_Input* getPointsInput() const { return pointsInput; }
    Fl_Button* getRemovePointsButton() const { return removePointsButton; }

private:
    static void removeCallback(Fl_Widget* widget, void* dialog);
    static void removePointsCallback(Fl_Widget* widget, void* dialog);
    void placePoints();

    FaceChooser* faceChooser;
    Fl_Button* removeSelectedButton;
    Fl_Input* pointsInput;
    Fl_Button* removePointsButton;
};

}  // namespace vorlakine
