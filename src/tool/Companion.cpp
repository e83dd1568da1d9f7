/*
 * Runs one command of the command-line tool and turns its outcome into an exit status. Control
 * enters at run, which answers help and version requests, hands render its own arguments, has
 * checkedOptions fill the shared options, and then picks a command by name and operand count. The
 * commands that need a model load it through loadModel, and measure and basis then turn names into
 * coordinate columns with pointColumns. Results go to out, while errors and warnings go to err, so
 * that output can be piped on without them.
 */
#include "tool/Companion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "app/FileEnding.h"
#include "app/Version.h"
#include "geometry/Lineal.h"
#include "geometry/Matrix.h"
#include "geometry/Measure.h"
#include "io/ReadModel.h"
#include "io/SaveModel.h"
#include "io/SpaceFile.h"
#include "model/Space.h"
#include "tool/JsonOutput.h"
#include "tool/RenderCommand.h"
#include "tool/TextOutput.h"

namespace vorlakine {

namespace {

const char* const program = "vorlakine-tool";
// Decimals used when --precision is not given. The usage text quotes both numbers, so a change
// here has to be made there too.
const int measureDecimals = 6;
const int basisDecimals = 2;

// Where in the file an issue lies, as compilers and checkers write it: "FILE:12: " for a
// line of a text file, "FILE: byte 40: " for a binary file.
std::string placeOf(const std::string& path, const ReadReport& report, const ReadIssue& issue) {
    // Line numbers win over the format: an issue with a line above 0 is placed by it, and the byte
    // is used only for a binary file without one. A text issue without a line gets the path alone.
    if (issue.line > 0) return path + ":" + std::to_string(issue.line) + ": ";
    if (report.format == SpaceFile::Binary) return path + ": byte " + std::to_string(issue.byte) + ": ";
    return path + ": ";
}

// The file named, or standard input for "-", whatever it is.
ReadReport readNamed(const std::string& path, Space& space) {
    if (path != "-") return readModel(path, space);
    // The stream gets a descriptor of its own, so closing the stream leaves standard input itself
    // open.
    const int fd = dup(STDIN_FILENO);
    FILE* stream = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    // A failed fdopen does not take over the descriptor, so it has to be closed here or it would
    // leak.
    if (!stream && fd >= 0) ::close(fd);
    return readModel(stream, space);
}

// The model of a file; false, with the reason, when the file cannot be read, holds none or
// could not be read to its end. A file read in part is used, with a warning.
bool loadModel(const std::string& path, Space& space, int& format, std::string& problem,
               std::string& warning) {
    ReadReport report = readNamed(path, space);
    // Set before the checks, so the caller learns the format even when loading fails.
    format = report.format;
    // Two failures meet here: a file that is not readable explains itself in reason, while one
    // that broke off during reading explains itself in readError. What was read before such a
    // break is not used.
    if (!report.readable() || !report.readError.empty()) {
        problem = path + ": " + (report.readable() ? "reading fails (" + report.readError + ")" : report.reason);
        // This and the next test compare the reader's exact wording. If that wording changes
        // there, the added hint silently disappears.
        if (report.reason == "holds no model")
            problem += " (no space of dimension 1 to " + std::to_string(maxDimension) + ")";
        if (report.reason == "not a model file") problem += " (neither the binary nor the text format)";
        return false;
    }
    if (report.outcome == ReadReport::Partial) {
        // Relies on a partial read having at least one issue, as front on an empty list is
        // undefined. Only the first issue is quoted; the count and the check command point to the
        // rest.
        const ReadIssue& first = report.issues.front();
        warning = placeOf(path, report, first) + first.what + " (" + std::to_string(report.issues.size()) +
                  (report.issues.size() == 1 ? " issue" : " issues") + "; 'vorlakine-tool check " + path +
                  "' lists them)";
    }
    return true;
}

// Letter groups each followed by digits, written apart or back to back: "A0 A1", "A0A1B3".
bool isNameList(const std::string& text, std::size_t& names) {
    // Counts the names while checking their form. "A0A1B3" gives 3 and "AB12" gives 1, while "A0
    // 1" fails at the 1, which has no letters before it. Empty text returns true with 0 names, so
    // callers must test the count as well.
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
    return "Usage: vorlakine-tool COMMAND [OPTION]... ARGUMENTS\n"
           "\n"
           "  info FILE                        format, dimension, signature, colour, points, faces\n"
           "  convert IN OUT                   IN written as OUT: text for OUT.vkn, binary for OUT.vknp\n"
           "  measure FILE \"NAMES1\" \"NAMES2\"   measure between the lineals spanned by the named points\n"
           "  basis FILE \"NAMES\"               specification and basis of the lineal of the named points\n"
           "  render MODEL OUT [--size WxH] [--keys \"Left Right*3 Up +\"] [--drag DX,DY] [--turn DX,DY] [--names]\n"
           "                                   the view of MODEL as OUT.png, .svg, .pdf or .eps, without a display\n"
           "  check FILE                       every statement or record the reader skips or reads otherwise\n"
           "  --help                           this text\n"
           "  --version                        the version\n"
           "\n"
           "Options, anywhere after the command:\n"
           "  --json                           info, measure, basis: one JSON object, full precision\n"
           "  --precision N                    measure, basis: N decimals, 0 to 17 (default 6 and 2)\n"
           "  --                               what follows are arguments, not options\n"
           "\n"
           "NAMES are point names such as \"A0 A1 B3\". A FILE to read may be '-', standard input.\n"
           "Exit status: 0 done, 1 a file or a name that cannot be used (for check: anything\n"
           "listed), 2 wrong usage.\n";
}

// Returns the status along with printing, so that a command can end with a single return
// statement. This one is for a wrong call and adds the pointer to the help; failed is for files
// and names that cannot be used.
int Companion::misused(const std::string& message) {
    err << program << ": " << message << "\n" << "Try 'vorlakine-tool --help'.\n";
    return Misused;
}

// An empty message prints nothing, so commands can pass on the warning from loadModel without
// testing it.
void Companion::warn(const std::string& message) {
    if (!message.empty()) err << program << ": " << message << "\n";
}

// Reads through readNamed and not loadModel, which would shorten the issues to one warning. The
// findings are the result here and go to out, and any outcome other than a whole read returns
// Failed.
int Companion::check(const std::string& path) {
    Space space;
    const ReadReport report = readNamed(path, space);
    for (const ReadIssue& issue : report.issues) out << placeOf(path, report, issue) << issue.what << "\n";
    // The reason once, unless an issue already gives it.
    bool said = false;
    for (const ReadIssue& issue : report.issues) said = said || issue.what == report.reason;
    if (!report.readable() && !said) out << path << ": " << report.reason << "\n";
    return report.outcome == ReadReport::Whole ? Done : Failed;
}

int Companion::failed(const std::string& message) {
    err << program << ": " << message << "\n";
    return Failed;
}

int Companion::run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return misused("no command given");
    const std::string& command = arguments[0];
    // The bare word help counts only as the command, whereas --help, -h and --version are found at
    // any place, even among the arguments of render.
    bool helpAsked = command == "help";
    bool versionAsked = false;
    for (const std::string& argument : arguments) {
        helpAsked = helpAsked || argument == "--help" || argument == "-h";
        versionAsked = versionAsked || argument == "--version";
    }
    // Help wins when both are asked for.
    if (versionAsked && !helpAsked) {
        out << program << " " << programVersion() << "\n";
        return Done;
    }
    if (helpAsked) {
        out << usage();
        return Done;
    }
    // render takes options of its own (sizes, keys, drags).
    if (command == "render") return renderCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()), err);
    // Any status other than zero ends the run, so Done has to stay zero for a valid call to get
    // past this line.
    if (int status = checkedOptions(arguments)) return status;
    const std::vector<std::string>& given = options.operands;
    // The first operand is the command itself, so given[1] is its first argument: "info FILE"
    // holds two entries and counts as 1.
    const std::size_t operands = given.size() - 1;
    if (command == "info" && operands == 1) return info(given[1]);
    if (command == "convert" && operands == 2) return convert(given[1], given[2]);
    if (command == "measure" && operands == 3) return measure(given[1], given[2], given[3]);
    if (command == "basis" && operands == 2) return basis(given[1], given[2]);
    if (command == "check" && operands == 1) return check(given[1]);
    // Reached only when no line above matched, so a known command here must have the wrong number
    // of arguments. A new command needs an entry in this list too, or a wrong count would be
    // reported as an unknown command.
    if (command == "info" || command == "convert" || command == "measure" || command == "basis" ||
        command == "check")
        return misused("wrong number of arguments for '" + command + "'");
    return misused("unknown command '" + command + "'");
}

// Parses into the options member that the commands read later, then refuses options the command
// has no use for: info takes --json but not --precision, and convert and check take neither. A
// negative precision means that none was given.
int Companion::checkedOptions(const std::vector<std::string>& arguments) {
    std::string problem;
    if (!parseCompanionOptions(arguments, options, problem)) return misused(problem);
    const std::string& command = arguments[0];
    const bool figures = command == "measure" || command == "basis";
    if (options.json && !figures && command != "info") return misused("'--json' is not an option of '" + command + "'");
    if (options.precision >= 0 && !figures)
        return misused("'--precision' is not an option of '" + command + "'");
    return Done;
}

int Companion::info(const std::string& path) {
    Space space;
    int format = SpaceFile::Unrecognised;
    std::string problem;
    std::string warning;
    if (!loadModel(path, space, format, problem, warning)) return failed(problem);
    warn(warning);
    // Loading has succeeded by now, so whatever is not binary is reported as text.
    const std::string formatName = format == SpaceFile::Binary ? "binary" : "text";
    // Counted where the store keeps them: a list of every name would cost more than the model.
    const std::size_t points = space.getContainer().pointCount();
    const std::size_t faces = space.getContainer().faceCount();
    if (options.json) {
        out << infoJson(formatName, space.getChars(), space.getColor(), points, faces);
        return Done;
    }
    out << "format: " << formatName << "\n"
        << "dimension: " << space.dimension() << "\n"
        << "signature: " << space.getChars().charsToString() << "\n"
        << "color: " << space.getColor().toString() << "\n"
        << "points: " << points << "\n"
        << "faces: " << faces << "\n";
    return Done;
}

int Companion::convert(const std::string& in, const std::string& outPath) {
    if (outPath == "-") return misused("'-' is not accepted as an output: name a file");
    // The output name alone decides the format, whatever the input was, and upper or lower case
    // makes no difference. It is checked before the input is read, so a wrong name fails without
    // loading a model.
    bool binary = endsWithIgnoringCase(outPath, "." + binaryExtension);
    if (!binary && !endsWithIgnoringCase(outPath, "." + textExtension))
        return misused(outPath + ": the output name must end in '." + textExtension + "' (text) or '." +
                       binaryExtension + "' (binary)");
    Space space;
    int format = SpaceFile::Unrecognised;
    std::string problem;
    std::string warning;
    if (!loadModel(in, space, format, problem, warning)) return failed(problem);
    // A model read only in part is still converted: the warning goes to err, and the status is
    // Done if saving works.
    warn(warning);
    // No one is asked here: a read-only or hard-linked output is refused as it stands.
    const SaveReport report = saveModel(space, outPath, binary);
    // Both failures return the same status and differ only in wording: a refusal is told apart
    // from a write that was tried and failed.
    if (report.outcome == SaveReport::Refused)
        return failed(outPath + ": not written (" + report.reason + "); nothing was changed");
    if (!report.saved())
        return failed(outPath + ": cannot be written (" + report.reason + "); nothing was changed");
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
    // Both readings of the text must find equally many names. If FaceName holds fewer or more than
    // isNameList counted, some name was not taken as written, and the text is refused instead of
    // measuring other points than those asked for.
    if (!isNameList(names, written) || written == 0 || list.size() != written) {
        problem = "'" + names + "': not a list of point names such as \"A0 A1 B3\"";
        return false;
    }
    std::vector<RealVector> coords;
    for (const PointName& name : list.getPoints()) {
        // Has to come before getPoint, which answers an unknown name with the origin of the space;
        // a mistyped name would then give a wrong result without any message.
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
    std::string warning;
    // The order matters: names can be looked up only in a loaded model, and since the chain stops
    // at the first failure, problem holds the reason for that one. The warning waits until all
    // three steps succeed, so a failing call prints just its error.
    if (!loadModel(path, space, format, problem, warning) || !pointColumns(space, path, names1, points1, problem) ||
        !pointColumns(space, path, names2, points2, problem))
        return failed(problem);
    warn(warning);
    const Measure result = measureOfPoints(space.getChars(), points1, points2);
    // JSON ignores the chosen number of decimals, and only the text form gets its line end added
    // here.
    out << (options.json ? measureJson(result) : result.toString(options.precisionOr(measureDecimals)) + "\n");
    return Done;
}

int Companion::basis(const std::string& path, const std::string& names) {
    Space space;
    int format = SpaceFile::Unrecognised;
    std::string problem;
    Matrix points;
    std::string warning;
    if (!loadModel(path, space, format, problem, warning) || !pointColumns(space, path, names, points, problem))
        return failed(problem);
    warn(warning);
    Lineal lineal(space.getChars(), points);
    // Taken from the points as given, not from the lineal built on them, and passed to both output
    // forms.
    const bool tangent = spanTouchesAbsolute(space.getChars(), points);
    out << (options.json ? basisJson(lineal.specification(), lineal.getBasis(), tangent)
                         : basisText(lineal.specification(), lineal.getBasis(), tangent,
                                     options.precisionOr(basisDecimals)));
    return Done;
}

}  // namespace vorlakine
