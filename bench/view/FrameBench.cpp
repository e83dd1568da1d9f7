// One frame of the view for a large model, against a bare OpenGL draw of the same
// client arrays in the same window and context; and one drag step, against a bare
// reload of the modelview matrix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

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
    BenchView() : Feel(0, 0, 500, 500) {}
    void draw() override
    {
        if (bare)
            drawBare();
        else
            Feel::draw();
        glFinish();
    }
    bool bare = false;

private:
    void drawBare()
    {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const GLContainer& c = getSpace().getContainer();
        const int copies = c.getCopies();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(4, GL_DOUBLE, 0, c.faceVertices(2));
        glColorPointer(4, GL_DOUBLE, 0, c.faceColors(2));
        glDrawArrays(GL_TRIANGLES, 0, 3 * copies * triangles);
        glDisable(GL_LIGHTING);
        glVertexPointer(4, GL_DOUBLE, 0, c.faceVertices(1));
        glColorPointer(4, GL_DOUBLE, 0, c.faceColors(1));
        glDrawArrays(GL_LINES, 0, 2 * copies * segments);
        glPointSize(5);
        glVertexPointer(4, GL_DOUBLE, 0, c.faceVertices(0));
        glColorPointer(4, GL_DOUBLE, 0, c.faceColors(0));
        glDrawArrays(GL_POINTS, 0, copies * dots);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glEnable(GL_LIGHTING);
    }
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
    return *instance;
}

void frame(benchmark::State& state, bool bare)
{
    BenchView& v = view();
    const GLContainer& c = v.getSpace().getContainer();
    if (c.faceList(2).size() < static_cast<size_t>(triangles) || c.faceList(1).size() < static_cast<size_t>(segments) ||
        c.faceList(0).size() < static_cast<size_t>(dots)) {
        state.SkipWithError("the model did not get its faces");
        return;
    }
    v.bare = bare;
    for (auto _ : state) {
        v.redraw();
        Fl::flush();
    }
    v.bare = false;
    state.counters["triangles"] = static_cast<double>(c.faceList(2).size());
}

void BM_FrameBareArrays(benchmark::State& state) { frame(state, true); }
void BM_FrameView(benchmark::State& state) { frame(state, false); }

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

BENCHMARK(BM_FrameBareArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepBareReload)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vorlakine
