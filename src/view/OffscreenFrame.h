#pragma once
// A framebuffer of its own in the current OpenGL context, for figures larger than the
// window or drawn without one: colour and depth, as the view's own (the drawing clears the
// stencil buffer but never tests it).

#include <vector>

namespace vorlakine {

class OffscreenFrame {
public:
    // Binds a new framebuffer of width x height pixels for drawing; see ok().
    OffscreenFrame(int width, int height);
    // Binds again the framebuffer that was bound before.
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool ok() const { return complete; }
    // The colour of every pixel, RGB, bottom row first, rows tightly packed.
    std::vector<unsigned char> readRgb() const;

    // Whether the current context can draw a frame of this size.
    static bool fits(int width, int height);

private:
    int width, height;
    unsigned framebuffer = 0;
    unsigned renderbuffers[2] = {0, 0};
    int previous = 0;
    bool complete = false;
};

// The colour buffer that is drawn to, RGB, bottom row first, rows tightly packed.
std::vector<unsigned char> readDrawnRgb(int width, int height, bool backBuffer);

} // namespace vorlakine
