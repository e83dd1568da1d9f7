/*
 * Turns the pencil f x = lambda h x into an ordinary eigenvalue problem by solving for h^-1 f,
 * reduces that to Hessenberg form and iterates until its eigenvalues split off at the lower end.
 * The reduction has to come first, since the iteration reads nothing below the first subdiagonal.
 * Directions are found separately, one lambda at a time, by repeated solves with a slightly
 * shifted pencil. Both routes share one elimination routine, and nothing is kept between calls.
 */
#include "geometry/RealEigenvalues.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "geometry/Tolerances.h"

namespace vorlakine {

namespace {

using Square = std::vector<double>;

// Row-major access to a vector it only refers to, with no bounds check: the vector must outlive
// the view and keep its size.
struct View {
    Square& a;
    int n;
    double& operator()(int r, int c) { return a[static_cast<std::size_t>(r) * n + c]; }
};

// x = a^-1 b for the columns of b (n x k), by elimination with partial pivoting; false where a
// is singular.
bool solve(Square a, Square& b, int n, int k) {
    // a is the function's own copy, so the caller's matrix survives; b is overwritten even where
    // the result is false.
    View A{a, n};
    View B{b, k};
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(A(r, c)) > std::fabs(A(pivot, c))) pivot = r;
        // Written as a negation so that a NaN pivot fails as well as a zero one.
        if (!(std::fabs(A(pivot, c)) > 0.0)) return false;
        if (pivot != c) {
            for (int j = 0; j < n; ++j) std::swap(A(pivot, j), A(c, j));
            for (int j = 0; j < k; ++j) std::swap(B(pivot, j), B(c, j));
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = A(r, c) / A(c, c);
            if (f == 0.0) continue;
            for (int j = c; j < n; ++j) A(r, j) -= f * A(c, j);
            for (int j = 0; j < k; ++j) B(r, j) -= f * B(c, j);
        }
    }
    for (int c = n - 1; c >= 0; --c)
        for (int j = 0; j < k; ++j) {
            double s = B(c, j);
            for (int i = c + 1; i < n; ++i) s -= A(c, i) * B(i, j);
            B(c, j) = s / A(c, c);
        }
    // A tiny pivot passes the test above but can make the quotients overflow; such a result counts
    // as failure.
    return std::all_of(b.begin(), b.end(), [](double x) { return std::isfinite(x); });
}

// Upper Hessenberg form by stabilised elementary similarity transformations.
void hessenberg(Square& m, int n) {
    View a{m, n};
    for (int k = 1; k < n - 1; ++k) {
        double x = 0.0;
        int pivot = k;
        for (int j = k; j < n; ++j)
            if (std::fabs(a(j, k - 1)) > std::fabs(x)) x = a(j, k - 1), pivot = j;
        // Rows and then the same columns are swapped, which keeps the eigenvalues. The row swap
        // may start at column k - 1, as both rows are already zero to its left.
        if (pivot != k) {
            for (int j = k - 1; j < n; ++j) std::swap(a(pivot, j), a(k, j));
            for (int j = 0; j < n; ++j) std::swap(a(j, pivot), a(j, k));
        }
        if (x == 0.0) continue;
        // Row i loses y times row k, and column k gains y times column i, the inverse step that
        // completes the similarity. With 4 as pivot above a 2, y is 0.5.
        for (int i = k + 1; i < n; ++i) {
            const double y = a(i, k - 1) / x;
            if (y == 0.0) continue;
            a(i, k - 1) = 0.0;
            for (int j = k; j < n; ++j) a(i, j) -= y * a(k, j);
            for (int j = 0; j < n; ++j) a(j, k) += y * a(j, i);
        }
    }
}

// The eigenvalues of an upper Hessenberg matrix by the shifted QR iteration with double shifts
// (Francis), real parts in re and imaginary parts in im; false where it does not settle.
bool hessenbergValues(Square m, int n, std::vector<double>& re, std::vector<double>& im) {
    View a{m, n};
    re.assign(n, 0.0);
    im.assign(n, 0.0);
    double norm = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = std::max(i - 1, 0); j < n; ++j) norm += std::fabs(a(i, j));
    // Rows beyond last are finished; shift is what exceptional shifts have taken off the remaining
    // diagonal, added back to each value found.
    int last = n - 1;
    double shift = 0.0;
    while (last >= 0) {
        int its = 0, l = 0;
        do {
            for (l = last; l > 0; --l) {
                double s = std::fabs(a(l - 1, l - 1)) + std::fabs(a(l, l));
                if (s == 0.0) s = norm;
                // A subdiagonal entry too small to change the sum of its diagonal neighbours is
                // taken as zero, so the block from l to last stands alone.
                if (std::fabs(a(l, l - 1)) + s == s) {
                    a(l, l - 1) = 0.0;
                    break;
                }
            }
            double x = a(last, last);
            if (l == last) {
                re[last] = x + shift;
                // After last moves down, l exceeds last - 1, so continue ends the inner loop and
                // the iteration count starts afresh.
                im[last--] = 0.0;
                continue;
            }
            double y = a(last - 1, last - 1), w = a(last, last - 1) * a(last - 1, last);
            if (l == last - 1) {
                const double p = 0.5 * (y - x), q = p * p + w, z = std::sqrt(std::fabs(q));
                x += shift;
                // The block (2 1; 1 2) has p = 0 and w = 1, so s = 1 and the values are 3 and 2 -
                // 1 / 1 = 1. Giving z the sign of p avoids cancellation, and the second root
                // follows from the product of the two, -w.
                if (q >= 0.0) {
                    const double s = p + std::copysign(z, p);
                    re[last - 1] = re[last] = x + s;
                    if (s != 0.0) re[last] = x - w / s;
                } else {
                    re[last - 1] = re[last] = x + p;
                    im[last - 1] = z;
                    im[last] = -z;
                }
                last -= 2;
                continue;
            }
            if (its == 60) return false;
            if (its == 10 || its == 20) {
                // An exceptional shift.
                shift += x;
                for (int i = 0; i <= last; ++i) a(i, i) -= x;
                const double s = std::fabs(a(last, last - 1)) + std::fabs(a(last - 1, last - 2));
                y = x = 0.75 * s;
                w = -0.4375 * s * s;
            }
            ++its;
            int k0 = last - 2;
            double p = 0.0, q = 0.0, r = 0.0, z = 0.0;
            // Looks upwards for the lowest row where the sweep can start: p, q and r begin the
            // first column of the double-shifted product, and two small neighbouring subdiagonals
            // let it start below l.
            for (; k0 >= l; --k0) {
                z = a(k0, k0);
                const double rr = x - z, ss = y - z;
                p = (rr * ss - w) / a(k0 + 1, k0) + a(k0, k0 + 1);
                q = a(k0 + 1, k0 + 1) - z - rr - ss;
                r = a(k0 + 2, k0 + 1);
                const double s = std::fabs(p) + std::fabs(q) + std::fabs(r);
                p /= s, q /= s, r /= s;
                if (k0 == l) break;
                const double u = std::fabs(a(k0, k0 - 1)) * (std::fabs(q) + std::fabs(r));
                const double v = std::fabs(p) * (std::fabs(a(k0 - 1, k0 - 1)) + std::fabs(z) + std::fabs(a(k0 + 1, k0 + 1)));
                if (u + v == v) break;
            }
            // The sweep leaves old values below the subdiagonal, which the next one would read as
            // part of its bulge.
            for (int i = k0; i < last - 1; ++i) {
                a(i + 2, i) = 0.0;
                if (i != k0) a(i + 2, i - 1) = 0.0;
            }
            for (int k = k0; k < last; ++k) {
                if (k != k0) {
                    p = a(k, k - 1);
                    q = a(k + 1, k - 1);
                    r = k + 1 != last ? a(k + 2, k - 1) : 0.0;
                    x = std::fabs(p) + std::fabs(q) + std::fabs(r);
                    if (x != 0.0) p /= x, q /= x, r /= x;
                }
                // s takes the sign of p so that p + s cannot cancel. For (0.6, 0.8, 0), s is 1 and
                // the reflection gives (-1, 0, 0).
                const double s = std::copysign(std::sqrt(p * p + q * q + r * r), p);
                if (s == 0.0) continue;
                if (k == k0) {
                    if (l != k0) a(k, k - 1) = -a(k, k - 1);
                } else {
                    // x undoes the scaling of p, q and r; this must come before x is reused for
                    // the reflection.
                    a(k, k - 1) = -s * x;
                }
                p += s;
                x = p / s, y = q / s, z = r / s, q /= p, r /= p;
                for (int j = k; j <= last; ++j) {
                    double t = a(k, j) + q * a(k + 1, j);
                    if (k + 1 != last) {
                        t += r * a(k + 2, j);
                        a(k + 2, j) -= t * z;
                    }
                    a(k + 1, j) -= t * y;
                    a(k, j) -= t * x;
                }
                // The bulge reaches no further down than row k + 3. Only the active block is
                // updated, which suffices for eigenvalues.
                const int top = std::min(last, k + 3);
                for (int i = l; i <= top; ++i) {
                    double t = x * a(i, k) + y * a(i, k + 1);
                    if (k + 1 != last) {
                        t += z * a(i, k + 2);
                        a(i, k + 2) -= t * r;
                    }
                    a(i, k + 1) -= t * q;
                    a(i, k) -= t;
                }
            }
        } while (l < last - 1);
    }
    return true;
}

} // namespace

// The values come in the order of the rows they split off from, unsorted and with repeats.
bool realPencilValues(const Square& f, const Square& h, int m, std::vector<double>& values) {
    Square quotient = f;
    if (!solve(h, quotient, m, m)) return false;
    hessenberg(quotient, m);
    std::vector<double> im;
    if (!hessenbergValues(quotient, m, values, im)) return false;
    double largest = 0.0, imaginary = 0.0;
    for (int i = 0; i < m; ++i) {
        largest = std::max(largest, std::hypot(values[i], im[i]));
        imaginary = std::max(imaginary, std::fabs(im[i]));
    }
    // Rounding can split a double real root into a close complex pair, whose real parts are then
    // kept. With all values zero the test holds as 0 <= 0.
    return imaginary <= tolerance::realEigenvalue * largest;
}

bool pencilDirection(const Square& f, const Square& h, int m, double lambda, std::vector<double>& x) {
    double scale = 0.0;
    for (double e : f) scale = std::max(scale, std::fabs(e));
    for (double e : h) scale = std::max(scale, std::fabs(lambda * e));
    // Just off the eigenvalue, so that the shifted pencil can be solved.
    const double shift = lambda + tolerance::pencilShift * std::max(std::fabs(lambda), 1.0);
    Square shifted(f.size());
    for (std::size_t i = 0; i < f.size(); ++i) shifted[i] = f[i] - shift * h[i];
    x.assign(m, 1.0);
    // Uneven entries make it less likely that the start misses the direction: for h = 1 and (1,
    // -1), equal entries give product 0, but (1, 1.1) gives -0.1.
    for (int i = 0; i < m; ++i) x[i] += 0.1 * i;
    // Each solve magnifies the part along an eigenvalue by one over its distance from the shift,
    // so the nearest one soon dominates.
    for (int step = 0; step < 3; ++step) {
        Square right(m, 0.0);
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < m; ++c) right[r] += h[static_cast<std::size_t>(r) * m + c] * x[c];
        if (!solve(shifted, right, m, 1)) return false;
        double largest = 0.0;
        for (double e : right) largest = std::max(largest, std::fabs(e));
        if (!(largest > 0.0)) return false;
        // Divides by the largest magnitude, so the sign of x is not fixed.
        for (int i = 0; i < m; ++i) x[i] = right[i] / largest;
    }
    return scale > 0.0;
}

bool solveLinear(const std::vector<double>& a, std::vector<double>& b, int n, int k) { return solve(a, b, n, k); }

} // namespace vorlakine
