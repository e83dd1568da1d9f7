/*
 * Collects a few point names for a dialog and checks them against the space of the main window
 * behind it. The limit on the names is worked out once, at construction, from the dialog that is
 * being built, whereas addPoints() looks the view up anew on each call. Typed text passes through
 * the view's knownPoints() before it can join the collection, and changes to the collection are
 * followed by showPoints(), which keeps the output field in step.
 */
#include "ui/Layout.h"
#include "ui/ConstructChooser.h"

#include <algorithm>
#include <string>

#include <FL/Fl_Window.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"
#include "ui/Look.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

TextTable texts{"CONSTRUCT_CHOOSER_FACE", "CONSTRUCT_CHOOSER_POINTS", "CONSTRUCT_CHOOSER_ADD",
                "CONSTRUCT_CHOOSER_DEL"};

const std::string& text(const char* key) { return texts(key); }

constexpr int fieldLeft = 125;
constexpr int fieldWidth = 180;
constexpr int lineHeight = layout::buttonHeight;
constexpr int linePitch = 35;
constexpr int buttonWidth = (ConstructChooser::width - 5) / 2;

// A dialog with a parent works on the parent's view, a window without one on its own. A window
// that is not a Look has no view.
Feel* viewOfWindow(Fl_Window* window) {
    Look* dialog = dynamic_cast<Look*>(window);
    if (!dialog) return nullptr;
    return dialog->getParent() ? dialog->parentView() : dialog->ownView();
}

int dimensionOfCurrentDialog() {
    Feel* view = owningViewOfCurrentGroup();
    return view ? view->getChars().charsSize() : 0;
}

// A simplex of an n-space has up to n + 1 corners: a segment on a line, a triangle in a
// plane. Without a space there is nothing to collect.
int mostPointsIn(int dimension) {
    // Dimension 1 allows 2 points and dimension 2 allows 3; dimension 3 would allow 4 but is
    // capped at mostPoints, 3.
    return dimension > 0 ? std::min(ConstructChooser::mostPoints, dimension + 1) : 0;
}

}  // namespace

Feel* owningView(const Fl_Widget* widget) {
    return widget ? viewOfWindow(widget->top_window()) : nullptr;
}

Feel* owningViewOfCurrentGroup() {
    return owningView(Fl_Group::current());
}

// The Fl_Group base has already made this group the current one when the limit is computed; the
// dialog is still found because the search goes up to the top window. Built outside a window, the
// chooser gets a limit of 0 and accepts no names.
ConstructChooser::ConstructChooser(int x, int y, const char* label)
    : Fl_Group(x, y, width, height),
      maxPoints(mostPointsIn(dimensionOfCurrentDialog())) {
    if (label) copy_label(label);
    resizable(nullptr);
    faceOutput = new Fl_Output(x + fieldLeft, y, fieldWidth, lineHeight,
                               text("CONSTRUCT_CHOOSER_FACE").c_str());
    faceOutput->box(FL_BORDER_FRAME);
    pointsInput = new Fl_Input(x + fieldLeft, y + linePitch, fieldWidth, lineHeight,
                               text("CONSTRUCT_CHOOSER_POINTS").c_str());
    // Return in the field adds the names rather than reaching the dialog's Close button.
    pointsInput->when(FL_WHEN_ENTER_KEY_ALWAYS);
    pointsInput->callback(addCallback, this);
    addButton = new Fl_Button(x, y + 2 * linePitch, buttonWidth, lineHeight,
                              text("CONSTRUCT_CHOOSER_ADD").c_str());
    addButton->callback(addCallback, this);
    removeButton = new Fl_Button(x + buttonWidth + 5, y + 2 * linePitch, buttonWidth, lineHeight,
                                 text("CONSTRUCT_CHOOSER_DEL").c_str());
    removeButton->callback(removeCallback, this);
    end();
}

void showValue(Fl_Output* output, const std::string& text) {
    output->value(text.c_str());
    if (Fl_Window* window = output->window()) {
        window->damage(FL_DAMAGE_ALL, output->x(), output->y(), output->w(), output->h());
    }
    output->redraw();
}

void ConstructChooser::showPoints() { showValue(faceOutput, points.toString()); }

void ConstructChooser::clear() {
    points = FaceName();
    showPoints();
}

void ConstructChooser::addPoints() {
    Feel* view = owningView(this);
    if (!view) return;
    FaceName known = view->knownPoints(FaceName(std::string(pointsInput->value())));
    // Names are united one by one so that the limit is tested before each: with two of three
    // places taken and two new names typed, the first fits and the second is dropped.
    for (std::size_t i = 0; i < known.size() && points.size() < static_cast<std::size_t>(maxPoints); ++i) {
        points = unite(points, FaceName(known.at(static_cast<long>(i))));
    }
    showPoints();
}

void ConstructChooser::removePoints() {
    // Removing needs no view, so names can still be taken out when their points no longer exist.
    // The typed text stays in the field, here as after adding.
    points = difference(points, FaceName(std::string(pointsInput->value())));
    showPoints();
}

void ConstructChooser::addCallback(Fl_Widget*, void* data) {
    static_cast<ConstructChooser*>(data)->addPoints();
}

void ConstructChooser::removeCallback(Fl_Widget*, void* data) {
    static_cast<ConstructChooser*>(data)->removePoints();
}

}  // namespace vorlakine
