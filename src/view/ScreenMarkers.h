#pragma once
// Where the points of a model appear in a view's window, so that the point under the pointer
// can be found: each point projected as OpenGL projects its marker, in window pixels.

#include <array>
#include <cstdint>
#include <vector>

namespace vorlakine {

class Space;
class ViewState;

// The projection of a view of a space of this dimension, column-major as OpenGL takes it:
// a perspective of 60 degrees from three dimensions on, a square of side 2 on the shorter
// window side below.
std::array<double, 16> viewProjectionMatrix(int dimension, int width, int height);

// One marker on the screen: x from the left, y from the top, in pixels; point counts the
// space's points in ascending name order (as Space::getContainer().forEachPoint walks them).
struct ScreenMarker {
    float x;
    float y;
    std::uint32_t point;
};

// The markers of every point of the space that the view shows inside its window of
// width x height pixels, behind and beside the eye left out as OpenGL clips them. Where the
// space draws each point twice (as x and -x), both are markers of the point.
std::vector<ScreenMarker> projectMarkers(const Space& space, const ViewState& view, int width, int height);

// How near the pointer must come to a marker to name its point.
constexpr double pickRadius = 5.0;

// The position in markers of the marker nearest to (x, y) within radius pixels (the first of
// equally near ones); -1 when none is that near.
int nearestMarker(const std::vector<ScreenMarker>& markers, double x, double y, double radius = pickRadius);

} // namespace vorlakine
