// The live transformation as a model object: the originals leave at the start unless kept,
// come back on a cancel, and the model of the start stays at hand while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/LiveTransform.h"
#include "model/Space.h"

namespace vorlakine {
namespace {

// Three entries go with four coordinates per point below, since a point has one coordinate more
// than the space has dimensions.
const CharsVector chars3(std::vector<int>{1, 1, 1});
const Color red(255, 0, 0, 255);
const Color green(0, 255, 0, 255);

FaceName F(const char* text) { return FaceName(std::string(text)); }

// An empty name is a subset of any face, so the pattern matches all of them. The order is the one
// selectFaces gives, not that of adding: the fixture adds A1 B1 C1 first, yet C1 D1 comes out in
// front.
std::string faces(const Space& space)
{
    std::string out;
    for (const FaceName& f : space.selectFaces(FaceName(), PatternSubset))
        out += "[" + f.toString() + "]";
    return out;
}

class LiveTransformTest : public ::testing::Test {
protected:
    // Two tests call this again by hand to start from a fresh space. It replaces only the space
    // and leaves the live member as it is.
    void SetUp() override
    {
        space = Space(chars3, Color(0, 0, 0, 255));
        const std::vector<std::vector<double>> coords = {
            {1, 0.3, 0.1, -0.6}, {1, -0.2, 0.4, -0.7}, {1, 0.1, -0.3, -0.5}, {1, 0.5, 0.5, -0.9}};
        const char* names[] = {"A1", "B1", "C1", "D1"};
        for (std::size_t i = 0; i < coords.size(); ++i) {
            PointName name = PointName::parse(names[i]);
            space.addPoint(Point(chars3, RealVector(coords[i])), false, red, name);
        }
        space.addFace(F("A1 B1 C1"), red);
        space.addFace(F("C1 D1"), green);
    }

    Space space;
    LiveTransform live;
};

TEST_F(LiveTransformTest, WithoutKeepTheFacesLeaveAtStartAndComeBackOnCancel)
{
    // The copy must be taken before start, which removes the face from the space at once.
    const Space original = space;
    live.start(space, {F("A1 B1 C1")}, false);
    ASSERT_TRUE(live.running());
    EXPECT_EQ(faces(space), "[C1 D1]");
    EXPECT_EQ(space.pointNames().size(), 4u) << "the points stay";
    EXPECT_EQ(faces(live.modelAtStart()), "[C1 D1][A1 B1 C1]") << "what a save writes meanwhile";
    live.rotate(Rotation(chars3, 1, 2, 0.3));
    live.cancel(space);
    EXPECT_FALSE(live.running());
    EXPECT_EQ(faces(space), faces(original));
    // Compared apart because faces() shows names only, so a face that came back in a wrong colour
    // would pass the line above.
    EXPECT_EQ(space.faceColor(F("A1 B1 C1")), red);
    EXPECT_EQ(live.overlay().pointCount(), 0u);
}

TEST_F(LiveTransformTest, CommitAddsTheTurnedCopiesAndGivesTheModelOfTheStart)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        // The commit of the first pass leaves new points and a new face behind, and the names
        // expected below hold only for a fresh space.
        SetUp();
        live.start(space, {F("A1 B1 C1")}, keep);
        live.rotate(Rotation(chars3, 1, 2, 0.3));
        // Read while the transformation runs: the overlay holds the copy under the original's
        // name, C1, until commit gives it a new one.
        const Point turned = live.overlay().getPoint(PointName::parse("C1"));
        Space before;
        ASSERT_TRUE(live.commit(space, before));
        EXPECT_EQ(faces(before), "[C1 D1][A1 B1 C1]");
        // The space already holds D1, so the three copies become D2, D3 and D4. The kept original
        // differs only by staying beside them.
        EXPECT_EQ(faces(space), keep ? "[C1 D1][A1 B1 C1][D2 D3 D4]" : "[C1 D1][D2 D3 D4]");
        // The copies are named in the order of the originals: A1 becomes D2, B1 becomes D3 and C1
        // becomes D4.
        const Point d4 = space.getPoint(PointName("D", 4));
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(d4.getCoords().vectorGet(i), turned.getCoords().vectorGet(i));
        EXPECT_FALSE(live.running());
    }
}

TEST_F(LiveTransformTest, ResetPutsTheCopiesBackAtTheirStart)
{
    live.start(space, {F("C1 D1")}, true);
    live.rotate(Rotation(chars3, 0, 1, 0.4));
    live.reset();
    const Point d1 = live.overlay().getPoint(PointName::parse("D1"));
    // With keep set, and with the turn applied to the overlay alone, the space still has D1 at its
    // starting place to compare with.
    const Point original = space.getPoint(PointName::parse("D1"));
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(d1.getCoords().vectorGet(i), original.getCoords().vectorGet(i));
}

TEST_F(LiveTransformTest, AnotherModelReceivesNothing)
{
    live.start(space, {F("A1 B1 C1")}, false);
    EXPECT_TRUE(live.validFor(space));
    // Same characteristics and background as the running model, so these alone must not make a
    // space valid.
    Space other(chars3, Color(0, 0, 0, 255));
    EXPECT_FALSE(live.validFor(other));
    Space before;
    // The refused commit also ends the transformation, as the last check of this part shows.
    EXPECT_FALSE(live.commit(other, before));
    EXPECT_TRUE(other.pointNames().empty());
    EXPECT_FALSE(live.running());

    SetUp();
    live.start(space, {F("A1 B1 C1")}, false);
    PointName extra;
    space.addPoint(Point(chars3, RealVector(std::vector<double>{1, 0, 0, 0})), false, red, extra);
    EXPECT_FALSE(live.validFor(space)) << "the space changed under the transformation";
}

}  // namespace
}  // namespace vorlakine
