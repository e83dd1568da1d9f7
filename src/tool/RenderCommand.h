#ifndef VORLAKINE_TOOL_RENDERCOMMAND_H
#define VORLAKINE_TOOL_RENDERCOMMAND_H

#include <ostream>
#include <string>
#include <vector>

#include "view/ViewState.h"

namespace vorlakine {

// One step of the view before the figure is drawn: a key of the view's key table, or a drag of
// the pointer by (dx, dy) pixels with the primary or the secondary button.
struct ViewStep {
    enum Kind { key, primaryDrag, secondaryDrag } kind = key;
    ViewKey viewKey = ViewKey::left;
    long dx = 0, dy = 0;
};

// What `render MODEL OUT [options]` asks for.
struct RenderRequest {
    std::string model, output;
    int width = 500, height = 500;  // a new window's view
    std::vector<ViewStep> steps;    // in the order given
    bool names = false;
};

// Reads the operands after "render"; an empty result, or what is wrong with them.
std::string parseRenderRequest(const std::vector<std::string>& operands, RenderRequest& request);

// Parses "Left Right*3 Up +" into key steps; false for an unknown key or a bad count.
bool parseKeySteps(const std::string& keys, std::vector<ViewStep>& steps);

// The view a window opening a model of these characteristics shows after the steps.
ViewState viewAfter(const CharsVector& chars, const std::vector<ViewStep>& steps);

// `vorlakine-tool render`: the figure of a model drawn without any window system. Messages go
// to err; the result is the companion's exit status (0 done, 1 a file that cannot be read or
// written, 2 wrong usage).
int renderCommand(const std::vector<std::string>& operands, std::ostream& err);

}  // namespace vorlakine

#endif
