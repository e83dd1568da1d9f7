#ifndef VORLAKINE_GEOMETRY_LINEAL_H
#define VORLAKINE_GEOMETRY_LINEAL_H

#include <vector>

#include "geometry/AnchorList.h"
#include "geometry/Chars.h"
#include "geometry/Matrix.h"

namespace vorlakine {

class Rotation;
class Transform;

// A projective subspace spanned by points. Each basis column is anchored at the first
// free coordinate relative to which its norm is positive, so that points at infinity
// and ideal points still get a unit basis vector; the columns are relatively
// orthonormal and sorted by anchor.
class Lineal {
public:
    Lineal() = default;
    // No points: every anchor -1, a 0x0 basis.
    explicit Lineal(const CharsVector& chars);
    // The span of the columns of points.
    Lineal(const CharsVector& chars, const Matrix& points);
    // The span of the unit vectors of the dimension+1 listed coordinates.
    Lineal(const CharsVector& chars, int dimension, const int* axes);
    Lineal(const CharsVector& chars, const RealVector& point);
    // The unit point of one coordinate.
    Lineal(const CharsVector& chars, int coordinate);
    // l with its basis rows 0 ... 3 moved by m.
    Lineal(const Lineal& l, const Matrix& m);
    Lineal(const Rotation& r, const Lineal& l);
    // The span of the columns of t's matrix.
    explicit Lineal(const Transform& t);
    // The span of the columns of points through the engine for any number of coordinates, which
    // the engines specialised for small spaces must agree with.
    static Lineal spannedGenerally(const CharsVector& chars, const Matrix& points);

    // 0 for a point, 1 for a line, -1 when empty.
    int dimension() const { return basis.cols() - 1; }
    RealVector basisVector(int j) const { return basis.column(j); }
    // Writes the n+1 anchors.
    void getAnchors(int* out) const;
    CharsVector getChars() const { return chars; }
    Matrix getBasis() const { return basis; }
    // The same three without a copy, for the orthogonalisations that read them in place.
    const CharsVector& characteristics() const { return chars; }
    const Matrix& basisColumns() const { return basis; }
    const AnchorList& anchorList() const { return anchors; }
    // The lineal's own characteristic vector, one entry fewer than basis columns.
    CharsVector specification() const;
    Matrix gram() const;
    // Column-major 4x4 with coordinate 0 as w and coordinates 1 ... 3 as x, y, z.
    void toGLMatrix(double out[16]) const;
    void basisVectorGL(double out[4], int j) const;

    void decompose(const RealVector& v, RealVector& projection, RealVector& residual) const;
    // The basis completed to a frame of the whole space.
    Lineal completed() const;
    Lineal complement() const;
    // Rebuilt from the projections of the coordinate unit vectors.
    Lineal canonical() const;

    friend Lineal remainder(const Lineal& a, const Lineal& b);
    friend void joinAndMeet(const Lineal& a, const Lineal& b, Lineal& join, Lineal& meet);
    friend void decomposePair(const Lineal& a, const Lineal& b, Lineal& join, Lineal& remainderA,
                              Lineal& meet, Lineal& remainderB);

private:
    // Spans the columns of points, keeping at most limit of them.
    void span(const Matrix& points, int limit, bool general = false);
    Lineal orthogonalPart(bool projected, int wanted) const;
    void fixSign();
    void compact();

    AnchorList anchors;
    CharsVector chars;
    Matrix basis;
};

// The part of lineal a orthogonal to lineal b.
Lineal remainder(const Lineal& a, const Lineal& b);
// Join (sum) and meet (intersection); both left unchanged for lineals of different spaces.
void joinAndMeet(const Lineal& a, const Lineal& b, Lineal& join, Lineal& meet);
// Join, meet and the parts of a and b orthogonal to the meet.
void decomposePair(const Lineal& a, const Lineal& b, Lineal& join, Lineal& remainderA,
                   Lineal& meet, Lineal& remainderB);

// The Gram matrix of the relative products of M's columns, each taken at the anchor the
// column would get; columns without an anchor are left out.
Matrix gramMatrix(const CharsVector& chars, const Matrix& m);

// The number of linearly independent columns as coordinate vectors, whatever the metric.
int coordinateRank(const Matrix& points);
// True when the points span more projective dimensions than their lineal holds: a light-like
// direction of the span has no unit vector, so the span is tangent to the absolute.
bool spanTouchesAbsolute(const CharsVector& chars, const Matrix& points);

} // namespace vorlakine

#endif
