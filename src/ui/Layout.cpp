#include "ui/Layout.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace vorlakine {
namespace layout {

namespace {

// What a window manager usually adds: a title bar above and thin borders round the rest.
constexpr int frameWidth = 10;
constexpr int frameHeight = 40;

} // namespace

Room screenRoom(int x, int y)
{
    fl_open_display();
    int X = 0, Y = 0, W = 0, H = 0;
    Fl::screen_work_area(X, Y, W, H, x, y);
    return Room{W - frameWidth, H - frameHeight};
}

int rowsRoom(const Room& room)
{
    return room.h / 2;
}

int columnsRoom(const Room& room)
{
    return room.w / 2;
}

} // namespace layout
} // namespace vorlakine
