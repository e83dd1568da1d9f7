// Every entry of a menu gets a letter of its own, whatever the language file marked.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/MenuLetters.h"

namespace vorlakine {
namespace {

using Labels = std::vector<std::string>;

TEST(MenuLettersTest, EachEntryOneLetterNoneTwice)
{
    struct Case {
        Labels given;
        Labels marked;
    };
    const Case cases[] = {
        {{"&New ", "&Open", "Save &as…"}, {"&New ", "&Open", "Save &as…"}},
        {{"Add", "Remove", "Transform"}, {"&Add", "&Remove", "&Transform"}},
        {{"Toggle &names ", "&Reset ", "&Projection ", "State matrix "},
         {"Toggle &names ", "&Reset ", "&Projection ", "&State matrix "}},
        // A later word's first letter before any letter inside a word.
        {{"&Speichern", "Speichern unter"}, {"&Speichern", "Speichern &unter"}},
        // Two entries marking one letter: the first keeps it, in either case.
        {{"&Bearbeiten", "&berechnen"}, {"&Bearbeiten", "b&erechnen"}},
        {{"&Namen ein/aus ", "&Zurücksetzen ", "&Projektion ", "Zustandsmatrix "},
         {"&Namen ein/aus ", "&Zurücksetzen ", "&Projektion ", "Z&ustandsmatrix "}},
        // Letters only: no mark on a byte of another script, none on a blank.
        {{"Ö&ffnen", "Öl", "Über"}, {"Ö&ffnen", "Ö&l", "Ü&ber"}},
        {{"&Über", "Übel"}, {"Ü&ber", "Üb&el"}},
        {{"Fish && Chips", "F"}, {"&Fish && Chips", "F"}},
        // The translator's mark first: the entries above it find no other letter.
        {{"a", "A", "&a"}, {"a", "A", "&a"}},
        {{"1 cube", "2 cube"}, {"&1 cube", "&2 cube"}},
        {{"", "&"}, {"", ""}},
    };
    for (const Case& c : cases) {
        const Labels marked = withMenuLetters(c.given);
        EXPECT_EQ(marked, c.marked) << c.given.front();
        std::set<char> letters;
        for (const std::string& label : marked) {
            if (menuLetterOf(label) != '\0') {
                EXPECT_TRUE(letters.insert(menuLetterOf(label)).second) << label;
            }
        }
    }
}

TEST(MenuLettersTest, TheLetterOfALabel)
{
    EXPECT_EQ(menuLetterOf("Calcula&te"), 't');
    EXPECT_EQ(menuLetterOf("&Quit"), 'q');
    EXPECT_EQ(menuLetterOf("A && B"), '\0');
    EXPECT_EQ(menuLetterOf("&&&B"), 'b');
    EXPECT_EQ(menuLetterOf("x&"), '\0');
    EXPECT_EQ(menuLetterOf("&\xC3\x9C"), '\0');
}

} // namespace
} // namespace vorlakine
