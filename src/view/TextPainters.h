#pragma once
// The text seam of figures: names drawn at the current raster position by FreeType into
// raster figures (there is no toolkit display to take fonts from), and handed to gl2ps as
// text for vector figures. On the screen the toolkit's gl_draw draws them (no painter).

#include <memory>
#include <string>

#include "model/DrawStyle.h"

namespace vorlakine {

// A font of DejaVu Sans (fonts-dejavu-core) rasterised by FreeType; names are drawn with
// glBitmap in the current raster colour, as the toolkit draws them on the screen.
class RasterTextPainter {
public:
    RasterTextPainter();
    ~RasterTextPainter();
    RasterTextPainter(const RasterTextPainter&) = delete;
    RasterTextPainter& operator=(const RasterTextPainter&) = delete;

    // False when no font could be loaded: then names are left out.
    bool ok() const;
    void paint(const char* text, int fontSize) const;
    // A painter that draws through this one (which must outlive it).
    LabelPainter painter() const;

    // The font file used, the first of the usual places that exists.
    static std::string fontPath();

private:
    struct Font;
    std::unique_ptr<Font> font;
};

// Names as text primitives of gl2ps, in front of everything, as the screen draws them.
LabelPainter vectorTextPainter();

} // namespace vorlakine
