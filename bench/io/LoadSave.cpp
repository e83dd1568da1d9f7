// Load and save of models with 10^4 to 10^6 points and as many faces (segments and
// triangles), in both formats, each beside a bare baseline on the same file: reading the
// bytes and decoding the records into flat arrays (binary), parsing the same numbers with
// std::from_chars (text), and writing the same bytes with fwrite (saving).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "io/SaveModel.h"
#include "io/SpaceFile.h"
#include "model/Space.h"

using namespace vorlakine;

namespace {

std::string scratchPath(long points, bool binary) {
    return "/tmp/vorlakine-bench-" + std::to_string(getpid()) + "-" + std::to_string(points) +
           (binary ? ".vknp" : ".vkn");
}

struct Scratch {
    std::vector<std::string> paths;
    ~Scratch() {
        for (const std::string& p : paths) std::remove(p.c_str());
    }
} scratch;

// One model per size, built once: points in a 3-dimensional elliptic space, half the faces
// segments and half triangles.
Space& model(long points) {
    static std::map<long, std::unique_ptr<Space>> models;
    auto& slot = models[points];
    if (slot) return *slot;
    CharsVector chars(std::vector<int>{1, 1, 1});
    slot.reset(new Space(chars, Color(255, 255, 255, 255)));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-0.5, 0.5);
    std::vector<PointName> names;
    names.reserve(static_cast<std::size_t>(points));
    for (long i = 0; i < points; ++i) {
        PointName name;
        std::vector<double> coords = {1.0, coordinate(random), coordinate(random), coordinate(random)};
        slot->addPoint(Point(chars, RealVector(coords)), false, Color(), name);
        names.push_back(name);
    }
    for (long i = 0; i < points; ++i) {
        std::size_t a = static_cast<std::size_t>(i);
        std::vector<PointName> corners = {names[a], names[(a + 1) % names.size()]};
        if (i % 2 == 1) corners.push_back(names[(a + 2) % names.size()]);
        std::sort(corners.begin(), corners.end());
        slot->addFace(FaceName(corners), Color(0, 0, 255, 255));
    }
    return *slot;
}

const std::string& fileOf(long points, bool binary) {
    static std::map<std::pair<long, bool>, std::string> files;
    std::string& path = files[{points, binary}];
    if (path.empty()) {
        path = scratchPath(points, binary);
        scratch.paths.push_back(path);
        SpaceFile file(path);
        file.write(model(points), binary);
    }
    return path;
}

std::string readWhole(const std::string& path) {
    std::string bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) bytes.append(block, got);
    std::fclose(in);
    return bytes;
}

void setCounters(benchmark::State& state, const std::string& path) {
    long points = state.range(0);
    state.SetItemsProcessed(state.iterations() * points * 2);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(readWhole(path).size()));
}

// ---- loading ------------------------------------------------------------------------

void loadModel(benchmark::State& state, bool binary) {
    const std::string& path = fileOf(state.range(0), binary);
    for (auto _ : state) {
        Space space;
        SpaceFile file(path);
        file.read(space);
        file.close();
        benchmark::DoNotOptimize(space.dimension());
        state.PauseTiming();
        {
            Space dropped(std::move(space));
        }
        state.ResumeTiming();
    }
    setCounters(state, path);
}

void BM_LoadBinary(benchmark::State& state) { loadModel(state, true); }
void BM_LoadText(benchmark::State& state) { loadModel(state, false); }

// The point name at the start of text decoded as a flat pair: the letter group's index
// (bijective base 26) and the number; -1 for text that starts with no name. p moves past it.
std::int64_t decodeName(const char*& p, const char* end) {
    std::int64_t group = 0, groups = 0, number = 0, width = 1;
    const char* letters = p;
    for (; p < end && *p >= 'A' && *p <= 'Z'; ++p) {
        group = group * 26 + (*p - 'A');
        if (p > letters) groups += width;
        width *= 26;
    }
    const char* digits = p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) number = number * 10 + (*p - '0');
    if (letters == digits || digits == p || number > 0x7fffffff) {
        p = end;
        return -1;
    }
    return ((group + groups) << 32) | number;
}

// A binary model file decoded into flat arrays: names (letter group and number as one
// integer), coordinates, face corners and colours.
struct Decoded {
    int n = 0;
    std::vector<std::int64_t> names;
    std::vector<double> coords;
    std::vector<std::int64_t> corners;
    std::vector<std::size_t> faceEnds;
    std::vector<unsigned char> colors;
};

Decoded decode(const std::string& bytes) {
    Decoded d;
    std::size_t at = 10;
    std::memcpy(&d.n, bytes.data() + at, 4);
    at += 4 + static_cast<std::size_t>(d.n) + 4;
    while (bytes[at] != '|') {
        const std::size_t end = bytes.find('@', at);
        const char* name = bytes.data() + at;
        d.names.push_back(decodeName(name, bytes.data() + end));
        at = end + 1;
        for (int i = 0; i <= d.n; ++i, at += 8) {
            double x;
            std::memcpy(&x, bytes.data() + at, 8);
            d.coords.push_back(x);
        }
    }
    ++at;
    while (bytes[at] != '|') {
        const std::size_t end = bytes.find('@', at);
        // The names of a face follow each other without separators (A0A1A2).
        for (const char* name = bytes.data() + at; name < bytes.data() + end;)
            d.corners.push_back(decodeName(name, bytes.data() + end));
        d.faceEnds.push_back(d.corners.size());
        at = end + 1;
        d.colors.insert(d.colors.end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        at += 4;
    }
    return d;
}

// The bare binary baseline: the file's bytes decoded into flat arrays; no model.
void BM_BareBinaryDecode(benchmark::State& state) {
    const std::string& path = fileOf(state.range(0), true);
    for (auto _ : state) {
        Decoded d = decode(readWhole(path));
        benchmark::DoNotOptimize(d.names.data());
        benchmark::DoNotOptimize(d.coords.data());
        benchmark::DoNotOptimize(d.corners.data());
        benchmark::DoNotOptimize(d.colors.data());
    }
    setCounters(state, path);
}

// The bare decoding above with every corner's name resolved to its point through a hash
// table, as any loader must: the floor for the binary load.
void BM_BareDecodeResolve(benchmark::State& state) {
    const std::string& path = fileOf(state.range(0), true);
    for (auto _ : state) {
        Decoded d = decode(readWhole(path));
        std::unordered_map<std::int64_t, std::uint32_t> positions;
        positions.reserve(d.names.size());
        for (std::size_t p = 0; p < d.names.size(); ++p) positions.emplace(d.names[p], static_cast<std::uint32_t>(p));
        std::vector<std::uint32_t> corners(d.corners.size());
        for (std::size_t c = 0; c < d.corners.size(); ++c) {
            const auto found = positions.find(d.corners[c]);
            corners[c] = found == positions.end() ? 0xffffffffu : found->second;
        }
        benchmark::DoNotOptimize(corners.data());
        benchmark::DoNotOptimize(d.coords.data());
        benchmark::DoNotOptimize(d.colors.data());
    }
    setCounters(state, path);
}

// What the drawing arrays alone cost: the decoding above, then every point and face written
// into client arrays of doubles as the render store lays them out for this elliptic space
// (two copies of every vertex, one colour per vertex), with the corners found by number and
// the arrays allocated once at their final size. No names kept, no sign choices.
void BM_BareDecodeIntoArrays(benchmark::State& state) {
    const std::string& path = fileOf(state.range(0), true);
    for (auto _ : state) {
        Decoded d = decode(readWhole(path));
        const std::size_t points = d.names.size();
        const std::size_t stride = static_cast<std::size_t>(d.n) + 1;
        std::unique_ptr<double[]> pointVertices(new double[points * 8]);
        for (std::size_t p = 0; p < points; ++p) {
            const double* x = d.coords.data() + p * stride;
            double* out = pointVertices.get() + p * 8;
            const double vertex[4] = {x[1], x[2], x[3], x[0]};
            for (int i = 0; i < 4; ++i) out[i] = vertex[i], out[4 + i] = -vertex[i];
        }
        std::size_t slots[4] = {0, 0, 0, 0};
        for (std::size_t f = 0, first = 0; f < d.faceEnds.size(); first = d.faceEnds[f++]) {
            const std::size_t k = std::min<std::size_t>(d.faceEnds[f] - first, 3);
            slots[k] += 2 * k;
        }
        std::unique_ptr<double[]> vertices[4], colors[4];
        for (std::size_t k = 1; k <= 3; ++k) {
            vertices[k].reset(new double[slots[k] * 4 + 1]);
            colors[k].reset(new double[slots[k] * 4 + 1]);
            slots[k] = 0;
        }
        for (std::size_t f = 0, first = 0; f < d.faceEnds.size(); first = d.faceEnds[f++]) {
            const std::size_t k = std::min<std::size_t>(d.faceEnds[f] - first, 3);
            double color[4];
            for (int c = 0; c < 4; ++c) color[c] = d.colors[4 * f + static_cast<std::size_t>(c)] / 255.0;
            for (std::size_t copy = 0; copy < 2; ++copy)
                for (std::size_t corner = 0; corner < k; ++corner, ++slots[k]) {
                    const std::size_t p = static_cast<std::size_t>(d.corners[first + corner] & 0xffffffff) % points;
                    std::copy_n(pointVertices.get() + p * 8 + copy * 4, 4, vertices[k].get() + slots[k] * 4);
                    std::copy_n(color, 4, colors[k].get() + slots[k] * 4);
                }
        }
        benchmark::DoNotOptimize(vertices[3].get());
        benchmark::DoNotOptimize(colors[3].get());
    }
    setCounters(state, path);
}

// Less than a decoding: the records found and their numbers copied out, the names left as
// offsets into the bytes.
void BM_BareBinaryScan(benchmark::State& state) {
    const std::string& path = fileOf(state.range(0), true);
    for (auto _ : state) {
        std::string bytes = readWhole(path);
        std::vector<std::size_t> nameStarts;
        std::vector<double> coords;
        std::vector<std::size_t> faceStarts;
        std::vector<unsigned char> colors;
        std::size_t at = 10;
        int n = 0;
        std::memcpy(&n, bytes.data() + at, 4);
        at += 4 + static_cast<std::size_t>(n) + 4;
        while (bytes[at] != '|') {
            nameStarts.push_back(at);
            at = bytes.find('@', at) + 1;
            for (int i = 0; i <= n; ++i, at += 8) {
                double x;
                std::memcpy(&x, bytes.data() + at, 8);
                coords.push_back(x);
            }
        }
        ++at;
        while (bytes[at] != '|') {
            faceStarts.push_back(at);
            at = bytes.find('@', at) + 1;
            colors.insert(colors.end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
            at += 4;
        }
        benchmark::DoNotOptimize(coords.data());
        benchmark::DoNotOptimize(colors.data());
    }
    setCounters(state, path);
}

// The records of a binary model file of a 3-dimensional space, in file order: every point as
// the text of its name and its four coordinates, every face as the text of its names and its
// colour.
template <typename OnPoint, typename OnFace>
void walkRecords(const std::string& bytes, OnPoint onPoint, OnFace onFace) {
    const std::string_view view(bytes);
    std::size_t at = 10 + 4 + 3 + 4;
    while (bytes[at] != '|') {
        const std::size_t end = bytes.find('@', at);
        double coords[4];
        std::memcpy(coords, bytes.data() + end + 1, sizeof coords);
        onPoint(view.substr(at, end - at), coords);
        at = end + 1 + sizeof coords;
    }
    ++at;
    while (bytes[at] != '|') {
        const std::size_t end = bytes.find('@', at);
        const auto channel = [&](std::size_t i) { return static_cast<unsigned char>(bytes[end + 1 + i]); };
        onFace(view.substr(at, end - at), Color(channel(0), channel(1), channel(2), channel(3)));
        at = end + 5;
    }
}

const CharsVector benchSpace(std::vector<int>{1, 1, 1});

// What the model itself costs: the records added to a Space as the readers add them. No file
// format code at all; a floor for the binary load.
void decodeIntoModel(benchmark::State& state, bool reserved) {
    const std::string& path = fileOf(state.range(0), true);
    for (auto _ : state) {
        Space space(benchSpace, Color(255, 255, 255, 255));
        if (reserved) space.reservePointRoom(static_cast<std::size_t>(state.range(0)));
        walkRecords(
            readWhole(path),
            [&](std::string_view name, const double* coords) {
                PointName pointName = PointName::parse(name);
                space.addPoint(Point(benchSpace, RealVector(4, coords)), false, Color(), pointName);
            },
            [&](std::string_view names, const Color& color) { space.addFace(FaceName::parse(names), color); });
        benchmark::DoNotOptimize(space.dimension());
        state.PauseTiming();
        {
            Space dropped(std::move(space));
        }
        state.ResumeTiming();
    }
    setCounters(state, path);
}

void BM_BareDecodeIntoModel(benchmark::State& state) { decodeIntoModel(state, false); }
// The same with room for the points made once, as the binary reader makes it for large files.
void BM_BareDecodeIntoModelReserved(benchmark::State& state) { decodeIntoModel(state, true); }

// Part of the value floor below: a named Point (normalised, its coordinates on the heap) made
// for every point record and kept in a vector; faces skipped.
void BM_BareDecodeIntoPoints(benchmark::State& state) {
    const std::string& path = fileOf(state.range(0), true);
    for (auto _ : state) {
        std::vector<std::pair<PointName, Point>> points;
        walkRecords(
            readWhole(path),
            [&](std::string_view name, const double* coords) {
                points.emplace_back(PointName::parse(name), Point(benchSpace, RealVector(4, coords)));
            },
            [](std::string_view, const Color&) {});
        benchmark::DoNotOptimize(points.data());
    }
    setCounters(state, path);
}

// The value types a model is made of, without any model: every record made into a named
// Point or a face (FaceName and colour), kept in vectors; no index, no registry, no arrays.
void BM_BareDecodeIntoValues(benchmark::State& state) {
    const std::string& path = fileOf(state.range(0), true);
    for (auto _ : state) {
        std::vector<std::pair<PointName, Point>> points;
        std::vector<face> faces;
        walkRecords(
            readWhole(path),
            [&](std::string_view name, const double* coords) {
                points.emplace_back(PointName::parse(name), Point(benchSpace, RealVector(4, coords)));
            },
            [&](std::string_view names, const Color& color) { faces.push_back(face{FaceName::parse(names), color}); });
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(faces.data());
    }
    setCounters(state, path);
}

// The bare text baseline: every number of the file parsed with std::from_chars into a flat
// array; no statements, no model.
void BM_BareTextParse(benchmark::State& state) {
    const std::string& path = fileOf(state.range(0), false);
    for (auto _ : state) {
        std::string bytes = readWhole(path);
        std::vector<double> numbers;
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        while (p < end) {
            char c = *p;
            if ((c >= '0' && c <= '9') || c == '-') {
                double x;
                auto result = std::from_chars(p, end, x);
                if (result.ec == std::errc()) {
                    numbers.push_back(x);
                    p = result.ptr;
                    continue;
                }
            }
            ++p;
        }
        benchmark::DoNotOptimize(numbers.data());
    }
    setCounters(state, path);
}

// ---- saving -------------------------------------------------------------------------

void saveInFormat(benchmark::State& state, bool binary) {
    Space& space = model(state.range(0));
    std::string path = scratchPath(state.range(0), binary) + ".saved";
    scratch.paths.push_back(path);
    for (auto _ : state) {
        SpaceFile file(path);
        file.write(space, binary);
        file.close();
    }
    setCounters(state, path);
}

void BM_SaveBinary(benchmark::State& state) { saveInFormat(state, true); }
void BM_SaveText(benchmark::State& state) { saveInFormat(state, false); }

// The bare save baseline: the same bytes written with fwrite.
void BM_BareWrite(benchmark::State& state, bool binary) {
    std::string bytes = readWhole(fileOf(state.range(0), binary));
    std::string path = scratchPath(state.range(0), binary) + ".bare";
    scratch.paths.push_back(path);
    for (auto _ : state) {
        FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    setCounters(state, path);
}

void BM_BareWriteBinary(benchmark::State& state) { BM_BareWrite(state, true); }
void BM_BareWriteText(benchmark::State& state) { BM_BareWrite(state, false); }

// The safe save as Save and the companion run it: temporary file, fsync, rename.
void BM_SaveToPathBinary(benchmark::State& state) {
    Space& space = model(state.range(0));
    std::string path = scratchPath(state.range(0), true) + ".safe";
    scratch.paths.push_back(path);
    for (auto _ : state) benchmark::DoNotOptimize(saveModel(space, path, true).saved());
    setCounters(state, path);
}

}  // namespace

#define VORLAKINE_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_BareBinaryScan) VORLAKINE_SIZES;
BENCHMARK(BM_BareBinaryDecode) VORLAKINE_SIZES;
BENCHMARK(BM_BareDecodeResolve) VORLAKINE_SIZES;
BENCHMARK(BM_BareDecodeIntoArrays) VORLAKINE_SIZES;
BENCHMARK(BM_BareDecodeIntoPoints) VORLAKINE_SIZES;
BENCHMARK(BM_BareDecodeIntoValues) VORLAKINE_SIZES;
BENCHMARK(BM_BareDecodeIntoModel) VORLAKINE_SIZES;
BENCHMARK(BM_BareDecodeIntoModelReserved) VORLAKINE_SIZES;
BENCHMARK(BM_LoadBinary) VORLAKINE_SIZES;
BENCHMARK(BM_BareTextParse) VORLAKINE_SIZES;
BENCHMARK(BM_LoadText) VORLAKINE_SIZES;
BENCHMARK(BM_BareWriteBinary) VORLAKINE_SIZES;
BENCHMARK(BM_SaveBinary) VORLAKINE_SIZES;
BENCHMARK(BM_SaveToPathBinary) VORLAKINE_SIZES;
BENCHMARK(BM_BareWriteText) VORLAKINE_SIZES;
BENCHMARK(BM_SaveText) VORLAKINE_SIZES;
