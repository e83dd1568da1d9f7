#ifndef VORLAKINE_IO_TEXTSTATEMENTS_H
#define VORLAKINE_IO_TEXTSTATEMENTS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorlakine {

// The statements of the text model format, taken apart without the model: every number is
// read in the C conventions ('.' as the decimal point) whatever the user's locale.

// The statement without the blanks and tabs at both ends.
std::string_view trimBlanks(std::string_view statement);

// Whether the statement begins with the word ("Point" for "Point A0 = (...)").
bool beginsWith(std::string_view statement, std::string_view word);

// "Space = {1, 0, -1}": the integers of the signature, as written. False, with no integers,
// when the statement does not have that form. At most limit integers are kept; a statement
// with more gives the first limit + 1 of them, so that the caller sees the excess.
bool parseSpace(std::string_view statement, std::vector<int>& integers, std::size_t limit);

// The name words after the first word, joined: "Face A0 A1 B2" gives "A0A1B2".
std::string parseNames(std::string_view statement);

// "Point A0 = (1.5: 2: 0)": count values. A separator other than ':' zeroes its value, and
// once a value cannot be read it and every later one are 0. False when the statement does
// not have the form of a point.
bool parsePoint(std::string_view statement, std::size_t count, std::vector<double>& values);

// "RGBA = (255, 0, 0, 255)": the four integers. False when the statement does not have that
// form or the four integers and three commas are not all there.
bool parseColor(std::string_view statement, int rgba[4]);

// A double in the C conventions: optional sign, digits, '.', digits, exponent; also "inf"
// and "nan". Returns the characters used, 0 when there is no number at the start.
std::size_t readNumber(std::string_view text, double& value);

// Fixed notation with six decimals, as printf's "%f" in the C locale.
void appendFixed(std::string& out, double value);

}  // namespace vorlakine

#endif
