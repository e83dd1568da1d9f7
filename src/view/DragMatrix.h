#pragma once
// The 4x4 motions of the view: what one drag step of the mouse means in the
// geometry of the screen plane. Each acts on (x0, x1, x2, x3) as x' = M x.

#include "geometry/Chars.h"
#include "geometry/Matrix.h"

namespace vorlakine {

// Radians (or their parabolic and hyperbolic counterparts) per pixel of drag.
constexpr double dragStepPerPixel = 0.01;

// The characteristics of the six coordinate planes of x0 ... x3.
struct PlaneChars {
    Chars k01, k02, k03, k12, k13, k23;

    static PlaneChars of(const CharsVector& viewChars);
};

// The primary drag moves the eye in a plane (0, u), u the screen direction of
// the drag; the secondary drag turns the screen direction towards the depth axis.
enum class DragRole { primary, secondary };

// dx = last x - new x, dy = new y - last y (pixels), sigma = +1 or -1 (Shift).
// A drag that did not move gives the identity.
Matrix ellipticDragMatrix(DragRole role, long dx, long dy, int sigma, const PlaneChars& planes);
Matrix parabolicDragMatrix(DragRole role, long dx, long dy, int sigma, const PlaneChars& planes);
Matrix hyperbolicDragMatrix(DragRole role, long dx, long dy, int sigma, const PlaneChars& planes);

// The form of drag that belongs to the characteristic of the screen plane (K12).
using DragMatrixForm = Matrix (*)(DragRole, long, long, int, const PlaneChars&);
DragMatrixForm dragMatrixFormFor(const Chars& k12);

} // namespace vorlakine
