#pragma once
// The OpenGL view of one model. It owns the model, draws it through a state
// matrix and moves through the space by the motions of the space's own geometry.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <FL/Fl_Gl_Window.H>

#include "geometry/Chars.h"
#include "geometry/Lineal.h"
#include "geometry/Matrix.h"
#include "io/ReadModel.h"
#include "io/SaveModel.h"
#include "model/Color.h"
#include "model/GLContainer.h"
#include "model/LiveTransform.h"
#include "model/ModelHistory.h"
#include "model/Names.h"
#include "model/Space.h"
#include "view/DragMatrix.h"
#include "view/Scene.h"
#include "view/ScreenMarkers.h"
#include "view/ViewState.h"

namespace vorlakine {


class Feel : public Fl_Gl_Window {
public:
    static constexpr double pixelStep = dragStepPerPixel;
    static constexpr double keyStep = ViewState::keyStep;
    static constexpr double wheelStep = 3 * 0.01;
    static constexpr float hoverRingSize = 11;

    Feel(int x, int y, int w, int h, const char* label = nullptr);
    ~Feel() override;

    void draw() override;
    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;

    // Adopting a model. A load that yields no space leaves the model and the
    // view as they were; the report says what the file gave.
    void newSpace(const CharsVector& chars, const Color& color);
    ReadReport load(const std::string& path);
    ReadReport load(FILE* file);
    // Writes to a temporary file next to the target and renames it over the
    // target, so a failed save never damages an existing file.
    SaveReport save(const std::string& path, bool binary, const SaveOptions& options = SaveOptions());
    void save(FILE* file, bool binary);
    void setup();

    // Model operations, forwarded to the space (those that change it redraw).
    CharsVector getChars() const;
    Point getPoint(const PointName& name) const;
    FaceName knownPoints(const FaceName& f) const;
    void newGroup();
    void addPoint(const Point& point, bool alsoFace, const Color& dotColor, const PointName& name);
    void addFace(const FaceName& f, const Color& color);
    void removeFaces(FaceNameList& names);
    // Removes the named points and every face on them (names of no point are ignored).
    void removePoints(const FaceName& points);
    FaceNameList selectFaces(const FaceName& pattern, int mode) const;
    void extractFaces(GLContainer& out, FaceNameList& names, bool keep);
    void merge(GLContainer& other);
    void addContainer(GLContainer* container);
    void removeContainer(GLContainer* container);
    const Space& getSpace() const { return space; }
    const std::vector<GLContainer*>& getContainers() const { return containers; }
    // What this view draws, as a figure draws it.
    Scene scene() const { return Scene{&space, &containers, &view}; }

    // The model's history. Every change made through the operations above is an undo step,
    // made while no live transformation runs: a running one is committed first. Undo, redo,
    // loads and a new space cancel it instead.
    enum class ModelChange { Edited, Replaced };
    using ChangeObserver = std::function<void(ModelChange)>;
    void setChangeObserver(ChangeObserver observer) { changeObserver = std::move(observer); }
    bool undo();
    bool redo();
    bool canUndo() const { return history.canUndo(); }
    bool canRedo() const { return history.canRedo(); }
    // Whether the model differs from what was last saved or opened.
    bool isChanged() const { return history.changed(); }
    void markSaved() { history.markSaved(); }
    // What a load did, for the history: before is the model as it was.
    void recordLoad(const ReadReport& report, Space before);
    // What a save writes: while a transformation runs, the model as it was at its start.
    const Space& modelToKeep() const;
    // At most one transformation runs in a view; its overlay is drawn on top of the space.
    void startLive(LiveTransform& transform, const FaceNameList& faces, bool keep);
    void finishLive(bool commit);
    const LiveTransform* runningLive() const { return live; }

    // What the view wants shown beside it: the matrices of the keys o and p under their
    // headings. The view stands below the windows and opens none itself; the window that
    // holds it shows them.
    using MatrixShower = std::function<void(const std::string& heading, const Matrix& matrix)>;
    void setMatrixShower(MatrixShower shower) { matrixShower = std::move(shower); }

    // The points under the pointer: moving onto a point's marker names it (Hovered, and
    // Hovered with the invalid name once the pointer leaves it); a click of the left button
    // without motion on a marker picks its point (Clicked). What follows is the window's.
    enum class PointGesture { Hovered, Clicked };
    using PointObserver = std::function<void(PointGesture, const PointName&)>;
    void setPointObserver(PointObserver observer) { pointObserver = std::move(observer); }
    // The point whose marker is nearest to the window position (x, y), within pickRadius;
    // the invalid name when there is none.
    PointName pointAt(int x, int y);
    // The point the pointer was last moved onto and has not left; the invalid name when none.
    const PointName& hoveredPoint() const { return hovered; }

    // Interaction.
    int shortcut(char key);
    void resetState();
    void applyMatrix(const Matrix& m);
    void dragElliptic(int x, int y);
    void dragParabolic(int x, int y);
    void dragHyperbolic(int x, int y);

    // State, for the window and for tests.
    const double* getStateMatrix() const { return view.matrix(); }
    const Lineal& getState() const { return view.getState(); }
    const ViewState& getViewState() const { return view; }
    const CharsVector& getViewChars() const { return view.getViewChars(); }
    const CharsVector& getStateChars() const { return view.getStateChars(); }
    const PlaneChars& getPlaneChars() const { return view.getPlaneChars(); }
    const Color& getClearColor() const { return clearColor; }
    bool isPrimaryDrag() const { return primaryDrag; }
    bool isSecondaryDrag() const { return secondaryDrag; }
    int getDirection() const { return direction; }

    // The projection and fixed-function state of a space of this dimension,
    // applied to the current context.
    void setProjection(int w, int h);
    void initGL();

    // The space's own title, "Space 3D: {1, 1, 1}".
    std::string title() const;

    static std::string projectionText, stateText, titleText;

private:
    using DragHandler = void (Feel::*)(int, int);

    int dimension() const { return space.dimension(); }
    int handleModelEvent(int event);
    int handleKey();
    int handleWheel();
    int handlePush();
    int handleDrag();
    int handleRelease();
    void hoverAt(int x, int y);
    void hover(const PointName& name);
    void drawHoverMark() const;
    bool keyUsesModifiers() const;
    void drag(int x, int y, DragMatrixForm form);
    void loadStateMatrix();
    bool makeContextCurrent();
    void showMatrix(const std::string& heading, const Matrix& matrix);
    void adoptTitle();
    ReadReport adopt(ReadReport report);

    bool secondaryDrag = false, primaryDrag = false;
    int lastX = 0, lastY = 0;
    int direction = 1;
    Matrix scratch;
    Color clearColor;
    Space space;
    ViewState view;
    std::vector<GLContainer*> containers;
    DragHandler dragHandler = nullptr;
    std::string iconTitle;

    void edit(const std::function<void(Space&)>& change);
    void notify(ModelChange change);
    ModelHistory history;
    LiveTransform* live = nullptr;
    ChangeObserver changeObserver;
    MatrixShower matrixShower;

    // The markers on the screen follow every frame drawn; their names, the model.
    std::vector<ScreenMarker> markers;
    std::vector<PointName> markerNames;
    bool markersStale = true, namesStale = true;
    PointName hovered;
    int pushX = 0, pushY = 0;
    bool movedSincePush = false;
    PointObserver pointObserver;
};

} // namespace vorlakine
