#pragma once

#include <FL/Fl_Button.H>

#include "ui/FaceChooser.h"
#include "ui/Look.h"

namespace vorlakine {

// Removes the faces selected with a face chooser from the space of its main window;
// their points stay in the space.
class RemoveDialog : public Look {
public:
    static constexpr int initialWidth = 255;
    static constexpr int initialHeight = 230;

    // Builds and shows the dialog for the main window `parent`.
    explicit RemoveDialog(Look* parent);

    void removeSelected();
    void relayout() override;
    // The selection belongs to the model the dialog was made from: it goes with the window.
    void hide() override;

    FaceChooser* getFaceChooser() const { return faceChooser; }
    Fl_Button* getRemoveSelectedButton() const { return removeSelectedButton; }

private:
    static void removeCallback(Fl_Widget* widget, void* dialog);

    FaceChooser* faceChooser;
    Fl_Button* removeSelectedButton;
};

}  // namespace vorlakine
