#ifndef VORLAKINE_IO_TEXTSTATEMENTS_H
#define VORLAKINE_IO_TEXTSTATEMENTS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorlakine {

// The statements of the text model format, taken apart without the model: every number is
// read in the C conventions ('.' as the decimal point) whatever the user's locale. All of them
// work on the statement where it lies (a view into the reader's buffer) and keep nothing.

// The statement without the blanks and tabs at both ends.
std::string_view trimBlanks(std::string_view statement);

// Whether the statement begins with the word ("Point" for "Point A0 = (...)").
inline bool beginsWith(std::string_view statement, std::string_view word) {
    return statement.size() >= word.size() && statement.compare(0, word.size(), word) == 0;
}

// The word after the first: the name as a Point statement writes it.
std::string_view secondWord(std::string_view statement);

// Where the statement ends: the first line end, ';', carriage return or '#' in [first, last),
// or last when there is none.
const char* findStatementStop(const char* first, const char* last);

// "Space = {1, 0, -1}": the integers of the signature, as written. False, with no integers,
// when the statement does not have that form. At most limit integers are kept; a statement
// with more gives the first limit + 1 of them, so that the caller sees the excess.
bool parseSpace(std::string_view statement, std::vector<int>& integers, std::size_t limit);

// The name words after the first word, joined: "Face A0 A1 B2" gives "A0A1B2".
std::string parseNames(std::string_view statement);
// The same into names, which is cleared first (so that its storage serves every statement).
// False when a word that is no name word ends the names before the end of the statement.
bool parseNames(std::string_view statement, std::string& names);

// "Point A0 = (1.5: 2: 0)": count values. A separator other than ':' zeroes its value, and
// once a value cannot be read it and every later one are 0. False when the statement does
// not have the form of a point. name, where given, becomes what parseNames gives for the
// statement: its second word if that is a name word, otherwise nothing; exact tells whether
// the values are exactly count numbers separated by ':', nothing zeroed or left unread.
bool parsePoint(std::string_view statement, std::size_t count, std::vector<double>& values,
                std::string_view* name = nullptr, bool* exact = nullptr);

// "RGBA = (255, 0, 0, 255)": the four integers. False when the statement does not have that
// form or the four integers and three commas are not all there.
bool parseColor(std::string_view statement, int rgba[4]);

// A double in the C conventions: optional sign, digits, '.', digits, exponent; also "inf"
// and "nan". Returns the characters used, 0 when there is no number at the start. The value
// is always the one std::from_chars gives (correctly rounded), beyond the range of a double
// the one strtod gives.
std::size_t readNumber(std::string_view text, double& value);

// The most characters writeFixed writes: sign, 309 digits, the point and six decimals.
constexpr std::size_t maxFixedWidth = 317;
// Fixed notation with six decimals, as printf's "%f" in the C locale, written at out (which
// has room for maxFixedWidth characters); returns the end of what was written.
char* writeFixed(char* out, double value);
void appendFixed(std::string& out, double value);
// The decimal digits of value, as printf's "%d", at out (room for 11 characters).
char* writeInt(char* out, int value);

}  // namespace vorlakine

#endif
