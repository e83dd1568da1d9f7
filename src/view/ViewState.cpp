/*
 * Keeps a camera frame and moves it by matrices. The constructor prepares the matrix of every key
 * and the start frame from the space's characteristics; press, drag and apply then combine state
 * with a matrix, and reset returns to start. stateMatrix is a copy of state in OpenGL's layout, so
 * each change of state has to end in keepMatrix, or matrix() would return the old view.
 */
#include "view/ViewState.h"

#include "geometry/Transform.h"

namespace vorlakine {

namespace {

void identity(double m[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = i % 5 == 0 ? 1.0 : 0.0;
}

CharsVector firstThree(const CharsVector& chars)
{
    // Reads three places whatever the size, so it relies on charsAt answering past the end for a
    // line or a plane.
    const int first[3] = {chars.charsAt(0).value(), chars.charsAt(1).value(), chars.charsAt(2).value()};
    return CharsVector(3, first);
}

} // namespace

ViewState::ViewState()
{
    planeChars = PlaneChars::of(CharsVector());
    identity(stateMatrix);
}

// The order matters: the steps need viewChars, form needs planeChars, and reset copies start, so
// it comes last.
ViewState::ViewState(const CharsVector& chars) : ViewState()
{
    spaceDimension = chars.charsSize();
    viewChars = firstThree(chars);
    stateChars = spaceDimension > 2 ? chars : viewChars;
    stepLeft = Transform(viewChars, 1, -keyStep).getMatrix();
    stepRight = Transform(viewChars, 1, keyStep).getMatrix();
    stepUp = Transform(viewChars, 2, keyStep).getMatrix();
    stepDown = Transform(viewChars, 2, -keyStep).getMatrix();
    stepIn = Transform(viewChars, 3, keyStep).getMatrix();
    stepOut = Transform(viewChars, 3, -keyStep).getMatrix();
    turnPlus = Transform(viewChars, 1, 2, keyStep).getMatrix();
    turnMinus = Transform(viewChars, 1, 2, -keyStep).getMatrix();
    planeChars = PlaneChars::of(viewChars);
    form = dragMatrixFormFor(planeChars.k12);

    static const int frame[4] = {0, 1, 2, 3};
    start = Lineal(stateChars, 3, frame);
    // Only a perspective view has an eye inside the space; the plane and the line are seen
    // from outside, where x3 is no direction of theirs.
    if (spaceDimension > 2)
        start = Lineal(start, Transform(viewChars, 3, -startDistance).getMatrix());
    reset();
}

const Matrix& ViewState::keyMatrix(ViewKey key) const
{
    switch (key) {
    case ViewKey::left: return stepLeft;
    case ViewKey::right: return stepRight;
    case ViewKey::up: return stepUp;
    case ViewKey::down: return stepDown;
    // In the plane there is no depth to step through, so plus and minus turn the view about axes 1
    // and 2 instead.
    case ViewKey::plus: return spaceDimension == 2 ? turnPlus : stepIn;
    default: return spaceDimension == 2 ? turnMinus : stepOut;
    }
}

void ViewState::reset()
{
    state = start;
    keepMatrix();
}

void ViewState::apply(const Matrix& m)
{
    state = Lineal(state, m);
    keepMatrix();
}

void ViewState::keepMatrix()
{
    if (spaceDimension == 0)
        identity(stateMatrix);
    else
        state.toGLMatrix(stateMatrix);
}

// A line moves only left and right; from two dimensions on all six keys work.
bool ViewState::press(ViewKey key)
{
    if (spaceDimension == 0)
        return false;
    const bool vertical = key == ViewKey::up || key == ViewKey::down;
    const bool depth = key == ViewKey::plus || key == ViewKey::minus;
    if ((vertical || depth) && spaceDimension < 2)
        return false;
    apply(keyMatrix(key));
    return true;
}

// Takes the matrix form from the caller, which may differ from the view's own. With both buttons
// down, both matrices enter state before the single keepMatrix.
void ViewState::drag(DragMatrixForm dragForm, bool primary, bool secondary, long dx, long dy, int direction)
{
    if (spaceDimension < 2)
        dy = 0;
    if (secondary)
        state = Lineal(state, dragForm(DragRole::secondary, dx, dy, direction, planeChars));
    if (primary)
        state = Lineal(state, dragForm(DragRole::primary, dx, dy, direction, planeChars));
    keepMatrix();
}

bool ViewState::dragPointer(bool primary, long dx, long dy, int direction)
{
    // The secondary button needs at least three dimensions.
    if (spaceDimension == 0 || (!primary && spaceDimension < 3))
        return false;
    // Below two dimensions drag drops dy, so a purely vertical move there counts as no move.
    if (dx == 0 && (dy == 0 || spaceDimension < 2))
        return false;
    // drag expects last x minus new x: a pointer moved 5 pixels right arrives as dx = 5 and is
    // passed on as -5.
    drag(form, primary, !primary, -dx, dy, direction);
    return true;
}

// Names must match exactly, case included; key is left untouched when none does.
bool viewKeyNamed(const std::string& name, ViewKey& key)
{
    static const struct {
        const char* name;
        ViewKey key;
    } table[] = {{"Left", ViewKey::left}, {"Right", ViewKey::right}, {"Up", ViewKey::up},
                 {"Down", ViewKey::down}, {"+", ViewKey::plus},       {"-", ViewKey::minus}};
    for (const auto& entry : table)
        if (name == entry.name) {
            key = entry.key;
            return true;
        }
    return false;
}

} // namespace vorlakine
