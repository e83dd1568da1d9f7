/*
 * Builds the 4x4 matrix for one drag step, in one of three forms that dragMatrixFormFor picks from
 * the characteristic of the screen plane. Each form reduces the pixel differences to a direction
 * and an amount of turn, then fills an Entries with the coefficients. Primary drags mix x0 with
 * the screen coordinates x1 and x2, secondary drags mix x3 with them, and the coordinate not
 * involved keeps a 1 on the diagonal. No state is kept between calls, so a matrix depends on its
 * arguments alone.
 */
#include "view/DragMatrix.h"

#include <cmath>
#include <cstdlib>

namespace vorlakine {

namespace {

// A 4x4 matrix filled entry by entry, (row, column) = value; unset entries stay 0.
class Entries {
public:
    // Columns lie one after another, so (2, 1) lands at index 6.
    void set(int row, int column, double value) { values[row + 4 * column] = value; }
    Matrix matrix() const { return Matrix(4, 4, values); }

private:
    double values[16] = {};
};

// The drag direction, for the elliptic form and the space-like and time-like
// hyperbolic ones: with s the squared length (the screen plane's own), A = a^2/s,
// B = a b/s, Q = b^2/s, from the integer pixel differences.
struct Direction {
    double a, b;   // the unit components along the first and the second axis given
    double A, B, Q;
    double length;
};

// squares must be above zero, as it is a divisor and stands under the root; callers deal with a
// zero length before they get here. For 3, 4 and 25 the result is a = 0.6, b = 0.8, A = 0.36, B =
// 0.48, Q = 0.64 and length 5.
Direction direction(long along, long across, long squares)
{
    const double s = static_cast<double>(squares);
    const double length = std::sqrt(s);
    return {along / length, across / length, static_cast<double>(along * along) / s,
            static_cast<double>(along * across) / s, static_cast<double>(across * across) / s, length};
}

} // namespace

PlaneChars PlaneChars::of(const CharsVector& v)
{
    // Values meet fields by position, so this order must stay that of the declaration in
    // PlaneChars.
    return {v.charsProduct(0, 1), v.charsProduct(0, 2), v.charsProduct(0, 3),
            v.charsProduct(1, 2), v.charsProduct(1, 3), v.charsProduct(2, 3)};
}

Matrix ellipticDragMatrix(DragRole role, long dx, long dy, int sigma, const PlaneChars& planes)
{
    const long squares = dx * dx + dy * dy;
    if (squares == 0)
        return Matrix::identity(4);
    const Direction d = direction(dx, dy, squares);
    // A drag of (3, 4) with sigma 1 turns by 5 * 0.01 = 0.05.
    const double theta = sigma * d.length * dragStepPerPixel;
    Entries e;
    if (role == DragRole::secondary) {
        const Chars& k = planes.k13;
        const double C = k.cos(theta), S = k.sin(theta), o = k.value();
        e.set(0, 0, 1);
        // Since A + Q = 1, the four screen entries multiply the drag direction by C and leave the
        // direction across it unchanged. With C = 1 they are the identity.
        e.set(1, 1, d.A * C + d.Q);
        e.set(1, 2, (C - 1) * d.B);
        e.set(2, 1, (C - 1) * d.B);
        e.set(2, 2, d.Q * C + d.A);
        e.set(3, 1, -d.a * S);
        e.set(3, 2, -d.b * S);
        // Of the entries that couple depth and screen, only these two carry o: when o is 0, x3 no
        // longer feeds into x1 and x2.
        e.set(1, 3, o * d.a * S);
        e.set(2, 3, o * d.b * S);
        e.set(3, 3, C);
    } else {
        const Chars& k = planes.k01;
        const double C = k.cos(-theta), S = k.sin(-theta), o = k.value();
        e.set(0, 0, C);
        e.set(1, 0, d.a * S);
        e.set(2, 0, d.b * S);
        e.set(0, 1, -o * d.a * S);
        e.set(0, 2, -o * d.b * S);
        e.set(1, 1, d.A * C + d.Q);
        e.set(1, 2, (C - 1) * d.B);
        e.set(2, 1, (C - 1) * d.B);
        e.set(2, 2, d.Q * C + d.A);
        e.set(3, 3, 1);
    }
    return e.matrix();
}

Matrix parabolicDragMatrix(DragRole role, long dx, long dy, int sigma, const PlaneChars& planes)
{
    if (dx == 0 && dy == 0)
        return Matrix::identity(4);
    Entries e;
    // A vertical drag has no slope dy / dx, so it is measured by dy and mixes x2 alone with x3 or
    // x0.
    if (dx == 0) {
        const double theta = -sigma * dy * dragStepPerPixel;
        if (role == DragRole::secondary) {
            const Chars& k = planes.k23;
            const double C = k.cos(theta), S = k.sin(theta), o = k.value();
            e.set(0, 0, 1);
            e.set(1, 1, 1);
            e.set(2, 2, C);
            e.set(3, 2, S);
            e.set(2, 3, -o * S);
            e.set(3, 3, C);
        } else {
            const Chars& k = planes.k02;
            const double C = k.cos(theta), S = k.sin(theta);
            e.set(0, 0, C);
            e.set(2, 0, S);
            e.set(1, 1, 1);
            e.set(2, 2, C);
            e.set(3, 3, 1);
        }
        return e.matrix();
    }
    const double q = static_cast<double>(dy) / static_cast<double>(dx);
    // Only dx sets the amount of turn, while dy enters through the slope q: (10, 5) with sigma 1
    // gives theta = -0.1 and q = 0.5.
    const double theta = -sigma * dx * dragStepPerPixel;
    if (role == DragRole::secondary) {
        const Chars& k = planes.k13;
        const double C = k.cos(theta), S = k.sin(theta), o = k.value();
        e.set(0, 0, 1);
        e.set(1, 1, C);
        e.set(2, 1, (C - 1) * q);
        e.set(3, 1, -S);
        e.set(2, 2, 1);
        e.set(1, 3, o * S);
        e.set(2, 3, o * q * S);
        e.set(3, 3, C);
    } else {
        const Chars& k = planes.k01;
        const double C = k.cos(theta), S = k.sin(theta), o = k.value();
        e.set(0, 0, C);
        e.set(1, 0, S);
        // x2 receives q times what x1 receives from x0, which makes the motion follow the slope of
        // the drag.
        e.set(2, 0, q * S);
        e.set(0, 1, -o * S);
        e.set(1, 1, C);
        e.set(2, 1, (C - 1) * q);
        e.set(2, 2, 1);
        e.set(3, 3, 1);
    }
    return e.matrix();
}

namespace {

// |dx| > |dy|: the drag is space-like along x1.
Matrix hyperbolicAlongX1(DragRole role, long dx, long dy, int sigma, const PlaneChars& planes)
{
    // The caller's |dx| > |dy| keeps the squared length positive: (5, 3) gives 16, so length 4, A
    // = 1.5625 and Q = 0.5625.
    const Direction d = direction(dx, dy, dx * dx - dy * dy);
    const double theta = -sigma * d.length * dragStepPerPixel;
    const Chars& k = role == DragRole::secondary ? planes.k13 : planes.k01;
    const double C = k.cos(theta), S = k.sin(theta), o = k.value();
    Entries e;
    // Here A - Q = 1, so C = 1 again yields the identity. Unlike in the elliptic block, the
    // entries (2, 1) and (1, 2) have opposite signs.
    e.set(1, 1, d.A * C - d.Q);
    e.set(2, 1, d.B * (C - 1));
    e.set(1, 2, -d.B * (C - 1));
    e.set(2, 2, d.A - d.Q * C);
    if (role == DragRole::secondary) {
        e.set(0, 0, 1);
        e.set(3, 1, -d.a * S);
        e.set(3, 2, d.b * S);
        e.set(1, 3, o * d.a * S);
        e.set(2, 3, o * d.b * S);
        e.set(3, 3, C);
    } else {
        e.set(0, 0, C);
        e.set(1, 0, d.a * S);
        e.set(2, 0, d.b * S);
        e.set(0, 1, -o * d.a * S);
        e.set(0, 2, o * d.b * S);
        e.set(3, 3, 1);
    }
    return e.matrix();
}

// |dx| < |dy|: the drag is time-like, along x2.
Matrix hyperbolicAlongX2(DragRole role, long dx, long dy, int sigma, const PlaneChars& planes)
{
    // dy goes first so that the squared length stays positive: (3, 5) gives vy = 1.25 and vx =
    // 0.75.
    const Direction d = direction(dy, dx, dy * dy - dx * dx);
    // Measured along x2: vy = d.a, vx = d.b, A' = d.A (dy^2/s), B = d.B, Q' = d.Q (dx^2/s).
    const double vx = d.b, vy = d.a;
    Entries e;
    if (role == DragRole::secondary) {
        const Chars& k = planes.k23;
        const double theta = sigma * d.length * dragStepPerPixel;
        const double C = k.cos(theta), S = k.sin(theta), o = k.value();
        e.set(0, 0, 1);
        // The drag now runs along x2, so A * C belongs to entry (2, 2) and Q * C to this one, the
        // reverse of hyperbolicAlongX1.
        e.set(1, 1, d.A - d.Q * C);
        e.set(2, 1, d.B * (1 - C));
        e.set(3, 1, vx * S);
        e.set(1, 2, (C - 1) * d.B);
        e.set(2, 2, d.A * C - d.Q);
        e.set(3, 2, -vy * S);
        e.set(1, 3, o * vx * S);
        e.set(2, 3, o * vy * S);
        e.set(3, 3, C);
    } else {
        const Chars& k = planes.k02;
        const double theta = -sigma * d.length * dragStepPerPixel;
        const double C = k.cos(theta), S = k.sin(theta), o = k.value();
        e.set(0, 0, C);
        e.set(1, 0, vx * S);
        e.set(2, 0, vy * S);
        e.set(0, 1, o * vx * S);
        e.set(1, 1, d.A - d.Q * C);
        e.set(2, 1, d.B * (1 - C));
        e.set(0, 2, -o * vy * S);
        e.set(1, 2, (C - 1) * d.B);
        e.set(2, 2, d.A * C - d.Q);
        e.set(3, 3, 1);
    }
    return e.matrix();
}

// |dx| = |dy|: a light-like drag, a null rotation without trigonometry.
Matrix hyperbolicLightLike(DragRole role, long dx, long dy, int sigma, const PlaneChars& planes)
{
    // The squared length is 0 here and direction() would divide by it, so the amount comes from dx
    // alone.
    const double a = -sigma * dx * dragStepPerPixel;
    const double o = (role == DragRole::secondary ? planes.k13 : planes.k01).value();
    // r is the second-order term: (10, 10) with sigma 1 and o = 1 gives a = p = -0.1 and r =
    // 0.005, hence 0.995 and 1.005 on the diagonal.
    const double p = o * a, r = o * a * a * 0.5;
    const double m = dx == dy ? 1.0 : -1.0;   // the sign that tells dx = dy from dx = -dy
    Entries e;
    e.set(0, 0, 1);
    e.set(3, 3, 1);
    e.set(1, 1, 1 - r);
    e.set(2, 1, -m * r);
    e.set(2, 2, 1 + r);
    if (role == DragRole::secondary) {
        e.set(3, 1, -a);
        e.set(1, 2, m * r);
        e.set(3, 2, m * a);
        e.set(1, 3, p);
        e.set(2, 3, m * p);
    } else {
        e.set(1, 0, a);
        e.set(2, 0, m * a);
        e.set(0, 1, -p);
        e.set(0, 2, m * p);
        e.set(1, 2, m * r);
    }
    return e.matrix();
}

} // namespace

Matrix hyperbolicDragMatrix(DragRole role, long dx, long dy, int sigma, const PlaneChars& planes)
{
    if (dx == 0 && dy == 0)
        return Matrix::identity(4);
    // Signs play no part in the choice: (-5, 3) and (5, -3) both go along x1.
    const long ax = std::labs(dx), ay = std::labs(dy);
    if (ax > ay)
        return hyperbolicAlongX1(role, dx, dy, sigma, planes);
    if (ax < ay)
        return hyperbolicAlongX2(role, dx, dy, sigma, planes);
    return hyperbolicLightLike(role, dx, dy, sigma, planes);
}

// Feel::setup compares the returned pointer with the parabolic and hyperbolic functions to pick
// its drag handler. A wrapper returned in place of either would select the elliptic handler there.
DragMatrixForm dragMatrixFormFor(const Chars& k12)
{
    switch (k12.value()) {
    case 0:
        return parabolicDragMatrix;
    case -1:
        return hyperbolicDragMatrix;
    default:
        return ellipticDragMatrix;
    }
}

} // namespace vorlakine
