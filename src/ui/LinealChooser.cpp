/*
 * Turns a lineal in the plane of two chosen axes and shows its basis row by row. An axis button
 * leads to axisToggled, which remembers at most two axes and enables the measure spinner when
 * there are two. A new measure leads to measureChanged, which turns the lineal by the difference
 * from the last measure, tells the listener and refreshes the rows. reset takes the lineal back to
 * a coordinate position and tells the listener as well.
 */
#include "ui/LinealChooser.h"

#include <algorithm>
#include <cmath>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"
#include "ui/NumberField.h"
#include "geometry/Transform.h"
#include "model/Names.h"
#include "ui/ConstructChooser.h"
#include "ui/Layout.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

TextTable texts{"LINEAL_CHOOSER_MEASURE", "LINEAL_CHOOSER_RESET"};

const std::string& text(const char* key) { return texts(key); }

constexpr int axisMargin = 15;
// An axis button starts at axisMargin and is axisMargin wide, with its number to the left, so the
// rows begin at 15 + 15 = 30.
constexpr int rowsLeft = 30;
constexpr int controlsLeft = 125;
constexpr int controlWidth = layout::narrowWidth;
constexpr int controlHeight = layout::buttonHeight;
// The sum 5 + 30 + 5 + 30 = 70 matches the offsets 5 and 40 at which the spinner and the button
// are placed under the rows.
constexpr int controlsHeight = 70;  // spinner, reset button and their gaps
constexpr int charsPerValue = 6;
constexpr int labelInset = 3;

CharsVector charsOfCurrentDialog() {
    Feel* view = owningViewOfCurrentGroup();
    return view ? view->getChars() : CharsVector();
}

// A usable lineal still has the expected dimension, and no entry of its basis is infinite or not a
// number.
bool keepsItsPoints(const Lineal& lineal, int dimension) {
    if (lineal.dimension() != dimension) return false;
    Matrix basis = lineal.getBasis();
    for (int j = 0; j < basis.cols(); ++j) {
        for (int i = 0; i < basis.rows(); ++i) {
            if (!std::isfinite(basis.get(i, j))) return false;
        }
    }
    return true;
}

}  // namespace

std::string LinealChooser::rowText(const Lineal& lineal, int i) {
    return vectorToString(lineal.getBasis().row(i).values());
}

int LinealChooser::rowWidth(int d) {
    // A row has d + 1 values, each allowed charsPerValue characters: for d = 2 the width of 18
    // hashes is measured. One character stands for all, as the font has a fixed width.
    std::string hashes(static_cast<size_t>(charsPerValue * (d + 1)), '#');
    // The current font is global to the toolkit, so it is put back after measuring.
    Fl_Font oldFont = fl_font();
    Fl_Fontsize oldSize = fl_size();
    fl_font(FL_COURIER, FL_NORMAL_SIZE);
    int width = static_cast<int>(fl_width(hashes.c_str()) + 0.5);
    fl_font(oldFont, oldSize);
    return width;
}

LinealChooser::LinealChooser(int dimension, const int* axes, int x, int y, const char* label,
                             LinealChangeListener* listener)
    : Fl_Group(x, y, narrowWidth, rowHeight),
      low(-1), high(-1), older(-1), newer(-1), lastMeasure(0.0),
      chars(charsOfCurrentDialog()),
      lineal(chars, dimension, axes),
      listener(listener) {
    if (label) copy_label(label);
    // Keeps the toolkit from scaling the children when the group's size changes.
    resizable(nullptr);
    int n = chars.charsSize();
    int m = rowWidth(lineal.dimension());
    // Beyond the room of the screen the rows scroll, in either direction.
    const layout::Room room = layout::screenRoom(x, y);
    const int contentWidth = rowsLeft + m;
    const int contentHeight = rowHeight * (n + 1);
    const bool tall = contentHeight > layout::rowsRoom(room);
    const int bar = Fl::scrollbar_size();
    // A vertical bar takes away width, so tall is settled first: content of 300 with a bar of 16
    // no longer fits a room of 310. A horizontal bar is added to the height afterwards and so
    // cannot change tall.
    const bool wide = contentWidth + (tall ? bar : 0) > layout::columnsRoom(room);
    const int visibleWidth = wide ? layout::columnsRoom(room) : contentWidth + (tall ? bar : 0);
    int width = std::max(narrowWidth, visibleWidth);
    // A box's label starts a few pixels inside it, so the text ends that far right of the
    // box: the area that clips the rows leaves room for it, past the group's edge if need be.
    const int rowsWidth = wide ? visibleWidth : std::max(width, visibleWidth + labelInset);
    int rowsHeight = (tall ? layout::rowsRoom(room) : contentHeight) + (wide ? bar : 0);
    // Done while the group has no children yet, so nothing has to be moved along.
    resize(x, y, width, rowsHeight + controlsHeight);
    rowsScroll = new Fl_Scroll(x, y, rowsWidth, rowsHeight);
    rowsScroll->box(FL_NO_BOX);
    // Sized once, before any widget points into them: the labels never move.
    axisLabels.resize(static_cast<size_t>(n + 1));
    rowTexts.resize(static_cast<size_t>(n + 1));
    // One row for each axis, 0 to n, which is one more than the number of chars.
    for (int i = 0; i <= n; ++i) {
        axisLabels[i] = S_<int>(i);
        rowTexts[i] = rowText(lineal, i);
        Fl_Round_Button* button = new Fl_Round_Button(x + axisMargin, y + rowHeight * i,
                                                      axisMargin, rowHeight,
                                                      axisLabels[i].c_str());
        button->align(FL_ALIGN_LEFT);
        button->callback(axisCallback, this);
        axisButtons.push_back(button);
        Fl_Box* box = new Fl_Box(x + rowsLeft, y + rowHeight * i, m, rowHeight);
        box->box(FL_NO_BOX);
        box->labelfont(FL_COURIER);
        box->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
        box->copy_label(rowTexts[i].c_str());
        rowBoxes.push_back(box);
    }
    rowsScroll->end();
    measureSpinner = new Fl_Spinner(x + controlsLeft, y + rowsHeight + 5, controlWidth, controlHeight,
                                    text("LINEAL_CHOOSER_MEASURE").c_str());
    measureSpinner->type(FL_FLOAT_INPUT);
    measureSpinner->range(-1e100, 1e100);
    guardNumberField(measureSpinner);
    measureSpinner->step(0.05);
    measureSpinner->value(0);
    measureSpinner->callback(measureCallback, this);
    // Stays off until axisToggled has two axes to turn between.
    measureSpinner->deactivate();
    resetButton = new Fl_Button(x + controlsLeft, y + rowsHeight + 40, controlWidth, controlHeight,
                                text("LINEAL_CHOOSER_RESET").c_str());
    resetButton->callback(resetCallback, this);
    end();
}

Fl_Round_Button* LinealChooser::getAxisButton(int i) const {
    return i >= 0 && i < axisCount() ? axisButtons[i] : nullptr;
}

Fl_Box* LinealChooser::getRowBox(int i) const {
    return i >= 0 && i < static_cast<int>(rowBoxes.size()) ? rowBoxes[i] : nullptr;
}

// The spinner and lastMeasure go back together, since their difference is the next turn. The
// lineal keeps its position, and the next measure counts from there.
void LinealChooser::restartMeasure() {
    measureSpinner->value(0);
    lastMeasure = 0.0;
}

// A third axis pushes out the one marked longest ago. After 0, 2 and 5 are pressed in turn, button
// 0 goes off, older is 2 and newer is 5. older is set only while newer is set too.
void LinealChooser::markAxis(int i) {
    if (i == newer || i == older) return;
    if (older >= 0) axisButtons[older]->value(0);
    older = newer;
    newer = i;
}

// The axis that remains becomes newer: from older 2 and newer 5, releasing 5 leaves newer 2 and
// older -1.
void LinealChooser::unmarkAxis(int i) {
    if (i == newer) {
        newer = older;
        older = -1;
    } else if (i == older) {
        older = -1;
    }
}

void LinealChooser::axisToggled(int i) {
    if (i < 0 || i >= axisCount()) return;
    restartMeasure();
    // The toolkit has already toggled the button, so its value tells whether the axis was just
    // switched on or off.
    if (axisButtons[i]->value()) markAxis(i);
    else unmarkAxis(i);
    bool two = older >= 0 && newer >= 0;
    // The pair is kept in ascending order whatever the order of pressing; -1 in low means there is
    // no plane to turn in.
    low = two ? std::min(older, newer) : -1;
    high = two ? std::max(older, newer) : -1;
    if (low < 0) measureSpinner->deactivate();
    else measureSpinner->activate();
}

void LinealChooser::measureChanged() {
    if (low < 0) return;
    double x = measureSpinner->value();
    // The spinner shows the whole measure since the last restart, so just the step is applied:
    // going from 0.05 to 0.10 turns by 0.05.
    Rotation rotation(chars, low, high, x - lastMeasure);
    // Built beside the current lineal, which stays untouched if the turn is refused.
    Lineal turned(rotation, lineal);
    // A hyperbolic turn by a huge measure overflows: the lineal would lose its
    // points. Such a turn is refused and the spinner goes back to the last measure.
    if (!keepsItsPoints(turned, lineal.dimension())) {
        measureSpinner->value(lastMeasure);
        return;
    }
    lastMeasure = x;
    lineal = turned;
    // The listener gets this one step, not the whole measure, so it has to apply each rotation in
    // turn.
    if (listener) listener->linealRotated(rotation);
    refresh();
}

// Rebuilds the lineal from its own anchors with the same dimension. The marked axes stay marked,
// so turning can go on at once from measure zero.
void LinealChooser::reset() {
    restartMeasure();
    // getAnchors gets a bare pointer, so the room is made beforehand, one entry for each axis,
    // with -1 where nothing is written.
    std::vector<int> anchors(static_cast<size_t>(chars.charsSize() + 1), -1);
    lineal.getAnchors(anchors.data());
    lineal = Lineal(chars, lineal.dimension(), anchors.data());
    if (listener) listener->linealReset();
    refresh();
}

void LinealChooser::refresh() {
    for (size_t i = 0; i < rowBoxes.size(); ++i) {
        rowTexts[i] = rowText(lineal, static_cast<int>(i));
        // Unlike the axis buttons, a box takes a copy of its text, so replacing the string in
        // rowTexts does no harm to it.
        rowBoxes[i]->copy_label(rowTexts[i].c_str());
    }
    redraw();
}

// All axis buttons share this callback; the axis is found by comparing the pressed widget with
// each button.
void LinealChooser::axisCallback(Fl_Widget* widget, void* data) {
    LinealChooser* chooser = static_cast<LinealChooser*>(data);
    for (int i = 0; i < chooser->axisCount(); ++i) {
        if (chooser->axisButtons[i] == widget) chooser->axisToggled(i);
    }
}

void LinealChooser::measureCallback(Fl_Widget*, void* data) {
    static_cast<LinealChooser*>(data)->measureChanged();
}

void LinealChooser::resetCallback(Fl_Widget*, void* data) {
    static_cast<LinealChooser*>(data)->reset();
}

}  // namespace vorlakine
