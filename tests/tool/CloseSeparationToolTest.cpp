#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "geometry/Lineal.h"
#include "geometry/Measure.h"
#include "io/SpaceFile.h"
#include "model/Space.h"
#include "tool/ToolRunner.h"

// Points of a text model closer than the rounding of a reduction, down to the last bit of a
// coordinate, measured as a user measures them: distinct points on the line that joins them,
// with its kind, and the very doubles the library gives for the points the model holds.

namespace vorlakine {
namespace {

using nlohmann::json;
using testing::runTool;
using testing::ToolRun;

using CloseSeparation = testing::ToolDirectoryTest;

Lineal pointOf(const Space& space, const char* name) {
    const std::vector<RealVector> columns = {space.getPoint(PointName::parse(name)).getCoords()};
    return Lineal(space.getChars(), Matrix::fromColumns(columns));
}

TEST_F(CloseSeparation, PointsApartInTheLastBitsReadAsDistinctPointsOfTheirLine) {
    struct Case {
        const char* space;
        int characteristic;
        const char* lines;  // the text form's kind and complementary lines
    } cases[] = {
        {"{0, 1}", 0, "Complementary : infinity\nCharacteristic: 0 (parabolic)\n"},
        {"{-1, 1}", -1, "Complementary : unmeasurable\nCharacteristic: -1 (hyperbolic)\n"},
        {"{1, 1}", 1, "Complementary : 1.570796\nCharacteristic: 1 (elliptic)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        // P1 1e-14 from P0 in one coordinate, P2 one unit in the last place of 0.2.
        std::ofstream(file("close.vkn")) << "# VKN model\nSpace = " << c.space
                                         << "\nPoint P0 = (1: 0.3: 0.2)\nPoint P1 = (1: 0.3: 0.20000000000001)\n"
                                            "Point P2 = (1: 0.3: 0.20000000000000004)\n";
        Space space;
        SpaceFile(file("close.vkn")).read(space);
        for (const char* other : {"P1", "P2"}) {
            SCOPED_TRACE(other);
            ToolRun result = run({"measure", "--json", "close.vkn", "P0", other});
            ASSERT_EQ(result.status, 0) << result.err;
            const json values = json::parse(result.out);
            ASSERT_TRUE(values["direct"].is_number()) << result.out;
            const Measure expected = measure(pointOf(space, "P0"), pointOf(space, other));
            EXPECT_EQ(values["characteristic"], c.characteristic);
            EXPECT_EQ(values["direct"].get<double>(), expected.getDirect());
            EXPECT_GT(values["direct"].get<double>(), 0.0);
            EXPECT_LT(values["direct"].get<double>(), 2e-14);
            EXPECT_EQ(run({"measure", "close.vkn", other, "P0"}).out, std::string("Direct        : 0.000000\n") + c.lines);
        }
        EXPECT_EQ(run({"measure", "close.vkn", "P0", "P0"}).out,
                  "Direct        : 0.000000\nComplementary : undefined\nCharacteristic: undefined\n");
    }
}

} // namespace
} // namespace vorlakine
