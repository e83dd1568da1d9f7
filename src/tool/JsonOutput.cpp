/*
 * Builds one JSON object per result and writes it as a single line. Special measures and undefined
 * characteristics are translated before they reach the library, and the ordered JSON type keeps
 * members in the order the code adds them.
 */
#include "tool/JsonOutput.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "geometry/Chars.h"
#include "geometry/Matrix.h"
#include "geometry/Measure.h"
#include "model/Color.h"

namespace vorlakine {

namespace {

using json = nlohmann::ordered_json;

json characteristics(const CharsVector& chars) {
    json list = json::array();
    for (const Chars& k : chars.values()) list.push_back(k.value());
    return list;
}

// A measure's value: a number, or the name of its special value. A non-finite result of the
// formulas reads as the special value it stands for rather than as JSON's null.
json measureValue(double x) {
    // Infinity of either sign reads as "infinity". NaN equals nothing, itself included, so the
    // next line needs isnan beside its comparison.
    if (x == Measure::infinity || std::isinf(x)) return "infinity";
    if (x == Measure::undefined || std::isnan(x)) return "undefined";
    if (x == Measure::unmeasurable) return "unmeasurable";
    return x;
}

json characteristic(int k) {
    if (k == Measure::undefinedCharacteristic) return nullptr;
    return k;
}

json measureMembers(const Measure& measure) {
    return json{{"direct", measureValue(measure.getDirect())},
                {"complementary", measureValue(measure.getComplementary())},
                {"characteristic", characteristic(measure.getCharacteristic())}};
}

std::string line(const json& object) { return object.dump() + "\n"; }

}  // namespace

std::string infoJson(const std::string& format, const CharsVector& signature, const Color& color,
                     std::size_t points, std::size_t faces) {
    // A braced list becomes an object only when every element is a pair starting with a string;
    // the four color numbers therefore stay an array.
    return line(json{{"format", format},
                     {"dimension", signature.charsSize()},
                     {"signature", characteristics(signature)},
                     {"color", {color.red(), color.green(), color.blue(), color.alpha()}},
                     {"points", points},
                     {"faces", faces}});
}

std::string measureJson(const Measure& measure) {
    json object = measureMembers(measure);
    json principal = json::array();
    // Each part gives its three members without a "principal" of its own, so the nesting ends
    // after one level.
    for (const Measure& part : measure.principal()) principal.push_back(measureMembers(part));
    object["principal"] = principal;
    return line(object);
}

std::string basisJson(const CharsVector& specification, const Matrix& basis, bool tangent) {
    json columns = json::array();
    // The outer array runs over columns, so a basis of 3 rows and 2 columns gives two arrays of
    // three numbers.
    for (int j = 0; j < basis.cols(); ++j) columns.push_back(basis.column(j).values());
    return line(json{{"specification", characteristics(specification)}, {"basis", columns},
                     {"tangent", tangent}});
}

}  // namespace vorlakine
