/*
 * Turns points into text for the status line and the point list. hoveredPointText takes the point
 * from the view and passes it through pointStatusText to coordinatesText, which formats each value
 * with numberText.
 */
#include "ui/PointText.h"

#include <cmath>

#include "app/Dictionary.h"
#include "geometry/NumberText.h"
#include "geometry/Point.h"
#include "model/Names.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

std::string numberText(double x)
{
    // Half a unit of the last decimal, 0.00005: -0.00003 becomes 0 and so loses its sign, while
    // -0.00006 goes through as it is.
    const double half = 0.5 * std::pow(10.0, -pointDecimals);
    return fixedText(std::fabs(x) < half ? 0.0 : x, pointDecimals);
}

} // namespace

std::string coordinatesText(const double* x, std::size_t n)
{
    std::string text = "(";
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            text += ", ";
        text += numberText(x[i]);
    }
    return text + ")";
}

std::string pointStatusText(const PointName& name, const double* x, std::size_t n)
{
    if (!name.isValid())
        return std::string();
    return Dictionary::substitute(translate("STATUS_POINT"), {name.toString(), coordinatesText(x, n)});
}

std::string hoveredPointText(const Feel& view)
{
    const PointName& name = view.hoveredPoint();
    if (!name.isValid())
        return std::string();
    const RealVector coordinates = view.getPoint(name).getCoords();
    // A space of dimension 3 has 4 coordinates, x0 to x3.
    const std::size_t n = static_cast<std::size_t>(view.getSpace().dimension()) + 1;
    std::vector<double> x(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = coordinates.vectorGet(static_cast<int>(i));
    return pointStatusText(name, x.data(), n);
}

} // namespace vorlakine
