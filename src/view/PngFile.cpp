/*
 * Converts between raw 8-bit pixels and PNG through libpng's simplified interface, where one
 * png_image carries the size, format and state of a single call. Failure is reported by false or
 * an empty vector.
 */
#include "view/PngFile.h"

#include <cstring>

#include <png.h>

namespace vorlakine {

bool writePng(FILE* stream, int width, int height, const std::vector<unsigned char>& rgbBottomUp)
{
    // The size must match exactly, since libpng gets only a pointer: 2 x 2 pixels need 12 bytes.
    if (width <= 0 || height <= 0 ||
        rgbBottomUp.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A negative stride walks the rows from the last one given: OpenGL's bottom row is last.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    const int done = png_image_write_to_stdio(&image, stream, 0, rgbBottomUp.data(), stride, nullptr);
    png_image_free(&image);
    return done != 0;
}

std::vector<unsigned char> readPngRgba(const unsigned char* bytes, std::size_t size, int& width, int& height)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> pixels;
    if (!png_image_begin_read_from_memory(&image, bytes, size))
        return pixels;
    // The format must be chosen before PNG_IMAGE_SIZE, which computes from it: 3 x 2 RGBA pixels
    // give 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        pixels.clear();
        return pixels;
    }
    // Reached only after a full decode; on failure the caller's width and height keep their
    // values.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

} // namespace vorlakine
