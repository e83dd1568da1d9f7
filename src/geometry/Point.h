#ifndef VORLAKINE_GEOMETRY_POINT_H
#define VORLAKINE_GEOMETRY_POINT_H

#include "geometry/Chars.h"
#include "geometry/Matrix.h"

namespace vorlakine {

class Rotation;

// A proper point: coordinates of relative norm 1 at coordinate 0 with the first nonzero
// coordinate positive, together with the signature of its space.
class Point {
public:
    Point() = default;
    // The origin (1, 0, ..., 0).
    explicit Point(const CharsVector& chars);
    // The normalised point; coordinates without a positive norm give the origin. Coordinates
    // passed as a temporary are normalised in their own storage.
    Point(const CharsVector& chars, RealVector coords);
    // p with coordinates 0 ... 3 moved by m, not renormalised.
    Point(const Point& p, const Matrix& m);
    Point(const Rotation& r, const Point& p);
    // Coordinates that were normalised before, taken as they are (as a model stores them).
    static Point fromNormalised(const CharsVector& chars, RealVector coords);

    RealVector getCoords() const { return coords; }
    CharsVector getChars() const { return chars; }
    // The same without a copy, for loops over many points.
    const RealVector& coordinates() const { return coords; }
    const CharsVector& characteristics() const { return chars; }
    // (x1, x2, x3, x0) for the graphics library.
    void glVertex(double out[4]) const {
        out[0] = coords.vectorGet(1);
        out[1] = coords.vectorGet(2);
        out[2] = coords.vectorGet(3);
        out[3] = coords.vectorGet(0);
    }
    // The other representative of the same projective point.
    void glVertexOpposite(double out[4]) const;
    void fixSign();

private:
    CharsVector chars;
    RealVector coords;
};

} // namespace vorlakine

#endif
