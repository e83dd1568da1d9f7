#pragma once
// PNG encoding of a frame read back from OpenGL, through libpng.

#include <cstdio>
#include <vector>

namespace vorlakine {

// Writes width x height RGB pixels, given bottom row first as OpenGL reads them, as a PNG
// (top row first); false when the stream refused the bytes.
bool writePng(FILE* stream, int width, int height, const std::vector<unsigned char>& rgbBottomUp);

} // namespace vorlakine
