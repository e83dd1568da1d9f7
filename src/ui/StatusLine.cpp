/*
 * Builds the status line and the window title from the facts it is given and keeps no state
 * between calls. statusText turns the facts into parts, and join strings them together. A part
 * that does not apply is left empty, and join drops it.
 */
#include "ui/StatusLine.h"

#include <vector>

#include "app/Dictionary.h"
#include "app/PathPrefix.h"

namespace vorlakine {

namespace {

const char* const separator = "  \u00b7  ";

std::string join(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts) {
        // Skipped parts leave no separator behind: "a", an empty part and "b" give a and b with
        // one dot between them.
        if (part.empty())
            continue;
        if (!joined.empty())
            joined += separator;
        joined += part;
    }
    return joined;
}

// Which drag the left and the right button make is swapped by Ctrl; below three dimensions
// the turn towards the depth axis has no axis to turn to.
std::string dragText(const StatusFacts& facts)
{
    const std::string moves = translate("STATUS_DRAG_MOVES");
    const std::string turns = facts.dimension >= 3 ? translate("STATUS_DRAG_TURNS") : translate("STATUS_DRAG_NOTHING");
    std::string text = Dictionary::substitute(translate("STATUS_DRAG"),
                                              {facts.command ? turns : moves, facts.command ? moves : turns});
    if (facts.shift)
        text += translate("STATUS_DRAG_REVERSED");
    return text;
}

std::string wheelText(int dimension)
{
    // A line has no wheel text. Dimension 2 gets the turning text, 3 and above the depth text.
    if (dimension == 1)
        return std::string();
    return translate(dimension == 2 ? "STATUS_WHEEL_TURNS" : "STATUS_WHEEL_DEPTH");
}

} // namespace

std::string statusText(const StatusFacts& facts)
{
    // Past this test the dimension is at least 1, which wheelText relies on: 0 would get the depth
    // text.
    if (facts.dimension <= 0)
        return translate("STATUS_NO_SPACE");
    const std::string file = facts.path.empty() ? translate("STATUS_NOT_SAVED") : fileNameOf(facts.path);
    const std::string changes = facts.changed ? translate("STATUS_CHANGED") : std::string();
    const std::string space =
        Dictionary::substitute(translate("STATUS_SPACE"), {std::to_string(facts.dimension), facts.signature});
    if (!facts.point.empty())
        return join({facts.point, file, changes, space});
    return join({file, changes, space, dragText(facts), wheelText(facts.dimension)});
}

// A model without a file shows the space's title alone, with no dash.
std::string windowTitle(const std::string& path, const std::string& spaceTitle)
{
    return path.empty() ? spaceTitle : fileNameOf(path) + " \u2014 " + spaceTitle;
}

} // namespace vorlakine
