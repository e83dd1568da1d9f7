/*
 * Turns a chosen file name into a figure path and writes the view to it. exportView picks the
 * format from the ending, refuses before touching the context if there is nothing to draw, and
 * then either reads back the view's own frame or has writeFigure draw the scene.
 */
#include "view/ViewExport.h"

#include <FL/gl.h>

#include "view/Feel.h"
#include "view/Figure.h"
#include "view/OffscreenFrame.h"

namespace vorlakine {

std::string exportPath(const std::string& chosenPath, int filterIndex)
{
    if (figureFormatOf(chosenPath) != FigureFormat::unknown)
        return chosenPath;
    static const FigureFormat byFilter[] = {FigureFormat::png, FigureFormat::svg, FigureFormat::pdf,
                                            FigureFormat::eps};
    // Index 0 and any index outside the table give PNG.
    const FigureFormat format = filterIndex >= 1 && filterIndex <= 3 ? byFilter[filterIndex] : FigureFormat::png;
    return chosenPath + "." + figureEnding(format);
}

FileReport exportView(Feel& view, const std::string& path, int scale)
{
    FileReport report;
    const FigureFormat format = figureFormatOf(path);
    if (format == FigureFormat::unknown) {
        report.reason = "not a figure ending (.png, .svg, .pdf or .eps)";
        return report;
    }
    if (view.getSpace().dimension() == 0 || !view.shown()) {
        report.reason = "there is no model shown";
        return report;
    }
    // Both branches draw in the view's context, so it must be current first.
    view.make_current();
    if (format == FigureFormat::png && scale == 1) {
        // The frame the screen shows, drawn again into the back buffer and read before any swap.
        view.draw();
        glFinish();
        report = writePngFile(path, view.w(), view.h(), readDrawnRgb(view.w(), view.h(), true));
    } else {
        // Only a PNG is enlarged: an 800 x 600 view at scale 2 becomes 1600 x 1200 with factor 2,
        // while vector formats ignore scale.
        const int factor = format == FigureFormat::png ? scale : 1;
        report = writeFigure(view.scene(), path, format, view.w() * factor, view.h() * factor,
                             static_cast<float>(factor));
    }
    view.redraw();
    return report;
}

} // namespace vorlakine
