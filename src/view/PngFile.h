#pragma once
// PNG encoding of a frame read back from OpenGL, through libpng.

#include <cstddef>
#include <cstdio>
#include <vector>

namespace vorlakine {

// Writes width x height RGB pixels, given bottom row first as OpenGL reads them, as a PNG
// (top row first); false when the stream refused the bytes.
bool writePng(FILE* stream, int width, int height, const std::vector<unsigned char>& rgbBottomUp);

// Decodes a PNG held in memory into RGBA pixels, top row first; empty for bytes that are no
// PNG. width and height are set for a decoded image.
std::vector<unsigned char> readPngRgba(const unsigned char* bytes, std::size_t size, int& width, int& height);

} // namespace vorlakine
