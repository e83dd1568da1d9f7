/*
 * Checks what GLContainer stores and the vertex and colour arrays it prepares for OpenGL, without
 * drawing anything. A test fills a container with named points and faces, then compares array
 * slots with the vertex a point itself gives, or compares capacities and addresses to see when
 * arrays are built, grown or moved. Faces lie in lists by their number of corners, and in a
 * doubled container a drawn face has a second, negated copy right behind the first. Reading a
 * capacity or a face array counts as using it, so the place of such a call matters in the growth
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/GLContainer.h"

namespace vorlakine {
namespace {

CharsVector K(std::vector<int> values) { return CharsVector(values); }
Point P(const CharsVector& chars, std::vector<double> coords) { return Point(chars, RealVector(coords)); }
PointName N(const char* text) { return PointName::parse(text); }
FaceName F(const char* text) { return FaceName(std::string(text)); }

const Color red(255, 0, 0, 255);
const Color blue(0, 0, 255, 255);

// Vertices are floats; a colour byte b is the value b / 255, as OpenGL reads it.
std::vector<double> slot(const float* array, std::size_t index) {
    // A slot is one corner or one colour: four entries starting at 4 * index, so slot 2 covers
    // entries 8 to 11.
    return std::vector<double>(array + 4 * index, array + 4 * index + 4);
}

// Overloaded on the element type, so that expectSlot can treat vertices and colours alike: the
// byte 255 comes back as 1.
std::vector<double> slot(const std::uint8_t* array, std::size_t index) {
    std::vector<double> values(array + 4 * index, array + 4 * index + 4);
    for (double& v : values) v /= 255;
    return values;
}

// With sign -1 this gives the opposite copy -X, which stands for the same point in homogeneous
// coordinates.
std::vector<double> vertexOf(const Point& p, double sign = 1) {
    double v[4];
    p.glVertex(v);
    return {sign * v[0], sign * v[1], sign * v[2], sign * v[3]};
}

// The expected value is rounded to float first, because the vertex arrays hold floats: 0.1 as a
// float is off by about 1.5e-9, far more than the 1e-12 allowed. Colours are compared here as 0
// and 1, which survive the rounding exactly.
template <typename Element>
void expectSlot(const Element* array, std::size_t index, const std::vector<double>& want) {
    const std::vector<double> got = slot(array, index);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], static_cast<float>(want[i]), 1e-12) << "slot " << index << " entry " << i;
}

std::string text(const FaceNameList& names) {
    std::string out;
    for (const FaceName& f : names) out += "[" + f.toString() + "]";
    return out;
}

// A default container has no lists at all, while one made with n values in its CharsVector has n +
// 1, so {1, 1} gives 3. Without lists a face is dropped silently.
TEST(GLContainer, DefaultAndEmpty) {
    GLContainer none;
    EXPECT_EQ(none.listCount(), 0);
    EXPECT_EQ(none.getColor(), Color(128, 128, 128, 255));
    EXPECT_FALSE(none.isDoubled());
    EXPECT_EQ(none.getCopies(), 1);
    none.addFace(F("A0"), red);  // no lists: nothing to store it in
    EXPECT_EQ(none.faceCount(), 0u);

    GLContainer plane(K({1, 1}), blue);
    EXPECT_EQ(plane.listCount(), 3);
    EXPECT_EQ(plane.getPointCapacity() + plane.getDotCapacity() + plane.getSegmentCapacity() +
                  plane.getTriangleCapacity(), 0);
}

// The cases agree with the running products of the values: {-1, 1} gives -1, -1 and no 1, whereas
// {-1, 1, -1} gives -1, -1, 1 and is doubled. After a 0 the products stay 0, so {-1, 0, -1} is not
// doubled.
TEST(GLContainer, DoubledWhereSomeCoefficientIsOneBeforeAnyZero) {
    const struct {
        std::vector<int> chars;
        bool doubled;
    } cases[] = {
        {{1}, true},        {{1, 1, 1}, true},  {{-1, -1}, true}, {{-1, 1}, false},
        {{0, 1}, false},    {{0}, false},       {{-1}, false},    {{-1, 0, -1}, false},
        {{-1, 1, -1}, true}, {{1, 0}, true},    {{}, false},
    };
    for (const auto& c : cases) {
        GLContainer container(K(c.chars), red);
        SCOPED_TRACE(K(c.chars).charsToString());
        EXPECT_EQ(container.isDoubled(), c.doubled);
        EXPECT_EQ(container.getCopies(), c.doubled ? 2 : 1);
    }
}

TEST(GLContainer, PointsAreDrawnAtXAndMinusX) {
    const CharsVector line = K({1});
    GLContainer container(line, red);
    const Point p = P(line, {1, 0.5});
    // The argument true stores the dot A0 along with the point, so the same two vertices are
    // expected in the point array and in list 0.
    EXPECT_EQ(container.addPoint(p, true, blue, N("A0")), N("A0"));
    const std::vector<double> plus = vertexOf(p), minus = vertexOf(p, -1);
    // The quotient x / w does not depend on how the point is scaled, so it is the plain 0.5. The
    // axes that a line does not use are 0.
    EXPECT_NEAR(plus[0] / plus[3], 0.5, 1e-12);
    EXPECT_EQ(plus[1], 0.0);
    EXPECT_EQ(plus[2], 0.0);
    expectSlot(container.getPointVertices(), 0, plus);
    expectSlot(container.getPointVertices(), 1, minus);
    expectSlot(container.faceVertices(0), 0, plus);
    expectSlot(container.faceVertices(0), 1, minus);
    expectSlot(container.faceColors(0), 1, {0, 0, 1, 1});

    GLContainer single(K({-1, 1}), red);
    single.addPoint(P(K({-1, 1}), {1, 0.5, 0}), true, blue, N("A0"));
    EXPECT_EQ(single.getCopies(), 1);
    expectSlot(single.faceVertices(0), 0, vertexOf(single.getPoint(N("A0"))));
}

// The list is the smaller of the corner count and the number of lists, minus one. Five corners in
// {1, 1}, with its three lists, go to min(5, 3) - 1 = 2. No points are added, because faces are
// stored by name alone.
TEST(GLContainer, FacesGoToTheListOfTheirSize) {
    const struct {
        std::vector<int> chars;
        const char* face;
        int list;
    } cases[] = {
        {{1, 1, 1}, "A0", 0},          {{1, 1, 1}, "A0 A1", 1},
        {{1, 1, 1}, "A0 A1 A2", 2},    {{1, 1, 1}, "A0 A1 A2 A3", 3},
        {{1, 1, 1}, "A0 A1 A2 A3 A4", 3}, {{1, 1}, "A0 A1 A2 A3 A4", 2},
        {{1}, "A0 A1 A2", 1},          {{}, "A0 A1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " in " + K(c.chars).charsToString());
        GLContainer container(K(c.chars), red);
        EXPECT_EQ(container.listOf(F(c.face).size()), c.list);
        container.addFace(F(c.face), blue);
        ASSERT_EQ(container.faceList(c.list).size(), 1u);
        EXPECT_TRUE(container.hasFace(F(c.face)));
        EXPECT_EQ(container.faceColor(F(c.face)), blue);
        FaceNameList gone = {F(c.face)};
        container.removeFaces(gone);
        EXPECT_TRUE(gone.empty());
        EXPECT_EQ(container.faceCount(), 0u);
    }
}

// In the plane a face of five corners lands in the triangle list, which has room for three corners
// per copy. The first three names supply them.
TEST(GLContainer, LargeFacesOfALowDimensionAreDrawnByTheirFirstCorners) {
    const CharsVector plane = K({1, 1});
    GLContainer container(plane, red);
    const std::vector<Point> corners = {P(plane, {1, 0, 0}), P(plane, {1, 0.2, 0}), P(plane, {1, 0, 0.2}),
                                        P(plane, {1, 0.2, 0.2}), P(plane, {1, 0.1, 0.3})};
    const char* names[] = {"A0", "A1", "A2", "A3", "A4"};
    for (std::size_t i = 0; i < corners.size(); ++i) container.addPoint(corners[i], false, red, N(names[i]));
    container.addFace(F("A0 A1 A2 A3 A4"), blue);
    for (std::size_t corner = 0; corner < 3; ++corner)
        expectSlot(container.faceVertices(2), corner, vertexOf(corners[corner]));
}

TEST(GLContainer, FacesBeyondTrianglesAreStoredButHaveNoArrays) {
    const CharsVector space = K({1, 1, 1});
    GLContainer container(space, red);
    for (const char* n : {"A0", "A1", "A2", "A3"}) container.addPoint(P(space, {1, 0.1, 0.2, 0.3}), false, red, N(n));
    container.addFace(F("A0 A1 A2 A3"), blue);
    EXPECT_EQ(container.faceList(3).size(), 1u);
    EXPECT_EQ(container.faceVertices(3), nullptr);
    EXPECT_EQ(container.getTriangleCapacity(), 0);
    // The empty name is a subset of any face name, so this pattern selects everything stored.
    EXPECT_EQ(text(container.selectFaces(FaceName(), PatternSubset)), "[A0 A1 A2 A3]");
    GLContainer out;
    FaceNameList lift = {F("A0 A1 A2 A3")};
    container.extractFaces(out, lift, false);
    EXPECT_EQ(out.faceList(3).size(), 1u);
    EXPECT_EQ(out.pointCount(), 4u);
    EXPECT_EQ(container.faceCount(), 0u);
}

// Growth of one list: room after the first face, the last face that fits, and the face that
// makes the arrays grow, taking what was written along.
TEST(GLContainer, ArraysGrowInStepsThenDouble) {
    const CharsVector space = K({1, 1, 1});
    const struct {
        const char* face;
        int list;
        // Counted in corners without the second copy: 100 faces times the corners of one, so 300
        // for triangles.
        int firstCapacity;
    } cases[] = {{"A0", 0, 100}, {"A0 A1", 1, 200}, {"A0 A1 A2", 2, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        GLContainer container(space, red);
        for (const char* n : {"A0", "A1", "A2"}) container.addPoint(P(space, {1, 0.1, 0.2, 0.3}), false, red, N(n));
        // Besides returning a number, the query puts the arrays in use. Asked after the first
        // face, it makes them grow step by step instead of being built late for everything.
        auto capacity = [&]() {
            return c.list == 0 ? container.getDotCapacity()
                               : (c.list == 1 ? container.getSegmentCapacity() : container.getTriangleCapacity());
        };
        // For dots the capacities run 100, then 200 at the 101st face, 400 at the 201st and 800 at
        // the 401st, so the loop ends right after a growth.
        for (int i = 1; i <= 401; ++i) {
            container.addFace(F(c.face), blue);
            if (i == 1) {
                EXPECT_EQ(capacity(), c.firstCapacity);
            } else if (i == 100) {
                EXPECT_EQ(capacity(), c.firstCapacity) << "the 100th fits";
            } else if (i == 101) {
                EXPECT_EQ(capacity(), 2 * c.firstCapacity);
            } else if (i == 201) {
                EXPECT_EQ(capacity(), 4 * c.firstCapacity) << "later growth doubles";
            } else if (i == 401) {
                EXPECT_EQ(capacity(), 8 * c.firstCapacity);
            }
        }
        // The faces written before a growth moved along with the arrays.
        for (std::size_t i = 0; i < 401 * static_cast<std::size_t>(c.list + 1) * 2; ++i)
            ASSERT_EQ(slot(container.faceColors(c.list), i), (std::vector<double>{0, 0, 1, 1})) << i;
    }
}

// Faces added while the arrays are not in use (a model being read, a copy) are written when
// the arrays are next used, into room sized once for all of them.
TEST(GLContainer, ArraysNotInUseAreBuiltOnceForWhatWasAdded) {
    const CharsVector space = K({1, 1, 1});
    const struct {
        const char* face;
        int list;
    } cases[] = {{"A0", 0}, {"A0 A1", 1}, {"A0 A1 A2", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        GLContainer bulk(space, red), inUse(space, red);
        for (GLContainer* g : {&bulk, &inUse})
            for (const char* n : {"A0", "A1", "A2"}) g->addPoint(P(space, {1, 0.1, 0.2, 0.3}), false, red, N(n));
        auto capacity = [&](const GLContainer& g) {
            return c.list == 0 ? g.getDotCapacity() : (c.list == 1 ? g.getSegmentCapacity() : g.getTriangleCapacity());
        };
        for (int i = 0; i < 1000; ++i) {
            for (GLContainer* g : {&bulk, &inUse}) g->addFace(F(c.face), Color(i % 256, 0, 255, 255));
            // The result is dropped on purpose: the call keeps the arrays of inUse in use, while
            // those of bulk stay unread until the checks. Nothing else differs between the two.
            capacity(inUse);
        }
        const int step = (c.list + 1) * 100;
        // 1000 faces fill ten steps and one more is added as room, so triangles get 11 * 300 =
        // 3300 corners.
        EXPECT_EQ(capacity(bulk), 11 * step) << "room for what it holds and one step";
        // 1000 faces pass 100, 200, 400 and 800 and end at 1600, which is 4800 corners for
        // triangles.
        EXPECT_EQ(capacity(inUse), 16 * step) << "grown by doubling";
        // Faces times corners times two copies times four entries: 8000 for dots, 24000 for
        // triangles.
        const std::size_t values = 1000 * static_cast<std::size_t>(c.list + 1) * 2 * 4;
        ASSERT_TRUE(std::equal(bulk.faceVertices(c.list), bulk.faceVertices(c.list) + values, inUse.faceVertices(c.list)));
        ASSERT_TRUE(std::equal(bulk.faceColors(c.list), bulk.faceColors(c.list) + values, inUse.faceColors(c.list)));
        // Once in use, what is added is written at once, within the room made.
        bulk.addFace(F(c.face), blue);
        EXPECT_EQ(capacity(bulk), 11 * step);
        // Dividing by the four entries of a slot gives the slot right behind the first 1000 faces,
        // which is where the new face begins.
        expectSlot(bulk.faceColors(c.list), values / 4, {0, 0, 1, 1});
    }
}

TEST(GLContainer, PointArrayGrowsAndWritesOnlyTheNewPoint) {
    const CharsVector line = K({1});
    GLContainer container(line, red);
    for (int i = 0; i < 100; ++i) container.addPoint(P(line, {1, 0.01 * i}), false, red, PointName("B", i));
    EXPECT_EQ(container.getPointCapacity(), 100);
    container.addPoint(P(line, {1, 5}), false, red, PointName("B", 100));
    EXPECT_EQ(container.getPointCapacity(), 200);
    // After the rewrite the points are in name order.
    for (int i = 0; i <= 100; ++i)
        expectSlot(container.getPointVertices(), 2 * static_cast<std::size_t>(i),
                   vertexOf(container.getPoint(PointName("B", i))));
    // An added point goes to the last slot, whatever its name.
    const Point first = P(line, {1, -3});
    // A0 sorts before the B names, but sorting it in would mean moving the whole array. It goes to
    // slots 202 and 203, behind 101 points with two copies each, and B0 stays in slot 0.
    container.addPoint(first, false, red, N("A0"));
    expectSlot(container.getPointVertices(), 2 * 101, vertexOf(first));
    expectSlot(container.getPointVertices(), 2 * 101 + 1, vertexOf(first, -1));
    expectSlot(container.getPointVertices(), 0, vertexOf(container.getPoint(PointName("B", 0))));
}

TEST(GLContainer, RoomMadeForPointsKeepsWhatIsStoredAndStopsTheDoubling) {
    const CharsVector line = K({1});
    GLContainer reserved(line, red), plain(line, red);
    for (GLContainer* c : {&reserved, &plain})
        for (int i = 0; i < 150; ++i) c->addPoint(P(line, {1, 0.01 * i}), false, red, PointName("B", i));
    reserved.reservePointRoom(1050);
    EXPECT_EQ(reserved.getPointCapacity(), 1100) << "rounded up to the step";
    for (GLContainer* c : {&reserved, &plain})
        for (int i = 150; i < 1050; ++i) c->addPoint(P(line, {1, -0.01 * i}), i % 2 == 0, red, PointName("B", i));
    EXPECT_EQ(reserved.getPointCapacity(), 1100) << "no growth while the room lasts";
    // Doubling from 100 reaches 1600 for 1050 points, against the 1100 reserved.
    EXPECT_EQ(plain.getPointCapacity(), 1600);
    ASSERT_EQ(reserved.pointNames(), plain.pointNames());
    // There are two slots for each of the 1050 points. The layouts match although the arrays grew
    // at different times, because the points were added in name order.
    for (std::size_t i = 0; i < 2 * 1050; ++i)
        ASSERT_EQ(slot(reserved.getPointVertices(), i), slot(plain.getPointVertices(), i)) << i;
    EXPECT_EQ(reserved.usedPointCount(), plain.usedPointCount());
    reserved.reservePointRoom(10);
    EXPECT_EQ(reserved.getPointCapacity(), 1100) << "room is never taken away";
}

TEST(GLContainer, CopiesBuildTheirOwnArraysFromScratch) {
    const CharsVector line = K({1});
    GLContainer container(line, red);
    container.addPoint(P(line, {1, 0.5}), false, red, N("A0"));
    for (int i = 0; i < 100; ++i) {
        container.addFace(F("A0"), Color(i, 0, 0, 255));
        // In use from the first dot on, as in a view that draws after every change.
        if (i == 0) {
            EXPECT_EQ(container.getDotCapacity(), 100);
        }
    }
    EXPECT_EQ(container.getDotCapacity(), 100);

    GLContainer copy(container);
    // Differs from the source in space, colour and content, so that anything the assignment fails
    // to replace becomes visible.
    GLContainer assigned(K({1, 1, 1}), blue);
    assigned.addPoint(P(K({1, 1, 1}), {1, 0, 0, 0}), true, blue, N("Q0"));
    assigned = container;
    for (const GLContainer* c : {&copy, &assigned}) {
        // The size is worked out anew as the faces held plus one step, 100 + 100. The source
        // itself stays at 100, so the copies did not take over its capacity.
        EXPECT_EQ(c->getDotCapacity(), 200) << "exactly 100 dots copied get room for 200";
        EXPECT_NE(c->faceVertices(0), container.faceVertices(0));
        EXPECT_EQ(c->faceCount(), 100u);
        EXPECT_EQ(c->pointNames(), container.pointNames());
        EXPECT_EQ(c->listCount(), 2);
        for (std::size_t i = 0; i < 200; ++i)
            ASSERT_EQ(slot(c->faceColors(0), i), slot(container.faceColors(0), i)) << i;
    }
    EXPECT_FALSE(assigned.hasPoint(N("Q0")));
    // Assigning a container to itself must not throw away the faces before they are read.
    assigned = assigned;
    EXPECT_EQ(assigned.faceCount(), 100u);
}

// A move takes the arrays themselves; the container moved from is a default one that works.
TEST(GLContainer, MovesTakeTheArraysAndLeaveADefaultContainer) {
    const CharsVector space = K({1, 1, 1});
    GLContainer container(space, red);
    for (const char* n : {"A0", "A1", "A2"}) container.addPoint(P(space, {1, 0.1, 0.2, 0.3}), false, red, N(n));
    container.addFace(F("A0 A1 A2"), blue);
    // Kept as a bare address: finding it again after a move proves that the array changed owner
    // and was not copied.
    const float* triangles = container.faceVertices(2);

    GLContainer moved(std::move(container));
    EXPECT_EQ(moved.faceVertices(2), triangles);
    EXPECT_EQ(moved.pointNames(), (PointNameList{N("A0"), N("A1"), N("A2")}));
    GLContainer assigned(K({1}), blue);
    assigned.addFace(F("B0"), blue);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.faceVertices(2), triangles);
    EXPECT_TRUE(assigned.hasFace(F("A0 A1 A2")));
    EXPECT_FALSE(assigned.hasFace(F("B0")));

    // Both were moved from, one by construction and one by assignment, and both must look like a
    // container made without arguments.
    for (GLContainer* left : {&container, &moved}) {
        EXPECT_EQ(left->listCount(), 0);
        EXPECT_EQ(left->pointCount(), 0u);
        EXPECT_EQ(left->getTriangleCapacity(), 0);
        EXPECT_EQ(left->faceVertices(2), nullptr);
        EXPECT_EQ(left->getColor().red(), 128);
    }
    container = GLContainer(space, red);
    container.addPoint(P(space, {1, 0, 0, 0}), true, red, N("C0"));
    EXPECT_EQ(container.faceCount(), 1u);
    EXPECT_NE(container.faceVertices(0), nullptr);
}

// In a doubled container X and -X are the same point, so there are two ways to join a pair. A
// negative product marks the stored signs as the long way, and the second corner is negated. For
// (1, -0.2, 0) and (0, 1, 0.1) in {1, 1} the product is -0.2, so the first copy runs from P0 to
// -P1 and the second from -P0 to P1.
TEST(GLContainer, SegmentCornersTakeTheSignsOfTheShortSegment) {
    const struct {
        std::vector<int> chars;
        std::vector<double> p0, p1;
        bool flipped;  // the plus copy runs to -P1
    } cases[] = {
        {{1, 1}, {1, 0, 0}, {1, 1, 0}, false},
        {{1, 1}, {1, -0.2, 0}, {0, 1, 0.1}, true},
        {{-1, -1}, {0.1, 0, 1}, {0.1, 0, -1}, true},
        {{-1, -1}, {1, 0.2, 0}, {1, 0, 0.3}, false},
        // one copy per point: the stored signs, even where the product is negative
        {{-1, 1}, {1, 0, 0}, {1, 0.5, 0}, false},
    };
    for (const auto& c : cases) {
        const CharsVector chars = K(c.chars);
        SCOPED_TRACE(chars.charsToString());
        GLContainer container(chars, red);
        const Point p0 = P(chars, c.p0), p1 = P(chars, c.p1);
        container.addPoint(p0, false, red, N("A0"));
        container.addPoint(p1, false, red, N("A1"));
        container.addFace(F("A0 A1"), blue);
        // Works out the sign rule from the product itself, so that a wrong entry in the table is
        // reported apart from wrong arrays.
        const bool negative = chars.relativeProduct(p0.getCoords(), p1.getCoords(), 0) < 0;
        EXPECT_EQ(negative && container.isDoubled(), c.flipped);
        const float* v = container.faceVertices(1);
        expectSlot(v, 0, vertexOf(p0));
        expectSlot(v, 1, vertexOf(p1, c.flipped ? -1 : 1));
        if (container.isDoubled()) {
            expectSlot(v, 2, vertexOf(p0, -1));
            expectSlot(v, 3, vertexOf(p1, c.flipped ? 1 : -1));
        }
        for (std::size_t i = 0; i < 2u * container.getCopies(); ++i) expectSlot(container.faceColors(1), i, {0, 0, 1, 1});
    }
}

TEST(GLContainer, NegativeProductOfTwoPointsInAHyperbolicMetric) {
    // Points normalised elliptically can still have a negative product in the container's metric.
    const CharsVector elliptic = K({1, 1});
    GLContainer container(K({-1, 1}), red);
    const Point p0 = P(elliptic, {0.1, 1, 0}), p1 = P(elliptic, {0.1, 1, 0.5});
    ASSERT_LT(K({-1, 1}).relativeProduct(p0.getCoords(), p1.getCoords(), 0), 0);
    container.addPoint(p0, false, red, N("A0"));
    container.addPoint(p1, false, red, N("A1"));
    container.addFace(F("A0 A1"), blue);
    // In {-1, 1} the last two coordinates count negatively, so the product is 0.01 - 1 = -0.99
    // before scaling. There is no second copy to run to, hence both corners are expected with
    // their stored signs.
    expectSlot(container.faceVertices(1), 0, vertexOf(p0));
    expectSlot(container.faceVertices(1), 1, vertexOf(p1));
}

// If just one pair has a nonnegative product, negating the corner outside it mends the other two:
// with p01 >= 0 only, p02 and p12 both change sign when P2 is negated. If all three are negative,
// a flip turns two and leaves the third, so no signs work and the face gets a transparent colour.
TEST(GLContainer, TriangleCornersAndTheTriangleNoSignsMakeShort) {
    const CharsVector plane = K({1, 1});
    const struct {
        const char* what;
        std::vector<double> p0, p1, p2;
        int flipped;  // -1: none
        bool transparent;
    } cases[] = {
        {"all products positive", {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, -1, false},
        {"p01 >= 0 only", {1, 1, 0}, {1, 1, 0.5}, {0.1, -1, 0}, 2, false},
        {"p02 >= 0 only", {1, 1, 0}, {0.1, -1, 0}, {1, 1, 0.5}, 1, false},
        {"p12 > 0 only", {0, 1, 0}, {1, -1, 0.1}, {1, -1, -0.1}, 0, false},
        {"all products negative", {0.1, 1, 0}, {0.1, -0.5, 0.866}, {0.1, -0.5, -0.866}, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GLContainer container(plane, red);
        const Point corners[3] = {P(plane, c.p0), P(plane, c.p1), P(plane, c.p2)};
        for (int i = 0; i < 3; ++i) container.addPoint(corners[i], false, red, PointName("A", i));
        container.addFace(F("A0 A1 A2"), blue);
        const float* v = container.faceVertices(2);
        for (int corner = 0; corner < 3; ++corner) {
            const double sign = corner == c.flipped ? -1 : 1;
            expectSlot(v, static_cast<std::size_t>(corner), vertexOf(corners[corner], sign));
            expectSlot(v, static_cast<std::size_t>(corner) + 3, vertexOf(corners[corner], -sign));
        }
        // The invisible triangle keeps its slots and its vertices with their stored signs. Just
        // the colour is zeroed, alpha included, and that in both copies.
        const std::vector<double> col = c.transparent ? std::vector<double>{0, 0, 0, 0} : std::vector<double>{0, 0, 1, 1};
        for (std::size_t i = 0; i < 6; ++i) expectSlot(container.faceColors(2), i, col);
    }
    // One copy per point: the corners as stored.
    const CharsVector hyperbolic = K({-1, 1});
    GLContainer single(hyperbolic, red);
    // The first two corners have a negative product in {-1, 1}, yet without a second copy no sign
    // is turned.
    const Point corners[3] = {P(plane, {0.1, 1, 0}), P(plane, {0.1, 1, 0.5}), P(plane, {1, 0, 0})};
    for (int i = 0; i < 3; ++i) single.addPoint(corners[i], false, red, PointName("A", i));
    single.addFace(F("A0 A1 A2"), blue);
    for (int corner = 0; corner < 3; ++corner)
        expectSlot(single.faceVertices(2), static_cast<std::size_t>(corner), vertexOf(corners[corner]));
}

TEST(GLContainer, RemovingRewritesEveryListAndKeepsCapacity) {
    const CharsVector space = K({1, 1, 1});
    GLContainer container(space, red);
    for (int i = 0; i < 4; ++i) container.addPoint(P(space, {1, 0.1 * i, 0, 0}), false, red, PointName("A", i));
    const char* stored[] = {"A0", "A1", "A0 A1", "A1 A2", "A0 A1 A2", "A0 A1", "A0 A1 A2 A3"};
    for (const char* f : stored) container.addFace(F(f), blue);
    container.addFace(F("A0 A1"), red);
    // Repeated and missing names remove one stored face each, or nothing.
    FaceNameList names = {F("A0 A1"), F("Z9"), FaceName(), F("A0 A1"), F("A0 A1 A2 A3"), F("A0")};
    container.removeFaces(names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(text(container.selectFaces(FaceName(), PatternSubset)), "[A1][A1 A2][A0 A1][A0 A1 A2]");
    EXPECT_EQ(container.faceColor(F("A0 A1")), red) << "the last of three faces A0 A1 is left";
    // A doubled segment takes four slots, so slot 4 starts the second remaining one: the red A0 A1
    // has moved up from fourth place to stand behind A1 A2.
    expectSlot(container.faceVertices(1), 4, vertexOf(container.getPoint(N("A0"))));
    expectSlot(container.faceColors(1), 4, {1, 0, 0, 1});

    FaceNameList dots = {F("A1")};
    container.removeFaces(dots);
    EXPECT_TRUE(container.faceList(0).empty());
    EXPECT_EQ(container.getDotCapacity(), 100) << "removing frees nothing";
    container.addFace(F("A3"), blue);
    EXPECT_EQ(container.getDotCapacity(), 100);
    // Clearing goes further than removing: the arrays go as well, but the space and its four lists
    // remain.
    container.clear();
    EXPECT_EQ(container.listCount(), 4);
    EXPECT_EQ(container.pointCount(), 0u);
    EXPECT_EQ(container.getPointCapacity() + container.getDotCapacity() + container.getSegmentCapacity() +
                  container.getTriangleCapacity(), 0);
}

// No points are stored here, because names, colours and selection do not depend on them. Results
// come list by list, and within a list in the order of adding, so B1 stands before A0.
TEST(GLContainer, ColoursAndSelectionFollowTheLists) {
    const CharsVector space = K({1, 1, 1});
    GLContainer container(space, red);
    container.addFace(F("B1 B2 B3"), blue);
    container.addFace(F("B1"), red);
    container.addFace(F("A0 B1"), Color(1, 2, 3, 4));
    container.addFace(F("A0"), blue);
    EXPECT_EQ(text(container.selectFaces(FaceName(), PatternSubset)), "[B1][A0][A0 B1][B1 B2 B3]");
    // The pattern is described in relation to the stored face: Intersects wants a shared point
    // name, while Superset wants faces whose names all lie in A0 B1, which leaves out B1 B2 B3.
    EXPECT_EQ(text(container.selectFaces(F("B1"), PatternIntersects)), "[B1][A0 B1][B1 B2 B3]");
    EXPECT_EQ(text(container.selectFaces(F("A0 B1"), PatternSuperset)), "[B1][A0][A0 B1]");
    EXPECT_EQ(text(container.selectFaces(F("A0 B1"), Exact)), "[A0 B1]");
    EXPECT_EQ(container.faceColor(F("A0 B1")), Color(1, 2, 3, 4));
    EXPECT_EQ(container.faceColor(F("A0 B2")), Color());
    EXPECT_EQ(container.faceColor(FaceName()), Color());
}

TEST(GLContainer, AFaceOnAMissingPointIsKeptButNotDrawnUntilThePointArrives) {
    const CharsVector space = K({1, 1, 1});
    GLContainer container(space, red);
    container.addFace(F("A0 A1 A2"), blue);  // no points at all yet
    container.addPoint(P(space, {1, 0, 0, 0}), false, red, N("A0"));
    container.addPoint(P(space, {1, 0.1, 0, 0}), false, red, N("A1"));
    container.addFace(F("A0 Z9"), blue);
    container.addFace(F("A0 A1"), blue);
    // The triangle still lacks A2, so its six slots, three corners times two copies, are zero in
    // position and colour.
    for (std::size_t i = 0; i < 6; ++i) {
        expectSlot(container.faceVertices(2), i, {0, 0, 0, 0});
        expectSlot(container.faceColors(2), i, {0, 0, 0, 0});
    }
    // Slots 0 to 3 belong to A0 Z9, which waits; slots 4 to 7 belong to A0 A1, which is complete.
    for (std::size_t i = 0; i < 4; ++i) expectSlot(container.faceColors(1), i, {0, 0, 0, 0});
    expectSlot(container.faceColors(1), 4, {0, 0, 1, 1});
    EXPECT_EQ(container.faceCount(), 3u);
    // Asking for an absent name gives the origin (1, 0, 0, 0), which looks the same as a point
    // stored there. hasPoint tells the two apart.
    EXPECT_EQ(container.getPoint(N("Z9")).getCoords().values(), std::vector<double>({1, 0, 0, 0}));

    // A2 completes the triangle but not the segment, which goes on waiting for Z9.
    container.addPoint(P(space, {1, 0, 0.1, 0}), false, red, N("A2"));
    expectSlot(container.faceColors(2), 0, {0, 0, 1, 1});
    expectSlot(container.faceVertices(2), 2, vertexOf(container.getPoint(N("A2"))));
    expectSlot(container.faceColors(1), 0, {0, 0, 0, 0});
    container.addPoint(P(space, {1, 0, 0, 0.1}), false, red, N("Z9"));
    expectSlot(container.faceColors(1), 0, {0, 0, 1, 1});
    expectSlot(container.faceVertices(1), 1, vertexOf(container.getPoint(N("Z9"))));
}

// Faces drawn blank for want of a point keep waiting for it when removals before them move
// them to other slots.
TEST(GLContainer, AFaceWaitingForAPointIsCompletedAfterRemovalsMovedIt) {
    const CharsVector space = K({1, 1, 1});
    GLContainer container(space, red);
    for (int i = 0; i < 8; ++i) container.addPoint(P(space, {1, 0.1 * i, 0, 0}), false, red, PointName("A", i));
    // Six complete segments come first, so A0 Z9 is the seventh and starts at slot 6 * 4 = 24.
    for (int i = 0; i < 6; ++i) container.addFace(FaceName({PointName("A", i), PointName("A", i + 1)}), red);
    container.addFace(F("A0 Z9"), blue);
    container.addFace(F("A6 A7"), blue);
    expectSlot(container.faceColors(1), 6 * 4, {0, 0, 0, 0});
    FaceNameList gone;
    for (int i = 0; i < 6; ++i) gone.push_back(FaceName({PointName("A", i), PointName("A", i + 1)}));
    container.removeFaces(gone);
    // faceSlots counts places for faces, not corners. With the six gone, A0 Z9 sits at place 0 and
    // A6 A7 at place 1. Whatever marks the face as waiting for Z9 must follow it there, or the
    // arrival of Z9 below would leave slots 0 to 3 blank.
    ASSERT_EQ(container.faceSlots(1), 2u) << "compacted";
    expectSlot(container.faceColors(1), 0, {0, 0, 0, 0});
    expectSlot(container.faceColors(1), 4, {0, 0, 1, 1});
    container.addPoint(P(space, {1, 0, 0, 0.1}), false, red, N("Z9"));
    for (std::size_t i = 0; i < 8; ++i) expectSlot(container.faceColors(1), i, {0, 0, 1, 1});
    expectSlot(container.faceVertices(1), 1, vertexOf(container.getPoint(N("Z9"))));
}

TEST(GLContainer, AddingATakenNameReplacesThePoint) {
    const CharsVector line = K({1});
    GLContainer container(line, red);
    container.addPoint(P(line, {1, 0}), true, blue, N("A0"));
    const Point moved = P(line, {1, 1});
    // This call passes false, yet the dot from the first call stays and follows the point to its
    // new position.
    container.addPoint(moved, false, blue, N("A0"));
    EXPECT_EQ(container.pointCount(), 1u);
    expectSlot(container.getPointVertices(), 0, vertexOf(moved));
    expectSlot(container.faceVertices(0), 0, vertexOf(moved));
}

TEST(GLContainer, ExtractCopiesFacesAndTheirPoints) {
    const CharsVector space = K({1, 1, 1});
    GLContainer container(space, blue);
    for (int i = 0; i < 4; ++i) container.addPoint(P(space, {1, 0.1 * i, 0, 0}), false, red, PointName("A", i));
    container.addFace(F("A0 A1"), red);
    container.addFace(F("A1 A2 A3"), blue);
    container.addFace(F("A3"), blue);

    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        GLContainer source(container);
        // Begins in another space and with another colour, so that the checks show both being
        // taken from the source.
        GLContainer out(K({1}), red);
        out.addPoint(P(K({1}), {1, 0}), true, red, N("Q0"));
        // The order differs from that of the lists, and B0 is not stored: an unknown name is
        // passed over and still leaves the request list empty.
        FaceNameList names = {F("A1 A2 A3"), F("B0"), F("A0 A1")};
        source.extractFaces(out, names, keep);
        EXPECT_TRUE(names.empty());
        EXPECT_EQ(out.getChars(), space);
        EXPECT_TRUE(out.isDoubled());
        EXPECT_EQ(out.getColor(), blue);
        EXPECT_EQ(text(out.selectFaces(F("A1"), PatternIntersects)), "[A0 A1][A1 A2 A3]");
        EXPECT_EQ(out.faceColor(F("A0 A1")), red);
        for (const char* n : {"A0", "A1", "A2", "A3"})
            EXPECT_EQ(out.getPoint(N(n)).getCoords().values(), source.getPoint(N(n)).getCoords().values());
        // Slot 4 is the second corner, A2, in the negated copy, whose corners take slots 3 to 5.
        expectSlot(out.faceVertices(2), 4, vertexOf(source.getPoint(N("A2")), -1));
        EXPECT_EQ(source.pointCount(), 4u) << "points stay";
        EXPECT_EQ(text(source.selectFaces(FaceName(), PatternSubset)),
                  keep ? "[A3][A0 A1][A1 A2 A3]" : "[A3]");

        // A second extraction into the same container frees what it held before.
        FaceNameList again = {F("A3")};
        source.extractFaces(out, again, keep);
        EXPECT_TRUE(out.hasFace(F("A3")));
        EXPECT_EQ(out.getDotCapacity(), 100);
        expectSlot(out.faceVertices(0), 0, vertexOf(out.getPoint(N("Q0"))));
    }
}

// When faces are kept, a second request for A0 finds the same first face again, so it is lifted
// twice. When they are removed, the second request finds the next one stored, or nothing if there
// was just one.
TEST(GLContainer, ANameAskedTwiceIsFoundAgainOnlyWhileKept) {
    const CharsVector line = K({1});
    const struct {
        bool keep;
        int storedTwice;  // how many faces of the name are stored
        std::size_t lifted, left;
    } cases[] = {{true, 1, 2, 1}, {false, 1, 1, 0}, {false, 2, 2, 0}, {true, 2, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keep) + " " + std::to_string(c.storedTwice));
        GLContainer container(line, red);
        container.addPoint(P(line, {1, 0}), false, red, N("A0"));
        for (int i = 0; i < c.storedTwice; ++i) container.addFace(F("A0"), Color(i, 0, 0, 255));
        container.addFace(F("A0 A1"), blue);
        GLContainer out;
        FaceNameList names = {F("A0"), F("A0 A1"), F("A0")};
        container.extractFaces(out, names, c.keep);
        EXPECT_EQ(out.faceList(0).size(), c.lifted);
        EXPECT_EQ(container.faceList(0).size(), c.left);
        // The first request gets the first stored face.
        EXPECT_EQ(out.faceList(0).front().color, Color(0, 0, 0, 255));
        EXPECT_EQ(out.faceList(1).size(), 1u);
        // Removal with two stored faces is the one case that reaches the second face, whose colour
        // is (1, 0, 0). In the others the last A0 lifted has the colour of the first.
        const Color second = !c.keep && c.storedTwice == 2 ? Color(1, 0, 0, 255) : Color(0, 0, 0, 255);
        EXPECT_EQ(out.faceList(0).back().color, second);
    }
}

TEST(GLContainer, MergeMovesEverythingAndKeepsOwnPoints) {
    const CharsVector line = K({1});
    GLContainer container(line, red);
    const Point mine = P(line, {1, 0.2});
    container.addPoint(mine, true, red, N("A0"));
    GLContainer other(line, blue);
    other.addPoint(P(line, {1, 0.7}), true, blue, N("A0"));
    other.addPoint(P(line, {1, -0.7}), false, blue, N("B0"));
    other.addFace(F("A0 B0"), blue);
    // Points already present win: A0 stays where mine put it, the A0 from 0.7 is dropped, and B0
    // comes over.
    container.merge(other);
    EXPECT_EQ(other.pointCount(), 0u);
    EXPECT_EQ(other.faceCount(), 0u);
    EXPECT_EQ(other.getPointCapacity() + other.getDotCapacity() + other.getSegmentCapacity(), 0);
    EXPECT_EQ(container.pointCount(), 2u);
    EXPECT_EQ(container.getPoint(N("A0")).getCoords().values(), mine.getCoords().values());
    EXPECT_EQ(text(container.selectFaces(FaceName(), PatternSubset)), "[A0][A0][A0 B0]");
    // The second dot came from other, so it is blue, but it is placed at this container's own A0.
    expectSlot(container.faceVertices(0), 2, vertexOf(mine));
    expectSlot(container.faceColors(0), 2, {0, 0, 1, 1});
    // Merging a container with itself must change nothing: emptying the source would lose the
    // three faces, and adding them first would double them.
    container.merge(container);
    EXPECT_EQ(container.faceCount(), 3u);
}

TEST(GLContainer, RotateAndSetPointsRewriteEverything) {
    const CharsVector plane = K({1, 1});
    GLContainer container(plane, red);
    const Point a = P(plane, {1, 0, 0}), b = P(plane, {1, 0.5, 0});
    container.addPoint(a, false, red, N("A0"));
    container.addPoint(b, false, red, N("A1"));
    container.addFace(F("A0 A1"), blue);
    const Rotation quarter(plane, 1, 2, std::acos(0.0));
    container.rotate(quarter);
    const Point turned = container.getPoint(N("A1"));
    EXPECT_EQ(turned.getCoords().values(), Point(quarter, b).getCoords().values());
    EXPECT_NEAR(turned.getCoords().vectorGet(1), 0.0, 1e-12);
    // The quarter turn moves coordinate 1 wholly into coordinate 2; fabs leaves open in which
    // direction the rotation turns.
    EXPECT_NEAR(std::fabs(turned.getCoords().vectorGet(2)), b.getCoords().vectorGet(1), 1e-12);
    expectSlot(container.faceVertices(1), 1, vertexOf(turned));

    // Names without a point are skipped; a point of another space stops the walk there.
    const Point c = P(plane, {1, 0, 0.3});
    // Z1 is skipped without using up a point, so A0 receives b. A1 would take the next point,
    // which belongs to {1} and does not fit, so the walk ends there: A1 keeps its value and c is
    // not used.
    container.setPoints({N("Z1"), N("A0"), N("A1")}, {b, P(K({1}), {1, 0}), c});
    EXPECT_EQ(container.getPoint(N("A0")).getCoords().values(), b.getCoords().values());
    EXPECT_EQ(container.getPoint(N("A1")).getCoords().values(), turned.getCoords().values());
    expectSlot(container.faceVertices(1), 0, vertexOf(b));
    expectSlot(container.getPointVertices(), 0, vertexOf(b));
    // One point for two names: A0 still receives its point when the lists differ in length.
    container.setPoints({N("A0"), N("A1")}, {a});
    EXPECT_EQ(container.getPoint(N("A0")).getCoords().values(), a.getCoords().values());
}

}  // namespace
}  // namespace vorlakine
