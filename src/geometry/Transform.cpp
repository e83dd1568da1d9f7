#include "geometry/Transform.h"

#include <vector>

namespace vorlakine {

Transform::Transform() : Transform(CharsVector()) {}

Transform::Transform(const CharsVector& chars)
    : chars(chars), matrix(Matrix::identity(chars.charsSize() + 1)) {}

Transform::Transform(const CharsVector& chars, int first, int second, double angle)
    : Transform(Rotation(chars, first, second, angle)) {}

Transform::Transform(const CharsVector& chars, int axis, double angle)
    : Transform(chars, 0, axis, angle) {}

Transform::Transform(const Lineal& l) : chars(l.getChars()), matrix(l.completed().getBasis()) {}

Transform::Transform(const CharsVector& chars, const int* flags) : Transform(chars) {
    if (!flags) return;
    const int n = matrix.rows();
    std::vector<double> m = matrix.values();
    for (int i = 0; i < n; ++i)
        if (flags[i] == -1) m[i + i * n] = -1.0;
    matrix = Matrix(n, n, std::move(m));
}

Transform::Transform(const Transform& t, const Matrix& m)
    : chars(t.chars), matrix(t.matrix.leftMultiply4(m)) {}

Transform Transform::fromMatrix(const CharsVector& chars, const Matrix& matrix) {
    Transform t(chars);
    t.matrix = matrix;
    return t;
}

void Transform::toGLMatrix(double out[16]) const {
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 4; ++r) out[r + 4 * s] = matrix.get((r + 1) % 4, (s + 1) % 4);
}

Transform compose(const Transform& a, const Transform& b) {
    if (!a.getChars().sameChars(b.getChars())) return b;
    return Transform::fromMatrix(b.getChars(), a.getMatrix() * b.getMatrix());
}

namespace {

// D * M^T * D with D = diag(1, k0, k0 k1, ...): the inverse of a matrix that keeps the
// metric form of a space without parabolic characteristics.
Matrix metricTranspose(const CharsVector& chars, const Matrix& m) {
    const int n = chars.charsSize() + 1;
    std::vector<double> x(static_cast<size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) x[i + j * n] = chars.charsProduct(i, j).value() * m.get(j, i);
    return Matrix(n, n, std::move(x));
}

// The inverse of a diagonal block, given back as a frame: the frame's columns may have
// been negated together, which is the same projective map on its own but not inside a
// block matrix, where the other block keeps its sign. The product with the block shows
// the sign to undo.
Matrix blockInverse(const CharsVector& chars, const Matrix& block) {
    const Matrix inverted = inverse(Transform(Lineal(chars, block))).getMatrix();
    return (inverted * block).get(0, 0) < 0.0 ? -inverted : inverted;
}

} // namespace

Transform inverse(const Transform& t) {
    const CharsVector chars = t.getChars();
    const Matrix m = t.getMatrix();
    CharsVector left, right;
    chars.splitChars(left, right);
    Matrix x;
    if (left.charsSize() == chars.charsSize()) {
        x = metricTranspose(chars, m);
    } else {
        // A motion of a space with a parabolic entry z is block lower triangular at z+1.
        const int z = left.charsSize();
        Matrix topLeft, bottomLeft, topRight, bottomRight;
        m.split(z + 1, z + 1, topLeft, bottomLeft, topRight, bottomRight);
        const Matrix topLeftInverse = blockInverse(left, topLeft);
        const Matrix bottomRightInverse = blockInverse(right, bottomRight);
        const Matrix bottomLeftInverse = (-bottomRightInverse) * bottomLeft * topLeftInverse;
        x = Matrix(topLeftInverse, bottomLeftInverse, topRight, bottomRightInverse);
    }
    return Transform(Lineal(chars, x));
}

Transform rotationAlong(const CharsVector& chars, const RealVector& p, const RealVector& q,
                        double angle) {
    const Lineal line(chars, Matrix::fromColumns({p, q}));
    const Transform frame(line);
    const Transform back = inverse(frame);
    std::vector<int> anchors(chars.charsSize() + 1, -1);
    line.getAnchors(anchors.data());
    int a = -1, b = -1;
    for (int i = 0; i < static_cast<int>(anchors.size()); ++i)
        if (anchors[i] != -1) {
            if (a == -1) a = i;
            b = i;
        }
    return compose(frame, compose(Transform(chars, a, b, angle), back));
}

Transform rotationFromOrigin(const CharsVector& chars, const RealVector& q, double angle) {
    return rotationAlong(chars, unitVector(chars.charsSize() + 1, 0), q, angle);
}

Transform reflectionIn(const Lineal& l) {
    const CharsVector chars = l.getChars();
    std::vector<int> flags(chars.charsSize() + 1, -1);
    l.getAnchors(flags.data());
    const Transform frame(l);
    return compose(frame, compose(Transform(chars, flags.data()), inverse(frame)));
}

Lineal transformLineal(const Transform& t, const Lineal& l) {
    if (!t.getChars().sameChars(l.getChars())) return l;
    return Lineal(t.getChars(), t.getMatrix() * l.getBasis());
}

Point transformPoint(const Transform& t, const Point& p) {
    if (!t.getChars().sameChars(p.getChars())) return p;
    return Point(t.getChars(), t.getMatrix() * p.getCoords());
}

} // namespace vorlakine
