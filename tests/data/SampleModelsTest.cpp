// The sample models of the installation: each one loads through the model file reader and has
// the geometry it claims, checked with the geometry core.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "geometry/Chars.h"
#include "geometry/Lineal.h"
#include "geometry/Matrix.h"
#include "geometry/Measure.h"
#include "geometry/Point.h"
#include "io/SpaceFile.h"
#include "model/GLContainer.h"
#include "model/Names.h"
#include "model/Space.h"
#include "view/ViewState.h"

using namespace vorlakine;

namespace {

const double pi = std::acos(-1.0);
const double anyLength = -1.0;  // every edge of the model has the same length, whatever it is

struct Sample {
    const char* file;
    std::vector<int> chars;
    int points;
    int dots;
    int segments;
    int triangles;
    double edgeLength;       // expected common length of all segments, or anyLength
    int edgeCharacteristic;  // characteristic of the measure of two joined points
    double dihedral;         // angle of faces meeting in an edge, 0 when not checked
    bool framed;             // every point lies in the view right after a reset
};

std::ostream& operator<<(std::ostream& out, const Sample& sample) { return out << sample.file; }

const Sample samples[] = {
    {"cube-euclidean.vknp", {0, 1, 1}, 8, 8, 12, 12, 1.0, 0, 0, true},
    {"cube-euclidean.vkn", {0, 1, 1}, 8, 8, 12, 12, 1.0, 0, 0, true},
    {"tetrahedron-euclidean.vkn", {0, 1, 1}, 4, 4, 6, 4, std::sqrt(2.0), 0, std::acos(1.0 / 3), true},
    {"cube-elliptic.vknp", {1, 1, 1}, 8, 8, 12, 12, anyLength, 1, 0, true},
    {"tetrahedron-elliptic.vkn", {1, 1, 1}, 4, 4, 6, 4, anyLength, 1, 0, true},
    {"cube-hyperbolic.vknp", {-1, 1, 1}, 8, 8, 12, 12, anyLength, -1, 0, true},
    {"tetrahedron-hyperbolic.vkn", {-1, 1, 1}, 4, 4, 6, 4, anyLength, -1, 0, true},
    {"honeycomb-435-cube.vknp", {-1, 1, 1}, 8, 8, 12, 12, anyLength, -1, 2 * pi / 5, true},
    {"tesseract-elliptic.vknp", {1, 1, 1}, 8, 8, 16, 24, pi / 3, 1, 0, false},
    {"24-cell-elliptic.vknp", {1, 1, 1}, 12, 12, 48, 48, pi / 3, 1, 0, false},
    {"600-cell-elliptic.vknp", {1, 1, 1}, 60, 60, 360, 600, pi / 5, 1, 0, false},
    {"600-cell-edges-elliptic.vknp", {1, 1, 1}, 60, 60, 360, 0, pi / 5, 1, 0, false},
    {"triangle-hyperbolic.vkn", {-1, 1}, 3, 3, 3, 1, anyLength, -1, 0, true},
    {"triangle-elliptic.vkn", {1, 1}, 3, 3, 3, 1, anyLength, 1, 0, true},
    {"hexagon-euclidean.vkn", {0, 1}, 7, 7, 12, 6, 0.8, 0, 0, true},
    {"line-hyperbolic.vkn", {-1}, 5, 5, 4, 0, 0.5, -1, 0, true},
    {"simplex-5d-euclidean.vknp", {0, 1, 1, 1, 1}, 6, 6, 15, 20, 1.0, 0, 0, true},
    {"circle-mixed.vkn", {1, -1}, 23, 23, 20, 0, anyLength, -1, 0, true},
};

std::string modelPath(const std::string& file) {
    return std::string(VORLAKINE_SOURCE_DIR) + "/data/models/" + file;
}

Space load(const std::string& file, int& format) {
    Space space;
    SpaceFile reader(modelPath(file));
    reader.read(space);
    format = reader.getFormat();
    reader.close();
    return space;
}

Lineal span(const Space& space, const FaceName& names) {
    std::vector<RealVector> columns;
    for (std::size_t i = 0; i < names.size(); ++i)
        columns.push_back(space.getPoint(names.at(static_cast<long>(i))).getCoords());
    return Lineal(space.getChars(), Matrix::fromColumns(columns));
}

std::vector<FaceName> facesOfSize(const Space& space, std::size_t size) {
    std::vector<FaceName> result;
    for (const FaceName& face : space.selectFaces(FaceName(), 1))
        if (face.size() == size) result.push_back(face);
    return result;
}

class SampleModel : public testing::TestWithParam<Sample> {
protected:
    void SetUp() override {
        space = load(GetParam().file, format);
        ASSERT_GT(space.dimension(), 0) << "no model read from " << GetParam().file;
    }
    Space space;
    int format = SpaceFile::Unrecognised;
};

TEST_P(SampleModel, HasItsSpacePointsAndFaces) {
    const Sample& sample = GetParam();
    const bool binary = std::string(sample.file).size() > 5 &&
                        std::string(sample.file).substr(std::string(sample.file).size() - 5) == ".vknp";
    EXPECT_EQ(format, binary ? SpaceFile::Binary : SpaceFile::Text);
    EXPECT_EQ(space.getChars().charsToString(), CharsVector(sample.chars).charsToString());
    EXPECT_EQ(static_cast<int>(space.pointNames().size()), sample.points);
    EXPECT_EQ(static_cast<int>(facesOfSize(space, 1).size()), sample.dots);
    EXPECT_EQ(static_cast<int>(facesOfSize(space, 2).size()), sample.segments);
    EXPECT_EQ(static_cast<int>(facesOfSize(space, 3).size()), sample.triangles);
    // Every face names points of the model.
    for (const FaceName& face : space.selectFaces(FaceName(), 1))
        EXPECT_EQ(space.knownPoints(face).size(), face.size()) << face.toString();
}

TEST_P(SampleModel, EdgesHaveOneLength) {
    const Sample& sample = GetParam();
    std::vector<FaceName> edges = facesOfSize(space, 2);
    ASSERT_FALSE(edges.empty());
    const double first = measure(span(space, edges[0].at(0)), span(space, edges[0].at(1))).getDirect();
    const double expected = sample.edgeLength == anyLength ? first : sample.edgeLength;
    EXPECT_GT(expected, 0.01);
    for (const FaceName& edge : edges) {
        Measure m = measure(span(space, edge.at(0)), span(space, edge.at(1)));
        EXPECT_NEAR(m.getDirect(), expected, 1e-5) << edge.toString();
        EXPECT_EQ(m.getCharacteristic(), sample.edgeCharacteristic) << edge.toString();
    }
}

class SampleSolid : public SampleModel {};

TEST_P(SampleSolid, FacesMeetAtTheirDihedralAngle) {
    const Sample& sample = GetParam();
    std::vector<FaceName> triangles = facesOfSize(space, 3);
    std::set<std::string> edgeNames;
    for (const FaceName& edge : facesOfSize(space, 2)) edgeNames.insert(edge.toString());
    int meetings = 0;
    for (std::size_t i = 0; i < triangles.size(); ++i)
        for (std::size_t j = i + 1; j < triangles.size(); ++j) {
            FaceName common = intersection(triangles[i], triangles[j]);
            if (common.size() != 2 || !edgeNames.count(common.toString())) continue;
            Measure m = measure(span(space, triangles[i]), span(space, triangles[j]));
            if (m.getCharacteristic() == -2) continue;  // two halves of one square: one plane
            ++meetings;
            EXPECT_EQ(m.getCharacteristic(), 1);
            EXPECT_NEAR(m.getDirect(), sample.dihedral, 1e-6)
                << triangles[i].toString() << " | " << triangles[j].toString();
        }
    // Each edge of the solid is where exactly two of its faces meet.
    EXPECT_EQ(meetings, sample.segments);
}

class FramedSample : public SampleModel {};

TEST_P(FramedSample, LiesInTheViewAfterAReset) {
    const double halfField = std::tan(pi / 6);  // the 60 degree field of view
    for (const PointName& name : space.pointNames()) {
        RealVector x = space.getPoint(name).getCoords();
        ASSERT_GT(x.vectorGet(0), 0.0) << name.toString();
        if (space.dimension() >= 3) {
            // Perspective from where a view starts, looking along -x3: the point in the eye's
            // coordinates, (x1, x2, x3, x0) through the starting modelview matrix.
            const ViewState start(space.getChars());
            const double* m = start.matrix();
            const double v[4] = {x.vectorGet(1), x.vectorGet(2), x.vectorGet(3), x.vectorGet(0)};
            double eye[4] = {0, 0, 0, 0};
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column) eye[row] += m[row + 4 * column] * v[column];
            EXPECT_GT(eye[3], 0.0) << name.toString();
            const double depth = -eye[2] / eye[3];
            EXPECT_GT(depth, 0.05) << name.toString();
            EXPECT_LT(std::fabs(eye[0] / eye[2]), halfField) << name.toString();
            EXPECT_LT(std::fabs(eye[1] / eye[2]), halfField) << name.toString();
        } else {
            // Orthographic, the unit square around the origin.
            for (int i = 1; i <= space.dimension(); ++i)
                EXPECT_LT(std::fabs(x.vectorGet(i) / x.vectorGet(0)), 1.0) << name.toString();
        }
    }
}

std::string sampleName(const testing::TestParamInfo<Sample>& info) {
    std::string name;
    for (const char* c = info.param.file; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

std::vector<Sample> samplesWhere(bool (*wanted)(const Sample&)) {
    std::vector<Sample> result;
    for (const Sample& sample : samples)
        if (wanted(sample)) result.push_back(sample);
    return result;
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleModel, testing::ValuesIn(samples), sampleName);
// Solids whose dihedral angle is known.
INSTANTIATE_TEST_SUITE_P(Samples, SampleSolid,
                         testing::ValuesIn(samplesWhere([](const Sample& s) { return s.dihedral != 0; })),
                         sampleName);
// The polytopes of the 3-sphere fill the whole space; every other sample stands in front of the eye.
INSTANTIATE_TEST_SUITE_P(Samples, FramedSample,
                         testing::ValuesIn(samplesWhere([](const Sample& s) { return s.framed; })),
                         sampleName);

TEST(SampleModels, EveryFileOfTheFolderIsChecked) {
    std::set<std::string> listed;
    for (const Sample& sample : samples) listed.insert(sample.file);
    for (const auto& entry : std::filesystem::directory_iterator(modelPath("")))
        EXPECT_TRUE(listed.count(entry.path().filename().string()))
            << entry.path().filename() << " has no entry in the table of samples";
}

// In elliptic space a point and its antipode are one point: the polytopes of the 3-sphere keep
// one point of each pair.
TEST(SampleModels, EllipticPolytopesHoldNoAntipodalPair) {
    for (const char* file : {"tesseract-elliptic.vknp", "24-cell-elliptic.vknp", "600-cell-elliptic.vknp"}) {
        int format = 0;
        Space space = load(file, format);
        PointNameList names = space.pointNames();
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                RealVector a = space.getPoint(names[i]).getCoords();
                RealVector b = space.getPoint(names[j]).getCoords();
                EXPECT_LT(std::fabs(space.getChars().relativeProduct(a, b, 0)), 1 - 1e-6)
                    << file << ": " << names[i].toString() << " " << names[j].toString();
            }
    }
}

// In elliptic space the render store draws each triangle twice and picks the signs of its
// corners; every triangle of the samples must come out visible and the short way round (all
// pairwise products of its drawn corners non-negative), the tesseract's squares included, whose
// diagonals are orthogonal.
TEST(SampleModels, EllipticTrianglesAreDrawnShortAndVisible) {
    for (const char* file : {"cube-elliptic.vknp", "tetrahedron-elliptic.vkn", "tesseract-elliptic.vknp",
                             "24-cell-elliptic.vknp", "600-cell-elliptic.vknp"}) {
        int format = 0;
        Space space = load(file, format);
        const GLContainer& store = space.getContainer();
        ASSERT_TRUE(store.isDoubled()) << file;
        const std::size_t triangles = store.faceList(2).size();
        ASSERT_GT(triangles, 0u) << file;
        const float* vertices = store.faceVertices(2);
        const std::uint8_t* colors = store.faceColors(2);
        for (std::size_t i = 0; i < triangles; ++i) {
            const std::size_t first = 3 * i * static_cast<std::size_t>(store.getCopies());
            auto corner = [&](int c) { return vertices + 4 * (first + c); };
            for (int a = 0; a < 3; ++a)
                for (int b = a + 1; b < 3; ++b) {
                    double product = 0;
                    for (int k = 0; k < 4; ++k) product += corner(a)[k] * corner(b)[k];
                    EXPECT_GE(product, -1e-12) << file << ": " << store.faceList(2)[i].name.toString();
                }
            EXPECT_GT(colors[4 * first + 3], 0.0) << file << ": " << store.faceList(2)[i].name.toString()
                                                  << " is drawn transparent";
        }
    }
}

// The mixed plane {1, -1}: its circle about the origin, seen as the two branches of a hyperbola.
TEST(SampleModels, MixedCircleKeepsItsRadius) {
    int format = 0;
    Space space = load("circle-mixed.vkn", format);
    Lineal centre = span(space, FaceName("A0"));
    for (const PointName& name : space.pointNames()) {
        if (name.toString() == "A0") continue;
        Measure m = measure(centre, span(space, FaceName(name)));
        EXPECT_NEAR(m.getDirect(), 0.45, 1e-5) << name.toString();
        EXPECT_EQ(m.getCharacteristic(), 1) << name.toString();
    }
}

}  // namespace
