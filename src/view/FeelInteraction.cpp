// How the view answers the mouse and the keyboard.
#include "view/Feel.h"

#include <FL/Fl.H>

#include "geometry/Transform.h"

namespace vorlakine {

// Returns 1 when the view has used the event and 0, or the base class's answer, when FLTK may
// offer it elsewhere. Push, drag and release form one gesture through lastX/lastY, pushX/pushY,
// movedSincePush and the two drag flags.
int Feel::handle(int event)
{
    // Dimension 0 leaves everything to the base class, so the handlers below can count on at least
    // one dimension.
    if (dimension() == 0)
        return Fl_Gl_Window::handle(event);
    switch (event) {
    case FL_PUSH:
        return handlePush();
    case FL_RELEASE:
        return handleRelease();
    case FL_ENTER:
    case FL_MOVE:
        // The base class sees the event but its answer is dropped: FLTK sends the moves that
        // follow only to a widget that returned 1 for FL_ENTER.
        Fl_Gl_Window::handle(event);
        hoverAt(Fl::event_x(), Fl::event_y());
        return 1;
    case FL_LEAVE:
        hover(PointName());
        return Fl_Gl_Window::handle(event);
    case FL_DRAG:
        return handleDrag();
    case FL_KEYDOWN:
        return handleKey() ? 1 : Fl_Gl_Window::handle(event);
    case FL_SHORTCUT:
        // Ctrl, Alt and Meta combinations are the menu's (Ctrl+O opens, 'o' shows).
        return keyUsesModifiers() ? 0 : shortcut(static_cast<char>(Fl::event_key()));
    case FL_MOUSEWHEEL:
        return handleWheel();
    default:
        return Fl_Gl_Window::handle(event);
    }
}

bool Feel::keyUsesModifiers() const
{
    return Fl::event_state(FL_CTRL | FL_ALT | FL_META) != 0;
}

int Feel::handlePush()
{
    // The press position is kept twice: pushX/pushY stay fixed to tell a click from a drag,
    // lastX/lastY advance with each drag step.
    lastX = pushX = Fl::event_x();
    lastY = pushY = Fl::event_y();
    movedSincePush = false;
    const int button = Fl::event_button();
    const bool command = Fl::event_state(FL_COMMAND) != 0;
    // The command modifier swaps the two buttons, and a middle button sets neither flag. Both are
    // fixed at the press, so a modifier pressed or let go during the drag changes nothing.
    primaryDrag = (button == FL_LEFT_MOUSE && !command) || (button == FL_RIGHT_MOUSE && command);
    secondaryDrag = (button == FL_RIGHT_MOUSE && !command) || (button == FL_LEFT_MOUSE && command);
    direction = Fl::event_state(FL_SHIFT) ? -1 : 1;
    return 1;
}

int Feel::handleDrag()
{
    const int x = Fl::event_x(), y = Fl::event_y();
    // One pixel is enough, and the flag stays set when the pointer comes back to where it was
    // pressed, so such a release is no click.
    if (x != pushX || y != pushY)
        movedSincePush = true;
    if (!primaryDrag && !secondaryDrag)
        return 1;
    // The secondary button alone moves nothing below three dimensions.
    if (!primaryDrag && dimension() < 3)
        return 1;
    // In one dimension a purely vertical motion counts as none, as drag() would give it a dy of 0.
    if (x == lastX && (y == lastY || dimension() < 2))
        return 1;
    if (dragHandler)
        (this->*dragHandler)(x, y);
    return 1;
}

int Feel::handleRelease()
{
    primaryDrag = secondaryDrag = false;
    const int x = Fl::event_x(), y = Fl::event_y();
    // The release can report a position that no drag event brought, so it is compared once more.
    if (!movedSincePush && (x != pushX || y != pushY))
        movedSincePush = true;
    if (!movedSincePush && Fl::event_button() == FL_LEFT_MOUSE) {
        const PointName picked = pointAt(x, y);
        if (picked.isValid() && pointObserver)
            pointObserver(PointGesture::Clicked, picked);
    }
    // Until the next push clears it, no further release can pass for a click.
    movedSincePush = true;
    // FLTK sends drags instead of moves while a button is down, so the hovered point is looked up
    // afresh here.
    hoverAt(x, y);
    return 1;
}

// Rebuilds its two caches only when they are stale. New names force new markers as well, because a
// marker's point is an index into markerNames; the names must therefore come first. An empty
// PointName means that no point is near.
PointName Feel::pointAt(int x, int y)
{
    if (namesStale) {
        markerNames.clear();
        markerNames.reserve(space.getContainer().pointCount());
        space.getContainer().forEachPoint([this](const PointName& name, const double*) { markerNames.push_back(name); });
        namesStale = false;
        markersStale = true;
    }
    if (markersStale) {
        markers = projectMarkers(space, view, w(), h());
        markersStale = false;
    }
    const int nearest = nearestMarker(markers, x, y);
    if (nearest < 0 || markers[static_cast<std::size_t>(nearest)].point >= markerNames.size())
        return PointName();
    return markerNames[markers[static_cast<std::size_t>(nearest)].point];
}

void Feel::hoverAt(int x, int y)
{
    hover(pointAt(x, y));
}

// Redraws and tells the observer only when the name changes; an empty name clears the hover and is
// reported too.
void Feel::hover(const PointName& name)
{
    if (name == hovered)
        return;
    hovered = name;
    redraw();
    if (pointObserver)
        pointObserver(PointGesture::Hovered, hovered);
}

int Feel::handleKey()
{
    // With a modifier the key belongs to the menu: Ctrl with "+" still reads "+".
    if (keyUsesModifiers())
        return 0;
    const int key = Fl::event_key();
    ViewKey viewKey;
    if (key == FL_Left || key == FL_Right) {
        viewKey = key == FL_Left ? ViewKey::left : ViewKey::right;
    } else if ((key == FL_Up || key == FL_Down) && dimension() >= 2) {
        viewKey = key == FL_Up ? ViewKey::up : ViewKey::down;
    } else {
        // The sign is read from the typed text, not the key code, so it works wherever the
        // keyboard layout puts it.
        const char* text = Fl::event_text();
        const char first = text ? text[0] : '\0';
        if (dimension() < 2 || (first != '+' && first != '-'))
            return 0;
        viewKey = first == '+' ? ViewKey::plus : ViewKey::minus;
    }
    applyMatrix(view.keyMatrix(viewKey));
    // The point that was under the pointer has moved away; the next motion names what is there.
    hover(PointName());
    return 1;
}

int Feel::handleWheel()
{
    const double theta = wheelStep * Fl::event_dy();
    if (dimension() == 1)
        return 1;
    // scratch keeps the matrix beyond this statement, at whose end the temporary Transform is
    // gone.
    scratch = dimension() == 2 ? Transform(getViewChars(), 1, 2, theta).getMatrix()
                               : Transform(getViewChars(), 3, theta).getMatrix();
    applyMatrix(scratch);
    // What lies under the pointer has moved.
    hoverAt(Fl::event_x(), Fl::event_y());
    return 1;
}

int Feel::shortcut(char key)
{
    switch (key) {
    case 'n':
        GLContainer::toggleNames();
        redraw();
        return 1;
    case 'o':
        showMatrix(stateText, getState().gram());
        return 1;
    case 'p':
        showMatrix(projectionText, getState().getBasis());
        return 1;
    case 'r':
        resetState();
        redraw();
        return 1;
    default:
        return 0;
    }
}

void Feel::showMatrix(const std::string& heading, const Matrix& matrix)
{
    if (matrixShower)
        matrixShower(heading, matrix);
}

// Does not ask for a redraw, unlike applyMatrix; the caller has to.
void Feel::resetState()
{
    view.reset();
    loadStateMatrix();
}

void Feel::applyMatrix(const Matrix& m)
{
    view.apply(m);
    loadStateMatrix();
    redraw();
}

void Feel::drag(int x, int y, DragMatrixForm form)
{
    // dx grows to the left and dy downwards: from (100, 50) to (90, 55) gives dx 10 and dy 5. Both
    // must be taken before lastX and lastY move on, so that each step covers only the motion since
    // the one before.
    const long dx = lastX - x;
    const long dy = dimension() >= 2 ? y - lastY : 0;
    lastX = x;
    lastY = y;
    view.drag(form, primaryDrag, secondaryDrag, dx, dy, direction);
    loadStateMatrix();
    redraw();
}

void Feel::dragElliptic(int x, int y) { drag(x, y, ellipticDragMatrix); }
void Feel::dragParabolic(int x, int y) { drag(x, y, parabolicDragMatrix); }
void Feel::dragHyperbolic(int x, int y) { drag(x, y, hyperbolicDragMatrix); }

} // namespace vorlakine
