/*
 * Checks the registry of point and face names from two sides. The static conversions between a
 * letter group and its index are tried on a table, over a long run of indices and on refused
 * input. The other tests drive a NameFactory object, whose current name moves on as names are
 * handed out, registered from outside or grouped anew. Each test builds its own factory, so the
 * expected texts follow from the order of calls within that test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/NameFactory.h"

namespace vorlakine {
namespace {

// Groups count with 26 digits and no zero, so A is 1 and Z is 26, and the index is that value
// minus one. BA is 2 * 26 + 1 - 1 = 52 and AAA is 676 + 26 + 1 - 1 = 702.
TEST(NameFactory, LetterGroups) {
    const struct {
        const char* letters;
        int index;
    } cases[] = {
        {"A", 0}, {"B", 1}, {"Z", 25}, {"AA", 26}, {"AB", 27}, {"AZ", 51}, {"BA", 52},
        {"ZZ", 701}, {"AAA", 702}, {"ZZZ", 18277}, {"AAAA", 18278}, {"ZZZZZZ", 321272405},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        EXPECT_EQ(NameFactory::indexOf(c.letters), c.index);
        EXPECT_EQ(NameFactory::lettersOf(c.index), c.letters);
    }
    // The empty text shares index 0 with "A", while lettersOf(0) gives "A", so the two calls are
    // inverses for non-empty groups.
    EXPECT_EQ(NameFactory::indexOf(""), 0);
    EXPECT_EQ(NameFactory::lastGroupIndex, 321272405);
}

TEST(NameFactory, LetterGroupsAreInversesAndFollowTheNameOrder) {
    std::string previous;
    // The run passes 26, 702 and 18278, where the groups grow by one letter. There a plain text
    // comparison would put AA below Z, so the order check needs length first.
    for (int index = 0; index < 20000; ++index) {
        const std::string letters = NameFactory::lettersOf(index);
        ASSERT_EQ(NameFactory::indexOf(letters), index) << letters;
        if (index > 0) {
            ASSERT_LT(PointName(previous, 0), PointName(letters, 0)) << letters;
        }
        previous = letters;
    }
}

TEST(NameFactory, LettersThatAreNoGroup) {
    // FXSHRXY would have index 2147483648, one above INT_MAX, so a conversion that adds up in int
    // without a limit would overflow here.
    for (const char* letters : {"FXSHRXY", "AAAAAAA", "a", "A1", "Ä"}) {
        SCOPED_TRACE(letters);
        EXPECT_EQ(NameFactory::indexOf(letters), -1);
    }
    // The index after lastGroupIndex would need a seventh letter. It gives an empty text, as
    // negative indices do.
    for (int index : {-1, INT_MIN, NameFactory::lastGroupIndex + 1, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(NameFactory::lettersOf(index), "");
    }
}

TEST(NameFactory, HandsOutNamesGroupByGroup) {
    NameFactory names;
    // A fresh factory stands at number -1 in group A, so that the first step lands on A0.
    EXPECT_EQ(names.currentPointName(), PointName("A", -1));
    EXPECT_EQ(names.nextPointName().toString(), "A0");
    EXPECT_EQ(names.nextPointName().toString(), "A1");
    EXPECT_EQ(names.currentPointName().toString(), "A1");
    names.newGroup();
    EXPECT_EQ(names.nextPointName().toString(), "B0");
    // A name from outside raises the registry.
    names.registerPointName(PointName("C", 5));
    EXPECT_EQ(names.nextPointName().toString(), "C6");
    // Letters and number rise separately: the group stays C while the number goes from 6 to 9, so
    // C7 to C9 are skipped.
    names.registerPointName(PointName("A", 9));  // a lower group still raises the number
    EXPECT_EQ(names.nextPointName().toString(), "C10");
    EXPECT_TRUE(names.hasPointName(PointName("A", 1)));
    EXPECT_TRUE(names.hasPointName(PointName("C", 10)));
    EXPECT_FALSE(names.hasPointName(PointName("C", 7)));
    const PointNameList order = names.registeredPointNames();
    std::string text;
    for (const PointName& n : order) text += n.toString() + " ";
    // The list keeps the order of registration, which is why A9 stands after C6.
    EXPECT_EQ(text, "A0 A1 B0 C5 C6 A9 C10 ");
    names.reset();
    EXPECT_EQ(names.nextPointName().toString(), "A0");
    EXPECT_FALSE(names.hasPointName(PointName("C", 5)));
}

TEST(NameFactory, ExhaustedNumbersStartANewGroupInsteadOfWrapping) {
    NameFactory names;
    // No int follows INT_MAX, so the next name opens group C at number 0.
    names.registerPointName(PointName("B", INT_MAX));
    EXPECT_EQ(names.nextPointName().toString(), "C0");
    EXPECT_EQ(names.nextPointName().toString(), "C1");

    // Past the last number of the last group there is nothing higher, so the search falls back to
    // free names from A0 up. The current name stays at the top, and newGroup cannot move it
    // either.
    names.registerPointName(PointName("ZZZZZZ", INT_MAX));
    EXPECT_EQ(names.nextPointName().toString(), "A0") << "the lowest name not taken";
    names.newGroup();
    EXPECT_EQ(names.currentPointName().toString(), "ZZZZZZ2147483647");
    names.registerPointName(PointName("A", 2));
    EXPECT_EQ(names.nextPointName().toString(), "A1");
    // A2 was registered from outside, so the search steps over it from A1 to A3.
    EXPECT_EQ(names.nextPointName().toString(), "A3");
    EXPECT_FALSE(names.hasPointName(PointName("A", 4)));
}

TEST(NameFactory, FaceNames) {
    NameFactory names;
    const FaceName a("A0 A1"), b("B0"), c("A0 A1 A2");
    names.registerFaceName(a);
    names.registerFaceName(b);
    // Registering a face again adds a second entry, which makes four in total. Unregistering it
    // drops both and leaves b and c.
    names.registerFaceName(a);
    names.registerFaceName(c);
    EXPECT_TRUE(names.hasFaceName(a));
    EXPECT_FALSE(names.hasFaceName(FaceName("A1 A2")));
    EXPECT_EQ(names.faceNameCount(), 4u);
    names.unregisterFaceName(a);  // every entry
    EXPECT_FALSE(names.hasFaceName(a));
    names.unregisterFaceName(FaceName("Q9"));
    FaceNameList left = names.registeredFaceNames();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left.front(), b);
    EXPECT_EQ(left.back(), c);
}

TEST(NameFactory, CopiesAreIndependent) {
    NameFactory names;
    names.registerFaceName(FaceName("A0"));
    names.registerPointName(PointName("A", 0));
    NameFactory copy(names);
    NameFactory assigned;
    assigned = names;
    names.unregisterFaceName(FaceName("A0"));
    names.reset();
    // The original has been emptied by now, so a copy that shared its lists would fail here. Each
    // copy also carries the current name A0 and goes on with A1.
    for (NameFactory* other : {&copy, &assigned}) {
        EXPECT_TRUE(other->hasFaceName(FaceName("A0")));
        EXPECT_TRUE(other->hasPointName(PointName("A", 0)));
        other->unregisterFaceName(FaceName("A0"));
        EXPECT_FALSE(other->hasFaceName(FaceName("A0")));
        EXPECT_EQ(other->nextPointName().toString(), "A1");
    }
}

TEST(NameFactory, KnownPointsKeepsRegisteredNamesAscending) {
    NameFactory names;
    // A5 and C1 in the second case are not registered and drop out, while the repeated A1 in the
    // last case stays twice.
    for (const char* n : {"A0", "A1", "B3"}) names.registerPointName(PointName::parse(n));
    const struct {
        const char *face, *known;
    } cases[] = {
        {"A0 A1 B3", "A0 A1 B3"}, {"A0 A5 B3 C1", "A0 B3"}, {"Z9", ""}, {"", ""}, {"A1 A1", "A1 A1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(names.knownPoints(FaceName(c.face)).toString(), c.known);
    }
    // Out of order and with the invalid name, as a caller might build it by hand.
    const FaceName unsorted(std::vector<PointName>{PointName("B", 3), PointName(), PointName("A", 0)});
    EXPECT_EQ(names.knownPoints(unsorted).toString(), "A0 B3");
}

}  // namespace
}  // namespace vorlakine
