#pragma once
// Reading figures back as a person's tools would: PNG files through libpng, vector files
// rasterised by programs of their own (rsvg-convert, pdftoppm).

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/Color.h"

namespace vorlakine {
namespace testing {

// The pixels of an image, RGB, top row first.
struct Raster {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool read(const std::string& path)
    {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str()))
            return false;
        image.format = PNG_FORMAT_RGB;
        rgb.assign(PNG_IMAGE_SIZE(image), 0);
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        const bool done = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
        png_image_free(&image);
        return done;
    }
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
    bool near(int x, int y, const Color& c, int tolerance) const
    {
        const unsigned char* p = at(x, y);
        return std::abs(p[0] - c.red()) <= tolerance && std::abs(p[1] - c.green()) <= tolerance &&
               std::abs(p[2] - c.blue()) <= tolerance;
    }
    // How many pixels are within the tolerance of the colour.
    int count(const Color& c, int tolerance) const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += near(x, y, c, tolerance) ? 1 : 0;
        return n;
    }
};

// Intersection over union of the pixels that differ from the background in two images of
// one size: 1 when both cover the same pixels.
inline double coverOverlap(const Raster& a, const Raster& b, const Color& background, int tolerance)
{
    if (a.width != b.width || a.height != b.height)
        return 0;
    long both = 0, either = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const bool inA = !a.near(x, y, background, tolerance);
            const bool inB = !b.near(x, y, background, tolerance);
            both += inA && inB;
            either += inA || inB;
        }
    return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace testing
} // namespace vorlakine
