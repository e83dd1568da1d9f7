#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/Space.h"

namespace vorlakine {
namespace {

CharsVector K(std::vector<int> values) { return CharsVector(values); }
Point P(const CharsVector& chars, std::vector<double> coords) { return Point(chars, RealVector(coords)); }
PointName N(const char* text) { return PointName::parse(text); }
FaceName F(const char* text) { return FaceName(std::string(text)); }

const CharsVector space3 = K({1, 1, 1});
const Color red(255, 0, 0, 255);
const Color blue(0, 0, 255, 255);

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
    FaceNameList stored = s.selectFaces(FaceName(), PatternSubset);
    registered.sort();
    stored.sort();
    EXPECT_EQ(text(registered), text(stored));
    for (const PointName& n : s.pointNames()) EXPECT_TRUE(s.names().hasPointName(n)) << n.toString();
    PointNameList known = s.names().registeredPointNames();
    std::sort(known.begin(), known.end());
    EXPECT_EQ(text(known), text(s.pointNames()));
}

PointName add(Space& s, const char* name, std::vector<double> coords = {1, 0.1, 0.2, 0.3}, bool dot = false) {
    PointName n = name ? PointName::parse(name) : PointName();
    s.addPoint(P(s.getChars(), coords), dot, red, n);
    return n;
}

TEST(Space, DefaultAndNew) {
    Space none;
    EXPECT_EQ(none.dimension(), 0);
    EXPECT_EQ(none.getColor(), Color());
    none.addFace(F("A0"), red);
    EXPECT_TRUE(none.selectFaces(FaceName(), PatternSubset).empty());
    expectInStep(none);

    Space s(space3, Color(200, 10, 10, 255));
    EXPECT_EQ(s.dimension(), 3);
    EXPECT_EQ(s.getChars(), space3);
    EXPECT_EQ(s.getColor(), Color(200, 10, 10, 255));
    EXPECT_EQ(s.getContainer().getColor(), Color(0, 255, 255, 255));
    EXPECT_EQ(s.getPoint(N("A0")).getCoords().values(), std::vector<double>({1, 0, 0, 0}));
}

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
        PointName name = step.given ? PointName(std::string(step.given).substr(0, 1),
                                                std::string(step.given).substr(1))
                                    : PointName();
        s.addPoint(P(space3, {1, 0, 0, 0}), false, red, name);
        EXPECT_EQ(name.toString(), step.stored);
    }
    EXPECT_EQ(text(s.pointNames()), "A0 A1 A3 B0 C5 C6 C7 C8 C9 C10 ");
    // Names that are not point names are replaced, whatever their number.
    for (PointName odd : {PointName("abc", 4), PointName("ABCDEFG", 1), PointName("", 3)}) {
        s.addPoint(P(space3, {1, 0, 0, 0}), false, red, odd);
        EXPECT_TRUE(odd.isValid());
        EXPECT_EQ(odd.getLetters(), "C");
    }
    expectInStep(s);
}

TEST(Space, AnExhaustedRegistryStoresNothing) {
    Space s(K({1}), Color());
    PointName last("ZZZZZZ", 2147483647);
    s.addPoint(P(K({1}), {1, 0}), true, red, last);
    EXPECT_EQ(last.toString(), "ZZZZZZ2147483647");
    PointName next;
    s.addPoint(P(K({1}), {1, 0.5}), true, red, next);
    EXPECT_EQ(next, PointName());
    EXPECT_EQ(s.pointNames().size(), 1u);
    expectInStep(s);
}

TEST(Space, FacesAreStoredOnce) {
    Space s(space3, Color());
    add(s, "A0", {1, 0, 0, 0}, true);
    add(s, "A1");
    s.addFace(F("A0"), blue);  // registered by the point's own dot
    s.addFace(F("A0 A1"), blue);
    s.addFace(F("A0 A1"), red);
    s.addFace(FaceName(), red);
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A0][A0 A1]");
    EXPECT_EQ(s.faceColor(F("A0")), red);
    EXPECT_EQ(s.faceColor(F("A0 A1")), blue);
    EXPECT_EQ(s.faceColor(F("A1")), Color());
    expectInStep(s);
}

TEST(Space, AFaceReadBeforeItsPointKeepsOneDot) {
    Space s(space3, Color());
    s.addFace(F("A0"), blue);
    s.addFace(F("A0 Z9"), blue);  // Z9 never becomes a point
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
    EXPECT_EQ(s.knownPoints(F("B2 A0 C1 A0")).toString(), "A0 A0 B2");
    EXPECT_EQ(s.knownPoints(F("Q1")).toString(), "");
}

TEST(Space, RemoveAndExtractKeepRegistryAndStoreInStep) {
    Space s(space3, Color());
    for (const char* n : {"A0", "A1", "A2", "A3"}) add(s, n);
    for (const char* f : {"A0", "A0 A1", "A1 A2", "A0 A1 A2", "A0 A1 A2 A3"}) s.addFace(F(f), blue);
    expectInStep(s);

    FaceNameList gone = {F("A0 A1"), F("A0 A1"), F("B7"), F("A0 A1 A2 A3")};
    s.removeFaces(gone);
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A0][A1 A2][A0 A1 A2]");
    expectInStep(s);

    GLContainer kept;
    FaceNameList copy = {F("A1 A2")};
    s.extractFaces(kept, copy, true);
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(kept.hasFace(F("A1 A2")));
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A0][A1 A2][A0 A1 A2]");
    expectInStep(s);

    GLContainer lifted;
    FaceNameList move = {F("A0 A1 A2"), F("A0")};
    s.extractFaces(lifted, move, false);
    EXPECT_EQ(text(lifted.selectFaces(FaceName(), PatternSubset)), "[A0][A0 A1 A2]");
    EXPECT_EQ(text(lifted.pointNames()), "A0 A1 A2 ");
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A1 A2]");
    EXPECT_FALSE(s.names().hasFaceName(F("A0")));
    EXPECT_EQ(text(s.pointNames()), "A0 A1 A2 A3 ") << "points never leave a space";
    expectInStep(s);
}

TEST(Space, MergeAddsFreshPointsAndRenamedFaces) {
    Space s(K({1, 1}), Color());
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
    EXPECT_EQ(text(s.selectFaces(FaceName(), PatternSubset)), "[A7][A6 A7]");
    EXPECT_EQ(s.faceColor(F("A6 A7")), blue);
    EXPECT_EQ(s.faceColor(F("A7")), blue);
    expectInStep(s);
    PointName next;
    add(s, nullptr);
    s.addPoint(P(K({1, 1}), {1, 0, 0}), false, red, next);
    EXPECT_EQ(next.toString(), "A9");
}

TEST(Space, CopiesAreIndependent) {
    Space s(space3, Color());
    add(s, "A0", {1, 0, 0, 0}, true);
    Space copy = s;
    FaceNameList all = {F("A0")};
    s.removeFaces(all);
    EXPECT_EQ(text(copy.selectFaces(FaceName(), PatternSubset)), "[A0]");
    EXPECT_TRUE(copy.names().hasFaceName(F("A0")));
    expectInStep(copy);
    expectInStep(s);
}

}  // namespace
}  // namespace vorlakine
