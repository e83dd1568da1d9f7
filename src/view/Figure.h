#pragma once
// Figures of a view: the scene drawn as the screen draws it, written as PNG (libpng) or as
// SVG, PDF or EPS (gl2ps), chosen by the file's ending.

#include <string>
#include <vector>

#include "view/FigureFile.h"
#include "view/Scene.h"

namespace vorlakine {

enum class FigureFormat { png, svg, pdf, eps, unknown };

// The format a file name asks for by its ending (in any case); unknown for any other.
FigureFormat figureFormatOf(const std::string& path);
// The ending of a format, without the dot: "png", "svg", "pdf", "eps".
std::string figureEnding(FigureFormat format);

// The largest figure side that is accepted at all, in pixels.
constexpr int maxFigureSide = 8192;

// Writes the scene as a figure of width x height pixels, its lines, points and names scaled
// by scale, drawn in the OpenGL context current on this thread (the view's, or a headless
// one). Raster figures are drawn into a framebuffer of their own.
FileReport writeFigure(const Scene& scene, const std::string& path, FigureFormat format, int width, int height,
                       float scale = 1);

// Whether the current context can draw a raster figure of this size.
bool figureFits(int width, int height);

// Writes pixels read back from OpenGL (RGB, bottom row first) as a PNG file.
FileReport writePngFile(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

} // namespace vorlakine
