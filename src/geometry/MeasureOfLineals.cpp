// The measure of two lineals: both are reduced to their parts orthogonal to the meet, each basis
// vector u of the first part is split into its projection p onto the second part and the
// residual q, and the line through p and q decides the kind of the measure.
#include "geometry/Measure.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/BasisFrame.h"
#include "geometry/Compensated.h"
#include "geometry/CompensatedMetric.h"
#include "geometry/Lineal.h"
#include "geometry/MetricKernel.h"
#include "geometry/PairDecomposition.h"
#include "geometry/Tolerances.h"

namespace vorlakine {

namespace {

// Every vector of a measure has the space's coordinates (or fewer): on the stack for small
// spaces, so that a measure allocates hardly more than its result.
constexpr std::size_t inlineCoordinates = BasisFrame::inlineCoordinates;
using Vector = ScratchBuffer<inlineCoordinates>;
// A few vectors of n coordinates each, vector j at j * n.
using Vectors = ScratchBuffer<inlineCoordinates * inlineCoordinates>;

using Metric = CompensatedMetric;

// The basis of a lineal to project onto, with the norms of its columns. Their norms are nearly 1:
// columns that were of norm 1 up to rounding are kept as given. The relative products of every
// two columns at a base (value and terms; a NaN value where the product is undefined) are taken
// once, the first time a projection's norm at that base asks for them.
class Frame {
public:
    Frame(const Metric& g, const BasisFrame& basis)
        : g(g), basis(basis), m(static_cast<std::size_t>(basis.size())), norms(m, false),
          products(static_cast<std::size_t>(g.size()) * m * m, false), terms(products.size(), false),
          tabulated(static_cast<std::size_t>(g.size())) {
        if (g.uniform()) {
            // Every norm is the product at coordinate 0, signed, which the table holds.
            tabulate(0);
            for (std::size_t j = 0; j < m; ++j) norms[j] = g.sign(anchor(j)) * products[index(0, j, j)];
            return;
        }
        for (int j = 0; j < basis.size(); ++j) norms[j] = g.product(column(j), column(j), anchor(j));
    }
    std::size_t size() const { return m; }
    const double* column(std::size_t j) const { return basis.column(static_cast<int>(j)); }
    int anchor(std::size_t j) const { return basis.anchor(static_cast<int>(j)); }
    double norm(std::size_t j) const { return norms[j]; }
    // The m x m products at base, row i at i * m.
    const double* productsAt(int base) const { return products.data() + index(base, 0, 0); }
    const double* termsAt(int base) const { return terms.data() + index(base, 0, 0); }
    void tabulate(int base) const {
        if (tabulated[base]) return;
        tabulated[base] = 1;
        // The product is symmetric term by term (the coefficients are 1, -1 or 0), so exactly.
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = i; j < m; ++j) {
                CompensatedSum w;
                const bool defined = g.product(column(i), column(j), base, w);
                products[index(base, i, j)] = products[index(base, j, i)] = defined ? w.value() : std::nan("");
                terms[index(base, i, j)] = terms[index(base, j, i)] = w.terms();
            }
    }

private:
    std::size_t index(int base, std::size_t i, std::size_t j) const {
        return (static_cast<std::size_t>(base) * m + i) * m + j;
    }
    const Metric& g;
    const BasisFrame& basis;
    std::size_t m;
    Vector norms;
    // Inline for frames of up to four columns in spaces of up to 16 dimensions.
    mutable ScratchBuffer<inlineCoordinates * 4 * 4> products, terms;
    mutable ScratchBuffer<inlineCoordinates, int> tabulated;
};

// u split into its projection p onto a frame and the residual q, with the coefficients t of the
// projection; what lies within the rounding of its terms is an exact zero. size holds the
// magnitude each entry of q is made of.
struct Split {
    bool projects() const {
        return std::any_of(t, t + columns, [](double x) { return x != 0.0; });
    }
    bool lies() const {
        return std::all_of(q, q + n, [](double x) { return x == 0.0; });
    }
    double *t, *p, *q, *size;
    std::size_t columns;
    int n;
};

// Room for a few splits against a frame of the given columns, on the stack for small spaces.
class SplitStorage {
public:
    // Entries written by splitInto.
    SplitStorage(std::size_t count, std::size_t columns, int n)
        : columns(columns), n(n), stride(columns + 3 * static_cast<std::size_t>(n)), values(count * stride, false) {}
    Split operator[](std::size_t i) {
        double* b = values.data() + i * stride;
        return {b, b + columns, b + columns + n, b + columns + 2 * n, columns, n};
    }

private:
    std::size_t columns;
    int n;
    std::size_t stride;
    ScratchBuffer<inlineCoordinates * 4 * 4> values;
};

// Into s, made for f.
void splitInto(const Metric& g, const double* u, const Frame& f, const Split& s) {
    const int n = g.size();
    std::fill_n(s.t, f.size(), 0.0);
    // Each coefficient from what is left of u after the earlier columns: in a degenerate metric
    // a column is orthogonal to the earlier ones only at their anchors, not at its own.
    Vector restBuffer(n, false);
    double* rest = restBuffer.data();
    double* t = s.t;
    std::copy_n(u, n, rest);
    const std::size_t m = f.size();
    for (std::size_t j = 0; j < m; ++j) {
        const double* column = f.column(j);
        CompensatedSum sum;
        if (!g.product(rest, column, f.anchor(j), sum)) continue;
        if (std::fabs(sum.value()) <= tolerance::product * sum.terms()) continue;
        t[j] = sum.value() / f.norm(j);
        // What is left after the last column is not needed.
        if (j + 1 < m)
            for (int i = 0; i < n; ++i) rest[i] = std::fma(-t[j], column[i], rest[i]);
    }
    const double* columns = m > 0 ? f.column(0) : nullptr;
    double* p = s.p;
    double* q = s.q;
    double* sizes = s.size;
    for (int i = 0; i < n; ++i) {
        CompensatedSum along;
        double size = std::fabs(u[i]);
        for (std::size_t j = 0; j < m; ++j) {
            const double c = columns[j * n + i];
            along.addProduct(t[j], c);
            size += std::fabs(t[j] * c);
        }
        p[i] = along.value();
        const double d = u[i] - p[i];
        q[i] = std::fabs(d) <= tolerance::entry * size ? 0.0 : d;
        sizes[i] = size;
    }
}


// A measure whose p is a point of the space comes before the others in the principal list.
struct Single {
    Measure measure;
    bool point = false;
};

Measure undefinedRightAngle() { return Measure::of(Measure::undefined, 0.0, Measure::undefinedCharacteristic); }

// Exactly perpendicular: the limit of the tilted neighbours, which is the same from every side
// when u makes lines of one kind with every one of the partners (count vectors of the space's
// coordinates, one after another): the directions of the second part u can tilt towards.
Measure rightAngle(const Metric& g, const double* u, const double* partners, std::size_t count) {
    const int au = g.anchorOf(u);
    if (au == -1 || count == 0) return undefinedRightAngle();
    const std::size_t n = static_cast<std::size_t>(g.size());
    int kind = 2;
    for (std::size_t j = 0; j < count; ++j) {
        const int aw = g.anchorOf(partners + j * n, au);
        if (aw == -1) return undefinedRightAngle();
        const int k = g.weight(std::min(au, aw), std::max(au, aw));
        if (kind != 2 && k != kind) return undefinedRightAngle();
        kind = k;
    }
    switch (kind) {
    case 1: return Measure::of(M_PI / 2, 0.0, 1);
    case 0: return Measure::of(Measure::infinity, 0.0, 0);
    case -1: return Measure::of(Measure::unmeasurable, 0.0, -1);
    default: return undefinedRightAngle();
    }
}

// The hyperbolic measure atanh(small/large) with large^2 - small^2 = difference: near 1 the
// quotient has lost the digits that the difference of the squares still holds.
double hyperbolicValue(double small, double large, double difference) {
    const double r = small / large;
    if (r < 0.5) return std::atanh(r);
    return std::log(small + large) - 0.5 * std::log(difference);
}

// The relative norm of p at base from the coefficients, which carry the digits that the
// entries of p, sums of large nearly cancelling terms, would lose; false where p cannot be
// normed at base (it occupies a coordinate infinitely more significant).
bool projectionNorm(const Metric& g, const Split& s, const Frame& f, int base, double& norm, double& terms) {
    if (g.occupiesBefore(s.p, base)) return false;
    f.tabulate(base);
    CompensatedSum a;
    terms = 0.0;
    const std::size_t m = f.size();
    const double* t = s.t;
    const double* products = f.productsAt(base);
    const double* productTerms = f.termsAt(base);
    for (std::size_t i = 0; i < m; ++i) {
        if (t[i] == 0.0) continue;
        for (std::size_t j = 0; j < m; ++j) {
            const double product = products[i * m + j];
            if (t[j] == 0.0 || std::isnan(product)) continue;
            a.addProduct(t[i] * t[j], product);
            terms += std::fabs(t[i] * t[j]) * productTerms[i * m + j];
        }
    }
    norm = a.value();
    return true;
}

// The first base at which p has a norm, which is left in norm.
int projectionAnchor(const Metric& g, const Split& s, const Frame& f, double& norm) {
    if (g.uniform()) {
        double atZero = 0.0, terms = 0.0;
        projectionNorm(g, s, f, 0, atZero, terms);
        for (int a = 0; a < g.size(); ++a)
            if (g.sign(a) * atZero > tolerance::given * terms) {
                norm = g.sign(a) * atZero;
                return a;
            }
        return -1;
    }
    for (int a = 0; a < g.size(); ++a) {
        double terms = 0.0;
        if (projectionNorm(g, s, f, a, norm, terms) && norm > tolerance::given * terms) return a;
    }
    return -1;
}

// The relative norm of q at base: from its entries where they decide it, else as u's norm less
// p's (q is orthogonal to p), which does not suffer from the rounding of q's entries; 0 where
// neither rises above its rounding. False where q cannot be normed at base.
bool residualNorm(const Metric& g, const double* u, const Split& s, const Frame& f, int base, double& norm) {
    CompensatedSum direct;
    if (!g.product(s.q, s.q, base, direct)) return false;
    double bound = 0.0;
    for (int i = 0; i < g.size(); ++i) bound += std::fabs(g.weight(base, i) * s.q[i]) * s.size[i];
    norm = direct.value();
    if (std::fabs(norm) > tolerance::entry * bound) return true;
    CompensatedSum whole;
    double along = 0.0, terms = 0.0;
    if (g.product(u, u, base, whole) && projectionNorm(g, s, f, base, along, terms)) {
        const double rest = whole.value() - along;
        if (std::fabs(rest) > tolerance::product * (std::fabs(whole.value()) + std::fabs(along))) {
            norm = rest;
            return true;
        }
    }
    norm = 0.0;
    return true;
}

int residualAnchor(const Metric& g, const double* u, const Split& s, const Frame& f, int taken, double& norm) {
    if (g.uniform()) {
        double atZero = 0.0;
        residualNorm(g, u, s, f, 0, atZero);
        for (int a = 0; a < g.size(); ++a)
            if (a != taken && g.sign(a) * atZero > 0.0) {
                norm = g.sign(a) * atZero;
                return a;
            }
        return -1;
    }
    for (int a = 0; a < g.size(); ++a) {
        if (a == taken) continue;
        if (residualNorm(g, u, s, f, a, norm) && norm > 0.0) return a;
    }
    return -1;
}

Measure noNaN(const Measure& m) {
    if (std::isnan(m.getDirect()) || std::isnan(m.getComplementary()))
        return Measure::of(Measure::undefined, Measure::undefined, Measure::undefinedCharacteristic);
    return m;
}

// The measure of u, split as s.
Single single(const Metric& g, const double* u, const Split& s, const Frame& f) {
    if (!s.projects()) return {rightAngle(g, u, f.column(0), f.size()), false};
    // u lies in the second part: nothing to measure.
    if (s.lies()) return {Measure(), false};
    double a = 0.0, b = 0.0;
    const int ap = projectionAnchor(g, s, f, a);
    if (ap == -1) return {Measure(), false};
    const int aq = residualAnchor(g, u, s, f, ap, b);
    // q is not zero but null everywhere: the line through p and q touches the absolute.
    if (aq == -1) return {Measure::of(0.0, Measure::infinity, 0), ap == 0};
    const int low = std::min(ap, aq);
    const int k = g.weight(low, std::max(ap, aq));
    // u's own norm is the relation a + k b (or k a + b) without the cancellation between them.
    const double norm = g.product(u, u, low);
    if (k != 0 && ap < aq && std::fabs(a) >= 2 * std::fabs(norm)) b = k * (norm - a);
    if (k != 0 && aq < ap && std::fabs(b) >= 2 * std::fabs(norm)) a = k * (norm - b);
    const double A = std::sqrt(a), B = std::sqrt(b);
    const bool point = ap == 0;
    switch (k) {
    case 1: return {noNaN(Measure::of(std::atan2(B, A), std::atan2(A, B), 1)), point};
    case 0:
        if (ap < aq) return {noNaN(Measure::of(B / A, Measure::infinity, 0)), point};
        return {noNaN(Measure::of(Measure::infinity, A / B, 0)), point};
    default: {
        // Which of a and b is larger is the sign of u's norm, a - b or b - a, even where a and b
        // are too large for their difference of 1 to show.
        const double aOverB = ap < aq ? norm : -norm;
        if (aOverB > 0.0) return {noNaN(Measure::of(hyperbolicValue(B, A, std::fabs(norm)), Measure::unmeasurable, -1)), point};
        if (aOverB < 0.0) return {noNaN(Measure::of(Measure::unmeasurable, hyperbolicValue(A, B, std::fabs(norm)), -1)), point};
        return {Measure::of(Measure::infinity, Measure::infinity, -1), point};
    }
    }
}

Single single(const Metric& g, const double* u, const Frame& f) {
    SplitStorage storage(1, f.size(), g.size());
    const Split s = storage[0];
    splitInto(g, u, f, s);
    return single(g, u, s, f);
}

// The splits of x1 u + y1 v and x2 u + y2 v from those of u and v, in their place: the split is
// linear, and combining the residuals keeps the digits that a small residual has, where splitting
// the combined vector again would take it as a difference of large rounded terms.
void combineSplits(double x1, double y1, double x2, double y2, const Split& u, const Split& v) {
    auto combine = [&](double& a, double& b) {
        const double x = a, y = b;
        a = x1 * x + y1 * y;
        b = x2 * x + y2 * y;
    };
    // A coefficient or an entry of p that cancels to rounding is an exact zero, as in a split
    // made anew: a vector turned perpendicular to the second part has no projection at all.
    auto combineCleared = [&](double& a, double& b) {
        const double x = a, y = b;
        combine(a, b);
        if (std::fabs(a) <= tolerance::entry * (std::fabs(x1 * x) + std::fabs(y1 * y))) a = 0.0;
        if (std::fabs(b) <= tolerance::entry * (std::fabs(x2 * x) + std::fabs(y2 * y))) b = 0.0;
    };
    for (std::size_t j = 0; j < u.columns; ++j) combineCleared(u.t[j], v.t[j]);
    for (int i = 0; i < u.n; ++i) {
        combineCleared(u.p[i], v.p[i]);
        const double su = u.size[i], sv = v.size[i];
        u.size[i] = std::fabs(x1) * su + std::fabs(y1) * sv;
        v.size[i] = std::fabs(x2) * su + std::fabs(y2) * sv;
        combine(u.q[i], v.q[i]);
        if (std::fabs(u.q[i]) <= tolerance::entry * u.size[i]) u.q[i] = 0.0;
        if (std::fabs(v.q[i]) <= tolerance::entry * v.size[i]) v.q[i] = 0.0;
    }
}

// The vectors of a frame being made principal, with their splits, each taken again only after its
// vector has changed.
class Splits {
public:
    Splits(const Metric& g, const Frame& f, double* vectors, std::size_t m)
        : g(g), f(f), vectors(vectors), n(static_cast<std::size_t>(g.size())), storage(m, f.size(), g.size()),
          valid(m) {}
    double* vector(std::size_t i) { return vectors + i * n; }
    Split of(std::size_t i) {
        const Split s = storage[i];
        if (!valid[i]) {
            splitInto(g, vector(i), f, s);
            valid[i] = 1;
        }
        return s;
    }
    void changed(std::size_t i) { valid[i] = 0; }
    // Vectors i and j became x1 u_i + y1 u_j and x2 u_i + y2 u_j, in a metric without a
    // coefficient 0, where splitting is linear.
    void combined(std::size_t i, std::size_t j, double x1, double y1, double x2, double y2) {
        combineSplits(x1, y1, x2, y2, of(i), of(j));
    }

private:
    const Metric& g;
    const Frame& f;
    double* vectors;
    std::size_t n;
    SplitStorage storage;
    ScratchBuffer<inlineCoordinates, char> valid;
};

// x u + y v scaled to a largest entry of 1, into w.
// Returns the scale, 1 for a zero vector.
double combination(double x, const double* u, double y, const double* v, int n, double* w) {
    double m = 0.0;
    for (int i = 0; i < n; ++i) {
        w[i] = x * u[i] + y * v[i];
        m = std::max(m, std::fabs(w[i]));
    }
    if (m > 0.0)
        for (int i = 0; i < n; ++i) w[i] /= m;
    return m > 0.0 ? m : 1.0;
}


// The 2x2 Gram form of two vectors within the lower of their levels.
struct Form {
    double f11, f12, f22;
};

Form formOf(const Metric& g, const double* x, const double* y) {
    // Without a parabolic entry there is one level.
    const int level = g.uniform() ? 0 : std::min(g.levelOf(x), g.levelOf(y));
    return {g.levelProduct(x, x, level), g.levelProduct(x, y, level), g.levelProduct(y, y, level)};
}

bool diagonal(const Form& f) {
    return std::fabs(f.f12) <= tolerance::pencil * std::max(std::fabs(f.f11), std::fabs(f.f22));
}

// Turns u_i, u_j into a pair whose projections and residuals are orthogonal in pairs: the two
// directions x with F x parallel to G x. False where the pencil has no two real directions.
bool principalPair(const Metric& g, Splits& us, std::size_t i, std::size_t j, bool& turned) {
    const Split& si = us.of(i);
    const Split& sj = us.of(j);
    const Form F = formOf(g, si.p, sj.p), G = formOf(g, si.q, sj.q);
    if (diagonal(F) && diagonal(G)) return true;
    turned = true;
    const double c2 = F.f11 * G.f12 - F.f12 * G.f11;
    const double c1 = F.f11 * G.f22 - F.f22 * G.f11;
    const double c0 = F.f12 * G.f22 - F.f22 * G.f12;
    const double terms = std::fabs(F.f11 * G.f12) + std::fabs(F.f12 * G.f11) + std::fabs(F.f11 * G.f22) +
                         std::fabs(F.f22 * G.f11) + std::fabs(F.f12 * G.f22) + std::fabs(F.f22 * G.f12);
    const double limit = tolerance::pencil * terms;
    double x1, y1, x2, y2;
    if (std::fabs(c2) <= limit && std::fabs(c1) <= limit && std::fabs(c0) <= limit) {
        // Proportional forms: every frame orthogonal for one is orthogonal for the other.
        const Form& h = diagonal(F) ? G : F;
        const double theta = 0.5 * std::atan2(2 * h.f12, h.f11 - h.f22);
        x1 = std::cos(theta), y1 = std::sin(theta), x2 = -y1, y2 = x1;
    } else {
        const double discriminant = c1 * c1 - 4 * c2 * c0;
        if (discriminant < -tolerance::pencil * (c1 * c1 + 4 * std::fabs(c2 * c0))) return false;
        const double s = c1 + std::copysign(std::sqrt(std::max(discriminant, 0.0)), c1);
        if (s == 0.0) return false;
        x1 = -s, y1 = 2 * c2, x2 = -2 * c0, y2 = s;
        const double det = x1 * y2 - x2 * y1;
        if (std::fabs(det) <= tolerance::pencil * (s * s + 4 * std::fabs(c2 * c0))) return false;
    }
    const int n = g.size();
    double* ui = us.vector(i);
    double* uj = us.vector(j);
    Vector a(n, false), b(n, false);
    const double ma = combination(x1, ui, y1, uj, n, a.data());
    const double mb = combination(x2, ui, y2, uj, n, b.data());
    std::copy_n(a.data(), n, ui);
    std::copy_n(b.data(), n, uj);
    if (g.uniform()) {
        us.combined(i, j, x1 / ma, y1 / ma, x2 / mb, y2 / mb);
    } else {
        // A degenerate metric splits by products at several bases, some of them undefined: the
        // split is not linear there.
        us.changed(i);
        us.changed(j);
    }
    return true;
}

// Jacobi sweeps over the pairs until a sweep turns none; one sweep settles two vectors.
bool principalFrame(const Metric& g, Splits& us, std::size_t m) {
    const int sweeps = m == 2 ? 1 : 12;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        bool turned = false;
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = i + 1; j < m; ++j)
                if (!principalPair(g, us, i, j, turned)) return false;
        if (!turned) break;
    }
    return true;
}

// w less its part along x, anchored at a, entries within their rounding made exact zeros.
// False where the product that says how much of x is in w is undefined.
bool takeOut(const Metric& g, double* w, const double* x, int a) {
    CompensatedSum along;
    if (!g.product(w, x, a, along)) return false;
    if (std::fabs(along.value()) <= tolerance::product * along.terms()) return true;
    const double t = along.value() / g.product(x, x, a);
    for (int i = 0; i < g.size(); ++i) {
        const double d = std::fma(-t, x[i], w[i]);
        w[i] = std::fabs(d) <= tolerance::entry * (std::fabs(w[i]) + std::fabs(t * x[i])) ? 0.0 : d;
    }
    return true;
}

// The directions of the second part that vector i of a principal frame, which has no
// projection, is perpendicular to as its tilted neighbours would be: the second part less the
// projections of the frame's other vectors. Into partners, their count returned; 0 where a
// projection cannot be taken out (it has no anchor, or a product is undefined).
std::size_t partnersOf(const Metric& g, Splits& us, std::size_t m, std::size_t i, const Frame& f, double* partners) {
    const std::size_t n = static_cast<std::size_t>(g.size());
    ScratchBuffer<inlineCoordinates, int> anchors(m, false);
    for (std::size_t j = 0; j < m; ++j) {
        anchors[j] = -1;
        if (j == i || !us.of(j).projects()) continue;
        anchors[j] = g.anchorOf(us.of(j).p);
        if (anchors[j] == -1) return 0;
    }
    std::size_t count = 0;
    for (std::size_t c = 0; c < f.size(); ++c) {
        double* w = partners + count * n;
        std::copy_n(f.column(c), n, w);
        for (std::size_t j = 0; j < m; ++j)
            if (anchors[j] != -1 && !takeOut(g, w, us.of(j).p, anchors[j])) return 0;
        // Earlier partners are taken out too, so that each direction counts once.
        for (std::size_t k = 0; k < count; ++k) {
            const int a = g.anchorOf(partners + k * n);
            if (a == -1 || !takeOut(g, w, partners + k * n, a)) return 0;
        }
        if (std::any_of(w, w + n, [](double x) { return x != 0.0; })) ++count;
    }
    return count;
}

// Increasing direct value, the special values after the numbers.
double orderKey(double direct) {
    if (direct == Measure::undefined || direct == Measure::unmeasurable) return HUGE_VAL;
    return direct;
}

// The principal measures of the columns of r1 against the frame of r2.
Measure principalMeasures(const Metric& g, const BasisFrame& r1, const Frame& f) {
    const std::size_t m = static_cast<std::size_t>(r1.size()), n = static_cast<std::size_t>(g.size());
    Vectors vectors(m * n, false);
    std::copy_n(r1.column(0), m * n, vectors.data());
    Splits us(g, f, vectors.data(), m);
    if (!principalFrame(g, us, m)) {
        const Measure none = Measure::of(Measure::unmeasurable, Measure::unmeasurable, Measure::undefinedCharacteristic);
        return none.withPrincipal(std::vector<Measure>(m, none));
    }
    std::vector<Measure> list;
    list.reserve(m);
    ScratchBuffer<inlineCoordinates, char> points(m, false);
    Vectors partners(f.size() * n, false);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t count = us.of(i).projects() ? 0 : partnersOf(g, us, m, i, f, partners.data());
        Single s = count > 0 ? Single{rightAngle(g, us.vector(i), partners.data(), count), false}
                             : single(g, us.vector(i), us.of(i), f);
        list.push_back(std::move(s.measure));
        points[i] = s.point;
    }
    auto before = [&](std::size_t x, std::size_t y) {
        if (points[x] != points[y]) return points[x] != 0;
        const double dx = orderKey(list[x].getDirect()), dy = orderKey(list[y].getDirect());
        // Equal direct values (unmeasurable ones) go by their complementary values, so that the
        // first measure does not depend on the frame the pair was given in.
        if (dx != dy) return dx < dy;
        return orderKey(list[x].getComplementary()) < orderKey(list[y].getComplementary());
    };
    // A stable insertion sort: a frame has few vectors.
    for (std::size_t j = 1; j < m; ++j)
        for (std::size_t i = j; i > 0 && before(i, i - 1); --i) {
            std::swap(list[i], list[i - 1]);
            std::swap(points[i], points[i - 1]);
        }
    const Measure first = list.front();
    return first.withPrincipal(std::move(list));
}

// The join has as many dimensions as the two bases span as coordinate vectors: what the pair lost
// was lost in the meet, not in the join (as far from the origin, where rounding can hide a
// direction of the join).
bool joinKeepsEveryDirection(const Lineal& l1, const Lineal& l2, int joinDimension) {
    std::vector<RealVector> columns;
    for (const Lineal* l : {&l1, &l2})
        for (int j = 0; j <= l->dimension(); ++j) columns.push_back(l->basisVector(j));
    return coordinateRank(Matrix::fromColumns(columns)) == joinDimension + 1;
}

// Whether the basis vectors of a and b, n coordinates each, are as many as the coordinates and
// independent with room to spare: the lineals then span the whole space and meet nowhere, each
// is its own part orthogonal to the (empty) meet, and no lost direction can hide on the absolute.
// Only where the metric has no parabolic entry: in a degenerate metric the measure of a pair
// depends on the bases that the decomposition spans again, not on the lineals' own.
bool spanTheSpaceApart(const Metric& g, const Lineal& a, const Lineal& b) {
    const int n = g.size();
    if (g.kernel().significant() != 0) return false;
    const Matrix& A = a.basisColumns();
    const Matrix& B = b.basisColumns();
    if (A.cols() + B.cols() != n || A.rows() != n || B.rows() != n) return false;
    // Plain Gram-Schmidt on the coordinates, whatever the metric: only independence counts. The
    // residuals stay unnormalised, each with the inverse of its squared length.
    Vectors q(static_cast<std::size_t>(n) * n, false);
    ScratchBuffer<inlineCoordinates> inverse(static_cast<std::size_t>(n), false);
    for (int j = 0; j < n; ++j) {
        double* v = q.data() + static_cast<std::size_t>(j) * n;
        const double* x = j < A.cols() ? A.values().data() + static_cast<std::size_t>(j) * n
                                       : B.values().data() + static_cast<std::size_t>(j - A.cols()) * n;
        double length = 0.0;
        for (int r = 0; r < n; ++r) {
            v[r] = x[r];
            length += x[r] * x[r];
        }
        for (int i = 0; i < j; ++i) {
            const double* e = q.data() + static_cast<std::size_t>(i) * n;
            double t = 0.0;
            for (int r = 0; r < n; ++r) t += v[r] * e[r];
            t *= inverse[i];
            for (int r = 0; r < n; ++r) v[r] -= t * e[r];
        }
        double rest = 0.0;
        for (int r = 0; r < n; ++r) rest += v[r] * v[r];
        if (!(rest > tolerance::apart * tolerance::apart * length) || !std::isfinite(length)) return false;
        inverse[j] = 1.0 / rest;
    }
    return true;
}

// The basis of a lineal as a frame: its columns are relatively orthonormal and in anchor order.
void frameOf(const Lineal& l, BasisFrame& out) {
    const int n = out.coordinates();
    const AnchorList& anchors = l.anchorList();
    const double* columns = l.basisColumns().values().data();
    for (int a = 0; a < n; ++a)
        if (anchors[a] != -1) out.append(columns + static_cast<std::size_t>(anchors[a]) * n, a);
}

// The measure of the parts r1 and r2 of a pair, each orthogonal to its meet.
Measure measureOfParts(const Metric& g, const BasisFrame* r1, const BasisFrame* r2) {
    if (r1->dimension() < 0) return Measure();
    // Of two lineals of one dimension the one whose remainder is anchored first comes first, so
    // that the result does not depend on the order they are given in.
    if (r1->dimension() == r2->dimension() && r2->firstAnchor() < r1->firstAnchor()) std::swap(r1, r2);
    const Frame f2(g, *r2);
    if (r1->size() == 0) return Measure();
    if (r1->size() == 1) return single(g, r1->column(0), f2).measure;
    return principalMeasures(g, *r1, f2);
}

Measure measureOf(const Lineal& l1, const Lineal& l2, bool general) {
    const CharsVector& chars = l1.characteristics();
    if (!chars.sameChars(l2.characteristics())) return Measure();
    if (l2.dimension() < l1.dimension()) return measureOf(l2, l1, general);
    if (l1.dimension() < 0) return Measure();
    const Metric g(chars);
    if (!general && spanTheSpaceApart(g, l1, l2)) {
        BasisFrame r1(g.size()), r2(g.size());
        frameOf(l1, r1);
        frameOf(l2, r2);
        return measureOfParts(g, &r1, &r2);
    }
    PairDecomposition parts(g.size());
    decompose(g.kernel(), l1, l2, parts);
    // The meet lost a common direction that has no norm: the lineals meet on the absolute, at
    // angle 0, and span a parabolic pencil.
    if (l1.dimension() + l2.dimension() - parts.join.dimension() > parts.meet.dimension() &&
        joinKeepsEveryDirection(l1, l2, parts.join.dimension()))
        return Measure::of(0.0, Measure::infinity, 0);
    return measureOfParts(g, &parts.remainderA, &parts.remainderB);
}

} // namespace

Measure measure(const Lineal& l1, const Lineal& l2) { return measureOf(l1, l2, false); }

Measure measureGenerally(const Lineal& l1, const Lineal& l2) { return measureOf(l1, l2, true); }

Measure measureOfPoints(const CharsVector& chars, const Matrix& points1, const Matrix& points2) {
    if (spanTouchesAbsolute(chars, points1) || spanTouchesAbsolute(chars, points2))
        return Measure::of(Measure::unmeasurable, Measure::unmeasurable, Measure::undefinedCharacteristic);
    return measure(Lineal(chars, points1), Lineal(chars, points2));
}

} // namespace vorlakine
