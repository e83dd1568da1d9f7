/*
 * Checks the output meant for scripts by comparing three sources: the tool's JSON, its text form,
 * and values computed in this process by the library. The helpers load a sample model, build the
 * lineals the tool should build, and take the text apart into fields or rows so that it can be
 * matched against the JSON. Tests over the samples go through the model directory, while those on
 * options, locale and special values write small models of their own. Doubles are mostly compared
 * exactly, so a JSON number must read back to the same bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "geometry/Lineal.h"
#include "geometry/Measure.h"
#include "geometry/NumberText.h"
#include "io/SpaceFile.h"
#include "model/Space.h"
#include "tool/ToolRunner.h"

// The companion as scripts use it: JSON beside the text forms, the number of decimals, options
// anywhere after the command. Every sample model goes through both forms, and the JSON numbers
// are the very doubles the library computes.

namespace vorlakine {
namespace {

using testing::runTool;
using testing::ToolRun;
using nlohmann::json;

const std::string samples = VORLAKINE_SOURCE_DIR "/data/models";

// The directory is read without a filter, so any file added there joins the sample tests and must
// be a model the tool can read. The iteration order is unspecified, and sorting gives the same
// order of runs and messages everywhere.
std::vector<std::string> sampleModels() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Reads the model in the test process, so that expected values come from library calls and not
// from the output under test.
Space load(const std::string& path) {
    Space space;
    SpaceFile(path).read(space);
    return space;
}

// Puts the coordinates of the points side by side as columns, one for each name in the order
// given. The list must not be empty, and the callers take the names from the same space.
Lineal linealOf(const Space& space, const std::vector<PointName>& names) {
    std::vector<RealVector> columns;
    for (const PointName& name : names) columns.push_back(space.getPoint(name).getCoords());
    return Lineal(space.getChars(), Matrix::fromColumns(columns));
}

// "key: value" lines of the text form.
std::map<std::string, std::string> textFields(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Only the first colon separates, so a value may contain others. Lines without a colon are
        // skipped.
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        // Labels are padded to line up, which is why the blanks before the colon were dropped:
        // "Direct        : 1" is stored under Direct. Two characters are skipped for the colon and
        // its blank, so something must follow the colon, or substr throws. A repeated key keeps
        // its last value.
        fields[key] = line.substr(colon + 2);
    }
    return fields;
}

// The JSON value of a measure as the text form shows it with the given decimals.
std::string shown(const json& value, int decimals) {
    // Special values are already words in the JSON and appear as the same words in the text,
    // whatever the number of decimals.
    if (value.is_string()) return value.get<std::string>();
    return Measure::valueText(value.get<double>(), decimals);
}

// JSON has no numeral for infinity, so the special values are expected as words. They are
// recognized with ==, which works only as long as each of them equals itself, as a NaN would not.
json expectedValue(double x) {
    if (x == Measure::infinity) return "infinity";
    if (x == Measure::undefined) return "undefined";
    if (x == Measure::unmeasurable) return "unmeasurable";
    return x;
}

// The rows of a text basis, split at blanks.
std::vector<std::vector<std::string>> basisRows(const std::string& text) {
    // Fits only a basis whose matrix starts on the second line. A span tangent to the absolute
    // prints a remark there, which would be taken for a row.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the specification
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        // Splitting at blanks is what reveals missing space between columns: two entries run
        // together count as one word, and the row comes out too short.
        for (std::string word; words >> word;) row.push_back(word);
        rows.push_back(row);
    }
    return rows;
}

class Scripting : public testing::ToolDirectoryTest {
protected:
    void SetUp() override {
        ToolDirectoryTest::SetUp();
        // With no samples the loops over them would pass without checking anything.
        ASSERT_FALSE(sampleModels().empty());
    }
    // Runs the tool and parses its single line of output. ASSERT needs a function returning void,
    // so failures here are recorded with EXPECT and the function goes on. Output that is not JSON
    // makes parse throw, which GoogleTest reports as a failure of the test.
    json runJson(const std::vector<std::string>& arguments) {
        ToolRun result = run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << "one object on one line";
        return json::parse(result.out);
    }
};

TEST_F(Scripting, InfoJsonAgreesWithTheTextOverTheSamples) {
    for (const std::string& path : sampleModels()) {
        json info = runJson({"info", path, "--json"});
        auto text = textFields(run({"info", path}).out);
        ASSERT_TRUE(info.is_object()) << path;
        // Looking up a label the text lacks yields an empty string, so a missing line shows up as
        // a mismatch.
        EXPECT_EQ(info["format"], text["format"]) << path;
        EXPECT_EQ(std::to_string(info["dimension"].get<int>()), text["dimension"]) << path;
        EXPECT_EQ(std::to_string(info["points"].get<std::size_t>()), text["points"]) << path;
        EXPECT_EQ(std::to_string(info["faces"].get<std::size_t>()), text["faces"]) << path;
        Space space = load(path);
        std::vector<int> signature;
        // Held in a variable so that it outlives the loop: a range taken from a member call on a
        // temporary could refer to something already destroyed.
        const CharsVector chars = space.getChars();
        for (const Chars& k : chars.values()) signature.push_back(k.value());
        EXPECT_EQ(info["signature"].get<std::vector<int>>(), signature) << path;
        EXPECT_EQ(info["signature"].size(), info["dimension"].get<std::size_t>());
        Color color = space.getColor();
        EXPECT_EQ(info["color"].get<std::vector<int>>(),
                  (std::vector<int>{color.red(), color.green(), color.blue(), color.alpha()}))
            << path;
    }
}

TEST_F(Scripting, MeasureJsonHoldsTheLibrarysDoublesAndAgreesWithTheText) {
    // Counts the comparisons made, two for each model with at least three points. The check at the
    // end demands ten, so at least five such models must exist and the skipping of small ones
    // cannot hollow out the test.
    int measured = 0;
    for (const std::string& path : sampleModels()) {
        Space space = load(path);
        std::vector<PointName> names = space.pointNames();
        if (names.size() < 3) continue;
        // Two points, and the two lines from the first point to the next two.
        const std::vector<std::pair<std::vector<PointName>, std::vector<PointName>>> pairs = {
            {{names[0]}, {names[1]}}, {{names[0], names[1]}, {names[0], names[2]}}};
        for (const auto& pair : pairs) {
            // Each name is followed by a blank, the last one too, so the tool must also accept a
            // list that ends in a blank.
            auto spelled = [](const std::vector<PointName>& list) {
                std::string text;
                for (const PointName& name : list) text += name.toString() + " ";
                return text;
            };
            const std::string first = spelled(pair.first), second = spelled(pair.second);
            json result = runJson({"measure", "--json", path, first, second});
            Measure expected = measure(linealOf(space, pair.first), linealOf(space, pair.second));
            // An exact comparison: the JSON must carry enough digits for the double to be read
            // back unchanged.
            EXPECT_EQ(result["direct"], expectedValue(expected.getDirect())) << path << " " << first << "/" << second;
            EXPECT_EQ(result["complementary"], expectedValue(expected.getComplementary())) << path;
            // A missing characteristic is null in the JSON, not the number the library uses to
            // mark it.
            if (expected.getCharacteristic() == Measure::undefinedCharacteristic)
                EXPECT_TRUE(result["characteristic"].is_null()) << path;
            else
                EXPECT_EQ(result["characteristic"], expected.getCharacteristic()) << path;
            EXPECT_TRUE(result["principal"].is_array());
            // Six decimals are the default and are asked for by leaving the option out. 0 and 17
            // are the two ends of the accepted range.
            for (int decimals : {6, 0, 17}) {
                std::vector<std::string> arguments = {"measure", path, first, second};
                if (decimals != 6) arguments.insert(arguments.end(), {"--precision", std::to_string(decimals)});
                auto text = textFields(run(arguments).out);
                EXPECT_EQ(text["Direct"], shown(result["direct"], decimals)) << path << " " << decimals;
                EXPECT_EQ(text["Complementary"], shown(result["complementary"], decimals)) << path;
            }
            ++measured;
        }
    }
    EXPECT_GE(measured, 10);
}

TEST_F(Scripting, BasisJsonIsTheLibrarysBasisByColumnsAndAgreesWithTheText) {
    for (const std::string& path : sampleModels()) {
        Space space = load(path);
        std::vector<PointName> names = space.pointNames();
        if (names.size() < 2) continue;
        const std::string spelled = names[0].toString() + " " + names[1].toString();
        json result = runJson({"basis", path, spelled, "--json"});
        Lineal lineal = linealOf(space, {names[0], names[1]});
        Matrix basis = lineal.getBasis();
        std::vector<int> specification;
        const CharsVector chars = lineal.specification();
        for (const Chars& k : chars.values()) specification.push_back(k.value());
        EXPECT_EQ(result["specification"].get<std::vector<int>>(), specification) << path;
        // A mismatch stops the test here, since the loops below index the columns by the library's
        // count.
        ASSERT_EQ(result["basis"].size(), static_cast<std::size_t>(basis.cols())) << path;
        for (int j = 0; j < basis.cols(); ++j)
            EXPECT_EQ(result["basis"][j].get<std::vector<double>>(), basis.column(j).values()) << path << " column " << j;
        for (int decimals : {2, 5}) {
            auto rows = basisRows(run({"basis", "--precision", std::to_string(decimals), path, spelled}).out);
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(basis.rows())) << path;
            for (int i = 0; i < basis.rows(); ++i) {
                ASSERT_EQ(rows[i].size(), static_cast<std::size_t>(basis.cols())) << path << " row " << i;
                for (int j = 0; j < basis.cols(); ++j) {
                    // The JSON lists the basis by columns and the text by rows, hence [j][i]
                    // against rows[i][j].
                    std::string entry = fixedText(result["basis"][j][i].get<double>(), decimals);
                    // The text shows no negative zero, so the expected entry loses its sign when
                    // nothing but zeros is left. With two decimals -0.001 becomes -0.00 and then
                    // 0.00, while -0.01 contains another digit and keeps its sign.
                    if (entry.find_first_not_of("-0.") == std::string::npos && entry[0] == '-') entry.erase(0, 1);
                    EXPECT_EQ(rows[i][j], entry) << path << " (" << i << ", " << j << ")";
                }
            }
        }
    }
}

TEST_F(Scripting, SpecialMeasuresAreNamedInJson) {
    std::ofstream(file("plane.vkn")) << "# VKN model\nSpace = {0, 1}\nPoint A0 = (1: 0: 0)\nPoint A1 = (1: 3: 4)\n"
                                        "Point A2 = (1: 6: 8)\n";
    json parallel = runJson({"measure", "plane.vkn", "A0", "A1", "--json"});
    EXPECT_EQ(parallel, json::parse(R"({"direct":5.0,"complementary":"infinity","characteristic":0,"principal":[]})"));
    // A2 = (6, 8) is twice A1 = (3, 4) as seen from A0, so it lies on the line A0 A1. Complement
    // and characteristic are then undefined, the first as a word and the second as null.
    json inside = runJson({"measure", "plane.vkn", "A0 A1", "A2", "--json"});
    EXPECT_EQ(inside["complementary"], "undefined");
    EXPECT_TRUE(inside["characteristic"].is_null());
    std::ofstream(file("line.vkn")) << "# VKN model\nSpace = {-1}\nPoint A0 = (1: 0)\nPoint A1 = (1: 0.5)\n";
    json hyperbolic = runJson({"measure", "line.vkn", "A0", "A1", "--json"});
    EXPECT_EQ(hyperbolic["complementary"], "unmeasurable");
    // On the hyperbolic line the distance from the origin to 0.5 is atanh(0.5), about 0.549. The
    // tool may get there by another formula, so a difference in the last bits is allowed.
    EXPECT_NEAR(hyperbolic["direct"].get<double>(), std::atanh(0.5), 1e-15);
    EXPECT_EQ(hyperbolic["characteristic"], -1);
}

TEST_F(Scripting, BasisEntriesAreAlwaysApart) {
    // Near the absolute the basis of a hyperbolic point has entries in the hundreds.
    std::ofstream(file("near.vkn")) << "# VKN model\nSpace = {-1, 1}\nPoint A0 = (1: 0.99999: 0)\n"
                                       "Point A1 = (1: -0.99999: 0.001)\n";
    for (int decimals = 0; decimals <= 17; ++decimals)
        for (const char* names : {"A0", "A0 A1"}) {
            ToolRun result = run({"basis", "near.vkn", names, "--precision", std::to_string(decimals)});
            ASSERT_EQ(result.status, 0) << result.err;
            // The longer of the two lists names two points, which span a line with two basis
            // columns; a single point has one.
            const std::size_t columns = std::string(names).size() > 2 ? 2 : 1;
            for (const auto& row : basisRows(result.out)) {
                EXPECT_EQ(row.size(), columns) << decimals << ":\n" << result.out;
                for (const std::string& entry : row)
                    EXPECT_EQ(entry.find('.') == std::string::npos, decimals == 0) << entry;
            }
        }
    // Scaling A0 divides by the root of 1 - 0.99999 squared, about 0.004472, which gives 223.607
    // and 223.605, both shown as 223.61. A minus sign takes one of the two blanks before an entry,
    // and one must remain.
    EXPECT_EQ(run({"basis", "near.vkn", "A0 A1"}).out,
              "Specification: {-1}\n  223.61 -223.61\n  223.61 -223.61\n    0.00    0.00\n");
}

struct PrecisionCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
};

// Joins the fixture with the parameter, so each case gets its own directory and the runJson
// helper.
class Precisions : public Scripting, public ::testing::WithParamInterface<PrecisionCase> {};

TEST_P(Precisions, AreTakenFrom0To17AndOtherwiseRefused) {
    std::ofstream(file("line.vkn")) << "# VKN model\nSpace = {1}\nPoint A0 = (1: 0)\nPoint A1 = (1: 1)\n";
    ToolRun result = run(GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    // A refused option is an error of the command line: status 2, nothing on standard output, and
    // a message that starts its line with the name of the tool.
    if (GetParam().status == 2) {
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("vorlakine-tool: "), std::string::npos);
    } else {
        EXPECT_EQ(result.err, "");
    }
}

// The accepted cases also vary the spelling: the option before or after the operands, joined by an
// equals sign, and together with --json. The refused ones include +3, although it reads as a
// number in range, and options that are known but do not belong to the command.
INSTANTIATE_TEST_SUITE_P(
    Options, Precisions,
    ::testing::Values(PrecisionCase{"Zero", {"measure", "line.vkn", "A0", "A1", "--precision", "0"}, 0},
                      PrecisionCase{"Seventeen", {"measure", "--precision", "17", "line.vkn", "A0", "A1"}, 0},
                      PrecisionCase{"Assigned", {"basis", "line.vkn", "--precision=4", "A0"}, 0},
                      PrecisionCase{"WithJson", {"basis", "line.vkn", "A0", "--json", "--precision", "3"}, 0},
                      PrecisionCase{"Eighteen", {"measure", "line.vkn", "A0", "A1", "--precision", "18"}, 2},
                      PrecisionCase{"Negative", {"measure", "line.vkn", "A0", "A1", "--precision", "-1"}, 2},
                      PrecisionCase{"NotANumber", {"basis", "line.vkn", "A0", "--precision", "six"}, 2},
                      PrecisionCase{"Fraction", {"basis", "line.vkn", "A0", "--precision", "1.5"}, 2},
                      PrecisionCase{"Signed", {"basis", "line.vkn", "A0", "--precision", "+3"}, 2},
                      PrecisionCase{"Empty", {"basis", "line.vkn", "A0", "--precision="}, 2},
                      PrecisionCase{"Missing", {"basis", "line.vkn", "A0", "--precision"}, 2},
                      PrecisionCase{"NotForInfo", {"info", "line.vkn", "--precision", "3"}, 2},
                      PrecisionCase{"NoJsonForConvert", {"convert", "line.vkn", "copy.vknp", "--json"}, 2},
                      PrecisionCase{"UnknownOption", {"info", "line.vkn", "--jsno"}, 2}),
    [](const ::testing::TestParamInfo<PrecisionCase>& info) { return info.param.name; });

TEST_F(Scripting, PrecisionSetsTheDecimalsOfTheText) {
    std::ofstream(file("line.vkn")) << "# VKN model\nSpace = {1}\nPoint A0 = (1: 0)\nPoint A1 = (1: 1)\n";
    // Both values are a quarter of pi, 0.785398, because the points are half a right angle apart.
    // With no decimals they round to 1 and lose the point as well.
    EXPECT_EQ(run({"measure", "line.vkn", "A0", "A1", "--precision", "0"}).out,
              "Direct        : 1\nComplementary : 1\nCharacteristic: 1 (elliptic)\n");
    // The label takes 16 characters and the number 19, together 35. Seventeen decimals show more
    // digits than the JSON needs for the same double.
    EXPECT_EQ(run({"measure", "line.vkn", "A0", "A1", "--precision", "17"}).out.substr(0, 35),
              "Direct        : 0.78539816339744828");
    EXPECT_EQ(run({"basis", "line.vkn", "A0", "--precision", "3"}).out, "Specification: {}\n  1.000\n  0.000\n");
}

TEST_F(Scripting, DoubleDashEndsTheOptions) {
    // The name starts like an option and would be refused as an unknown one. After the bare double
    // dash it is taken as a file, while --json before it still counts.
    std::ofstream(file("--odd.vkn")) << "# VKN model\nSpace = {1}\nPoint A0 = (1: 0)\n";
    ToolRun result = run({"info", "--json", "--", "--odd.vkn"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(json::parse(result.out)["points"], 1);
}

TEST_F(Scripting, JsonNeverFollowsTheLocale) {
    std::ofstream(file("line.vkn")) << "# VKN model\nSpace = {1}\nPoint A0 = (1: 0)\nPoint A1 = (1: 1)\n";
    ToolRun result = run({"measure", "line.vkn", "A0", "A1", "--json"}, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The points are at 45 degrees, so the value must equal atan2(1, 1) to the last bit.
    EXPECT_EQ(json::parse(result.out)["direct"].get<double>(), std::atan2(1.0, 1.0));
    // Looks at the raw text too, which pins the decimal point and the digits as they are written.
    EXPECT_NE(result.out.find("0.7853981633974483"), std::string::npos) << result.out;
}

TEST_F(Scripting, VersionAndHelp) {
    // In the second command line the file does not exist, so status 0 shows that --version is
    // answered before any file is opened.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"info", "absent.vkn", "--version"}}) {
        ToolRun version = run(arguments);
        EXPECT_EQ(version.status, 0) << version.err;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(version.out.rfind("vorlakine-tool ", 0), 0u) << version.out;
        EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
    }
    ToolRun help = run({"--help"});
    for (const char* option : {"--json", "--precision N", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace vorlakine
