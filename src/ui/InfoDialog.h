#pragma once
// The program's message window: one fixed text, sized to fit it, with a Close button.

#include <string>

#include <FL/Enumerations.H>

#include "ui/Look.h"

class Fl_Box;

namespace vorlakine {

// A matrix's text as the reader expects it: a zero printed with a minus ("-0.00") reads as
// "0.00", padded so that the columns stay aligned.
std::string withoutNegativeZeros(const std::string& text);

// " State matrix:\n" -> "State matrix": a matrix's heading as a window title.
std::string titleOfHeading(const std::string& heading);

class Matrix;

// A matrix the view asks to show, in a window of its own titled after the heading.
class InfoDialog;
InfoDialog* showMatrix(Look* parent, const std::string& heading, const Matrix& matrix);

class InfoDialog : public Look {
public:
    static constexpr int messageFont = FL_HELVETICA;
    static constexpr int matrixFont = FL_COURIER;

    // Builds and shows the window; the dialog keeps its own copy of the text.
    InfoDialog(Look* parent, const std::string& text, const int& font);
    // A window titled after what it shows, a matrix for instance, instead of "Info".
    InfoDialog(Look* parent, const std::string& text, const int& font, const std::string& title);

    const std::string& getText() const { return text; }
    Fl_Box* getTextBox() const { return textBox; }

    static std::string titleLabel;

private:
    void fitToText();

    std::string text;
    std::string shownText;   // the part of the text a window can show
    Fl_Box* textBox;
};

} // namespace vorlakine
