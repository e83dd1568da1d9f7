#ifndef VORLAKINE_GEOMETRY_TRANSFORM_H
#define VORLAKINE_GEOMETRY_TRANSFORM_H

#include "geometry/Chars.h"
#include "geometry/Lineal.h"
#include "geometry/Matrix.h"
#include "geometry/Point.h"

namespace vorlakine {

// An elementary motion: a rotation by angle in the plane of coordinates first < second,
// a boost or a shear depending on the characteristic of that plane.
class Rotation {
public:
    // No rotation: plane (-1, -1).
    Rotation() = default;
    // Plane (0, 0), which acts as no rotation.
    explicit Rotation(const CharsVector& chars);
    // An invalid plane is stored as (0, 0) and acts as no rotation.
    Rotation(const CharsVector& chars, int first, int second, double angle);

    double getAngle() const { return angle; }
    int getFirst() const { return first; }
    int getSecond() const { return second; }
    CharsVector getChars() const { return chars; }
    // True when the plane is a real one, first < second.
    bool turns() const { return first >= 0 && first < second; }

private:
    double angle = 0.0;
    int first = -1;
    int second = -1;
    CharsVector chars;
};

// A projective transformation of the space: x maps to matrix * x.
class Transform {
public:
    // The identity of the space without dimension.
    Transform();
    // The identity.
    explicit Transform(const CharsVector& chars);
    explicit Transform(const Rotation& r);
    Transform(const CharsVector& chars, int first, int second, double angle);
    // Motion of the origin along the axis.
    Transform(const CharsVector& chars, int axis, double angle);
    // The frame of l: its basis completed to the whole space.
    explicit Transform(const Lineal& l);
    // Diagonal reflection: -1.0 where flags[i] == -1 (n+1 flags), 1.0 elsewhere.
    Transform(const CharsVector& chars, const int* flags);
    // t with rows 0 ... 3 moved by m.
    Transform(const Transform& t, const Matrix& m);

    // The transformation whose matrix this is, taken as it is.
    static Transform fromMatrix(const CharsVector& chars, const Matrix& matrix);

    Matrix getMatrix() const { return matrix; }
    CharsVector getChars() const { return chars; }
    void toGLMatrix(double out[16]) const;

private:
    CharsVector chars;
    Matrix matrix;
};

// a after b; b unchanged when the spaces differ.
Transform compose(const Transform& a, const Transform& b);
// The inverse motion, relatively orthonormal with a positive first entry.
Transform inverse(const Transform& t);
// The rotation by angle in the plane of the frame that carries the line through p and q.
Transform rotationAlong(const CharsVector& chars, const RealVector& p, const RealVector& q,
                        double angle);
Transform rotationFromOrigin(const CharsVector& chars, const RealVector& q, double angle);
// Keeps the coordinates of l's frame that belong to l, negates the others.
Transform reflectionIn(const Lineal& l);
Transform rotatedAfter(const Rotation& r, const Transform& t);
Transform rotatedBefore(const Transform& t, const Rotation& r);
Lineal transformLineal(const Transform& t, const Lineal& l);
Point transformPoint(const Transform& t, const Point& p);

} // namespace vorlakine

#endif
