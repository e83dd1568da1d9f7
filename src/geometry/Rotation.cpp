/*
 * Applies an elementary rotation, a turn in the plane of two coordinates, to points, lineals and
 * transforms. planeTurn gives the 2x2 block, and the callers combine just the two rows or columns
 * at those coordinates instead of multiplying whole matrices. Points and lineals are rebuilt
 * through their constructors with the rotation's signature, while composing with a transform
 * requires equal signatures.
 */
#include <vector>

#include "geometry/Transform.h"

namespace vorlakine {

Rotation::Rotation(const CharsVector& chars) : first(0), second(0), chars(chars) {}

Rotation::Rotation(const CharsVector& chars, int first, int second, double angle)
    : angle(angle), first(first), second(second), chars(chars) {
    // Any pair outside 0 <= first < second <= charsSize(), such as (2, 1), collapses to (0, 0);
    // the angle is kept.
    if (first < 0 || first >= second || second > chars.charsSize()) this->first = this->second = 0;
}

namespace {

// The 2x2 block of an elementary rotation: rows (c, -k s) and (s, c).
struct PlaneTurn {
    double c;
    double s;
    double ks;
};

PlaneTurn planeTurn(const Rotation& r) {
    // The coefficient between the two coordinates selects the sine and cosine. With -1, ks is -s
    // and the upper entry becomes +s; with 0, row f takes nothing from row s.
    const Chars k = r.getChars().charsProduct(r.getFirst(), r.getSecond());
    const double s = k.sin(r.getAngle());
    return {k.cos(r.getAngle()), s, k.value() * s};
}

} // namespace

// An invalid plane acts as no rotation: the formulas assume first < second.
Point::Point(const Rotation& r, const Point& p) : Point(p) {
    if (!r.turns()) return;
    const PlaneTurn turn = planeTurn(r);
    const int f = r.getFirst(), s = r.getSecond();
    std::vector<double> x = p.coords.values();
    // Both old values are read before either is written, since each new one depends on both.
    const double xf = p.coords.vectorGet(f), xs = p.coords.vectorGet(s);
    if (f < static_cast<int>(x.size())) x[f] = turn.c * xf - turn.ks * xs;
    if (s < static_cast<int>(x.size())) x[s] = turn.s * xf + turn.c * xs;
    *this = Point(r.getChars(), RealVector(std::move(x)));
}

Lineal::Lineal(const Rotation& r, const Lineal& l) : Lineal(l) {
    if (!r.turns()) return;
    const PlaneTurn turn = planeTurn(r);
    const int f = r.getFirst(), s = r.getSecond();
    std::vector<RealVector> rows;
    for (int i = 0; i < l.basis.rows(); ++i) rows.push_back(l.basis.row(i));
    const RealVector rf = l.basis.row(f), rs = l.basis.row(s);
    if (f < static_cast<int>(rows.size())) rows[f] = difference(rf.scaled(turn.c), rs.scaled(turn.ks));
    if (s < static_cast<int>(rows.size())) rows[s] = sum(rf.scaled(turn.s), rs.scaled(turn.c));
    *this = Lineal(r.getChars(), Matrix::fromRows(rows));
}

Transform::Transform(const Rotation& r) : Transform(r.getChars()) {
    if (!r.turns()) return;
    const PlaneTurn turn = planeTurn(r);
    const int n = matrix.rows(), f = r.getFirst(), s = r.getSecond();
    std::vector<double> m = matrix.values();
    m[f + f * n] = turn.c;
    m[s + s * n] = turn.c;
    // Entries are stored by column: with n = 4, f = 1 and s = 2, -ks goes to index 9 and the sine
    // to index 6.
    m[f + s * n] = -turn.ks;
    m[s + f * n] = turn.s;
    matrix = Matrix(n, n, std::move(m));
}

Transform rotatedAfter(const Rotation& r, const Transform& t) {
    // With differing signatures t comes back unchanged.
    if (!r.turns() || !r.getChars().sameChars(t.getChars())) return t;
    const PlaneTurn turn = planeTurn(r);
    const int f = r.getFirst(), s = r.getSecond();
    const Matrix m = t.getMatrix();
    std::vector<RealVector> rows;
    for (int i = 0; i < m.rows(); ++i) rows.push_back(m.row(i));
    const RealVector rf = m.row(f), rs = m.row(s);
    if (f < m.rows()) rows[f] = difference(rf.scaled(turn.c), rs.scaled(turn.ks));
    if (s < m.rows()) rows[s] = sum(rf.scaled(turn.s), rs.scaled(turn.c));
    return Transform::fromMatrix(t.getChars(), Matrix::fromRows(rows));
}

Transform rotatedBefore(const Transform& t, const Rotation& r) {
    if (!r.turns() || !r.getChars().sameChars(t.getChars())) return t;
    const PlaneTurn turn = planeTurn(r);
    const int f = r.getFirst(), s = r.getSecond();
    const Matrix m = t.getMatrix();
    std::vector<RealVector> columns;
    for (int j = 0; j < m.cols(); ++j) columns.push_back(m.column(j));
    const RealVector cf = m.column(f), cs = m.column(s);
    // Multiplying from the right mixes columns, so the sine and ks trade places compared with the
    // rows in rotatedAfter.
    if (f < m.cols()) columns[f] = sum(cf.scaled(turn.c), cs.scaled(turn.s));
    if (s < m.cols()) columns[s] = difference(cs.scaled(turn.c), cf.scaled(turn.ks));
    return Transform::fromMatrix(t.getChars(), Matrix::fromColumns(columns));
}

} // namespace vorlakine
