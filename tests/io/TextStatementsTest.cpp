/*
 * Checks the parsers for names, points, spaces and colours in text statements, and the routines
 * that write and read numbers. The statement tests compare each result with hand-written cases,
 * malformed input included. The number tests take the C library's printf and std::from_chars as
 * references, over chosen edge cases and thousands of generated ones. The random generators have
 * fixed seeds, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "io/TextStatements.h"

namespace vorlakine {
namespace {

// The first word is skipped whatever it says, and both blanks and tabs part the words. In "Face A0
// b1 B2" the small b ends the list, so B2 is lost although it would be a name word by itself.
TEST(ParseNames, JoinsNameWordsAfterTheFirstWord) {
    EXPECT_EQ(parseNames("Point A0 = (1: 0)"), "A0");
    EXPECT_EQ(parseNames("Face A0 A1 B2"), "A0A1B2");
    EXPECT_EQ(parseNames("Face A0\tA1"), "A0A1");
    EXPECT_EQ(parseNames("Face A0 b1 B2"), "A0") << "stops at the first other word";
    EXPECT_EQ(parseNames("Face"), "");
    // Starts with text in the buffer, since a parser that merely appended would pass with an empty
    // one.
    std::string names = "left over";
    parseNames("Face B1 C2", names);
    EXPECT_EQ(names, "B1C2") << "the buffer form starts afresh";
}

TEST(ParsePoint, GivesTheNameWordAsParseNamesDoes) {
    const std::pair<std::string, std::string> cases[] = {
        {"Point A0 = (1: 2)", "A0"}, {"Point\tAB12\t=\t(1)", "AB12"}, {"Point a0 = (1: 2)", ""},
        {"Point A(0 = (1: 2)", ""}, {"Point A0) = (1: 2)", ""}};
    for (const auto& c : cases) {
        std::vector<double> values;
        // The preset shows whether the parser writes the name at all: for "Point a0 = (1: 2)" it
        // must set an empty name, not leave "unset" standing.
        std::string_view name = "unset";
        bool wellFormed = parsePoint(c.first, 3, values, &name);
        // A statement counts as well formed here when its first ')' is also its last character.
        // "Point A0) = (1: 2)" has one right after the name, so it is expected to fail.
        EXPECT_EQ(wellFormed, c.first.find(')') + 1 == c.first.size()) << c.first;
        // What a refused statement leaves in the name is not part of the check.
        if (!wellFormed) continue;
        EXPECT_EQ(name, c.second) << c.first;
        EXPECT_EQ(name, parseNames(c.first)) << c.first;
    }
    std::vector<double> values;
    std::string_view name;
    // The first '(' stands inside the name word, so the values are read from "0 = (1: 2)" and come
    // out as 0, 0. Starting at the second '(' would give 1, 2.
    ASSERT_TRUE(parsePoint("Point A(0 = (1: 2)", 2, values, &name));
    EXPECT_EQ(values, (std::vector<double>{0, 0})) << "the values begin after the first '('";
}

struct SpaceCase {
    std::string statement;
    bool wellFormed;
    std::vector<int> integers;
};

TEST(ParseSpace, IntegersAndTheirSeparators) {
    const SpaceCase cases[] = {
        {"Space = {1, 0, -1}", true, {1, 0, -1}},
        {"Space = {+3,-4}", true, {3, -4}},
        {"Space = {}", true, {}},
        {"Space = {1 x, 2}", true, {}},       // 1 is followed by x: not taken, then nothing reads
        {"Space = {1, 2 3}", true, {1}},      // 2 is followed by 3; ", 3" never starts an integer
        {"Space = {1, 99999999999}", true, {1}},
        {" Space = {1, 1} ", true, {1, 1}},
        {"Space = {1, 1}}", false, {}},
        {"Space = 1, 1}", false, {}},
        {"Space == {1}", false, {}},
        {"Space", false, {}},
    };
    for (const SpaceCase& c : cases) {
        // The 42 must be gone after each call, also after a refused statement, whose expected list
        // is empty.
        std::vector<int> integers{42};
        // Blanks at the ends are taken off before the call, so the case with outer blanks tests
        // the two functions together.
        std::string_view statement = trimBlanks(c.statement);
        // The limit of 64 is far above the length of any case, so it cuts nothing here; the limit
        // has its own check below.
        EXPECT_EQ(parseSpace(statement, integers, 64), c.wellFormed) << c.statement;
        EXPECT_EQ(integers, c.integers) << c.statement;
    }
    std::vector<int> integers;
    // Five integers against a limit of 3 leave four: a caller can tell "too many" from "just
    // enough" by the size alone, while a long list cannot grow the vector without bound.
    parseSpace("Space = {1, 1, 1, 1, 1}", integers, 3);
    EXPECT_EQ(integers.size(), 4u) << "one past the limit shows the excess";
}

struct PointCase {
    std::string statement;
    bool wellFormed;
    std::vector<double> values;
};

// Values are parted by ':', so "(1, 2, 3)" gives 1 and then zeros. The result has exactly the
// three values asked for: missing ones are 0, a fourth and fifth are dropped, and a refused
// statement gives three zeros.
TEST(ParsePoint, ValuesSeparatorsAndShape) {
    const PointCase cases[] = {
        {"Point A0 = (1.5: 2)", true, {1.5, 2, 0}},
        {"Point A0 = (1, 2, 3)", true, {1, 0, 0}},
        {"Point A0 = (1: x: 3)", true, {1, 0, 0}},     // once a value fails, all later are 0
        {"Point A0 = (1:2:3:4:5)", true, {1, 2, 3}},
        {"Point A0 = ( -1e-3 : 2E2 : .5 )", true, {-0.001, 200, 0.5}},
        {"Point A0 = ()", true, {0, 0, 0}},
        {"Point A0 = (1: 2: 3", false, {0, 0, 0}},
        {"Point A0 (1: 2: 3)", false, {0, 0, 0}},
        {"Point A0 = [1: 2: 3]", false, {0, 0, 0}},
        {"Point A0 = (1): 2)", false, {0, 0, 0}},
    };
    for (const PointCase& c : cases) {
        std::vector<double> values;
        EXPECT_EQ(parsePoint(c.statement, 3, values), c.wellFormed) << c.statement;
        EXPECT_EQ(values, c.values) << c.statement;
    }
}

TEST(ParseColor, FourIntegersAndThreeCommas) {
    int rgba[4] = {0, 0, 0, 0};
    // The parser passes 300 and -1 on as they are; fitting a channel into a byte is not its work.
    EXPECT_TRUE(parseColor("RGBA = (300, -1, 0, 255)", rgba));
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), (std::vector<int>{300, -1, 0, 255}));
    // Both ends of the int range are accepted, and leading zeros do not count towards overflow,
    // however many digits they add.
    EXPECT_TRUE(parseColor("RGBA = (-2147483648, 2147483647, 0000000000000000255, +7)", rgba));
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), (std::vector<int>{-2147483648, 2147483647, 255, 7}));
    // Among these are the first integers beyond each end of the range, doubled or lone signs, a
    // sign parted from its digits, a wrong separator, and text after the closing bracket. The
    // contents of rgba after a refusal are not checked.
    for (const char* bad : {"RGBA = (1, 2, 3)", "RGBA = (1, 2, 3; 4)", "RGBA = (1 2 3 4)", "RGBA=(1, 2, 3, 4)",
                            "RGBA = (1, 2, 3, 99999999999)", "RGBA = (1, 2, 3, 4) x", "RGBA = (2147483648, 0, 0, 0)",
                            "RGBA = (-2147483649, 0, 0, 0)", "RGBA = (+-1, 0, 0, 0)", "RGBA = (-+1, 0, 0, 0)",
                            "RGBA = (- 1, 0, 0, 0)", "RGBA = (1, 2, 3, +)", "RGBA = (1, 2, 3, -)", "RGBA = (1, 2, 3, 4))"})
        EXPECT_FALSE(parseColor(bad, rgba)) << bad;
}

TEST(Numbers, FixedNotationIsPrintfsInTheCLocale) {
    // The program never changes LC_NUMERIC, so printf here is the reference.
    std::mt19937_64 random(17);
    std::vector<double> values = {1.0, 0.7071067811865476, -0.0, -1e-9, 123456.5, 0.0000005, 0.0000015,
                                  2.5e-7, 1e300, -1.7976931348623157e308, 4.9e-324,
                                  // halves of the last decimal, exactly: rounded to even
                                  0.0078125, 0.0234375, -0.0390625, 999999999999.9999, 1e12, 123456789.0000005,
                                  std::nextafter(1e12, 0.0), 4503599627370495.5, 5e-7, -5e-7};
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // The exponent runs from -8 to 11, so the values go from those that print as 0.000000 up to
    // about 1e11.
    for (int i = 0; i < 20000; ++i) values.push_back(unit(random) * std::pow(10.0, i % 20 - 8));
    // Whole numbers divided by a power of two are exact in binary, which makes true ties common.
    // Divided by 128, an odd number has seven decimals ending in 5: 1/128 is 0.0078125 and must
    // print as 0.007812, the even neighbour. The cast comes before the subtraction, as the
    // unsigned remainder would wrap below zero.
    for (int i = 0; i < 2000; ++i) values.push_back(std::ldexp(static_cast<double>(random() % 2000001) - 1000000, -(i % 30)));
    for (double x : values) {
        std::string text;
        appendFixed(text, x);
        // Room for the longest case: the lowest double prints as a sign, 309 digits, a point and
        // six decimals.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%f", x);
        ASSERT_EQ(text, expected) << x;
    }
}

// What the writer writes, and text that only looks like numbers, read to the very bit that
// std::from_chars gives and with as many characters used.
TEST(Numbers, ReadExactlyAsFromChars) {
    std::mt19937_64 random(5);
    std::vector<std::string> texts = {"1.", ".5", "-.5", ".", "-", "-0", "-0.000000", "0x10", "1e", "1.5e+",
                                      "2E2", "123456789012345", "1234567890123456", "0.1234567890123456789",
                                      "9007199254740993", "000000000000000001.5", "1.000000:", "7)", "inf", "-nan"};
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        char printed[400];
        std::snprintf(printed, sizeof printed, "%f", unit(random) * std::pow(10.0, i % 20 - 6));
        texts.push_back(printed);
    }
    // There is no '+' here, because std::from_chars refuses a leading plus while readNumber takes
    // it.
    const std::string alphabet = "0123456789.-eE x:";
    for (int i = 0; i < 20000; ++i) {
        std::string text(1 + random() % 24, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = -7;
        auto result = std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::general);
        // The two differ on purpose out of range: readNumber gives infinity or 0 there, as the
        // next test shows.
        if (result.ec == std::errc::result_out_of_range) continue;
        const std::size_t used = result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text.data()) : 0;
        double value = -7;
        ASSERT_EQ(readNumber(text, value), used) << text;
        // A failed read must leave the caller's value alone, so the -7 set before the call has to
        // be still there.
        if (result.ec != std::errc()) expected = -7;
        // Comparing bytes tells -0 from 0 and lets a NaN match itself, neither of which == would
        // do.
        ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text << " read as " << value;
    }
}

TEST(Numbers, ReadInTheCConventions) {
    double value = -1;
    EXPECT_EQ(readNumber("0.5", value), 3u);
    EXPECT_EQ(value, 0.5);
    EXPECT_EQ(readNumber("+2x", value), 2u);
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(readNumber("0,5", value), 1u) << "a comma ends the number";
    EXPECT_EQ(readNumber("1e999", value), 5u);
    EXPECT_TRUE(std::isinf(value));
    EXPECT_EQ(readNumber("1e-999", value), 6u);
    EXPECT_EQ(value, 0.0);
    // The three failing reads below share this value, and the last check shows that none of them
    // wrote to it. A leading blank is a failure too: the reader does not skip it.
    value = 7;
    EXPECT_EQ(readNumber("+-1", value), 0u);
    EXPECT_EQ(readNumber("", value), 0u);
    EXPECT_EQ(readNumber(" 1", value), 0u);
    EXPECT_EQ(value, 7.0);
}

}  // namespace
}  // namespace vorlakine
