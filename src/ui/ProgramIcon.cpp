#include "ui/ProgramIcon.h"

#include <cstddef>
#include <vector>

#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include "view/PngFile.h"

namespace vorlakine {

// The desktop entry's 48-pixel picture, built into the program from the packaging folder.
extern const unsigned char programIconPng[];
extern const std::size_t programIconPngSize;

bool installProgramIcon()
{
    // The toolkit copies the image; the pixels must live as long as the copy's source is read.
    static std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    pixels = readPngRgba(programIconPng, programIconPngSize, width, height);
    if (pixels.empty())
        return false;
    const Fl_RGB_Image icon(pixels.data(), width, height, 4);
    Fl_Window::default_icon(&icon);
    return true;
}

} // namespace vorlakine
