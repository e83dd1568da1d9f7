#ifndef VORLAKINE_IO_MODELRECORDS_H
#define VORLAKINE_IO_MODELRECORDS_H

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/Space.h"

namespace vorlakine {

// What both model readers do with the records they take from a file.

// Longer than any point name or face a model holds; name text beyond it is no name.
constexpr std::size_t maxNameText = 1 << 16;

// Coordinates that are not numbers, or not finite, would make a point that cannot be drawn
// nor measured: such a record is dropped.
inline bool allFinite(const std::vector<double>& values) {
    for (double x : values)
        if (!std::isfinite(x)) return false;
    return true;
}

// Homogeneous coordinates may be scaled freely. Those so large (or so small) that their squares
// leave the range of a double are brought near 1 first, so that normalising them neither
// overflows nor underflows; all others are kept bit for bit.
inline std::vector<double>& keepInRange(std::vector<double>& values) {
    double largest = 0.0;
    for (double x : values) largest = std::fmax(largest, std::fabs(x));
    if (largest > 1e150 || (largest > 0.0 && largest < 1e-150))
        for (double& x : values) x /= largest;
    return values;
}

// A face is only stored when every one of its names is a point of the space, since the render
// store builds its corners from those points.
inline void addKnownFace(Space& space, FaceName f, const Color& color) {
    if (f.empty() || !space.hasAllPoints(f)) return;
    space.addFace(std::move(f), color);
}

// A point name's text ("AB12") appended to out, without a string of its own.
inline void appendPointName(std::string& out, const PointName& name) {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, name.getNumber());
    out += name.getLetters();
    out.append(digits, written.ptr);
}

}  // namespace vorlakine

#endif
