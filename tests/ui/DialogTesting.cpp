/*
 * Feeds made-up events into FLTK inside the process and reads back rectangles, label widths and
 * pixels. A DialogHost first installs the texts, then builds a main window whose user data is the
 * view. The event functions fill in FLTK's global event fields, dispatch to a window and end with
 * settle(), so callbacks and redraws have run when they return. ProbeDialog copies its pixels each
 * time it draws, and darkPixels() counts in the latest copy.
 */
#include "DialogTesting.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "app/Config.h"
#include "app/Dictionary.h"
#include "geometry/Point.h"
#include "view/Feel.h"

namespace vorlakine {
namespace dialogtesting {

void useEnglishTexts() {
    // Both objects are static because Dictionary::current is a plain pointer to the dictionary and
    // must stay valid across tests.
    static std::unique_ptr<Config> config;
    static std::unique_ptr<Dictionary> dictionary;
    if (!dictionary) {
        // The built-in texts, whatever language the machine would pick.
        setenv("LANG", "C", 1);
        config = std::make_unique<Config>(std::string(VORLAKINE_BINARY_DIR) + "/Vorlakine.app/Contents/MacOS/Vorlakine");
        dictionary = std::make_unique<Dictionary>(*config);
    }
    // Set on each call, so a test that installed another dictionary does not affect the next one.
    Dictionary::current = dictionary.get();
    // What the first main window translates for every window.
    if (Look::closeLabel.empty()) Look::closeLabel = translate("LOOK_CLOSE");
}

void settle() {
    // One pass can queue more work, such as a redraw asked for by a callback. The fixed count ends
    // even if a window keeps asking for redraws.
    for (int i = 0; i < 20; ++i) Fl::check();
}

DialogHost::DialogHost() {
    useEnglishTexts();
    main = new Look(nullptr, 630, 500, "Host", true);
    feel = new Feel(0, 0, 500, 500);
    main->end();
    main->user_data(feel);
    main->show();
    feel->show();
    settle();
}

DialogHost::~DialogHost() {
    main->hide();
    settle();
}

void DialogHost::newSpace(const std::vector<int>& chars, Color color) {
    feel->newSpace(charsFromInts(static_cast<int>(chars.size()), chars.data()), color);
}

void DialogHost::addPoint(const std::string& name, const std::vector<double>& coords, bool alsoFace) {
    CharsVector chars = feel->getChars();
    feel->addPoint(Point(chars, RealVector(coords)), alsoFace, Color(255, 0, 0, 255), PointName::parse(name));
}

namespace {

void pointerAt(Fl_Window* window, int x, int y) {
    Fl::e_x = x;
    Fl::e_y = y;
    // FLTK keeps the position relative to the window and to the screen separately, so both are set
    // to describe the same spot.
    Fl::e_x_root = window->x() + x;
    Fl::e_y_root = window->y() + y;
}

}  // namespace

void clickAt(Fl_Window* window, int x, int y) {
    pointerAt(window, x, y);
    Fl::e_keysym = FL_Button + 1;
    // The button counts as held during the push and as up by the release. Zero extra clicks make
    // this a single click, not a double one.
    Fl::e_state = FL_BUTTON1;
    Fl::e_clicks = 0;
    Fl::e_is_click = 1;
    Fl::handle(FL_PUSH, window);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, window);
    settle();
}

void click(Fl_Widget* widget) {
    Fl_Window* window = widget->as_window() ? widget->as_window() : widget->window();
    // Widget coordinates are those of the innermost window holding the widget.
    clickAt(window, widget->x() + widget->w() / 2, widget->y() + widget->h() / 2);
}

void pressKey(Fl_Window* window, int key, const char* text) {
    Fl::e_keysym = key;
    Fl::e_state = 0;
    // Fl::e_text keeps only a pointer, so the characters must outlive this call.
    static std::string keyText;
    keyText = text;
    Fl::e_text = &keyText[0];
    Fl::e_length = static_cast<int>(keyText.size());
    Fl::handle(FL_KEYDOWN, window);
    settle();
}

void ProbeDialog::draw() {
    Look::draw();
    // Three bytes per pixel, red, green and blue, without alpha.
    pixels.assign(static_cast<size_t>(w() * h() * 3), 0);
    fl_read_image(pixels.data(), 0, 0, w(), h());
}

void ProbeDialog::drawNow() {
    // Draws only damaged windows; with no damage, the pixels of the last drawing remain.
    Fl::flush();
    settle();
}

int ProbeDialog::darkPixels(const Rect& r) const {
    int dark = 0;
    // The rectangle is clipped to the window, and before the first drawing the size check below
    // makes the count 0.
    for (int y = std::max(0, r.y); y < std::min(h(), r.y + r.h); ++y) {
        for (int x = std::max(0, r.x); x < std::min(w(), r.x + r.w); ++x) {
            size_t at = static_cast<size_t>((y * w() + x) * 3);
            if (at + 2 < pixels.size() && pixels[at] < 90 && pixels[at + 1] < 90 && pixels[at + 2] < 90) ++dark;
        }
    }
    return dark;
}

std::string toString(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
    return out.str();
}

Rect rectOf(const Fl_Widget* widget) { return Rect{widget->x(), widget->y(), widget->w(), widget->h()}; }

bool overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int textWidth(const char* text, Fl_Font font, Fl_Fontsize size) {
    fl_font(font, size);
    // A width of 0 turns off line wrapping, and the last argument makes @ count as plain text
    // instead of a symbol.
    int w = 0, h = 0;
    fl_measure(text, w, h, 0);
    return w;
}

int labelWidth(const Fl_Widget* widget) {
    return widget->label() ? textWidth(widget->label(), widget->labelfont(), widget->labelsize()) : 0;
}

}  // namespace dialogtesting
}  // namespace vorlakine
