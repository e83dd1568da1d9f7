/*
 * Edits a Space through its own calls and checks that its two records of names agree: the registry
 * behind names() and the store that holds points, faces and vertex arrays. Short tests fix the
 * rules for naming points, storing faces once, removing, extracting and merging. A seeded random
 * run then mixes these edits and compares the arrays with those of a fresh copy after each step.
 * Most tests end in expectInStep, so an edit that updates one record and forgets the other fails
 * there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/Space.h"

namespace vorlakine {
namespace {

CharsVector K(std::vector<int> values) { return CharsVector(values); }
// The coordinates carry a leading entry before those of the dimensions, so a point of a
// three-dimensional space takes four values.
Point P(const CharsVector& chars, std::vector<double> coords) { return Point(chars, RealVector(coords)); }
PointName N(const char* text) { return PointName::parse(text); }
FaceName F(const char* text) { return FaceName(std::string(text)); }

const CharsVector space3 = K({1, 1, 1});
const Color red(255, 0, 0, 255);
const Color blue(0, 0, 255, 255);

// The brackets keep "[A0][A1]", two dots, apart from "[A0 A1]", one edge.
std::string text(const FaceNameList& names) {
    std::string out;
    for (const FaceName& f : names) out += "[" + f.toString() + "]";
    return out;
}

std::string text(const PointNameList& names) {
    std::string out;
    for (const PointName& n : names) out += n.toString() + " ";
    return out;
}

// The registry and the render store hold the same names.
void expectInStep(const Space& s) {
    FaceNameList registered = s.names().registeredFaceNames();
    // The empty pattern is a subset of each face, so this selects all of them. The tests below use
    // the same call to list a whole space.
    FaceNameList stored = s.selectFaces(FaceName(), PatternSubset);
    // The two records may keep different orders, so both are sorted first. Comparing the full
    // texts still catches a face that is held twice on one side.
    registered.sort();
    stored.sort();
    EXPECT_EQ(text(registered), text(stored));
    for (const PointName& n : s.pointNames()) EXPECT_TRUE(s.names().hasPointName(n)) << n.toString();
    PointNameList known = s.names().registeredPointNames();
    // The registry lists points as they were registered, while pointNames() is ascending.
    std::sort(known.begin(), known.end());
    EXPECT_EQ(text(known), text(s.pointNames()));
}

// A null name stands for the invalid one and lets the space choose. addPoint writes the name it
// gave back into n, so the return value is the stored name and may differ from the one asked for.
// The default coordinates fit space3.
PointName add(Space& s, const char* name, std::vector<double> coords = {1, 0.1, 0.2, 0.3}, bool dot = false) {
    PointName n = name ? PointName::parse(name) : PointName();
    s.addPoint(P(s.getChars(), coords), dot, red, n);
    return n;
}

TEST(Space, DefaultAndNew) {
    Space none;
    EXPECT_EQ(none.dimension(), 0);
    EXPECT_EQ(none.getColor(), Color());
    // A space without dimension ignores the face, and the registry must not keep its name either.
    none.addFace(F("A0"), red);
    EXPECT_TRUE(none.selectFaces(FaceName(), PatternSubset).empty());
    expectInStep(none);

    Space s(space3, Color(200, 10, 10, 255));
    EXPECT_EQ(s.dimension(), 3);
    EXPECT_EQ(s.getChars(), space3);
    EXPECT_EQ(s.getColor(), Color(200, 10, 10, 255));
    // The container has a colour of its own, which differs from the one the space was built with.
    EXPECT_EQ(s.getContainer().getColor(), Color(0, 255, 255, 255));
    // Asking for a point that is not there gives the origin of the space, not an error.
    EXPECT_EQ(s.getPoint(N("A0")).getCoords().values(), std::vector<double>({1, 0, 0, 0}));
}

// A given name is kept if it is valid and free; otherwise the next generated one is used. C5 moves
// the group on to C, so the second C5 becomes C7. A3 is still free and is kept, and since it is
// below the current C9, the next generated name is C10.
TEST(Space, PointNames) {
    Space s(space3, Color());
    const struct {
        const char* given;  // nullptr: the invalid name
        const char* stored;
        bool newGroupFirst;
    } steps[] = {
        {nullptr, "A0", false}, {nullptr, "A1", false}, {nullptr, "B0", true}, {"C5", "C5", false},
        {nullptr, "C6", false}, {"C5", "C7", false},    {"Q", "C8", false},    {"A1", "C9", false},
        {"A3", "A3", false},    {nullptr, "C10", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stored);
        if (step.newGroupFirst) s.newGroup();
        // The name is split by hand because PointName::parse would turn "Q" into the invalid name.
        // This way the case of letters without a number reaches addPoint.
        PointName name = step.given ? PointName(std::string(step.given).substr(0, 1),
                                                std::string(step.given).substr(1))
                                    : PointName();
        s.addPoint(P(space3, {1, 0, 0, 0}), false, red, name);
        EXPECT_EQ(name.toString(), step.stored);
    }
    EXPECT_EQ(text(s.pointNames()), "A0 A1 A3 B0 C5 C6 C7 C8 C9 C10 ");
    // Names that are not point names are replaced, whatever their number.
    for (PointName odd : {PointName("abc", 4), PointName("ABCDEFG", 1), PointName("", 3)}) {
        // The loop variable is a copy that addPoint overwrites with the name it gave, so the
        // checks below read the replacement.
        s.addPoint(P(space3, {1, 0, 0, 0}), false, red, odd);
        EXPECT_TRUE(odd.isValid());
        EXPECT_EQ(odd.getLetters(), "C");
    }
    expectInStep(s);
}

// After the last generated name every new point still gets a name: the lowest one not taken.
TEST(Space, AnExhaustedRegistryTakesTheLowestFreeName) {
    Space s(K({1}), Color());
    PointName last("ZZZZZZ", 2147483647);
    s.addPoint(P(K({1}), {1, 0}), true, red, last);
    EXPECT_EQ(last.toString(), "ZZZZZZ2147483647");
    PointName taken("A", 0);
    s.addPoint(P(K({1}), {1, 0.25}), true, red, taken);
    PointName next;
    s.addPoint(P(K({1}), {1, 0.5}), true, red, next);
    EXPECT_EQ(next.toString(), "A1");
    EXPECT_EQ(text(s.pointNames()), "A0 A1 ZZZZZZ2147483647 ");
    // The points are added with their dot, which is stored as a face of one name in the colour of
    // the point.
    EXPECT_EQ(s.faceColor(F("A1")), red);
    expectInStep(s);
}

TEST(Space, FacesAreStoredOnce) {
    Space s(space3, Color());
    add(s, "A0", {1, 0, 0, 0}, true);
    add(s, "A1");
    // The first entry wins: the dot of A0 stays red, and the edge below stays blue when it is
    // added again in red.
    s.addFace(F("A0"), blue);  // registered by the point's own dot
    s.addFace(F("A0 A1"), blue);
    s.addFace(F("A0 A1"), red);
    s.addFace(FaceName(), red);
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A0][A0 A1]");
    EXPECT_EQ(s.faceColor(F("A0")), red);
    EXPECT_EQ(s.faceColor(F("A0 A1")), blue);
    // A1 was added without a dot, so there is no such face and the default colour comes back.
    EXPECT_EQ(s.faceColor(F("A1")), Color());
    expectInStep(s);
}

TEST(Space, AFaceReadBeforeItsPointKeepsOneDot) {
    Space s(space3, Color());
    s.addFace(F("A0"), blue);
    s.addFace(F("A0 Z9"), blue);  // Z9 never becomes a point
    // The dot finds [A0] already stored and adds no second entry. A second one would leave a face
    // behind when the name is removed below.
    add(s, "A0", {1, 0, 0, 0}, true);
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A0][A0 Z9]");
    expectInStep(s);
    FaceNameList all = s.selectFaces(FaceName(), PatternSubset);
    s.removeFaces(all);
    EXPECT_TRUE(s.selectFaces(FaceName(), PatternSubset).empty());
    expectInStep(s);
}

TEST(Space, KnownPoints) {
    Space s(space3, Color());
    add(s, "A0");
    add(s, "B2");
    // The answer is sorted and keeps the repeated A0, while C1, which is no point of the space,
    // drops out.
    EXPECT_EQ(s.knownPoints(F("B2 A0 C1 A0")).toString(), "A0 A0 B2");
    EXPECT_EQ(s.knownPoints(F("Q1")).toString(), "");
}

TEST(Space, RemoveAndExtractKeepRegistryAndStoreInStep) {
    Space s(space3, Color());
    for (const char* n : {"A0", "A1", "A2", "A3"}) add(s, n);
    for (const char* f : {"A0", "A0 A1", "A1 A2", "A0 A1 A2", "A0 A1 A2 A3"}) s.addFace(F(f), blue);
    expectInStep(s);

    // The list names one face twice and one that is not stored. Both must be harmless: the edge
    // goes once and B7 is passed over.
    FaceNameList gone = {F("A0 A1"), F("A0 A1"), F("B7"), F("A0 A1 A2 A3")};
    s.removeFaces(gone);
    // removeFaces uses up the list it is given, so a caller that still needs the names has to copy
    // them first.
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A0][A1 A2][A0 A1 A2]");
    expectInStep(s);

    GLContainer kept;
    FaceNameList copy = {F("A1 A2")};
    // With true the faces stay in the space as well, so its list is the same before and after.
    // With false, as further down, they leave both the store and the registry.
    s.extractFaces(kept, copy, true);
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(kept.hasFace(F("A1 A2")));
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A0][A1 A2][A0 A1 A2]");
    expectInStep(s);

    GLContainer lifted;
    FaceNameList move = {F("A0 A1 A2"), F("A0")};
    s.extractFaces(lifted, move, false);
    EXPECT_EQ(text(lifted.selectFaces(FaceName(), PatternSubset)), "[A0][A0 A1 A2]");
    // The lifted faces bring along the points they stand on, so the container can be used without
    // the space.
    EXPECT_EQ(text(lifted.pointNames()), "A0 A1 A2 ");
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A1 A2]");
    EXPECT_FALSE(s.names().hasFaceName(F("A0")));
    EXPECT_EQ(text(s.pointNames()), "A0 A1 A2 A3 ") << "points never leave a space";
    expectInStep(s);
}

TEST(Space, MergeAddsFreshPointsAndRenamedFaces) {
    Space s(K({1, 1}), Color());
    // The space now holds A0 to A5, so the merged points must become A6 and A7. The faces have to
    // follow that renaming, or they would refer to the old A0 and A1.
    for (int i = 0; i <= 5; ++i) add(s, nullptr, {1, 0.1 * i, 0});
    GLContainer other(K({1, 1}), red);
    const Point a = P(K({1, 1}), {1, 0.5, 0.5}), b = P(K({1, 1}), {1, -0.5, 0.5});
    other.addPoint(a, false, red, N("A0"));
    other.addPoint(b, false, red, N("A1"));
    other.addFace(F("A0 A1"), blue);
    other.addFace(F("A1"), blue);
    other.addFace(F("A1 Z9"), red);  // Z9 is no point of other: this would be a second A7
    s.merge(other);
    EXPECT_EQ(other.pointCount(), 0u);
    EXPECT_EQ(other.faceCount(), 0u);
    EXPECT_EQ(text(s.pointNames()), "A0 A1 A2 A3 A4 A5 A6 A7 ");
    EXPECT_EQ(s.getPoint(N("A6")).getCoords().values(), a.getCoords().values());
    EXPECT_EQ(s.getPoint(N("A7")).getCoords().values(), b.getCoords().values());
    EXPECT_NE(s.getPoint(N("A0")).getCoords().values(), a.getCoords().values()) << "old points stay";
    // The face on A1 and Z9 is dropped as a whole. Reduced to its known point it would double the
    // dot [A7].
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A7][A6 A7]");
    EXPECT_EQ(s.faceColor(F("A6 A7")), blue);
    EXPECT_EQ(s.faceColor(F("A7")), blue);
    expectInStep(s);
    PointName next;
    // This point takes A8, so the one below gets A9: the registry has counted the merged points.
    add(s, nullptr);
    s.addPoint(P(K({1, 1}), {1, 0, 0}), false, red, next);
    EXPECT_EQ(next.toString(), "A9");
}

// The arrays kept up to date operation by operation equal the arrays a copy builds from scratch.
void expectArraysAsBuiltFromScratch(const GLContainer& c) {
    const GLContainer fresh(c);
    const std::size_t copies = static_cast<std::size_t>(c.getCopies());
    for (int k = 0; k < 3 && k < c.listCount(); ++k) {
        // List k holds the faces with k + 1 corners, each corner is stored once per copy, and a
        // vertex or colour takes four doubles. Two edges with two copies give 2 * 2 * 2 * 4 = 32.
        const std::size_t doubles = c.faceList(k).size() * static_cast<std::size_t>(k + 1) * copies * 4;
        if (doubles == 0) continue;
        ASSERT_TRUE(std::equal(c.faceVertices(k), c.faceVertices(k) + doubles, fresh.faceVertices(k))) << "list " << k;
        ASSERT_TRUE(std::equal(c.faceColors(k), c.faceColors(k) + doubles, fresh.faceColors(k))) << "list " << k;
    }
    // Added points go to the last slot, so only the set of point vertices must agree.
    auto pointSlots = [copies](const GLContainer& g) {
        std::vector<std::vector<double>> slots;
        for (std::size_t i = 0; i < g.pointCount() * copies; ++i)
            slots.emplace_back(g.getPointVertices() + 4 * i, g.getPointVertices() + 4 * i + 4);
        // Sorting the groups of four compares them as a set, since the slot of a point depends on
        // the history of edits.
        std::sort(slots.begin(), slots.end());
        return slots;
    };
    ASSERT_EQ(pointSlots(c), pointSlots(fresh));
}

TEST(Space, RandomEditsKeepNamesArraysAndStoreInStep) {
    // The three spaces differ in their chars, and each starts again from the same seed, so a
    // failure can be repeated from the step it shows up in.
    for (const std::vector<int>& chars : {std::vector<int>{1, 1, 1}, std::vector<int>{-1, 1}, std::vector<int>{1, 1}}) {
        const CharsVector k = K(chars);
        SCOPED_TRACE(k.charsToString());
        std::mt19937 random(7);
        auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
        Space s(k, Color());
        // The overlay lives across the steps, so a lift may meet one that is still filled, and a
        // merge may meet an empty one.
        GLContainer overlay;
        for (int step = 0; step < 400; ++step) {
            const PointNameList names = s.pointNames();
            switch (below(7)) {
                case 0:
                case 1: {  // a point, named by the user now and then
                    // One point in four asks for a name from B0 to B29. That range is small enough
                    // for requests to hit names already taken, which the space must replace.
                    PointName name = below(4) == 0 ? PointName("B", static_cast<int>(below(30))) : PointName();
                    std::vector<double> coords(static_cast<std::size_t>(k.charsSize()) + 1);
                    // The values run from -1.00 to 0.99 in steps of 0.01. The leading entry is
                    // then set to 1.
                    for (double& x : coords) x = static_cast<double>(below(200)) / 100.0 - 1.0;
                    coords[0] = 1;
                    s.addPoint(P(k, coords), below(2) == 0, Color(static_cast<int>(below(256)), 0, 0, 255), name);
                    break;
                }
                case 2:
                case 3: {  // a face of one to five points, sometimes on a point that is not there
                    if (names.empty()) break;
                    std::vector<PointName> corners;
                    // Corners are drawn with repeats, so a face can name a point twice.
                    for (std::size_t c = 0, n = 1 + below(5); c < n; ++c) corners.push_back(names[below(names.size())]);
                    if (below(10) == 0) corners.push_back(PointName("Z", 1));
                    // Faces compare name by name in ascending order, so the corners are sorted
                    // before the face is built.
                    std::sort(corners.begin(), corners.end());
                    s.addFace(FaceName(corners), Color(0, static_cast<int>(below(256)), 0, 255));
                    break;
                }
                case 4: {  // remove some faces, and a name that is not stored
                    FaceNameList all = s.selectFaces(FaceName(), PatternSubset);
                    // The list starts with a name that is not stored, so each removal also checks
                    // that unknown names are passed over.
                    FaceNameList gone = {F("Q1 Q2")};
                    for (const FaceName& f : all)
                        if (below(8) == 0) gone.push_back(f);
                    s.removeFaces(gone);
                    break;
                }
                case 5: {  // lift some faces out, keeping them or not
                    FaceNameList lift;
                    for (const FaceName& f : s.selectFaces(FaceName(), PatternSubset))
                        if (below(8) == 0) lift.push_back(f);
                    s.extractFaces(overlay, lift, below(2) == 0);
                    // The overlay has its own arrays, which extractFaces has to extend correctly
                    // too.
                    expectArraysAsBuiltFromScratch(overlay);
                    break;
                }
                case 6:  // and put them back, turned
                    overlay.rotate(Rotation(k, 0, 1, 0.3));
                    s.merge(overlay);
                    EXPECT_EQ(overlay.faceCount() + overlay.pointCount(), 0u);
                    break;
            }
            expectInStep(s);
            expectArraysAsBuiltFromScratch(s.getContainer());
            // An ASSERT inside a helper leaves just that helper, so the test has to stop itself
            // here. Going on would bury the first broken step under later failures.
            if (HasFatalFailure() || HasFailure()) return;
        }
        // Guards the test itself: if the edits left hardly any faces, the comparisons above would
        // prove little.
        EXPECT_GT(s.selectFaces(FaceName(), PatternSubset).size(), 20u);
    }
}

TEST(Space, CopiesAreIndependent) {
    Space s(space3, Color());
    add(s, "A0", {1, 0, 0, 0}, true);
    Space copy = s;
    FaceNameList all = {F("A0")};
    // Removing the face from the original must change neither the store nor the registry of the
    // copy.
    s.removeFaces(all);
    EXPECT_EQ(text(copy.selectFaces(FaceName(), PatternSubset)), "[A0]");
    EXPECT_TRUE(copy.names().hasFaceName(F("A0")));
    expectInStep(copy);
    expectInStep(s);
}

// The registry reads the names of the store it sits beside, after copies and moves too.
TEST(Space, MovedAndAssignedSpacesReadTheirOwnNames) {
    Space s(space3, Color());
    add(s, "A0", {1, 0, 0, 0}, true);
    Space moved(std::move(s));
    EXPECT_TRUE(moved.names().hasFaceName(F("A0")));
    EXPECT_TRUE(moved.names().hasPointName(N("A0")));
    Space assigned;
    assigned = moved;
    FaceNameList all = {F("A0")};
    // The face leaves the space it was moved into, while the space assigned from that one earlier
    // keeps its own. A registry still tied to the other store would give the wrong answer in one
    // of the two checks below.
    moved.removeFaces(all);
    EXPECT_TRUE(assigned.names().hasFaceName(F("A0")));
    EXPECT_FALSE(moved.names().hasFaceName(F("A0")));
    Space again;
    again = std::move(assigned);
    EXPECT_EQ(text(again.names().registeredFaceNames()), "[A0]");
    EXPECT_EQ(again.names().faceNameCount(), 1u);
    s = Space(space3, Color());  // a space moved from works as a new one
    PointName next;
    s.addPoint(P(space3, {1, 0, 0, 0}), true, red, next);
    // The new space starts its names afresh, so nothing of the names it held before the move is
    // left.
    EXPECT_EQ(next.toString(), "A0");
    expectInStep(s);
    expectInStep(again);
}

}  // namespace
}  // namespace vorlakine
