/*
 * Shows a text in a window fitted to it, and prepares matrices for such a window. The constructor
 * cuts the text to what can be drawn, gives it to a box, measures that box in fitToText and then
 * has the base class lay out the rest before the window is shown. showMatrix tidies the printed
 * matrix, derives a title from the heading and opens a dialog in a fixed-width font.
 */
#include "ui/InfoDialog.h"

#include <cctype>

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>

#include "app/Dictionary.h"
#include "geometry/Matrix.h"
#include "ui/Layout.h"

namespace vorlakine {

namespace {
constexpr int initialWidth = 10;
constexpr int initialHeight = 135;
using layout::margin;
constexpr int minimumTextWidth = 119;
constexpr int narrowWidth = 130;
constexpr int belowText = margin + Look::closeHeight + margin + margin;

// What a message window can show: the X server refuses to draw a line of a
// million characters (the program would abort), and no screen holds thousands of
// lines. Longer texts, say from a damaged language file, are shown cut.
constexpr std::size_t maxShownLineLength = 400;
constexpr int maxShownLines = 60;
const char* const cutMark = "...";

// Copies the text line by line, cutting long lines and stopping after maxShownLines. A line of 450
// characters becomes its first 400 and the mark; in a text of 70 lines, one mark stands for the
// last ten.
std::string shownPart(const std::string& text)
{
    std::string shown;
    std::size_t start = 0;
    // start may equal the size: a text that ends in a newline has one more, empty line, which ends
    // the loop through last.
    for (int line = 0; start <= text.size(); ++line) {
        if (line == maxShownLines) {
            shown += cutMark;
            break;
        }
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        if (end - start > maxShownLineLength)
            shown += text.substr(start, maxShownLineLength) + cutMark;
        else
            shown += text.substr(start, end - start);
        if (last)
            break;
        shown += '\n';
        start = end + 1;
    }
    return shown;
}

const char* translatedTitle()
{
    // Looked up on first use and kept in a static string, so the returned pointer outlives this
    // call.
    if (InfoDialog::titleLabel.empty())
        InfoDialog::titleLabel = translate("INFO_DIALOG_TITLE");
    return InfoDialog::titleLabel.c_str();
}
} // namespace

std::string InfoDialog::titleLabel;

InfoDialog::InfoDialog(Look* parent, const std::string& text, const int& font)
    : Look(parent, initialWidth, initialHeight, translatedTitle(), false), text(text), shownText(shownPart(text))
{
    textBox = new Fl_Box(margin, margin, 0, 0);
    textBox->box(FL_NO_BOX);
    textBox->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP);
    textBox->labelfont(font);
    // The box keeps a pointer into shownText, so that member must not change while the box shows
    // it. getText still gives the uncut text.
    textBox->label(shownText.c_str());
    // Needs the font and the label set above, since it measures the box's label; the layout after
    // it relies on the new window size.
    fitToText();
    Look::relayout();
    end();
    show();
}

InfoDialog::InfoDialog(Look* parent, const std::string& text, const int& font, const std::string& title)
    : InfoDialog(parent, text, font)
{
    if (!title.empty())
        copy_label(title.c_str());
}

std::string withoutNegativeZeros(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A minus right after a digit is no sign and stays, as in "3-0".
        if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '0' && (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1])))) {
            std::size_t end = i + 1;
            while (end < text.size() && (text[end] == '0' || text[end] == '.'))
                ++end;
            // The scan passes zeros and points, and a digit after them means the number is not
            // zero. For "-0.05" it stops at 5 and the minus stays; for "-0.00" it reaches the end
            // or a blank, and the minus becomes a blank of the same width.
            const bool allZero = end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end]));
            if (allZero) {
                out += ' ';
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string titleOfHeading(const std::string& heading)
{
    const std::string::size_type first = heading.find_first_not_of(" \n");
    if (first == std::string::npos)
        return std::string();
    // Colons are stripped at the end but not at the front. A heading of nothing but ":" has a
    // first character yet no last one, and gives an empty title.
    std::string::size_type last = heading.find_last_not_of(" \n:");
    return last == std::string::npos || last < first ? std::string() : heading.substr(first, last - first + 1);
}

InfoDialog* showMatrix(Look* parent, const std::string& heading, const Matrix& matrix)
{
    return new InfoDialog(parent, heading + withoutNegativeZeros(matrix.toString()), InfoDialog::matrixFont,
                          titleOfHeading(heading));
}

// Sizes the window round the measured text, held within the screen; what is cut off there is
// clipped by the box. A text 200 wide gets a box of 205 and a window of 215. At 115 the window is
// 130, the same as narrowWidth, so the two cases join smoothly.
void InfoDialog::fitToText()
{
    fl_open_display();
    int textWidth = 0, textHeight = 0;
    textBox->measure_label(textWidth, textHeight);
    textWidth = std::min(textWidth, Fl::w() - 3 * margin);
    textHeight = std::min(textHeight, Fl::h() - belowText);
    const int boxWidth = textWidth + margin;
    if (boxWidth > minimumTextWidth) {
        size(textWidth + 3 * margin, textHeight + belowText);
        textBox->resize(margin, margin, boxWidth, textHeight);
    } else {
        size(narrowWidth, textHeight + belowText);
        // A short text is centred over a span of closeWidth that starts at the margin.
        textBox->resize((closeWidth - boxWidth) / 2 + margin, margin, boxWidth, textHeight);
    }
}

} // namespace vorlakine
