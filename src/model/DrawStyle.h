#ifndef VORLAKINE_MODEL_DRAWSTYLE_H
#define VORLAKINE_MODEL_DRAWSTYLE_H

#include <functional>

namespace vorlakine {

// Draws a point's name at the current raster position, which is valid when it is called. The
// screen draws with the toolkit; a figure puts its own text writer in.
using LabelPainter = std::function<void(const char* text, int fontSize)>;

// How a model is drawn: the screen's sizes and text, or those of a figure. Marker and dot
// sizes, line widths and the font size are multiplied by scale, so that a figure drawn at
// twice the size looks the same.
struct DrawStyle {
    float scale = 1;
    LabelPainter painter;  // empty: the toolkit's gl_draw
};

}  // namespace vorlakine

#endif
