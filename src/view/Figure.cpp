/*
 * Turns a scene into a figure file by two routes that share drawScene: writeRaster draws into an
 * OffscreenFrame and encodes the pixels read back, while writeVector lets gl2ps record the
 * drawing. writeFigure refuses a bad format, scene or size before the target is touched, then
 * passes writeFileSafely a callback that fills the stream. The callback can only return a bool, so
 * a more exact reason travels through the captured problem string. Both routes, and figureFits,
 * need a current OpenGL context.
 */
#include "view/Figure.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <FL/gl.h>
#include <gl2ps.h>

#include "model/Space.h"
#include "view/OffscreenFrame.h"
#include "view/PngFile.h"
#include "view/TextPainters.h"
#include "view/ViewState.h"

namespace vorlakine {

namespace {

// A dot before the last slash belongs to a directory: "figs.v2/plot" gives "", while
// "figs/Plot.PNG" gives "png".
std::string lowerEnding(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ending = path.substr(dot + 1);
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending;
}

FileReport refused(const std::string& reason)
{
    FileReport report;
    report.reason = reason;
    return report;
}

GLint gl2psFormat(FigureFormat format)
{
    return format == FigureFormat::svg ? GL2PS_SVG : format == FigureFormat::pdf ? GL2PS_PDF : GL2PS_EPS;
}

// gl2ps sees the drawing through OpenGL's feedback buffer; a buffer too small for the scene
// is reported as an overflow, and the page is drawn again with a larger one.
bool writeVector(FILE* stream, const Scene& scene, FigureFormat format, int width, int height, float scale)
{
    const Color background = scene.space->getColor();
    GLint viewport[4] = {0, 0, width, height};
    // A vector page has no depth buffer, so a solid scene is sorted by depth to paint near parts
    // over far ones; a flat one keeps its drawing order.
    const GLint sort = scene.space->dimension() > 2 ? GL2PS_SIMPLE_SORT : GL2PS_NO_SORT;
    const GLint options = GL2PS_DRAW_BACKGROUND | GL2PS_SILENT | GL2PS_NO_PS3_SHADING;
    DrawStyle style;
    style.scale = scale;
    style.painter = vectorTextPainter();
    GLint buffer = 4 << 20;
    for (int attempt = 0; attempt < 12; ++attempt, buffer *= 2) {
        // An overflowing attempt may have written part of a page already; the next one starts over
        // it instead of appending.
        std::rewind(stream);
        // gl2ps takes its page background from the clear colour when the page begins, so waiting
        // for drawScene to set it would be too late.
        glClearColor(background.red() / 255.0f, background.green() / 255.0f, background.blue() / 255.0f, 1.0f);
        if (gl2psBeginPage("Vorlakine figure", "Vorlakine", viewport, gl2psFormat(format), sort, options, GL_RGBA,
                           0, nullptr, 0, 0, 0, buffer, stream, "figure") != GL2PS_SUCCESS)
            return false;
        // gl2ps takes widths and sizes from its own calls, not from the drawing's: the screen's
        // line width and dot size, scaled as the drawing scales them.
        gl2psLineWidth(2.0f * scale);
        gl2psPointSize(5.0f * scale);
        drawScene(scene, width, height, style);
        const GLint state = gl2psEndPage();
        // gl2ps can finish its page although the stream failed underneath, so the stream's own
        // error flag decides.
        if (state == GL2PS_SUCCESS)
            return std::ferror(stream) == 0;
        if (state != GL2PS_OVERFLOW)
            return false;
    }
    return false;
}

bool writeRaster(FILE* stream, const Scene& scene, int width, int height, float scale, std::string& problem)
{
    // The frame has to live until readRgb: its constructor binds the framebuffer that drawScene
    // fills, and its destructor binds the former one again.
    OffscreenFrame frame(width, height);
    if (!frame.ok()) {
        problem = "the renderer cannot draw a figure of " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    RasterTextPainter text;
    DrawStyle style;
    style.scale = scale;
    // Without a working text painter the figure is still written, only without its texts.
    style.painter = text.ok() ? text.painter() : [](const char*, int) {};
    drawScene(scene, width, height, style);
    glFinish();
    return writePng(stream, width, height, frame.readRgb());
}

} // namespace

// Compares with figureEnding, so the endings are spelled in one place. The unknown format is not
// among the candidates, so its "" cannot match a path without an ending.
FigureFormat figureFormatOf(const std::string& path)
{
    const std::string ending = lowerEnding(path);
    for (FigureFormat format : {FigureFormat::png, FigureFormat::svg, FigureFormat::pdf, FigureFormat::eps})
        if (ending == figureEnding(format))
            return format;
    return FigureFormat::unknown;
}

std::string figureEnding(FigureFormat format)
{
    switch (format) {
    case FigureFormat::png: return "png";
    case FigureFormat::svg: return "svg";
    case FigureFormat::pdf: return "pdf";
    case FigureFormat::eps: return "eps";
    default: return "";
    }
}

// The fixed limit is tested before the context is asked. It also bounds the memory: 8192 x 8192
// pixels of 3 bytes are 201,326,592 bytes, which still fits an int.
bool figureFits(int width, int height)
{
    return width >= 1 && height >= 1 && width <= maxFigureSide && height <= maxFigureSide &&
           OffscreenFrame::fits(width, height);
}

FileReport writeFigure(const Scene& scene, const std::string& path, FigureFormat format, int width, int height,
                       float scale)
{
    if (format == FigureFormat::unknown)
        return refused("not a figure ending (.png, .svg, .pdf or .eps)");
    if (!scene.space || !scene.view || scene.space->dimension() == 0)
        return refused("there is no model to draw");
    if (!figureFits(width, height))
        return refused("the renderer cannot draw a figure of " + std::to_string(width) + "x" + std::to_string(height));
    std::string problem;
    FileReport report = writeFileSafely(path, [&](FILE* stream) {
        if (format == FigureFormat::png)
            return writeRaster(stream, scene, width, height, scale, problem);
        // Feedback needs no pixels; a framebuffer of one keeps a context without a window valid.
        OffscreenFrame frame(1, 1);
        return writeVector(stream, scene, format, width, height, scale);
    });
    // Only the raster route sets problem; otherwise the reason from writeFileSafely stands.
    if (!report.written && !problem.empty())
        report.reason = problem;
    return report;
}

FileReport writePngFile(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb)
{
    return writeFileSafely(path, [&](FILE* stream) { return writePng(stream, width, height, rgb); });
}

} // namespace vorlakine
