// The rows of the point list without a window: points then faces, their names and colours,
// the row of a point, and what a search keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Space.h"
#include "ui/ModelRows.h"

namespace vorlakine {
namespace {

const Color red(255, 0, 0, 255);
const Color blue(0, 0, 255, 128);

// The sample gives eight rows: four points and four faces. The faces have one, two, two and three
// corners, so the order by size can be told apart from the order in which they are added.
Space sampleSpace()
{
    // Two characteristics, so each point below carries three coordinates.
    Space space(CharsVector(std::vector<int>{1, 1}), Color(0, 0, 0, 255));
    // Added out of order: the rows list the points by name.
    for (const char* name : {"B2", "A10", "A1", "C1"}) {
        PointName n = PointName::parse(name);
        space.addPoint(Point(space.getChars(), RealVector({1.0, 0.1, 0.2})), false, red, n);
    }
    space.addFace(FaceName(std::string("A1 B2 C1")), blue);
    space.addFace(FaceName(std::string("A1 A10")), red);
    space.addFace(FaceName(std::string("C1")), blue);
    // A face whose point the model does not hold is listed like any other.
    space.addFace(FaceName(std::string("B2 Z9")), red);
    return space;
}

std::vector<std::string> names(const ModelRows& rows, const std::vector<ModelRows::Row>& which)
{
    std::vector<std::string> out;
    for (ModelRows::Row row : which)
        out.emplace_back(rows.name(row));
    return out;
}

using Names = std::vector<std::string>;

TEST(ModelRowsTest, PointsByNameThenFacesBySizeWithTheirColours)
{
    // Rows 0 to 3 are the points and 4 to 7 the faces. The name C1 appears twice in a row, first
    // as the point in row 3 and then as the one-corner face in row 4, so a name alone does not
    // identify a row.
    const ModelRows rows(sampleSpace());
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.pointCount(), 4u);
    EXPECT_EQ(names(rows, rows.search("")), (Names{"A1", "A10", "B2", "C1", "C1", "A1 A10", "B2 Z9", "A1 B2 C1"}));
    EXPECT_EQ(rows.kind(3), ModelRows::Kind::Point);
    EXPECT_EQ(rows.kind(4), ModelRows::Kind::Face);
    EXPECT_EQ(rows.color(4).toString(), blue.toString());
    EXPECT_EQ(rows.color(5).toString(), red.toString());
    // A point row answers with the default colour, although the points were added in red. A row
    // past the end, such as 99, gives an empty name and the default colour instead of failing.
    EXPECT_EQ(rows.color(0).toString(), Color().toString());
    EXPECT_EQ(rows.name(99), "");
    EXPECT_EQ(rows.color(99).toString(), Color().toString());
}

TEST(ModelRowsTest, ThePointsRowIsFoundByItsName)
{
    const ModelRows rows(sampleSpace());
    const struct {
        const char* name;
        ModelRows::Row row;
    } cases[] = {{"A1", 0}, {"A10", 1}, {"B2", 2}, {"C1", 3}, {"Z9", 8}, {"A2", 8}, {"", 8}, {"x", 8}};
    for (const auto& c : cases)
        EXPECT_EQ(rows.rowOfPoint(c.name), c.row) << c.name;
    // A name that is not found gives size(): 8 for the sample and 0 here. Callers must compare the
    // result with size() before using it as a row.
    EXPECT_EQ(ModelRows().rowOfPoint("A1"), 0u);
}

TEST(ModelRowsTest, ASearchKeepsTheRowsWhoseNameHoldsTheText)
{
    const ModelRows rows(sampleSpace());
    // Blanks around the text are dropped and case is ignored, but a blank inside counts. "A1 B" is
    // therefore found in "A1 B2 C1" and not in "A1 A10".
    const struct {
        const char* text;
        Names kept;
    } cases[] = {
        {"A1", {"A1", "A10", "A1 A10", "A1 B2 C1"}},
        {"a1", {"A1", "A10", "A1 A10", "A1 B2 C1"}},
        {"  b2 ", {"B2", "B2 Z9", "A1 B2 C1"}},
        {"A1 B", {"A1 B2 C1"}},
        {"10", {"A10", "A1 A10"}},
        {"Z9", {"B2 Z9"}},
        {"Q", {}},
        {"   ", {"A1", "A10", "B2", "C1", "C1", "A1 A10", "B2 Z9", "A1 B2 C1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(rows, rows.search(c.text)), c.kept) << "'" << c.text << "'";
}

TEST(ModelRowsTest, NoSpaceHasNoRows)
{
    EXPECT_EQ(ModelRows(Space()).size(), 0u);
    EXPECT_TRUE(ModelRows(Space()).search("").empty());
    EXPECT_TRUE(ModelRows().search("A").empty());
}

} // namespace
} // namespace vorlakine
