/*
 * Checks what a user types into a spinner and stops the spinner from taking text that is not a
 * number in its range. guardNumberField puts fieldChanged in place of the input's own callback; on
 * a change it runs checkNumber, shows the outcome as colour and tooltip, and passes a good value
 * on to the spinner and its callback. The field's colour is the state that showsRefusal later
 * reads, so the two must use the same constant.
 */
#include "ui/NumberField.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

#include <FL/Fl_Input.H>
#include <FL/Fl_Spinner.H>

#include "app/Dictionary.h"

namespace vorlakine {

namespace {

constexpr Fl_Color refusedColor = 0xFFB0B000;  // a light red the text stays readable on

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Fl_Input* fieldOf(const Fl_Spinner* spinner)
{
    // The spinner's children: its input, then its up and down arrows.
    return spinner && spinner->children() > 0 ? dynamic_cast<Fl_Input*>(spinner->child(0)) : nullptr;
}

void showVerdict(Fl_Input* field, const std::string& refusal)
{
    field->color(refusal.empty() ? FL_BACKGROUND2_COLOR : refusedColor);
    field->copy_tooltip(refusal.empty() ? nullptr : refusal.c_str());
    field->redraw();
}

void fieldChanged(Fl_Widget* widget, void* data)
{
    Fl_Spinner* spinner = static_cast<Fl_Spinner*>(data);
    Fl_Input* field = static_cast<Fl_Input*>(widget);
    // A step without a fraction makes the field integral: 1 asks for whole numbers, 0.5 does not.
    const bool integral = spinner->step() == std::floor(spinner->step());
    const NumberCheck check = checkNumber(field->value(), spinner->minimum(), spinner->maximum(), integral);
    showVerdict(field, refusalText(check, spinner->minimum(), spinner->maximum(), spinner->value()));
    if (!check.taken())
        return;
    // Setting the value rewrites the field in the spinner's own format; what was typed is
    // a valid spelling of the same number, so it stays as typed.
    const std::string typed = field->value();
    // The text is copied beforehand because this call overwrites the field's buffer.
    spinner->value(check.value);
    field->value(typed.c_str());
    spinner->set_changed();
    spinner->do_callback();
}

} // namespace

NumberCheck checkNumber(const std::string& text, double minimum, double maximum, bool integral)
{
    NumberCheck check;
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    // from_chars takes no leading '+'; a user may type one.
    if (begin < end && text[begin] == '+' && end - begin > 1 && text[begin + 1] != '-')
        ++begin;
    if (begin == end)
        return check;
    double value = 0.0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec == std::errc::result_out_of_range) {
        check.verdict = NumberCheck::OutOfRange;
        return check;
    }
    // The whole text must be used up, so "12abc" stops at the 'a' and is refused; from_chars also
    // reads "inf" and "nan", which isfinite turns away. The verdict is still its default,
    // NotANumber.
    if (read.ec != std::errc() || read.ptr != last || !std::isfinite(value))
        return check;
    // "3.0" and "1e2" pass as whole numbers, "2.5" does not.
    if (integral && value != std::floor(value))
        return check;
    check.value = value;
    check.verdict = value < minimum || value > maximum ? NumberCheck::OutOfRange : NumberCheck::Taken;
    return check;
}

std::string limitText(double x)
{
    // The stream's default of six significant digits applies: 0.12345678 reads 0.123457.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << x;
    return out.str();
}

std::string refusalText(const NumberCheck& check, double minimum, double maximum, double kept)
{
    switch (check.verdict) {
    case NumberCheck::Taken:
        return std::string();
    case NumberCheck::OutOfRange:
        return Dictionary::substitute(translate("NUMBER_FIELD_OUT_OF_RANGE"),
                                      {limitText(minimum), limitText(maximum), limitText(kept)});
    case NumberCheck::NotANumber:
    default:
        return Dictionary::substitute(translate("NUMBER_FIELD_NOT_A_NUMBER"), {limitText(kept)});
    }
}

void guardNumberField(Fl_Spinner* spinner)
{
    // A null spinner, or one whose first child is no Fl_Input, is left alone.
    if (Fl_Input* field = fieldOf(spinner))
        field->callback(fieldChanged, spinner);
}

bool showsRefusal(const Fl_Spinner* spinner)
{
    const Fl_Input* field = fieldOf(spinner);
    return field && field->color() == refusedColor;
}

} // namespace vorlakine
