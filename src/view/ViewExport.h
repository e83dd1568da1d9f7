#pragma once
// The program's export of what a view shows, as a figure file.

#include <string>

#include "view/FigureFile.h"

namespace vorlakine {

class Feel;

// The scale factors a PNG can be exported at; vector figures are drawn at the view's size.
constexpr int exportScales[] = {1, 2, 4};

// Writes the view as the figure the path's ending asks for. A PNG at scale 1 is the view's
// own frame, read back as drawn; larger scales draw the same scene offscreen in the view's
// context, lines, points and names scaled alike. The view is shown on the screen.
FileReport exportView(Feel& view, const std::string& path, int scale);

// The path to write for a chosen name and the chooser's filter (0 PNG, 1 SVG, 2 PDF, 3 EPS):
// a name with a figure ending keeps it, any other gets the filter's ending appended.
std::string exportPath(const std::string& chosenPath, int filterIndex);

} // namespace vorlakine
