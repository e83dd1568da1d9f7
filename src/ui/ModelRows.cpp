/*
 * Flattens a model into numbered rows, points first and faces after them, and answers lookups on
 * those rows. The constructor appends all names to one buffer and records where each ends; name
 * cuts a row out of it again, and both lookups read rows through name.
 */
#include "ui/ModelRows.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "model/Names.h"
#include "model/Space.h"

namespace vorlakine {

namespace {

void appendName(std::string& out, const PointName& name)
{
    out += name.getLetters();
    out += std::to_string(name.getNumber());
}

// Names hold capitals, digits and single blanks: the text is searched for as they read.
std::string searchedText(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    std::string searched(text.substr(first, last - first + 1));
    for (char& c : searched)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return searched;
}

} // namespace

// Points A1 and B2 with a face of both give the buffer "A1B2A1 B2" and the starts 0, 2, 4, 9: one
// entry more than rows, so the last row has an end too.
ModelRows::ModelRows(const Space& space)
{
    const GLContainer& store = space.getContainer();
    starts.reserve(store.pointCount() + store.faceCount() + 1);
    faceColors.reserve(store.faceCount());
    starts.push_back(0);
    store.forEachPoint([this](const PointName& name, const double*) {
        appendName(names, name);
        starts.push_back(static_cast<std::uint32_t>(names.size()));
    });
    // Must stand between the two loops, while size() still counts points alone.
    points = size();
    store.forEachFace([this](const FaceCorners& corners, const Color& color) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            if (i > 0)
                names += ' ';
            appendName(names, corners[i]);
        }
        starts.push_back(static_cast<std::uint32_t>(names.size()));
        faceColors.push_back(color);
    });
}

// The view points into the buffer and is valid only as long as this object keeps it.
std::string_view ModelRows::name(Row row) const
{
    if (row >= size())
        return std::string_view();
    return std::string_view(names).substr(starts[row], starts[row + 1] - starts[row]);
}

Color ModelRows::color(Row row) const
{
    return row >= points && row < size() ? faceColors[row - points] : Color();
}

ModelRows::Row ModelRows::rowOfPoint(std::string_view pointName) const
{
    // The point rows are in ascending name order: a binary search by the names' own order.
    const PointName wanted = PointName::parse(pointName);
    // A miss is size(), not pointCount(), which would be the first face's row.
    if (!wanted.isValid())
        return static_cast<Row>(size());
    Row low = 0, high = static_cast<Row>(points);
    while (low < high) {
        const Row middle = low + (high - low) / 2;
        // Compares parsed names because text order may differ: as text, A10 comes before A2.
        if (PointName::parse(name(middle)) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return low < points && PointName::parse(name(low)) == wanted ? low : static_cast<Row>(size());
}

std::vector<ModelRows::Row> ModelRows::search(std::string_view text) const
{
    const std::string searched = searchedText(text);
    std::vector<Row> found;
    if (searched.empty()) {
        found.resize(size());
        std::iota(found.begin(), found.end(), Row(0));
        return found;
    }
    // Searching row by row keeps a match from spanning two neighbours, such as "1B" in "A1B2".
    for (Row row = 0; row < size(); ++row)
        if (name(row).find(searched) != std::string_view::npos)
            found.push_back(row);
    return found;
}

} // namespace vorlakine
