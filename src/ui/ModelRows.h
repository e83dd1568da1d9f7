#pragma once
// The rows of the point list: every point of a model, then every face, each row its name
// text. The texts of all rows lie in one buffer, so that a list of a million rows costs a
// few bytes a row and a search walks the buffer without copying a string.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Color.h"

namespace vorlakine {

class Space;

class ModelRows {
public:
    using Row = std::uint32_t;
    enum class Kind { Point, Face };

    ModelRows() = default;
    // The points in ascending name order, then the faces by size, each size in order (as
    // the model files list them).
    explicit ModelRows(const Space& space);

    std::size_t size() const { return starts.empty() ? 0 : starts.size() - 1; }
    std::size_t pointCount() const { return points; }
    Kind kind(Row row) const { return row < points ? Kind::Point : Kind::Face; }
    // "A1" for a point, "A1 B2 C3" for a face.
    std::string_view name(Row row) const;
    // The colour of a face row; opaque black for a point row.
    Color color(Row row) const;
    // The row of the point of that name; size() when there is none.
    Row rowOfPoint(std::string_view pointName) const;

    // The rows whose name holds the text, ignoring case and the blanks around it, in order;
    // every row for an empty text.
    std::vector<Row> search(std::string_view text) const;

private:
    std::string names;
    std::vector<std::uint32_t> starts;  // row r is names[starts[r], starts[r + 1])
    std::vector<Color> faceColors;
    std::size_t points = 0;
};

} // namespace vorlakine
