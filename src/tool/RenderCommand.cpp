/*
 * Turns the operands of a render command into a figure file. parseRenderRequest fills a request,
 * viewAfter replays its steps on a fresh view, and renderCommand loads the model, sets up drawing
 * and writes the figure. The checks run in that order and the first failure ends the command with
 * its message and exit status, so writing is attempted only once everything before it has
 * succeeded.
 */
#include "tool/RenderCommand.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "io/ReadModel.h"
#include "model/GLContainer.h"
#include "model/Space.h"
#include "view/Figure.h"
#include "view/HeadlessContext.h"

namespace vorlakine {

namespace {

const char* const program = "vorlakine-tool";
constexpr long maxRepeat = 100000;

// A whole decimal number within [low, high], nothing else around it.
bool wholeNumber(const std::string& text, long low, long high, long& value) {
    // The length limit, sign included, bounds what strtol gets, since strtol clamps an overflowing
    // number instead of refusing it.
    if (text.empty() || text.size() > 12) return false;
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // A sign alone has no digits and is refused, while "+5" and "-5" pass.
    if (i == text.size()) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    value = std::strtol(text.c_str(), nullptr, 10);
    return value >= low && value <= high;
}

// Splits at the first separator, so in "10x20x30" the second half is "20x30" and fails the digit
// check. `first` may already be set when the result is false.
bool pair(const std::string& text, char separator, long low, long high, long& first, long& second) {
    const std::size_t at = text.find(separator);
    return at != std::string::npos && wholeNumber(text.substr(0, at), low, high, first) &&
           wholeNumber(text.substr(at + 1), low, high, second);
}

std::string sizeProblem(const std::string& size) {
    return "'" + size + "': the size must be WIDTHxHEIGHT, each from 1 to " + std::to_string(maxFigureSide);
}

// Prints the message and returns the exit status, so that a caller can end with one return
// statement. Unlike failed, it adds the hint to the help.
int misused(std::ostream& err, const std::string& message) {
    err << program << ": " << message << "\n" << "Try 'vorlakine-tool --help'.\n";
    return 2;
}

int failed(std::ostream& err, const std::string& message) {
    err << program << ": " << message << "\n";
    return 1;
}

}  // namespace

bool parseKeySteps(const std::string& keys, std::vector<ViewStep>& steps) {
    std::istringstream words(keys);
    std::string word;
    while (words >> word) {
        long count = 1;
        // The search starts at the second character, so a leading '*' stays part of the name.
        // "Right*3" splits into "Right" and 3; "Right*" has an empty count and is refused.
        const std::size_t star = word.find('*', 1);
        std::string name = word;
        if (star != std::string::npos) {
            name = word.substr(0, star);
            if (!wholeNumber(word.substr(star + 1), 1, maxRepeat, count)) return false;
        }
        ViewStep step;
        if (!viewKeyNamed(name, step.viewKey)) return false;
        // A repeat is stored as that many separate steps, "Right*3" as three. Steps of earlier
        // words stay in `steps` when a later word fails.
        steps.insert(steps.end(), static_cast<std::size_t>(count), step);
    }
    return true;
}

// Files and options may be mixed in any order. A repeated "--size" replaces the earlier one, while
// "--keys", "--drag" and "--turn" add to the same list of steps, so their order on the command
// line counts.
std::string parseRenderRequest(const std::vector<std::string>& operands, RenderRequest& request) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        const std::string& option = operands[i];
        const bool takesValue = option == "--size" || option == "--keys" || option == "--drag" || option == "--turn";
        // This check lets the branches below step to operands[++i] without running past the end.
        if (takesValue && i + 1 == operands.size()) return "'" + option + "' needs a value";
        if (option == "--names") {
            request.names = true;
        } else if (option == "--size") {
            long w = 0, h = 0;
            // After the increment operands[i] is the value, so the message quotes "0x5" and not
            // "--size".
            if (!pair(operands[++i], 'x', 1, maxFigureSide, w, h)) return sizeProblem(operands[i]);
            request.width = static_cast<int>(w);
            request.height = static_cast<int>(h);
        } else if (option == "--keys") {
            if (!parseKeySteps(operands[++i], request.steps))
                return "'" + operands[i] + "': keys are Left, Right, Up, Down, + and -, each maybe with *N";
        } else if (option == "--drag" || option == "--turn") {
            ViewStep step;
            step.kind = option == "--drag" ? ViewStep::primaryDrag : ViewStep::secondaryDrag;
            // The value is consumed here, so a negative offset such as "-20,5" is never looked at
            // as an option or a file.
            if (!pair(operands[++i], ',', -1000000, 1000000, step.dx, step.dy))
                return "'" + operands[i] + "': a drag is DX,DY in whole pixels";
            request.steps.push_back(step);
        } else if (option.size() > 1 && option[0] == '-' && option.rfind("--", 0) == 0) {
            // Only names with two leading dashes end here; "-" and "-x" are taken as files.
            return "unknown option '" + option + "' for 'render'";
        } else {
            files.push_back(option);
        }
    }
    if (files.size() != 2) return "'render' takes a model and an output file";
    request.model = files[0];
    request.output = files[1];
    // The ending is checked while parsing, so an unusable output name is reported before the model
    // is read.
    if (figureFormatOf(request.output) == FigureFormat::unknown)
        return request.output + ": the output name must end in '.png', '.svg', '.pdf' or '.eps'";
    return "";
}

// The steps are applied one after another to the same view, each starting from where the one
// before left it.
ViewState viewAfter(const CharsVector& chars, const std::vector<ViewStep>& steps) {
    ViewState view(chars);
    for (const ViewStep& step : steps) {
        if (step.kind == ViewStep::key)
            view.press(step.viewKey);
        else
            view.dragPointer(step.kind == ViewStep::primaryDrag, step.dx, step.dy);
    }
    return view;
}

int renderCommand(const std::vector<std::string>& operands, std::ostream& err) {
    RenderRequest request;
    const std::string problem = parseRenderRequest(operands, request);
    if (!problem.empty()) return misused(err, problem);
    Space space;
    const ReadReport read = readModel(request.model, space);
    if (!read.readable()) return failed(err, request.model + ": " + read.reason);
    // A file can be readable and still leave the space at dimension 0, which gives nothing to
    // draw.
    if (space.dimension() == 0) return failed(err, request.model + ": holds no model");
    if (read.outcome == ReadReport::Partial)
        err << program << ": " << request.model << ": read only in part; the figure shows what was read\n";
    // The context lives until the function returns and so outlasts the drawing in writeFigure.
    HeadlessContext context;
    if (!context.ok()) return failed(err, request.output + ": cannot be drawn: " + context.problem());
    // The parser has already limited each side to maxFigureSide; this second check can still
    // refuse the size, and counts as wrong usage because the size came from the command line.
    if (!figureFits(request.width, request.height))
        return misused(err, std::to_string(request.width) + "x" + std::to_string(request.height) +
                                ": larger than the renderer can draw");
    // This setting belongs to the class and not to the scene, so it has to be made before
    // writeFigure.
    GLContainer::setShowNames(request.names);
    const ViewState view = viewAfter(space.getChars(), request.steps);
    // The scene holds only pointers to the space and the view, so both must stay alive until the
    // figure is written.
    const Scene scene{&space, nullptr, &view};
    const FileReport written =
        writeFigure(scene, request.output, figureFormatOf(request.output), request.width, request.height);
    if (!written.written)
        return failed(err, request.output + ": cannot be written (" + written.reason + "); no file was left");
    return 0;
}

}  // namespace vorlakine
