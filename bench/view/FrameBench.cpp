// One frame of the view for a large model, against a bare OpenGL draw of the same client arrays
// in the same window and context, and against a bare draw of the same vertices and colours
// held as doubles (four per vertex and four per colour, as the store once kept them); and one
// drag step, against a bare reload of the modelview matrix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <FL/Fl.H>
#include <FL/gl.h>

#include "geometry/Point.h"
#include "model/GLContainer.h"
#include "view/Feel.h"

namespace vorlakine {
namespace {

constexpr int triangles = 100000;
constexpr int segments = 100000;
constexpr int dots = 10000;
constexpr int pointsCount = 30000;

// The same window and context for both: the bare draw replaces only what happens
// between the clear and the buffer swap.
class BenchView : public Feel {
public:
    enum Mode { View, BareArrays, BareDoubles };

    BenchView() : Feel(0, 0, 500, 500) {}
    void draw() override
    {
        if (mode == View)
            Feel::draw();
        else
            drawBare();
        glFinish();
    }
    // The store's arrays widened to doubles, once.
    void widen()
    {
        const GLContainer& c = getSpace().getContainer();
        for (int k = 0; k < 3; ++k) {
            const std::size_t n = c.faceSlots(k) * static_cast<std::size_t>((k + 1) * c.getCopies()) * 4;
            doubles[k].vertices.assign(c.faceVertices(k), c.faceVertices(k) + n);
            doubles[k].colors.resize(n);
            for (std::size_t i = 0; i < n; ++i)
                doubles[k].colors[i] = c.faceColors(k)[i] / 255.0;
        }
    }
    Mode mode = View;

private:
    struct Widened {
        std::vector<double> vertices, colors;
    };

    void drawList(GLenum primitive, int k)
    {
        const GLContainer& c = getSpace().getContainer();
        const GLsizei count = static_cast<GLsizei>(c.faceSlots(k)) * (k + 1) * c.getCopies();
        if (mode == BareDoubles) {
            glVertexPointer(4, GL_DOUBLE, 0, doubles[k].vertices.data());
            glColorPointer(4, GL_DOUBLE, 0, doubles[k].colors.data());
        } else {
            glVertexPointer(4, GL_FLOAT, 0, c.faceVertices(k));
            glColorPointer(4, GL_UNSIGNED_BYTE, 0, c.faceColors(k));
        }
        glDrawArrays(primitive, 0, count);
    }

    void drawBare()
    {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        drawList(GL_TRIANGLES, 2);
        glDisable(GL_LIGHTING);
        drawList(GL_LINES, 1);
        glPointSize(5);
        drawList(GL_POINTS, 0);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glEnable(GL_LIGHTING);
    }

    Widened doubles[3];
};

PointName nameOf(int i) { return PointName("A", i); }

// A Euclidean model in front of the eye: points on a grid at negative x3.
BenchView& view()
{
    static std::unique_ptr<BenchView> instance;
    if (instance)
        return *instance;
    instance.reset(new BenchView());
    instance->show();
    instance->wait_for_expose();
    Fl::flush();
    const int signature[3] = {0, 1, 1};
    const CharsVector chars(3, signature);
    instance->newSpace(chars, Color(0, 0, 0, 255));
    for (int i = 0; i < pointsCount; ++i) {
        const double coords[4] = {1, std::sin(i * 0.37) * 0.8, std::cos(i * 0.91) * 0.8, -2.0 - (i % 97) * 0.01};
        instance->addPoint(Point(chars, RealVector(4, coords)), false, Color(), nameOf(i));
    }
    auto face = [](std::initializer_list<int> corners) {
        std::vector<PointName> names;
        for (int i : corners)
            names.push_back(nameOf(i % pointsCount));
        return FaceName(names);
    };
    for (int t = 0; t < triangles; ++t)
        instance->addFace(face({t, t + 1 + t / pointsCount, t + 7 + t / pointsCount}), Color(200, 80, 40, 200));
    for (int s = 0; s < segments; ++s)
        instance->addFace(face({s, s + 3 + s / pointsCount + 20}), Color(40, 200, 80, 255));
    for (int d = 0; d < dots; ++d)
        instance->addFace(face({d * 3}), Color(255, 255, 255, 255));
    GLContainer::setShowNames(false);
    instance->widen();
    return *instance;
}

void frame(benchmark::State& state, BenchView::Mode mode)
{
    BenchView& v = view();
    const GLContainer& c = v.getSpace().getContainer();
    if (c.faceSlots(2) < static_cast<size_t>(triangles) || c.faceSlots(1) < static_cast<size_t>(segments) ||
        c.faceSlots(0) < static_cast<size_t>(dots)) {
        state.SkipWithError("the model did not get its faces");
        return;
    }
    v.mode = mode;
    for (auto _ : state) {
        v.redraw();
        Fl::flush();
    }
    v.mode = BenchView::View;
    state.counters["triangles"] = static_cast<double>(c.faceSlots(2));
}

void BM_FrameBareDoubles(benchmark::State& state) { frame(state, BenchView::BareDoubles); }
void BM_FrameBareArrays(benchmark::State& state) { frame(state, BenchView::BareArrays); }
void BM_FrameView(benchmark::State& state) { frame(state, BenchView::View); }

void BM_DragStepBareReload(benchmark::State& state)
{
    BenchView& v = view();
    const double* m = v.getStateMatrix();
    for (auto _ : state) {
        v.make_current();
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(m);
        benchmark::DoNotOptimize(m);
    }
}

void BM_DragStep(benchmark::State& state)
{
    BenchView& v = view();
    v.resetState();
    Fl::e_x = 250;
    Fl::e_y = 250;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_state = FL_BUTTON1;
    v.handle(FL_PUSH);
    int step = 0;
    for (auto _ : state) {
        ++step;
        v.dragElliptic(250 + (step & 1), 250 + ((step >> 1) & 1));
    }
    v.handle(FL_RELEASE);
    Fl::e_state = 0;
    v.resetState();
}

BENCHMARK(BM_FrameBareDoubles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBareArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepBareReload)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vorlakine
