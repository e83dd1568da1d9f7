/*
 * Draws names at the current raster position in two ways. RasterTextPainter loads a font once, and
 * each paint turns the text into a coverage map with rasterise, thresholds it to one bit per pixel
 * and hands it to glBitmap; without a font it draws nothing. vectorTextPainter passes the string
 * on to gl2ps instead. Both need a current context with the raster position already set. The
 * define must precede the GL headers, so that they declare glWindowPos3f.
 */
#define GL_GLEXT_PROTOTYPES
#include "view/TextPainters.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <FL/gl.h>
#include <gl2ps.h>

namespace vorlakine {

// Each handle stays null until its loading step succeeds; ok() and the destructor rely on that.
struct RasterTextPainter::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

std::string RasterTextPainter::fontPath()
{
    static const char* const candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                             "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                             "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    for (const char* candidate : candidates)
        if (access(candidate, R_OK) == 0)
            return candidate;
    return "";
}

RasterTextPainter::RasterTextPainter() : font(new Font)
{
    const std::string path = fontPath();
    if (path.empty() || FT_Init_FreeType(&font->library) != 0)
        return;
    if (FT_New_Face(font->library, path.c_str(), 0, &font->face) != 0)
        font->face = nullptr;
}

// The face goes first, because FT_Done_FreeType also destroys the faces still open in the library.
// The destructor has to be defined where Font is complete, as unique_ptr deletes it here.
RasterTextPainter::~RasterTextPainter()
{
    if (font->face)
        FT_Done_Face(font->face);
    if (font->library)
        FT_Done_FreeType(font->library);
}

bool RasterTextPainter::ok() const { return font->face != nullptr; }

namespace {

// One line of text as a bitmap of coverage bytes, bottom row first, and where its baseline is.
struct Line {
    // descent is the number of pixel rows below the baseline, counted positive.
    int width = 0, height = 0, descent = 0;
    std::vector<unsigned char> coverage;
};

// Works in two passes: the first adds up the advances to size the bitmap, the second renders into
// it. The caller must have set the pixel size on the face. Each byte is one character code, and
// the cast keeps bytes from 0x80 up from turning negative. FreeType metrics are in 64ths of a
// pixel, so an advance of 640 moves the pen 10 pixels.
Line rasterise(FT_Face face, const char* text)
{
    Line line;
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    line.descent = static_cast<int>(-(face->size->metrics.descender >> 6));
    line.height = ascent + line.descent;
    for (const char* c = text; *c; ++c)
        if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_DEFAULT) == 0)
            line.width += static_cast<int>(face->glyph->advance.x >> 6);
    // Empty text ends here with no coverage, which paint takes as nothing to draw.
    if (line.width <= 0 || line.height <= 0)
        return line;
    line.coverage.assign(static_cast<std::size_t>(line.width) * line.height, 0);
    int penX = 0;
    for (const char* c = text; *c; ++c) {
        if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // Rows counted from the top of the line, then stored bottom first.
            const int y = ascent - glyph->bitmap_top + static_cast<int>(row);
            // A glyph may reach beyond the line's box, for instance left of the pen; those pixels
            // are cut off rather than written outside the buffer.
            if (y < 0 || y >= line.height)
                continue;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = penX + glyph->bitmap_left + static_cast<int>(column);
                if (x < 0 || x >= line.width)
                    continue;
                // With ascent 15, descent 4 and bitmap_top 11, a glyph's top row has y = 4 and is
                // stored in row 19 - 1 - 4 = 14. The maximum keeps an overlapping neighbour's
                // empty pixels from erasing earlier ones.
                unsigned char& cell =
                    line.coverage[static_cast<std::size_t>(line.height - 1 - y) * line.width + x];
                cell = std::max(cell, bitmap.buffer[row * bitmap.pitch + column]);
            }
        }
        penX += static_cast<int>(glyph->advance.x >> 6);
    }
    return line;
}

} // namespace

void RasterTextPainter::paint(const char* text, int fontSize) const
{
    if (!ok() || !text || fontSize <= 0 || FT_Set_Pixel_Sizes(font->face, 0, static_cast<FT_UInt>(fontSize)) != 0)
        return;
    const Line line = rasterise(font->face, text);
    if (line.coverage.empty())
        return;
    // Half covered or more is drawn: the toolkit's screen text is not smoothed either.
    const int rowBytes = (line.width + 7) / 8;
    // Rows are padded to whole bytes, leftmost pixel in the highest bit: a width of 10 takes 2
    // bytes, and x = 9 sets 0x40 in the second.
    std::vector<GLubyte> bits(static_cast<std::size_t>(rowBytes) * line.height, 0);
    for (int y = 0; y < line.height; ++y)
        for (int x = 0; x < line.width; ++x)
            if (line.coverage[static_cast<std::size_t>(y) * line.width + x] >= 128)
                bits[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
    // The rows are packed to the byte, while the default alignment of 4 would make OpenGL read
    // past them. The push and pop give the caller its own unpack settings back.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    // The origin lies descent rows up, so the baseline meets the raster position; the zero move
    // leaves that position unchanged.
    glBitmap(line.width, line.height, 0.0f, static_cast<GLfloat>(line.descent), 0.0f, 0.0f, bits.data());
    glPopClientAttrib();
}

LabelPainter RasterTextPainter::painter() const
{
    return [this](const char* text, int fontSize) { paint(text, fontSize); };
}

LabelPainter vectorTextPainter()
{
    return [](const char* text, int fontSize) {
        // Names are drawn over the faces on the screen (no depth test); in the sorted vector
        // output the text keeps its place only at the front of the depth range.
        GLfloat position[4];
        // The position comes back in window coordinates, so glWindowPos3f can set the same x and y
        // again and change only the depth.
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        glWindowPos3f(position[0], position[1], 0.0f);
        gl2psText(text, "Helvetica", static_cast<GLshort>(fontSize));
    };
}

} // namespace vorlakine
