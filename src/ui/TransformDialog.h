#pragma once

#include <vector>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>

#include "geometry/Chars.h"
#include "geometry/Transform.h"
#include "model/GLContainer.h"
#include "model/LiveTransform.h"
#include "model/Names.h"
#include "ui/FaceChooser.h"
#include "ui/LinealChangeListener.h"
#include "ui/LinealChooser.h"
#include "ui/Look.h"

namespace vorlakine {

// Turns the faces selected with a face chooser live, through the view's live
// transformation: "Start" lifts copies of them into an overlay drawn on top of the
// space, every turn of the lineal chooser (the whole space) turns the overlay, "Stop"
// hands the turned copies to the space as new points and faces, and closing the
// dialog (or Escape) while it runs puts the space back as it was.
class TransformDialog : public Look, public LinealChangeListener {
public:
    static constexpr int initialWidth = 255;
    static constexpr int initialHeight = 410;

    // Builds and shows the dialog for the main window `parent`.
    explicit TransformDialog(Look* parent);
    ~TransformDialog() override;

    void start();
    void stop();
    void cancel();
    void closeDialog();
    // Hiding the dialog, also when its main window closes, cancels a running
    // transformation.
    void hide() override;
    int handle(int event) override;
    void relayout() override;
    // The view ended the transformation (another change of the model, undo, a load).
    void modelChanged() override;

    void linealReset() override;
    void linealRotated(const Rotation& rotation) override;

    bool isIdle() const { return idle; }
    const GLContainer& getOverlay() const { return live.overlay(); }
    const LiveTransform& getLive() const { return live; }
    FaceChooser* getFaceChooser() const { return faceChooser; }
    LinealChooser* getTransformChooser() const { return transformChooser; }
    Fl_Button* getStartButton() const { return startButton; }
    Fl_Button* getStopButton() const { return stopButton; }
    Fl_Check_Button* getKeepOriginalButton() const { return keepOriginalButton; }

private:
    static void startCallback(Fl_Widget* widget, void* dialog);
    static void stopCallback(Fl_Widget* widget, void* dialog);
    static void closeCallback(Fl_Widget* widget, void* dialog);
    void showRunning(bool running);
    void finish(bool commit);
    void abandon();

    bool idle;
    int chooserWidth;
    int chooserHeight;
    LiveTransform live;
    FaceChooser* faceChooser;
    LinealChooser* transformChooser;
    Fl_Button* startButton;
    Fl_Button* stopButton;
    Fl_Check_Button* keepOriginalButton;
};

}  // namespace vorlakine
