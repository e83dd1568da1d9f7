// Figures of a model of 10^5 triangles, drawn headless (EGL) as the companion draws them:
// a PNG against one frame of the same scene plus the PNG encoding of the same pixels, and an
// SVG against gl2ps's own output of the same triangles drawn bare from plain arrays.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <FL/gl.h>
#include <gl2ps.h>

#include "geometry/Point.h"
#include "model/GLContainer.h"
#include "model/Space.h"
#include "view/Figure.h"
#include "view/HeadlessContext.h"
#include "view/OffscreenFrame.h"
#include "view/PngFile.h"
#include "view/Scene.h"
#include "view/ViewState.h"

namespace vorlakine {
namespace {

// Shared by the model, the bare arrays and the per-triangle counters, so the figures stay
// comparable only while they all use this one count.
constexpr int triangles = 100000;
constexpr int side = 500;
constexpr int columns = 400;  // grid points per row

// The model, the bare arrays of its triangles (built beside it from the same coordinates),
// and a headless context to draw both in.
struct Bench {
    // Declared first, so it is constructed before the other members and destroyed after them.
    HeadlessContext context;
    Space space;
    ViewState view;
    std::vector<double> vertices, colors;
    std::string directory;

    // Builds one grid of points and cuts its cells into triangles, adding each triangle to the
    // space and to the bare arrays in the same pass, so both hold the same corners and colours in
    // the same order.
    Bench()
    {
        const int signature[3] = {0, 1, 1};
        const CharsVector chars(3, signature);
        space = Space(chars, Color(0, 0, 0, 255));
        std::vector<std::array<double, 4>> grid;
        // A row of cells gives 2 * 399 = 798 triangles, and 100000 / 798 rounds down to 125. The 2
        // adds the partly used row of cells and the closing row of points: 127 rows of points
        // bound 126 rows of cells, room for 100548 triangles.
        const int rows = triangles / (2 * (columns - 1)) + 2;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const double x = -1.2 + 2.4 * c / (columns - 1), y = -1.2 + 2.4 * r / (rows - 1);
                const std::array<double, 4> coords = {1, x, y, -2.5 + 0.3 * std::sin(3 * x) * std::cos(2 * y)};
                // The number is the point's index in grid, taken before the push below; the faces
                // rely on this when they name corners by index.
                PointName name("A", static_cast<int>(grid.size()));
                space.addPoint(Point(chars, RealVector(4, coords.data())), false, Color(), name);
                grid.push_back(coords);
            }
        int made = 0;
        for (int r = 0; made < triangles; ++r)
            for (int c = 0; c + 1 < columns && made < triangles; ++c) {
                // Points were stored row by row, so a + 1 is the right neighbour and a + columns
                // the point in the next row. For r = 1, c = 2 the cell has corners 402, 403, 802
                // and 803.
                const int a = r * columns + c;
                for (const std::array<int, 3>& t : {std::array<int, 3>{a, a + 1, a + columns},
                                                    std::array<int, 3>{a + 1, a + columns + 1, a + columns}}) {
                    // The loop conditions are tested once per cell of two triangles, so an odd
                    // count has to stop here, between the two.
                    if (made == triangles)
                        break;
                    // Red cycles through 40 to 239, which stays within a byte and gives
                    // neighbouring triangles different colours.
                    const Color color(40 + (made % 200), 120, 200, 255);
                    space.addFace(FaceName(std::vector<PointName>{PointName("A", t[0]), PointName("A", t[1]), PointName("A", t[2])}), color);
                    for (int corner : t) {
                        // OpenGL takes (x1, x2, x3, x0).
                        const std::array<double, 4>& p = grid[static_cast<std::size_t>(corner)];
                        vertices.insert(vertices.end(), {p[1], p[2], p[3], p[0]});
                        colors.insert(colors.end(), {color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0, 1.0});
                    }
                    ++made;
                }
            }
        view = ViewState(chars);
        GLContainer::setShowNames(false);
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal. On failure the files go straight into /tmp.
        char pattern[] = "/tmp/vorlakine-figure-bench-XXXXXX";
        directory = mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~Bench()
    {
        // rmdir removes only an empty directory, so the files go first. A benchmark that was
        // filtered out leaves no file, and the failed removal is ignored.
        for (const char* name : {"/figure.png", "/figure.svg", "/bare.svg", "/encoded.png"})
            std::remove((directory + name).c_str());
        rmdir(directory.c_str());
    }
    Scene scene() const { return Scene{&space, nullptr, &view}; }
    std::string file(const char* name) const { return directory + name; }
};

Bench& bench()
{
    // Built on the first call and shared by all benchmarks, then destroyed at program exit, which
    // removes the temporary files.
    static std::unique_ptr<Bench> instance(new Bench);
    return *instance;
}

long fileSize(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size;
}

// Also triggers the building of the model, so calling it first keeps that cost out of the timed
// loops. On false the run is already marked as skipped and the caller must return without entering
// its loop.
bool ready(benchmark::State& state)
{
    if (!bench().context.ok()) {
        state.SkipWithError(bench().context.problem().c_str());
        return false;
    }
    return true;
}

// One frame of the view's drawing into a framebuffer of the view's size.
void BM_ViewFrame(benchmark::State& state)
{
    if (!ready(state))
        return;
    OffscreenFrame frame(side, side);
    for (auto _ : state) {
        drawScene(bench().scene(), side, side);
        // Waits until the drawing is complete; otherwise the loop could time little more than the
        // queueing of commands.
        glFinish();
    }
}

// The PNG encoding and writing of the pixels of that frame.
void BM_PngEncodeFrame(benchmark::State& state)
{
    if (!ready(state))
        return;
    OffscreenFrame frame(side, side);
    // Drawn and read back once, before the loop, so that only opening, encoding, writing and
    // closing are timed.
    drawScene(bench().scene(), side, side);
    const std::vector<unsigned char> pixels = frame.readRgb();
    for (auto _ : state) {
        FILE* stream = std::fopen(bench().file("/encoded.png").c_str(), "wb");
        benchmark::DoNotOptimize(writePng(stream, side, side, pixels));
        std::fclose(stream);
    }
}

void BM_FigurePng(benchmark::State& state)
{
    if (!ready(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeFigure(bench().scene(), bench().file("/figure.png"), FigureFormat::png, side, side));
}

void BM_FigureSvg(benchmark::State& state)
{
    if (!ready(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeFigure(bench().scene(), bench().file("/figure.svg"), FigureFormat::svg, side, side));
    // Measured after the loop, so it is untimed and describes the file of the last iteration.
    const long bytes = fileSize(bench().file("/figure.svg"));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_triangle"] = static_cast<double>(bytes) / triangles;
    // The rate is triangles times iterations over time, and kInvert turns it into seconds per
    // triangle: 100000 triangles in 50 ms give 5e-7, which is 500 ns.
    state.counters["ns_per_triangle"] =
        benchmark::Counter(static_cast<double>(triangles), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

// gl2ps on the same triangles from plain arrays: the same projection and sort, no model.
void BM_BareGl2psSvg(benchmark::State& state)
{
    if (!ready(state))
        return;
    // gl2ps collects geometry through OpenGL's feedback mode and needs no pixels, so a single
    // pixel will do; the page size comes from viewport.
    OffscreenFrame frame(1, 1);
    const Bench& b = bench();
    GLint viewport[4] = {0, 0, side, side};
    for (auto _ : state) {
        FILE* stream = std::fopen(b.file("/bare.svg").c_str(), "wb");
        GLint result = GL2PS_OVERFLOW;
        // An overflow repeats the whole page with twice the buffer, and any other result ends the
        // loop. An unclipped triangle takes 2 + 3 * 7 = 23 feedback values, so 2.3 million fit in
        // the first 4194304.
        for (GLint buffer = 4 << 20; result == GL2PS_OVERFLOW; buffer *= 2) {
            // A repeated pass has to write from the start of the file, not after whatever the
            // failed one left.
            std::rewind(stream);
            gl2psBeginPage("bare", "bench", viewport, GL2PS_SVG, GL2PS_SIMPLE_SORT,
                           GL2PS_DRAW_BACKGROUND | GL2PS_SILENT | GL2PS_NO_PS3_SHADING, GL_RGBA, 0, nullptr, 0, 0, 0,
                           buffer, stream, "bare");
            setViewProjection(3, side, side);
            // Replaces whichever matrix is current, so it must come after setViewProjection() and
            // relies on the modelview matrix being selected by then.
            glLoadMatrixd(b.view.matrix());
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_COLOR_ARRAY);
            glVertexPointer(4, GL_DOUBLE, 0, b.vertices.data());
            glColorPointer(4, GL_DOUBLE, 0, b.colors.data());
            glDrawArrays(GL_TRIANGLES, 0, 3 * triangles);
            glDisableClientState(GL_COLOR_ARRAY);
            glDisableClientState(GL_VERTEX_ARRAY);
            // Leaves feedback mode, then sorts and writes the primitives, so this call belongs in
            // the measured time.
            result = gl2psEndPage();
        }
        std::fclose(stream);
    }
    // Read only after fclose, when buffered output has reached the file.
    const long bytes = fileSize(b.file("/bare.svg"));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_triangle"] = static_cast<double>(bytes) / triangles;
    state.counters["ns_per_triangle"] =
        benchmark::Counter(static_cast<double>(triangles), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

BENCHMARK(BM_ViewFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncodeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FigurePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGl2psSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FigureSvg)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vorlakine
