/*
 * Lets the user pick named points for two lineals and shows how the two are measured against one
 * another. The names travel as text: setLineal moves them from the point collector into one of two
 * read-only outputs, and calculate parses them back, looks the points up in the parent's view and
 * hands two matrices of coordinates to measureOfPoints. The formatted answer goes into resultText
 * and the result box, after which layoutResult refits the window. A change of the model drops the
 * answer but leaves the chosen names, so calculating again uses the current coordinates.
 */
#include "ui/Layout.h"
#include "ui/MeasureDialog.h"

#include "ui/InfoDialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <FL/Fl_Return_Button.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"
#include "geometry/Lineal.h"
#include "geometry/Matrix.h"
#include "geometry/Measure.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

TextTable texts{"MEASURE_DIALOG_TITLE", "MEASURE_DIALOG_LABEL_ONE", "MEASURE_DIALOG_LABEL_TWO",
                "MEASURE_DIALOG_SET_ONE", "MEASURE_DIALOG_SET_TWO", "MEASURE_DIALOG_CALCULATE",
                "MEASURE_DIALOG_INFO", "MEASURE_DIALOG_INFTY", "MEASURE_DIALOG_UNDEF_VAL",
                "MEASURE_DIALOG_UNMEASUR", "MEASURE_DIALOG_ELLIPTIC", "MEASURE_DIALOG_PARABOLIC",
                "MEASURE_DIALOG_HYPERBOLIC", "MEASURE_DIALOG_UNDEF_CHAR", "MEASURE_DIALOG_PRINCIPAL",
                "MEASURE_DIALOG_KIND_ELLIPTIC", "MEASURE_DIALOG_KIND_PARABOLIC",
                "MEASURE_DIALOG_KIND_HYPERBOLIC", "MEASURE_DIALOG_KIND_UNDEFINED", "MEASURE_DIALOG_NOTHING"};

// Returns a reference because the widgets below keep the bare label pointer and copy nothing: a
// string returned by value would be gone before the first draw.
const std::string& text(const char* key) { return texts(key); }

const char* translatedTitle() { return text("MEASURE_DIALOG_TITLE").c_str(); }

constexpr int initialWidth = 315;
constexpr int initialHeight = 255;
using layout::margin;
constexpr int outputLeft = 130;
constexpr int outputWidth = 180;
constexpr int outputHeight = 15;
constexpr int collectorTop = 45;
using layout::buttonHeight;
constexpr int resultWidth = 405;
constexpr int resultHeight = 90;
constexpr int calculatedHeight = 350;

// The coordinates of the named points, in order, as matrix columns. Names the
// space no longer holds are left out rather than measured as the origin.
Matrix pointColumns(const Feel& view, const FaceName& names) {
    // With no known name the list stays empty, which calculate recognises by a matrix without
    // columns.
    std::vector<RealVector> columns;
    FaceName known = view.knownPoints(names);
    for (const PointName& name : known.getPoints()) {
        columns.push_back(view.getPoint(name).getCoords());
    }
    return Matrix::fromColumns(columns);
}

}  // namespace

// The base leaves the window's group open, so every widget built here becomes a child that the
// window deletes. The final true makes the base keep point names visible while the dialog is open.
MeasureDialog::MeasureDialog(Look* parent)
    : Look(parent, initialWidth, initialHeight, translatedTitle(), true) {
    // Without a resizable child, a change of the window's size stretches no widget; layoutResult
    // relies on this and places them itself.
    resizable(nullptr);
    pointCollector = new ConstructChooser(margin, collectorTop);
    linealOneOutput = new Fl_Output(outputLeft, 5, outputWidth, outputHeight, text("MEASURE_DIALOG_LABEL_ONE").c_str());
    linealOneOutput->box(FL_NO_BOX);
    linealTwoOutput = new Fl_Output(outputLeft, 25, outputWidth, outputHeight,
                                    text("MEASURE_DIALOG_LABEL_TWO").c_str());
    linealTwoOutput->box(FL_NO_BOX);
    int wc = pointCollector->w();
    int half = (wc - 5) / 2;
    int bottom = pointCollector->y() + pointCollector->h();
    setOneButton = new Fl_Button(margin, bottom + 5, half, buttonHeight, text("MEASURE_DIALOG_SET_ONE").c_str());
    setOneButton->callback(setOneCallback, this);
    setTwoButton = new Fl_Button(margin + half + 5, bottom + 5, half, buttonHeight,
                                 text("MEASURE_DIALOG_SET_TWO").c_str());
    setTwoButton->callback(setTwoCallback, this);
    bottom = setOneButton->y() + setOneButton->h();
    calculateButton = new Fl_Button(margin, bottom + 5, wc, buttonHeight, text("MEASURE_DIALOG_CALCULATE").c_str());
    calculateButton->callback(calculateCallback, this);
    bottom = calculateButton->y() + calculateButton->h();
    // Has no height until there is a result; layoutResult then sets its real size.
    resultBox = new Fl_Box(margin, bottom + 5, resultWidth, 0);
    resultBox->box(FL_NO_BOX);
    resultBox->labelfont(FL_COURIER);
    resultBox->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_BOTTOM);
    // Must come before show: widgets built later elsewhere would otherwise be added to this
    // window.
    end();
    show();
}

// The special values are sorted out first, so that only ordinary numbers reach valueText. The
// isnan test is needed beside the comparison, since NaN equals nothing, not even itself.
std::string MeasureDialog::formatValue(double x) {
    if (x == Measure::infinity || x == HUGE_VAL) return text("MEASURE_DIALOG_INFTY");
    if (x == Measure::undefined || std::isnan(x) || x == -HUGE_VAL) return text("MEASURE_DIALOG_UNDEF_VAL");
    if (x == Measure::unmeasurable) return text("MEASURE_DIALOG_UNMEASUR");
    return Measure::valueText(x);
}

// Any value other than 1, 0 and -1 reads as undefined, unlike formatCharacteristic, which gives an
// empty text for a value it does not know.
std::string MeasureDialog::formatKind(int k) {
    switch (k) {
    case 1: return text("MEASURE_DIALOG_KIND_ELLIPTIC");
    case 0: return text("MEASURE_DIALOG_KIND_PARABOLIC");
    case -1: return text("MEASURE_DIALOG_KIND_HYPERBOLIC");
    default: return text("MEASURE_DIALOG_KIND_UNDEFINED");
    }
}

// Two entries come out as "value (kind), value (kind)" behind the heading. The leading line break
// belongs to the result, so the caller can append it directly and an empty list adds no blank
// line.
std::string MeasureDialog::formatPrincipal(const Measure& m) {
    std::string values;
    for (const Measure& p : m.principal()) {
        if (!values.empty()) values += ", ";
        values += formatValue(p.getDirect()) + " (" + formatKind(p.getCharacteristic()) + ")";
    }
    return values.empty() ? values : "\n" + text("MEASURE_DIALOG_PRINCIPAL") + values;
}

std::string MeasureDialog::formatCharacteristic(int k) {
    switch (k) {
    case 1: return text("MEASURE_DIALOG_ELLIPTIC");
    case 0: return text("MEASURE_DIALOG_PARABOLIC");
    case -1: return text("MEASURE_DIALOG_HYPERBOLIC");
    case Measure::undefinedCharacteristic: return text("MEASURE_DIALOG_UNDEF_CHAR");
    default: return std::string();
    }
}

// Any index but 0 and 1 is ignored. Clearing the collector afterwards leaves it ready for the
// points of the other lineal.
void MeasureDialog::setLineal(int which) {
    Fl_Output* output = which == 0 ? linealOneOutput : which == 1 ? linealTwoOutput : nullptr;
    if (!output) return;
    showValue(output, pointCollector->getPoints().toString());
    pointCollector->clear();
}

void MeasureDialog::modelChanged() {
    // The result was computed from points that may have changed or gone.
    resultText.clear();
    resultBox->copy_label("");
    redraw();
}

// Looks the points up anew on every call, so the outputs may name points that have since moved or
// been deleted.
void MeasureDialog::calculate() {
    Feel* view = parentView();
    if (!view) return;
    FaceName one(std::string(linealOneOutput->value()));
    FaceName two(std::string(linealTwoOutput->value()));
    Matrix first = pointColumns(*view, one);
    Matrix second = pointColumns(*view, two);
    // One side without any known point leaves nothing to measure; the earlier result, if any,
    // stays as it was.
    if (first.cols() == 0 || second.cols() == 0) {
        new InfoDialog(this, text("MEASURE_DIALOG_NOTHING"), InfoDialog::messageFont);
        return;
    }
    CharsVector chars = view->getChars();
    Measure m = measureOfPoints(chars, first, second);
    // The three values fill the translated sentence in this order. The principal measures are
    // appended after the substitution, so their text is not searched for placeholders.
    resultText = Dictionary::substitute(text("MEASURE_DIALOG_INFO"), {formatValue(m.getDirect()),
                                                       formatValue(m.getComplementary()),
                                                       formatCharacteristic(m.getCharacteristic())}) +
                 formatPrincipal(m);
    resultBox->copy_label(resultText.c_str());
    layoutResult();
}

// Centres the narrower of collector and result over the wider one: u shifts the input widgets, v
// the result, and at most one of them is not zero. With a collector 300 wide, a result of 400
// gives u = 50 and v = 0, one of 200 gives u = 0 and v = 50. Positions are built from constants
// rather than from the present ones, so repeated calculations do not make the widgets drift.
void MeasureDialog::layoutResult() {
    int w = 0, h = 0;
    resultBox->measure_label(w, h);
    int wc = pointCollector->w(), hc = pointCollector->h();
    int u = w - wc > 1 ? (w - wc) / 2 : 0;
    int v = wc - w > 1 ? (wc - w) / 2 : 0;
    int half = (wc - 5) / 2;
    resize(x(), y(), std::max(w, wc) + 2 * margin, calculatedHeight);
    linealOneOutput->resize(u + outputLeft, 5, outputWidth, outputHeight);
    linealTwoOutput->resize(u + outputLeft, 25, outputWidth, outputHeight);
    pointCollector->position(u + margin, collectorTop);
    int bottom = collectorTop + hc;
    setOneButton->resize(u + margin, bottom + 5, half, buttonHeight);
    setTwoButton->resize(setOneButton->x() + setOneButton->w() + 5, bottom + 5, half, buttonHeight);
    bottom = setOneButton->y() + setOneButton->h();
    calculateButton->resize(u + margin, bottom + 5, wc, buttonHeight);
    bottom = calculateButton->y() + calculateButton->h();
    resultBox->resize(v + margin, bottom + 5, w, resultHeight);
    // Comes last because it places the Close button by the window's new size.
    Look::relayout();
}

void MeasureDialog::setOneCallback(Fl_Widget*, void* data) { static_cast<MeasureDialog*>(data)->setLineal(0); }

void MeasureDialog::setTwoCallback(Fl_Widget*, void* data) { static_cast<MeasureDialog*>(data)->setLineal(1); }

void MeasureDialog::calculateCallback(Fl_Widget*, void* data) { static_cast<MeasureDialog*>(data)->calculate(); }

}  // namespace vorlakine
