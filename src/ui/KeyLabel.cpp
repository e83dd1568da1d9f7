/*
 * Draws and measures menu labels that hold a text and a key in one string, parted by a tab.
 * keyLabel joins the two, keyLabelType registers the drawing and measuring functions, and both of
 * these split the string through partsOf, so that they agree on the parts.
 */
#include "ui/KeyLabel.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace vorlakine {

namespace {

// Between the entry's text and its key, as the toolkit leaves before a shortcut.
constexpr int keyGap = 30;
constexpr Fl_Labeltype type = FL_FREE_LABELTYPE;

struct Parts {
    std::string text;
    std::string key;
};

Parts partsOf(const char* value)
{
    const std::string label = value ? value : "";
    // The last tab parts the label, so the text itself may hold tabs; without one the key is
    // empty.
    const std::string::size_type tab = label.rfind('\t');
    if (tab == std::string::npos)
        return {label, std::string()};
    return {label.substr(0, tab), label.substr(tab + 1)};
}

void drawKeyLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align)
{
    const Parts parts = partsOf(label->value);
    fl_font(label->font, label->size);
    fl_color(static_cast<Fl_Color>(label->color));
    fl_draw(parts.text.c_str(), x, y, w, h, align);
    // Shares the text's rectangle and ignores align; measureKeyLabel's width keeps the two apart.
    fl_draw(parts.key.c_str(), x, y, w, h, static_cast<Fl_Align>(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE));
}

void measureKeyLabel(const Fl_Label* label, int& w, int& h)
{
    const Parts parts = partsOf(label->value);
    fl_font(label->font, label->size);
    int textW = 0, keyW = 0, keyH = 0;
    h = 0;
    fl_measure(parts.text.c_str(), textW, h);
    fl_measure(parts.key.c_str(), keyW, keyH);
    // A text of 80 and a key of 12 need 80 + 30 + 12 = 122; without a key no gap is added.
    w = textW + (parts.key.empty() ? 0 : keyGap + keyW);
}

} // namespace

Fl_Labeltype keyLabelType()
{
    // A static's initializer runs once, so later calls do not register again.
    static const bool registered = (Fl::set_labeltype(type, drawKeyLabel, measureKeyLabel), true);
    (void)registered;
    return type;
}

std::string keyLabel(const std::string& text, char key)
{
    return text + '\t' + key;
}

} // namespace vorlakine
