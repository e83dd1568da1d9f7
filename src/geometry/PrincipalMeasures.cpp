// The principal measures of a pair whose first part has two or more vectors: a frame of it whose
// projections onto the second part are orthogonal in pairs, and so are the residuals, each vector
// measured on its own.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/MeasureSplit.h"
#include "geometry/RealEigenvalues.h"
#include "geometry/Tolerances.h"

namespace vorlakine {
namespace measuring {

namespace {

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
          valid(m), residuals(m, false) {}
    double* vector(std::size_t i) { return vectors + i * n; }
    Split of(std::size_t i) {
        const Split s = storage[i];
        if (!valid[i]) {
            splitInto(g, vector(i), f, s);
            valid[i] = 1;
            residuals[i] = std::nan("");
        }
        return s;
    }
    void changed(std::size_t i) { valid[i] = 0; }
    // Vectors i and j became x1 u_i + y1 u_j and x2 u_i + y2 u_j, in a metric without a
    // coefficient 0, where splitting is linear.
    void combined(std::size_t i, std::size_t j, double x1, double y1, double x2, double y2) {
        combineSplits(x1, y1, x2, y2, of(i), of(j));
    }
    // The norm of vector i's residual at coordinate 0 as the pair's forms give it, NaN where
    // they do not: its split need not take it again.
    double residual(std::size_t i) const { return valid[i] ? residuals[i] : std::nan(""); }
    void residualIs(std::size_t i, double norm) { residuals[i] = norm; }

private:
    const Metric& g;
    const Frame& f;
    double* vectors;
    std::size_t n;
    SplitStorage storage;
    ScratchBuffer<inlineCoordinates, char> valid;
    ScratchBuffer<inlineCoordinates> residuals;
};

// x u + y v scaled to a largest entry of 1, into w, which may be v.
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

// The norm of x u + y v from the form of u and v, where the plain sum of its three terms lost at
// most four bits to cancellation: within some tens of units in the last place, as the
// compensated product of the combined vector, whose entries carry the rounding of the
// combination. NaN elsewhere, where that product has to decide.
double turnedNorm(const Form& h, double x, double y) {
    const double a = x * x * h.f11, b = 2 * x * y * h.f12, c = y * y * h.f22;
    const double norm = a + b + c;
    return 16 * std::fabs(norm) >= std::fabs(a) + std::fabs(b) + std::fabs(c) ? norm : std::nan("");
}

bool diagonal(const Form& f) {
    return std::fabs(f.f12) <= tolerance::pencil * std::max(std::fabs(f.f11), std::fabs(f.f22));
}

// Where the form h of the top level is singular (the pair's parts there span one direction, as
// in a degenerate metric where the other part lies in a later level), x1, y1 is the direction h
// does not see and x2, y2 the one orthogonal to it for the other form: a principal pair of both.
bool nullDirections(const Form& h, const Form& other, double& x1, double& y1, double& x2, double& y2) {
    const double scale = std::fabs(h.f11 * h.f22) + h.f12 * h.f12;
    if (!(scale > 0.0) || std::fabs(h.f11 * h.f22 - h.f12 * h.f12) > tolerance::pencil * scale) return false;
    // The larger row of h's adjugate.
    if (std::fabs(h.f22) + std::fabs(h.f12) >= std::fabs(h.f11) + std::fabs(h.f12))
        x1 = h.f22, y1 = -h.f12;
    else
        x1 = -h.f12, y1 = h.f11;
    x2 = -(other.f12 * x1 + other.f22 * y1);
    y2 = other.f11 * x1 + other.f12 * y1;
    const double length = std::fabs(x1) + std::fabs(y1);
    if (std::fabs(x2) + std::fabs(y2) <= tolerance::pencil * length * (std::fabs(other.f11) + std::fabs(other.f12) + std::fabs(other.f22)))
        x2 = -y1, y2 = x1;
    return true;
}

// Turns u_i, u_j into a pair whose projections and residuals are orthogonal in pairs: the two
// directions x with F x parallel to G x. False where the pencil has no two real directions.
bool principalPair(const Metric& g, Splits& us, std::size_t i, std::size_t j, bool& turned) {
    const Split& si = us.of(i);
    const Split& sj = us.of(j);
    const Form F = formOf(g, si.p, sj.p), G = formOf(g, si.q, sj.q);
    if (diagonal(F) && diagonal(G)) {
        // Without a parabolic entry the form's diagonal is the residuals' norms at coordinate 0.
        if (g.uniform()) {
            us.residualIs(i, G.f11);
            us.residualIs(j, G.f22);
        }
        return true;
    }
    turned = true;
    const double c2 = F.f11 * G.f12 - F.f12 * G.f11;
    const double c1 = F.f11 * G.f22 - F.f22 * G.f11;
    const double c0 = F.f12 * G.f22 - F.f22 * G.f12;
    const double terms = std::fabs(F.f11 * G.f12) + std::fabs(F.f12 * G.f11) + std::fabs(F.f11 * G.f22) +
                         std::fabs(F.f22 * G.f11) + std::fabs(F.f12 * G.f22) + std::fabs(F.f22 * G.f12);
    const double limit = tolerance::pencil * terms;
    double x1, y1, x2, y2;
    if (!g.uniform() && (nullDirections(G, F, x1, y1, x2, y2) || nullDirections(F, G, x1, y1, x2, y2))) {
        // One direction that a form of the top level does not see: taken exactly, so that its
        // part there vanishes to rounding, not to the far larger error of a root of the pencil.
    } else if (std::fabs(c2) <= limit && std::fabs(c1) <= limit && std::fabs(c0) <= limit) {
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
    // The second combination in place: each entry of u_j is read before it is written.
    Vector a(n, false);
    const double ma = combination(x1, ui, y1, uj, n, a.data());
    const double mb = combination(x2, ui, y2, uj, n, uj);
    std::copy_n(a.data(), n, ui);
    if (g.uniform()) {
        us.combined(i, j, x1 / ma, y1 / ma, x2 / mb, y2 / mb);
        us.residualIs(i, turnedNorm(G, x1 / ma, y1 / ma));
        us.residualIs(j, turnedNorm(G, x2 / mb, y2 / mb));
    } else {
        // A degenerate metric splits by products at several bases, some of them undefined: the
        // split is not linear there.
        us.changed(i);
        us.changed(j);
    }
    return true;
}

// How Jacobi sweeps over the pairs ended: a sweep turned none (the frame is principal), a pair
// had no two real directions, or the sweeps ran out while still turning.
enum class Sweeps { settled, stuck, unsettled };

// One sweep settles two vectors.
Sweeps sweep(const Metric& g, Splits& us, std::size_t m) {
    const int sweeps = m == 2 ? 1 : 12;
    for (int s = 0; s < sweeps; ++s) {
        bool turned = false;
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = i + 1; j < m; ++j)
                if (!principalPair(g, us, i, j, turned)) return Sweeps::stuck;
        if (!turned) return Sweeps::settled;
    }
    return m == 2 ? Sweeps::settled : Sweeps::unsettled;
}

bool principalFrame(const Metric& g, Splits& us, std::size_t m) { return sweep(g, us, m) != Sweeps::stuck; }

// The Gram forms of the frame's vectors and of their projections, m x m each, at coordinate 0
// (in a metric without a parabolic entry every base gives them up to one sign).
struct PencilForms {
    std::vector<double> h, f;
};

PencilForms pencilForms(const Metric& g, Splits& us, std::size_t m) {
    PencilForms forms{std::vector<double>(m * m), std::vector<double>(m * m)};
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = i; j < m; ++j) {
            forms.f[i * m + j] = forms.f[j * m + i] = g.product(us.of(i).p, us.of(j).p, 0);
            forms.h[i * m + j] = forms.h[j * m + i] = g.product(us.vector(i), us.vector(j), 0);
        }
    return forms;
}

// The frame turned, in place, to the directions of the pencil, one for each of its (real)
// eigenvalues: pairwise sweeps can meet a pair without two real directions on their way to a
// frame that exists (the forms are indefinite), and from these directions they settle at once.
bool turnToPencilDirections(const Metric& g, Splits& us, std::size_t m, const PencilForms& forms,
                            const std::vector<double>& values) {
    const int n = g.size();
    Vectors turned(m * n, false);
    std::vector<double> x;
    for (std::size_t k = 0; k < m; ++k) {
        if (!pencilDirection(forms.f, forms.h, static_cast<int>(m), values[k], x)) return false;
        double* w = turned.data() + k * n;
        std::fill_n(w, n, 0.0);
        double largest = 0.0;
        for (int r = 0; r < n; ++r) {
            for (std::size_t i = 0; i < m; ++i) w[r] += x[i] * us.vector(i)[r];
            largest = std::max(largest, std::fabs(w[r]));
        }
        if (!(largest > 0.0)) return false;
        for (int r = 0; r < n; ++r) w[r] /= largest;
    }
    for (std::size_t k = 0; k < m; ++k) {
        std::copy_n(turned.data() + k * n, n, us.vector(k));
        us.changed(k);
    }
    return true;
}

// Whether the pair has a principal frame, into which us is turned. Sweeps that settle have found
// one. Of three or more vectors in a metric without a parabolic entry, where they do not, the
// pencil's eigenvalues decide, which do not depend on the basis r1 was given in: where one is
// complex there is no real frame; where all are real the sweeps start again from its directions.
bool framed(const Metric& g, Splits& us, std::size_t m) {
    if (!g.uniform() || m < 3) return principalFrame(g, us, m);
    if (sweep(g, us, m) == Sweeps::settled) return true;
    const PencilForms forms = pencilForms(g, us, m);
    std::vector<double> values;
    if (!realPencilValues(forms.f, forms.h, static_cast<int>(m), values)) return false;
    return turnToPencilDirections(g, us, m, forms, values) && principalFrame(g, us, m);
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

} // namespace

// The principal measures of the columns of r1 against the frame of r2.
Measure principalMeasures(const Metric& g, const BasisFrame& r1, const Frame& f) {
    const std::size_t m = static_cast<std::size_t>(r1.size()), n = static_cast<std::size_t>(g.size());
    Vectors vectors(m * n, false);
    std::copy_n(r1.column(0), m * n, vectors.data());
    Splits us(g, f, vectors.data(), m);
    if (!framed(g, us, m)) {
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
                             : single(g, us.vector(i), us.of(i), f, us.residual(i));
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

} // namespace measuring
} // namespace vorlakine
