#pragma once
// Support for the dialog tests: English texts, a main window with a view to open
// dialogs from, events through the toolkit, rectangles and label measures.

#include <string>
#include <vector>

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "geometry/Chars.h"
#include "model/Color.h"
#include "model/Names.h"
#include "ui/Look.h"

namespace vorlakine {

class Feel;

namespace dialogtesting {

// Installs the built-in English texts as the current dictionary, once per test
// program: every window class translates its labels on its first construction.
void useEnglishTexts();

// Runs the toolkit until pending events, redraws and deferred deletions are done.
void settle();

// A main window like the program's: a view that is the window's user data.
class DialogHost {
public:
    DialogHost();
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    Look* window() const { return main; }
    Feel* view() const { return feel; }
    // A new empty space of these characteristics in the view.
    void newSpace(const std::vector<int>& chars, Color color = Color(0, 0, 0, 255));
    // Adds a point under a given name ("A1") with these coordinates (normalised).
    void addPoint(const std::string& name, const std::vector<double>& coords, bool alsoFace = false);

private:
    Look* main;
    Feel* feel;
};

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
std::string toString(const Rect& r);
Rect rectOf(const Fl_Widget* widget);
bool overlaps(const Rect& a, const Rect& b);

// A dialog of a main window that keeps what it drew last, read from the back
// buffer inside draw(): no other window on the screen can cover it.
class ProbeDialog : public Look {
public:
    ProbeDialog(Look* parent, int w, int h) : Look(parent, w, h, "Probe", false) {}
    void draw() override;
    // Draws what is damaged now, as the event loop would.
    void drawNow();
    // The number of pixels in the rectangle of the last drawing darker than 90 in
    // every channel (text).
    int darkPixels(const Rect& r) const;

private:
    std::vector<unsigned char> pixels;
};

// A press and release of mouse button 1 at the centre of the widget, given to the
// widget's window through the toolkit's event dispatch.
void click(Fl_Widget* widget);
void clickAt(Fl_Window* window, int x, int y);
// A key press delivered to the focused widget of the window (FL_KEYDOWN).
void pressKey(Fl_Window* window, int key, const char* text = "");


// The width the widget's label needs in its own font and size.
int labelWidth(const Fl_Widget* widget);
int textWidth(const char* text, Fl_Font font, Fl_Fontsize size);

}  // namespace dialogtesting
}  // namespace vorlakine
