/*
 * Repeats on the CPU what OpenGL does to a vertex, then searches the result. projectMarkers
 * multiplies the projection from viewProjectionMatrix by the view's matrix once, sends each point
 * of the space through that product and keeps those inside the clip volume. nearestMarker then
 * compares the kept markers with the pointer in pixels. All matrices are column-major, so element
 * (row, column) is at row + 4 * column.
 */
#include "view/ScreenMarkers.h"

#include <cmath>

#include "model/Space.h"
#include "view/ViewState.h"

namespace vorlakine {

namespace {

constexpr double fieldOfView = 60.0;
constexpr double nearPlane = 0.01;
constexpr double farPlane = 100.0;

std::array<double, 16> perspective(double aspect)
{
    // Half the angle in radians: 30 degrees gives a cotangent of 1.732, so a point 1 above the
    // axis and 1.732 ahead of the eye lands on the window's top edge.
    const double half = fieldOfView / 2 * std::acos(-1.0) / 180;
    const double cotangent = std::cos(half) / std::sin(half);
    const double depth = farPlane - nearPlane;
    std::array<double, 16> m{};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(farPlane + nearPlane) / depth;
    // Puts -z into w, so the later division shrinks distant things and a point behind the eye gets
    // a negative w.
    m[11] = -1;
    m[14] = -2 * nearPlane * farPlane / depth;
    return m;
}

std::array<double, 16> orthographic(double halfWidth, double halfHeight)
{
    std::array<double, 16> m{};
    m[0] = 1 / halfWidth;
    m[5] = 1 / halfHeight;
    m[10] = -1;
    m[15] = 1;
    return m;
}

// b = a * v for a column-major 4 x 4 matrix.
void multiply(const double* a, const double v[4], double b[4])
{
    for (int row = 0; row < 4; ++row)
        b[row] = a[row] * v[0] + a[row + 4] * v[1] + a[row + 8] * v[2] + a[row + 12] * v[3];
}

// c = a * b, both column-major.
std::array<double, 16> product(const std::array<double, 16>& a, const double* b)
{
    std::array<double, 16> c{};
    for (int column = 0; column < 4; ++column)
        multiply(a.data(), b + 4 * column, &c[static_cast<std::size_t>(4 * column)]);
    return c;
}

class Projector {
public:
    Projector(const std::array<double, 16>& clip, int width, int height) : clip(clip), width(width), height(height) {}

    // Inside the clip volume, as OpenGL keeps a point: -w <= x, y, z <= w.
    bool project(const double vertex[4], ScreenMarker& marker) const
    {
        double c[4];
        multiply(clip.data(), vertex, c);
        const double w = c[3];
        // The form !(w > 0) refuses a NaN w along with zero and negative ones, and keeps the
        // divisions below from dividing by zero.
        if (!(w > 0) || std::fabs(c[0]) > w || std::fabs(c[1]) > w || std::fabs(c[2]) > w)
            return false;
        marker.x = static_cast<float>((c[0] / w + 1) / 2 * width);
        // Clip y grows upwards, window y downwards: at height 600, c[1] / w = 0.5 gives 600 - 450
        // = 150.
        marker.y = static_cast<float>(height - (c[1] / w + 1) / 2 * height);
        return true;
    }

private:
    std::array<double, 16> clip;
    int width, height;
};

} // namespace

std::array<double, 16> viewProjectionMatrix(int dimension, int width, int height)
{
    // The aspect as the window has always given it, in single precision.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    if (dimension > 2)
        return perspective(aspect);
    // The shorter side spans -1 to 1: 800 x 600 gives half extents 1.333 and 1, 600 x 800 gives 1
    // and 1.333. A line keeps half width 1 in every window.
    if (width < height || dimension <= 1)
        return orthographic(1.0, 1.0 / aspect);
    return orthographic(aspect, 1.0);
}

std::vector<ScreenMarker> projectMarkers(const Space& space, const ViewState& view, int width, int height)
{
    std::vector<ScreenMarker> markers;
    if (space.dimension() == 0 || width <= 0 || height <= 0)
        return markers;
    const Projector projector(product(viewProjectionMatrix(space.dimension(), width, height), view.matrix()),
                              width, height);
    const GLContainer& store = space.getContainer();
    const bool twice = store.isDoubled();
    const std::size_t n = static_cast<std::size_t>(space.dimension()) + 1;
    markers.reserve(store.pointCount());
    std::uint32_t point = 0;
    store.forEachPoint([&](const PointName&, const double* x) {
        // The space stores its homogeneous coordinate first, OpenGL last, so x[0] becomes w.
        // Coordinates the space lacks are 0.
        double vertex[4] = {n > 1 ? x[1] : 0.0, n > 2 ? x[2] : 0.0, n > 3 ? x[3] : 0.0, x[0]};
        ScreenMarker marker{0, 0, point};
        if (projector.project(vertex, marker))
            markers.push_back(marker);
        if (twice) {
            // Negating all four coordinates flips the sign of the clip w too, so at most one of
            // the pair can pass project.
            for (double& v : vertex)
                v = -v;
            if (projector.project(vertex, marker))
                markers.push_back(marker);
        }
        // Counts points left out of the list as well, otherwise the numbers would no longer match
        // the walk's order.
        ++point;
    });
    return markers;
}

int nearestMarker(const std::vector<ScreenMarker>& markers, double x, double y, double radius)
{
    int nearest = -1;
    double best = radius * radius;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const double dx = markers[i].x - x, dy = markers[i].y - y;
        const double d = dx * dx + dy * dy;
        // The first hit may lie exactly on the radius (offset 3, 4 with radius 5 gives 25 <= 25);
        // later ones must be strictly nearer, which keeps the first of equals.
        if (d <= best && (nearest < 0 || d < best)) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

} // namespace vorlakine
