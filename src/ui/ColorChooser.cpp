/*
 * Mixes a colour from four channel numbers and shows it on a swatch that folds open and shut. The
 * spinners hold the working state: setColor() writes them, and update() reads them back to derive
 * the stored colour and the look of both boxes, so code that changes a spinner has to run update()
 * afterwards. A click on the swatch goes through toggleCallback(), which changes the group's
 * height first and then has the holding window follow.
 */
#include "ui/Layout.h"
#include "ui/ColorChooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"
#include "ui/NumberField.h"
#include "ui/Look.h"

namespace vorlakine {

namespace {

TextTable texts{"COLOR_CHOOSER_R", "COLOR_CHOOSER_G", "COLOR_CHOOSER_B", "COLOR_CHOOSER_A"};

// FLTK keeps the label pointers given to the spinners without copying the text, so the strings
// behind these references must outlive the widgets.
const std::string& text(const char* key) { return texts(key); }

constexpr int spinnerMargin = 15;
constexpr int spinnerHeight = layout::buttonHeight;
constexpr int spinnerPitch = 30;
constexpr int spinnerGap = 5;

// The mask keeps the result within a byte whatever the spinner holds: 300 would come out as 44,
// not as 255.
int channelOf(const Fl_Spinner* spinner) {
    return static_cast<int>(spinner->value()) & 0xff;
}

}  // namespace

ColorChooser::ColorChooser(int x, int y, int w, int h, const char* label)
    : Fl_Group(x, y, w, h),
      expanded(true),
      collapsedHeight(h),
      expandedHeight(h + extraHeight) {
    // Growing and shrinking change only the height: nothing inside is stretched.
    resizable(nullptr);
    // The button is created first and so lies under the two boxes; plain boxes do not take clicks,
    // which therefore reach it.
    toggleButton = new Fl_Button(x, y, w, h);
    toggleButton->box(FL_NO_BOX);
    toggleButton->callback(toggleCallback, this);
    colorBox = new Fl_Box(x, y, w, h);
    colorBox->box(FL_ROUNDED_BOX);
    previewBox = new Fl_Box(x + w / 16, y + h / 8, 7 * w / 8, 3 * h / 4);
    previewBox->box(FL_ROUNDED_BOX);
    previewBox->copy_label(label);
    int sx = x + spinnerMargin;
    int sw = w - spinnerMargin;
    int sy = y + h + spinnerGap;
    redSpinner = makeSpinner(sx, sy, sw, text("COLOR_CHOOSER_R").c_str(), FL_RED);
    greenSpinner = makeSpinner(sx, sy + spinnerPitch, sw, text("COLOR_CHOOSER_G").c_str(), FL_DARK_GREEN);
    blueSpinner = makeSpinner(sx, sy + 2 * spinnerPitch, sw, text("COLOR_CHOOSER_B").c_str(), FL_BLUE);
    alphaSpinner = makeSpinner(sx, sy + 3 * spinnerPitch, sw, text("COLOR_CHOOSER_A").c_str(),
                               FL_FOREGROUND_COLOR);
    // Opaque from the start: a new chooser shows opaque black, not the background.
    alphaSpinner->value(255);
    end();
    update();
    // The group starts out marked as expanded, so this call is what hides the spinners and sets
    // the collapsed height. It has to come after all four spinners exist.
    toggle();
}

Fl_Spinner* ColorChooser::makeSpinner(int x, int y, int w, const char* text, Fl_Color labelColor) {
    Fl_Spinner* spinner = new Fl_Spinner(x, y, w, spinnerHeight, text);
    spinner->type(FL_INT_INPUT);
    spinner->range(0, 255);
    spinner->step(1);
    spinner->value(0);
    spinner->labelcolor(labelColor);
    spinner->callback(spinnerCallback, this);
    guardNumberField(spinner);
    return spinner;
}

Fl_Spinner* ColorChooser::getSpinner(int channel) const {
    switch (channel) {
    case 0: return redSpinner;
    case 1: return greenSpinner;
    case 2: return blueSpinner;
    case 3: return alphaSpinner;
    default: return nullptr;
    }
}

void ColorChooser::setColor(Color value) {
    // Setting a spinner from code does not run its callback, hence the explicit update() at the
    // end.
    redSpinner->value(value.red());
    greenSpinner->value(value.green());
    blueSpinner->value(value.blue());
    alphaSpinner->value(value.alpha());
    update();
}

void ColorChooser::toggle() {
    expanded = !expanded;
    for (Fl_Spinner* spinner : {redSpinner, greenSpinner, blueSpinner, alphaSpinner}) {
        if (expanded) spinner->show();
        else spinner->hide();
    }
    // Only the height changes: the holding window moves what lies below.
    resize(x(), y(), w(), expanded ? expandedHeight : collapsedHeight);
}

void ColorChooser::update() {
    int r = channelOf(redSpinner);
    int g = channelOf(greenSpinner);
    int b = channelOf(blueSpinner);
    int a = channelOf(alphaSpinner);
    Fl_Color rgb = fl_rgb_color(static_cast<uchar>(r), static_cast<uchar>(g), static_cast<uchar>(b));
    // Alpha is the weight of the colour against the group's background: 255 gives 1.0, the pure
    // colour, 0 gives the background, and 51 gives one fifth colour. The qualified call is needed
    // because the member color hides the inherited method.
    Fl_Color blended = fl_color_average(rgb, Fl_Group::color(), static_cast<float>(a) / 255.0f);
    this->color = Color(r, g, b, a);
    uchar br = 0, bg = 0, bb = 0;
    // An Fl_Color may be a palette index instead of packed RGB, so FLTK has to resolve it before
    // the label's contrast can be computed from what is really seen.
    Fl::get_color(blended, br, bg, bb);
    Color contrast = Color(br, bg, bb, 255).contrast();
    previewBox->labelcolor(fl_rgb_color(static_cast<uchar>(contrast.red()),
                                        static_cast<uchar>(contrast.green()),
                                        static_cast<uchar>(contrast.blue())));
    colorBox->color(rgb);
    previewBox->color(blended);
    colorBox->redraw();
    previewBox->redraw();
}

void ColorChooser::toggleCallback(Fl_Widget*, void* data) {
    ColorChooser* chooser = static_cast<ColorChooser*>(data);
    chooser->toggle();
    if (Look* look = dynamic_cast<Look*>(chooser->window())) look->relayout();
    else if (chooser->window()) chooser->window()->redraw();
}

void ColorChooser::spinnerCallback(Fl_Widget*, void* data) {
    static_cast<ColorChooser*>(data)->update();
}

}  // namespace vorlakine
