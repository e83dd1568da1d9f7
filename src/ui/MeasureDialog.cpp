#include "ui/MeasureDialog.h"

#include "ui/InfoDialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <FL/Fl_Return_Button.H>

#include "app/Dictionary.h"
#include "geometry/Lineal.h"
#include "geometry/Matrix.h"
#include "geometry/Measure.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

std::string titleText;
std::string labelOneText;
std::string labelTwoText;
std::string setOneText;
std::string setTwoText;
std::string calculateText;
std::string infoTemplate;
std::string infinityText;
std::string undefinedValueText;
std::string unmeasurableText;
std::string ellipticText;
std::string parabolicText;
std::string hyperbolicText;
std::string undefinedCharText;
std::string principalText;
std::string kindTexts[4];  // elliptic, parabolic, hyperbolic, undefined

const char* translatedTitle() {
    if (titleText.empty()) {
        titleText = translate("MEASURE_DIALOG_TITLE");
        labelOneText = translate("MEASURE_DIALOG_LABEL_ONE");
        labelTwoText = translate("MEASURE_DIALOG_LABEL_TWO");
        setOneText = translate("MEASURE_DIALOG_SET_ONE");
        setTwoText = translate("MEASURE_DIALOG_SET_TWO");
        calculateText = translate("MEASURE_DIALOG_CALCULATE");
        infoTemplate = translate("MEASURE_DIALOG_INFO");
        infinityText = translate("MEASURE_DIALOG_INFTY");
        undefinedValueText = translate("MEASURE_DIALOG_UNDEF_VAL");
        unmeasurableText = translate("MEASURE_DIALOG_UNMEASUR");
        ellipticText = translate("MEASURE_DIALOG_ELLIPTIC");
        parabolicText = translate("MEASURE_DIALOG_PARABOLIC");
        hyperbolicText = translate("MEASURE_DIALOG_HYPERBOLIC");
        undefinedCharText = translate("MEASURE_DIALOG_UNDEF_CHAR");
        principalText = translate("MEASURE_DIALOG_PRINCIPAL");
        kindTexts[0] = translate("MEASURE_DIALOG_KIND_ELLIPTIC");
        kindTexts[1] = translate("MEASURE_DIALOG_KIND_PARABOLIC");
        kindTexts[2] = translate("MEASURE_DIALOG_KIND_HYPERBOLIC");
        kindTexts[3] = translate("MEASURE_DIALOG_KIND_UNDEFINED");
    }
    return titleText.c_str();
}

constexpr int initialWidth = 315;
constexpr int initialHeight = 255;
constexpr int margin = 5;
constexpr int outputLeft = 130;
constexpr int outputWidth = 180;
constexpr int outputHeight = 15;
constexpr int collectorTop = 45;
constexpr int buttonHeight = 30;
constexpr int resultWidth = 405;
constexpr int resultHeight = 90;
constexpr int calculatedHeight = 350;

// The coordinates of the named points, in order, as matrix columns. Names the
// space no longer holds are left out rather than measured as the origin.
Matrix pointColumns(const Feel& view, const FaceName& names) {
    std::vector<RealVector> columns;
    FaceName known = view.knownPoints(names);
    for (const PointName& name : known.getPoints()) {
        columns.push_back(view.getPoint(name).getCoords());
    }
    return Matrix::fromColumns(columns);
}

}  // namespace

MeasureDialog::MeasureDialog(Look* parent)
    : Look(parent, initialWidth, initialHeight, translatedTitle(), true) {
    resizable(nullptr);
    pointCollector = new ConstructChooser(margin, collectorTop);
    linealOneOutput = new Fl_Output(outputLeft, 5, outputWidth, outputHeight, labelOneText.c_str());
    linealOneOutput->box(FL_NO_BOX);
    linealTwoOutput = new Fl_Output(outputLeft, 25, outputWidth, outputHeight, labelTwoText.c_str());
    linealTwoOutput->box(FL_NO_BOX);
    int wc = pointCollector->w();
    int half = (wc - 5) / 2;
    int bottom = pointCollector->y() + pointCollector->h();
    setOneButton = new Fl_Button(margin, bottom + 5, half, buttonHeight, setOneText.c_str());
    setOneButton->callback(setOneCallback, this);
    setTwoButton = new Fl_Button(margin + half + 5, bottom + 5, half, buttonHeight, setTwoText.c_str());
    setTwoButton->callback(setTwoCallback, this);
    bottom = setOneButton->y() + setOneButton->h();
    calculateButton = new Fl_Button(margin, bottom + 5, wc, buttonHeight, calculateText.c_str());
    calculateButton->callback(calculateCallback, this);
    bottom = calculateButton->y() + calculateButton->h();
    resultBox = new Fl_Box(margin, bottom + 5, resultWidth, 0);
    resultBox->box(FL_NO_BOX);
    resultBox->labelfont(FL_COURIER);
    resultBox->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_BOTTOM);
    end();
    show();
}

std::string MeasureDialog::formatValue(double x) {
    if (x == Measure::infinity || x == HUGE_VAL) return infinityText;
    if (x == Measure::undefined || std::isnan(x) || x == -HUGE_VAL) return undefinedValueText;
    if (x == Measure::unmeasurable) return unmeasurableText;
    return Measure::valueText(x);
}

std::string MeasureDialog::formatKind(int k) {
    switch (k) {
    case 1: return kindTexts[0];
    case 0: return kindTexts[1];
    case -1: return kindTexts[2];
    default: return kindTexts[3];
    }
}

std::string MeasureDialog::formatPrincipal(const Measure& m) {
    std::string text;
    for (const Measure& p : m.principal()) {
        if (!text.empty()) text += ", ";
        text += formatValue(p.getDirect()) + " (" + formatKind(p.getCharacteristic()) + ")";
    }
    return text.empty() ? text : "\n" + principalText + text;
}

std::string MeasureDialog::formatCharacteristic(int k) {
    switch (k) {
    case 1: return ellipticText;
    case 0: return parabolicText;
    case -1: return hyperbolicText;
    case Measure::undefinedCharacteristic: return undefinedCharText;
    default: return std::string();
    }
}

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

void MeasureDialog::calculate() {
    Feel* view = parentView();
    if (!view) return;
    FaceName one(std::string(linealOneOutput->value()));
    FaceName two(std::string(linealTwoOutput->value()));
    Matrix first = pointColumns(*view, one);
    Matrix second = pointColumns(*view, two);
    if (first.cols() == 0 || second.cols() == 0) {
        new InfoDialog(this, translate("MEASURE_DIALOG_NOTHING"), InfoDialog::messageFont);
        return;
    }
    CharsVector chars = view->getChars();
    Measure m = measureOfPoints(chars, first, second);
    resultText = Dictionary::substitute(infoTemplate, {formatValue(m.getDirect()),
                                                       formatValue(m.getComplementary()),
                                                       formatCharacteristic(m.getCharacteristic())}) +
                 formatPrincipal(m);
    resultBox->copy_label(resultText.c_str());
    layoutResult();
}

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
    Look::relayout();
}

void MeasureDialog::setOneCallback(Fl_Widget*, void* data) { static_cast<MeasureDialog*>(data)->setLineal(0); }

void MeasureDialog::setTwoCallback(Fl_Widget*, void* data) { static_cast<MeasureDialog*>(data)->setLineal(1); }

void MeasureDialog::calculateCallback(Fl_Widget*, void* data) { static_cast<MeasureDialog*>(data)->calculate(); }

}  // namespace vorlakine
