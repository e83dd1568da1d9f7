#ifndef VORLAKINE_IO_MODELRECORDS_H
#define VORLAKINE_IO_MODELRECORDS_H

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "io/ReadIssue.h"
#include "model/Space.h"

namespace vorlakine {

// What both model readers do with the records they take from a file.

// The longest text of a record's names, written back to back ("A0A1B3"): longer than any
// point name, and than the faces of any model the program can show. The writers refuse a face
// beyond it and the readers take no name text beyond it, so that whatever is saved reads back
// whole.
constexpr std::size_t maxNameText = 1 << 20;
// The longest text statement the reader collects: a face of maxNameText, every name of at
// least two characters and one blank before each, fits with room to spare.
constexpr std::size_t maxStatementText = 2 * maxNameText;

// The most characters a point name's text takes ("AB12" takes 4).
inline std::size_t nameRoom(const PointName& name) { return name.getLetters().size() + 11; }
// The name's text, as PointName::toString() gives it, at out with room for nameRoom(name)
// characters; returns the end of what was written.
inline char* writeName(char* out, const PointName& name) {
    out = std::copy(name.getLetters().begin(), name.getLetters().end(), out);
    return std::to_chars(out, out + 11, name.getNumber()).ptr;
}
inline std::size_t nameTextLength(const PointName& name) {
    char digits[11];
    return name.getLetters().size() + static_cast<std::size_t>(std::to_chars(digits, digits + 11, name.getNumber()).ptr - digits);
}

// A face for a message: its first few names and, for a long one, how many there are.
template <typename Corners>
std::string describeFace(const Corners& corners) {
    constexpr std::size_t shown = 4;
    std::string text;
    for (std::size_t i = 0; i < corners.size() && i < shown; ++i)
        text += (i > 0 ? " " : "") + corners[i].toString();
    if (corners.size() > shown) text += " ... (" + std::to_string(corners.size()) + " points)";
    return text;
}

// The words of the readers' messages that both formats share.
inline std::string pointText(const std::string& written) { return "point \"" + written + "\""; }
inline std::string repeatedFaceText(const FaceName& f) {
    return "face " + describeFace(f.getPoints()) + " repeats a face: the first one is kept";
}
inline std::string missingPointText(const FaceName& f) {
    return "face " + describeFace(f.getPoints()) + " names a point the file does not hold: dropped";
}

// Points the file gives no name of their own (a name that is no point name, or one already
// used): they are stored once every name the file gives is known, under names no point of
// the file (nor of the model it adds to) uses, so that every face keeps the points it means.
struct HeldBackPoint {
    Point point;
    Color color;
    std::string written;  // the name as the file writes it
    std::uint64_t line;   // where the file holds it
    std::uint64_t byte;
};
using HeldBackPoints = std::vector<HeldBackPoint>;

// Stores the held-back points under names the space gives them, each with a word in issues.
void addHeldBackPoints(Space& space, HeldBackPoints& held, std::vector<ReadIssue>& issues);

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

}  // namespace vorlakine

#endif
