// Removing points from a model: the points and every face on them go, everything else stays
// as it was (names, coordinates to the bit, colours, the order of each face list, the letter
// group of the names to come).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/RemovePoints.h"
#include "model/Space.h"

namespace vorlakine {
namespace {

const CharsVector plane(std::vector<int>{1, -1});
const Color red(255, 0, 0, 255);
const Color green(0, 255, 0, 128);
const Color blue(0, 0, 255, 255);

FaceName F(const char* text) { return FaceName(std::string(text)); }

Space sample()
{
    Space space(plane, Color(10, 20, 30, 255));
    const double coords[][3] = {{1, 0.1, 0.2}, {1, -0.3, 0.05}, {0.7, 0.2, -0.1}, {1, 0.25, 0.25}};
    const char* names[] = {"A0", "A1", "A2", "B5"};
    for (int i = 0; i < 4; ++i) {
        PointName name = PointName::parse(names[i]);
        space.addPoint(Point(plane, RealVector(3, coords[i])), i % 2 == 0, red, name);
    }
    space.addFace(F("A1 A2"), green);
    space.addFace(F("A0 A1"), blue);
    space.addFace(F("A0 A2"), red);
    space.addFace(F("A0 B5"), green);
    space.addFace(F("A0 A1 A2"), blue);
    space.addFace(F("A2 Q7"), red);  // waits for a point the model does not hold
    return space;
}

// Every point with its coordinates to the bit, and every face with its colour, in order.
std::string contents(const Space& space)
{
    std::string text;
    space.getContainer().forEachPoint([&](const PointName& name, const double* x) {
        text += name.toString() + "(";
        for (int i = 0; i <= space.dimension(); ++i)
        {
            unsigned long long bits = 0;
            std::memcpy(&bits, &x[i], sizeof bits);
            text += std::to_string(bits) + " ";
        }
        text += ") ";
    });
    space.getContainer().forEachFace([&](const FaceCorners& corners, const Color& color) {
        text += "[";
        for (std::size_t i = 0; i < corners.size(); ++i)
            text += (i > 0 ? " " : "") + corners[i].toString();
        text += "]" + color.toString() + " ";
    });
    return text;
}

// The sample built directly without the given points and faces, as the expectation.
Space sampleWithout(const std::vector<std::string>& points)
{
    const Space full = sample();
    Space space(plane, full.getColor());
    full.getContainer().forEachPoint([&](const PointName& name, const double* x) {
        if (std::find(points.begin(), points.end(), name.toString()) != points.end())
            return;
        PointName stored = name;
        space.addPoint(Point::fromNormalised(plane, RealVector(3, x)), false, Color(), stored);
    });
    full.getContainer().forEachFace([&](const FaceCorners& corners, const Color& color) {
        std::vector<PointName> names;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            if (std::find(points.begin(), points.end(), corners[i].toString()) != points.end())
                return;
            names.push_back(corners[i]);
        }
        space.addFace(FaceName(names), color);
    });
    return space;
}

struct RemoveCase {
    const char* name;
    const char* removed;
    std::vector<std::string> gone;
    const char* faces;  // what stays, list by list
};

TEST(RemovePointsTest, ThePointsAndTheFacesOnThemGoAndTheRestStaysAsItWas)
{
    const RemoveCase cases[] = {
        {"one point", "A1", {"A1"}, "[A0] [A2] [A0 A2] [A0 B5] [A2 Q7] "},
        {"two points", "B5 A0", {"A0", "B5"}, "[A2] [A1 A2] [A2 Q7] "},
        {"nothing named", "", {}, ""},
        {"unknown names only", "Z3 Q7", {}, ""},
        {"known and unknown", "Q7 A2", {"A2"}, "[A0] [A0 A1] [A0 B5] "},
        {"every point", "A0 A1 A2 B5", {"A0", "A1", "A2", "B5"}, ""},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Space before = sample();
        const Space after = withoutPoints(before, F(c.removed));
        EXPECT_EQ(contents(after), contents(sampleWithout(c.gone)));
        EXPECT_EQ(after.getChars().charsToString(), before.getChars().charsToString());
        EXPECT_EQ(after.getColor().toString(), before.getColor().toString());
        for (const std::string& gone : c.gone) {
            EXPECT_FALSE(after.getContainer().hasPoint(PointName::parse(gone))) << gone;
            EXPECT_FALSE(after.names().hasPointName(PointName::parse(gone))) << gone;
        }
        if (*c.faces) {
            std::string faces;
            for (const FaceName& f : after.selectFaces(FaceName(), PatternSubset))
                faces += "[" + f.toString() + "] ";
            EXPECT_EQ(faces, c.faces);
        }
        // The registry and the store stay in step.
        EXPECT_EQ(after.names().faceNameCount(), after.getContainer().faceCount());
    }
}

TEST(RemovePointsTest, TheCoordinatesStayToTheBit)
{
    const Space before = sample();
    const Space after = withoutPoints(before, F("A1"));
    for (const char* name : {"A0", "A2", "B5"}) {
        const RealVector was = before.getPoint(PointName::parse(name)).getCoords();
        const RealVector is = after.getPoint(PointName::parse(name)).getCoords();
        ASSERT_EQ(was.length(), is.length());
        for (int i = 0; i < was.length(); ++i)
            EXPECT_EQ(was.vectorGet(i), is.vectorGet(i)) << name << " " << i;
    }
}

TEST(RemovePointsTest, NamesHandedOutAfterwardsStayInTheLetterGroup)
{
    Space space = sample();
    space.newGroup();
    space.newGroup();  // D
    Space after = withoutPoints(space, F("A1"));
    PointName next;
    after.addPoint(Point(plane), false, red, next);
    EXPECT_EQ(next.getLetters(), "D");
    // The removed name may be given again: nothing of the model refers to it any more.
    PointName again = PointName::parse("A1");
    after.addPoint(Point(plane), false, red, again);
    EXPECT_EQ(again.toString(), "A1");
}

TEST(RemovePointsTest, NoSpaceStaysNoSpace)
{
    const Space empty;
    EXPECT_EQ(withoutPoints(empty, F("A1")).dimension(), 0);
}

} // namespace
} // namespace vorlakine
