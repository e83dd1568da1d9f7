#include "tool/Companion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "geometry/Lineal.h"
#include "geometry/Matrix.h"
#include "geometry/Measure.h"
#include "io/SpaceFile.h"
#include "model/Space.h"

namespace vorlakine {

namespace {

const char* const program = "vorlakine-tool";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The model of a file; false, with the reason, when the file cannot be read or holds none.
bool loadModel(const std::string& path, Space& space, int& format, std::string& problem) {
    FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        problem = path + ": " + std::strerror(errno);
        return false;
    }
    SpaceFile file(stream);
    file.read(space);
    format = file.getFormat();
    if (format == SpaceFile::Unrecognised) {
        problem = path + ": not a model file (neither the binary nor the text format)";
        return false;
    }
    if (space.dimension() == 0) {
        problem = path + ": holds no model (no space of dimension 1 to " + std::to_string(maxDimension) + ")";
        return false;
    }
    return true;
}

// Letter groups each followed by digits, written apart or back to back: "A0 A1", "A0A1B3".
bool isNameList(const std::string& text, std::size_t& names) {
    names = 0;
    std::size_t i = 0;
    auto upper = [&](std::size_t k) { return k < text.size() && text[k] >= 'A' && text[k] <= 'Z'; };
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
            continue;
        }
        if (!upper(i)) return false;
        while (upper(i)) ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
        ++names;
    }
    return true;
}

}  // namespace

const char* Companion::usage() {
    return "Usage: vorlakine-tool COMMAND ARGUMENTS\n"
           "\n"
           "  info FILE                        format, dimension, signature, colour, points, faces\n"
           "  convert IN OUT                   IN written as OUT: text for OUT.vkn, binary for OUT.vknp\n"
           "  measure FILE \"NAMES1\" \"NAMES2\"   measure between the lineals spanned by the named points\n"
           "  basis FILE \"NAMES\"               specification and basis of the lineal of the named points\n"
           "  --help                           this text\n"
           "\n"
           "NAMES are point names such as \"A0 A1 B3\". Exit status: 0 done, 1 a file or a name that\n"
           "cannot be used, 2 wrong usage.\n";
}

int Companion::misused(const std::string& message) {
    err << program << ": " << message << "\n" << "Try 'vorlakine-tool --help'.\n";
    return Misused;
}

int Companion::failed(const std::string& message) {
    err << program << ": " << message << "\n";
    return Failed;
}

int Companion::run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return misused("no command given");
    const std::string& command = arguments[0];
    std::size_t operands = arguments.size() - 1;
    bool helpAsked = command == "help";
    for (const std::string& argument : arguments) helpAsked = helpAsked || argument == "--help" || argument == "-h";
    if (helpAsked) {
        out << usage();
        return Done;
    }
    if (command == "info" && operands == 1) return info(arguments[1]);
    if (command == "convert" && operands == 2) return convert(arguments[1], arguments[2]);
    if (command == "measure" && operands == 3) return measure(arguments[1], arguments[2], arguments[3]);
    if (command == "basis" && operands == 2) return basis(arguments[1], arguments[2]);
    if (command == "info" || command == "convert" || command == "measure" || command == "basis")
        return misused("wrong number of arguments for '" + command + "'");
    return misused("unknown command '" + command + "'");
}

int Companion::info(const std::string& path) {
    Space space;
    int format = SpaceFile::Unrecognised;
    std::string problem;
    if (!loadModel(path, space, format, problem)) return failed(problem);
    out << "format: " << (format == SpaceFile::Binary ? "binary" : "text") << "\n"
        << "dimension: " << space.dimension() << "\n"
        << "signature: " << space.getChars().charsToString() << "\n"
        << "color: " << space.getColor().toString() << "\n"
        << "points: " << space.pointNames().size() << "\n"
        << "faces: " << space.selectFaces(FaceName(), PatternSubset).size() << "\n";
    return Done;
}

int Companion::convert(const std::string& in, const std::string& outPath) {
    bool binary = endsWith(outPath, "." + binaryExtension);
    if (!binary && !endsWith(outPath, "." + textExtension))
        return misused(outPath + ": the output name must end in '." + textExtension + "' (text) or '." +
                       binaryExtension + "' (binary)");
    Space space;
    int format = SpaceFile::Unrecognised;
    std::string problem;
    if (!loadModel(in, space, format, problem)) return failed(problem);
    errno = 0;
    if (!saveSpaceToPath(space, outPath, binary)) {
        std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
        return failed(outPath + ": cannot be written (" + reason + "); nothing was changed");
    }
    return Done;
}

namespace {

// The coordinates of the named points as the columns of a matrix, as the measure and basis
// dialogs collect them; false, with the reason, for text that names no points or names
// points the model does not have.
bool pointColumns(const Space& space, const std::string& path, const std::string& names, Matrix& columns,
                  std::string& problem) {
    std::size_t written = 0;
    FaceName list(names);
    if (!isNameList(names, written) || written == 0 || list.size() != written) {
        problem = "'" + names + "': not a list of point names such as \"A0 A1 B3\"";
        return false;
    }
    std::vector<RealVector> coords;
    for (const PointName& name : list.getPoints()) {
        if (space.knownPoints(FaceName(name)).size() != 1) {
            problem = name.toString() + ": no such point in " + path;
            return false;
        }
        coords.push_back(space.getPoint(name).getCoords());
    }
    columns = Matrix::fromColumns(coords);
    return true;
}

}  // namespace

int Companion::measure(const std::string& path, const std::string& names1, const std::string& names2) {
    Space space;
    int format = SpaceFile::Unrecognised;
    std::string problem;
    Matrix points1;
    Matrix points2;
    if (!loadModel(path, space, format, problem) || !pointColumns(space, path, names1, points1, problem) ||
        !pointColumns(space, path, names2, points2, problem))
        return failed(problem);
    out << measureOfPoints(space.getChars(), points1, points2).toString() << "\n";
    return Done;
}

int Companion::basis(const std::string& path, const std::string& names) {
    Space space;
    int format = SpaceFile::Unrecognised;
    std::string problem;
    Matrix points;
    if (!loadModel(path, space, format, problem) || !pointColumns(space, path, names, points, problem))
        return failed(problem);
    Lineal lineal(space.getChars(), points);
    out << "Specification: " << lineal.specification().charsToString() << "\n";
    if (spanTouchesAbsolute(space.getChars(), points)) out << "tangent to the absolute\n";
    out << lineal.getBasis().toString();
    return Done;
}

}  // namespace vorlakine
