#include "view/Feel.h"

#include <algorithm>
#include <utility>

#include <FL/Fl.H>
#include <FL/gl.h>

#include "app/Dictionary.h"
#include "geometry/Transform.h"
#include "io/ReadModel.h"
#include "io/SpaceFile.h"
#include "model/Names.h"
#include "model/RemovePoints.h"

namespace vorlakine {

std::string Feel::projectionText;
std::string Feel::stateText;
std::string Feel::titleText;

namespace {

void fillTexts()
{
    if (!Feel::projectionText.empty())
        return;
    Feel::projectionText = translate("FEEL_PROJECTION");
    Feel::stateText = translate("FEEL_STATE");
    Feel::titleText = translate("SHELL_TITLE");
}

// A depth buffer and a colour buffer with alpha, for the depth test and blending.
int pixelFormat()
{
    const int wanted = FL_RGB | FL_ALPHA | FL_DOUBLE | FL_DEPTH;
    return Fl_Gl_Window::can_do(wanted) ? wanted : (FL_RGB | FL_DOUBLE | FL_DEPTH);
}

} // namespace

Feel::Feel(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label), clearColor(0, 0, 0, 255)
{
    fillTexts();
    Fl_Gl_Window::label(titleText.c_str());
    mode(pixelFormat());
    end();
}

Feel::~Feel()
{
    containers.clear();
}

// ---- adopting a model ----

void Feel::newSpace(const CharsVector& chars, const Color& color)
{
    finishLive(false);
    space = Space(chars, color);
    history.forget();
    setup();
    notify(ModelChange::Replaced);
}

ReadReport Feel::load(const std::string& path)
{
    return adopt(readModel(path, space));
}

ReadReport Feel::load(FILE* stream)
{
    return adopt(readModel(stream, space));
}

ReadReport Feel::adopt(ReadReport report)
{
    if (report.readable())
        setup();
    return report;
}

SaveReport Feel::save(const std::string& path, bool binary, const SaveOptions& options)
{
    return saveModel(modelToKeep(), path, binary, options);
}

void Feel::save(FILE* stream, bool binary)
{
    if (!stream)
        return;
    SpaceFile file(stream);
    file.write(space, binary);
    file.close();
}

void Feel::setup()
{
    valid(0);
    namesStale = markersStale = true;
    hovered = PointName();
    clearColor = space.getColor();
    if (makeContextCurrent())
        initGL();
    view = ViewState(space.getChars());
    loadStateMatrix();
    const DragMatrixForm form = view.dragForm();
    dragHandler = form == parabolicDragMatrix    ? &Feel::dragParabolic
                  : form == hyperbolicDragMatrix ? &Feel::dragHyperbolic
                                                 : &Feel::dragElliptic;
    adoptTitle();
    redraw();
}

std::string Feel::title() const
{
    return Dictionary::substitute(titleText, {S_<int>(dimension()), space.getChars().charsToString()});
}

void Feel::adoptTitle()
{
    const std::string title = this->title();
    Fl_Window* top = top_window();
    if (!top)
        return;
    // The window keeps its own copy of the title; the icon label must never point
    // at a copy the window is about to free, so it points at the view's.
    iconTitle = title;
    top->iconlabel(iconTitle.c_str());
    top->copy_label(title.c_str());
}

// ---- OpenGL ----

bool Feel::makeContextCurrent()
{
    // Calls outside draw() must land in this view's own context, which exists only
    // once the window is on the screen.
    if (!shown() || !visible_r())
        return false;
    make_current();
    return true;
}

void Feel::initGL() { initViewGL(dimension()); }

void Feel::setProjection(int width, int height) { setViewProjection(dimension(), width, height); }

void Feel::loadStateMatrix()
{
    markersStale = true;
    if (!makeContextCurrent())
        return;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(view.matrix());
}

void Feel::draw()
{
    valid(1);
    if (dimension() == 0) {
        unsigned char r = 0, g = 0, b = 0;
        Fl::get_color(color(), r, g, b);
        clearColor = Color(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), 255);
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Projection, state and light are set again for every frame: cheap beside the arrays,
    // and a frame never depends on what an earlier one left in the context.
    drawScene(scene(), w(), h());
    if (hovered.isValid())
        drawHoverMark();
}

// A ring around the point under the pointer, in the colour of the names: the point the status
// line names. Drawn over everything, with the scene's matrices, for each copy of the point.
void Feel::drawHoverMark() const
{
    const Point point = space.getPoint(hovered);
    double copies[2][4];
    point.glVertex(copies[0]);
    point.glVertexOpposite(copies[1]);
    const int count = space.getContainer().isDoubled() ? 2 : 1;
    const Color ring = space.getContainer().getColor();
    const Color inside = space.getColor();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_POINT_SMOOTH);
    const struct {
        float size;
        Color color;
    } layers[] = {{hoverRingSize, ring}, {hoverRingSize - 4, inside}, {3, ring}};
    for (const auto& layer : layers) {
        glPointSize(layer.size);
        glColor3ub(static_cast<GLubyte>(layer.color.red()), static_cast<GLubyte>(layer.color.green()),
                   static_cast<GLubyte>(layer.color.blue()));
        glBegin(GL_POINTS);
        for (int c = 0; c < count; ++c)
            glVertex4dv(copies[c]);
        glEnd();
    }
    glPopAttrib();
}

void Feel::resize(int x, int y, int w, int h)
{
    Fl_Gl_Window::resize(x, y, w, h);
    markersStale = true;
    if (makeContextCurrent())
        setProjection(w, h);
    redraw();
}

// ---- model operations ----

CharsVector Feel::getChars() const { return space.getChars(); }

Point Feel::getPoint(const PointName& name) const { return space.getPoint(name); }

FaceName Feel::knownPoints(const FaceName& f) const { return space.knownPoints(f); }

void Feel::newGroup() { space.newGroup(); }

void Feel::addPoint(const Point& point, bool alsoFace, const Color& dotColor, const PointName& name)
{
    edit([&](Space& model) {
        PointName stored = name;
        model.addPoint(point, alsoFace, dotColor, stored);
    });
}

void Feel::addFace(const FaceName& f, const Color& color)
{
    edit([&](Space& model) { model.addFace(f, color); });
}

void Feel::removeFaces(FaceNameList& names)
{
    edit([&](Space& model) { model.removeFaces(names); });
}

void Feel::removePoints(const FaceName& points)
{
    edit([&](Space& model) { model = withoutPoints(model, points); });
}

FaceNameList Feel::selectFaces(const FaceName& pattern, int mode) const
{
    return space.selectFaces(pattern, mode);
}

void Feel::extractFaces(GLContainer& out, FaceNameList& names, bool keep)
{
    edit([&](Space& model) { model.extractFaces(out, names, keep); });
}

void Feel::merge(GLContainer& other)
{
    edit([&](Space& model) { model.merge(other); });
}

// ---- history ----

namespace {

// Every operation on the model adds or removes something when it changes it at all.
bool differs(const Space& before, const Space& after)
{
    const GLContainer& was = before.getContainer();
    const GLContainer& now = after.getContainer();
    return was.pointCount() != now.pointCount() || was.faceCount() != now.faceCount();
}

} // namespace

void Feel::edit(const std::function<void(Space&)>& change)
{
    finishLive(true);
    Space before = space;
    change(space);
    if (differs(before, space)) {
        history.record(std::move(before));
        notify(ModelChange::Edited);
    }
    redraw();
}

void Feel::notify(ModelChange change)
{
    // The point under the pointer may be gone; the next motion names what is there.
    namesStale = markersStale = true;
    hovered = PointName();
    if (changeObserver)
        changeObserver(change);
}

bool Feel::undo()
{
    finishLive(false);
    if (!history.undo(space))
        return false;
    redraw();
    notify(ModelChange::Edited);
    return true;
}

bool Feel::redo()
{
    finishLive(false);
    if (!history.redo(space))
        return false;
    redraw();
    notify(ModelChange::Edited);
    return true;
}

void Feel::recordLoad(const ReadReport& report, Space before)
{
    if (!report.readable())
        return;
    if (report.added) {
        if (differs(before, space)) {
            history.record(std::move(before));
            notify(ModelChange::Edited);
        }
        return;
    }
    history.forget();
    // What was read only in part is not what the file holds.
    if (report.outcome == ReadReport::Partial)
        history.markUnsaved();
    notify(ModelChange::Replaced);
}

const Space& Feel::modelToKeep() const
{
    return live && live->running() ? live->modelAtStart() : space;
}

void Feel::startLive(LiveTransform& transform, const FaceNameList& faces, bool keep)
{
    finishLive(true);
    transform.start(space, faces, keep);
    live = &transform;
    addContainer(&transform.overlay());
    redraw();
}

void Feel::finishLive(bool commit)
{
    if (!live)
        return;
    LiveTransform* ending = live;
    live = nullptr;
    removeContainer(&ending->overlay());
    Space before;
    if (commit && ending->commit(space, before)) {
        // A transformation of nothing adds nothing: no step.
        if (differs(before, space))
            history.record(std::move(before));
    } else {
        ending->cancel(space);
    }
    redraw();
    notify(ModelChange::Edited);
}

void Feel::addContainer(GLContainer* container)
{
    if (container)
        containers.push_back(container);
}

void Feel::removeContainer(GLContainer* container)
{
    containers.erase(std::remove(containers.begin(), containers.end(), container), containers.end());
}

} // namespace vorlakine
