/*
 * Checks point names and face names as plain values: how they are read from text, ordered, printed
 * and matched. A face name is an ascending list of point names, so the order fixed by the
 * PointName tests carries the set operations and match modes tested on FaceName. Tables of cases
 * cover the rules, and a seeded random run checks that parsed text gives valid names that survive
 * printing and parsing again. The last test switches the process to German number formats and puts
 * the classic locale back at the end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/Names.h"

namespace vorlakine {
namespace {

// The default name has no letters and the number -1. It serves as the expected result wherever
// input is refused.
const PointName invalid;

// Z99 lies below AA0 because fewer letters come first, and A2 lies below A10 because numbers
// compare by value and not as text.
TEST(PointName, OrderIsLettersLengthThenLettersThenNumber) {
    // Each name is strictly below the next one.
    const std::vector<PointName> ascending = {
        {"A", 0}, {"A", 1}, {"A", 2}, {"A", 10}, {"A", 99}, {"B", 0}, {"Z", 9},
        {"Z", 99}, {"AA", 0}, {"AB", 0}, {"BA", 3}, {"AAA", 0},
    };
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            // The expected sign follows from the positions in the list, so each pair is checked in
            // both directions and each name against itself.
            const int want = i < j ? -1 : (i > j ? 1 : 0);
            SCOPED_TRACE(ascending[i].toString() + " vs " + ascending[j].toString());
            EXPECT_EQ(ascending[i].compare(ascending[j]), want);
            EXPECT_EQ(ascending[i] < ascending[j], want < 0);
            EXPECT_EQ(ascending[i] <= ascending[j], want <= 0);
            EXPECT_EQ(ascending[i] > ascending[j], want > 0);
            EXPECT_EQ(ascending[i] >= ascending[j], want >= 0);
            EXPECT_EQ(ascending[i] == ascending[j], want == 0);
            EXPECT_EQ(ascending[i] != ascending[j], want != 0);
            // Ordered containers such as std::map use std::less by default, so it has to agree
            // with the operators.
            EXPECT_EQ(std::less<PointName>()(ascending[i], ascending[j]), want < 0);
        }
    }
    // The sign, never the distance of the characters.
    EXPECT_EQ(PointName("A", 1).compare(PointName("C", 1)), -1);
    EXPECT_EQ(PointName("C", 1).compare(PointName("A", 1)), 1);
}

TEST(PointName, MapsKeyedByNameFollowTheOrder) {
    std::map<PointName, int> byName;
    for (const char* text : {"AA0", "Z9", "B0", "A10", "A2"}) byName[PointName::parse(text)] = 0;
    std::string order;
    for (const auto& entry : byName) order += entry.first.toString() + " ";
    EXPECT_EQ(order, "A2 A10 B0 Z9 AA0 ");
}

TEST(PointName, TextIsLettersThenNumber) {
    EXPECT_EQ(PointName("A", 0).toString(), "A0");
    EXPECT_EQ(PointName("AB", 12).toString(), "AB12");
    // Printing joins letters and number without a special case, so empty letters and -1 give "-1".
    EXPECT_EQ(invalid.toString(), "-1");
    EXPECT_EQ(invalid.getLetters(), "");
    EXPECT_EQ(invalid.getNumber(), -1);
}

// Empty digits mean "no number yet" and keep the letters with -1. Digits that overflow int or hold
// another character refuse the whole name, letters included. Leading zeros do not count, so 0012
// is 12.
TEST(PointName, FromLettersAndDigits) {
    struct Case {
        std::string letters, digits;
        PointName want;
    } cases[] = {
        {"A", "", PointName("A", -1)},
        {"AB", "0012", PointName("AB", 12)},
        {"C", "2147483647", PointName("C", 2147483647)},
        {"C", "2147483648", invalid},
        {"C", "99999999999999999999", invalid},
        {"C", "1x", invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters + "/" + c.digits);
        EXPECT_EQ(PointName(c.letters, c.digits), c.want);
    }
}

// The two parts are collected separately: in "A1B2" the B comes after the first digit and is
// skipped, but both digits count, which gives A12. In "x7Q" no capital precedes the 7, so there
// are no letters and the name is invalid.
TEST(PointName, ParseTakesCapitalsBeforeTheFirstDigitAndEveryDigit) {
    const std::map<std::string, PointName> cases = {
        {"A0", {"A", 0}},
        {"AB12", {"AB", 12}},
        {"A1B2", {"A", 12}},
        {"Q7x", {"Q", 7}},
        {" a B-1 c", {"B", 1}},
        {"ZZZZZZ2147483647", {"ZZZZZZ", 2147483647}},
        {"x7Q", invalid},
        {"A", invalid},
        {"12", invalid},
        {"a1", invalid},
        {"", invalid},
        {"A2147483648", invalid},
        {"A123456789012345678901234567890", invalid},
        {"ABCDEFG1", invalid},  // seven letters: beyond the last letter group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(PointName::parse(c.first), c.second);
    }
}

// A valid name has one to six capital letters and a number of at least 0. The constructor itself
// accepts other values, so callers have to ask isValid.
TEST(PointName, Validity) {
    EXPECT_TRUE(PointName("A", 0).isValid());
    EXPECT_TRUE(PointName("ZZZZZZ", 5).isValid());
    EXPECT_FALSE(PointName("A", -1).isValid());
    EXPECT_FALSE(PointName("", 3).isValid());
    EXPECT_FALSE(PointName("ABCDEFG", 1).isValid());
    EXPECT_FALSE(PointName("a", 1).isValid());
    EXPECT_FALSE(invalid.isValid());
}

// Here a capital after digits starts a new name, so "A1B2C3" gives three names, where
// PointName::parse would join the digits into A123. The result is sorted in name order, and
// repeats are kept.
TEST(FaceName, ParseGivesAscendingNamesWithRepeats) {
    const std::map<std::string, std::string> cases = {
        {"A0 A1 A2", "A0 A1 A2"},
        {"C1,A1", "A1 C1"},
        {"A1B2C3", "A1 B2 C3"},
        {"AB12", "AB12"},
        {"A1 b2 B", "A1"},
        {"A1 A1", "A1 A1"},
        {"B2 A1", "A1 B2"},
        {"A10 A9 AA0 Z1", "A9 A10 Z1 AA0"},
        {"", ""},
        {"abc", ""},
        {"12 34", ""},
        // unusable names are dropped, the rest stays
        {"A99999999999 B1", "B1"},
        {"ABCDEFG1 A2", "A2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(FaceName::parse(c.first).toString(), c.second);
        // Building a face from text has to give the same result as parse.
        EXPECT_EQ(FaceName(c.first).toString(), c.second);
    }
}

TEST(FaceName, ParsingAnyTextGivesValidAscendingNamesThatParseBack) {
    // The last two bytes are a UTF-8 letter outside ASCII. Where char is signed they are negative,
    // which a character test must cope with.
    const std::string alphabet = "ABZQab09 ,;-\t\xc3\xa4";
    // The fixed seed makes a failing text come up again on the next run.
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (std::size_t i = 0, n = random() % 40; i < n; ++i) text += alphabet[random() % alphabet.size()];
        if (round % 100 == 0) text += "A" + std::string(12, '9');  // beyond 32 bits
        const FaceName f = FaceName::parse(text);
        SCOPED_TRACE(text);
        for (std::size_t i = 0; i < f.size(); ++i) {
            ASSERT_TRUE(f.at(static_cast<long>(i)).isValid());
            if (i > 0) {
                // Less-or-equal and not strictly less, because a face may name the same point
                // twice.
                ASSERT_LE(f.at(static_cast<long>(i) - 1), f.at(static_cast<long>(i)));
            }
        }
        // Printing separates the names with spaces, so reading the text back must give an equal
        // face, the empty one included.
        ASSERT_EQ(FaceName::parse(f.toString()), f);
        const PointName one = PointName::parse(text);
        // A half-built name, such as letters with the number -1, must not come out of parse.
        ASSERT_TRUE(one == PointName() || one.isValid());
    }
}

TEST(FaceName, RepeatedNamesKeepInputOrder) {
    // Equal names are indistinguishable by value, so check the count and the neighbours.
    const FaceName f = FaceName::parse("C3 A1 C3 B2 A1");
    EXPECT_EQ(f.toString(), "A1 A1 B2 C3 C3");
    EXPECT_EQ(f.size(), 5u);
}

TEST(FaceName, AtAndSize) {
    const FaceName f("A0 A1 B3");
    EXPECT_EQ(f.size(), 3u);
    EXPECT_EQ(f.at(0), PointName("A", 0));
    EXPECT_EQ(f.at(2), PointName("B", 3));
    // A position outside the list, negative or too large, gives the invalid name instead of
    // failing, so callers can probe without checking the size first.
    EXPECT_EQ(f.at(5), invalid);
    EXPECT_EQ(f.at(-1), invalid);
    EXPECT_EQ(f.at(5).toString(), "-1");
    EXPECT_EQ(FaceName(PointName("Q", 4)).toString(), "Q4");
    EXPECT_EQ(FaceName().toString(), "");
}

// The count of names decides first, so B0 lies below "Z9 AA0" and "ZZ5 ZZ6" lies below "A0 A1 A2".
// With equal counts the first differing name decides, as A2 and A3 do in the last position.
TEST(FaceName, OrderIsSizeThenNames) {
    const std::vector<FaceName> ascending = {
        FaceName(), FaceName("A0"), FaceName("B0"), FaceName("Z9 AA0"), FaceName("ZZ5 ZZ6"),
        FaceName("A0 A1 A2"), FaceName("A0 A1 A3"), FaceName("A0 A2 A3"),
    };
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            const int want = i < j ? -1 : (i > j ? 1 : 0);
            SCOPED_TRACE(ascending[i].toString() + " vs " + ascending[j].toString());
            EXPECT_EQ(ascending[i].compare(ascending[j]), want);
            EXPECT_EQ(ascending[i] < ascending[j], want < 0);
            EXPECT_EQ(ascending[i] >= ascending[j], want >= 0);
            EXPECT_EQ(ascending[i] == ascending[j], want == 0);
        }
    }
}

// The inputs are ascending and the results must be too. "A5 A10" and "Z1 AA1" are ascending by
// name but not as text, so an implementation that compares text would miss common names there.
TEST(FaceName, SortedSetOperations) {
    struct Case {
        const char *a, *b, *both, *aWithoutB, *either;
    } cases[] = {
        {"A0 A1 A2", "A1 A2 A3", "A1 A2", "A0", "A0 A1 A2 A3"},
        {"A0 A1", "", "", "A0 A1", "A0 A1"},
        {"", "B0 B1", "", "", "B0 B1"},
        {"A0 C0", "B0 D0", "", "A0 C0", "A0 B0 C0 D0"},
        {"A5 A10", "A5 A10", "A5 A10", "", "A5 A10"},
        {"Z1 AA1", "A1 AA1 AB1", "AA1", "Z1", "A1 Z1 AA1 AB1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const FaceName a(c.a), b(c.b);
        EXPECT_EQ(intersection(a, b).toString(), c.both);
        EXPECT_EQ(difference(a, b).toString(), c.aWithoutB);
        EXPECT_EQ(unite(a, b).toString(), c.either);
    }
}

// The modes are named from the side of the pattern: PatternSubset holds when the pattern's names
// are all in the face. An empty pattern is therefore a subset of any face but intersects none, not
// even the empty face.
TEST(FaceName, MatchModes) {
    struct Case {
        const char *face, *pattern;
        bool exact, subset, superset, intersects;
    } cases[] = {
        {"A0 A1 A2", "A0 A1", false, true, false, true},
        {"A0 A1 A2", "A0 A1 A2 A3", false, false, true, true},
        {"A0 A1 A2", "A0 A1 A2", true, true, true, true},
        {"A0 A1 A2", "B0", false, false, false, false},
        {"A0 A1 A2", "", false, true, false, false},
        {"", "", true, true, true, false},
        {"A0", "A0 B0", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " against " + c.pattern);
        const FaceName f(c.face), pattern(c.pattern);
        EXPECT_EQ(f.matches(pattern, Exact), c.exact);
        EXPECT_EQ(f.matches(pattern, PatternSubset), c.subset);
        EXPECT_EQ(f.matches(pattern, PatternSuperset), c.superset);
        EXPECT_EQ(f.matches(pattern, PatternIntersects), c.intersects);
        // Match stores mode and pattern, so that list algorithms can use the test as a predicate.
        EXPECT_EQ(Match(PatternIntersects, pattern)(f), c.intersects);
        // A mode outside the known values matches nothing.
        for (int other : {-1, 4, 100}) EXPECT_FALSE(f.matches(pattern, other));
    }
}

TEST(FaceName, MatchFiltersAList) {
    FaceNameList faces = {FaceName("A0"), FaceName("A0 B1"), FaceName("B1 C2"), FaceName("C2")};
    // remove_if drops the faces that match, so the two that contain B1 go and the others keep
    // their order.
    faces.remove_if(Match(PatternIntersects, FaceName("B1")));
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces.front().toString(), "A0");
    EXPECT_EQ(faces.back().toString(), "C2");
}

// A German number format for the C++ streams, without loading a system locale.
struct GermanNumbers : std::numpunct<char> {
    // With these settings a stream would write 1234567 as 1.234.567 and 1.5 as 1,5, so a helper
    // that follows the global locale shows up at once.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(TextHelpers, NumbersIgnoreTheLocale) {
    // The build tree holds the German locale; CTest is meant to point LOCPATH at it.
    setenv("LOCPATH", VORLAKINE_BINARY_DIR "/locale", 0);
    // This covers the C functions such as printf. The C++ streams take their format from the
    // global std::locale, which is replaced separately below.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // The locale owns the facet and deletes it with its last user, so there is no delete here. The
    // mixed locale has no name, so setting it leaves the C locale just chosen in place.
    std::locale::global(std::locale(std::locale::classic(), new GermanNumbers));
    EXPECT_EQ(S_<int>(3), "3");
    EXPECT_EQ(S_<int>(-1234567), "-1234567");
    EXPECT_EQ(S_<long>(10000000000L), "10000000000");
    // Each value takes two decimals and at least six characters, padded on the left. "-10.00"
    // fills the six exactly, so in the next case the numbers touch.
    EXPECT_EQ(vectorToString({1, -0.5, 0}), "  1.00 -0.50  0.00");
    EXPECT_EQ(vectorToString({-10, -10}), "-10.00-10.00");
    EXPECT_EQ(vectorToString({}), "");
    EXPECT_EQ(vectorToString({0.004, 123.456}), "  0.00123.46");
    // Both settings apply to the whole process, so later tests in the same run would otherwise see
    // German numbers.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace vorlakine
