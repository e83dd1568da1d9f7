/*
 * Draws containers in a small FLTK window under a chosen OpenGL state and keeps the resulting
 * pixels and matrices for tests to examine. render() stores its arguments and flushes, which makes
 * FLTK call draw(); that sets the state, draws the containers and copies the back buffer into
 * memory. The query methods work on this copy, so they describe the last draw and need a render()
 * first. The containers are held by pointer and must outlive any later redraw.
 */
#include "DrawProbe.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vorlakine {

bool Pixel::near(int red, int green, int blue, int tolerance) const {
    return std::abs(r - red) <= tolerance && std::abs(g - green) <= tolerance && std::abs(b - blue) <= tolerance;
}

DrawProbe::DrawProbe() : Fl_Gl_Window(0, 0, size, size, "probe") {
    mode(FL_RGB | FL_ALPHA | FL_DOUBLE | FL_DEPTH);
    // A new window is the current FLTK group; without end(), widgets made later would become its
    // children.
    end();
    show();
    wait_for_expose();
    Fl::flush();
}

void DrawProbe::render(const std::vector<const GLContainer*>& containers, const ViewState& state) {
    drawn = containers;
    view = state;
    // Marks the window as damaged, since flush() passes over windows with nothing to redraw.
    redraw();
    Fl::flush();
}

// The context keeps its state from one draw to the next, so each option is set in both directions:
// an unlit render after a lit one has to switch lighting off.
void DrawProbe::applyState() {
    glViewport(0, 0, w(), h());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (view.perspective)
        gluPerspective(60, static_cast<double>(w()) / h(), 0.01, 100);
    else
        glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(view.modelview.data());
    glShadeModel(GL_SMOOTH);
    if (view.depth) {
        glEnable(GL_DEPTH_TEST);
        // Lets a later fragment at equal depth pass, so of two shapes in one plane the one drawn
        // later shows.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (view.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (view.lighting) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        // Chosen before the enable, because from then on the material follows the current colour
        // under the mode in force.
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    } else {
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
    }
    glLineWidth(2);
    glClearColor(view.background[0], view.background[1], view.background[2], view.background[3]);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Read back before any container draws, so project() uses the view's own matrices even if a
    // container changes them.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
}

void DrawProbe::draw() {
    applyState();
    for (const GLContainer* c : drawn) c->draw();
    glFinish();
    buffer.assign(static_cast<std::size_t>(w()) * static_cast<std::size_t>(h()) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // FLTK swaps the buffers after draw() returns, and the back buffer's contents are undefined
    // from then on.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w(), h(), GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
}

Pixel DrawProbe::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w() || y >= h() || buffer.empty()) return Pixel{-1, -1, -1};
    // Rows run from the bottom with four bytes a pixel: in a window 200 wide, (3, 2) begins at
    // byte (2 * 200 + 3) * 4 = 1612.
    const unsigned char* p = &buffer[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w()) + static_cast<std::size_t>(x)) * 4];
    return Pixel{p[0], p[1], p[2]};
}

// Repeats OpenGL's path from vertex to window. The matrices are stored by columns, so row i,
// column j is at i + 4 * j. After the division, -1 ... 1 is spread over the viewport: 0 lands at
// 100 when it is 200 wide.
bool DrawProbe::project(const double vertex[4], double& x, double& y) const {
    double eye[4], clip[4];
    for (int i = 0; i < 4; ++i) {
        eye[i] = 0;
        for (int j = 0; j < 4; ++j) eye[i] += modelview[i + 4 * j] * vertex[j];
    }
    for (int i = 0; i < 4; ++i) {
        clip[i] = 0;
        for (int j = 0; j < 4; ++j) clip[i] += projection[i + 4 * j] * eye[j];
    }
    if (clip[3] <= 0) return false;
    x = viewport[0] + (clip[0] / clip[3] + 1) / 2 * viewport[2];
    y = viewport[1] + (clip[1] / clip[3] + 1) / 2 * viewport[3];
    return true;
}

// The rectangle is cut to the window and excludes x1 and y1. Alpha is not compared. If other is
// too short for a pixel the result is -1, whatever was counted before.
int DrawProbe::differences(const std::vector<unsigned char>& other, int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(h(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w(), x1); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w()) + static_cast<std::size_t>(x)) * 4;
            if (other.size() <= i + 2) return -1;
            if (buffer[i] != other[i] || buffer[i + 1] != other[i + 1] || buffer[i + 2] != other[i + 2]) ++count;
        }
    return count;
}

void DrawProbe::save(const std::string& path) const {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::fprintf(out, "P6\n%d %d\n255\n", w(), h());
    // A PPM starts with the top row while the buffer starts with the bottom one, hence the
    // downward loop.
    for (int y = h() - 1; y >= 0; --y)
        for (int x = 0; x < w(); ++x) {
            const Pixel p = at(x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(p.r), static_cast<unsigned char>(p.g),
                                          static_cast<unsigned char>(p.b)};
            std::fwrite(rgb, 1, 3, out);
        }
    std::fclose(out);
}

}  // namespace vorlakine
