#include "ui/InfoDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>

#include "app/Dictionary.h"

namespace vorlakine {

namespace {
constexpr int initialWidth = 10;
constexpr int initialHeight = 135;
constexpr int margin = 5;
constexpr int minimumTextWidth = 119;
constexpr int narrowWidth = 130;
constexpr int belowText = margin + Look::closeHeight + margin + margin;

const char* translatedTitle()
{
    if (InfoDialog::titleLabel.empty())
        InfoDialog::titleLabel = translate("INFO_DIALOG_TITLE");
    return InfoDialog::titleLabel.c_str();
}
} // namespace

std::string InfoDialog::titleLabel;

InfoDialog::InfoDialog(Look* parent, const std::string& text, const int& font)
    : Look(parent, initialWidth, initialHeight, translatedTitle(), false), text(text)
{
    textBox = new Fl_Box(margin, margin, 0, 0);
    textBox->box(FL_NO_BOX);
    textBox->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    textBox->labelfont(font);
    textBox->label(this->text.c_str());
    fitToText();
    Look::relayout();
    end();
    show();
}

void InfoDialog::fitToText()
{
    fl_open_display();
    int textWidth = 0, textHeight = 0;
    textBox->measure_label(textWidth, textHeight);
    const int boxWidth = textWidth + margin;
    if (boxWidth > minimumTextWidth) {
        size(textWidth + 3 * margin, textHeight + belowText);
        textBox->resize(margin, margin, boxWidth, textHeight);
    } else {
        size(narrowWidth, textHeight + belowText);
        textBox->resize((closeWidth - boxWidth) / 2 + margin, margin, boxWidth, textHeight);
    }
}

} // namespace vorlakine
