// The German language file of the installation: with LANG=de_DE.UTF-8 every built-in key takes
// its text from the file, each text keeps the placeholders, line breaks, tabs, mnemonics and
// trailing blanks its English original has, and numbers stay in the C conventions under a
// German locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/Dictionary.h"
#include "geometry/Chars.h"
#include "geometry/Matrix.h"
#include "geometry/Measure.h"
#include "geometry/Point.h"
#include "io/SpaceFile.h"
#include "model/Color.h"
#include "model/Names.h"
#include "model/Space.h"

using namespace vorlakine;

namespace {

// Language file and sample models come from the source tree, so the tests see them as they are
// edited there; files the tests write go below the binary directory.
const std::string sourceDir = VORLAKINE_SOURCE_DIR;
const std::string germanFile = sourceDir + "/data/i18n/de";

// The entries of the German file as they are written there: one line per entry, the key, a
// blank and the quoted text, "\n" standing for a line break.
std::map<std::string, std::string> fileEntries() {
    std::map<std::string, std::string> entries;
    std::ifstream in(germanFile);
    std::string line;
    // The text runs to the last quote of the line, so quotes inside it need no escape: A_B "x "y"
    // z" gives the key A_B and the text x "y" z.
    const std::regex entry("^([A-Z_]+) \"(.*)\"$");
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::smatch match;
        // A fatal assertion cannot be used in a function that returns a value, so a bad line is
        // reported here and then skipped by the empty match.
        EXPECT_TRUE(std::regex_match(line, match, entry)) << "not an entry line: " << line;
        if (match.empty()) continue;
        std::string text = match[2];
        // Each round searches from the start again; it ends because the line break put in holds no
        // backslash.
        for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
        // emplace keeps the first text of a repeated key and reports the second as not inserted.
        EXPECT_TRUE(entries.emplace(match[1], text).second) << "key twice: " << match[1];
    }
    return entries;
}

// Collects placeholders such as "#1;" with their repeats but without their order: a translation
// may swap two of them, yet may not drop one of a pair.
std::multiset<std::string> placeholders(const std::string& text) {
    std::multiset<std::string> found;
    const std::regex placeholder("#[0-9]+;");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

long count(const std::string& text, char c) { return static_cast<long>(std::count(text.begin(), text.end(), c)); }

// The mnemonic of a menu label: the character after its '&', if any.
std::string mnemonic(const std::string& label) {
    // Takes one byte: "E&xit" gives "x", while a letter outside ASCII gives just the first byte of
    // its UTF-8 form. A '&' at the very end counts as no mnemonic.
    std::size_t at = label.find('&');
    return at == std::string::npos || at + 1 >= label.size() ? "" : label.substr(at + 1, 1);
}

// One configuration and one dictionary serve the whole suite, as googletest makes a new fixture
// object for each test. The order of the set-up matters: the environment first, then the
// configuration and its language path, and last the dictionary, which is built from that
// configuration.
class GermanTexts : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The configuration creates its directory in HOME: keep it inside the build tree.
        static const std::string home = std::string(VORLAKINE_BINARY_DIR) + "/test-home";
        setenv("HOME", home.c_str(), 1);
        setenv("LANG", "de_DE.UTF-8", 1);
        config = new Config("Vorlakine", "");
        config->setI18nPath(sourceDir + "/data/i18n/");
        dictionary = new Dictionary(*config);
    }
    static void TearDownTestSuite() {
        // A test points the global at this dictionary; clearing it first leaves no pointer to a
        // deleted object.
        Dictionary::current = nullptr;
        delete dictionary;
        delete config;
    }
    static Config* config;
    static Dictionary* dictionary;
};

Config* GermanTexts::config = nullptr;
Dictionary* GermanTexts::dictionary = nullptr;

TEST_F(GermanTexts, FileHoldsExactlyTheBuiltInKeys) {
    std::map<std::string, std::string> entries = fileEntries();
    for (const auto& builtIn : Dictionary::builtInTexts())
        EXPECT_TRUE(entries.count(builtIn.first)) << builtIn.first << " has no German text";
    for (const auto& entry : entries)
        EXPECT_TRUE(Dictionary::builtInTexts().count(entry.first)) << entry.first << " is not a key";
}

TEST_F(GermanTexts, EveryKeyTakesItsTextFromTheFile) {
    EXPECT_EQ(dictionary->getLocale(), "de_DE");
    EXPECT_EQ(dictionary->getLanguage(), "de");
    std::map<std::string, std::string> entries = fileEntries();
    // Indexing the map adds an empty text for a key the file lacks, so such a key fails the
    // comparison unless its lookup is empty too.
    for (const auto& builtIn : Dictionary::builtInTexts())
        EXPECT_EQ(dictionary->lookup(builtIn.first), entries[builtIn.first]) << builtIn.first;
    // translate is given no dictionary, so the current one has to be set before it is called.
    Dictionary::current = dictionary;
    EXPECT_EQ(translate("SHELL_TITLE_DEFAULT"), "Kein Raum");
    EXPECT_EQ(Dictionary::substitute(translate("SHELL_TITLE"), {"3", "{1, 1, 1}"}), "Raum 3D: {1, 1, 1}");
}

TEST_F(GermanTexts, KeepTheShapeOfTheEnglishTexts) {
    for (const auto& builtIn : Dictionary::builtInTexts()) {
        const std::string& english = builtIn.second;
        const std::string german = dictionary->lookup(builtIn.first);
        SCOPED_TRACE(builtIn.first);
        EXPECT_FALSE(german.empty());
        // The wording is free; only what code or layout relies on is compared, by count or by
        // position at either end.
        EXPECT_EQ(placeholders(german), placeholders(english));
        EXPECT_EQ(count(german, '\n'), count(english, '\n'));
        EXPECT_EQ(count(german, '\t'), count(english, '\t'));
        EXPECT_EQ(count(german, '&'), count(english, '&'));
        EXPECT_EQ(german.back() == ' ', english.back() == ' ');
        EXPECT_EQ(german.front() == ' ', english.front() == ' ');
    }
}

TEST_F(GermanTexts, FileFilterKeepsItsPatterns) {
    const std::string filter = Dictionary::substitute(dictionary->lookup("SHELL_FILE_FILTER"), {"vknp", "vkn"});
    std::istringstream lines(filter);
    std::vector<std::string> patterns;
    for (std::string line; std::getline(lines, line);) {
        std::size_t tab = line.find('\t');
        // Each filter line is a label, a tab and a pattern. Labels may be translated, so only the
        // part after the tab is compared.
        ASSERT_NE(tab, std::string::npos) << line;
        patterns.push_back(line.substr(tab + 1));
    }
    EXPECT_EQ(patterns, (std::vector<std::string>{"*.{vknp,vkn}", "*.vknp", "*.vkn"}));
}

TEST_F(GermanTexts, MenuMnemonicsDifferWithinEachMenu) {
    // Letters must differ only within one inner list; the same letter may serve in two menus. The
    // lists are kept by hand, so a new menu entry is checked only once its key is added here.
    const std::vector<std::vector<std::string>> menus = {
        {"MENU_SPACE", "MENU_VIEW", "MENU_CONSTRUCT", "MENU_CALCULATE", "MENU_TOOLS", "MENU_INFO"},
        {"MENU_NEW", "MENU_OPEN", "MENU_SAVE"},
        {"MENU_TOGGLE_NAMES", "MENU_RESET", "MENU_PROJECTION", "MENU_STATE"},
        {"MENU_ADD", "MENU_REMOVE", "MENU_TRANSFORM"},
        {"MENU_BASIS", "MENU_MEASURE"},
        {"MENU_SETTINGS"},
        {"MENU_HELP"},
    };
    for (const auto& menu : menus) {
        std::set<std::string> seen;
        for (const std::string& key : menu) {
            std::string letter = mnemonic(dictionary->lookup(key));
            if (letter.empty()) continue;
            EXPECT_LT(static_cast<unsigned char>(letter[0]), 0x80) << key << ": mnemonic must be one ASCII letter";
            // Compared in lower case, so "N" and "n" count as a repeat. The cast to unsigned char
            // is needed because tolower is undefined for negative values other than EOF.
            std::string lower(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0]))));
            EXPECT_TRUE(seen.insert(lower).second) << key << " repeats the mnemonic " << letter;
        }
    }
}

// The measure dialog shows its result in a fixed-width font: the three values start in one
// column (counted in characters, not bytes).
TEST_F(GermanTexts, MeasureResultValuesLineUp) {
    const std::string result =
        Dictionary::substitute(dictionary->lookup("MEASURE_DIALOG_INFO"), {"VALUE", "VALUE", "VALUE"});
    std::istringstream lines(result);
    std::set<long> columns;
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::size_t at = line.find("VALUE");
        ASSERT_NE(at, std::string::npos) << line;
        long characters = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "ö" is 0xC3
        // 0xB6, of which only 0xC3 adds one.
        for (std::size_t i = 0; i < at; ++i)
            if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++characters;
        columns.insert(characters);
    }
    // One distinct column means all values line up; a result with no lines after the heading
    // leaves the set empty and fails as well.
    EXPECT_EQ(columns.size(), 1u) << result;
}

// The locale belongs to the whole process, so each test sets it anew and TearDown goes back to
// "C"; otherwise later tests would run with a decimal comma.
class GermanLocale : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the German locale is missing (LOCPATH=" << (getenv("LOCPATH") ? getenv("LOCPATH") : "") << ")";
        // Without a comma in force the tests below would pass without proving anything.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanLocale, MatricesAndMeasuresKeepTheDecimalPoint) {
    // Formatting that followed the locale would give "1,00" here.
    EXPECT_EQ(Matrix::identity(2).toString(), "  1.00  0.00\n  0.00  1.00\n");
    EXPECT_EQ(Measure::valueText(0.7), "0.700000");
    EXPECT_EQ(Measure(1.0, 25.0).toString(),
              "Direct        : 5.000000\nComplementary : infinity\nCharacteristic: 0 (parabolic)");
}

TEST_F(GermanLocale, SampleTextModelReadsAsItsBinaryTwin) {
    Space text, binary;
    SpaceFile(sourceDir + "/data/models/cube-euclidean.vkn").read(text);
    SpaceFile(sourceDir + "/data/models/cube-euclidean.vknp").read(binary);
    ASSERT_EQ(text.dimension(), 3);
    ASSERT_EQ(text.pointNames().size(), binary.pointNames().size());
    for (const PointName& name : binary.pointNames()) {
        RealVector a = text.getPoint(name).getCoords(), b = binary.getPoint(name).getCoords();
        // A three-dimensional point has four coordinates, hence the inclusive bound. The tolerance
        // allows for rounding in the decimal text; a number cut off at its point, 0.5 read as 0,
        // still fails.
        for (int i = 0; i <= 3; ++i) EXPECT_NEAR(a.vectorGet(i), b.vectorGet(i), 1e-6) << name.toString();
    }
}

TEST_F(GermanLocale, TextModelsAreWrittenWithPoints) {
    const CharsVector euclideanLine(std::vector<int>{0});
    Space space(euclideanLine, Color(255, 255, 255, 255));
    PointName name("A", 0);
    // The coordinates 2 and 1 appear in the file divided by the first one: 2/2 = 1.000000 and 1/2
    // = 0.500000.
    space.addPoint(Point(euclideanLine, RealVector(std::vector<double>{2.0, 1.0})), false, Color(), name);
    const std::string path = std::string(VORLAKINE_BINARY_DIR) + "/test-home/german-locale.vkn";
    {
        SpaceFile writer(path);
        writer.write(space, false);
        // The writer is closed and gone before the file is read back, so that the check sees the
        // finished content.
        writer.close();
    }
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("Point A0 = (1.000000: 0.500000)"), std::string::npos) << content.str();
    std::remove(path.c_str());
}

}  // namespace
