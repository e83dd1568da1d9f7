#pragma once

#include <vector>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>

#include "geometry/Chars.h"
#include "geometry/Transform.h"
#include "model/GLContainer.h"
#include "model/Names.h"
#include "ui/FaceChooser.h"
#include "ui/LinealChangeListener.h"
#include "ui/LinealChooser.h"
#include "ui/Look.h"

namespace vorlakine {

// Turns the faces selected with a face chooser live: "Start" lifts copies of them
// into an overlay drawn on top of the space, every turn of the lineal chooser
// (the whole space) turns the overlay, and "Stop" hands the turned copies to the
// space as new points and faces.
class TransformDialog : public Look, public LinealChangeListener {
public:
    static constexpr int initialWidth = 255;
    static constexpr int initialHeight = 410;

    // Builds and shows the dialog for the main window `parent`.
    explicit TransformDialog(Look* parent);
    ~TransformDialog() override;

    void start();
    void stop();
    void closeDialog();
    // Hiding the dialog, also when its main window closes, commits a running
    // transformation first, as "Stop" does.
    void hide() override;
    void relayout() override;

    void linealReset() override;
    void linealRotated(const Rotation& rotation) override;

    bool isIdle() const { return idle; }
    const GLContainer& getOverlay() const { return overlay; }
    FaceChooser* getFaceChooser() const { return faceChooser; }
    LinealChooser* getTransformChooser() const { return transformChooser; }
    Fl_Button* getStartButton() const { return startButton; }
    Fl_Button* getStopButton() const { return stopButton; }
    Fl_Check_Button* getKeepOriginalButton() const { return keepOriginalButton; }

private:
    static void startCallback(Fl_Widget* widget, void* dialog);
    static void stopCallback(Fl_Widget* widget, void* dialog);
    static void closeCallback(Fl_Widget* widget, void* dialog);
    void translateTexts();
    void showRunning(bool running);
    bool spaceStillHoldsStart() const;
    void abandon();

    bool idle;
    int chooserWidth;
    int chooserHeight;
    GLContainer overlay;
    FaceChooser* faceChooser;
    LinealChooser* transformChooser;
    Fl_Button* startButton;
    Fl_Button* stopButton;
    Fl_Check_Button* keepOriginalButton;
    // What "Start" lifted: the faces (still in the space until "Stop", so that a
    // model saved meanwhile holds them) and their points as the space held them.
    FaceNameList liftedFaces;
    bool keepLifted;
    std::vector<PointName> startNames;
    std::vector<Point> startPoints;
    CharsVector startChars;
};

}  // namespace vorlakine
