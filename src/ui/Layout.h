#pragma once
// The measures every window is built from, and the room a window has on its screen.

namespace vorlakine {
namespace layout {

// Between a window's edge and its widgets, and between neighbouring widgets.
constexpr int margin = 5;
// Buttons, inputs and choices.
constexpr int buttonHeight = 30;
constexpr int narrowWidth = 120;
constexpr int wideWidth = 245;

// The largest window that fits the screen a window is on, its frame included.
struct Room {
    int w;
    int h;
};
// The work area of the screen that holds the point (x, y), less the frame a window
// manager puts round a window.
Room screenRoom(int x = 0, int y = 0);

// The part of a window's room one content area may take, so that the rest of its
// dialog still fits beside or below it.
int rowsRoom(const Room& room);
int columnsRoom(const Room& room);

} // namespace layout
} // namespace vorlakine
