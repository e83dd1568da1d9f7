#ifndef VORLAKINE_TESTS_MODEL_DRAWPROBE_H
#define VORLAKINE_TESTS_MODEL_DRAWPROBE_H

#include <FL/Fl_Gl_Window.H>

#include <array>
#include <string>
#include <vector>

#include "model/GLContainer.h"

namespace vorlakine {

// The fixed-function state a view sets up before it draws a container.
struct ViewState {
    bool perspective = true;  // gluPerspective(60, ...) as a 3-D view, else the box -1 ... 1
    bool depth = true;
    bool blend = true;
    bool lighting = false;
    std::array<double, 16> modelview{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 4> background{0.5f, 0.5f, 0.5f, 1.0f};
};

struct Pixel {
    int r, g, b;
    bool near(int red, int green, int blue, int tolerance = 8) const;
};

// A real toolkit OpenGL window that draws containers and reads back what it drew.
class DrawProbe : public Fl_Gl_Window {
public:
    static constexpr int size = 200;

    DrawProbe();
    // Draws the containers in order, once, and keeps the pixels of the back buffer.
    void render(const std::vector<const GLContainer*>& containers, const ViewState& state);
    // Window coordinates, y from the bottom, as OpenGL counts them.
    Pixel at(int x, int y) const;
    // Where a homogeneous vertex lands in the last render; false when it is clipped by w.
    bool project(const double vertex[4], double& x, double& y) const;
    // Pixels that differ between two renders within a rectangle.
    int differences(const std::vector<unsigned char>& other, int x0, int y0, int x1, int y1) const;
    const std::vector<unsigned char>& pixels() const { return buffer; }
    // Writes the last render as a binary PPM, for a person to look at.
    void save(const std::string& path) const;

    void draw() override;

private:
    void applyState();

    std::vector<const GLContainer*> drawn;
    ViewState view;
    std::vector<unsigned char> buffer;
    double modelview[16] = {}, projection[16] = {};
    int viewport[4] = {};
};

}  // namespace vorlakine

#endif
