#pragma once
// Where the view looks from, without a window: the camera frame of a space and the
// steps of the keys and drags that move it. The view on the screen and the figures
// of the companion move through the same state by the same matrices.

#include <string>

#include "geometry/Chars.h"
#include "geometry/Lineal.h"
#include "geometry/Matrix.h"
#include "view/DragMatrix.h"

namespace vorlakine {

// The keys of the view that move it.
enum class ViewKey { left, right, up, down, plus, minus };

class ViewState {
public:
    static constexpr double keyStep = 0.1;

    // How far back along x3 every perspective view starts (and returns to on reset), in the
    // space's own measure: one unit of Euclidean length, one radian of elliptic angle, a
    // hyperbolic distance of 1 (the origin at Klein depth 0.76). From there the origin and the
    // points half a unit beside it, which at the origin lay in the eye's own plane, are in
    // front of the eye: in the Euclidean and the hyperbolic space inside the 60 degree field
    // of view (27 and 21 degrees off the axis), in the elliptic one just beside it (33). Less
    // would leave such points outside the field in the hyperbolic space; more would push
    // elliptic figures near the origin towards the horizon a quarter turn ahead of the eye,
    // beyond which nothing is seen.
    static constexpr double startDistance = 1.0;

    ViewState();
    // The start of a view of a space with these characteristics (of any dimension).
    explicit ViewState(const CharsVector& spaceChars);

    int dimension() const { return spaceDimension; }
    const Lineal& getState() const { return state; }
    const double* matrix() const { return stateMatrix; }
    const CharsVector& getViewChars() const { return viewChars; }
    const CharsVector& getStateChars() const { return stateChars; }
    const PlaneChars& getPlaneChars() const { return planeChars; }
    DragMatrixForm dragForm() const { return form; }
    const Matrix& keyMatrix(ViewKey key) const;

    // Back to where the view started.
    void reset();
    void apply(const Matrix& m);
    // A key of the view; false when it does not move a view of this dimension.
    bool press(ViewKey key);
    // One drag step: dx = last x - new x, dy = new y - last y in pixels (dy is ignored below
    // two dimensions); the secondary matrix is applied before the primary one.
    void drag(DragMatrixForm dragForm, bool primary, bool secondary, long dx, long dy, int direction);
    // A drag of the pointer by (dx, dy) pixels with the primary or the secondary button, under
    // the same rules as in the window; false when such a drag does nothing.
    bool dragPointer(bool primary, long dx, long dy, int direction = 1);

private:
    void keepMatrix();

    int spaceDimension = 0;
    CharsVector viewChars, stateChars;
    PlaneChars planeChars;
    DragMatrixForm form = ellipticDragMatrix;
    Matrix stepLeft, stepRight, stepUp, stepDown, stepIn, stepOut, turnPlus, turnMinus;
    Lineal start, state;
    double stateMatrix[16];
};

// The key of a name of the view's key table ("Left", "Right", "Up", "Down", "+", "-");
// false for any other name.
bool viewKeyNamed(const std::string& name, ViewKey& key);

} // namespace vorlakine
