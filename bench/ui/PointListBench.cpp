// The point list of a model of a million rows (half a million points, half a million faces):
// a search per key against a bare search of the same names held as strings (and the same
// search typed into the window, with the table following it); building the
// rows against a bare copy of the names into strings; and a frame of the list window with a
// million rows against the same window listing thirty, which is what a table drawing only its
// visible rows must match.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Table_Row.H>

#include "io/SaveModel.h"
#include "model/Space.h"
#include "ui/Look.h"
#include "ui/ModelRows.h"
#include "ui/PointListDialog.h"
#include "view/Feel.h"

namespace vorlakine {
namespace {

constexpr int pointsCount = 500000;
constexpr int smallCount = 15;

Space modelOf(int points)
{
    const CharsVector chars(std::vector<int>{0, 1, 1});
    Space space(chars, Color(0, 0, 0, 255));
    space.reservePointRoom(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        PointName name("A", i);
        space.addPoint(Point(chars, RealVector({1.0, 0.001 * (i % 1000), 0.001 * (i / 1000), -2.0})), false,
                       Color(), name);
    }
    for (int i = 0; i < points; ++i)
        space.addFace(FaceName(std::vector<PointName>{PointName("A", i), PointName("A", (i + 1) % points)}),
                      Color(200, 80, 40, 255));
    return space;
}

const Space& bigModel()
{
    static const Space model = modelOf(pointsCount);
    return model;
}

// The names as a plain program would keep them: one string a row.
const std::vector<std::string>& bareNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const ModelRows rows(bigModel());
        for (ModelRows::Row r = 0; r < rows.size(); ++r)
            out.emplace_back(rows.name(r));
        return out;
    }();
    return names;
}

void BM_BareSearch(benchmark::State& state)
{
    const std::vector<std::string>& names = bareNames();
    for (auto _ : state) {
        std::vector<std::uint32_t> found;
        for (std::uint32_t r = 0; r < names.size(); ++r)
            if (names[r].find("A4711") != std::string::npos)
                found.push_back(r);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = static_cast<double>(names.size());
}

void BM_ListSearch(benchmark::State& state)
{
    const ModelRows rows(bigModel());
    std::size_t kept = 0;
    for (auto _ : state) {
        const std::vector<ModelRows::Row> found = rows.search("a4711");
        kept = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["kept"] = static_cast<double>(kept);
}

void BM_BareNamesCopy(benchmark::State& state)
{
    const GLContainer& store = bigModel().getContainer();
    for (auto _ : state) {
        std::vector<std::string> names;
        names.reserve(store.pointCount() + store.faceCount());
        store.forEachPoint([&](const PointName& name, const double*) { names.push_back(name.toString()); });
        store.forEachFace([&](const FaceCorners& corners, const Color&) {
            std::string text;
            for (std::size_t i = 0; i < corners.size(); ++i)
                text += (i > 0 ? " " : "") + corners[i].toString();
            names.push_back(std::move(text));
        });
        benchmark::DoNotOptimize(names.data());
    }
}

void BM_ListRowsBuild(benchmark::State& state)
{
    for (auto _ : state) {
        const ModelRows rows(bigModel());
        benchmark::DoNotOptimize(&rows);
    }
}

// A main window of the model and its list, shown; the model read from a file as the program
// reads it.
struct ListWindow {
    std::unique_ptr<Look> main;
    Feel* view = nullptr;
    PointListDialog* list = nullptr;

    explicit ListWindow(const Space& model)
    {
        main.reset(new Look(nullptr, 400, 300, "bench", false));
        view = new Feel(0, 0, 400, 300);
        main->end();
        main->user_data(view);
        main->show();
        view->show();
        const std::string path = "/tmp/vorlakine-point-list-bench-" + std::to_string(model.getContainer().pointCount()) + ".vknp";
        saveModel(model, path, true);
        view->load(path);
        std::remove(path.c_str());
        list = new PointListDialog(main.get());
        list->wait_for_expose();
        Fl::flush();
    }
};

void frame(benchmark::State& state, const Space& model)
{
    static std::vector<std::unique_ptr<ListWindow>> windows;
    windows.emplace_back(new ListWindow(model));
    ListWindow& window = *windows.back();
    for (auto _ : state) {
        window.list->getTable()->redraw();
        Fl::flush();
    }
    state.counters["rows"] = window.list->getTable()->rows();
    window.main->hide();
    Fl::flush();
}

void BM_BareListFrameOfThirtyRows(benchmark::State& state)
{
    static const Space small = modelOf(smallCount);
    frame(state, small);
}

void BM_ListFrameOfAMillionRows(benchmark::State& state)
{
    frame(state, bigModel());
}

void BM_ListFrameAtTheEnd(benchmark::State& state)
{
    static std::unique_ptr<ListWindow> window;
    window.reset(new ListWindow(bigModel()));
    Fl_Table_Row* table = window->list->getTable();
    for (auto _ : state) {
        table->row_position(table->rows() - 1);
        table->redraw();
        Fl::flush();
        table->row_position(0);
    }
    window->main->hide();
    Fl::flush();
}

// A key in the search field of the window: the search and the table following it, alternating
// between a narrow search and every row.
void BM_ListSearchInTheWindow(benchmark::State& state)
{
    static std::unique_ptr<ListWindow> window;
    window.reset(new ListWindow(bigModel()));
    bool narrow = true;
    for (auto _ : state) {
        window->list->search(narrow ? "a4711" : "");
        narrow = !narrow;
    }
    window->main->hide();
    Fl::flush();
}

BENCHMARK(BM_BareSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSearchInTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNamesCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRowsBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListFrameOfThirtyRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFrameOfAMillionRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFrameAtTheEnd)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vorlakine
