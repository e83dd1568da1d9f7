#ifndef VORLAKINE_GEOMETRY_DOUBLEPAIR_H
#define VORLAKINE_GEOMETRY_DOUBLEPAIR_H

// Two doubles worked on together, for the loops of the orthogonalisations whose entries do not
// depend on one another: the compiler does not pair entries whose steps branch or whose running
// maxima it may not reorder. Every operation is the one a single double gets, in each half, so
// the results are those of the plain loop to the last bit. GCC and Clang lower the type to the
// vector unit where there is one and to two doubles where there is none.

#include <cstdint>
#include <cstring>

namespace vorlakine {
namespace pairs {

typedef double Pair __attribute__((vector_size(16)));
typedef std::int64_t PairMask __attribute__((vector_size(16)));

inline Pair load(const double* x) {
    Pair p;
    std::memcpy(&p, x, sizeof p);
    return p;
}

inline void store(double* x, Pair p) { std::memcpy(x, &p, sizeof p); }

inline Pair both(double x) { return Pair{x, x}; }

inline Pair magnitude(Pair x) {
    const PairMask noSign = {INT64_MAX, INT64_MAX};
    return reinterpret_cast<Pair>(reinterpret_cast<PairMask>(x) & noSign);
}

// As std::max(a, b) in each half: a unless a < b, so that a NaN b leaves a.
inline Pair larger(Pair a, Pair b) { return a < b ? b : a; }

// x where keep holds, else +0.
inline Pair keptOrZero(PairMask keep, Pair x) {
    return reinterpret_cast<Pair>(reinterpret_cast<PairMask>(x) & keep);
}

} // namespace pairs
} // namespace vorlakine

#endif
