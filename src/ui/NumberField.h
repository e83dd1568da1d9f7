#pragma once
// The numeric fields of the dialogs take only what is a number in their range: the
// toolkit's spinner reads "abc" as 0 and clamps "1e300" to its limit, silently.

#include <string>

class Fl_Spinner;

namespace vorlakine {

// What a typed text gives a field that holds values from minimum to maximum.
struct NumberCheck {
    enum Verdict { Taken, NotANumber, OutOfRange };
    Verdict verdict = NotANumber;
    double value = 0.0;
    bool taken() const { return verdict == Taken; }
};

// The text must be one finite number, read with '.' whatever the locale, blanks around it
// allowed; integral fields take whole numbers only.
NumberCheck checkNumber(const std::string& text, double minimum, double maximum, bool integral);

// Why the field refuses the text, in the current texts; empty when it takes it.
std::string refusalText(const NumberCheck& check, double minimum, double maximum, double kept);

// A number as a field shows a limit: short, with '.'.
std::string limitText(double x);

// Makes the spinner's text field refuse what checkNumber refuses: the spinner keeps its value
// and does not call back, and the field turns red with a tooltip saying why, until it holds a
// number the spinner takes.
void guardNumberField(Fl_Spinner* spinner);

// Whether the spinner's field shows a refusal now.
bool showsRefusal(const Fl_Spinner* spinner);

} // namespace vorlakine
