/*
 * Checks how Dictionary finds its texts: from the built-in table, from a language file laid over
 * it, and through the file that LANG selects. It also covers filling in placeholders and locating
 * the manual. The fixture supplies a Config pointing into a temporary directory. A test first
 * writes its files there and sets LANG, and only then constructs a Dictionary, because the
 * constructor picks and loads the language file. LANG, the working directory, the C locale and
 * Dictionary::current are shared by the whole process, so a test that changes one has to put it
 * back before the next runs.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "AppTesting.h"
#include "app/Config.h"
#include "app/Dictionary.h"

using namespace vorlakine;
using namespace vorlakine::testing;

namespace {

// A configuration whose language and manual directories are the test's own.
class DictionaryTest : public ::testing::Test {
protected:
    // The empty executable path leaves Config without an installation to derive directories from,
    // so both are set by hand. Only the language directory is created here; tests that need a
    // manual create the documentation directory themselves.
    DictionaryTest() : homeVariable("HOME", root.path.c_str()), config("Vorlakine", "")
    {
        makeDirectories(i18n());
        config.setI18nPath(i18n());
        config.setDocPath(doc());
    }
    // Both paths end in a slash because tests append file names to them directly.
    std::string i18n() const { return root.prefix() + "i18n/"; }
    std::string doc() const { return root.prefix() + "doc/"; }

    // Loads a language file of the given lines into a dictionary of built-in texts.
    Dictionary loaded(const std::string& content)
    {
        // With LANG unset the constructor loads no language file, so whatever differs from the
        // built-in texts afterwards comes from the explicit loadFile call.
        ScopedEnvironment lang("LANG", nullptr);
        Dictionary dictionary(config);
        writeFile(i18n() + "file", content);
        dictionary.loadFile(i18n() + "file");
        return dictionary;
    }

    // Members are constructed in this order whatever the initializer list says. The directory has
    // to exist before HOME names it, and HOME has to be set before Config looks it up.
    TemporaryDirectory root;
    ScopedEnvironment homeVariable;
    Config config;
};

// Leading and trailing blanks, tabs, line breaks and the numbered placeholders belong to the
// texts, so the comparison is byte for byte.
TEST_F(DictionaryTest, BuiltInTextsKeepTheirExactCharacters)
{
    ScopedEnvironment lang("LANG", nullptr);
    const Dictionary dictionary(config);
    const std::pair<const char*, const char*> exact[] = {
        {"MENU_NEW", "&New "},
        {"MENU_STATE", "State matrix "},
        {"FEEL_PROJECTION", " Projection matrix:\n"},
        {"SHELL_TITLE", "Space #1;D: #2;"},
        {"SHELL_FILE_FILTER", "All models\t*.{#1;,#2;}\nBinary models\t*.#1;\nText models\t*.#2;"},
        {"MEASURE_DIALOG_INFO",
         "Measure between lineals\nDirect:         #1;\nComplementary:  #2;\nCharacteristic: #3;"},
        {"SPACE_DIALOG_CHARARTERISTIC", "k"},
        {"SHELL_SAVE_FAILED", "Could not save the model to\n#1;"},
    };
    for (const auto& entry : exact)
        EXPECT_EQ(dictionary.lookup(entry.first), entry.second) << entry.first;
    // lookup answers an unknown key with an empty text, whereas translate, tested below, hands
    // back the key itself.
    EXPECT_EQ(dictionary.lookup("NOT_A_KEY"), "");
}

TEST_F(DictionaryTest, EveryKeyIsAnUpperCaseWordWithAText)
{
    const auto& texts = Dictionary::builtInTexts();
    // The 111 texts of the program, the failed-save message, the six texts of measures and
    // bases, the eight texts of the export, the menu entries, questions and messages that keep
    // the user's work (22), and those of the status line, recent files, Quit and About (14).
    EXPECT_EQ(texts.size(), 178u);
    // One digit or lower-case letter in a key is enough to fail, since find_first_not_of then
    // returns a position instead of npos.
    for (const auto& entry : texts) {
        EXPECT_EQ(entry.first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_"), std::string::npos)
            << entry.first;
        EXPECT_FALSE(entry.second.empty()) << entry.first;
    }
}

// The installation's German file and the built-in table must agree on the keys:
// a key misspelt on either side would silently stay English.
TEST_F(DictionaryTest, InstalledGermanFileTranslatesEveryBuiltInText)
{
    const std::string german = std::string(VORLAKINE_SOURCE_DIR) + "/data/i18n/de";
    if (!exists(german))
        GTEST_SKIP() << "no German language file in this tree";
    // An empty file changes nothing, which makes this the English reference. The next call
    // overwrites the same file on disk, so the comparison relies on each dictionary keeping its
    // texts in memory.
    const Dictionary english = loaded("");
    const Dictionary translated = loaded(readFile(german));
    // A key absent from the German file keeps its built-in text and is counted here just like a
    // word both languages share. Up to 24 such texts pass; 25 fail.
    int unchanged = 0;
    for (const auto& entry : Dictionary::builtInTexts())
        if (translated.lookup(entry.first) == english.lookup(entry.first))
            ++unchanged;
    // A few texts read the same in both languages ("Info", "k", "R:", ...).
    EXPECT_LT(unchanged, 25);
    EXPECT_NE(translated.lookup("MENU_OPEN"), "&Open");
    EXPECT_NE(translated.lookup("SPACE_DIALOG_TITLE"), "New Space");
}

// One language file and the text that a single key must have after loading it. The file and the
// expected text are std::string because some cases hold a NUL byte or are assembled from long
// pieces.
struct GrammarCase {
    const char* name;
    std::string file;
    const char* key;
    std::string expected;
};

// GoogleTest calls this to describe a parameter; printing the name alone keeps megabyte inputs out
// of the test output.
void PrintTo(const GrammarCase& grammarCase, std::ostream* os)
{
    *os << grammarCase.name;
}

// Repeats whole pieces, which the std::string fill constructor cannot do, as it repeats a single
// char. The two-byte é needs this.
std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A key's text stays pending until another key begins, so lines that start with a quote extend it:
// "first\n" followed by "second" gives one text. A quote right after a line's first character also
// counts as a continuation, which is why X"b" turns a pending a into ab. An unknown key collects
// its own continuations too, so they don't leak into the entry before it. An empty text leaves the
// built-in one in place.
class LanguageFileGrammarTest : public DictionaryTest,
                                public ::testing::WithParamInterface<GrammarCase> {};

TEST_P(LanguageFileGrammarTest, LoadsWhatTheLinesSay)
{
    const Dictionary dictionary = loaded(GetParam().file);
    EXPECT_EQ(dictionary.lookup(GetParam().key), GetParam().expected);
}

// Texts are cut at 4096 bytes, but not inside a UTF-8 character: z plus 2047 two-byte characters
// makes 4095 bytes, and one more would reach 4097. Continuations count towards the same limit, so
// a plus 4095 of the y bytes remain. A line of a megabyte is dropped whole instead of being cut,
// so its key keeps the built-in text. The NUL case passes the length 17 explicitly because a C
// string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, LanguageFileGrammarTest,
    ::testing::Values(
        GrammarCase{"Simple", "MENU_OPEN \"&Öffnen\"\n", "MENU_OPEN", "&Öffnen"},
        GrammarCase{"CommentsAndEmptyLinesSkipped", "# MENU_OPEN \"no\"\n\nMENU_OPEN \"yes\"\n", "MENU_OPEN", "yes"},
        GrammarCase{"TrailingBlanksKept", "MENU_NEW \"&Neu \"\n", "MENU_NEW", "&Neu "},
        GrammarCase{"ContinuationLine", "LOOK_CLOSE \"first\\n\"\n\"second\"\n", "LOOK_CLOSE", "first\nsecond"},
        GrammarCase{"ContinuationAfterBareKey", "LOOK_CLOSE\n\"Zu\"\n\"machen\"\n", "LOOK_CLOSE", "Zumachen"},
        GrammarCase{"OnlyNewlineIsAnEscape", "LOOK_CLOSE \"a\\tb\\\\n\"\n", "LOOK_CLOSE", "a\\tb\\\n"},
        GrammarCase{"EscapedQuoteStaysInTheText", "LOOK_CLOSE \"say \\\"hi\\\"\" tail\n", "LOOK_CLOSE", "say \\\"hi\\\""},
        GrammarCase{"UnclosedQuoteRunsToTheEnd", "LOOK_CLOSE \"open end\n", "LOOK_CLOSE", "open end"},
        GrammarCase{"KeyMayBeIndented", "  \tLOOK_CLOSE \"Schließen\"\n", "LOOK_CLOSE", "Schließen"},
        GrammarCase{"EmptyTextKeepsBuiltIn", "LOOK_CLOSE \"\"\n", "LOOK_CLOSE", "Close"},
        GrammarCase{"QuoteAsLastCharacterIsNoText", "LOOK_CLOSE \"\n", "LOOK_CLOSE", "Close"},
        GrammarCase{"RepeatedKeyReplacesPendingText", "LOOK_CLOSE \"a\"\nLOOK_CLOSE \"b\"\n", "LOOK_CLOSE", "b"},
        GrammarCase{"NextKeyCommits", "LOOK_CLOSE \"a\"\nMENU_OPEN \"b\"\n", "LOOK_CLOSE", "a"},
        GrammarCase{"UnknownKeyIgnored", "NOT_A_KEY \"x\"\n", "NOT_A_KEY", ""},
        GrammarCase{"UnknownKeyTakesItsContinuation", "NOT_A_KEY \"x\"\n\"y\"\nLOOK_CLOSE \"z\"\n", "LOOK_CLOSE", "z"},
        GrammarCase{"QuoteTooCloseToTheKeyStart", "LOOK_CLOSE \"a\"\nX\"b\"\n", "LOOK_CLOSE", "ab"},
        GrammarCase{"KeyAtTheVeryEndIsNoKey", "LOOK_CLOSE \"a\"\nX\n", "LOOK_CLOSE", "a"},
        GrammarCase{"CarriageReturnsOutsideQuotes", "LOOK_CLOSE \"Zu\"\r\n", "LOOK_CLOSE", "Zu"},
        GrammarCase{"BinaryJunkLeavesTextsIntact", binaryJunk() + "\n", "MENU_OPEN", "&Open"},
        GrammarCase{"BinaryJunkAfterAnEntry", "MENU_OPEN \"x\"\n" + binaryJunk(), "MENU_SAVE", "&Save"},
        GrammarCase{"NulInsideAText", std::string("LOOK_CLOSE \"a\0b\"\n", 17), "LOOK_CLOSE", std::string("a\0b", 3)},
        GrammarCase{"MegabyteLineIsSkippedWhole", "LOOK_CLOSE \"" + std::string(1 << 20, 'z') + "\"\n", "LOOK_CLOSE", "Close"},
        GrammarCase{"LongTextIsCut", "LOOK_CLOSE \"" + std::string(20000, 'z') + "\"\n", "LOOK_CLOSE", std::string(4096, 'z')},
        GrammarCase{"LongTextIsCutBetweenCharacters", "LOOK_CLOSE \"z" + repeated("\xC3\xA9", 3000) + "\"\n",
                    "LOOK_CLOSE", "z" + repeated("\xC3\xA9", 2047)},
        GrammarCase{"LongContinuationsAreCut", "LOOK_CLOSE \"a\"\n" + repeated("\"" + std::string(1000, 'y') + "\"\n", 100),
                    "LOOK_CLOSE", "a" + std::string(4095, 'y')},
        GrammarCase{"KeyInsideALineIsNoKey", "LOOK_CLOSE \"a\"\njunk MENU_OPEN \"b\"\n", "MENU_OPEN", "&Open"},
        GrammarCase{"MegabyteJunkLine", std::string(1 << 20, '"') + "\nLOOK_CLOSE \"Zu\"\n", "LOOK_CLOSE", "Zu"}),
    [](const ::testing::TestParamInfo<GrammarCase>& info) { return std::string(info.param.name); });

// Both failing loads act on the same dictionary, so neither may clear the texts it already holds.
TEST_F(DictionaryTest, MissingOrUnreadableFileKeepsTheBuiltInTexts)
{
    ScopedEnvironment lang("LANG", nullptr);
    Dictionary dictionary(config);
    dictionary.loadFile(root.prefix() + "missing");
    dictionary.loadFile(i18n());  // a directory
    EXPECT_EQ(dictionary.lookup("MENU_OPEN"), "&Open");
}

// Which file LANG chooses. Each file present names itself in MENU_OPEN.
struct LocaleCase {
    // A null pointer means LANG is unset, which is a different case from an empty value.
    const char* lang;
    std::vector<std::string> files;
    // menuOpen is the name of the file that was loaded, or the built-in "&Open" if none was.
    std::string locale, language, menuOpen;
};

void PrintTo(const LocaleCase& localeCase, std::ostream* os)
{
    *os << (localeCase.lang ? localeCase.lang : "(unset)");
}

class LocaleChoiceTest : public DictionaryTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleChoiceTest, LoadsTheFileOfTheLocaleElseOfTheLanguage)
{
    // Lets the sub/de case create a real file below a subdirectory. The file exists, yet a LANG
    // value containing a slash must not lead to it.
    makeDirectories(i18n() + "sub");
    for (const std::string& file : GetParam().files)
        writeFile(i18n() + file, "MENU_OPEN \"" + file + "\"\n");
    ScopedEnvironment lang("LANG", GetParam().lang);
    const Dictionary dictionary(config);
    EXPECT_EQ(dictionary.getLocale(), GetParam().locale);
    EXPECT_EQ(dictionary.getLanguage(), GetParam().language);
    EXPECT_EQ(dictionary.lookup("MENU_OPEN"), GetParam().menuOpen);
}

// The locale is LANG up to the dot and the language is the locale up to the underscore:
// de_DE.UTF-8 gives de_DE, then de, and the files are tried in that order. An unset or empty LANG
// counts as C. The names C, en_US and en stand for the built-in texts, so files with those names
// are ignored, while en_GB is still read. fr_FR finds only a German file and stays with the
// built-in texts instead of borrowing it.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleChoiceTest,
    ::testing::Values(LocaleCase{nullptr, {"C", "en"}, "C", "C", "&Open"},
                      LocaleCase{"", {"C", "en"}, "C", "C", "&Open"},
                      LocaleCase{"C", {"C"}, "C", "C", "&Open"},
                      LocaleCase{"de_DE.UTF-8", {"de_DE", "de"}, "de_DE", "de", "de_DE"},
                      LocaleCase{"de_DE.UTF-8", {"de"}, "de_DE", "de", "de"},
                      LocaleCase{"de_AT", {"de"}, "de_AT", "de", "de"},
                      LocaleCase{"de", {"de"}, "de", "de", "de"},
                      LocaleCase{"en_US", {"en_US", "en"}, "en_US", "en", "&Open"},
                      LocaleCase{"en_GB.UTF-8", {"en_GB"}, "en_GB", "en", "en_GB"},
                      LocaleCase{"en_GB", {"en"}, "en_GB", "en", "&Open"},
                      LocaleCase{"fr_FR", {"de"}, "fr_FR", "fr", "&Open"},
                      LocaleCase{"sub/de", {"sub/de", "de"}, "sub/de", "sub/de", "&Open"},
                      LocaleCase{".UTF-8", {}, "", "", "&Open"},
                      LocaleCase{"i18n_x", {}, "i18n_x", "i18n", "&Open"}));

// The name of the language directory is itself a candidate of the last case: a
// directory must never be read as a language file.
TEST_F(DictionaryTest, DirectoryNamedLikeTheLocaleIsNoLanguageFile)
{
    // The directory matches the first candidate, de_DE, so the search has to reject it and go on
    // to de instead of stopping there.
    makeDirectories(i18n() + "de_DE");
    writeFile(i18n() + "de", "MENU_OPEN \"de\"\n");
    ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    const Dictionary dictionary(config);
    EXPECT_EQ(dictionary.lookup("MENU_OPEN"), "de");
}

struct SubstituteCase {
    const char* text;
    std::vector<std::string> args;
    const char* expected;
};

// The quotes make the case with the empty text visible in the output.
void PrintTo(const SubstituteCase& substituteCase, std::ostream* os)
{
    *os << '"' << substituteCase.text << '"';
}

class SubstituteTest : public ::testing::TestWithParam<SubstituteCase> {};

TEST_P(SubstituteTest, FillsPlaceholders)
{
    EXPECT_EQ(Dictionary::substitute(GetParam().text, GetParam().args), GetParam().expected);
}

// Placeholders count from one, and leading zeros are accepted. A number with no matching argument
// leaves the placeholder as written, and a doubled # yields a single one. In "#1#2;" the second #
// breaks off the first placeholder and is copied with it, so 2; is plain text and nothing is
// filled in. An unfinished placeholder at the end of the text is dropped. Inserted arguments are
// not scanned again: an argument "#2;" comes out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, SubstituteTest,
    ::testing::Values(SubstituteCase{"Space #1;D: #2;", {"3", "{1, 1, 1}"}, "Space 3D: {1, 1, 1}"},
                      SubstituteCase{"#2;#1;#2;", {"a", "b"}, "bab"},
                      SubstituteCase{"#01;", {"a"}, "a"},
                      SubstituteCase{"100##", {}, "100#"},
                      SubstituteCase{"## #1;", {"x"}, "# x"},
                      SubstituteCase{"#3;", {"a", "b"}, "#3;"},
                      SubstituteCase{"#0;", {"a"}, "#0;"},
                      SubstituteCase{"#2;", {"a"}, "#2;"},
                      SubstituteCase{"#;", {"a"}, "#;"},
                      SubstituteCase{"#x", {"a"}, "#x"},
                      SubstituteCase{"#12x", {"a"}, "#12x"},
                      SubstituteCase{"#1#2;", {"a", "b"}, "#1#2;"},
                      SubstituteCase{"end #1", {"a"}, "end "},
                      SubstituteCase{"end #", {"a"}, "end "},
                      SubstituteCase{"#99999999999;", {"a"}, "#99999999999;"},
                      // 2^64 + 1: a number that wraps around would pick the first argument.
                      SubstituteCase{"#18446744073709551617;", {"a"}, "#18446744073709551617;"},
                      SubstituteCase{"#1;", {"#2;"}, "#2;"},
                      SubstituteCase{"", {"a"}, ""}));

struct ManualCase {
    const char* lang;
    std::vector<std::string> manuals;  // languages with a manual
    std::string expected;              // language of the manual found, or empty
};

void PrintTo(const ManualCase& manualCase, std::ostream* os)
{
    *os << (manualCase.lang ? manualCase.lang : "(unset)");
}

class ManualPathTest : public DictionaryTest, public ::testing::WithParamInterface<ManualCase> {};

TEST_P(ManualPathTest, FindsTheManualOfTheLanguageElseTheEnglishOne)
{
    // Builds the path both for creating the files and for the expected result, for example
    // html/de/UserManual-de.html below the documentation directory.
    auto manual = [this](const std::string& l) {
        return doc() + "html/" + l + "/UserManual-" + l + ".html";
    };
    for (const std::string& l : GetParam().manuals) {
        makeDirectories(doc() + "html/" + l);
        writeFile(manual(l), "<html></html>");
    }
    ScopedEnvironment lang("LANG", GetParam().lang);
    const Dictionary dictionary(config);
    EXPECT_EQ(dictionary.manualPath(), GetParam().expected.empty() ? "" : manual(GetParam().expected));
}

// English is the only fallback. With LANG unset and only a German manual present, the result is
// empty, not the German manual.
INSTANTIATE_TEST_SUITE_P(Languages, ManualPathTest,
                         ::testing::Values(ManualCase{"de_DE.UTF-8", {"de", "en"}, "de"},
                                           ManualCase{"de_DE.UTF-8", {"en"}, "en"},
                                           ManualCase{"de_DE.UTF-8", {}, ""},
                                           ManualCase{"en_US", {"de", "en"}, "en"},
                                           ManualCase{nullptr, {"en"}, "en"},
                                           ManualCase{nullptr, {"de"}, ""}));

// An absent documentation setting must not make the manual relative to the
// working directory.
TEST_F(DictionaryTest, NoDocumentationDirectoryGivesNoManual)
{
    makeDirectories(root.prefix() + "html/en");
    writeFile(root.prefix() + "html/en/UserManual-en.html", "<html></html>");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(root.path.c_str()), 0);
    config.setDocPath("");
    ScopedEnvironment lang("LANG", nullptr);
    const Dictionary dictionary(config);
    // The path is looked up while the working directory is still the test's root but checked only
    // after the old one is restored, so a wrong result cannot strand later tests in a temporary
    // directory.
    const std::string manual = dictionary.manualPath();
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(manual, "");
}

TEST_F(DictionaryTest, TranslateGoesThroughTheCurrentDictionary)
{
    Dictionary* const previous = Dictionary::current;
    // Without a current dictionary the key plays no part: even an empty or unknown one gives the
    // same marker text.
    Dictionary::current = nullptr;
    for (const char* key : {"MENU_OPEN", "SHELL_TITLE", "NOT_A_KEY", ""})
        EXPECT_EQ(translate(key), "!STATIC!") << key;

    const Dictionary dictionary = loaded("MENU_OPEN \"&Öffnen\"\n");
    // The pointer is not const, hence the cast. It refers to a local object, so it has to be reset
    // before this function returns.
    Dictionary::current = const_cast<Dictionary*>(&dictionary);
    EXPECT_EQ(translate("MENU_OPEN"), "&Öffnen");
    EXPECT_EQ(translate("MENU_SAVE"), "&Save");
    EXPECT_EQ(translate("NOT_A_KEY"), "NOT_A_KEY");
    Dictionary::current = previous;
}

// Texts and placeholders are bytes: a German locale in the environment changes
// nothing of what is loaded or filled in.
TEST_F(DictionaryTest, GermanLocaleChangesNothing)
{
    const char* locales = std::getenv("LOCPATH");
    // A LOCPATH that is already set and not empty is kept; otherwise the locale directory of the
    // build tree is used. The C library consults it in setlocale, so it has to be in place before
    // the German locale is requested.
    ScopedEnvironment localePath("LOCPATH", locales && *locales ? locales : VORLAKINE_BINARY_DIR "/locale");
    // A null locale only queries the current setting. The result is copied because a later
    // setlocale call may overwrite the string it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "LOCPATH must hold de_DE.UTF-8";
    writeFile(i18n() + "de", "SHELL_TITLE \"Raum #1;D: #2;\"\n");
    ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    const Dictionary dictionary(config);
    EXPECT_EQ(Dictionary::substitute(dictionary.lookup("SHELL_TITLE"), {"3", "{1, 0, -1}"}),
              "Raum 3D: {1, 0, -1}");
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace

namespace {

// A named pipe where the language file of the locale should be: nothing waits for a writer
// and the built-in texts stay.
TEST_F(DictionaryTest, ANamedPipeIsNoLanguageFile)
{
    // Opening a pipe for plain reading blocks until a writer appears, so a loader that did so
    // would show up here as a hanging test, not as a failed expectation.
    ASSERT_EQ(mkfifo((i18n() + "de_DE").c_str(), 0644), 0);
    writeFile(i18n() + "de", "LOOK_CLOSE \"Schließen\"\n");
    ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    Dictionary dictionary(config);
    EXPECT_EQ(dictionary.lookup("LOOK_CLOSE"), "Schließen") << "the language's file is taken instead";
    // Naming the pipe directly bypasses the choice by LANG. The call still has to return and must
    // leave the German text loaded earlier untouched.
    dictionary.loadFile(i18n() + "de_DE");
    EXPECT_EQ(dictionary.lookup("LOOK_CLOSE"), "Schließen");
}

} // namespace
